#!/usr/bin/env bash
# Moving plans in and out, end to end under a window manager, in one language:
# the command line imports while the calendar runs (no lock, no display of its
# own); the menu's import asks for the file and the days of repeating items, shows
# the summary, and stores everything on Import and nothing on Cancel; the shown
# month then holds the new plans; the task list has its iCalendar button. Pictures
# of each window go to the output folder.
# Usage: exchange.sh <vostrel executable> <output folder> [LType ...]
set -uo pipefail
here=$(dirname "$0")
exe=$1
out=$2
shift 2
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(10000 20000 30000 40000)

declare -A tag=([10000]=zh [20000]=en [30000]=tw [40000]=ja)

one_language() {
  local lang=$1 name=${tag[$1]}
  source "$here/lib.sh" "$exe" "$out"
  command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"
  command -v sqlite3 >/dev/null || fail "sqlite3 is not installed (scripts/install-deps.sh)"
  export TZ=Europe/Berlin
  cat >"$E2E_EXE_DIR/dbset.ini" <<INI
[DATABASE SERVER]
DBType=3
[Language]
LType=$lang
[Access]
FileName=vostrel.db
INI
  printf '[Software\\vostrel]\nWidth=736\nHeight=580\nWindowShow=0\n' >"$VOSTREL_SETTINGS"
  rm -f "$E2E_EXE_DIR/girl.JPG"
  db=$E2E_EXE_DIR/vostrel.db

  e2e_start_x
  e2e_start_openbox
  e2e_start_vostrel
  wid=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }
  sleep 3 # past the greeting's slide

  # Files of this month, so that the shown month and the task list hold them.
  local ym tomorrow
  ym=$(date +%Y%m)
  tomorrow=$(date -d tomorrow +%Y%m%d)
  cat >"$E2E_WORK/base.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Example//Base//EN
BEGIN:VTODO
UID:report@example.com
DTSTAMP:20240101T000000Z
DTSTART:${ym}03T080000Z
SUMMARY:Quarterly report
STATUS:NEEDS-ACTION
END:VTODO
BEGIN:VTODO
UID:tickets@example.com
DTSTAMP:20240101T000000Z
DTSTART:${ym}04T120000Z
SUMMARY:Book the train tickets
END:VTODO
END:VCALENDAR
ICS
  # The command line while the calendar runs: it neither waits for the calendar's
  # lock nor needs the display.
  (unset DISPLAY; "$E2E_EXE" --import-ics "$E2E_WORK/base.ics" --yes) >"$E2E_WORK/cli.log" 2>&1 \
    || fail "the command line failed while the calendar runs: $(cat "$E2E_WORK/cli.log")"
  kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "the calendar ended during the command line's import"
  [ "$(sqlite3 "$db" 'SELECT count(*) FROM TPlan')" -eq 2 ] || fail "the command line stored nothing"

  cat >"$E2E_WORK/mixed.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Example//Mixed//EN
