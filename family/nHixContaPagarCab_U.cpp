/*
 * Builds the accounts-payable header register over HIXCONTAPAGARCAB. The constructor sets the
 * SELECT, the caption and the delete confirmation, then gives each of the seven columns a label
 * and a hint through definir. On the code and supplier columns it also sets input rules on the
 * definition that definir returns. ConfigurarCampo keeps the base configuration and then turns off
 * editing of the code.
 */
#include "nHixContaPagarCab_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"

namespace {
// Returns the definition itself, not a copy, so the caller can set further attributes such as
// Requerido on it.
TnFieldDefinicao &definir(TnField *campo, const QString &label, const QString &hint) {
  TnFieldDefinicao &d = campo->Definicao();
  d.Label = label;
  d.Hint = hint;
  return d;
}
} // namespace

TnHixDMHIXContaPagarCab::TnHixDMHIXContaPagarCab(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOCONTAPAGARCAB,t_t.NUMERONF,t_t.SERIENF,"
                                    "t_t.DATALANCAMENTOPAGCAB,t_t.DATAENTRADAPAGCAB,t_t.VALORPAGCAB,"
                                    "t_t.CODIGOPESSOAFIN from HIXCONTAPAGARCAB t_t "
                                    "ORDER BY t_t.CODIGOCONTAPAGARCAB"));
  ds->SetCaption(QStringLiteral("Contas a Pagar"));
  // The text the user is asked to confirm before a header is deleted.
  ds->MsgDelete = QStringLiteral("Confirma a exclusão da conta a pagar?");

  TnFieldDefinicao &codigo = definir(Campo<TnIntegerField>(QStringLiteral("CODIGOCONTAPAGARCAB")),
                                     QStringLiteral("Código"), QStringLiteral("Código da conta a pagar"));
  codigo.Requerido = true;
  codigo.AutoIncrementar = true;
  codigo.CaracteresPermitidos = QStringLiteral("0-9");
  // Digits only and at most 9 of them: the largest value, 999,999,999, stays within the range of
  // an integer field.
  codigo.Tamanho = 9;
  definir(Campo<TnStringField>(QStringLiteral("NUMERONF"), 20), QStringLiteral("Número Nota"),
          QStringLiteral("Informe o número da nota fiscal"));
  definir(Campo<TnStringField>(QStringLiteral("SERIENF"), 3), QStringLiteral("Série"),
          QStringLiteral("Informe a série da nota fiscal"));
  TnField *lancamento = Campo<TnDateField>(QStringLiteral("DATALANCAMENTOPAGCAB"));
  // The date definition named DICDATA is applied first. definir runs afterwards, so its label and
  // hint are the last ones written.
  PegarDefinicao(lancamento, QStringLiteral("DICDATA"));
  definir(lancamento, QStringLiteral("Data Lançamento"), QStringLiteral("Informe a data de lançamento"));
  TnField *entrada = Campo<TnDateField>(QStringLiteral("DATAENTRADAPAGCAB"));
  PegarDefinicao(entrada, QStringLiteral("DICDATA"));
  definir(entrada, QStringLiteral("Data Entrada"), QStringLiteral("Informe a data de entrada"));
  TnField *valor = Campo<TnFMTBCDField>(QStringLiteral("VALORPAGCAB"), 18, 2);
  // Money is shown with thousands grouping and two decimals: 1234.5 displays as 1,234.50, with the
  // locale's separators.
  valor->SetDisplayFormat(QStringLiteral("#,##0.00"));
  definir(valor, QStringLiteral("Valor"), QStringLiteral("Informe o valor a pagar"));
  TnFieldDefinicao &pessoa =
      definir(Campo<TnIntegerField>(QStringLiteral("CODIGOPESSOAFIN")), QStringLiteral("Fornecedor"),
              QStringLiteral("Código do fornecedor no financeiro"));
  // The supplier code follows the same digit and length rule as the header code, but it is neither
  // required nor auto-incremented.
  pessoa.CaracteresPermitidos = QStringLiteral("0-9");
  pessoa.Tamanho = 9;
}

void TnHixDMHIXContaPagarCab::ConfigurarCampo(const TnRemetente &sender) {
  // The base configuration runs first, so the disabling below is applied on top of it.
  TnDMClientDataSet::ConfigurarCampo(sender);
  if (sender.Registro())
    EdEnabledField(QStringLiteral("CODIGOCONTAPAGARCAB"), false);
}

namespace {
TnRegistroUnidade RegistroHixContaPagarCab{nClasse<TnHixDMHIXContaPagarCab>(QStringLiteral("TnHixDMHIXContaPagarCab"))};
} // namespace
