#!/usr/bin/env bash
# The command line end to end, as a backup script runs it: no display, the
# program's own dbset.ini beside a private copy of the executable, exit status and
# one line on standard error for every failure.
# Usage: cli.sh <vostrel executable> <fixtures folder>
set -uo pipefail
exe_src=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v sqlite3 >/dev/null || fail "sqlite3 is not installed (scripts/install-deps.sh)"

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/run VOSTREL_SETTINGS=$work/config/vostrel.ini TZ=Europe/Berlin
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Nothing to display on.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# A copy of the program with its own embedded database.
program() {
  local dir=$work/$1
  mkdir -p "$dir"
  cp "$exe_src" "$dir/vostrel"
  printf '[DATABASE SERVER]\nDBType=3\n[Language]\nLType=10000\n[Access]\nFileName=vostrel.db\n' >"$dir/dbset.ini"
  echo "$dir/vostrel"
}
A=$(program a)
B=$(program b)
dbA=$work/a/vostrel.db
dbB=$work/b/vostrel.db

# Runs a command; its status in $rc, its output in $work/out and $work/err.
run() { "$@" >"$work/out" 2>"$work/err" </dev/null; rc=$?; }
expect_rc() { [ "$rc" -eq "$1" ] || fail "$2: exit status $rc, expected $1 ($(cat "$work/err"))"; }
# A failure says why in exactly one line.
expect_reason() {
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$2: expected one line on stderr, got: $(cat "$work/err")"
  grep -q "^vostrel: .*$1" "$work/err" || fail "$2: stderr does not say '$1': $(cat "$work/err")"
}
rows() { sqlite3 "$1" "SELECT Title||'|'||Status||'|'||priority||'|'||CAST(round(BeginDate*86400) AS INTEGER)||'|'||TheYear||'-'||TheMonth||'-'||TheDay||'/'||TheCell FROM TPlan ORDER BY BeginDate"; }

# Help and wrong use.
run "$A" --help
expect_rc 0 "--help"
grep -q -- '--export-ics FILE' "$work/out" && grep -q -- '--import-ics FILE' "$work/out" || fail "--help lists no commands"
for args in "--export-ics" "--export-ics x.ics --bogus" "--export-ics x.ics --from 2024-13-01 --to 2024-12-31" \
            "--export-ics x.ics --from 2024-01-01" "--export-ics a --import-ics b" "--export-ics x.ics --yes" \
            "--import-ics x.ics --from 1899-12-31 --to 1900-01-02" "--export-ics x.ics --from 2024-02-01 --to 2024-01-01"; do
  # shellcheck disable=SC2086
  run "$A" $args
  expect_rc 2 "$args"
  expect_reason "" "$args"
done

# An empty calendar exports an empty file (and the embedded database is made).
run "$A" --export-ics "$work/empty.ics"
expect_rc 0 "export of nothing"
grep -q '^BEGIN:VCALENDAR' "$work/empty.ics" || fail "no calendar written"
[ "$(grep -c '^BEGIN:VTODO' "$work/empty.ics")" -eq 0 ] || fail "tasks out of an empty calendar"
[ -f "$dbA" ] || fail "the database was not made"

# Plans of every status on three days of March 2024 (1 March 2024 is a Friday: cell 6 + day - 1).
sqlite3 "$dbA" "
INSERT INTO TPlan (ID,Title,BeginDate,Status,priority,TheYear,TheMonth,TheDay,TheCell) VALUES
 (1,'Dentist',45356.395833333336,0,3,2024,3,5,10),
 (2,'写报告, it''s \"done\"',45357.75,2,-1,2024,3,6,11),
 (3,'Run',45362.25,1,0,2024,3,11,16);" || fail "plans not stored"

run "$A" --export-ics "$work/all.ics"
expect_rc 0 "export"
[ "$(grep -c '^BEGIN:VTODO' "$work/all.ics")" -eq 3 ] || fail "not one task per plan"
grep -q '^DTSTART;TZID=Europe/Berlin:20240305T093000' "$work/all.ics" || fail "begin not in local time"
grep -q '^BEGIN:VTIMEZONE' "$work/all.ics" || fail "no VTIMEZONE"
grep -q "exported" "$work/out" || fail "export says nothing: $(cat "$work/out")"

run "$A" --export-ics "$work/days.ics" --from 2024-03-06 --to 2024-03-11
expect_rc 0 "export of days"
[ "$(grep -c '^BEGIN:VTODO' "$work/days.ics")" -eq 2 ] || fail "--from/--to did not choose the days"

run "$A" --export-ics -
expect_rc 0 "export to standard output"
[ "$(grep -c '^BEGIN:VTODO' "$work/out")" -eq 3 ] || fail "standard output holds no calendar"

# Import into another calendar: without --yes and without a terminal, nothing is stored.
run "$B" --import-ics "$work/all.ics"
expect_rc 1 "import without --yes"
expect_reason "nothing imported" "import without --yes"
grep -q 'New: 3' "$work/out" || fail "no summary before asking: $(cat "$work/out")"
[ "$(sqlite3 "$dbB" 'SELECT count(*) FROM TPlan')" -eq 0 ] || fail "plans stored without --yes"

