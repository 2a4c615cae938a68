#!/usr/bin/env bash
# Installs the dependencies, builds and runs the whole test suite. Database
# tests run on SQLite and on PostgreSQL: when KIV_TESTE_PG is not set, a
# throw-away PostgreSQL cluster is started for the run and stopped after it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh
scripts/compilar.sh
PARAR_PG=0
if [ -z "${KIV_TESTE_PG:-}" ] && ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
  KIV_TESTE_PG=$(scripts/pg-teste.sh start)
  export KIV_TESTE_PG
  PARAR_PG=1
fi
trap '[ $PARAR_PG = 1 ] && scripts/pg-teste.sh stop' EXIT
cd build
QT_QPA_PLATFORM=offscreen ctest -j "$(nproc)" --output-on-failure --timeout 300
