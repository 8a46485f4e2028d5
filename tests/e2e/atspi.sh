#!/usr/bin/env bash
# The calendar read through AT-SPI with a real accessibility bus, as a screen reader
# reads it: a private session bus, the AT-SPI bus launcher and registry, the program
# with accessibility on, and a plan of today's stored beforehand.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

command -v dbus-daemon >/dev/null || fail "dbus-daemon is not installed (scripts/install-deps.sh)"
command -v sqlite3 >/dev/null || fail "sqlite3 is not installed (scripts/install-deps.sh)"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi2-core is not installed (scripts/install-deps.sh)"
# The system Python, where Debian puts pyatspi.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" -c "import pyatspi" 2>/dev/null || fail "python3-pyatspi is not installed (scripts/install-deps.sh)"

e2e_start_x
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
E2E_PIDS+=($(echo "$bus" | sed -n 2p))
"$launcher" --launch-immediately >"$E2E_WORK/atspi.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 1 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 \
  || fail "the AT-SPI bus did not start: $(cat "$E2E_WORK/atspi.log")"

e2e_embedded_db 20000
rm -f "$E2E_EXE_DIR/girl.JPG"
cat >"$VOSTREL_SETTINGS" <<INI
[Software\\vostrel]
WindowShow=0
INI
db=$E2E_EXE_DIR/vostrel.db

# A first start makes the plan table; a plan of today at 09:00 goes in meanwhile.
e2e_start_vostrel
e2e_wait_window "$E2E_VOSTREL_PID" >/dev/null || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }
kill "$E2E_VOSTREL_PID"; wait "$E2E_VOSTREL_PID" 2>/dev/null
title="Read by AT-SPI"
d=$(date +%d | sed 's/^0//'); m=$(date +%m | sed 's/^0//'); y=$(date +%Y)
cell=$(( $(date -d "$(date +%Y-%m-01)" +%w) + d ))
sqlite3 "$db" "insert into TPlan (ID, BeginDate, Title, TheYear, TheMonth, TheDay, TheCell, Status, priority)
  values (1, julianday('$(date +%Y-%m-%d)') - julianday('1899-12-30') + 9.0 / 24, '$title', $y, $m, $d, $cell, 0, -1)" \
  || fail "the plan could not be stored"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
e2e_start_vostrel
e2e_wait_window "$E2E_VOSTREL_PID" >/dev/null || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }
sleep 1
timeout 60 "$py" "$here/atspi_check.py" "$title" || fail "AT-SPI check (log: $(tail -5 "$E2E_WORK/vostrel.log"))"
kill -0 "$E2E_VOSTREL_PID" || fail "the program ended"
