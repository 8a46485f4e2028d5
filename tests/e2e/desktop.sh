#!/usr/bin/env bash
# The program on a desktop with a window manager (openbox) and a tray (trayer), as a
# user meets it: every window a menu command opens comes up above an ordinary window
# with the focus, and closing it by its button, by Escape or by the frame's close box
# leaves the program running with its calendar mapped and still below; a real message
# box (a save that fails while the database is away) is answered without losing the
# editor or its text; the calendar keeps off the task bar and pager through month
# changes, full screen and the colour key; SIGTERM ends it cleanly.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"
command -v trayer >/dev/null || fail "trayer is not installed (scripts/install-deps.sh)"
command -v sqlite3 >/dev/null || fail "sqlite3 is not installed (scripts/install-deps.sh)"

# Moves the pointer and clicks. (Not "mousemove --sync": it waits for a motion that
# never comes when the pointer already stands there.)
click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.15
  xdotool click "$3"
}

e2e_start_x
e2e_start_openbox
trayer --edge top --align right --widthtype pixel --width 120 --height 24 --SetDockType false \
  >"$E2E_WORK/trayer.log" 2>&1 &
E2E_PIDS+=($!)

# English, so that the menu has the same items in the same states every run; no
# picture and no reminders, so that nothing else opens meanwhile.
cat >"$E2E_EXE_DIR/dbset.ini" <<INI
[DATABASE SERVER]
DBType=3
[Language]
LType=20000
[Access]
FileName=vostrel.db
INI
rm -f "$E2E_EXE_DIR/girl.JPG"
cat >"$VOSTREL_SETTINGS" <<INI
[Software\\vostrel]
Width=736
Height=580
Top=0
Left=0
WindowShow=0
INI
db=$E2E_EXE_DIR/vostrel.db

e2e_start_vostrel
cal=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }
cal_hex=$(printf '0x%x' "$cal")
# An ordinary window of another program, over the calendar's place and holding the focus.
xlogo -geometry 300x300+300+150 >/dev/null 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 1 50); do
  other=$(xdotool search --class xlogo 2>/dev/null | head -n 1)
  [ -n "$other" ] && xprop -root _NET_CLIENT_LIST_STACKING | grep -q "$(printf '0x%x' "$other")" && break
  sleep 0.1
done
[ -n "${other:-}" ] || fail "the ordinary window did not appear"
other_hex=$(printf '0x%x' "$other")
sleep 1 # past the greeting's slide

# Managed windows from bottom to top.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
stack_index() { stacking | tr ' ' '\n' | grep -n -x "$1" | cut -d: -f1; }

alive() {
  kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "$1: the program ended (exit code $(wait "$E2E_VOSTREL_PID"; echo $?))"
  xwininfo -id "$cal" 2>/dev/null | grep -q 'Map State: IsViewable' || fail "$1: the calendar is not mapped"
}

# The calendar is the lowest managed window.
assert_calendar_below() {
  local first
  first=$(stacking | awk '{print $1}')
  [ "$first" = "$cal_hex" ] || fail "$1: the calendar is not at the bottom: $(stacking)"
}

assert_skips() {
  local states
  for _ in $(seq 1 30); do
    states=$(xprop -id "$cal" _NET_WM_STATE 2>/dev/null)
    echo "$states" | grep -q _NET_WM_STATE_SKIP_TASKBAR && echo "$states" | grep -q _NET_WM_STATE_SKIP_PAGER && return 0
    sleep 0.1
  done
  fail "$1: the calendar lost its task-bar or pager skip: $states"
}

visible_windows() { e2e_windows "$E2E_VOSTREL_PID" | sort; }

# Waits for a window of the program that is not in the given list; prints its id.
wait_new_window() {
  local before=$1 w
  for _ in $(seq 1 50); do
    w=$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

wait_gone() {
  for _ in $(seq 1 50); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  return 1
}

# A new window of ours lies above the ordinary window and has the focus.
assert_on_top() {
  local w=$1 what=$2 hex wi oi active
  hex=$(printf '0x%x' "$w")
  for _ in $(seq 1 30); do
    wi=$(stack_index "$hex"); oi=$(stack_index "$other_hex")
    active=$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')
    [ -n "$wi" ] && [ "$wi" -gt "$oi" ] && [ "$active" = "$hex" ] && return 0
    sleep 0.1
  done
  fail "$what: not above the ordinary window with the focus (stacking $(stacking), active $active, window $hex)"
}

# The tray icon: the program's window embedded in the tray's panel.
find_tray_icon() {
  local panel px py pw ph w x y ww hh
  for _ in $(seq 1 50); do
    panel=$(xdotool search --name '^panel$' 2>/dev/null | head -n 1)
    if [ -n "$panel" ]; then
      read -r px py pw ph <<<"$(e2e_geometry "$panel")"
      for w in $(xdotool search --pid "$E2E_VOSTREL_PID" 2>/dev/null); do
        read -r x y ww hh <<<"$(e2e_geometry "$w" 2>/dev/null)"
        [ -n "${x:-}" ] || continue
        if [ "$x" -ge "$px" ] && [ "$y" -ge "$py" ] && [ $((x + ww)) -le $((px + pw)) ] && [ $((y + hh)) -le $((py + ph)) ]; then
          echo "$((x + ww / 2)) $((y + hh / 2))"
          return 0
        fi
      done
    fi
    sleep 0.1
  done
  return 1
}

# Opens the menu as a user working in another program does: the ordinary window has
# the focus, and the right button goes to the tray icon. Then picks an item with the
# keys given.
menu_command() {
  local before menu
  xdotool windowactivate "$other" 2>/dev/null
  sleep 0.2
  before=$(visible_windows)
  click_at $tray_x $tray_y 3
  for _ in $(seq 1 50); do
    menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | sort) | head -n 1)
    [ -n "$menu" ] && break
    sleep 0.1
  done
  [ -n "$menu" ] || fail "the right press on the tray icon opened no menu"
  sleep 0.2
  xdotool key "$@" Return
}

