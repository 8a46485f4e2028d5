#!/usr/bin/env bash
# The settings on a full disk, under openbox: the settings file lies on a small file
# system of its own (tmpfs) that is then filled. Changing a setting from the menu
# keeps the old settings file byte for byte and tells the user once, naming the file
# and the reason; a second change fails alike without a second box.
# Mounting needs root: without it the check is skipped (exit 77) and says so.
# Usage: fulldisk.sh <vostrel executable> <output folder> [LType]
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"
lang=${3:-20000}

command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"

disk=$E2E_WORK/disk
mkdir -p "$disk"
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>"$E2E_WORK/mount.log"; then
  echo "skipped: a small tmpfs cannot be mounted here ($(cat "$E2E_WORK/mount.log")); the unit tests inject the full disk instead"
  exit 77
fi
unmount_disk() { umount -l "$disk" 2>/dev/null; e2e_cleanup; }
trap unmount_disk EXIT

e2e_start_x
e2e_start_openbox
e2e_embedded_db "$lang"

export VOSTREL_SETTINGS=$disk/vostrel.ini
cat >"$VOSTREL_SETTINGS" <<INI
[Software\\vostrel]
Width=736
Height=580
Top=0
Left=0
FormColor=clNavy
OtherColor=clYellow
FormFont="DejaVu Sans", 10, [~]
AlphaBlendValue=200
Face=girl.JPG
UnShow=0
WindowShow=0
AutoStart=0
INI
cp "$VOSTREL_SETTINGS" "$E2E_WORK/settings.before"
entry=$XDG_CONFIG_HOME/autostart/vostrel.desktop

# The box's text is in the error log as well as on the screen.
export QT_LOGGING_RULES="vostrel.errors.debug=true"
e2e_start_vostrel
cal=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }

# Every block taken.
dd if=/dev/zero of="$disk/filler" bs=4k >/dev/null 2>&1
[ "$(df --output=avail "$disk" | tail -n 1 | tr -d ' ')" = 0 ] || fail "the small file system is not full: $(df "$disk")"

# The autostart item (fifth from the bottom of the menu) of a right click in a cell.
toggle_autostart() {
  local before menu
  before=$(e2e_windows "$E2E_VOSTREL_PID" | sort)
  xdotool mousemove --window "$cal" 300 300 click 3
  for _ in $(seq 1 50); do
    menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | sort) | head -n 1)
    [ -n "$menu" ] && break
    sleep 0.1
  done
  [ -n "$menu" ] || fail "$1: the right click opened no menu (is a box still open?)"
  xdotool key Up Up Up Up Up Return
}
# Waits until the session entry says enabled (true) or disabled (false).
wait_entry() {
  for _ in $(seq 1 50); do
    grep -q "^X-GNOME-Autostart-enabled=$1\$" "$entry" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "$2: the autostart entry did not become $1 (menu item not reached?)"
}
told() { grep -c "could not be saved to" "$E2E_WORK/vostrel.log"; }

# 1. The first change: the entry (on another disk) follows, the settings file stays
#    as it was, and one box names the file and the reason.
toggle_autostart "first change"
wait_entry true "first change"
box=
for _ in $(seq 1 50); do
  box=$(e2e_windows "$E2E_VOSTREL_PID" | grep -v -x "$cal" | head -n 1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || { cat "$E2E_WORK/vostrel.log"; fail "no box told that the settings could not be saved"; }
grep -qF "Settings could not be saved to \\\"$VOSTREL_SETTINGS\\\": No space left on device" "$E2E_WORK/vostrel.log" \
  || { cat "$E2E_WORK/vostrel.log"; fail "the box does not name the file and the reason"; }
cmp -s "$VOSTREL_SETTINGS" "$E2E_WORK/settings.before" \
  || fail "the settings file changed: $(wc -c <"$VOSTREL_SETTINGS") bytes: $(head -c 300 "$VOSTREL_SETTINGS")"
[ -z "$(find "$disk" -name '.*' -type f)" ] || fail "a temporary file was left: $(ls -a "$disk")"
e2e_screenshot "fulldisk-$lang"
xdotool windowactivate --sync "$box" key Return
for _ in $(seq 1 50); do
  xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done

# 2. The second change fails alike, without a second box: the menu opens again
#    afterwards, which a modal box would prevent.
toggle_autostart "second change"
wait_entry false "second change"
toggle_autostart "after the second change"
xdotool key Escape
[ "$(told)" = 1 ] || fail "told $(told) times, expected once"
cmp -s "$VOSTREL_SETTINGS" "$E2E_WORK/settings.before" || fail "the settings file changed at the second change"
kill -0 "$E2E_VOSTREL_PID" || fail "the program ended"

echo "fulldisk: ok"
