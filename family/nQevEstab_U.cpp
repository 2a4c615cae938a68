/*
 * Register and consultation over ESTAB, keyed by company and establishment. They share the field
 * setup, but only the register gets the holiday table field. It also links TnQevDMFeriado as a
 * detail through that field once the module is created. Each class names the other through
 * SetCadCons.
 */
#include "nQevEstab_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nQevComum_U.h"

namespace {
void camposQevEstab(TnDMClientDataSet *dm, bool consulta) {
  TnField *empresa = dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  // The company field takes its definition from the CODIGOEMPRESA dictionary entry; its required
  // flag and hint are then set over it.
  PegarDefinicao(empresa, QStringLiteral("CODIGOEMPRESA"));
  empresa->Definicao().Requerido = true;
  empresa->Definicao().Hint = QStringLiteral("Informe a empresa (F3 consulta)");
  TnField *estab = dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  TnFieldDefinicao &d = estab->Definicao();
  d.Label = QStringLiteral("Estabelecimento");
  d.Hint = QStringLiteral("Informe o código do estabelecimento na empresa");
  d.Requerido = true;
  d.CaracteresPermitidos = QStringLiteral("0-9");
  d.Tamanho = 6;
  TnField *nome = dm->Campo<TnStringField>(QStringLiteral("NOMEESTAB"), 50);
  nome->Definicao().Label = QStringLiteral("Nome");
  nome->Definicao().Hint = QStringLiteral("Informe o nome do estabelecimento");
  nome->Definicao().Requerido = true;
  // The consultation stops here: its query does not select CODIGOTABFERIADO, so it has no field
  // for the table.
  if (consulta)
    return;
  // Picked among the holiday tables registered (a table that does not exist
  // is refused when the record is saved).
  TnField *tabela = dm->Campo<TnIntegerField>(QStringLiteral("CODIGOTABFERIADO"));
  // The table field takes its definition from the dictionary entry of the same name, and only its
  // hint is replaced.
  PegarDefinicao(tabela, QStringLiteral("CODIGOTABFERIADO"));
  tabela->Definicao().Hint = QStringLiteral("Informe a tabela de feriados que move os vencimentos (F3 consulta)");
}
} // namespace

TnQevDMEstab::TnQevDMEstab(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.NOMEESTAB,t_t.CODIGOTABFERIADO "
                                    "from ESTAB t_t ORDER BY t_t.CODIGOEMPRESA,t_t.CODIGOESTAB"));
  ds->SetCaption(QStringLiteral("Estabelecimentos"));
  ds->SetCadCons(QStringLiteral("nQevDCEstab"));
  ds->MsgDelete = QStringLiteral("Confirma a exclusão do estabelecimento?");
  camposQevEstab(this, false);
}

void TnQevDMEstab::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  // Added after the base DataModuleCreate; the holidays are matched on CODIGOTABFERIADO on both
  // sides.
  AddInfoDetalhe(QStringLiteral("TnQevDMFeriado"), QStringLiteral("CODIGOTABFERIADO"),
                 QStringLiteral("CODIGOTABFERIADO"));
}

// Menu index 20 places it after companies (10) and before holidays (30).
QList<TnMenuEntrada> TnQevDMEstab::EntradasMenu() { return {nQevEntradaMenu(QStringLiteral("Estabelecimentos"), 20)}; }

TnQevDCEstab::TnQevDCEstab(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB from ESTAB "
                                    "ORDER BY CODIGOEMPRESA, CODIGOESTAB"));
  ds->SetCaption(QStringLiteral("Estabelecimentos"));
  ds->SetCadCons(QStringLiteral("nQevDMEstab"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  camposQevEstab(this, true);
  // An index over two fields lists them separated by ";", matching the two-field primary key.
  nDefinirIndices(this, {QStringLiteral("Empresa / Estabelecimento=CODIGOEMPRESA;CODIGOESTAB"),
                         QStringLiteral("Nome=NOMEESTAB")});
}

namespace {
TnRegistroUnidade RegistroQevEstab{nClasse<TnQevDMEstab>(QStringLiteral("TnQevDMEstab")),
                           nClasse<TnQevDCEstab>(QStringLiteral("TnQevDCEstab"))};
} // namespace
