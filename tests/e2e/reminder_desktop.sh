#!/usr/bin/env bash
# Reminders through the desktop's notification service: a private session bus with a
# small recording notification server. A plan due 20 s after start is announced
# there; its "snooze" action brings it back after the snooze; "open" opens its
# editor; a server that errors or does not answer leaves the sliding notice to show.
# A tick and a minute of snooze last one second here (the command line says so).
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

command -v sqlite3 >/dev/null || fail "sqlite3 is missing"
source "$here/notifylib.sh"

# Reminder notices: on a 1280x800 screen the lowest sits at PopupLeft = 1280 - 180,
# PopupTop = 800 - 150, 180 by 116 (the start-up greeting sits lower).
sliding_notices() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null); do
    [ "$id" = "$main" ] && continue
    [ "$(e2e_geometry "$id")" = "1100 650 180 116" ] && echo "$id"
  done
}

start_server normal
e2e_start_x
e2e_start_vostrel --reminder-interval=1000
main=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }
db=$E2E_EXE_DIR/vostrel.db
for i in $(seq 1 50); do [ -s "$db" ] && break; sleep 0.1; done
[ -s "$db" ] || fail "the program made no database beside itself"

# 1. Announced through the service, not as a sliding notice.
add_plan 1 'Desktop reminder' 20 3
wait_notices 1 10 || { cat "$E2E_WORK/vostrel.log"; fail "no Notify call"; }
[ "$(field 1 body)" = "Desktop reminder" ] || fail "body '$(field 1 body)'"
# Year first with the system's date separator, then the time.
[[ "$(field 1 summary)" =~ ^[0-9]{4}[^0-9][0-9]{1,2}[^0-9][0-9]{1,2}\ [0-9]{1,2}:[0-9]{2}:[0-9]{2}$ ]] \
  || fail "summary '$(field 1 summary)' is no begin time"
[ "$(field 1 app_icon)" = "org.vostrel.Vostrel" ] || fail "icon '$(field 1 app_icon)'"
[ "$(field 1 urgency)" = 2 ] || fail "urgency '$(field 1 urgency)' for an urgent plan"
actions=$(field 1 actions)
[[ "$actions" == snooze\ *\ open\ * ]] || fail "actions '$actions'"
sleep 1.5
[ -z "$(sliding_notices)" ] || fail "a sliding notice showed beside the desktop's"
[ "$(notices)" = 1 ] || fail "announced $(notices) times, once expected"

# 2. Snooze: back after five (shortened) minutes, not before.
id=$(field 1 id)
t0=$(date +%s.%N)
echo "$id snooze" >"$control"
sleep 3
[ "$(notices)" = 1 ] || fail "the snoozed reminder came back too early"
wait_notices 2 8 || fail "the snoozed reminder did not come back"
t1=$(date +%s.%N)
[ "$(field 2 body)" = "Desktop reminder" ] || fail "snoozed body '$(field 2 body)'"
snoozed_after=$(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.1f", b-a}')
echo "snoozed reminder came back after ${snoozed_after} s (5 shortened minutes of 1 s)"

# 3. Open: the plan's editor appears.
before=$(e2e_windows "$E2E_VOSTREL_PID" | wc -l)
echo "$(field 2 id) open" >"$control"
opened=
for i in $(seq 1 50); do
  [ "$(e2e_windows "$E2E_VOSTREL_PID" | wc -l)" -gt "$before" ] && { opened=1; break; }
  sleep 0.1
done
[ -n "$opened" ] || fail "no editor opened"
e2e_screenshot reminder_desktop_open

# 4. A server that errors: the sliding notice shows.
stop_server
start_server error
add_plan 2 'Server errors' 5 1
wait_notices 3 10 || fail "the erroring server got no call"
found=
for i in $(seq 1 30); do [ -n "$(sliding_notices)" ] && { found=1; break; }; sleep 0.1; done
[ -n "$found" ] || fail "no sliding notice after the server's error"
e2e_screenshot reminder_desktop_error

# 5. A server that never answers: the sliding notice shows after a second.
stop_server
start_server silent
sleep 6 # the notice of step 4 has gone
[ -z "$(sliding_notices)" ] || fail "the notice of the erroring server is still there"
add_plan 3 'Server silent' 5 1
wait_notices 4 10 || fail "the silent server got no call"
t0=$(date +%s.%N)
found=
for i in $(seq 1 40); do [ -n "$(sliding_notices)" ] && { found=1; break; }; sleep 0.1; done
t1=$(date +%s.%N)
[ -n "$found" ] || fail "no sliding notice while the server stays silent"
echo "sliding notice $(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.1f", b-a}') s after the unanswered call"
echo "reminder_desktop: ok"
