#!/usr/bin/env bash
# A plan that comes back every year on its lunar date, made in the editor of the real
# program: its begin one lunar year ago on today's lunar date, its time a little
# ahead of now. Its occurrence today fires the reminder (the check ticks every 2 s),
# and the month view shows it in three later years on the solar dates the calendar
# library gives. Further languages only take the editor's picture for the guide.
# Usage: recurrence.sh <vostrel executable> <output folder> <e2e_lunaryear> <text base>...
set -uo pipefail
here=$(dirname "$0")
exe=$1
out=$2
lunaryear=$3
shift 3
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(20000)

run_lang() {
  local lang=$1 full=$2
  (
    source "$here/lib.sh" "$exe" "$out"
    command -v sqlite3 >/dev/null || fail "sqlite3 is missing"
    printf '[DATABASE SERVER]\nDBType=3\n[Language]\nLType=%s\n[Access]\nFileName=vostrel.db\n' "$lang" \
      >"$E2E_EXE_DIR/dbset.ini"
    printf '[Software\\vostrel]\nWidth=736\nHeight=580\nWindowShow=1\n' >"$VOSTREL_SETTINGS"
    rm -f "$E2E_EXE_DIR/girl.JPG"
    db=$E2E_EXE_DIR/vostrel.db
    bg='rgb(0,128,255)'
    tag=$(case $lang in 10000) echo zh;; 20000) echo en;; 30000) echo tw;; *) echo ja;; esac)

    read -r year month day < <(date +'%Y %-m %-d')
    mapfile -t dates < <("$lunaryear" "$year" "$month" "$day") || fail "no lunar dates"
    [ ${#dates[@]} -eq 4 ] || fail "lunar dates: ${dates[*]}"
    read -r by bm bd <<<"${dates[0]}"

    e2e_start_x
    e2e_start_vostrel --reminder-interval=2000
    wid=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window"; }
    notice="1100 650 180 116"
    notice_shown() {
      local id
      for id in $(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null); do
        [ "$(e2e_geometry "$id")" = "$notice" ] && return 0
      done
      return 1
    }
    # The greeting slides in where reminders do: wait until it has gone.
    for _ in $(seq 1 150); do notice_shown || break; sleep 0.1; done
    sleep 1
    notice_shown && fail "the greeting did not go"

    cell_x() { echo $(( ($1 - 1) % 7 * 104 )); }
    cell_y() { echo $(( 41 + ($1 - 1) / 7 * 86 )); }
    cell_of() { echo $(( $(date -d "$1-$2-01" +%w) + $3 )); } # year month day

    visible() { xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | sort; }
    wait_editor() {
      local w g
      for _ in $(seq 1 50); do
        for w in $(visible); do
          g=$(e2e_geometry "$w"); set -- $g
          [ "$3x$4" = 413x328 ] && { echo "$w $1 $2"; return 0; }
        done
        sleep 0.1
      done
      return 1
    }

    # The add command from the menu of today's cell.
    tc=$(cell_of "$year" "$month" "$day")
    xdotool mousemove --sync $(( $(cell_x "$tc") + 50 )) $(( $(cell_y "$tc") + 50 )) click 3
    sleep 0.5
    xdotool key Down Down Return
    read -r ed ex ey <<<"$(wait_editor)"
    [ -n "${ed:-}" ] || fail "the add command opened no editor"
    # Date and time, section by section with the arrow keys: a click puts the cursor
    # in a section (year, month, day at 97, 122, 142; minutes at 279 of the dialog).
    step() { # x count: Up for a positive count, Down for a negative one
      local key=Up n=$2
      [ "$n" -lt 0 ] && { key=Down; n=$(( -n )); }
      xdotool mousemove --sync $((ex + $1)) $((ey + 18)) click 1
      [ "$n" -gt 0 ] && xdotool key --repeat "$n" --delay 30 "$key"
      return 0
    }
    # A whole minute ahead, so that the plan begins after it is stored and within the
    # minute the reminder check looks at; not across an hour.
    [ "$(date +%-M)" -eq 59 ] && sleep $(( 61 - $(date +%-S) ))
    read -r year month day < <(date +'%Y %-m %-d')
    step 97 $(( by - year ))
    step 122 $(( bm - month ))
    step 142 $(( bd - day ))
    step 279 1
    at=$(date -d '+1 minute' +'%H%M')
    [ "$(date -d '+1 minute' +%-d)" = "$day" ] || fail "too close to midnight for this check"
    xdotool mousemove --sync $((ex + 120)) $((ey + 80)) click 1
    xdotool type --delay 30 "Lunar birthday"
    # The repeat choice: "yearly (lunar date)" is the sixth item.
    xdotool mousemove --sync $((ex + 200)) $((ey + 240)) click 1
    sleep 0.4
    xdotool key Down Down Down Down Down Return
    sleep 0.5
    e2e_screenshot "recurrence-editor-$tag-screen"
    read -r gx gy gw gh <<<"$(e2e_geometry "$ed")"
    convert "$E2E_OUT/recurrence-editor-$tag-screen.png" -crop "${gw}x${gh}+${gx}+${gy}" +repage \
      "$E2E_OUT/recurrence-editor-$tag.png"
    rm -f "$E2E_OUT/recurrence-editor-$tag-screen.png"
    if [ "$full" != 1 ]; then
      echo "recurrence: editor picture in $tag"
      exit 0
    fi

    xdotool mousemove --sync $((ex + 315)) $((ey + 285)) click 1
    for _ in $(seq 1 50); do visible | grep -qx "$ed" || break; sleep 0.1; done
    visible | grep -qx "$ed" && fail "the editor did not close"

    # One plan on the day a lunar year ago, and its rule beside it.
    begin_day=$(( $(date -u -d "$by-$bm-$bd" +%s) / 86400 + 25569 ))
    row=$(sqlite3 "$db" "SELECT count(*)||'|'||max(CAST(BeginDate AS INTEGER))||'|'||max(Title) FROM TPlan")
    [ "$row" = "1|$begin_day|Lunar birthday" ] || fail "stored plan: '$row', expected '1|$begin_day|Lunar birthday'"
    rule=$(sqlite3 "$db" "SELECT RuleKind||'/'||EveryN||'/'||OccDay FROM TPlanRepeat")
    [ "$rule" = "5/1/-1" ] || fail "stored rule: '$rule'"

    # Today's occurrence fires the reminder.
    found=
    for _ in $(seq 1 600); do notice_shown && { found=1; break; }; sleep 0.1; done
    [ -n "$found" ] || { cat "$E2E_WORK/vostrel.log"; fail "no reminder for today's occurrence"; }
    e2e_screenshot recurrence-reminder
    echo "reminder for today's occurrence: ok"

    # The later years, month by month with ">" on the bottom panel.
    ink() { # shot x y w h
      convert -size "$4x$5" "xc:$bg" "$E2E_WORK/bg.png"
      convert "$E2E_WORK/$1.png" -crop "$4x$5+$2+$3" +repage "$E2E_WORK/part.png"
      compare -metric AE -fuzz 10% "$E2E_WORK/part.png" "$E2E_WORK/bg.png" null: 2>&1 | cut -d' ' -f1
    }
    entries_ink() { ink "$1" "$(( $(cell_x "$2") + 2 ))" "$(( $(cell_y "$2") + 18 ))" 98 50; }
    hint_x=$(( 2 * 104 )); hint_y=$(( 41 + 5 * 86 ))
    # A new plan of another month brings its month up: the plan's own, a year ago.
    shown=$(( by * 12 + bm - 1 ))
    for i in 1 2 3; do
      read -r oy om od <<<"${dates[$i]}"
      target=$(( oy * 12 + om - 1 ))
      # Clicks where the pointer already stands (a synchronous move would wait for
      # a motion that never comes).
      timeout 10 xdotool mousemove $(( hint_x + 36 )) $(( hint_y + 29 ))
      sleep 0.2
      while [ "$shown" -lt "$target" ]; do
        timeout 10 xdotool click 1
        sleep 0.3
        shown=$(( shown + 1 ))
      done
      xdotool mousemove 1000 700
      sleep 1.2
      import -window root -crop 736x580+0+0 +repage "$E2E_WORK/y$i.png" 2>/dev/null || fail "no screenshot"
      cp "$E2E_WORK/y$i.png" "$E2E_OUT/recurrence-$oy-$om.png"
      c=$(cell_of "$oy" "$om" "$od")
      on=$(entries_ink "y$i" "$c")
      [ "$on" -gt 20 ] || fail "no entry on $oy-$om-$od (cell $c, ink $on)"
      last=$(date -d "$oy-$om-01 +1 month -1 day" +%-d)
      for n in $(( od - 1 )) $(( od + 1 )); do
        [ "$n" -ge 1 ] && [ "$n" -le "$last" ] || continue
        off=$(entries_ink "y$i" $(( c + n - od )))
        [ "$off" -lt 5 ] || fail "an entry on $oy-$om-$n beside the lunar date ($off)"
      done
      echo "shown on $oy-$om-$od: ok (ink $on)"
    done
    kill -0 "$E2E_VOSTREL_PID" || fail "the program ended"
    echo "recurrence: ok in $tag (begun $by-$bm-$bd; later ${dates[1]}, ${dates[2]}, ${dates[3]})"
  ) || exit 1
}

first=1
for lang in "${langs[@]}"; do
  run_lang "$lang" "$first"
  first=0
done
