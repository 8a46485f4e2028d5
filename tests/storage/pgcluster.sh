#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the storage tests, reached through unixODBC.
#   pgcluster.sh start DIR PASSWORD
#     Starts a cluster under DIR on a free loopback port with the user "vostrel"
#     (that password) and the database "plans" holding the table TPlan; writes
#     DIR/odbcinst.ini and DIR/odbc.ini with the data sources "vostrel_plans" and
#     "vostrel_down" (a port nobody listens on), and the user "vostrel_clerk" (same
#     password) who may change TPlan's rows but create no table. Prints the port.
#   pgcluster.sh stop DIR
# Exit status 77: the PostgreSQL server is not installed.
# PostgreSQL refuses to run as root, so as root the server runs as "postgres".
set -euo pipefail

cmd=${1:?start or stop}
dir=${2:?folder}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ] || [ ! -x "$bindir/pg_ctl" ]; then
  echo "PostgreSQL server programs not found under /usr/lib/postgresql/*/bin" >&2
  exit 77
fi

as_server=()
if [ "$(id -u)" -eq 0 ]; then
  as_server=(runuser -u postgres --)
fi

port_is_free() {
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

case $cmd in
start)
  password=${3:?password}
  chmod 755 "$dir"
  mkdir -p "$dir/pg"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir/pg"
  pwfile="$dir/pg/pw"
  ( umask 077; printf '%s\n' "$password" >"$pwfile" )
  [ "$(id -u)" -eq 0 ] && chown postgres "$pwfile"
  "${as_server[@]}" "$bindir/initdb" -D "$dir/pg/data" -U vostrel --pwfile="$pwfile" \
    -A scram-sha-256 -E UTF8 --no-sync >"$dir/pg/initdb.log" 2>&1 \
    || { cat "$dir/pg/initdb.log" >&2; exit 1; }
  rm -f "$pwfile"

  port=""
  for _ in 1 2 3 4 5 6 7 8; do
    candidate=$(( 20000 + RANDOM % 30000 ))
    port_is_free "$candidate" || continue
    if "${as_server[@]}" "$bindir/pg_ctl" -D "$dir/pg/data" -l "$dir/pg/server.log" -w -t 60 \
         -o "-p $candidate -c listen_addresses=127.0.0.1 -c unix_socket_directories= -c fsync=off" \
         start >/dev/null 2>&1; then
      port=$candidate
      break
    fi
  done
  [ -n "$port" ] || { echo "the PostgreSQL server did not start" >&2; cat "$dir/pg/server.log" >&2; exit 1; }

  psql=("$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U vostrel)
  export PGPASSWORD=$password
  "${psql[@]}" -d postgres -c "CREATE DATABASE plans"
  "${psql[@]}" -d plans <<'SQL'
CREATE TABLE TPlan (
  ID integer PRIMARY KEY,
  Title varchar(255),
  BeginDate timestamp,
  Status integer,
  priority integer,
  TheYear integer,
  TheMonth integer,
  TheDay integer,
  TheCell integer
);
CREATE INDEX TPlanMonth ON TPlan (TheYear, TheMonth, TheDay, Status DESC);
CREATE INDEX TPlanBegin ON TPlan (BeginDate, Status);
SQL
  # A user who may read and write the plans but not create tables, as many
  # servers are set up; recurrence then needs its table from the administrator.
  "${psql[@]}" -d plans -v pw="$password" <<'SQL'
CREATE ROLE vostrel_clerk LOGIN PASSWORD :'pw';
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
GRANT SELECT, INSERT, UPDATE, DELETE ON TPlan TO vostrel_clerk;
SQL

  driver=$(find /usr/lib -name psqlodbcw.so 2>/dev/null | head -n 1)
  [ -n "$driver" ] || { echo "the PostgreSQL ODBC driver (psqlodbcw.so) is not installed" >&2; exit 1; }
  down=$(( port == 65000 ? 65001 : 65000 ))
  cat >"$dir/odbcinst.ini" <<INI
[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver for the storage tests
Driver=$driver
INI
  cat >"$dir/odbc.ini" <<INI
[vostrel_plans]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$port
Database=plans

[vostrel_down]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$down
Database=plans
INI
  echo "$port"
  ;;
stop)
  [ -d "$dir/pg/data" ] || exit 0
  "${as_server[@]}" "$bindir/pg_ctl" -D "$dir/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
  ;;
*)
  echo "usage: $0 start DIR PASSWORD | stop DIR" >&2
  exit 2
  ;;
esac
