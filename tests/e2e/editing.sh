#!/usr/bin/env bash
# One plan from the tray to the table and back: a right press on the tray icon opens
# the menu, the add command opens the editor, OK stores the typed text (read back
# from the database file) and shows the entry in today's cell; a double click on
# that entry opens it again, and a change saved there reaches the same row.
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"

command -v trayer >/dev/null || fail "trayer is not installed (scripts/install-deps.sh)"
command -v sqlite3 >/dev/null || fail "sqlite3 is not installed (scripts/install-deps.sh)"

e2e_start_x
# A tray host at the top right, away from the window and the greeting.
trayer --edge top --align right --widthtype pixel --width 120 --height 24 --SetDockType false \
  >"$E2E_WORK/trayer.log" 2>&1 &
E2E_PIDS+=($!)
panel=""
for _ in $(seq 1 50); do
  panel=$(xdotool search --name '^panel$' 2>/dev/null | head -n 1)
  [ -n "$panel" ] && break
  sleep 0.1
done
[ -n "$panel" ] || fail "the tray host did not start"

# Without the picture the cells stand on the plain window colour, so the colours
# found below are the program's own drawing.
rm -f "$E2E_EXE_DIR/girl.JPG"
db=$E2E_EXE_DIR/vostrel.db
e2e_start_vostrel
wid=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }

# The icon: the program's window embedded in the tray's panel.
read -r px py pw ph <<<"$(e2e_geometry "$panel")"
icon=""
for _ in $(seq 1 50); do
  for w in $(xdotool search --pid "$E2E_VOSTREL_PID" 2>/dev/null); do
    read -r x y ww hh <<<"$(e2e_geometry "$w" 2>/dev/null)"
    [ -n "${x:-}" ] || continue
    if [ "$x" -ge "$px" ] && [ "$y" -ge "$py" ] && [ $((x + ww)) -le $((px + pw)) ] && [ $((y + hh)) -le $((py + ph)) ]; then
      icon="$x $y $ww $hh"
    fi
  done
  [ -n "$icon" ] && break
  sleep 0.1
done
[ -n "$icon" ] || fail "no tray icon inside the tray's panel"
read -r ix iy iw ih <<<"$icon"

visible_windows() { xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | sort; }

# Waits for a visible window of the program of the given size; prints "id x y".
wait_sized_window() {
  local size=$1 w g
  for _ in $(seq 1 50); do
    for w in $(visible_windows); do
      g=$(e2e_geometry "$w")
      set -- $g
      [ "$3x$4" = "$size" ] && { echo "$w $1 $2"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# The menu opens on the right button.
before=$(visible_windows)
xdotool mousemove --sync $((ix + iw / 2)) $((iy + ih / 2)) click 3
menu=""
for _ in $(seq 1 50); do
  menu=$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)
  [ -n "$menu" ] && break
  sleep 0.1
done
[ -n "$menu" ] || fail "the right press on the tray icon opened no menu"
e2e_screenshot editing-menu

# The add command is the second item (after the month picker and a separator).
xdotool key Down Down Return
read -r ed ex ey <<<"$(wait_sized_window 413x328)"
[ -n "$ed" ] || fail "the add command opened no editor"
xdotool mousemove --sync $((ex + 120)) $((ey + 80)) click 1
xdotool type --delay 30 "e2e plan"
e2e_screenshot editing-typed
xdotool mousemove --sync $((ex + 315)) $((ey + 285)) click 1
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --pid "$E2E_VOSTREL_PID" 2>/dev/null | grep -qx "$ed" || break
  sleep 0.1
done

today_cell=$(date +%d | sed 's/^0//')
today_cell=$(( $(date -d "$(date +%Y-%m-01)" +%w) + today_cell ))
rows=$(sqlite3 "$db" "select count(*) from TPlan where Title='e2e plan' and Status=0 and priority=-1 and TheCell=$today_cell")
[ "$rows" = "1" ] || fail "expected one stored row 'e2e plan' in cell $today_cell, found: $(sqlite3 "$db" 'select * from TPlan')"
kill -0 "$E2E_VOSTREL_PID" || fail "the program ended"

# Today's caption is drawn in the complement of the window colour (#FF7F00 by
# default); the new to-do entry is the red text right under it.
sleep 0.5
e2e_screenshot editing-entry
# The month window is the largest of the program's windows (the others are the
# icon and the greeting).
read -r wx wy ww wh <<<"$(for w in $(visible_windows); do e2e_geometry "$w"; done | awk '$3 * $4 > best {best = $3 * $4; g = $0} END {print g}')"
pixels=$E2E_WORK/window.txt
convert "$E2E_OUT/editing-entry.png" -crop "${ww}x${wh}+${wx}+${wy}" +repage txt:- >"$pixels"
read -r cx0 cy0 cx1 cy1 <<<"$(awk -F'[ ,:]+' '/#FF7F00/ {
    if (n++ == 0) {x0 = x1 = $1; y0 = y1 = $2}
    if ($1 < x0) x0 = $1; if ($1 > x1) x1 = $1; if ($2 < y0) y0 = $2; if ($2 > y1) y1 = $2 }
  END {if (n) print x0, y0, x1, y1}' "$pixels")"
[ -n "${cx0:-}" ] || fail "today's caption was not found on the screen"
# Small text is smoothed at its edges: count the clearly red pixels.
read -r ex0 ey0 n <<<"$(awk -F'[ ,:()]+' -v x0="$cx0" -v x1="$((cx1 + 20))" -v y0="$cy1" -v y1="$((cy1 + 20))" '
  $3 >= 200 && $4 <= 80 && $5 <= 80 && $1 >= x0 && $1 <= x1 && $2 > y0 && $2 <= y1 {sx += $1; sy += $2; n++}
  END {if (n) printf "%d %d %d\n", sx / n, sy / n, n}' "$pixels")"
[ -n "${n:-}" ] && [ "$n" -ge 5 ] || fail "no red entry under today's caption"

# A double click on the entry opens the editor on that plan.
xdotool mousemove --sync $((wx + ex0)) $((wy + ey0)) click --repeat 2 --delay 80 1
read -r ed ex ey <<<"$(wait_sized_window 413x328)"
[ -n "$ed" ] || fail "the double click opened no editor"
e2e_screenshot editing-open
xdotool mousemove --sync $((ex + 120)) $((ey + 80)) click 1
xdotool key ctrl+a
xdotool type --delay 30 "e2e changed"
xdotool mousemove --sync $((ex + 315)) $((ey + 285)) click 1
sleep 0.5
rows=$(sqlite3 "$db" "select count(*) || ':' || max(Title) from TPlan")
[ "$rows" = "1:e2e changed" ] || fail "expected the same row changed, found '$rows'"
kill -0 "$E2E_VOSTREL_PID" || fail "the program ended when the editor closed"

echo "editing: ok (icon at $ix,$iy; entry at $ex0,$ey0 in cell $today_cell)"
