// The generators per establishment in the real nKiv binary, on SQLite and
// PostgreSQL: "Gerar Documentos por Filial" run as a job in a process of its
// own (its lines printed, the relations written, exit 0) and from its form
// opened from the menu; the other three forms open from the menu.
#include "nTesteBanco.h"
#include "nTesteJob.h"
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_relacionar_estab_programa {

namespace {

// Three establishments, four document types, (1, 1) with types 1 and 2.
template <class F> void Semear(F escrever) {
  // Seeds one company; the job below runs over companies 1, establishments 1..3 and types 1..4, so
  // 3 × 4 = 12 pairs, of which the two DOCTOESTAB rows inserted here already exist.
  escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Alfa')"));
  for (int e = 1; e <= 3; ++e)
    escrever(
        QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, %1, 'Filial')").arg(e));
  for (int t = 1; t <= 4; ++t)
    escrever(QStringLiteral("insert into TIPODOCTO (CODIGOTIPODOCTO, DESCRTIPODOCTO, DIASEMISSAODOCTO, DIASVALIDADE) "
                            "values (%1, 'Certidão', 5, 30)")
                 .arg(t));
  // Only establishment 1 gets types 1 and 2, leaving 12 − 2 = 10 relations for a first run to
  // generate.
  for (int t = 1; t <= 2; ++t)
    escrever(QStringLiteral("insert into DOCTOESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO) values (1, 1, %1)")
                 .arg(t));
}

// The count line printed by the generator, with %1 filled by the number of relations written in
// that run.
const QString CONTAGEM = QStringLiteral("Foi(ram) gerado(s) %1 relacionamento(s).");

class RelacionarEstabPrograma : public TnTesteJobAdmin {
protected:
  void SetUp() override {
    TnTesteJobAdmin::SetUp();
    // Seeding on a skipped or failed setup would only add errors on top of the first one, so the
    // seed runs only on a working database.
    if (IsSkipped() || HasFatalFailure())
      return;
    Semear([this](const QString &sql) { Escrever(sql); });
  }
};

TEST_P(RelacionarEstabPrograma, GerarDocumentosComoJob) {
  // The same arguments serve both runs, so the second run shows what a repeat over the same ranges
  // does.
  const QStringList args = QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"),
                                       QStringLiteral("--executar"), QStringLiteral("TnKivDPAtualizarDoctoEstab")} +
                           nParamsJob({"pCodigoEmpresa=1", "pCodigoEstab1=1..3", "pCodigoTipoDocto=1..4"});
  const TnSaidaPrograma r = Rodar(args);
  // A crash is checked before the exit code, so a crashed run is reported as a crash and not only
  // as a wrong code.
  ASSERT_FALSE(r.Caiu) << nMostrarPrograma(r);
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  const QStringList saida = r.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Empty lines are dropped by the split, so exactly the count line and the closing line are
  // expected on standard output.
  ASSERT_EQ(saida.size(), 2) << nMostrarPrograma(r);
  // 10 is the worked count from the seed: 12 pairs less the 2 already present.
  EXPECT_EQ(saida[0], QStringLiteral("4\t") + CONTAGEM.arg(10));
  EXPECT_TRUE(saida[1].startsWith(QStringLiteral("1\tOperação concluída! Tempo decorrido: "))) << nMostrarPrograma(r);
  EXPECT_TRUE(r.Erro.contains(QStringLiteral("Gerando relacionamento Documentos x Empresas/Filiais...")))
      << nMostrarPrograma(r);
  // 2 seeded rows + 10 generated = 12.
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from DOCTOESTAB")), QStringList{QStringLiteral("12")});

  // Again: nothing written.
  const TnSaidaPrograma de_novo = Rodar(args);
  ASSERT_EQ(de_novo.Codigo, 0) << nMostrarPrograma(de_novo);
  // Every pair now exists, so the count line reports 0 and the table stays at 12.
  EXPECT_TRUE(de_novo.Saida.startsWith(QStringLiteral("4\t") + CONTAGEM.arg(0) + QLatin1Char('\n')))
      << nMostrarPrograma(de_novo);
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from DOCTOESTAB")), QStringList{QStringLiteral("12")});

  // The origin typed as a condition: refused on its parameter, exit 1.
  const TnSaidaPrograma recusa =
      Rodar(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                        QStringLiteral("TnKivDPTransportarDoctoEstab")} +
            nParamsJob({"pCodigoEmpresaOrigem=1 or 1=1", "pCodigoEstabOrigem=1", "pCodigoEmpresaDestino=1",
                        "pCodigoEstabDestino=2"}));
  // Only a non-zero exit is required here; the message must quote the typed text, and nothing may
  // be written.
  EXPECT_NE(recusa.Codigo, 0) << nMostrarPrograma(recusa);
  EXPECT_TRUE(recusa.Erro.contains(QStringLiteral("1 or 1=1"))) << nMostrarPrograma(recusa);
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from DOCTOESTAB")), QStringList{QStringLiteral("12")});
}

class RelacionarEstabPeloMenu : public TnTestePeloMenu {};

TEST_P(RelacionarEstabPeloMenu, GerarDocumentosPeloFormulario) {
  // This fixture has no seeding in its setup, so each test seeds its own database.
  Semear([this](const QString &sql) { Escrever(sql); });
  const QStringList linhas =
      Abrir("TnKivDPAtualizarDoctoEstab", false, "pCodigoEmpresa=1\npCodigoEstab1=1..3\npCodigoTipoDocto=1..4");
  const QString todas = linhas.join(QLatin1Char('\n'));
  EXPECT_TRUE(linhas.contains(QStringLiteral("executou\t1"))) << todas.toStdString();
  EXPECT_TRUE(linhas.contains(QStringLiteral("lista\t") + CONTAGEM.arg(10))) << todas.toStdString();
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from DOCTOESTAB")), QStringList{QStringLiteral("12")});
}

TEST_P(RelacionarEstabPeloMenu, FormulariosAbrem) {
  for (const char *classe :
       {"TnKivDPAtualizarTarefaEstab", "TnKivDPTransportarTarefaEstab", "TnKivDPTransportarDoctoEstab"}) {
    SCOPED_TRACE(classe);
    const QStringList linhas = Abrir(classe);
    // The trailing space makes the class name end there, so a line for another class whose name
    // merely begins with this one does not match.
    const QString esperado = QStringLiteral("abriu\t") + QString::fromLatin1(classe) + QLatin1Char(' ');
    EXPECT_TRUE(std::any_of(linhas.cbegin(), linhas.cend(), [&](const QString &l) { return l.startsWith(esperado); }))
        << linhas.join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace

// Both suites run once per database, SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bancos, RelacionarEstabPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);
INSTANTIATE_TEST_SUITE_P(Bancos, RelacionarEstabPrograma, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_relacionar_estab_programa
