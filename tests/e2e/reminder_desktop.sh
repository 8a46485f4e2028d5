#!/usr/bin/env bash
# Reminders through the desktop's notification service: a private session bus with a
# small recording notification server. A plan due 20 s after start is announced
# there; its "snooze" action brings it back after the snooze; "open" opens its
# editor; a server that errors or does not answer leaves the sliding notice to show.
# A tick and a minute of snooze last one second here.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

command -v sqlite3 >/dev/null || fail "sqlite3 is missing"
command -v dbus-daemon >/dev/null || fail "dbus-daemon is missing"
py=/usr/bin/python3
"$py" -c 'import dbus, gi' 2>/dev/null || fail "python3-dbus or python3-gi is missing"
export VOSTREL_REMINDER_INTERVAL_MS=1000

# The private session bus.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_WORK/bus" >/dev/null 2>&1 &
E2E_PIDS+=($!)
for i in $(seq 1 50); do [ -s "$E2E_WORK/bus" ] && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_WORK/bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS

record=$E2E_WORK/notify.jsonl
control=$E2E_WORK/notify.control
server_pid=
start_server() { # mode
  "$py" "$here/notifyserver.py" --record "$record" --control "$control" --mode "$1" \
    >>"$E2E_WORK/server.log" 2>&1 &
  server_pid=$!
  E2E_PIDS+=($server_pid)
  for i in $(seq 1 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null \
      | grep -q 'boolean true' && return 0
    sleep 0.1
  done
  cat "$E2E_WORK/server.log"; fail "the notification server did not start ($1)"
}
stop_server() {
  kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null
}
notices() { [ -f "$record" ] && wc -l <"$record" || echo 0; }
field() { # line-number key
  sed -n "$1p" "$record" | "$py" -c "import json,sys; v=json.load(sys.stdin)['$2']; print(' '.join(v) if isinstance(v,list) else v)"
}
wait_notices() { # count seconds
  local i
  for i in $(seq 1 $(($2 * 10))); do [ "$(notices)" -ge "$1" ] && return 0; sleep 0.1; done
  return 1
}
# Reminder notices: on a 1280x800 screen the lowest sits at PopupLeft = 1280 - 180,
# PopupTop = 800 - 150, 180 by 116 (the start-up greeting sits lower).
sliding_notices() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null); do
    [ "$id" = "$main" ] && continue
    [ "$(e2e_geometry "$id")" = "1100 650 180 116" ] && echo "$id"
  done
}
add_plan() { # id title seconds-from-now priority
  sqlite3 "$db" "INSERT INTO TPlan (ID, Title, BeginDate, Status, priority, TheYear, TheMonth, TheDay, TheCell)
    VALUES ($1, '$2', julianday('now', 'localtime', '+$3 seconds') - 2415018.5, 0, $4,
            strftime('%Y', 'now', 'localtime'), strftime('%m', 'now', 'localtime'),
            strftime('%d', 'now', 'localtime'), 1);" || fail "cannot store plan $1"
}

start_server normal
e2e_start_x
e2e_start_vostrel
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
