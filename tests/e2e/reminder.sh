#!/usr/bin/env bash
# A plan that begins within the coming minute pops up a notice at the bottom right of
# the screen when the desktop has no notification service. The program is told to
# tick every 2 s instead of every 59 s.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

command -v sqlite3 >/dev/null || fail "sqlite3 is missing"
export VOSTREL_REMINDER_INTERVAL_MS=2000
# No desktop notification service: a session bus address that leads nowhere.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_WORK/no-bus

e2e_start_x
e2e_start_vostrel
main=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }

db=$E2E_EXE_DIR/vostrel.db
for i in $(seq 1 50); do [ -s "$db" ] && break; sleep 0.1; done
[ -s "$db" ] || fail "the program made no database beside itself"

# Day numbers count days from 30 December 1899 (Julian day 2415018.5), local time.
sqlite3 "$db" "INSERT INTO TPlan (ID, Title, BeginDate, Status, priority, TheYear, TheMonth, TheDay, TheCell)
  VALUES (1, 'Reminder check', julianday('now', 'localtime', '+20 seconds') - 2415018.5, 0, -1,
          strftime('%Y', 'now', 'localtime'), strftime('%m', 'now', 'localtime'),
          strftime('%d', 'now', 'localtime'), 1);" || fail "cannot store the plan"

# 1280x800 screen: PopupLeft = 1280 - 180, PopupTop = 800 - 150; the notice is 180 by 116.
want="1100 650 180 116"
found=
for i in $(seq 1 80); do
  for id in $(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null); do
    [ "$id" = "$main" ] && continue
    [ "$(e2e_geometry "$id")" = "$want" ] && { found=$id; break 2; }
  done
  sleep 0.1
done
[ -n "$found" ] || { cat "$E2E_WORK/vostrel.log"; fail "no notice at '$want'"; }

# What is on the screen there is the notice: its frame colour at its top left corner.
sleep 0.2
e2e_screenshot reminder
pixel=$(convert "$E2E_OUT/reminder.png" -crop 1x1+1100+650 -format '%[hex:p{0,0}]' info: 2>/dev/null)
[ "${pixel:0:6}" = "3A5A9A" ] || fail "the screen shows '$pixel' at the notice's corner"
echo "reminder: ok (notice at $want)"
