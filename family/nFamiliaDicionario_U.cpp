// Data dictionary entries of the family's registries: the codes that other
// tables use to name a partner, a client, a person, an office or an office
// service, each picked in its consultation and shown with its name; and the
// parts of a phone number. All are typed in digits.
#include "nDicionario_U.h"

namespace {
const QString Biblioteca = QStringLiteral("nFamilia");

// A code picked in its consultation.
TnFieldDefinicao consulta(const QString &label, int digitos, const QString &classe, const QString &chave,
                          const QString &mostrar) {
  TnFieldDefinicao d = nEntradaLink(label, digitos, classe, chave, mostrar);
  d.Hint = QStringLiteral("Informe o código (F3 consulta)");
  return d;
}

struct TnDicionarioFamilia {
  TnDicionarioFamilia() {
    nRegistrarDicionario(
        Biblioteca,
        {
            // A partner is a partner of one company: picked among that
            // company's partners.
            {QStringLiteral("CODIGOSOCIO"),
             consulta(QStringLiteral("Sócio"), 4, QStringLiteral("nQevDCSocio"),
                      QStringLiteral("CODIGOEMPRESA;CODIGOSOCIO"), QStringLiteral("NOMESOCIO"))},
            {QStringLiteral("CODIGOCLIENTE"),
             consulta(QStringLiteral("Cliente"), 9, QStringLiteral("nWixDCCliente"), QStringLiteral("CODIGOCLIENTE"),
                      QStringLiteral("RAZAOSOCIALCLIENTE"))},
            {QStringLiteral("CODIGOPESSOA"), consulta(QStringLiteral("Pessoa"), 9, QStringLiteral("nQevDCPessoa"),
                                                      QStringLiteral("CODIGOPESSOA"), QStringLiteral("NOMEPESSOA"))},
            {QStringLiteral("CODIGOESCRIT"),
             consulta(QStringLiteral("Escritório"), 4, QStringLiteral("nWixDCEscritorio"),
                      QStringLiteral("CODIGOESCRIT"), QStringLiteral("NOMEESCRIT"))},
            {QStringLiteral("CODIGOSERVICOESCRIT"),
             consulta(QStringLiteral("Serviço Escritório"), 4, QStringLiteral("nWixDCServicoEscrit"),
                      QStringLiteral("CODIGOSERVICOESCRIT"), QStringLiteral("DESCRSERVICOESCRIT"))},
            {QStringLiteral("DDDFONEESTAB"), nEntradaCodigo(QStringLiteral("DDD"), 3)},
            {QStringLiteral("NUMEROFONEESTAB"), nEntradaCodigo(QStringLiteral("Fone"), 9)},
            {QStringLiteral("RAMAL"), nEntradaCodigo(QStringLiteral("Ramal"), 4)},
        });
  }
  ~TnDicionarioFamilia() { nRemoverDicionario(Biblioteca); }
} GDicionarioFamilia;
} // namespace
