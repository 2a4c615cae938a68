#!/usr/bin/env bash
# Benchmarks of the program's bulk paths, each against the database's own
# fastest path for the same rows (the SQLite C API's prepared insert in one
# transaction; COPY or one set-based statement on PostgreSQL), and the start
# to the main window against a minimal Qt Widgets window. Builds every
# benchmark in ./build with -DKIV_BENCH=ON, runs each at a size N and at 4N
# on SQLite and on PostgreSQL (the throw-away cluster the tests use, started
# for the run and stopped after it when KIV_TESTE_PG is not set; every run
# in a fresh schema), and prints one table from the RESULTADO lines the
# benchmarks print: process, database, N and 4N, the program's time, the
# reference's, their ratio at each size, the growth exponent
# log(t4N/tN)/log(4N/N) of the program's time, the goal (1.3x the SQLite
# reference, 2x for saving edited rows; 1.5x the PostgreSQL one; the start
# 1.2x the minimal window; growth <= 1.15) and whether it holds.
#   scripts/bench.sh [regex]
# With a regex, only the benchmarks whose program name matches it run.
# Each benchmark times program and reference in one process, taking turns,
# and keeps the best of KIV_BENCH_VEZES runs (3 unless set). The benchmarks'
# own lines go to build/bench/<program>.log. KIV_BENCH_JOBS sets the build's
# parallel jobs. Exits 1 when a row does not hold or a benchmark failed.
# KIV_BENCH_SO_TABELA=1 prints the table again from the logs of the last
# run, without building or running anything.
set -uo pipefail
cd "$(dirname "$0")/.."
FILTRO=${1:-.}
BENCHES=(bench_gerar_movimento bench_ler_movimento bench_agenda_avisos bench_agenda_lembrete
  bench_importar_apontamentos bench_gerar_apontamentos bench_gerar_contato bench_gerar_relacionamentos
  bench_importar_custo_fixo bench_apurar_custo bench_custo_analise_empresa bench_concluir_serie
  bench_arvore_objetos bench_partida)
tabela() {
  # For each process and database, the smallest and the largest N measured.
  LC_ALL=C.UTF-8 awk -F'|' -v falhas="$1" '
  $1 == "RESULTADO" {
    k = $2 "|" $3
    if (!(k in visto)) { visto[k] = 1; ordem[++n] = k }
    if (!(k in n1) || $4 + 0 < n1[k] + 0) { n1[k] = $4; p1[k] = $5; r1[k] = $6 }
    if (!(k in n2) || $4 + 0 >= n2[k] + 0) { n2[k] = $4; p2[k] = $5; r2[k] = $6 }
    ref[k] = $7
  }
  function razao(p, r) { return r > 0 ? p / r : (p > 0 ? 999 : 1) }
  END {
    print "| Processo | Banco | N | Programa N (ms) | Referência N (ms) | Razão N | 4N | Programa 4N (ms) | Referência 4N (ms) | Razão 4N | Expoente | Meta | Cumpre | Referência |"
    print "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
    ruins = 0
    for (i = 1; i <= n; ++i) {
      k = ordem[i]; split(k, c, "|")
      # Saving edited rows through a register has its own goal on SQLite
      # (2x one prepared UPDATE: the change of each row is checked and built).
      meta = c[1] ~ /^Partida/ ? 1.2 : (c[2] == "SQLite" ? (c[1] ~ /^Gravação de linhas editadas/ ? 2.0 : 1.3) : 1.5)
      a = razao(p1[k], r1[k]); ok = a <= meta
      if (n2[k] != n1[k]) {
        b = razao(p2[k], r2[k]); ok = ok && b <= meta
        e = (p1[k] > 0 && p2[k] > 0) ? log(p2[k] / p1[k]) / log(n2[k] / n1[k]) : 0
        ok = ok && e <= 1.15
        col4 = sprintf("%s | %s | %s | %.2f | %.2f", n2[k], p2[k], r2[k], b, e)
        alvo = sprintf("%.1fx, expoente <= 1.15", meta)
      } else {
        col4 = "— | — | — | — | —"
        alvo = sprintf("%.1fx", meta)
      }
      if (!ok) ++ruins
      printf "| %s | %s | %s | %s | %s | %.2f | %s | %s | %s | %s |\n", c[1], c[2], n1[k], p1[k], r1[k], a, col4, alvo,
             ok ? "sim" : "não", ref[k]
    }
    if (falhas > 0) printf "\n%d execuções de benchmark falharam (veja build/bench/*.log)\n", falhas
    exit (ruins > 0 || falhas > 0) ? 1 : 0
  }'
}

