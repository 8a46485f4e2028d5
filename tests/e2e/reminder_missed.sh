#!/usr/bin/env bash
# Reminders across a raised lead time and the summary of missed ones, through the
# recording notification server on a private session bus (English texts).
# 1. The calendar runs with no lead and is closed; the lead is stored as 10 minutes
#    and a plan put 5 minutes ahead. Started again, the calendar announces that plan:
#    the first check's range starts where the last one ended, not ten minutes on.
# 2. Eight plans begin while it is closed: started again, one summary names the
#    first of them and offers "open", which opens the task list of those eight.
# A tick lasts one second here (the command line says so).
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

command -v sqlite3 >/dev/null || fail "sqlite3 is missing"
source "$here/notifylib.sh"

db=$E2E_EXE_DIR/vostrel.db
e2e_embedded_db 20000
run() {
  e2e_start_vostrel --reminder-interval=1000
  e2e_wait_window "$E2E_VOSTREL_PID" >/dev/null || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }
}
# Closed after a check has stored where it stopped.
close_after_a_check() {
  local i
  for i in $(seq 1 50); do grep -q '^ReminderLastChecked=' "$VOSTREL_SETTINGS" 2>/dev/null && break; sleep 0.1; done
  grep -q '^ReminderLastChecked=' "$VOSTREL_SETTINGS" || fail "no check was stored"
  kill "$E2E_VOSTREL_PID"; wait "$E2E_VOSTREL_PID" 2>/dev/null
}
store_setting() { # key value, the program not running
  "$NOTIFY_PY" - "$VOSTREL_SETTINGS" "$1" "$2" <<'PY'
import sys
path, key, value = sys.argv[1:]
lines = open(path, encoding="utf-8").read().splitlines()
for i, line in enumerate(lines):
    if line.startswith(key + "="):
        lines[i] = key + "=" + value
        break
else:
    at = next(i for i, line in enumerate(lines) if line.lower() == "[software\\vostrel]")
    lines.insert(at + 1, key + "=" + value)
open(path, "w", encoding="utf-8").write("\n".join(lines) + "\n")
PY
}

start_server normal
e2e_start_x

# 1. No lead; closed; lead 10 minutes; a plan 5 minutes ahead.
run
for i in $(seq 1 50); do [ -s "$db" ] && break; sleep 0.1; done
[ -s "$db" ] || fail "the program made no database beside itself"
close_after_a_check
store_setting ReminderLeadMinutes 10
add_plan 1 'In the gap' 300 1
run
wait_notices 1 6 || { cat "$E2E_WORK/vostrel.log"; fail "the plan 5 minutes ahead was not announced after the lead grew to 10"; }
[ "$(field 1 body)" = "In the gap" ] || fail "body '$(field 1 body)'"
[[ "$(field 1 summary)" =~ ^[0-9]{4}[^0-9][0-9]{1,2}[^0-9][0-9]{1,2}\ [0-9]{1,2}:[0-9]{2}:[0-9]{2}$ ]] \
  || fail "summary '$(field 1 summary)': not announced as itself"
sleep 2 # two more ticks
[ "$(notices)" = 1 ] || fail "announced $(notices) times, once expected"
echo "a plan 5 minutes ahead announced at the start after the lead grew from 0 to 10 minutes"

# 2. Eight plans begin while the calendar is closed.
close_after_a_check
for n in 1 2 3 4 5 6 7 8; do add_plan $((n + 1)) "Missed $n" "0.$n" 1; done
sleep 1.2 # all of them have begun
run
wait_notices 2 6 || fail "no summary of the missed plans"
[ "$(field 2 summary)" = "Missed reminders: 8" ] || fail "summary '$(field 2 summary)'"
body=$(field 2 body)
echo "summary body: $body"
line() { printf '%s\n' "$body" | sed -n "$1p"; }
# A date line, then the first three with their times, then how many more.
[[ "$(line 1)" =~ ^[0-9]{4}[^0-9][0-9]{1,2}[^0-9][0-9]{1,2}$ ]] || fail "first line of '$body'"
for n in 1 2 3; do
  [[ "$(line $((n + 1)))" =~ ^[0-9]{1,2}:[0-9]{2}:[0-9]{2}\ Missed\ $n$ ]] || fail "line $((n + 1)) of '$body'"
done
[[ "$(line 5)" == "…and 5 more, the last at "* ]] || fail "last line of '$body'"
[ "$(field 2 actions)" = "open Open" ] || fail "actions '$(field 2 actions)'"
sleep 2
[ "$(notices)" = 2 ] || fail "$(notices) notices, the plan in the gap and one summary expected"

# "open": the task list of the eight.
echo "$(field 2 id) open" >"$control"
list=
for i in $(seq 1 50); do
  list=$(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" --name '^Missed reminders: 8$' 2>/dev/null | head -n 1)
  [ -n "$list" ] && break
  sleep 0.1
done
[ -n "$list" ] || { cat "$E2E_WORK/vostrel.log"; fail "no task list opened"; }
e2e_screenshot reminder_missed_open
echo "reminder_missed: ok"
