// Data dictionary entries of the library nKivPkPb: the activity, the office
// cost and the accounting account a cost is tied to, the status of time
// counting and the origin of a time of use.
#include "nDicionario_U.h"

namespace {

struct TnDicionarioKivPkPb {
  TnDicionarioKivPkPb() {
    // The activity, typed as a code or picked in the activity consultation.
    // The entry has no range: rows that name no activity carry 0 (the time
    // of use and the printing log write it); the activity register limits its
    // own codes.
    nRegistrarDicionario(QStringLiteral("nKivPkPb"),
                         {
                             {QStringLiteral("CODIGOATIVIDADE"),
                              nEntradaLink(QStringLiteral("Atividade"), 4, QStringLiteral("nKivDCAtividade"),
                                           QStringLiteral("CODIGOATIVIDADE"), QStringLiteral("DESCRATIVIDADE"))},
                             {QStringLiteral("CODIGOCUSTOESCRIT"),
                              nEntradaLink(QStringLiteral("Custo"), 4, QStringLiteral("nKivDCCustoEscrit"),
                                           QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("DESCRCUSTOESCRIT"))},
                             {QStringLiteral("CONTACTB"), nEntradaCodigo(QStringLiteral("Conta Contábil"), 18)},
                         });
    // Whether time counting is configured (the time-count configuration).
    {
      TnFieldDefinicao status;
      status.Label = QStringLiteral("Status");
      status.TipoControle = ntcComboBox;
      status.SetListaValores(QStringLiteral("Não Configurada=0;Configurada e Ativa=1"));
      status.Tamanho = 20;
      nRegistrarDicionario(QStringLiteral("nKivPkPb"), {{QStringLiteral("STATUS"), status}});
    }
    // Where a time of use came from: counted by the log service, typed,
    // imported, or a counted row that a user edited.
    {
      TnFieldDefinicao origem;
      origem.Label = QStringLiteral("Origem Dado");
      origem.TipoControle = ntcComboBox;
      origem.SetListaValores(QStringLiteral("Calculado=1;Digitado=2;Importado=3;Alterado=4"));
      origem.Tamanho = 10;
      nRegistrarDicionario(QStringLiteral("nKivPkPb"), {{QStringLiteral("ORIGEMDADO"), origem}});
    }
  }
  ~TnDicionarioKivPkPb() { nRemoverDicionario(QStringLiteral("nKivPkPb")); }
} GDicionarioKivPkPb;

} // namespace
