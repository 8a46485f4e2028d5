#!/usr/bin/env bash
# One copy when XDG_RUNTIME_DIR names a folder that does not exist, under openbox: a
# second start exits successfully, no second copy runs, and the first copy comes
# forward above an ordinary window with the focus.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"

e2e_start_x
e2e_start_openbox
e2e_embedded_db 20000
cat >"$VOSTREL_SETTINGS" <<INI
[Software\\vostrel]
Width=736
Height=580
Top=0
Left=0
WindowShow=0
INI

export XDG_RUNTIME_DIR=$E2E_WORK/run/missing
e2e_start_vostrel
cal=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }
cal_hex=$(printf '0x%x' "$cal")

# An ordinary window over the whole calendar, holding the focus.
xlogo -geometry 900x700+0+0 >/dev/null 2>&1 &
E2E_PIDS+=($!)
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
stack_index() { stacking | tr ' ' '\n' | grep -n -x "$1" | cut -d: -f1; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
other=
for _ in $(seq 1 50); do
  other=$(xdotool search --class xlogo 2>/dev/null | head -n 1)
  [ -n "$other" ] && [ "$(active)" = "$(printf '0x%x' "$other")" ] && break
  sleep 0.1
done
[ -n "$other" ] || fail "the ordinary window did not appear"
other_hex=$(printf '0x%x' "$other")
[ "$(active)" = "$other_hex" ] || fail "the ordinary window did not get the focus (active $(active))"

copies() { pgrep -c -f -x "$E2E_EXE" || true; }
[ "$(copies)" = 1 ] || fail "expected one copy before the second start, found $(copies)"

# The second start hands over and ends successfully.
timeout 10 "$E2E_EXE" >"$E2E_WORK/second.log" 2>&1
status=$?
[ "$status" = 0 ] || fail "the second start ended with $status (124: it kept running as a second copy)"
kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "the first copy ended"
[ "$(copies)" = 1 ] || fail "$(copies) copies run after the second start"

ci= oi=
for _ in $(seq 1 50); do
  ci=$(stack_index "$cal_hex"); oi=$(stack_index "$other_hex")
  [ -n "$ci" ] && [ -n "$oi" ] && [ "$ci" -gt "$oi" ] && [ "$(active)" = "$cal_hex" ] && break
  sleep 0.1
done
[ -n "$ci" ] && [ -n "$oi" ] && [ "$ci" -gt "$oi" ] && [ "$(active)" = "$cal_hex" ] \
  || fail "the first copy did not come forward (stacking $(stacking), active $(active))"
e2e_screenshot runtimefolder

echo "runtimefolder: ok"
