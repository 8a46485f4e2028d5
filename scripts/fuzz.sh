#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a few seconds each; fails on a crash.
set -euo pipefail
dir=${1:-build-fuzz}
seconds=${2:-20}
for f in "$dir"/bin/fuzz_*; do
  [ -x "$f" ] || continue
  echo "== $(basename "$f") for ${seconds}s"
  "$f" -max_total_time="$seconds" -max_len=512 -print_final_stats=1 2>&1 | tail -n 4
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "fuzz target $(basename "$f") failed" >&2; exit 1; }
done
