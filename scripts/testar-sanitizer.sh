#!/usr/bin/env bash
# Builds Kiv with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# (-DKIV_SANITIZE=ON, Debug) in ./build-san, apart from the normal build, and
# runs the whole test suite there, on SQLite and on PostgreSQL. A sanitizer
# report (memory error, undefined behaviour, a leak when a program ends) fails
# the test that caused it, and so this script. When KIV_TESTE_PG is not set,
# a throw-away PostgreSQL cluster is started for the run, in a folder of its
# own unless KIV_PG_DIR names one, and stopped after it. CMAKE_BUILD_PARALLEL_LEVEL
# and CTEST_PARALLEL_LEVEL, when set, bound the parallel jobs (default: one a
# core).
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$(pwd)
scripts/dependencias.sh
scripts/compilar.sh --sanitizer

PARAR_PG=0
APAGAR_PASTA=""
parar() {
  if [ "$PARAR_PG" = 1 ]; then "$RAIZ/scripts/pg-teste.sh" stop || true; fi
  if [ -n "$APAGAR_PASTA" ]; then rm -rf "$APAGAR_PASTA"; fi
}
trap parar EXIT
if [ -z "${KIV_TESTE_PG:-}" ] && ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
  if [ -z "${KIV_PG_DIR:-}" ]; then
    KIV_PG_DIR=$(mktemp -d /tmp/kiv-san-pg.XXXXXX)
    chmod 755 "$KIV_PG_DIR"
    APAGAR_PASTA=$KIV_PG_DIR
  fi
  export KIV_PG_DIR
  PARAR_PG=1
  KIV_TESTE_PG=$(scripts/pg-teste.sh start)
  export KIV_TESTE_PG
fi
cd build-san
QT_QPA_PLATFORM=offscreen ctest -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --output-on-failure --timeout 300