BEGIN:VTODO
UID:report@example.com
DTSTAMP:20240101T000000Z
DTSTART:${ym}03T080000Z
SUMMARY:Quarterly report
STATUS:COMPLETED
END:VTODO
BEGIN:VTODO
UID:tickets@example.com
DTSTAMP:20240101T000000Z
DTSTART:${ym}04T120000Z
SUMMARY:Book the train tickets
END:VTODO
BEGIN:VEVENT
UID:review@example.com
DTSTAMP:20240101T000000Z
DTSTART;TZID=Asia/Shanghai:${ym}05T150000
SUMMARY:季度评审会
END:VEVENT
BEGIN:VEVENT
UID:yoga@example.com
DTSTAMP:20240101T000000Z
DTSTART:${tomorrow}T170000
RRULE:FREQ=WEEKLY;COUNT=3
SUMMARY:Yoga
END:VEVENT
BEGIN:VEVENT
UID:party@example.com
DTSTAMP:20240101T000000Z
DTSTART:${ym}06T180000Z
STATUS:CANCELLED
SUMMARY:Party
END:VEVENT
BEGIN:VEVENT
UID:mars@example.com
DTSTAMP:20240101T000000Z
DTSTART;TZID=Mars/Olympus_Mons:${ym}07T090000
SUMMARY:Landing
END:VEVENT
BEGIN:VJOURNAL
UID:diary@example.com
DTSTAMP:20240101T000000Z
DTSTART;VALUE=DATE:${ym}02
SUMMARY:Diary
END:VJOURNAL
END:VCALENDAR
ICS

  read -r wx wy ww wh <<<"$(e2e_geometry "$wid")"
  # The menu from a right click in a cell; its last items are the two iCalendar ones,
  # the reminders item and N1, whatever the language hides above them.
  open_menu_item() { # how many items up from the bottom
    xdotool mousemove --sync $((wx + ww / 2)) $((wy + wh / 2)) click 3
    sleep 0.5
    local i
    for i in $(seq 1 "$1"); do xdotool key Up; done
  }
  wait_title() { xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
  shot() { import -window "$1" "$out/$2.png" 2>/dev/null || fail "no picture of $2"; echo "wrote $out/$2.png"; }

  mkdir -p "$out"
  open_menu_item 4
  e2e_screenshot "exchange-menu-$name"
  convert "$out/exchange-menu-$name.png" -crop 420x620+$((wx + ww / 2 - 10))+$((wy + 20)) +repage \
    "$out/exchange-menu-$name.png" 2>/dev/null
  xdotool key Return
  # Qt's own file dialog: the file name box has the focus.
  sleep 1.5
  xdotool type --delay 5 "$E2E_WORK/mixed.ics"
  xdotool key Return
  sleep 1.5
  range=$(xdotool getactivewindow)
  shot "$range" "exchange-range-$name"
  xdotool key Return
  sleep 1.5
  summary=$(xdotool getactivewindow)
  [ "$summary" != "$range" ] || fail "no summary after the days"
  shot "$summary" "import-summary-$name"
  # Cancel first: nothing is stored.
  xdotool key Escape
  sleep 1
  [ "$(sqlite3 "$db" 'SELECT count(*) FROM TPlan')" -eq 2 ] || fail "Cancel stored plans"

  # Again, and Import: one update, two plans already there, one new event, three
  # weekly occurrences; the cancelled party, Mars and the diary are skipped.
  open_menu_item 4
  xdotool key Return
  sleep 1.5
  xdotool type --delay 5 "$E2E_WORK/mixed.ics"
  xdotool key Return
  sleep 1.5
  xdotool key Return
  sleep 1.5
  xdotool key Return
  sleep 2
  [ "$(sqlite3 "$db" 'SELECT count(*) FROM TPlan')" -eq 4 ] || fail "Import stored $(sqlite3 "$db" 'SELECT count(*) FROM TPlan') plans, not 4"
  [ "$(sqlite3 "$db" "SELECT Status FROM TPlan WHERE Title='Quarterly report'")" -eq 2 ] || fail "the report is not done"
  [ "$(sqlite3 "$db" "SELECT count(*) FROM TPlan WHERE Title='Yoga'")" -eq 1 ] || fail "the weekly yoga is not one plan"
  # ... that repeats weekly, three times.
  [ "$(sqlite3 "$db" "SELECT RuleKind||'/'||MaxCount FROM TPlanRepeat r JOIN TPlan p ON p.ID=r.PlanID WHERE p.Title='Yoga' AND r.OccDay=-1")" = "2/3" ] \
    || fail "the weekly yoga has no rule: $(sqlite3 "$db" 'SELECT * FROM TPlanRepeat')"
  # 15:00 in Shanghai is 08:00 in Berlin in winter, 09:00 in summer.
  [ "$(sqlite3 "$db" "SELECT count(*) FROM TPlan WHERE Title='季度评审会' AND round((BeginDate-CAST(BeginDate AS INTEGER))*24) IN (8,9)")" -eq 1 ] \
    || fail "the Shanghai event is not at its Berlin time"
  kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "the calendar ended"
  e2e_screenshot "exchange-month-$name"

  # The task list of the last days has the iCalendar button beside the spreadsheet's.
  xdotool mousemove --sync $((wx + ww / 2)) $((wy + wh / 2)) click 3
  sleep 0.5
  # N17 (query) is the fifth line from the top, after N8, a separator, N2 and N6
  # (disabled, skipped by the keys).
  xdotool key Down Down Down Return
  sleep 1.5
  xdotool key Return
  sleep 2
  list=$(xdotool getactivewindow)
  shot "$list" "exchange-tasklist-$name"
  kill "$E2E_VOSTREL_PID"
}

for lang in "${langs[@]}"; do
  ( one_language "$lang" ) || exit 1
done
echo "exchange: all checks passed"
