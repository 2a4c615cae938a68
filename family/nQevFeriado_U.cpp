/*
 * Register of holidays in FERIADO, grouped by holiday table and ordered by date within each table.
 * It is edited as a grid form. It also serves as the detail that the establishment register links
 * through CODIGOTABFERIADO, and only this class is registered here.
 */
#include "nQevFeriado_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nQevComum_U.h"

TnQevDMFeriado::TnQevDMFeriado(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOTABFERIADO,t_t.DATAFERIADO,t_t.DESCRFERIADO from FERIADO t_t "
                                    "ORDER BY t_t.CODIGOTABFERIADO,t_t.DATAFERIADO"));
  ds->SetCaption(QStringLiteral("Feriados"));
  ds->TipoForm = ntfCadGrid;
  ds->MsgDelete = QStringLiteral("Confirma a exclusão do feriado?");
  TnField *tabela = Campo<TnIntegerField>(QStringLiteral("CODIGOTABFERIADO"));
  // The dictionary definition comes first, so the label and required flag set after it replace
  // what it gave.
  PegarDefinicao(tabela, QStringLiteral("CODIGOTABFERIADO"));
  tabela->Definicao().Label = QStringLiteral("Tabela");
  tabela->Definicao().Requerido = true;
  TnField *data = Campo<TnDateField>(QStringLiteral("DATAFERIADO"));
  data->Definicao().Label = QStringLiteral("Data");
  data->Definicao().Hint = QStringLiteral("Informe a data do feriado");
  data->Definicao().Requerido = true;
  // A date control for the holiday date; the description is the only field left optional.
  data->Definicao().TipoControle = ntcData;
  TnField *descr = Campo<TnStringField>(QStringLiteral("DESCRFERIADO"), 60);
  descr->Definicao().Label = QStringLiteral("Descrição");
  descr->Definicao().Hint = QStringLiteral("Informe a descrição do feriado");
}

QList<TnMenuEntrada> TnQevDMFeriado::EntradasMenu() { return {nQevEntradaMenu(QStringLiteral("Feriados"), 30)}; }

namespace {
TnRegistroUnidade RegistroQevFeriado{nClasse<TnQevDMFeriado>(QStringLiteral("TnQevDMFeriado"))};
} // namespace
