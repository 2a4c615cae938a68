#!/usr/bin/env bash
# Benchmarks of the program's bulk paths against each database's own client,
# on SQLite and on PostgreSQL (the throw-away cluster the tests use, started
# for the run and stopped after it when KIV_TESTE_PG is not set). Builds the
# benchmarks in ./build with -DKIV_BENCH=ON.
#   scripts/bench.sh [empresas=100] [filiais=20] [tarefas=20] [empresas do cadastro=100]
# The movement generation of one year for empresas x filiais x tarefas
# monthly tasks against the SQLite C API's prepared insert and COPY (one line
# per database: both times, the ratio and the statements sent); then the
# task movements register opened on one month of a table of empresas do
# cadastro x 10,000 movements against a raw read, and its provider saving
# 10,000 edited rows against the same updates sent directly; then the
# agenda's reminder question for a user with 20,000 appointments, 200 of
# them weekly series without end; then the import of a module appointments
# file of 2,000 companies x 30 modules into an empty table against the same
# two references as the generation; then the generation of a month's module
# appointments from 1,000,000 entries against the same grouped count run by
# the database's client and the same two references; then the contact generation from
# 20,000 and 40,000 establishments with phone and fax; then the tasks per
# establishment generated for 2,000 establishments x 50 tasks; then the
# import of a month's fixed costs from 100,000 accounting entries; then the
# cost computation by time of use of 2,000 companies x 12 months over a
# table that holds the period's rows, against a raw delete of them plus the
# raw insert of the same rows; then the cost analysis of a month in company
# mode with complexity (2,000 companies, 50,000 variable entries, 200 fixed
# costs, 14,000 module appointments) against a raw read of the same
# queries. Smaller arguments make a quick run. KIV_BENCH_VEZES sets how many runs each best
# time is taken of; KIV_BENCH_DETALHE=1 shows every run.
set -euo pipefail
cd "$(dirname "$0")/.."
EMPRESAS=${1:-100}
FILIAIS=${2:-20}
TAREFAS=${3:-20}
LEITURA=${4:-100}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_BENCH=ON >/dev/null
cmake --build build -j "$(nproc)" --target bench_gerar_movimento bench_ler_movimento bench_agenda_avisos bench_importar_apontamentos bench_gerar_contato \
  bench_gerar_relacionamentos bench_gerar_apontamentos bench_importar_custo_fixo bench_apurar_custo \
  bench_custo_analise_empresa >/dev/null

PARAR_PG=0
if [ -z "${KIV_TESTE_PG:-}" ] && ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
  KIV_TESTE_PG=$(scripts/pg-teste.sh start)
  PARAR_PG=1
fi
ESQUEMA="kivbench_$$"
export PGOPTIONS="-c client_min_messages=warning"
esquema() { [ -n "${KIV_TESTE_PG:-}" ] && psql "$KIV_TESTE_PG" -qXc "$1" >/dev/null; }
terminar() {
  esquema "drop schema if exists $ESQUEMA cascade" || true
  [ $PARAR_PG = 1 ] && scripts/pg-teste.sh stop
  return 0
}
trap terminar EXIT
SEP='?'
case "${KIV_TESTE_PG:-}" in *\?*) SEP='&' ;; esac
PG="${KIV_TESTE_PG:-}${SEP}schema=$ESQUEMA"

echo "Geração de movimentos de um ano: $EMPRESAS empresas x $FILIAIS filiais x $TAREFAS tarefas mensais"
build/bin/bench_gerar_movimento "$EMPRESAS" "$FILIAIS" "$TAREFAS"
if [ -n "${KIV_TESTE_PG:-}" ]; then
  esquema "create schema $ESQUEMA"
  build/bin/bench_gerar_movimento "$EMPRESAS" "$FILIAIS" "$TAREFAS" "$PG"
  esquema "drop schema $ESQUEMA cascade"
else
  echo "PostgreSQL: não instalado; sem medida"
fi
echo
echo "Cadastro de movimentos aberto num mês de $((LEITURA * 10000)) movimentos"
build/bin/bench_ler_movimento "$LEITURA"
if [ -n "${KIV_TESTE_PG:-}" ]; then
  esquema "create schema $ESQUEMA"
  build/bin/bench_ler_movimento "$LEITURA" "$PG"
