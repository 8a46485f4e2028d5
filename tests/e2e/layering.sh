#!/usr/bin/env bash
# The window on a real X server: without a window manager and under one, it stays
# below every other window, even when raised or activated; dragging a header moves it and stores the new place; with
# the colour key on, the root window shows through every key-coloured pixel, the texts
# stay, a click on a key-coloured pixel reaches the root window and a click on a text
# reaches the program.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

KEY='#0080FF' # the window colour 0xFF8000 (0x00BBGGRR)

write_settings() {
  cat >"$VOSTREL_SETTINGS" <<INI
[Software\\vostrel]
Width=736
Height=580
Top=20
Left=30
TransparentColor=$1
INI
}

setting() { sed -n "s/^$1=//p" "$VOSTREL_SETTINGS"; }

# Top-to-bottom stacking position of a window among the root's children.
stack_pos() {
  xwininfo -root -children | grep -E '^ +0x' | awk '{print $1}' | grep -n -x "$(printf '0x%x' "$1")" | cut -d: -f1
}

assert_below() {
  local low=$1 high=$2 what=$3 pl ph
  pl=$(stack_pos "$low"); ph=$(stack_pos "$high")
  [ -n "$pl" ] && [ -n "$ph" ] && [ "$pl" -gt "$ph" ] || fail "$what: vostrel at $pl, other window at $ph (top first)"
}

stop_vostrel() {
  kill "$E2E_VOSTREL_PID"
  wait "$E2E_VOSTREL_PID" 2>/dev/null
}

e2e_start_x

# 1. Stacking, without a window manager. A window started before and one started after
#    both lie above; raising the program's window does not last.
xlogo -geometry 150x150+1000+50 >/dev/null 2>&1 &
E2E_PIDS+=($!)
sleep 0.5
before=$(xdotool search --class xlogo | head -n 1)
write_settings 0
e2e_start_vostrel
wid=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }
sleep 0.5
xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_BELOW || fail "the window does not ask a window manager to keep it below"
assert_below "$wid" "$before" "window started earlier"
xlogo -geometry 150x150+1000+300 >/dev/null 2>&1 &
E2E_PIDS+=($!)
sleep 0.5
after=$(xdotool search --class xlogo | grep -v -x "$before" | head -n 1)
[ -n "$after" ] || fail "second window did not appear"
assert_below "$wid" "$after" "window started later"
xdotool windowraise "$wid"
sleep 0.5
assert_below "$wid" "$before" "after a raise"
assert_below "$wid" "$after" "after a raise"

# 2. Dragging a weekday header moves the window; the place is stored on release.
geom=$(e2e_geometry "$wid")
[ "$geom" = "30 20 736 580" ] || fail "window geometry is '$geom'"
xdotool mousemove 80 40 mousedown 1
for _ in 1 2 3 4 5; do xdotool mousemove_relative -- 8 6; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
geom=$(e2e_geometry "$wid")
[ "$geom" = "70 50 736 580" ] || fail "after the drag the window is at '$geom', expected '70 50 736 580'"
[ "$(setting Top)" = 50 ] && [ "$(setting Left)" = 70 ] || fail "stored place Top=$(setting Top) Left=$(setting Left)"
stop_vostrel

# 3. The colour key, on from the start.
write_settings 1
e2e_start_vostrel
wid=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window with the colour key"; }
sleep 1
e2e_screenshot layering_key
shot=$E2E_OUT/layering_key.png
win=$E2E_WORK/win.txt
convert "$shot" -crop 736x580+30+20 +repage txt:- | tail -n +2 >"$win"
area=$((736 * 580))
keyed=$(grep -c "$KEY" "$win")
[ "$keyed" -eq 0 ] || fail "$keyed pixels of the window colour are drawn"
# The root window of this server is black: every pixel not covered by a text shows it.
root=$(grep -c '#000000' "$win")
texts=$((area - root))
[ "$texts" -gt 0 ] || fail "no text of the window stays visible"
[ "$texts" -lt $((area / 10)) ] || fail "$texts pixels still covered by the window"

# A click on a key-coloured pixel reaches the root window; one on a text does not.
xev -root -event button >"$E2E_WORK/xev.log" 2>&1 &
xev_pid=$!
E2E_PIDS+=($xev_pid)
sleep 0.5
pixel_at() { grep -m1 "^$1,$2:" "$win" | grep -o '#[0-9A-F]\{6\}'; }
[ "$(pixel_at 300 300)" = '#000000' ] || fail "window pixel (300,300) is $(pixel_at 300 300), expected the root"
xdotool mousemove $((30 + 300)) $((20 + 300)) click 1
sleep 0.3
presses=$(grep -c ButtonPress "$E2E_WORK/xev.log")
[ "$presses" -eq 1 ] || fail "a click on a key-coloured pixel gave $presses presses on the root window"
# A white day caption inside the grid (below the headers, above the bottom panel).
text=$(awk -F'[,:]' '/#FFFFFF/ && $2 > 60 && $2 < 400 {print $1 "," $2; exit}' "$win")
[ -n "$text" ] || fail "no white caption pixel in the grid"
tx=$((30 + ${text%,*})); ty=$((20 + ${text#*,}))
xdotool mousemove "$tx" "$ty" click 1
sleep 0.3
presses=$(grep -c ButtonPress "$E2E_WORK/xev.log")
[ "$presses" -eq 1 ] || fail "a click on a caption at $text went through to the root window"
# The right button on the caption opens the program's menu there.
xdotool mousemove "$tx" "$ty" click 3
menu=""
for _ in $(seq 1 30); do
  menu=$(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | grep -v -x "$wid" | head -n 1)
  [ -n "$menu" ] && break
  sleep 0.1
done
[ -n "$menu" ] || fail "a right click on a caption opened no menu"
xdotool key Escape
presses=$(grep -c ButtonPress "$E2E_WORK/xev.log")
[ "$presses" -eq 1 ] || fail "the right click went through to the root window"
kill -0 "$E2E_VOSTREL_PID" || fail "the program ended"

stop_vostrel
kill "$xev_pid" # a window manager needs the root window's button presses itself

# 4. Under a window manager the window asks to be kept below, and is.
if ! command -v openbox >/dev/null; then
  echo "layering: openbox missing, the window-manager case is not checked"
else
  e2e_start_openbox
  write_settings 0
  e2e_start_vostrel
  wid=$(e2e_wait_window "$E2E_VOSTREL_PID") || fail "no window under the window manager"
  own=$(printf '0x%x' "$wid")
  for _ in $(seq 1 50); do
    xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -q "$own" && break
    sleep 0.1
  done
  # Bottom to top; the program's window first.
  bottom_of_stack() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | cut -d, -f1; }
  [ "$(bottom_of_stack)" = "$own" ] || fail "under the window manager: $(xprop -root _NET_CLIENT_LIST_STACKING)"
  xdotool windowactivate "$wid" 2>/dev/null
  xdotool windowraise "$wid"
  sleep 0.5
  [ "$(bottom_of_stack)" = "$own" ] || fail "raised under the window manager: $(xprop -root _NET_CLIENT_LIST_STACKING)"
fi

echo "layering: ok (texts cover $texts of $area pixels with the colour key on)"
