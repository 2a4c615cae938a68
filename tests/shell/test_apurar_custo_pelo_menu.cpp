// The two cost computations opened from the real program's menu: each opens
// its process form.
#include "nTestePeloMenu.h"

namespace {

class ApurarCustoPeloMenu : public TnTestePeloMenu {};

TEST_P(ApurarCustoPeloMenu, FormulariosAbrem) {
  for (const char *classe : {"TnKivDPApurarCusto", "TnKivDPApurarCustoModulo"}) {
    SCOPED_TRACE(classe);
    const QStringList linhas = Abrir(classe);
    const QString esperado = QStringLiteral("abriu\t") + QString::fromLatin1(classe) + QLatin1Char(' ');
    bool abriu = false;
    for (const QString &l : linhas)
      abriu = abriu || l.startsWith(esperado);
    EXPECT_TRUE(abriu) << linhas.join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace

KIV_TESTE_BANCOS(ApurarCustoPeloMenu);
