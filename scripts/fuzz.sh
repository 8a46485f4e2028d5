#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a few seconds each; fails on a crash.
# A target with a seed folder (tests/*/<target>_seeds/) starts its corpus from the
# seeds, in a scratch copy, and may take inputs as long as a real file of its kind.
set -euo pipefail
dir=${1:-build-fuzz}
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
for f in "$dir"/bin/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  args=(-max_total_time="$seconds" -print_final_stats=1 -max_len=512)
  corpus=()
  seeds=$(ls -d "$root"/tests/*/"${name}_seeds" 2>/dev/null | head -n 1 || true)
  if [ -n "$seeds" ]; then
    work=$(mktemp -d)
    cp "$seeds"/* "$work"/
    corpus=("$work")
    args=(-max_total_time="$seconds" -print_final_stats=1 -max_len=65536)
  fi
  echo "== $name for ${seconds}s${seeds:+ from ${seeds#"$root"/}}"
  "$f" "${args[@]}" "${corpus[@]}" 2>&1 | tail -n 4
  rc=${PIPESTATUS[0]}
  [ -n "$seeds" ] && rm -rf "$work"
  [ "$rc" -eq 0 ] || { echo "fuzz target $name failed" >&2; exit 1; }
done