if [ "${KIV_BENCH_SO_TABELA:-0}" = 1 ]; then
  cat build/bench/*.log 2>/dev/null | grep '^RESULTADO|' | tabela 0
  exit
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_BENCH=ON >/dev/null || exit 1
ALVOS=()
for b in "${BENCHES[@]}"; do [[ $b =~ $FILTRO ]] && ALVOS+=("$b"); done
[ ${#ALVOS[@]} -gt 0 ] || { echo "nenhum benchmark casa com $FILTRO" >&2; exit 1; }
cmake --build build -j "${KIV_BENCH_JOBS:-$(nproc)}" --target "${ALVOS[@]}" nKiv >/dev/null || exit 1

PARAR_PG=0
if [ -z "${KIV_TESTE_PG:-}" ] && ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
  KIV_TESTE_PG=$(scripts/pg-teste.sh start) || exit 1
  PARAR_PG=1
fi
ESQUEMA="kivbench_$$"
export PGOPTIONS="-c client_min_messages=warning"
esquema() { [ -n "${KIV_TESTE_PG:-}" ] && psql "$KIV_TESTE_PG" -qXc "$1" >/dev/null; }
RESULTADOS=$(mktemp)
terminar() {
  esquema "drop schema if exists $ESQUEMA cascade" || true
  [ $PARAR_PG = 1 ] && scripts/pg-teste.sh stop
  rm -f "$RESULTADOS"
  return 0
}
trap terminar EXIT
SEP='?'
case "${KIV_TESTE_PG:-}" in *\?*) SEP='&' ;; esac
PG="${KIV_TESTE_PG:-}${SEP}schema=$ESQUEMA"
mkdir -p build/bench
FALHAS=0

# One run: the program with its arguments (and the PostgreSQL schema, made
# fresh, when the last one is "pg"); its RESULTADO lines kept.
rodar() {
  local b=$1 log=build/bench/$1.log
  shift
  local args=("$@")
  if [ ${#args[@]} -gt 0 ] && [ "${args[-1]}" = pg ]; then
    unset 'args[-1]'
    esquema "drop schema if exists $ESQUEMA cascade"
    esquema "create schema $ESQUEMA"
    args+=("$PG")
  fi
  echo "== $b ${args[*]}" | sed "s|$ESQUEMA|…|" >&2
  echo "== $b ${args[*]}" >>"$log"
  if ! build/bin/"$b" "${args[@]}" >>"$log.saida" 2>>"$log"; then
    echo "   falhou (veja $log)" >&2
    FALHAS=$((FALHAS + 1))
  fi
  cat "$log.saida" >>"$log"
  grep '^RESULTADO|' "$log.saida" >>"$RESULTADOS"
  rm -f "$log.saida"
}

# A benchmark at N and 4N (its size arguments as two words), on SQLite and,
# unless "sqlite" follows, on PostgreSQL.
caso() {
  local b=$1 n=$2 n4=$3 so=${4:-}
  [[ $b =~ $FILTRO ]] || return 0
  : >build/bench/$b.log
  # shellcheck disable=SC2086
  rodar "$b" $n
  # shellcheck disable=SC2086
  rodar "$b" $n4
  if [ -z "$so" ] && [ -n "${KIV_TESTE_PG:-}" ]; then
    # shellcheck disable=SC2086
    rodar "$b" $n pg
    # shellcheck disable=SC2086
    rodar "$b" $n4 pg
  fi
}

caso bench_gerar_movimento "10 20 20" "40 20 20"
caso bench_ler_movimento "10" "40"
caso bench_agenda_avisos "5000 50" "20000 200"
caso bench_agenda_lembrete "1250 5" "5000 20"
caso bench_importar_apontamentos "2000 30" "8000 30"
caso bench_gerar_apontamentos "100000 2000" "400000 2000"
caso bench_gerar_contato "5000" "20000"
caso bench_gerar_relacionamentos "500 50" "2000 50"
caso bench_importar_custo_fixo "25000 50" "100000 200"
caso bench_apurar_custo "500 12" "2000 12"
caso bench_custo_analise_empresa "500 12500 50" "2000 50000 200"
caso bench_concluir_serie "365" "1460"
caso bench_arvore_objetos "5000" "20000" sqlite
# The start has one size: the window, on an empty database of each kind.
if [[ bench_partida =~ $FILTRO ]]; then
  : >build/bench/bench_partida.log
  rodar bench_partida
  [ -n "${KIV_TESTE_PG:-}" ] && rodar bench_partida pg
fi

tabela "$FALHAS" <"$RESULTADOS"
