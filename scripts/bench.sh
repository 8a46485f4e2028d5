#!/usr/bin/env bash
# Runs every benchmark built under the given build folder and prints its figures,
# then the start-up of the program against a bare Qt window (STARTUP_ROUNDS rounds).
set -uo pipefail
dir=${1:-build-bench}
here=$(dirname "$0")
status=0
for b in "$dir"/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
if [ -x "$dir/bin/startup_bare_window" ] && [ -x "$dir/bin/vostrel" ]; then
  echo "== startup"
  python3 "$here/../bench/startup/startup.py" --program "$dir/bin/vostrel" \
    --bare "$dir/bin/startup_bare_window" --make-db "$dir/bin/make_plan_db" || status=1
fi
exit $status