fi
echo
echo "Pergunta dos avisos da agenda: 20000 compromissos de um usuário, 200 séries semanais sem fim"
build/bin/bench_agenda_avisos 20000 200
if [ -n "${KIV_TESTE_PG:-}" ]; then
  esquema "drop schema if exists $ESQUEMA cascade"
  esquema "create schema $ESQUEMA"
  build/bin/bench_agenda_avisos 20000 200 "$PG"
fi
echo
echo "Importação de apontamentos de módulos: 2000 empresas x 30 módulos, um mês"
build/bin/bench_importar_apontamentos 2000 30
if [ -n "${KIV_TESTE_PG:-}" ]; then
  esquema "drop schema if exists $ESQUEMA cascade"
  esquema "create schema $ESQUEMA"
  build/bin/bench_importar_apontamentos 2000 30 "$PG"
  esquema "drop schema $ESQUEMA cascade"
fi
echo
echo "Geração de apontamentos de módulos: 1000000 lançamentos de 2000 empresas x 2 filiais, um mês"
build/bin/bench_gerar_apontamentos 1000000 2000
if [ -n "${KIV_TESTE_PG:-}" ]; then
  esquema "drop schema if exists $ESQUEMA cascade"
  esquema "create schema $ESQUEMA"
  build/bin/bench_gerar_apontamentos 1000000 2000 "$PG"
  esquema "drop schema $ESQUEMA cascade"
fi

# The contact generation: 20,000 and 40,000 establishments with phone and
# fax, each in a fresh database, then the same run again.
for N in 20000 40000; do
  echo
  echo "Geração de contatos: $N filiais com fone e fax"
  build/bin/bench_gerar_contato "$N"
  if [ -n "${KIV_TESTE_PG:-}" ]; then
    esquema "drop schema if exists $ESQUEMA cascade"
    esquema "create schema $ESQUEMA"
    build/bin/bench_gerar_contato "$N" "$PG"
  fi
done

# The tasks per establishment generated for 2,000 establishments x 50
# tasks, in a fresh database, then the same run again.
echo
echo "Geração de tarefas por filial: 2000 filiais x 50 tarefas"
build/bin/bench_gerar_relacionamentos 2000 50
if [ -n "${KIV_TESTE_PG:-}" ]; then
  esquema "drop schema if exists $ESQUEMA cascade"
  esquema "create schema $ESQUEMA"
  build/bin/bench_gerar_relacionamentos 2000 50 "$PG"
fi

# The import of a month's fixed costs from 100,000 accounting entries of
# 200 companies, half of them split over two cost centres.
echo
echo "Importação de custos fixos da contabilidade: 100000 lançamentos, 200 empresas"
build/bin/bench_importar_custo_fixo 100000 200
if [ -n "${KIV_TESTE_PG:-}" ]; then
  esquema "drop schema if exists $ESQUEMA cascade"
  esquema "create schema $ESQUEMA"
  build/bin/bench_importar_custo_fixo 100000 200 "$PG"
fi

# The cost computation by time of use: 2,000 companies x 12 months through a
# stand-in report that only prints, the period's rows already in the table.
echo
echo "Apuração de custos por tempo: 2000 empresas x 12 meses"
build/bin/bench_apurar_custo 2000 12
if [ -n "${KIV_TESTE_PG:-}" ]; then
  esquema "drop schema if exists $ESQUEMA cascade"
  esquema "create schema $ESQUEMA"
  build/bin/bench_apurar_custo 2000 12 "$PG"
fi

# The cost analysis of a month in company mode with complexity: 2,000
# companies, 10 departments, 100 costs, 50,000 variable entries, 200 fixed
# costs and 14,000 module appointments.
echo
echo "Análise de custos por empresa com complexidade: 2000 empresas, 50000 lançamentos variáveis, 200 custos fixos"
build/bin/bench_custo_analise_empresa 2000 50000 200
if [ -n "${KIV_TESTE_PG:-}" ]; then
  esquema "drop schema if exists $ESQUEMA cascade"
  esquema "create schema $ESQUEMA"
  build/bin/bench_custo_analise_empresa 2000 50000 200 "$PG"
fi