# Opens a command's window; prints its id.
open_window() {
  local what=$1 before w
  shift
  before=$(visible_windows)
  menu_command "$@"
  w=$(wait_new_window "$before") || fail "$what: no window opened"
  assert_on_top "$w" "$what"
  assert_calendar_below "$what open"
  echo "$w"
}

# "x y w h" of a window's client area in root coordinates.
client_geometry() { e2e_geometry "$1"; }

click_in() { # window, x, y in its client area
  local x y w h
  read -r x y w h <<<"$(client_geometry "$1")"
  click_at $((x + $2)) $((y + $3)) 1
}

# The frame's close box: the right end of the title bar that openbox draws.
click_close_box() {
  local x y w h ext l r t b
  read -r x y w h <<<"$(client_geometry "$1")"
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r l r t b <<<"$ext"
  [ "${t:-0}" -gt 0 ] || fail "no frame around window $1 ($ext)"
  click_at $((x + w + r - 1 - ${E2E_CLOSE_BOX_INSET:-10})) $((y - t / 2)) 1
}

close_and_check() { # window, how (button x y | escape | box), what
  local w=$1 how=$2 what=$3
  case $how in
    button) [ -n "${E2E_SHOT_BEFORE:-}" ] && import -window "$w" "$E2E_OUT/before-$what.png"; click_in "$w" "$4" "$5" ;;
    escape) xdotool key Escape ;;
    box) click_close_box "$w" ;;
  esac
  wait_gone "$w" || fail "$what: closing by $how left it open"
  sleep 0.3
  alive "$what closed by $how"
  assert_calendar_below "$what closed by $how"
}

read -r tray_x tray_y <<<"$(find_tray_icon)" || fail "no tray icon inside the tray's panel"

# 1. Start: the calendar below, off the task bar and pager.
alive "start"
assert_calendar_below "start"
assert_skips "start"

# 2. Every window of the menu, closed in each of the three ways. Keys from the top of
#    the menu: Down to the month picker (1st) and the add command (2nd); from the
#    bottom (Up), which does not depend on whether "Edit" is enabled yet: window
#    settings 8th, colour key 9th, full screen 11th, query 13th (the two iCalendar items and
#    the reminders item sit just above Exit).
for how in button escape box; do
  w=$(open_window "month picker" Down)
  if [ "$how" = button ]; then close_and_check "$w" button "month picker" 181 51  # OK
  else close_and_check "$w" "$how" "month picker"; fi
  assert_skips "month picker closed by $how"

  w=$(open_window "add dialog" Down Down)
  if [ "$how" = button ]; then
    # Its one button for a new plan is OK: the plan that is edited below.
    click_in "$w" 120 80
    xdotool type --delay 20 "e2e plan"
    close_and_check "$w" button "add dialog" 315 285
  else
    close_and_check "$w" "$how" "add dialog"
  fi

  w=$(open_window "window settings" Up Up Up Up Up Up Up Up)
  if [ "$how" = button ]; then close_and_check "$w" button "window settings" 323 438  # Close
  else close_and_check "$w" "$how" "window settings"; fi

  w=$(open_window "query" Up Up Up Up Up Up Up Up Up Up Up Up Up)
  if [ "$how" = button ]; then
    # Its button runs the query: the dialog goes and the task list comes, also on top.
    before=$(visible_windows)
    click_in "$w" 237 116
    wait_gone "$w" || fail "query: its button left it open"
    list=$(wait_new_window "$before") || fail "query: no task list"
    assert_on_top "$list" "task list"
    assert_calendar_below "task list open"
    # The task list has no button that closes it: its frame's close box does.
    close_and_check "$list" box "task list"
  else
    close_and_check "$w" "$how" "query"
  fi
done
# Only OK stored a plan.
[ "$(sqlite3 "$db" "select count(*) || ':' || max(Title) from TPlan")" = "1:e2e plan" ] || fail "expected the one plan stored by OK: $(sqlite3 "$db" 'select * from TPlan')"

