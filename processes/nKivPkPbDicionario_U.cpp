// Data dictionary entries of the library nKivPkPb: the office cost and the
// accounting account a cost is tied to.
#include "nDicionario_U.h"

namespace {

struct TnDicionarioKivPkPb {
  TnDicionarioKivPkPb() {
    nRegistrarDicionario(QStringLiteral("nKivPkPb"),
                         {
                             {QStringLiteral("CODIGOCUSTOESCRIT"),
                              nEntradaLink(QStringLiteral("Custo"), 4, QStringLiteral("nKivDCCustoEscrit"),
                                           QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("DESCRCUSTOESCRIT"))},
                             {QStringLiteral("CONTACTB"), nEntradaCodigo(QStringLiteral("Conta Contábil"), 18)},
                         });
  }
  ~TnDicionarioKivPkPb() { nRemoverDicionario(QStringLiteral("nKivPkPb")); }
} GDicionarioKivPkPb;

} // namespace
