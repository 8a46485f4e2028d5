#!/usr/bin/env bash
# A Wayland session: weston's headless back end with XWayland. Started as a desktop
# session starts it (WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland, DISPLAY of XWayland,
# no QT_QPA_PLATFORM), the program runs through XWayland: its window is an X11 window
# on XWayland's display, and SIGTERM ends it cleanly. Without XWayland it runs as a
# native Wayland window. Skipped (with a note) where weston cannot start.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

if ! command -v weston >/dev/null || ! command -v Xwayland >/dev/null; then
  echo "wayland: weston or Xwayland missing, not checked"
  exit 0
fi

unset QT_QPA_PLATFORM DISPLAY
export XDG_SESSION_TYPE=wayland
socket=vostrel-e2e-$$
weston --backend=headless-backend.so --xwayland --socket="$socket" --idle-time=0 \
  --width=1280 --height=800 >"$E2E_WORK/weston.log" 2>&1 &
E2E_PIDS+=($!)
x_display=""
for _ in $(seq 1 100); do
  x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_WORK/weston.log" | head -n 1)
  [ -n "$x_display" ] && [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  sleep 0.1
done
if [ -z "$x_display" ]; then
  echo "wayland: weston did not start here, not checked"
  sed 's/^/  weston: /' "$E2E_WORK/weston.log" | tail -n 5
  exit 0
fi
export WAYLAND_DISPLAY=$socket DISPLAY=$x_display

cat >"$VOSTREL_SETTINGS" <<INI
[Software\\vostrel]
WindowShow=0
INI
e2e_start_vostrel
wid=""
for _ in $(seq 1 100); do
  # XWayland starts on the first X11 client; the window then shows on its display.
  # The calendar: the program's window of the first-start size (the greeting slides
  # in beside it).
  wid=$(for w in $(xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null); do
    read -r _ _ ww hh <<<"$(e2e_geometry "$w")"
    [ "${ww}x$hh" = 317x291 ] && echo "$w"; done | head -n 1)
  [ -n "$wid" ] && break
  kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || { cat "$E2E_WORK/vostrel.log"; fail "the program ended on the Wayland session"; }
[ -n "$wid" ] || { cat "$E2E_WORK/vostrel.log"; fail "no 317x291 X11 window on XWayland's display $x_display: the program did not run through XWayland"; }
# The calendar, as the X11 client it is there: the utility type of a tool window. (Weston's own X11 window manager keeps no below or skip states.)
xprop -id "$wid" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY || fail "not the calendar's tool window: $(xprop -id "$wid" _NET_WM_WINDOW_TYPE)"
sleep 1
kill -0 "$E2E_VOSTREL_PID" || fail "the program ended"
kill -TERM "$E2E_VOSTREL_PID"
wait "$E2E_VOSTREL_PID"
rc=$?
[ "$rc" -eq 0 ] || fail "SIGTERM: exit code $rc"

# Without XWayland: a native Wayland window, still running (its X11-only options
# are disabled in the menu; the toolkit's Wayland plugin is needed for this).
if [ -d "$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)/wayland-shell-integration" ]; then
  (unset DISPLAY; exec "$E2E_EXE" >"$E2E_WORK/native.log" 2>&1) &
  native=$!
  E2E_PIDS+=($native)
  sleep 4
  kill -0 "$native" 2>/dev/null || { cat "$E2E_WORK/native.log"; fail "without XWayland the program did not keep running"; }
  kill -TERM "$native"
  wait "$native"
  rc=$?
  [ "$rc" -eq 0 ] || fail "native Wayland, SIGTERM: exit code $rc"
  native_note=", native Wayland window without it"
else
  native_note=", native Wayland not checked (no Wayland plugin of the toolkit)"
fi
echo "wayland: ok (XWayland on $x_display, window $wid$native_note)"
