// The printed form types, the printing log, the reasons of users' balances
// and the contact and form-type consultations opened from their actions in
// the real program: the program binary started on the offscreen platform
// with the window driver of the tests loaded, which triggers the class's
// action, confirms the period the printing log asks first, and tells which
// form opened; on SQLite and PostgreSQL.
#include "nTestePeloMenu.h"

#include <algorithm>

// This file's names, apart from those of the other test files built with it.
namespace test_impressao_pelo_menu {

namespace {

class ImpressaoPeloMenu : public TnTestePeloMenu {};

TEST_P(ImpressaoPeloMenu, CadastrosEConsultasAbrem) {
  const struct {
    const char *Classe;
    const char *Form;
    bool Periodo = false;
  } casos[] = {{"TnKivDMTipoFormulario", "TnFrmVisDataSet"},
               {"TnKivDMTipoFormularioObjeto", "TnFrmVisDataSet"},
               {"TnKivDMImpressaoRelat", "TnFrmVisDataSet", true},
               {"TnKivDCImpressaoRelat", "TnFrmConGrid", true},
               {"TnKivDMMotivoSaldoUsuario", "TnFrmVisDataSet"},
               {"TnKivDCMotivoSaldoUsuario", "TnFrmConGrid"},
               {"TnKivDCContato", "TnFrmConGrid"},
               {"TnKivDCTipoFormulario", "TnFrmConGrid"}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Classe);
    const QStringList linhas = Abrir(caso.Classe);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.contains(QStringLiteral("abriu\t%1 %2").arg(QString::fromLatin1(caso.Classe),
                                                                    QString::fromLatin1(caso.Form))))
        << linhas.join(QLatin1Char('\n')).toStdString();
    const bool perguntou = std::any_of(linhas.begin(), linhas.end(),
                                       [](const QString &l) { return l.startsWith(QStringLiteral("selecao\t")); });
    EXPECT_EQ(perguntou, caso.Periodo);
  }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, ImpressaoPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_impressao_pelo_menu
