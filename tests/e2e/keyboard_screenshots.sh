#!/usr/bin/env bash
# Pictures of the calendar used with the keyboard in the four languages, under
# openbox: called forward by a second start with the focus frame on the selected day
# (a plan of today selected by Tab), the editor opened by Enter with the focus in its
# text, and the question of the Delete key.
# Usage: keyboard_screenshots.sh <vostrel executable> <output folder>
set -uo pipefail
here=$(dirname "$0")
exe=$1
out=$2
mkdir -p "$out"

shoot() {
  local lang=$1 tag=$2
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
    e2e_start_x
    e2e_start_openbox
    e2e_calendar_with_plan_today Keyboard
    xlogo -geometry 900x700+100+50 >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    sleep 2
    "$E2E_EXE"
    sleep 1
    xdotool key Right Left Tab
    sleep 0.5
    e2e_screenshot "keyboard-$tag-calendar"
    xdotool key Return
    sleep 1
    e2e_screenshot "keyboard-$tag-editor"
    xdotool key Escape
    sleep 0.5
    xdotool key Delete
    sleep 1
    e2e_screenshot "keyboard-$tag-question"
  )
}

shoot 10000 zh_CN
shoot 20000 en
shoot 30000 zh_TW
shoot 40000 ja
