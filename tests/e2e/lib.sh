# Shared by the end-to-end checks: a private X server, private settings and a private
# executable folder, so that a run never touches the user's own calendar.
# Usage: source lib.sh <vostrel executable> <output folder>

E2E_EXE_SRC=$1
E2E_OUT=$2
E2E_WORK=$(mktemp -d)
E2E_PIDS=()

e2e_cleanup() {
  for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME=$E2E_WORK/home
export XDG_CONFIG_HOME=$E2E_WORK/config
export XDG_DATA_HOME=$E2E_WORK/data
export XDG_CACHE_HOME=$E2E_WORK/cache
export XDG_RUNTIME_DIR=$E2E_WORK/run
export VOSTREL_SETTINGS=$XDG_CONFIG_HOME/vostrel/vostrel.ini
mkdir -p "$HOME" "$XDG_CONFIG_HOME/vostrel" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# The executable and its default files, copied so tests may change them freely.
E2E_EXE_DIR=$E2E_WORK/exe
mkdir -p "$E2E_EXE_DIR"
src_dir=$(dirname "$E2E_EXE_SRC")
cp "$E2E_EXE_SRC" "$E2E_EXE_DIR/"
for f in dbset.ini girl.JPG vostrel-chime.so vostrel-xlsx.so; do
  [ -e "$src_dir/$f" ] && cp "$src_dir/$f" "$E2E_EXE_DIR/"
done
E2E_EXE=$E2E_EXE_DIR/$(basename "$E2E_EXE_SRC")

# A private X server on the first free display.
e2e_start_x() {
  local fifo=$E2E_WORK/displayfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  local n
  read -r -t 20 n <"$fifo" || fail "Xvfb did not start"
  export DISPLAY=:$n
}

# openbox on the private X server, ready once it has said it manages the screen.
e2e_start_openbox() {
  openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
  E2E_PIDS+=($!)
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
}

e2e_start_vostrel() {
  "$E2E_EXE" "$@" >"$E2E_WORK/vostrel.log" 2>&1 &
  E2E_VOSTREL_PID=$!
  E2E_PIDS+=($E2E_VOSTREL_PID)
}

# The visible windows of a process that a window manager would manage: notices
# bypass it (override-redirect) and are left out.
e2e_windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || echo "$id"
  done
}

# Waits for a visible window of the given process; prints its id.
e2e_wait_window() {
  local pid=$1 i id
  for i in $(seq 1 100); do
    id=$(e2e_windows "$pid" | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# "x y width height" of a window, in root coordinates.
e2e_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
    END {print x, y, w, h}'
}

e2e_screenshot() {
  mkdir -p "$E2E_OUT"
  import -window root "$E2E_OUT/$1.png" 2>/dev/null || xwd -root -silent | convert xwd:- "$E2E_OUT/$1.png"
}

# Stores a plan "TITLE" for today, in progress, at about 09:36, in the embedded
# database that a first start of the calendar has made.
e2e_plan_today() {
  local title=$1 d m y cell
  d=$(date +%d | sed 's/^0//'); m=$(date +%m | sed 's/^0//'); y=$(date +%Y)
  cell=$(( $(date -d "$(date +%Y-%m-01)" +%w) + d ))
  sqlite3 "$E2E_EXE_DIR/vostrel.db" "insert into TPlan (ID, BeginDate, Title, TheYear, TheMonth, TheDay, TheCell, Status, priority)
    values (1, julianday('$(date +%Y-%m-%d)') - julianday('1899-12-30') + 0.4, '$title', $y, $m, $d, $cell, 1, 2)"
}

# The calendar running with a plan "TITLE" for today: a first start makes the
# embedded database, the plan is stored, and the calendar starts again.
e2e_calendar_with_plan_today() {
  e2e_start_vostrel
  e2e_wait_window "$E2E_VOSTREL_PID" >/dev/null || fail "no window"
  kill "$E2E_VOSTREL_PID"; wait "$E2E_VOSTREL_PID" 2>/dev/null
  e2e_plan_today "$1"
  e2e_start_vostrel
  e2e_wait_window "$E2E_VOSTREL_PID" >/dev/null || fail "no window"
}

# dbset.ini for the embedded database beside the program, in a language (LType).
e2e_embedded_db() {
  cat >"$E2E_EXE_DIR/dbset.ini" <<INI
[DATABASE SERVER]
DBType=3
[Language]
LType=$1
[Access]
FileName=vostrel.db
INI
}
