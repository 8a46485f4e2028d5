#!/usr/bin/env bash
# An installed program in a folder its user cannot write: it starts, and the files it
# writes (the embedded database) go to the user's data folder instead.
# Usage: install.sh <vostrel executable> <output folder> <build folder>
set -uo pipefail
here=$(dirname "$0")
build=$3
source "$here/lib.sh" "$1" "$2"

prefix=$E2E_WORK/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
installed=$prefix/bin/vostrel
[ -x "$installed" ] || fail "no bin/vostrel after install"
appdir=$(dirname "$(readlink -f "$installed")")
for f in dbset.ini girl.JPG; do [ -f "$appdir/$f" ] || fail "$f not installed beside the program"; done
for f in share/applications/org.vostrel.Vostrel.desktop share/metainfo/org.vostrel.Vostrel.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.vostrel.Vostrel.svg; do
  [ -f "$prefix/$f" ] || fail "$f not installed"
done

# Root writes everywhere, so as root the program runs as an unprivileged user; the
# install stays owned by root and read-only for that user either way.
chmod -R a-w "$prefix"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$E2E_WORK"
  chown -R nobody:nogroup "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

e2e_start_x
"${run_as[@]}" env HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_DATA_HOME="$XDG_DATA_HOME" \
  XDG_CACHE_HOME="$XDG_CACHE_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" VOSTREL_SETTINGS="$VOSTREL_SETTINGS" \
  DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb "$installed" >"$E2E_WORK/vostrel.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)
# The process that owns the window is the program itself (setpriv execs it).
wid=$(e2e_wait_window "$pid") || { cat "$E2E_WORK/vostrel.log"; fail "the installed program showed no window"; }

db=$XDG_DATA_HOME/vostrel/vostrel.db
for i in $(seq 1 50); do [ -s "$db" ] && break; sleep 0.1; done
[ -s "$db" ] || { cat "$E2E_WORK/vostrel.log"; fail "no database in the user's data folder"; }
[ -e "$appdir/vostrel.db" ] && fail "a database was written beside the installed program"

# A plan stored through the storage layer lands in that database.
worker=$build/bin/storage_insert_worker
if [ -x "$worker" ]; then
  out=$("${run_as[@]}" "$worker" "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=$db;Persist Security Info=False" 1 0)
  [ "$out" = "id 1" ] || fail "storing a plan in the user's database gave '$out'"
fi
e2e_screenshot installed
echo "install: ok ($db)"
