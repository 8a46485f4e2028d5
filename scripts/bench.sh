#!/usr/bin/env bash
# Runs every benchmark built under the given build folder and prints its figures.
set -uo pipefail
dir=${1:-build-bench}
status=0
for b in "$dir"/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
exit $status
