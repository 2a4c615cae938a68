// The library's data dictionary entries of the contacts, registered when the
// library is opened and removed when it is unloaded: a contact is picked in
// the consultation of contacts with their phones; forms and types of contact
// in their consultations.
#include "nDicionario_U.h"
#include "nKivCampos_U.h"

namespace {

const QString Biblioteca = QStringLiteral("nKivPk.contato");

struct TnKivDicionarioContato {
  TnKivDicionarioContato() {
    TnFieldDefinicao email;
    email.Label = QStringLiteral("E-mail");
    email.Tamanho = 1000;
    email.Hint = QStringLiteral("Informe o e-mail do contato");

    nRegistrarDicionario(
        Biblioteca,
        {
            {QStringLiteral("CODIGOCONTATO"),
             nKivEntradaLink(QStringLiteral("Código Contato"), 6, QStringLiteral("nKivDCContatoComFone"),
                  QStringLiteral("CODIGOCONTATO"), QStringLiteral("NOMECONTATO"),
                  QStringLiteral("Informe o código do contato"))},
            {QStringLiteral("EMAILCONTATO"), email},
            {QStringLiteral("CODIGOFORMACONTATO"),
             nKivEntradaLink(QStringLiteral("Forma Contato"), 4, QStringLiteral("nKivDCContatoForma"),
                  QStringLiteral("CODIGOFORMACONTATO"), QStringLiteral("DESCRFORMACONTATO"),
                  QStringLiteral("Informe o código da forma de contato"))},
            {QStringLiteral("CODIGOTIPOCONTATO"),
             nKivEntradaLink(QStringLiteral("Tipo Contato"), 4, QStringLiteral("nKivDCContatoTipo"),
                  QStringLiteral("CODIGOTIPOCONTATO"), QStringLiteral("DESCRTIPOCONTATO"),
                  QStringLiteral("Informe o código do tipo de contato"))},
        });
  }
  ~TnKivDicionarioContato() { nRemoverDicionario(Biblioteca); }
} GKivDicionarioContato;

} // namespace
