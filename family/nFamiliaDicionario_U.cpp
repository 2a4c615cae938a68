// Data dictionary entries of the family's registries: the codes that other
// tables use to name a partner, a client, a person, an office or an office
// service, each picked in its consultation and shown with its name; and the
// parts of a phone number, typed in digits; the events of a company's status
// history and their reasons, chosen by name.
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

// A code chosen by its name in a combo box.
TnFieldDefinicao lista(const QString &label, const QString &valores) {
  TnFieldDefinicao d;
  d.Label = label;
  d.TipoControle = ntcComboBox;
  d.SetListaValores(valores);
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
            // The events of a company's status history and their reasons.
            {QStringLiteral("DICTIPOEVENTOHISTORICO"),
             lista(QStringLiteral("Tipo Evento"),
                   QStringLiteral("Abertura=1;Alteração=2;Paralisação=3;Reativação=4;Baixa=5"))},
            {QStringLiteral("DICMOTIVOHISTORICO"),
             lista(QStringLiteral("Motivo"),
                   QStringLiteral("Normal=1;Pedido do cliente=2;Determinação legal=3;Outros=9"))},
        });
  }
  ~TnDicionarioFamilia() { nRemoverDicionario(Biblioteca); }
} GDicionarioFamilia;
} // namespace