run "$B" --import-ics "$work/all.ics" --yes
expect_rc 0 "import"
[ "$(rows "$dbB")" = "$(rows "$dbA")" ] || fail "the round trip changed the plans:
$(rows "$dbA")
---
$(rows "$dbB")"

# Read twice, nothing changes.
run "$B" --import-ics "$work/all.ics" --yes
expect_rc 0 "second import"
grep -q 'New: 0, Updated: 0, Skipped: 3' "$work/out" || fail "second import: $(cat "$work/out")"
[ "$(sqlite3 "$dbB" 'SELECT count(*) FROM TPlan')" -eq 3 ] || fail "second import added plans"

# The calendar's own file back into it: an edit made elsewhere updates the plan.
sed 's/^STATUS:NEEDS-ACTION/STATUS:COMPLETED/' "$work/all.ics" >"$work/edited.ics"
run "$A" --import-ics "$work/edited.ics" --yes
expect_rc 0 "import of an edited file"
grep -q 'New: 0, Updated: 1, Skipped: 2' "$work/out" || fail "edited file: $(cat "$work/out")"
[ "$(sqlite3 "$dbA" 'SELECT Status FROM TPlan WHERE ID=1')" -eq 2 ] || fail "the edit did not reach plan 1"

# A repeating event over the days given.
run "$B" --import-ics "$fixtures/weekly-exdate.ics" --from 2024-03-01 --to 2024-04-30 --yes
expect_rc 0 "repeating event"
[ "$(sqlite3 "$dbB" "SELECT count(*) FROM TPlan WHERE Title LIKE 'Standup%'")" -eq 6 ] || fail "repeats not expanded"

# A repeating plan leaves as one task with its rule and comes back as one plan
# with that rule: lunar leap 4-1 of 2020 (23 May, 08:00), yearly on its lunar date.
D=$(program d)
E=$(program e)
run "$D" --export-ics "$work/d-empty.ics"
sqlite3 "$work/d/vostrel.db" "
INSERT INTO TPlan (ID,Title,BeginDate,Status,priority,TheYear,TheMonth,TheDay,TheCell) VALUES
 (1,'Grandmother',43974.333333333336,0,1,2020,5,23,28);
CREATE TABLE TPlanRepeat (PlanID integer NOT NULL, OccDay integer NOT NULL, RuleKind integer, EveryN integer,
 Weekdays integer, UntilDay integer, MaxCount integer, FirstDay integer NOT NULL, LastDay integer NOT NULL,
 Deleted integer, NewDay integer, NewMinute integer, OccStatus integer, PRIMARY KEY (PlanID, OccDay));
INSERT INTO TPlanRepeat VALUES (1,-1,5,1,0,0,0,43974,73415,0,-1,-1,0);" || fail "repeating plan not stored"
run "$D" --export-ics "$work/lunar.ics"
expect_rc 0 "export of a repeating plan"
[ "$(grep -c '^BEGIN:VTODO' "$work/lunar.ics")" -eq 1 ] || fail "a repeating plan was expanded"
grep -q '^RRULE:RSCALE=CHINESE;FREQ=YEARLY;BYMONTHDAY=1;BYMONTH=4;SKIP=BACKWARD' "$work/lunar.ics" \
  || fail "no lunar RRULE: $(grep RRULE "$work/lunar.ics")"
run "$E" --import-ics "$work/lunar.ics" --yes
expect_rc 0 "import of a repeating plan"
[ "$(sqlite3 "$work/e/vostrel.db" 'SELECT count(*) FROM TPlan')" -eq 1 ] || fail "the rule was expanded on import"
[ "$(sqlite3 "$work/e/vostrel.db" 'SELECT RuleKind||"/"||EveryN||"/"||OccDay FROM TPlanRepeat')" = "5/1/-1" ] \
  || fail "the rule did not arrive: $(sqlite3 "$work/e/vostrel.db" 'SELECT * FROM TPlanRepeat')"

# Bad files: a clear reason, nothing stored.
before=$(sqlite3 "$dbB" 'SELECT count(*) FROM TPlan')
printf 'BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20240305T100000Z\r\n\0\0binary' >"$work/binary.ics"
head -c 200 "$work/all.ics" >"$work/cut.ics"
printf 'just some words\n' >"$work/words.ics"
for case in "binary.ics:binary" "cut.ics:cut off" "words.ics:not an iCalendar file" "missing.ics:Cannot read"; do
  run "$B" --import-ics "$work/${case%%:*}" --yes
  expect_rc 1 "${case%%:*}"
  expect_reason "${case#*:}" "${case%%:*}"
done
[ "$(sqlite3 "$dbB" 'SELECT count(*) FROM TPlan')" -eq "$before" ] || fail "a bad file stored plans"

# An export that cannot be written, and a database that cannot be opened.
run "$A" --export-ics "$work/no-such-folder/x.ics"
expect_rc 1 "unwritable export"
expect_reason "Cannot write the file" "unwritable export"
C=$(program c)
printf '[DATABASE SERVER]\nDBType=3\n[Access]\nFileName=no-such-folder/x.db\n' >"$work/c/dbset.ini"
run "$C" --export-ics "$work/c.ics"
expect_rc 1 "unreachable database"
expect_reason "database" "unreachable database"
[ ! -e "$work/c.ics" ] || fail "a file was written without a database"

echo "command line: all checks passed"
