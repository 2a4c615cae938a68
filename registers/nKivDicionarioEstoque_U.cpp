// The library's data dictionary entries of the office's stock, registered
// when the library is opened and removed when it is unloaded: a material is
// picked in the consultation of materials and shown with its description; a
// unit of measure in the consultation of units and shown with its
// abbreviation.
#include "nDicionario_U.h"
#include "nKivCampos_U.h"

namespace {

const QString BibliotecaDicionarioEstoque = QStringLiteral("nKivPk.estoque");

struct TnKivDicionarioEstoque {
  TnKivDicionarioEstoque() {
    nRegistrarDicionario(
        BibliotecaDicionarioEstoque,
        {
            {QStringLiteral("CODIGOMATLESCRIT"),
             nKivEntradaLink(QStringLiteral("Material"), 4, QStringLiteral("nKivDCMatlEscrit"),
                             QStringLiteral("CODIGOMATLESCRIT"), QStringLiteral("DESCRMATLESCRIT"),
                             QStringLiteral("Informe o código do material"))},
            {QStringLiteral("CODIGOUNIDMED"),
             nKivEntradaLink(QStringLiteral("Unidade Medida"), 4, QStringLiteral("nKivDCUnidadeMedida"),
                             QStringLiteral("CODIGOUNIDMED"), QStringLiteral("SIGLAUNIDMED"),
                             QStringLiteral("Informe o código da unidade de medida"))},
        });
  }
  ~TnKivDicionarioEstoque() { nRemoverDicionario(BibliotecaDicionarioEstoque); }
} GKivDicionarioEstoque;

} // namespace
