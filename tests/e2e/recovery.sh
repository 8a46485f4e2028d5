#!/usr/bin/env bash
# Stored settings that used to leave no usable window: a size of 0 or 100000, a
# place off the screen, a bad colour text, a non-number. Each start comes up with
# a window of usable size on the screen, its cells drawn and its menu on a right
# click; a bad value gets one error box naming the value. And the start-with-session
# choice, once turned off, stays off across a restart.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"

# Moves the pointer and clicks. (Not "mousemove --sync": it waits for a motion that
# never comes when the pointer already stands there.)
click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.15
  xdotool click "$3"
}

e2e_start_x
e2e_start_openbox
read -r screen_w screen_h <<<"$(xdpyinfo 2>/dev/null | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')"
[ -n "${screen_w:-}" ] || { screen_w=1280; screen_h=800; }

cat >"$E2E_EXE_DIR/dbset.ini" <<INI
[DATABASE SERVER]
DBType=3
[Language]
LType=20000
[Access]
FileName=vostrel.db
INI
rm -f "$E2E_EXE_DIR/girl.JPG"

MIN_W=287 # the smallest window that still draws the grid and the bottom panel
MIN_H=277

stop_vostrel() {
  kill "$E2E_VOSTREL_PID" 2>/dev/null
  wait "$E2E_VOSTREL_PID" 2>/dev/null
}

# The program's windows that a window manager manages, biggest first: "id w h".
windows_by_size() {
  local w
  for w in $(e2e_windows "$E2E_VOSTREL_PID"); do
    read -r _ _ ww hh <<<"$(e2e_geometry "$w")"
    echo "$w $ww $hh"
  done | sort -k2,2nr -k3,3nr
}

# Starts with the given settings lines; answers an error box when one is expected.
# Sets cal to the calendar's window.
start_with() {
  local expect_box=$1 box
  shift
  printf '[Software\\vostrel]\nWindowShow=0\n' >"$VOSTREL_SETTINGS"
  printf '%s\n' "$@" >>"$VOSTREL_SETTINGS"
  e2e_start_vostrel
  box=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "$*: nothing appeared"; }
  if [ "$expect_box" = box ]; then
    # Start-up stops at the bad value with the error box, before the calendar shows.
    sleep 0.5
    e2e_screenshot "recovery-box-$case_name"
    xprop -id "$box" WM_NAME >/dev/null || fail "$*: the error box went away"
    xdotool windowactivate "$box" 2>/dev/null
    sleep 0.2
    xdotool key Return
  fi
  cal=""
  for _ in $(seq 1 50); do
    cal=$(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | while read -r w; do
      xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_BELOW && echo "$w"; done | head -n 1)
    [ -n "$cal" ] && break
    sleep 0.1
  done
  [ -n "$cal" ] || fail "$*: no calendar window after start-up"
  sleep 1
}

# The calendar is of usable size, lies on the screen, shows its day captions and
# opens the menu on a right click in a cell.
assert_usable() {
  local what=$1 x y w h shot white menu before
  read -r x y w h <<<"$(e2e_geometry "$cal")"
  [ "$w" -ge $MIN_W ] && [ "$h" -ge $MIN_H ] || fail "$what: the window is ${w}x$h"
  [ "$w" -le "$screen_w" ] && [ "$h" -le "$screen_h" ] || fail "$what: the window is ${w}x$h, larger than the screen"
  [ $((x + w)) -ge 30 ] && [ $((y + h)) -ge 30 ] && [ "$x" -le $((screen_w - 30)) ] && [ "$y" -le $((screen_h - 30)) ] \
    || fail "$what: the window lies off the screen at $x,$y (${w}x$h)"
  e2e_screenshot "recovery-$case_name"
  shot=$E2E_WORK/shot.txt
  local cx=$((x < 0 ? 0 : x)) cy=$((y < 0 ? 0 : y))
  convert "$E2E_OUT/recovery-$case_name.png" -crop "${w}x${h}+${cx}+${cy}" +repage txt:- >"$shot"
  # White day captions and today's caption (#FF7F00) over the window colour.
  white=$(grep -c '#FFFFFF' "$shot")
  [ "$white" -ge 200 ] || fail "$what: no day captions drawn ($white white pixels)"
  grep -q '#FF7F00' "$shot" || fail "$what: today's caption is not drawn"
  before=$(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | sort)
  # The middle of the third row of cells.
  click_at $((cx + w / 2)) $((cy + 41 + (h - 61) * 5 / 12)) 3
  menu=""
  for _ in $(seq 1 30); do
    menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | sort) | head -n 1)
    [ -n "$menu" ] && break
    sleep 0.1
  done
  [ -n "$menu" ] || fail "$what: a right click in a cell opened no menu"
  xdotool key Escape
  kill -0 "$E2E_VOSTREL_PID" || fail "$what: the program ended"
  echo "$what: ${w}x$h at $x,$y, $white caption pixels"
}

