#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the services and their tests:
#   pgcluster.sh start DIR PORT    initdb into DIR (when empty) and start it on 127.0.0.1:PORT
#                                  ("auto": a free port); the port is written to DIR/port
#   pgcluster.sh stop DIR          stop it (fast shutdown)
#   pgcluster.sh restart DIR       stop and start again (same port)
#   pgcluster.sh restart-immediate DIR   the same with an immediate shutdown (as in a crash)
#   pgcluster.sh kill DIR          SIGKILL the postmaster (a crash; the next start recovers)
# It listens on the loopback only and on a unix socket inside DIR, trusts local connections
# (a test cluster: nothing outside this machine reaches it) and owns database "meowt".
# PostgreSQL refuses to run as root: as root the cluster belongs to and runs as the
# "postgres" user of the Debian package. Exit status 77: no PostgreSQL server binaries.
set -euo pipefail

cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop|restart|restart-immediate|kill DIR [PORT]" >&2; exit 2; }

bindir=""
for candidate in /usr/lib/postgresql/*/bin; do
  [ -x "$candidate/initdb" ] && bindir=$candidate
done
if [ -z "$bindir" ]; then
  echo "pgcluster: no PostgreSQL server binaries (install the postgresql package)" >&2
  exit 77
fi

as_owner() {
  if [ "$(id -u)" = 0 ]; then setpriv --reuid=postgres --regid=postgres --init-groups -- "$@"; else "$@"; fi
}

start() {
  local port=$1
  if [ "$port" = auto ]; then
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  fi
  if [ -f "$dir/data/postmaster.pid" ] && as_owner "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
    echo "pgcluster: already running on 127.0.0.1:$(cat "$dir/port")"
    return 0
  fi
  mkdir -p "$dir"
  if [ "$(id -u)" = 0 ]; then chown postgres:postgres "$dir"; fi
  chmod 700 "$dir"
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    as_owner "$bindir/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
  fi
  echo "$port" >"$dir/port"
  as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c max_connections=300 -c fsync=on" start >/dev/null ||
    { tail -20 "$dir/server.log" >&2; exit 1; }
  if ! as_owner "$bindir/psql" -h 127.0.0.1 -p "$port" -U postgres -Atqc "SELECT 1 FROM pg_database WHERE datname = 'meowt'" postgres | grep -q 1; then
    as_owner "$bindir/createdb" -h 127.0.0.1 -p "$port" -U postgres meowt
  fi
  echo "pgcluster: PostgreSQL on 127.0.0.1:$port, data in $dir/data"
}

stop() {
  [ -f "$dir/data/PG_VERSION" ] || return 0
  as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
}

case $cmd in
  start) start "${3:?start needs a port}" ;;
  stop) stop ;;
  restart) stop; start "$(cat "$dir/port")" ;;
  restart-immediate)
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    start "$(cat "$dir/port")" ;;
  kill)
    if [ -f "$dir/data/postmaster.pid" ]; then kill -9 "$(head -1 "$dir/data/postmaster.pid")" || true; fi ;;
  *) echo "usage: $0 start|stop|restart|restart-immediate|kill DIR [PORT]" >&2; exit 2 ;;
esac
