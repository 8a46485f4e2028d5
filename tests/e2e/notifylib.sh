# A private session bus with the recording notification server (notifyserver.py),
# for the reminder checks. Source after lib.sh.

command -v dbus-daemon >/dev/null || fail "dbus-daemon is missing"
NOTIFY_PY=/usr/bin/python3
"$NOTIFY_PY" -c 'import dbus, gi' 2>/dev/null || fail "python3-dbus or python3-gi is missing"

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_WORK/bus" >/dev/null 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 1 50); do [ -s "$E2E_WORK/bus" ] && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_WORK/bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS

record=$E2E_WORK/notify.jsonl
control=$E2E_WORK/notify.control
server_pid=
start_server() { # mode
  "$NOTIFY_PY" "$(dirname "${BASH_SOURCE[0]}")/notifyserver.py" --record "$record" --control "$control" \
    --mode "$1" >>"$E2E_WORK/server.log" 2>&1 &
  server_pid=$!
  E2E_PIDS+=($server_pid)
  local i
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
# How many Notify calls the server has had.
notices() { [ -f "$record" ] && wc -l <"$record" || echo 0; }
# A field of the n-th Notify call (lists joined by blanks).
field() { # line-number key
  sed -n "$1p" "$record" | "$NOTIFY_PY" -c "import json,sys; v=json.load(sys.stdin)['$2']; print(' '.join(v) if isinstance(v,list) else v)"
}
wait_notices() { # count seconds
  local i
  for i in $(seq 1 $(($2 * 10))); do [ "$(notices)" -ge "$1" ] && return 0; sleep 0.1; done
  return 1
}
# A plan of the embedded database beside the program, beginning some seconds from
# now (negative: ago).
add_plan() { # id title seconds-from-now priority
  sqlite3 "$db" "INSERT INTO TPlan (ID, Title, BeginDate, Status, priority, TheYear, TheMonth, TheDay, TheCell)
    VALUES ($1, '$2', julianday('now', 'localtime', '$3 seconds') - 2415018.5, 0, $4,
            strftime('%Y', 'now', 'localtime'), strftime('%m', 'now', 'localtime'),
            strftime('%d', 'now', 'localtime'), 1);" || fail "cannot store plan $1"
}
