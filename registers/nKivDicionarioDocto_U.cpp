// The library's data dictionary entries of the documents, registered when
// the library is opened and removed when it is unloaded: a document type is
// picked in the consultation of types and shown with its description.
#include "nKivCampos_U.h"

namespace {

const QString BibliotecaDicionarioDocto = QStringLiteral("nKivPk.docto");

struct TnKivDicionarioDocto {
  TnKivDicionarioDocto() {
    const TnFieldDefinicao tipo =
        nKivEntradaLink(QStringLiteral("Tipo Documento"), 4, QStringLiteral("nKivDCTipoDocto"),
                        QStringLiteral("CODIGOTIPODOCTO"), QStringLiteral("DESCRTIPODOCTO"),
                        QStringLiteral("Informe o código do tipo de documento"));

    TnFieldDefinicao pagina;
    pagina.Label = QStringLiteral("Página Internet");
    pagina.Tamanho = 100;
    pagina.Hint = QStringLiteral("Informe o endereço da página na internet");

    nRegistrarDicionario(BibliotecaDicionarioDocto, {
                                         {QStringLiteral("CODIGOTIPODOCTO"), tipo},
                                         {QStringLiteral("PAGINAINTERESTAB"), pagina},
                                     });
  }
  ~TnKivDicionarioDocto() { nRemoverDicionario(BibliotecaDicionarioDocto); }
} GKivDicionarioDocto;

} // namespace
