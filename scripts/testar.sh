#!/usr/bin/env bash
# Installs the dependencies, builds and runs the whole test suite. Database
# tests run on SQLite and on PostgreSQL: when KIV_TESTE_PG is not set, a
# throw-away PostgreSQL cluster is started for the run (scripts/pg-teste.sh;
# KIV_PG_DIR and KIV_PG_PORT choose its folder and port, by default
# /tmp/kiv-pg-teste and 54329) and stopped when the run ends, whether the
# tests pass, fail or are interrupted. A cluster that was already running
# there is used and left running. Ends with the tests' exit code (0 when
# every test passes; 130 when interrupted with Ctrl-C).
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
PG_TESTE="$RAIZ/scripts/pg-teste.sh"
cd "$RAIZ"
scripts/dependencias.sh
scripts/compilar.sh

PARAR_PG=0
CTEST=
terminar() {
  local codigo=$?
  trap - EXIT INT TERM
  if [ -n "$CTEST" ]; then
    kill -TERM -- -"$CTEST" 2>/dev/null || true
    wait "$CTEST" 2>/dev/null || true
  fi
  if [ "$PARAR_PG" = 1 ] && ! "$PG_TESTE" stop; then
    echo "testar.sh: não foi possível parar o PostgreSQL de teste" >&2
    [ "$codigo" != 0 ] || codigo=1
  fi
  exit "$codigo"
}
trap terminar EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ -z "${KIV_TESTE_PG:-}" ] && ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
  "$PG_TESTE" status || PARAR_PG=1
  KIV_TESTE_PG=$("$PG_TESTE" start)
  export KIV_TESTE_PG
fi
# ctest runs in a process group of its own and the shell waits for it: an
# interruption returns from the wait at once, and the tests end with the run
# (ctest by itself would go on with the next tests).
QT_QPA_PLATFORM=offscreen setsid ctest --test-dir build -j "$(nproc)" --output-on-failure --timeout 300 &
CTEST=$!
wait "$CTEST"
