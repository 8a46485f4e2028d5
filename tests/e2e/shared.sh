#!/usr/bin/env bash
# One calendar shared on a PostgreSQL server by two programs: a second run of Vostrel
# (its command line's import) adds a plan for today, and psql, a third client, marks
# it done and deletes it. The running calendar shows each change at its next month
# comparison (told to compare every 2 s instead of every minute), without a restart.
# Usage: shared.sh <vostrel executable> <output folder> <folder of pgcluster.sh>
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"
pgcluster=$3/pgcluster.sh

# The server's files must be reachable by the server's own user when run as root.
pgdir=$(mktemp -d)
chmod 755 "$pgdir"
cleanup_pg() { bash "$pgcluster" stop "$pgdir" >/dev/null 2>&1; rm -rf "$pgdir"; }
trap 'cleanup_pg; e2e_cleanup' EXIT
password=shared-e2e
port=$(bash "$pgcluster" start "$pgdir" "$password") || { [ $? -eq 77 ] && { echo "skipped: no PostgreSQL"; exit 77; }; fail "no PostgreSQL server"; }
export ODBCSYSINI=$pgdir ODBCINI=$pgdir/odbc.ini
psql() { PGPASSWORD=$password "$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)/psql" -X -q -t -A \
  -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U vostrel -d plans -c "$1"; }

cat >"$E2E_WORK/plans.udl" <<UDL
[oledb]
; Everything after this line is an OLE DB initstring
Provider=MSDASQL.1;Password="$password";Persist Security Info=True;User ID=vostrel;Data Source=vostrel_plans
UDL
cat >"$E2E_EXE_DIR/dbset.ini" <<INI
[DATABASE SERVER]
DBType=2
[MYSQL]
FileName=$E2E_WORK/plans.udl
[Language]
LType=20000
INI
cat >"$VOSTREL_SETTINGS" <<INI
[Software\\vostrel]
Width=736
Height=580
UnShow=0
WindowShow=0
INI

e2e_start_x
e2e_start_vostrel --month-check-interval=2000
main=$(e2e_wait_window "$E2E_VOSTREL_PID") || { cat "$E2E_WORK/vostrel.log"; fail "no window appeared"; }
sleep 3 # past the start-up notice

# Red to-do pixels in the band under today's caption (its orange #FF7F00).
red_under_today() {
  local pixels=$E2E_WORK/calendar.txt cx0 cy0 cx1 cy1
  e2e_screenshot shared-now
  convert "$E2E_OUT/shared-now.png" -crop 736x580+0+0 +repage txt:- >"$pixels"
  read -r cx0 cy0 cx1 cy1 <<<"$(awk -F'[ ,:]+' '/#FF7F00/ {
      if (n++ == 0) {x0 = x1 = $1; y0 = y1 = $2}
      if ($1 < x0) x0 = $1; if ($1 > x1) x1 = $1; if ($2 < y0) y0 = $2; if ($2 > y1) y1 = $2 }
    END {if (n) print x0, y0, x1, y1}' "$pixels")"
  [ -n "${cx0:-}" ] || { echo -1; return; }
  awk -F'[ ,:()]+' -v x0="$cx0" -v x1="$((cx1 + 20))" -v y0="$cy1" -v y1="$((cy1 + 20))" '
    $3 >= 200 && $4 <= 80 && $5 <= 80 && $1 >= x0 && $1 <= x1 && $2 > y0 && $2 <= y1 {n++}
    END {print n + 0}' "$pixels"
}
wait_for() { # condition on the red count, what
  local i n
  for i in $(seq 1 40); do
    n=$(red_under_today)
    # -1: no caption on the screen, as while the month is being built again.
    [ "$n" -ge 0 ] && eval "$1" && return 0
    sleep 0.5
  done
  e2e_screenshot "shared-fail"
  fail "$2 (red pixels under today: $n)"
}

n=$(red_under_today)
[ "$n" -ge 0 ] || fail "today's caption was not found on the screen"
[ "$n" -lt 5 ] || fail "a plan under today's caption before any was stored"

# The second program: Vostrel's own command line, on the same server.
cat >"$E2E_WORK/today.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//shared check//EN
BEGIN:VTODO
UID:shared-check-1
SUMMARY:Shared plan
DTSTART:$(date +%Y%m%d)T100000
STATUS:NEEDS-ACTION
END:VTODO
END:VCALENDAR
ICS
(unset DISPLAY; "$E2E_EXE" --import-ics "$E2E_WORK/today.ics" --yes) >"$E2E_WORK/cli.log" 2>&1 \
  || fail "the second program's import failed: $(cat "$E2E_WORK/cli.log")"
[ "$(psql 'SELECT count(*) FROM TPlan')" = 1 ] || fail "the second program stored nothing on the server"
wait_for '[ "$n" -ge 5 ]' "the plan added by another program did not show"
e2e_screenshot shared-added
kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "the calendar ended"

# A third client marks it done (white) and then deletes it.
psql "UPDATE TPlan SET Status = 2" || fail "psql could not update"
wait_for '[ "$n" -lt 5 ]' "the status changed by another client did not show"
psql "UPDATE TPlan SET Status = 0" || fail "psql could not update"
wait_for '[ "$n" -ge 5 ]' "the status changed back by another client did not show"
psql "DELETE FROM TPlan" || fail "psql could not delete"
wait_for '[ "$n" -lt 5 ]' "the plan deleted by another client stayed"
kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "the calendar ended"
echo "shared: ok"
