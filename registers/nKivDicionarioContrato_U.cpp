// The library's data dictionary entries of the social contracts and minutes,
// registered when the library is opened and removed when it is unloaded:
// contract models and kinds of contract are picked in their consultations;
// the nominal value of a quota and the text of a minute are shared
// definitions.
#include "nDicionario_U.h"
#include "nKivCampos_U.h"

namespace {

const QString BibliotecaDicionarioContrato = QStringLiteral("nKivPk.contrato");

struct TnKivDicionarioContrato {
  TnKivDicionarioContrato() {
    TnFieldDefinicao valorCotas;
    valorCotas.Label = QStringLiteral("Valor Nominal Cotas");
    valorCotas.Hint = QStringLiteral("Informe o valor nominal das cotas");
    valorCotas.Digitos = 14;
    valorCotas.Escala = 2;
    TnFieldDefinicao texto;
    texto.Label = QStringLiteral("Texto");
    texto.TipoControle = ntcRichEditEditor;

    nRegistrarDicionario(
        BibliotecaDicionarioContrato,
        {
            {QStringLiteral("CODIGOMODCONTR"),
             nKivEntradaLink(QStringLiteral("Modelo Contrato"), 4, QStringLiteral("nKivDCModeloContrato"),
                  QStringLiteral("CODIGOMODCONTR"), QStringLiteral("DESCRMODCONTR"),
                  QStringLiteral("Informe o código do modelo do contrato"))},
            {QStringLiteral("CODIGOTIPOCONTR"),
             nKivEntradaLink(QStringLiteral("Tipo Contrato Social"), 4, QStringLiteral("nKivDCTipoContrSocial"),
                  QStringLiteral("CODIGOTIPOCONTR"), QStringLiteral("DESCRTIPOCONTR"),
                  QStringLiteral("Informe o código do tipo do contrato social"))},
            {QStringLiteral("VALORNOMINALCOTAS"), valorCotas},
            {QStringLiteral("DETALHNOTAEXPLICA"), texto},
        });
  }
  ~TnKivDicionarioContrato() { nRemoverDicionario(BibliotecaDicionarioContrato); }
} GKivDicionarioContrato;

} // namespace
