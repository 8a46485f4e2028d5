#!/usr/bin/env bash
# Pictures of the dialogs with their access keys in the four languages, under
# openbox, every dialog reached with the keyboard alone: the add and the stored-plan
# editor, the month picker, the query dialog and its task list, the settings and
# reminders dialogs, and the days dialog of an iCalendar import.
# Usage: mnemonic_screenshots.sh <vostrel executable> <output folder> [languages]
# (languages as LType numbers; all four when left out)
set -uo pipefail
here=$(dirname "$0")
exe=$1
out=$2
mkdir -p "$out"

shoot() {
  local lang=$1 tag=$2
  (
    source "$here/lib.sh" "$exe" "$out"
    e2e_embedded_db "$lang"
    rm -f "$E2E_EXE_DIR/girl.JPG"
    cat >"$VOSTREL_SETTINGS" <<INI
[Software\\vostrel]
Width=736
Height=580
Top=0
Left=0
UnShow=0
WindowShow=0
INI
    cat >"$E2E_WORK/weekly.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Vostrel tests//EN
BEGIN:VEVENT
UID:yoga@example.com
DTSTAMP:20240101T000000Z
DTSTART:$(date +%Y%m%d)T170000
RRULE:FREQ=WEEKLY;COUNT=3
SUMMARY:Yoga
END:VEVENT
END:VCALENDAR
ICS
    e2e_start_x
    e2e_start_openbox
    e2e_calendar_with_plan_today Keys
    cal=$(e2e_wait_window "$E2E_VOSTREL_PID")
    sleep 2
    # A second start brings the calendar forward with the focus; Tab chooses today's
    # plan, which also enables the items that need one.
    "$E2E_EXE"
    sleep 1
    xdotool key Right Left Tab
    sleep 0.5
    local shots=0
    dialog() { # name: takes the active window, then closes it with Escape
      local wid="" i
      sleep 1
      # The window that has the focus once it is shown (a dialog that closed just
      # before can still be named active for a moment).
      for i in $(seq 1 30); do
        wid=$(xdotool getactivewindow 2>/dev/null)
        [ -n "$wid" ] && [ "$wid" != "$cal" ] && xwininfo -id "$wid" 2>/dev/null | grep -q IsViewable && break
        wid=""
        sleep 0.3
      done
      [ -n "$wid" ] || fail "$tag $1: no dialog came up"
      timeout 20 xwd -id "$wid" -silent | convert xwd:- "$out/keys-$tag-$1.png" 2>/dev/null \
        || fail "no picture of $1"
      echo "wrote $out/keys-$tag-$1.png"
      shots=$((shots + 1))
      xdotool key Escape
      sleep 0.6
    }
    # From the top of the menu: the month picker, add, open, query, then the
    # options down to the settings; from its bottom: exit, reminders, export, import.
    # A closed dialog leaves the focus with no window: a second start gives it back
    # to the calendar, where the Menu key opens the menu.
    menu() { "$E2E_EXE"; sleep 1; xdotool key Menu; sleep 0.5; xdotool key --repeat "$2" --delay 40 "$1"; xdotool key Return; }
    menu_down() { menu Down "$1"; }
    menu_up() { menu Up "$1"; }
    xdotool key Insert; dialog editor
    xdotool key Return; dialog stored-editor
    menu_down 1; dialog month-picker
    menu_down 4; sleep 1; xdotool key Return
    dialog task-list
    menu_down 4; dialog query
    menu_down 9; dialog settings
    menu_up 2; dialog reminders
    menu_up 4; sleep 1.5
    xdotool type --delay 5 "$E2E_WORK/weekly.ics"
    xdotool key Return
    dialog import-days
    [ "$shots" = 8 ] || fail "$tag: $shots dialogs"
  )
}

for lang in ${3:-10000 20000 30000 40000}; do
  case $lang in
    10000) shoot 10000 zh_CN ;;
    20000) shoot 20000 en ;;
    30000) shoot 30000 zh_TW ;;
    40000) shoot 40000 ja ;;
  esac
done
