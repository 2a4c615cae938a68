// The document types, the documents per establishment, requests and issued
// documents opened from the real program's menu, requests and issued
// documents after their period, and the main menu's "Documentos" drop-down
// offering both: the program binary started on the offscreen platform with
// the window driver of the tests loaded; on SQLite and PostgreSQL.
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_documentos_pelo_menu {

namespace {

class DocumentosPeloMenu : public TnTestePeloMenu {};

TEST_P(DocumentosPeloMenu, CadastrosAbrem) {
  const struct {
    const char *Classe;
    bool Periodo;
  } casos[] = {{"TnKivDMTipoDocto", false},
               {"TnKivDMDoctoEstab", false},
               {"TnKivDMDoctoSolic", true},
               {"TnKivDMDoctoEmit", true}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Classe);
    const QStringList linhas = Abrir(caso.Classe);
    const QString classe = QString::fromLatin1(caso.Classe);
    const qsizetype abriu = linhas.indexOf(QStringLiteral("abriu\t") + classe + QStringLiteral(" TnFrmVisDataSet"));
    EXPECT_GE(abriu, 0) << linhas.join(QLatin1Char('\n')).toStdString();
    qsizetype periodo = -1;
    for (qsizetype i = 0; i < linhas.size() && periodo < 0; ++i)
      if (linhas[i].startsWith(QLatin1String("selecao\t")))
        periodo = i;
    if (caso.Periodo) {
      EXPECT_GE(periodo, 0);
      EXPECT_LT(periodo, abriu);
    } else {
      EXPECT_EQ(periodo, -1);
    }
    EXPECT_TRUE(linhas.contains(QStringLiteral("suspenso\tDocumentos: Solicitações Documentos; Documentos Emitidos")))
        << linhas.join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, DocumentosPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_documentos_pelo_menu
