#!/usr/bin/env bash
# Pictures of the reminders in the four languages: the reminders dialog, opened from
# the menu item above Exit, the program's own notice with its snooze button, and the
# summary of missed reminders with its open button.
# Usage: reminder_screenshots.sh <vostrel executable> <output folder>
set -uo pipefail
here=$(dirname "$0")
exe=$1
out=$2
mkdir -p "$out"

shoot() {
  local lang=$1 tag=$2
  (
    source "$here/lib.sh" "$exe" "$out"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_WORK/no-bus
    cat >"$E2E_EXE_DIR/dbset.ini" <<INI
[DATABASE SERVER]
DBType=3
[Language]
LType=$lang
[Access]
FileName=vostrel.db
INI
    cat >"$VOSTREL_SETTINGS" <<INI
[Software\\vostrel]
UnShow=0
ReminderNoticeStyle=1
INI
    e2e_start_x
    e2e_start_vostrel --reminder-interval=1000
    main=$(e2e_wait_window "$E2E_VOSTREL_PID") || fail "no window"
    db=$E2E_EXE_DIR/vostrel.db
    for i in $(seq 1 50); do [ -s "$db" ] && break; sleep 0.1; done
    sleep 9 # past the start-up notice
    sqlite3 "$db" "INSERT INTO TPlan (ID, Title, BeginDate, Status, priority, TheYear, TheMonth, TheDay, TheCell)
      VALUES (1, '$3', julianday('now', 'localtime', '+20 seconds') - 2415018.5, 0, 1,
              strftime('%Y', 'now', 'localtime'), strftime('%m', 'now', 'localtime'),
              strftime('%d', 'now', 'localtime'), 1);" || fail "plan not stored"
    sleep 2.5 # the tick and the slide
    import -window root "$E2E_WORK/root.png" 2>/dev/null || fail "screenshot failed"
    convert "$E2E_WORK/root.png" -crop 200x136+1090+640 +repage "$out/$tag-reminder-notice.png"
    echo "wrote $out/$tag-reminder-notice.png"

    # The menu from a cell; Up from no item goes to Exit, once more to Reminders.
    # A busy machine may drop the keys before the menu is up: try a few times.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    dialog=
    for attempt in 1 2 3; do
      xdotool key Escape
      xdotool mousemove $((X + 100)) $((Y + 150)) click 3
      sleep $((attempt))
      xdotool key Up Up Return
      for i in $(seq 1 30); do
        for id in $(e2e_windows "$E2E_VOSTREL_PID"); do
          [ "$id" != "$main" ] && { dialog=$id; break 3; }
        done
        sleep 0.1
      done
    done
    [ -n "$dialog" ] || fail "no reminders dialog"
    sleep 0.5
    import -window "$dialog" "$out/$tag-reminders-dialog.png" 2>/dev/null || fail "dialog shot failed"
    echo "wrote $out/$tag-reminders-dialog.png"

    # Eight plans begin while the calendar is closed: started again, it shows their
    # summary with its open button.
    kill "$E2E_VOSTREL_PID"; wait "$E2E_VOSTREL_PID" 2>/dev/null
    for n in 1 2 3 4 5 6 7 8; do
      sqlite3 "$db" "INSERT INTO TPlan (ID, Title, BeginDate, Status, priority, TheYear, TheMonth, TheDay, TheCell)
        VALUES ($((n + 1)), '$4 $n', julianday('now', 'localtime', '0.$n seconds') - 2415018.5, 0, 1,
                strftime('%Y', 'now', 'localtime'), strftime('%m', 'now', 'localtime'),
                strftime('%d', 'now', 'localtime'), 1);" || fail "plan $n not stored"
    done
    sleep 1.2 # all of them have begun
    e2e_start_vostrel --reminder-interval=1000
    e2e_wait_window "$E2E_VOSTREL_PID" >/dev/null || fail "no window"
    sleep 2 # the slide
    import -window root "$E2E_WORK/root.png" 2>/dev/null || fail "screenshot failed"
    convert "$E2E_WORK/root.png" -crop 200x380+1090+420 +repage "$out/$tag-missed-reminders.png"
    echo "wrote $out/$tag-missed-reminders.png"
  ) || exit 1
}

shoot 10000 zh "周会提醒" "晨会"
shoot 20000 en "Weekly meeting" "Stand-up"
shoot 30000 tw "週會提醒" "晨會"
shoot 40000 ja "定例会議" "朝会"
