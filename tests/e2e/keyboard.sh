#!/usr/bin/env bash
# The calendar with the keyboard alone, under openbox: a second start of the program
# brings the buried calendar above an ordinary window with the focus (and the second
# copy exits 0); Insert adds a plan on today, typed text and Ctrl+Enter store it;
# Tab and Enter open it, more text and Ctrl+Enter change it; Home, Tab and Delete
# with its question answered delete it. Each step is read back from the database
# file. When the calendar loses the focus it goes back below.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"
command -v sqlite3 >/dev/null || fail "sqlite3 is not installed (scripts/install-deps.sh)"

e2e_start_x
e2e_start_openbox

# English, no picture, no reminders: nothing else opens meanwhile.
e2e_embedded_db 20000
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
# An ordinary window over the whole calendar, holding the focus.
xlogo -geometry 900x700+0+0 >/dev/null 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 1 50); do
  other=$(xdotool search --class xlogo 2>/dev/null | head -n 1)
  [ -n "$other" ] && xprop -root _NET_CLIENT_LIST_STACKING | grep -q "$(printf '0x%x' "$other")" && break
  sleep 0.1
done
[ -n "${other:-}" ] || fail "the ordinary window did not appear"
other_hex=$(printf '0x%x' "$other")
sleep 1 # past the greeting's slide

stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
stack_index() { stacking | tr ' ' '\n' | grep -n -x "$1" | cut -d: -f1; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
alive() { kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "$1: the program ended"; }

# Waits until the calendar is above the ordinary window and has the focus.
assert_forward() {
  local ci oi
  for _ in $(seq 1 50); do
    ci=$(stack_index "$cal_hex"); oi=$(stack_index "$other_hex")
    [ -n "$ci" ] && [ -n "$oi" ] && [ "$ci" -gt "$oi" ] && [ "$(active)" = "$cal_hex" ] && return 0
    sleep 0.1
  done
  fail "$1: the calendar is not above the ordinary window with the focus (stacking $(stacking), active $(active))"
}
# Waits until a window other than the calendar has the focus; prints its id.
wait_other_focus() {
  local a
  for _ in $(seq 1 50); do
    a=$(active)
    [ -n "$a" ] && [ "$a" != "$cal_hex" ] && [ "$a" != "0x0" ] && [ "$a" != "$other_hex" ] && { echo "$a"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_calendar_focus() {
  for _ in $(seq 1 50); do
    [ "$(active)" = "$cal_hex" ] && return 0
    sleep 0.1
  done
  xprop -id "$(active)" WM_NAME _NET_WM_WINDOW_TYPE; xwininfo -id "$(active)" | grep -E "Map State|geometry"; cat "$E2E_WORK/vostrel.log"; fail "$1: the focus did not come back to the calendar (active $(active))"
}
sql() { sqlite3 "$db" "$1"; }
wait_sql() {
  local want=$1 query=$2 got
  for _ in $(seq 1 50); do
    got=$(sql "$query")
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  fail "$3: expected '$want' from the table, found '$got' (rows: $(sql 'select ID, Title, Status from TPlan'))"
}

[ "$(stacking | awk '{print $1}')" = "$cal_hex" ] || fail "the calendar does not start at the bottom: $(stacking)"

# A second start hands over and ends successfully.
timeout 10 "$E2E_EXE" >"$E2E_WORK/second.log" 2>&1
status=$?
[ "$status" = 0 ] || fail "the second start ended with $status: $(cat "$E2E_WORK/second.log")"
alive "second start"
assert_forward "second start"
e2e_screenshot keyboard-forward

# Add: Insert opens the editor on today with the focus in the text.
xdotool key Insert
editor=$(wait_other_focus) || fail "Insert opened no editor"
xdotool type --delay 30 "keyboard plan"
xdotool key ctrl+Return
today_cell=$(date +%d | sed 's/^0//')
today_cell=$(( $(date -d "$(date +%Y-%m-01)" +%w) + today_cell ))
wait_sql "1:keyboard plan:$today_cell" "select count(*) || ':' || max(Title) || ':' || max(TheCell) from TPlan" "add"
wait_calendar_focus "after the add"
alive "add"

# Edit: Tab to the plan, Enter opens it, the text gets more, Ctrl+Enter stores it.
# Home shows today's month again, which hides the window for a moment: the next
# keys wait for the focus to be back.
home() { xdotool key Home; sleep 0.3; wait_calendar_focus "$1"; }
home "before the edit"
xdotool key Tab Return
editor=$(wait_other_focus) || fail "Enter on the plan opened no editor"
xdotool type --delay 30 " edited"
xdotool key ctrl+Return
wait_sql "1:keyboard plan edited" "select count(*) || ':' || max(Title) from TPlan" "edit"
wait_calendar_focus "after the edit"

# Delete: the question comes first; No keeps the plan, Yes deletes it.
home "before the delete"
xdotool key Tab Delete
box=$(wait_other_focus) || fail "Delete asked nothing"
e2e_screenshot keyboard-question
xdotool key Return # No is the default
sleep 0.5
[ "$(sql 'select count(*) from TPlan')" = 1 ] || fail "the plan went although the answer was No"
wait_calendar_focus "after No"
xdotool key Delete
box=$(wait_other_focus) || fail "Delete asked nothing the second time"
xdotool key y
wait_sql 0 "select count(*) from TPlan" "delete"
wait_calendar_focus "after the delete"

# The focus goes to the ordinary window: the calendar goes back below it.
xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus "$other"
for _ in $(seq 1 50); do
  [ "$(stacking | awk '{print $1}')" = "$cal_hex" ] && break
  sleep 0.1
done
[ "$(stacking | awk '{print $1}')" = "$cal_hex" ] || fail "the calendar did not go back below: $(stacking)"
alive "end"
echo "keyboard: ok (cell $today_cell)"