case_name=width0;     start_with none "Width=0" "Height=0";              assert_usable "Width=0";        stop_vostrel
case_name=negative;   start_with none "Width=-50" "Height=-1";           assert_usable "negative size";  stop_vostrel
case_name=huge;       start_with none "Width=100000" "Height=100000";    assert_usable "Width=100000";   stop_vostrel
case_name=offscreen;  start_with none "Top=-289" "Left=10";              assert_usable "Top=-289";       stop_vostrel
case_name=faraway;    start_with none "Top=5000" "Left=-5000";           assert_usable "Top=5000";       stop_vostrel
case_name=badcolour;  start_with box "FormColor=blue" "Width=400";       assert_usable "FormColor=blue"; stop_vostrel
case_name=badnumber;  start_with box "Width=abc";                        assert_usable "Width=abc";      stop_vostrel

# SIGTERM while the error box of start-up waits for its OK (no main loop runs yet)
# still ends the program cleanly.
printf '[Software\\vostrel]\nWindowShow=0\nFormColor=blue\n' >"$VOSTREL_SETTINGS"
e2e_start_vostrel
e2e_wait_window "$E2E_VOSTREL_PID" >/dev/null || fail "no error box for FormColor=blue"
sleep 0.5
kill -TERM "$E2E_VOSTREL_PID"
for _ in $(seq 1 50); do kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$E2E_VOSTREL_PID" 2>/dev/null && fail "SIGTERM did not end the program while its start-up error box was shown"
wait "$E2E_VOSTREL_PID"
rc=$?
[ "$rc" -eq 0 ] || fail "SIGTERM during start-up: exit code $rc"

# Start with the session: on at the first start; turned off, it stays off after a
# restart (the entry is not rewritten), and the next click turns it on again, which
# shows that the item came back unchecked.
entry=$XDG_CONFIG_HOME/autostart/vostrel.desktop
enabled() { grep -q '^Hidden=false' "$entry" && grep -q '^X-GNOME-Autostart-enabled=true' "$entry"; }
disabled() { grep -q '^Hidden=true' "$entry" && grep -q '^X-GNOME-Autostart-enabled=false' "$entry"; }
pick_autostart() { # the fifth item from the bottom, over the iCalendar, reminders and "Exit" items
  local before menu x y w h
  read -r x y w h <<<"$(e2e_geometry "$cal")"
  before=$(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | sort)
  click_at $((x + w / 2)) $((y + 41 + (h - 61) * 5 / 12)) 3
  for _ in $(seq 1 30); do
    menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | sort) | head -n 1)
    [ -n "$menu" ] && break
    sleep 0.1
  done
  [ -n "$menu" ] || fail "no menu for the autostart item"
  sleep 0.2
  xdotool key Up Up Up Up Up Return
  sleep 0.5
}
case_name=autostart
rm -f "$entry"
start_with none
enabled || fail "the first start did not write an enabled autostart entry: $(cat "$entry" 2>/dev/null)"
pick_autostart
disabled || fail "turning autostart off did not disable the entry: $(cat "$entry")"
stop_vostrel
e2e_start_vostrel
e2e_wait_window "$E2E_VOSTREL_PID" >/dev/null || fail "no window at the restart"
sleep 2
disabled || fail "the restart enabled the autostart entry again: $(cat "$entry")"
start_cal=$cal
cal=$(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | while read -r w; do
  xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_BELOW && echo "$w"; done | head -n 1)
[ -n "$cal" ] || cal=$start_cal
pick_autostart
enabled || fail "the autostart item was not unchecked after the restart: $(cat "$entry")"
stop_vostrel

echo "recovery: ok"
