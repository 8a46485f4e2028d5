#!/usr/bin/env bash
# One calendar shared by two programs, on a PostgreSQL server or on one SQLite file: a
# second run of Vostrel (its command line's import) adds a plan for today, and another
# client marks it done and deletes it; then the second run adds a daily plan that began
# last month (the first repeating plan, so it also makes the rule table), and the other
# client deletes today's occurrence and moves yesterday's onto today, writing the rows
# as Vostrel's editor writes them. The running calendar shows each change at its next
# month comparison (told to compare every 2 s instead of every minute), without a
# restart.
# Usage: shared.sh <vostrel executable> <output folder> <folder of pgcluster.sh> [postgres|sqlite]
set -uo pipefail
here=$(dirname "$0")
source "$here/lib.sh" "$1" "$2"
pgcluster=$3/pgcluster.sh
engine=${4:-postgres}

if [ "$engine" = sqlite ]; then
  command -v sqlite3 >/dev/null || fail "sqlite3 is missing"
  e2e_embedded_db 20000
  sql() { sqlite3 -batch "$E2E_EXE_DIR/vostrel.db" "$1"; }
else
  # The server's files must be reachable by the server's own user when run as root.
  pgdir=$(mktemp -d)
  chmod 755 "$pgdir"
  cleanup_pg() { bash "$pgcluster" stop "$pgdir" >/dev/null 2>&1; rm -rf "$pgdir"; }
  trap 'cleanup_pg; e2e_cleanup' EXIT
  password=shared-e2e
  port=$(bash "$pgcluster" start "$pgdir" "$password") || { [ $? -eq 77 ] && { echo "skipped: no PostgreSQL"; exit 77; }; fail "no PostgreSQL server"; }
  export ODBCSYSINI=$pgdir ODBCINI=$pgdir/odbc.ini
  sql() { PGPASSWORD=$password "$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)/psql" -X -q -t -A \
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
fi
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

# Red to-do pixels in the band under today's caption (its orange #FF7F00): the
# caption's box, then the pixels of the band only (a whole screen as text costs seconds).
red_under_today() {
  local shot=$E2E_OUT/shared-now.png box w h x y
  e2e_screenshot shared-now
  box=$(convert "$shot" -crop 736x580+0+0 +repage -fill black +opaque '#FF7F00' -format '%@' info: 2>/dev/null)
  IFS='x+' read -r w h x y <<<"$box"
  [ "${w:-0}" -gt 0 ] || { echo -1; return; }
  convert "$shot" -crop "$((w + 20))x20+$x+$((y + h))" +repage txt:- \
    | awk -F'[ ,:()]+' '$3 >= 200 && $4 <= 80 && $5 <= 80 {n++} END {print n + 0}'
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

# The second program: Vostrel's own command line, on the same database.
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
[ "$(sql 'SELECT count(*) FROM TPlan')" = 1 ] || fail "the second program stored nothing in the database"
wait_for '[ "$n" -ge 5 ]' "the plan added by another program did not show"
e2e_screenshot shared-added
kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "the calendar ended"

# A third client marks it done (white) and then deletes it.
sql "UPDATE TPlan SET Status = 2" || fail "the other client could not update"
wait_for '[ "$n" -lt 5 ]' "the status changed by another client did not show"
sql "UPDATE TPlan SET Status = 0" || fail "the other client could not update"
wait_for '[ "$n" -ge 5 ]' "the status changed back by another client did not show"
sql "DELETE FROM TPlan" || fail "the other client could not delete"
wait_for '[ "$n" -lt 5 ]' "the plan deleted by another client stayed"
kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "the calendar ended"

# A daily plan that began on the first of last month: none of its rows is in the shown
# month, only its occurrences are.
cat >"$E2E_WORK/daily.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//shared check//EN
BEGIN:VTODO
UID:shared-check-daily
SUMMARY:Daily shared plan
DTSTART:$(date -d "$(date +%Y-%m-01) -1 month" +%Y%m%d)T100000
RRULE:FREQ=DAILY
STATUS:NEEDS-ACTION
END:VTODO
END:VCALENDAR
ICS
(unset DISPLAY; "$E2E_EXE" --import-ics "$E2E_WORK/daily.ics" --yes) >"$E2E_WORK/cli.log" 2>&1 \
  || fail "the second program's import failed: $(cat "$E2E_WORK/cli.log")"
[ "$(sql 'SELECT count(*) FROM TPlanRepeat WHERE OccDay = -1')" = 1 ] \
  || fail "the second program stored no rule: $(cat "$E2E_WORK/cli.log")"
wait_for '[ "$n" -ge 5 ]' "the daily plan begun last month, added by another program, did not show today"
e2e_screenshot shared-daily

# Day numbers as the rule table keeps them (days since 1899-12-30).
day_number() { echo $(( $(date -u -d "$1" +%s) / 86400 + 25569 )); }
today=$(day_number "$(date +%F)")
yesterday=$(day_number "$(date -d yesterday +%F)")
change_row() { # occurrence day, first day, last day, deleted, new day, new minute
  sql "INSERT INTO TPlanRepeat (PlanID,OccDay,RuleKind,EveryN,Weekdays,UntilDay,MaxCount,FirstDay,LastDay,
         Deleted,NewDay,NewMinute,OccStatus)
       SELECT PlanID,$1,RuleKind,EveryN,Weekdays,UntilDay,MaxCount,$2,$3,$4,$5,$6,0 FROM TPlanRepeat WHERE OccDay = -1"
}
change_row "$today" "$today" "$today" 1 -1 -1 || fail "the other client could not delete today's occurrence"
wait_for '[ "$n" -lt 5 ]' "today's occurrence deleted by another client stayed"
change_row "$yesterday" "$yesterday" "$today" 0 "$today" 660 || fail "the other client could not move an occurrence"
wait_for '[ "$n" -ge 5 ]' "yesterday's occurrence moved onto today by another client did not show"
kill -0 "$E2E_VOSTREL_PID" 2>/dev/null || fail "the calendar ended"
echo "shared ($engine): ok"
