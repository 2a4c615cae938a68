/*
 * Defines the register of tasks per establishment (TAREFAESTAB). A static field table gives each
 * column its definition, for both the register and its consultation. The constructor sets the
 * dataset's SELECT, caption, consultation and reports, binds the six field pointers, and then
 * applies the table to every field. ValidarDado reads the task's type and period from TAREFA. It
 * refuses a task of type 1, clears the day when the period is 0, and refuses a day above the
 * period's limit. The class is registered under its name when the unit loads.
 */
#include "nKivDMTarefaEstab_U.h"
#include "nConverterValor_U.h"
#include "nKivCampos_U.h"
#include "nKivDatasTarefa_U.h"

#include "nAction_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"

namespace {

const QString CLASSE_DMTAREFAESTAB = QStringLiteral("TnKivDMTarefaEstab");
const QString CAPTION = QStringLiteral("Tarefas por Filial");

} // namespace

namespace {
// The columns of a branch task: the dictionary entry each starts from and what the register sets over it.
const TnTabelaCampos &CamposTarefaEstab() {
  // Built once on first use and shared by every field definition. A column without an entry here
  // keeps only its dictionary definition.
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOEMPRESA"), nKivCodigoRequerido(QStringLiteral("CODIGOEMPRESA"))},
      {QStringLiteral("CODIGOESTAB"), nKivCodigoRequerido(QStringLiteral("CODIGOESTAB"))},
      {QStringLiteral("CODIGOTAREFA"), nKivCodigoRequerido(QStringLiteral("CODIGOTAREFA"))},
      {QStringLiteral("CODIGOUSUARIORESP"), nKivUsuarioResponsavel()},
      {QStringLiteral("PERIODOTAREFADIA"), {QStringLiteral("PERIODOTAREFADIA"), [](TnFieldDefinicao &d) {
         d.Digitos = 4;
       }}},
      {QStringLiteral("PREVISAOHORA"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Previsão Tempo em Horas (de relógio)");
         d.Digitos = 6;
         // The column holds minutes, which are typed and shown as clock hours: 90 is shown as
         // 1:30.
         d.TipoDado = ntdMinutoParaHoras;
         d.Hint = QStringLiteral("Previsão do tempo que será gasto em horas de relógio, ou seja, 1:30 = 90 minutos");
       }}},
  };
  return tabela;
}
} // namespace

// Matches the field by name against the table, so the consultation's own fields get the same
// definitions as the register's.
void nKivDefinirCampoTarefaEstab(TnField *campo) { nDefinirCampo(campo, CamposTarefaEstab()); }

TnKivDMTarefaEstab::TnKivDMTarefaEstab(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOTAREFA,t_t.CODIGOUSUARIORESP,t_t.PERIODOTAREFADIA,"
      "t_t.PREVISAOHORA from TAREFAESTAB t_t ORDER BY t_t.CODIGOEMPRESA,t_t. CODIGOESTAB,t_t. CODIGOTAREFA"));
  ds->SetCaption(CAPTION);
  ds->SetCadCons(QStringLiteral("nKivDCTarefaEstab"));
  ds->Relatorios << QStringLiteral("nKivRREstabTarefa") << QStringLiteral("nKivRRTarefaEstab")
                 << QStringLiteral("nKivRREmpresaTarefaporUsuario");

  nClientDataSetCODIGOEMPRESA = Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  nClientDataSetCODIGOESTAB = Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  nClientDataSetCODIGOTAREFA = Campo<TnIntegerField>(QStringLiteral("CODIGOTAREFA"));
  nClientDataSetCODIGOUSUARIORESP = Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIORESP"));
  nClientDataSetPERIODOTAREFADIA = Campo<TnSmallIntField>(QStringLiteral("PERIODOTAREFADIA"));
  nClientDataSetPREVISAOHORA = Campo<TnIntegerField>(QStringLiteral("PREVISAOHORA"));
  // Runs after the fields are bound, so every field of the SELECT, including any without a
  // pointer, gets its definition.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoTarefaEstab(ds->Fields(i));

}

QList<TnMenuEntrada> TnKivDMTarefaEstab::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION,
           .Categoria = QStringLiteral("10 Cadastros\\10 Tarefas"),
           .Indice = 40,
           .Separador = true,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\05 -Tarefas"),
           .IndiceForm = 30}};
}

// Key columns separated by ";", in the same order as the SELECT's ORDER BY.
QString TnKivDMTarefaEstab::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTAREFA"); }

void TnKivDMTarefaEstab::ValidarDado() {
  // The inherited checks run first; the task rules below only add to them.
  TnDMClientDataSet::ValidarDado();
  // The task's type and period, the code bound as a value.
  const QVariant tarefa = nDMSQLDataSet().PegarValorCampo(
      QStringLiteral("TAREFA"), QStringLiteral("TIPOTAREFA,PERIODOTAREFA"),
      QStringLiteral("CODIGOTAREFA = :pCodigoTarefa"),
      TnParams{{QStringLiteral("pCodigoTarefa"), nClientDataSetCODIGOTAREFA->AsLargeInt()}});
  // A task that does not exist gives no period and no day check (the
  // database's foreign key refuses the row).
  if (nValorNulo(tarefa))
    return;
  // The two columns come back as one list in the order they were asked for: type, then period.
  const QVariantList valores = tarefa.toList();
  if (valores.size() < 2)
    return;
  // A null type is accepted; only type 1 is refused.
  if (!nValorNulo(valores[0]) && valores[0].toInt() == 1)
    throw EnField(nClientDataSetCODIGOTAREFA, nMsg(QStringLiteral("nKivSTipoNotSintetico")));
  if (nValorNulo(valores[1]))
    return;
  const int periodo = valores[1].toInt();
  // Period 0 clears whatever day was typed rather than refusing it.
  if (periodo == 0) {
    nClientDataSetPERIODOTAREFADIA->Clear();
    return;
  }
  // A limit of 0 or less means no bound. With a limit of 7, day 8 is refused, and the limit and
  // "Dia Tarefa" go into the message.
  const int limite = nLimiteDiaPeriodo(periodo);
  if (limite > 0 && !nClientDataSetPERIODOTAREFADIA->IsNull() &&
      nClientDataSetPERIODOTAREFADIA->AsInteger() > limite)
    throw EnField(nClientDataSetPERIODOTAREFADIA, nMsg(QStringLiteral("nKivSValorPeriodoDiaInvalido")),
                  {QString::number(limite), QStringLiteral("Dia Tarefa")});
}

namespace {
// Registers the class under CLASSE_DMTAREFAESTAB during static initialization.
TnRegistroUnidade RegistroKivDMTarefaEstab{nClasse<TnKivDMTarefaEstab>(CLASSE_DMTAREFAESTAB)};
} // namespace
