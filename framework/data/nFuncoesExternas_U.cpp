// The external functions the framework gives the expressions of field and
// parameter definitions (EXTERNO("name", [ ... ])):
//   POSSUIDIREITO(right name)  true when the logged-in user holds the right;
//   CODIGOUSUARIOATIVO()       the logged-in user's code (Null when nobody is
//                              logged in).
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nExpressao_U.h"

namespace {
struct TnFuncoesExternasFramework {
  TnFuncoesExternasFramework() {
    nRegistrarFuncaoExterna(
        QStringLiteral("POSSUIDIREITO"),
        [](const QVariantList &v) {
          return nDMDireitoUsuario().PegarDireito(TnExpressao::ComoTexto(v.value(0))) == nDireitoConcedido;
        },
        1);
    nRegistrarFuncaoExterna(
        QStringLiteral("CODIGOUSUARIOATIVO"),
        [](const QVariantList &) {
          const int codigo = nDMConexao().CodigoUsuario();
          return codigo > 0 ? QVariant(qint64(codigo)) : QVariant();
        },
        0);
  }
  ~TnFuncoesExternasFramework() {
    nRemoverFuncaoExterna(QStringLiteral("POSSUIDIREITO"));
    nRemoverFuncaoExterna(QStringLiteral("CODIGOUSUARIOATIVO"));
  }
} GFuncoesExternasFramework;
} // namespace
