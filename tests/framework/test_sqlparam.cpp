// Named parameters turned into positional ones.
#include "nSQLParam_U.h"
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_sqlparam {

namespace {
// Readable failures.
std::string S(const QString &s) { return s.toStdString(); }

struct CasoParam {
  const char *nome;
  const char *sql;
  const char *texto;
  QStringList ocorrencias;
  QStringList nomes;
};

void PrintTo(const CasoParam &c, std::ostream *os) { *os << c.nome; }

class ParametrizarSQL : public ::testing::TestWithParam<CasoParam> {};

TEST_P(ParametrizarSQL, ReescreveSoOsParametros) {
  const CasoParam &c = GetParam();
  TnSQLParametrizado r = nParametrizarSQL(QString::fromUtf8(c.sql));
  EXPECT_EQ(S(r.Texto), c.texto);
  EXPECT_EQ(S(r.Ocorrencias.join(',')), S(c.ocorrencias.join(',')));
  EXPECT_EQ(S(r.Nomes.join(',')), S(c.nomes.join(',')));
}

const CasoParam kCasos[] = {
    {"sem_parametros", "select * from T", "select * from T", {}, {}},
    {"um", "select * from T where A = :pA", "select * from T where A = ?", {"PA"}, {"PA"}},
    {"caixa_e_repeticao",
     "where A = :pCodigo or B = :PCODIGO and C = :pOutro or D = :pcodigo",
     "where A = ? or B = ? and C = ? or D = ?",
     {"PCODIGO", "PCODIGO", "POUTRO", "PCODIGO"},
     {"PCODIGO", "POUTRO"}},
    {"ordem_da_primeira_aparicao", "values (:b, :a, :b, :c)", "values (?, ?, ?, ?)",
     {"B", "A", "B", "C"}, {"B", "A", "C"}},
    {"colados", "values(:a,:b)", "values(?,?)", {"A", "B"}, {"A", "B"}},
    {"literal_com_aspas_dobradas", "select 'it''s :x', :y from T", "select 'it''s :x', ? from T",
     {"Y"}, {"Y"}},
    {"literal_terminando_em_aspas", "select '''', :y", "select '''', ?", {"Y"}, {"Y"}},
    {"literal_nao_terminado", "select ':x", "select ':x", {}, {}},
    {"literal_com_barra", "select E'it\\'s :x', :y", "select E'it\\'s :x', ?", {"Y"}, {"Y"}},
    {"cifrao", "select $f$ :x $f$, $$:w$$, :y", "select $f$ :x $f$, $$:w$$, ?", {"Y"}, {"Y"}},
    {"identificador_entre_aspas", "select \"a:b\", \"c\"\":d\" from T where e = :e",
     "select \"a:b\", \"c\"\":d\" from T where e = ?", {"E"}, {"E"}},
    {"comentario_de_linha", "select 1 -- :nao, 'x\n, :sim", "select 1 -- :nao, 'x\n, ?", {"SIM"},
     {"SIM"}},
    {"comentario_de_bloco", "select /* :nao\n 'x */ :sim", "select /* :nao\n 'x */ ?", {"SIM"},
     {"SIM"}},
    {"conversao_postgresql", "select :p::date, x::text, :q", "select ?::date, x::text, ?",
     {"P", "Q"}, {"P", "Q"}},
    {"nome_com_digitos_e_sublinhado", "where a = :p_1x and b = :_z9", "where a = ? and b = ?",
     {"P_1X", "_Z9"}, {"P_1X", "_Z9"}},
    {"dois_pontos_sem_nome", "select a[1:2], b[ : 3] from T", "select a[1:2], b[ : 3] from T", {},
     {}},
    {"nome_termina_em_simbolo", "where a=:p+1", "where a=?+1", {"P"}, {"P"}},
    {"acentos_fora_do_nome", "select 'ação' , :pDescr from T", "select 'ação' , ? from T",
     {"PDESCR"}, {"PDESCR"}},
};

INSTANTIATE_TEST_SUITE_P(Casos, ParametrizarSQL, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nome); });
} // namespace

} // namespace test_sqlparam
