#!/usr/bin/env bash
# Start-up on a real X server: one borderless window of the default size at (0,0);
# a second start ends at once with exit code 0 and shows no second window.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

e2e_start_x
e2e_start_vostrel
wid=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }
sleep 0.5
geom=$(e2e_geometry "$wid")
[ "$geom" = "0 0 317 291" ] || fail "window geometry is '$geom', expected '0 0 317 291'"

# Borderless: the window asks for no decorations (Motif hints, flags 2 = decorations, value 0).
hints=$(xprop -id "$wid" _MOTIF_WM_HINTS)
echo "$hints" | grep -Eq '= 0x2, 0x[0-9a-f]+, 0x0' || fail "window is not borderless: $hints"

# A second copy ends quickly, successfully, without a window.
start=$(date +%s)
timeout 20 "$E2E_EXE" >"$E2E_WORK/second.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "second start exited with $rc"
[ $(( $(date +%s) - start )) -le 10 ] || fail "second start took too long"
kill -0 "$E2E_VOSTREL_PID" || fail "first copy died"
count=$(e2e_windows "$E2E_VOSTREL_PID" | wc -l)
[ "$count" -eq 1 ] || fail "expected one window of the first copy, found $count"

e2e_screenshot startup
echo "startup: ok ($geom)"
