// The object tree run by the program itself as a job, on SQLite and
// PostgreSQL: it builds the tree of every library's objects without a form
// and saves it unchanged, so both object tables stay exactly as they were
// (rows of the default setup without activity and their descriptive
// columns included).
#include "nTesteBanco.h"
#include "nTesteJob.h"

// This file's names, apart from those of the other test files built with it.
namespace test_arvore_objetos_tempo_job {

namespace {
class ArvoreObjetosTempoJob : public TnTesteJobAdmin {
protected:
  QStringList Tabelas() const {
    return Ler(QStringLiteral("select CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE, NOMEINTERNO, CAPTION, MENUDESKTOP "
                              "from ATIVIDADEOBJETO order by 1, 2")) +
           Ler(QStringLiteral("select CODIGOMODULO, CODIGOOBJETO, CODIGOTIPOFORM from TIPOFORMULARIOOBJETO "
                              "order by 1, 2"));
  }
};
} // namespace

TEST_P(ArvoreObjetosTempoJob, GravaSemMudarNada) {
  // The first rows are objects of this module (the time-use register and
  // the activity register); the last one an object no class has.
  Escrever(QStringLiteral("insert into ATIVIDADEOBJETO (CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE, NOMEINTERNO, "
                          "CAPTION, MENUDESKTOP) values (5, 1047030374, null, 'nKivDMTempoUso', 'Tempo de Uso', "
                          "'Movimentos'), (5, 4083800055, 7, null, null, null), (0, 2, null, 'x', 'y', 'z')"));
  Escrever(QStringLiteral("insert into TIPOFORMULARIOOBJETO (CODIGOMODULO, CODIGOOBJETO, CODIGOTIPOFORM) values "
                          "(5, 3, 2)"));
  const QStringList antes = Tabelas();
  ASSERT_EQ(antes.size(), 4);
  const TnSaidaPrograma r = Rodar(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"),
                                              QStringLiteral("--executar"),
                                              QStringLiteral("TnKivDPControlesTempoImpressao")});
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  EXPECT_EQ(Tabelas(), antes);
}

INSTANTIATE_TEST_SUITE_P(Bancos, ArvoreObjetosTempoJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_arvore_objetos_tempo_job