# 3. The editor of that plan. Its entry: the red to-do text under today's caption (#FF7F00) in the calendar.
sleep 0.5
e2e_screenshot desktop-entry
pixels=$E2E_WORK/calendar.txt
convert "$E2E_OUT/desktop-entry.png" -crop 736x580+0+0 +repage txt:- >"$pixels"
read -r cx0 cy0 cx1 cy1 <<<"$(awk -F'[ ,:]+' '/#FF7F00/ {
    if (n++ == 0) {x0 = x1 = $1; y0 = y1 = $2}
    if ($1 < x0) x0 = $1; if ($1 > x1) x1 = $1; if ($2 < y0) y0 = $2; if ($2 > y1) y1 = $2 }
  END {if (n) print x0, y0, x1, y1}' "$pixels")"
[ -n "${cx0:-}" ] || fail "today's caption was not found on the screen"
read -r ex0 ey0 n <<<"$(awk -F'[ ,:()]+' -v x0="$cx0" -v x1="$((cx1 + 20))" -v y0="$cy1" -v y1="$((cy1 + 20))" '
  $3 >= 200 && $4 <= 80 && $5 <= 80 && $1 >= x0 && $1 <= x1 && $2 > y0 && $2 <= y1 {sx += $1; sy += $2; n++}
  END {if (n) printf "%d %d %d\n", sx / n, sy / n, n}' "$pixels")"
[ -n "${n:-}" ] && [ "$n" -ge 5 ] || fail "no red entry under today's caption"
# The xlogo window may cover it: move it away for the click.
xdotool windowmove "$other" 800 300
sleep 0.3
click_at "$ex0" "$ey0" 1
sleep 0.3

# "Edit" (enabled by that click) is the 3rd item from the top.
for how in button escape box; do
  w=$(open_window "editor" Down Down Down)
  if [ "$how" = button ]; then close_and_check "$w" button "editor" 315 285  # OK: stores it again
  else close_and_check "$w" "$how" "editor"; fi
done
[ "$(sqlite3 "$db" "select count(*) || ':' || max(Title) from TPlan")" = "1:e2e plan" ] || fail "editing changed the table: $(sqlite3 "$db" 'select * from TPlan')"

# 4. A real message box: the database goes away while a plan is being added. OK on
#    the "cannot store" box leaves the editor open with the typed text; once the
#    database is back, the same OK stores it.
w=$(open_window "add dialog" Down Down)
click_in "$w" 120 80
xdotool type --delay 20 "kept text"
mv "$db" "$db.away"
mkdir "$db" # a folder where the file was: the engine cannot open it
before=$(visible_windows)
click_in "$w" 315 285
box=$(wait_new_window "$before") || fail "no message box when the plan could not be stored"
assert_on_top "$box" "message box"
e2e_screenshot desktop-messagebox
xdotool key Return
wait_gone "$box" || fail "the message box stayed after OK"
sleep 0.3
alive "message box answered"
xwininfo -id "$w" | grep -q 'Map State: IsViewable' || fail "the editor closed with the message box"
rmdir "$db"
mv "$db.away" "$db"
click_in "$w" 315 285
wait_gone "$w" || fail "the editor's OK did not store once the database was back"
[ "$(sqlite3 "$db" "select count(*) from TPlan where Title='kept text'")" = 1 ] || fail "the typed text was not stored: $(sqlite3 "$db" 'select Title from TPlan')"
alive "stored after the database came back"

# 5. Off the task bar and the pager through every rebuild of the window: the next
#    month (">" on the bottom panel), full screen on and off, the colour key on and off.
click_at 244 500 1
sleep 0.5
alive "next month"
assert_skips "after >"
assert_calendar_below "after >"
for step in "full screen on" "full screen off"; do
  menu_command Up Up Up Up Up Up Up Up Up Up Up
  sleep 0.5
  alive "$step"
  assert_skips "$step"
  assert_calendar_below "$step"
done
for step in "colour key on" "colour key off"; do
  menu_command Up Up Up Up Up Up Up Up Up
  sleep 0.5
  alive "$step"
  assert_skips "$step"
  assert_calendar_below "$step"
done
e2e_screenshot desktop-end

# 6. SIGTERM ends the program cleanly (exit code 0), and the next start is not taken
#    for a second copy.
kill -TERM "$E2E_VOSTREL_PID"
for _ in $(seq 1 50); do kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$E2E_VOSTREL_PID" 2>/dev/null && fail "SIGTERM did not end the program"
wait "$E2E_VOSTREL_PID"
rc=$?
[ "$rc" -eq 0 ] || fail "SIGTERM: exit code $rc, expected a clean 0"
e2e_start_vostrel
e2e_wait_window "$E2E_VOSTREL_PID" >/dev/null || fail "no window after a restart following SIGTERM"
kill -INT "$E2E_VOSTREL_PID"
wait "$E2E_VOSTREL_PID"
rc=$?
[ "$rc" -eq 0 ] || fail "SIGINT: exit code $rc, expected a clean 0"

echo "desktop: ok"
