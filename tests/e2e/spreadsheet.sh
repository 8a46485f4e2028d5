#!/usr/bin/env bash
# The task list's spreadsheet button on a desktop that has a launcher (a stand-in for
# xdg-open that, like the real one, starts and then fails when no program is
# associated) and no spreadsheet program: the save dialog the user guide promises
# comes up, and the launcher is never started; saving puts the workbook where chosen.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"
command -v sqlite3 >/dev/null || fail "sqlite3 is not installed (scripts/install-deps.sh)"

# The launcher notes each call and fails as xdg-open does without a program (exit 3).
mkdir -p "$E2E_WORK/bin"
cat >"$E2E_WORK/bin/xdg-open" <<SH
#!/bin/sh
echo "\$@" >>"$E2E_WORK/launcher-calls"
exit 3
SH
chmod +x "$E2E_WORK/bin/xdg-open"
export PATH=$E2E_WORK/bin:$PATH
# No program of this machine counts: the programs' folders are private and empty,
# only the MIME database is the system's.
mkdir -p "$E2E_WORK/share/applications"
IFS=: read -ra data_dirs <<<"${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
mime=$(for d in "${data_dirs[@]}"; do [ -d "$d/mime" ] && { echo "$d/mime"; break; }; done)
[ -n "$mime" ] || fail "no MIME database (shared-mime-info)"
ln -s "$mime" "$E2E_WORK/share/mime"

e2e_start_x
e2e_start_openbox # with the system's folders: its theme lives there
export XDG_DATA_DIRS=$E2E_WORK/share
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
e2e_calendar_with_plan_today "Dentist"
cal=$(e2e_wait_window "$E2E_VOSTREL_PID") || fail "no window"

named_window() { xdotool search --all --onlyvisible --pid "$E2E_VOSTREL_PID" --name "$1" 2>/dev/null | head -n 1; }
wait_named() {
  local w
  for _ in $(seq 1 50); do
    w=$(named_window "$1")
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
visible_windows() { e2e_windows "$E2E_VOSTREL_PID" | sort; }
# Waits for a window of the program that is not in the given list; prints its id.
wait_new_window() {
  local w
  for _ in $(seq 1 50); do
    w=$(comm -13 <(echo "$1") <(visible_windows) | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# The query from the cell's menu: the fifth line, after "set date", a separator, "add"
# and "edit" (disabled, passed by the keys); its OK runs it over this month.
read -r cx cy _ _ < <(e2e_geometry "$cal")
before=$(visible_windows)
xdotool mousemove $((cx + 300)) $((cy + 200)) click 3
sleep 0.5
xdotool key Down Down Down Return
query=$(wait_new_window "$before") || fail "the query dialog did not open"
before=$(visible_windows)
xdotool windowactivate --sync "$query" 2>/dev/null
for _ in $(seq 1 50); do
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$query" ] && break
  sleep 0.1
done
xdotool key Return
list=$(wait_new_window "$before") || fail "no task list came"
[ "$list" != "$query" ] || fail "the query dialog stayed"
xdotool windowactivate --sync "$list" 2>/dev/null
for _ in $(seq 1 50); do
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$list" ] && break
  sleep 0.1
done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$list" ] || fail "the task list did not get the focus"
# Its spreadsheet button, by its access key.
xdotool key alt+e
save=$(wait_named "No program can open the spreadsheet") \
  || fail "no save dialog came (launcher calls: $(cat "$E2E_WORK/launcher-calls" 2>/dev/null))"
[ -e "$E2E_WORK/launcher-calls" ] && fail "the launcher was started: $(cat "$E2E_WORK/launcher-calls")"
e2e_screenshot spreadsheet-save

# Saved where the user chose: the workbook is there, a zip archive.
target=$E2E_WORK/kept.xlsx
xdotool windowactivate --sync "$save" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 10 "$target"
xdotool key Return
for _ in $(seq 1 50); do [ -s "$target" ] && break; sleep 0.1; done
[ "$(head -c 2 "$target" 2>/dev/null)" = PK ] || fail "the workbook was not saved at $target"
kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "the program ended"
echo "spreadsheet: ok"
