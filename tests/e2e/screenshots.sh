#!/usr/bin/env bash
# Pictures of the calendar for the user guide: the four languages normal, Simplified
# Chinese and English click-through too, each a shot of the window over a patterned
# desktop, with plans in today's month. Usage: screenshots.sh <vostrel executable> <output folder>
set -uo pipefail
here=$(dirname "$0")
exe=$1
out=$2
mkdir -p "$out"

# A few plans of every status around today.
seed_plans() {
  local db=$1 lang=$2 year month day first sql="" id=0 d status title
  read -r year month day < <(date +'%Y %-m %-d')
  first=$(( $(date -d "$year-$month-01" +%w) + 1 ))
  daynum() { echo $(( $(date -u -d "$year-$month-$1" +%s) / 86400 + 25569 )); }
  if [ "$lang" = 10000 ]; then
    plans="$day:0:0.4:周会 $day:1:0.6:写报告 $day:2:0.35:晨跑 $(( day > 3 ? day - 3 : day + 3 )):0:0.75:牙医"
  else
    plans="$day:0:0.4:Meeting $day:1:0.6:Report $day:2:0.35:Run $(( day > 3 ? day - 3 : day + 3 )):0:0.75:Dentist"
  fi
  for p in $plans; do
    IFS=: read -r d status frac title <<<"$p"
    id=$((id + 1))
    sql+="INSERT INTO TPlan (ID,Title,BeginDate,Status,priority,TheYear,TheMonth,TheDay,TheCell)
          VALUES ($id,'$title',$(daynum "$d")${frac#0},$status,1,$year,$month,$d,$((first + d - 1)));"
  done
  sqlite3 "$db" "$sql" || fail "plans not stored"
}

# A busy month: 200 plans, 60 of them on today, at times spread over the day.
seed_busy() {
  local db=$1 year month day first last sql="BEGIN;" id d n status
  read -r year month day < <(date +'%Y %-m %-d')
  first=$(( $(date -d "$year-$month-01" +%w) + 1 ))
  last=$(date -d "$year-$month-01 +1 month -1 day" +%-d)
  for n in $(seq 1 200); do
    if [ "$n" -le 60 ]; then d=$day; else d=$(( (n * 7) % last + 1 )); fi
    status=$(( n % 3 ))
    sql+="INSERT INTO TPlan (ID,Title,BeginDate,Status,priority,TheYear,TheMonth,TheDay,TheCell)
          VALUES ($n,'Plan $n',$(( $(date -u -d "$year-$month-$d" +%s) / 86400 + 25569 )).$(( 30 + (n * 37) % 60 )),$status,1,$year,$month,$d,$((first + d - 1)));"
  done
  sqlite3 "$db" "$sql COMMIT;" || fail "plans not stored"
}

shoot() {
  local lang=$1 key=$2 name=$3 plans=${4:-few}
  (
    source "$here/lib.sh" "$exe" "$out"
    cat >"$E2E_EXE_DIR/dbset.ini" <<INI
[DATABASE SERVER]
DBType=3
[Language]
LType=$lang
[Access]
FileName=vostrel.db
INI
    cat >"$VOSTREL_SETTINGS" <<INI
[Software\\vostrel]
Width=736
Height=580
UnShow=0
WindowShow=0
TransparentColor=$key
INI
    e2e_start_x
    # A desktop to show through the click-through window.
    convert -size 1280x800 pattern:checkerboard -fill '#4a6b3c' -colorize 60 "$E2E_WORK/desk.png"
    # Plans of today's month, stored through the program's own storage layer.
    e2e_start_vostrel
    wid=$(e2e_wait_window "$E2E_VOSTREL_PID") || fail "no window"
    kill "$E2E_VOSTREL_PID"; wait "$E2E_VOSTREL_PID" 2>/dev/null
    if [ "$plans" = busy ]; then seed_busy "$E2E_EXE_DIR/vostrel.db"; else seed_plans "$E2E_EXE_DIR/vostrel.db" "$lang"; fi
    # Sets the root window's background and ends (with status 1, which says nothing);
    # after the first run, whose end may reset the server.
    display -window root "$E2E_WORK/desk.png" 2>/dev/null
    e2e_start_vostrel
    wid=$(e2e_wait_window "$E2E_VOSTREL_PID") || fail "no window"
    sleep 3 # past the start-up notice's slide
    import -window root "$E2E_WORK/root.png" 2>/dev/null || fail "screenshot failed"
    convert "$E2E_WORK/root.png" -crop 736x580+0+0 +repage "$out/$name.png"
    echo "wrote $out/$name.png"
  ) || exit 1
}

shoot 10000 0 zh-normal
shoot 20000 0 en-normal
shoot 30000 0 tw-normal
shoot 40000 0 ja-normal
shoot 10000 1 zh-colorkey
shoot 20000 1 en-colorkey
shoot 10000 0 zh-busy busy
shoot 20000 0 en-busy busy

# The import summary of the user guide, from the end-to-end import in each language.
shots=$(mktemp -d)
bash "$here/exchange.sh" "$exe" "$shots" 10000 20000 30000 40000 >/dev/null || exit 1
for lang in zh en tw ja; do
  cp "$shots/import-summary-$lang.png" "$out/import-summary-$lang.png" && echo "wrote $out/import-summary-$lang.png"
done
rm -rf "$shots"

# The repeat choice of the plan editor, from the end-to-end recurrence check.
shots=$(mktemp -d)
lunaryear=$(dirname "$exe")/e2e_lunaryear
bash "$here/recurrence.sh" "$exe" "$shots" "$lunaryear" 10000 20000 30000 40000 >/dev/null || exit 1
for lang in zh en tw ja; do
  cp "$shots/recurrence-editor-$lang.png" "$out/recurrence-editor-$lang.png" && echo "wrote $out/recurrence-editor-$lang.png"
done
rm -rf "$shots"
