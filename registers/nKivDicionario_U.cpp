// The library's data dictionary entries, registered when the library is
// opened and removed when it is unloaded. The task code is a lookup to the
// task consultation wherever another table refers to a task.
#include "nDicionario_U.h"

namespace {

TnFieldDefinicao entrada(const QString &label, TnTipoControle controle, int digitos, const QString &hint = {}) {
  TnFieldDefinicao d;
  d.Label = label;
  d.Hint = hint;
  d.TipoControle = controle;
  d.Digitos = digitos;
  d.Tamanho = digitos;
  return d;
}

struct TnKivDicionario {
  TnKivDicionario() {
    TnFieldDefinicao tarefa = nEntradaLink(QStringLiteral("Código Tarefa"), 4, QStringLiteral("nKivDCTarefa"),
                                           QStringLiteral("CODIGOTAREFA"), QStringLiteral("DESCRTAREFA"));
    tarefa.Hint = QStringLiteral("Informe o código da tarefa");

    TnFieldDefinicao dia = nEntradaCodigo(QStringLiteral("Dia Tarefa"), 4);
    dia.Hint = QStringLiteral("Informe o dia da tarefa dentro do período (vazio ou 0: o último dia do período)");

    TnFieldDefinicao vencimento =
        entrada(QStringLiteral("Vencimento em Sáb./Dom./Feriado"), ntcComboBox, 4,
                QStringLiteral("Informe como o vencimento que cair em sábado, domingo ou feriado é deslocado"));
    vencimento.SetListaValores(QStringLiteral("Não Deslocar=0;Antecipar=1;Postergar=2"));

    // A printed form type, typed as a code or picked in its consultation.
    TnFieldDefinicao tipoForm = nEntradaLink(QStringLiteral("Tipo Formulário"), 4,
                                             QStringLiteral("nKivDCTipoFormulario"), QStringLiteral("CODIGOTIPOFORM"),
                                             QStringLiteral("DESCRTIPOFORM"));
    tipoForm.Minimo = 1;
    tipoForm.Maximo = 9999;
    tipoForm.MsgLimite = QStringLiteral("Código do tipo de formulário inválido!");

    nRegistrarDicionario(QStringLiteral("nKivPk"), {
                                                       {QStringLiteral("CODIGOTAREFA"), tarefa},
                                                       {QStringLiteral("PERIODOTAREFADIA"), dia},
                                                       {QStringLiteral("VCTOSABDOMFER"), vencimento},
                                                       {QStringLiteral("CODIGOTIPOFORM"), tipoForm},
                                                   });
  }
  ~TnKivDicionario() { nRemoverDicionario(QStringLiteral("nKivPk")); }
} GKivDicionario;

} // namespace
