#!/usr/bin/env bash
# The month on a real X server: with a prepared database the program starts on
# today's month, today's cell marked and the plans in their cells; ">" then "<" come
# back to the same picture. The window has no task-bar entry.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"
command -v sqlite3 >/dev/null || fail "sqlite3 is missing"

# English, the designed size, no background picture: cells are plain window colour.
cat >"$VOSTREL_SETTINGS" <<'EOF'
[Software\vostrel]
Width=736
Height=580
EOF
printf '[DATABASE SERVER]\nDBType=3\n[Language]\nLType=20000\n[Access]\nFileName=plans.db\n' \
  >"$E2E_EXE_DIR/dbset.ini"
rm -f "$E2E_EXE_DIR/girl.JPG"
# A named database file must be there: the program makes only its default one.
: >"$E2E_EXE_DIR/plans.db"
bg='rgb(0,128,255)' # the designed window colour 0xFF8000 (blue, green, red)

e2e_start_x

# A first run gives the empty database its table; then the plans go in behind its back.
e2e_start_vostrel
e2e_wait_window "$E2E_VOSTREL_PID" >/dev/null || { cat "$E2E_WORK/vostrel.log"; fail "no window on the first run"; }
kill "$E2E_VOSTREL_PID"; wait "$E2E_VOSTREL_PID" 2>/dev/null
[ -s "$E2E_EXE_DIR/plans.db" ] || fail "the first run made no database"

read -r year month day < <(date +'%Y %-m %-d')
first_weekday=$(( $(date -d "$year-$month-01" +%w) + 1 )) # 1 Sunday .. 7 Saturday
days_in_month=$(date -d "$year-$month-01 +1 month -1 day" +%-d)
today_cell=$(( first_weekday + day - 1 ))
# Another day of the month with one plan, and a day without any.
other_day=$(( day == 1 ? 2 : 1 ))
other_cell=$(( first_weekday + other_day - 1 ))
empty_day=$(( day >= days_in_month - 1 ? day - 2 : day + 1 ))
[ "$empty_day" -eq "$other_day" ] && empty_day=$(( other_day + 1 ))
[ "$empty_day" -eq "$day" ] && empty_day=$(( day + 2 ))
empty_cell=$(( first_weekday + empty_day - 1 ))
daynum() { echo $(( $(date -u -d "$year-$month-$1" +%s) / 86400 + 25569 )); } # day 0: 30 Dec 1899
sql=""
id=0
for row in "$day:0:Dentist" "$day:1:Report" "$day:2:Gym" "$other_day:0:Lunch"; do
  IFS=: read -r d status title <<<"$row"
  id=$((id + 1))
  sql+="INSERT INTO TPlan (ID,Title,BeginDate,Status,priority,TheYear,TheMonth,TheDay,TheCell)
        VALUES ($id,'$title',$(daynum "$d").5,$status,1,$year,$month,$d,$((first_weekday + d - 1)));"
done
sqlite3 "$E2E_EXE_DIR/plans.db" "$sql" || fail "plans not stored"

e2e_start_vostrel
wid=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }
geom=$(e2e_geometry "$wid")
[ "$geom" = "0 0 736 580" ] || fail "window geometry is '$geom', expected '0 0 736 580'"

# No task-bar entry: the utility type and the skip-taskbar state.
xprop -id "$wid" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY \
  || fail "not a utility window: $(xprop -id "$wid" _NET_WM_WINDOW_TYPE)"
xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR \
  || fail "no skip-taskbar state: $(xprop -id "$wid" _NET_WM_STATE)"

# Cell n of the grid at 736 by 580: columns 104 wide, rows 86 high under the 41-pixel
# header strip.
cell_x() { echo $(( ($1 - 1) % 7 * 104 )); }
cell_y() { echo $(( 41 + ($1 - 1) / 7 * 86 )); }
shot() { # name: the window's part of the screen
  xdotool mousemove 1000 700
  sleep 1.5
  import -window root -crop 736x580+0+0 +repage "$E2E_WORK/$1.png" 2>/dev/null \
    || fail "no screenshot"
  mkdir -p "$E2E_OUT" && cp "$E2E_WORK/$1.png" "$E2E_OUT/month-$1.png"
}
# Pixels of a rectangle of a screenshot that are not the window colour.
ink() { # shot x y w h
  convert -size "$4x$5" "xc:$bg" "$E2E_WORK/bg.png"
  convert "$E2E_WORK/$1.png" -crop "$4x$5+$2+$3" +repage "$E2E_WORK/part.png"
  compare -metric AE -fuzz 10% "$E2E_WORK/part.png" "$E2E_WORK/bg.png" null: 2>&1 | cut -d' ' -f1
}
caption_ink() { ink "$1" "$(( $(cell_x "$2") + 2 ))" "$(( $(cell_y "$2") + 1 ))" 98 16; }
entries_ink() { ink "$1" "$(( $(cell_x "$2") + 2 ))" "$(( $(cell_y "$2") + 18 ))" 98 50; }

shot start
t=$(caption_ink start "$today_cell"); e=$(caption_ink start "$empty_cell")
echo "caption ink: today $t, day $empty_day $e"
# "DEC 13 Today " against "DEC 14": the today mark adds a word to the caption.
[ "$e" -gt 20 ] || fail "day $empty_day shows no caption"
[ "$t" -gt $(( e * 3 / 2 )) ] || fail "today's cell does not look marked ($t against $e)"
pt=$(entries_ink start "$today_cell"); po=$(entries_ink start "$other_cell"); pe=$(entries_ink start "$empty_cell")
echo "entry ink: today $pt, day $other_day $po, day $empty_day $pe"
[ "$pe" -lt 5 ] || fail "a day without plans shows entries ($pe)"
[ "$po" -gt 20 ] || fail "the plan of day $other_day is not shown ($po)"
[ "$pt" -gt $(( po * 2 )) ] || fail "today's three plans are not shown ($pt against $po)"
if [ "$first_weekday" -gt 1 ]; then
  b=$(caption_ink start $(( first_weekday - 1 )))
  [ "$b" -lt 5 ] || fail "the cell before the first day is not empty ($b)"
fi

# ">" then "<" on the bottom panel, which starts one column right of cell 37.
hint_x=$(( 2 * 104 )); hint_y=$(( 41 + 5 * 86 ))
xdotool mousemove $(( hint_x + 36 )) $(( hint_y + 29 )) click 1
shot next
diff_next=$(compare -metric AE "$E2E_WORK/start.png" "$E2E_WORK/next.png" null: 2>&1 | cut -d' ' -f1)
[ "$diff_next" -gt 500 ] || fail "'>' did not change the month ($diff_next pixels differ)"
[ "$(entries_ink next "$today_cell")" -lt "$pt" ] || fail "the next month still shows today's plans"
xdotool mousemove $(( hint_x + 9 )) $(( hint_y + 29 )) click 1
shot back
diff_back=$(compare -metric AE "$E2E_WORK/start.png" "$E2E_WORK/back.png" null: 2>&1 | cut -d' ' -f1)
[ "$diff_back" -eq 0 ] || fail "'<' did not come back to the same month ($diff_back pixels differ)"
kill -0 "$E2E_VOSTREL_PID" || fail "the program died"
echo "month: ok (today cell $today_cell, '>' changed $diff_next pixels, '<' restored all)"
