#!/usr/bin/env bash
# Starts (or stops) a throw-away PostgreSQL 15 cluster for the tests, on a
# Unix socket in a temporary folder, run by a non-root user.
#   scripts/pg-teste.sh start   -> prints the KIV_TESTE_PG value to export
#   scripts/pg-teste.sh stop
#   scripts/pg-teste.sh status  -> exit code 0 when the cluster is running
# KIV_PG_DIR and KIV_PG_PORT choose the cluster's folder and port.
set -euo pipefail
DIR=${KIV_PG_DIR:-/tmp/kiv-pg-teste}
PORT=${KIV_PG_PORT:-54329}
BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
RUNAS=postgres
run() { if [ "$(id -u)" = 0 ]; then runuser -u "$RUNAS" -- "$@"; else "$@"; fi; }
rodando() { [ -n "$BIN" ] && [ -d "$DIR/data" ] && run "$BIN/pg_ctl" -D "$DIR/data" status >/dev/null 2>&1; }

case "${1:-start}" in
start)
  if [ -z "$BIN" ]; then echo "PostgreSQL não está instalado" >&2; exit 1; fi
  if [ "$(id -u)" = 0 ]; then
    mkdir -p "$DIR"; chown "$RUNAS" "$DIR"
  else
    RUNAS=$(id -un); mkdir -p "$DIR"
  fi
  if [ ! -f "$DIR/data/PG_VERSION" ]; then
    run "$BIN/initdb" -D "$DIR/data" -U kiv --auth=trust -E UTF8 --locale=C.UTF-8 >"$DIR/initdb.log" 2>&1
  fi
  if ! rodando; then
    run "$BIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w \
      -o "-k $DIR -p $PORT -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" start >/dev/null
  fi
  run "$BIN/psql" -h "$DIR" -p "$PORT" -U kiv -d postgres -tAc "select 1 from pg_database where datname='kivteste'" | grep -q 1 ||
    run "$BIN/createdb" -h "$DIR" -p "$PORT" -U kiv kivteste
  echo "postgresql:///kivteste?host=$DIR&port=$PORT&user=kiv"
  ;;
stop)
  if rodando; then
    run "$BIN/pg_ctl" -D "$DIR/data" -m fast stop >/dev/null
  fi
  ;;
status)
  rodando
  ;;
*) echo "uso: $0 start|stop|status" >&2; exit 2 ;;
esac
