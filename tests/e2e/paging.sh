#!/usr/bin/env bash
# Paging through months under openbox keeps the calendar where the user put it: called
# forward over an ordinary window, six PageDowns and six PageUps typed at once each
# move a month, and the calendar stays above that window with the focus throughout,
# so that Insert afterwards adds a plan on the first month (read back from the
# database), and the text typed into the editor lands there. Two more months by ">"
# and back by "<" keep the focus as well.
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
# An ordinary window over the whole calendar.
xlogo -geometry 900x700+0+0 >/dev/null 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 1 50); do
  other=$(xdotool search --class xlogo 2>/dev/null | head -n 1)
  [ -n "$other" ] && xprop -root _NET_CLIENT_LIST_STACKING | grep -q "$(printf '0x%x' "$other")" && break
  sleep 0.1
done
[ -n "${other:-}" ] || fail "the ordinary window did not appear"
other_hex=$(printf '0x%x' "$other")

stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
stack_index() { stacking | tr ' ' '\n' | grep -n -x "$1" | cut -d: -f1; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
alive() { kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "$1: the program ended"; }
forward_now() {
  local ci oi
  ci=$(stack_index "$cal_hex"); oi=$(stack_index "$other_hex")
  [ -n "$ci" ] && [ -n "$oi" ] && [ "$ci" -gt "$oi" ] && [ "$(active)" = "$cal_hex" ]
}
# Waits until the calendar is above the ordinary window and has the focus.
assert_forward() {
  for _ in $(seq 1 50); do
    forward_now && return 0
    sleep 0.1
  done
  fail "$1: the calendar is not above the ordinary window with the focus (stacking $(stacking), active $(active))"
}
wait_other_focus() {
  local a
  for _ in $(seq 1 50); do
    a=$(active)
    [ -n "$a" ] && [ "$a" != "$cal_hex" ] && [ "$a" != "0x0" ] && [ "$a" != "$other_hex" ] && { echo "$a"; return 0; }
    sleep 0.1
  done
  return 1
}
sql() { sqlite3 "$db" "$1"; }
wait_sql() {
  local want=$1 query=$2 got
  for _ in $(seq 1 50); do
    got=$(sql "$query")
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  fail "$3: expected '$want' from the table, found '$got' (rows: $(sql 'select ID, Title, TheYear, TheMonth from TPlan'))"
}
# Samples the stacking and the focus while keys are worked off: the calendar must
# never sink below the ordinary window nor lose the focus on the way.
watch_forward() {
  local what=$1 i
  for i in $(seq 1 30); do
    forward_now || fail "$what: after $i samples the calendar left the front (stacking $(stacking), active $(active))"
    sleep 0.05
  done
}
# Adds a plan by keys on the selected day; prints nothing, checks the stored month.
add_plan_on() {
  local title=$1 year=$2 month=$3 what=$4
  xdotool key Insert
  wait_other_focus >/dev/null || fail "$what: Insert opened no editor (active $(active))"
  xdotool type --delay 20 "$title"
  xdotool key ctrl+Return
  wait_sql "$year-$month" "select TheYear || '-' || TheMonth from TPlan where Title = '$title'" "$what"
  assert_forward "$what: after the editor closed"
}

# Called forward by a second start: above the ordinary window, with the focus.
timeout 10 "$E2E_EXE" >"$E2E_WORK/second.log" 2>&1 || fail "the second start failed: $(cat "$E2E_WORK/second.log")"
assert_forward "second start"
alive "second start"

read -r year month < <(date +'%Y %-m')
later=$(date -d "$year-$month-01 +6 month" +'%Y %-m')

# Six months forward, typed at once: each key moves a month.
xdotool key --delay 30 Next Next Next Next Next Next
watch_forward "six PageDowns"
add_plan_on "six ahead" ${later% *} ${later#* } "six PageDowns"
e2e_screenshot paging-six-ahead

# And six back: the first month again, the calendar still in front.
xdotool key --delay 30 Prior Prior Prior Prior Prior Prior
watch_forward "six PageUps"
add_plan_on "back home" "$year" "$month" "six PageUps"
e2e_screenshot paging-back

# By the mouse: ">" twice and "<" twice on the bottom panel (its labels sit at the
# designed places: the panel starts in the last row, two columns in).
read -r cx cy _ _ < <(e2e_geometry "$cal")
panel_x=$((cx + 2 * 104)); panel_y=$((cy + 41 + 5 * 86))
xdotool mousemove $((panel_x + 36)) $((panel_y + 29)) click 1 sleep 0.2 click 1
watch_forward "two clicks on >"
xdotool mousemove $((panel_x + 9)) $((panel_y + 29)) click 1 sleep 0.2 click 1
watch_forward "two clicks on <"
add_plan_on "after clicks" "$year" "$month" "clicks"

alive "end"
echo "paging: ok ($year-$month and ${later/ /-})"
