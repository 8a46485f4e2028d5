#!/usr/bin/env bash
# Days off, make-up working days and Japanese holidays on a real X server. The
# program goes to September 2026 with "<" / ">" (Chinese: make-up day Sunday 20
# September, 中秋节 off 25-27 September; Japanese: 21-23 September, 敬老の日,
# 国民の休日, 秋分の日) and is shot in the four languages for a person to look at.
# Then the check: a holidays.txt in the data folder that makes 2 September a day off
# puts the mark in that day's caption, which a run without the file does not show.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

cat >"$VOSTREL_SETTINGS" <<'EOF'
[Software\vostrel]
Width=736
Height=580
UnShow=0
EOF
mkdir -p "$XDG_DATA_HOME/vostrel"
# A named database must exist; an empty file becomes a new calendar.
: >"$E2E_EXE_DIR/plans.db"
e2e_start_x

# Months from today's month to September 2026; negative goes back.
read -r year month < <(date +'%Y %-m')
steps=$(( 2026 * 12 + 9 - (year * 12 + month) ))
hint_x=$(( 2 * 104 )); hint_y=$(( 41 + 5 * 86 ))

# run <language> <shot name>: starts the program, goes to September 2026, shoots the
# window's part of the screen into $E2E_WORK/<name>.png and $E2E_OUT/holidays-<name>.png.
run() {
  printf '[DATABASE SERVER]\nDBType=3\n[Language]\nLType=%s\n[Access]\nFileName=plans.db\n' "$1" \
    >"$E2E_EXE_DIR/dbset.ini"
  e2e_start_vostrel
  e2e_wait_window "$E2E_VOSTREL_PID" >/dev/null || { cat "$E2E_WORK/vostrel.log"; fail "no window ($1)"; }
  sleep 3 # past the start-up notice's slide
  local i x
  if [ "$steps" -lt 0 ]; then x=$(( hint_x + 9 )); else x=$(( hint_x + 36 )); fi
  for (( i = 0; i < ${steps#-}; i++ )); do
    xdotool mousemove "$x" $(( hint_y + 29 )) click 1
    sleep 0.3
  done
  xdotool mousemove 1000 700
  sleep 1.5
  import -window root -crop 736x580+0+0 +repage "$E2E_WORK/$2.png" 2>/dev/null || fail "no screenshot"
  mkdir -p "$E2E_OUT" && cp "$E2E_WORK/$2.png" "$E2E_OUT/holidays-$2.png"
  kill "$E2E_VOSTREL_PID"; wait "$E2E_VOSTREL_PID" 2>/dev/null
}

# For a person to look at: the picture background, as users see it.
run 10000 zh_CN
run 30000 zh_TW
run 40000 ja
run 20000 en

# The check, on the plain window colour: 1 September 2026 is a Tuesday (cell 3), so
# 2 September (no festival, a short caption) is cell 4: column 3, row 0 of the 104 by
# 86 grid under the headers.
rm -f "$E2E_EXE_DIR/girl.JPG"
run 10000 plain
printf '# a day off for the test\n2026-09-02 休 测试\n' >"$XDG_DATA_HOME/vostrel/holidays.txt"
run 10000 plain-marked
bg='rgb(0,128,255)'
ink() { # shot: pixels of the caption of 2 September that are not the window colour
  convert -size 98x16 "xc:$bg" "$E2E_WORK/bg.png"
  convert "$E2E_WORK/$1.png" -crop 98x16+314+42 +repage "$E2E_WORK/part.png"
  compare -metric AE -fuzz 10% "$E2E_WORK/part.png" "$E2E_WORK/bg.png" null: 2>&1 | cut -d' ' -f1
}
before=$(ink plain); after=$(ink plain-marked)
echo "caption ink of 2 September: $before without holidays.txt, $after with it"
[ "$before" -gt 20 ] || fail "2 September shows no caption"
[ "$after" -gt $(( before + 20 )) ] || fail "holidays.txt did not mark 2 September ($after against $before)"
echo "holidays: ok"
