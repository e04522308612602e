#!/usr/bin/env bash
# Runs a command beside a PostgreSQL server of its own: Debian's postgresql,
# started as an unprivileged user (postgres, when run as root) in a temporary
# folder on a free loopback port, stopped and removed afterwards.
#   with_postgres.sh COMMAND...
# The command finds the server at $SIXSHOT_BOARD_TEST_PG (a libpq URI), and
# can stop and start it again with $SIXSHOT_BOARD_TEST_PG_STOP and _START.
# Exits 77 (a skip) without PostgreSQL's server programs.
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "with_postgres: no PostgreSQL server here (Debian's postgresql package)"
  exit 77
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/sixshot-pg.XXXXXX")
as=""
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$dir"
  as="runuser -u postgres --"
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat > "$dir/start.sh" <<START
$as "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=100" start >/dev/null
START
cat > "$dir/stop.sh" <<STOP
$as "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
STOP
cleanup() {
  bash "$dir/stop.sh" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
$as "$bin/initdb" -D "$dir/data" -A trust -U board --no-sync >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log"; exit 1; }
bash "$dir/start.sh"
$as "$bin/createdb" -h 127.0.0.1 -p "$port" -U board board
export SIXSHOT_BOARD_TEST_PG="postgresql://board@127.0.0.1:$port/board"
export SIXSHOT_BOARD_TEST_PG_STOP="bash $dir/stop.sh"
export SIXSHOT_BOARD_TEST_PG_START="bash $dir/start.sh"
"$@"
