/*
 * Maintains the register of tasks (table TAREFA) as a classified chart: FPlano, built from
 * PlanoTarefas, handles the synthetic/analytic type and the classification code, and each dataset
 * event is passed to it after the inherited handling. The column table CamposTarefa gives each
 * TAREFA column its label, control, limits and value list. ConfigurarCampo,
 * ConfigurarAutoRequerido and ConfigurarAutoValor keep the period fields consistent with the type
 * and the period, and ValidarPeriodo, ValidarDado and ValidarUso refuse bad rows and deletions of
 * tasks in use. The detail button edits the extra-field definitions stored in CAMPOTAREFA through
 * a replaceable editor factory.
 */
#include "nKivDMTarefa_U.h"
#include "nKivDatasTarefa_U.h"

#include "nAction_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqFormCfgParam_U.h"
#include "npqPowerParam_U.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Class name the register is recorded under by RegistroKivDMTarefa at the end of the file.
const QString CLASSE_DMTAREFA = QStringLiteral("TnKivDMTarefa");
const QString ACT_DETALHE = QStringLiteral("actDetalhe_Tarefa");

// Tables whose rows refer to a task; a task they use cannot be deleted.
const QStringList TABELAS_USO = {QStringLiteral("TAREFAESTAB"), QStringLiteral("TAREFAMOVIM")};

// True when nCodigoEmUso finds `codigo` in column CODIGOTAREFA of `tabela`; used both for the
// type-change check and for the delete check.
bool TarefaUsadaEm(const QString &tabela, qint64 codigo) {
  return nCodigoEmUso(tabela, QStringLiteral("CODIGOTAREFA"), codigo);
}

// A field counts as empty when it is null or its text is only blanks, so a months list of spaces
// fails the monthly check.
bool VazioDMTarefa(const TnField *f) { return f->IsNull() || f->AsString().trimmed().isEmpty(); }

// Caption of the day control by period.
QString CaptionDia(int periodo) {
  // Follows the PERIODOTAREFA value list: 1 Semanal, 2 Decendial, 3 Quinzenal, 4 Mensal. Any other
  // value, 0 (Indefinido) included, gets the neutral caption; for example 3 gives "Dia Quinzena".
  switch (periodo) {
  case 1:
    return QStringLiteral("Dia Semana");
  case 2:
    return QStringLiteral("Dia Decêndio");
  case 3:
    return QStringLiteral("Dia Quinzena");
  case 4:
    return QStringLiteral("Dia Mês");
  default:
    return QStringLiteral("Dia Tarefa");
  }
}

// The framework's parameter-set editor in the register's terms.
class TnEditorCamposPadrao : public TnKivEditorCamposTarefa {
public:
  // The editor only forwards to a TnpqFormCfgParam it owns; DetalheTarefaClick calls
  // LoadFromParam, ShowModal and SaveToParam in that order.
  void LoadFromParam(TnpqPowerParam *conjunto) override { FForm.LoadFromParam(conjunto); }
  // Returns the form's exec result unchanged; DetalheTarefaClick saves only when it is 1.
  int ShowModal() override { return FForm.exec(); }
  void SaveToParam(TnpqPowerParam *conjunto) override { FForm.SaveToParam(conjunto); }

private:
  TnpqFormCfgParam FForm;
};

// Default factory, stored in the static returned by nKivCriarEditorCamposTarefa.
std::unique_ptr<TnKivEditorCamposTarefa> CriarEditorPadrao() { return std::make_unique<TnEditorCamposPadrao>(); }

} // namespace

// The factory lives in a function-local static and is returned by non-const reference, so callers
// can assign another factory; every later DetalheTarefaClick then builds its editor with it.
TnKivCriarEditorCampos &nKivCriarEditorCamposTarefa() {
  static TnKivCriarEditorCampos criar = CriarEditorPadrao;
  return criar;
}

// Passed to the chart as its Mascara, so the classification mask is whatever the system option
// MASCCLASSIFTAREFA holds when the chart asks for it.
QString nKivMascaraTarefa() {
  return nMascaraOpcaoSistema(QStringLiteral("MASCCLASSIFTAREFA"), QStringLiteral("nKivSTarefaSemMascara"));
}

namespace {
// The task columns: the dictionary entry each starts from and what the register sets over it.
const TnTabelaCampos &CamposTarefa() {
  // Built once on first use. Each entry maps a column to the dictionary entry it starts from
  // (empty braces where none is named) and a function that sets the register's own values over it.
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOTAREFA"), {QStringLiteral("CODIGOTAREFA"), [](TnFieldDefinicao &d) {
         d.SemLookup(); // the chart's own code
         d.Requerido = true;
         // Codes outside 1..9999 are refused with MsgLimite; new rows get the next code through
         // AutoIncrementar.
         d.Minimo = 1;
         d.Maximo = 9999;
         d.MsgLimite = QStringLiteral("Código da tarefa inválido!");
         d.AutoIncrementar = true;
       }}},
      {QStringLiteral("TIPOTAREFA"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Tipo");
         d.Requerido = true;
         // Default 2 is "Analítica" in the value list below, so a new task is analytic unless
         // changed.
         d.Padrao = 2;
         d.TipoControle = ntcComboBox;
         d.SetListaValores(QStringLiteral("Sintética=1;Analítica=2"));
         d.Hint = QStringLiteral("Informe o tipo da tarefa");
       }}},
      {QStringLiteral("CLASSIFTAREFA"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Classificação");
         d.Requerido = true;
         d.Tamanho = 30;
         // Only digits, comma and dot can be typed; the level structure itself is checked by
         // FPlano.
         d.CaracteresPermitidos = QStringLiteral("0-9,.");
         d.Hint = QStringLiteral("Informe a classificação da tarefa");
       }}},
      {QStringLiteral("DESCRTAREFA"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Requerido = true;
         d.Tamanho = 70;
         d.Hint = QStringLiteral("Informe a descrição da tarefa");
       }}},
      {QStringLiteral("DESCRTAREFARESUM"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição Resumida");
         d.Requerido = true;
         d.Tamanho = 30;
         d.Hint = QStringLiteral("Informe a descrição resumida da tarefa");
       }}},
      {QStringLiteral("PERIODOTAREFA"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Período");
         d.Requerido = true;
         // Default 4 is "Mensal", the only period for which the months are enabled and required.
         d.Padrao = 4;
         d.TipoControle = ntcComboBox;
         d.SetListaValores(
             QStringLiteral("Indefinido=0;Semanal=1;Decendial=2;Quinzenal=3;Mensal=4"));
         d.Hint = QStringLiteral("Informe o período da tarefa");
       }}},
      {QStringLiteral("PERIODOTAREFAMES"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Mês Ocorrência");
         d.TipoControle = ntcCheckListBox;
         d.SetListaValores(QStringLiteral("Janeiro=1;Fevereiro=2;Março=3;Abril=4;Maio=5;Junho=6;Julho=7;"
                                           "Agosto=8;Setembro=9;Outubro=10;Novembro=11;Dezembro=12"));
         d.LetrasCaption = 3; // "Jan, Fev, Mar" in lists
         d.Hint = QStringLiteral("Informe os meses em que a tarefa ocorrerá");
       }}},
      {QStringLiteral("PERIODOTAREFADIA"), {QStringLiteral("PERIODOTAREFADIA"), [](TnFieldDefinicao &d) {
         d.Digitos = 4;
         d.CaracteresPermitidos = QStringLiteral("0-9");
       }}},
      {QStringLiteral("VCTOSABDOMFER"), {QStringLiteral("VCTOSABDOMFER"), [](TnFieldDefinicao &d) {
         d.Digitos = 4;
         d.Requerido = true;
       }}},
      {QStringLiteral("CODIGOUSUARIORESP"), {QStringLiteral("CODIGOUSUARIO"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Usuário Responsável");
       }}},
      {QStringLiteral("CAMPOTAREFA"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Configuração");
         d.TipoControle = ntcMemo;
         // Hidden from the grid and form; it is edited only through the detail button
         // (DetalheTarefaClick).
         d.Oculto = true;
       }}},
  };
  return tabela;
}
} // namespace

// Used by the constructor on every dataset column; columns absent from CamposTarefa are left to
// nDefinirCampo.
void nKivDefinirCampoTarefa(TnField *campo) { nDefinirCampo(campo, CamposTarefa()); }

// ---------------------------------------------------------------- class

namespace {
// Chart definition: table, key, type and classification columns, the mask function and the
// messages FPlano shows for classification errors.
TnDefPlanoClassificado PlanoTarefas() {
  return {.Tabela = QStringLiteral("TAREFA"),
          .Chave = QStringLiteral("CODIGOTAREFA"),
          .Tipo = QStringLiteral("TIPOTAREFA"),
          .Classificacao = QStringLiteral("CLASSIFTAREFA"),
          .Mascara = nKivMascaraTarefa,
          .Textos = {.TituloExistente = QStringLiteral("Conta existente!"),
                     .FaltaTituloNivelAnterior = QStringLiteral("Falta conta título nivel anterior!"),
                     .Com1NivelDevemSerTitulo = QStringLiteral("Contas c/ 1 nível devem ser Título!"),
                     .FaltaTitulo = QStringLiteral("Falta conta título!"),
                     .NaoEncontrada = QStringLiteral("Conta não encontrada!"),
                     .AnaliticaSinteticaIgual = QStringLiteral("Classificação já existe para conta título!"),
                     .ComSubordinadasNoPlano = QStringLiteral("Conta com subordinadas no plano!")}};
}
} // namespace

// FClassifOnKeyUp is copied from FPlano, so FPlano must be declared before it in the class to be
// built first.
TnKivDMTarefa::TnKivDMTarefa(QObject *owner)
    : TnDMClientDataSet(owner), FPlano(this, PlanoTarefas()), FClassifOnKeyUp(FPlano.FClassifOnKeyUp) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOTAREFA,t_t.TIPOTAREFA,t_t.CLASSIFTAREFA,t_t.DESCRTAREFA,t_t.DESCRTAREFARESUM,"
      "t_t.PERIODOTAREFA,t_t.PERIODOTAREFAMES,t_t.PERIODOTAREFADIA,t_t.VCTOSABDOMFER,"
      "t_t.CODIGOUSUARIORESP,t_t.CAMPOTAREFA from TAREFA t_t ORDER BY t_t.CodigoTarefa"));
  ds->SetCaption(QStringLiteral("Tarefas"));
  ds->SetCadCons(QStringLiteral("nKivDCTarefa"));
  ds->Relatorios << QStringLiteral("nKivRRTarefa");

  // Every field is created before the loop below applies the column definitions to each of them.
  nClientDataSetCODIGOTAREFA = Campo<TnIntegerField>(QStringLiteral("CODIGOTAREFA"));
  nClientDataSetTIPOTAREFA = Campo<TnSmallIntField>(QStringLiteral("TIPOTAREFA"));
  nClientDataSetCLASSIFTAREFA = Campo<TnStringField>(QStringLiteral("CLASSIFTAREFA"), 30);
  nClientDataSetDESCRTAREFA = Campo<TnStringField>(QStringLiteral("DESCRTAREFA"), 70);
  nClientDataSetDESCRTAREFARESUM = Campo<TnStringField>(QStringLiteral("DESCRTAREFARESUM"), 30);
  nClientDataSetPERIODOTAREFA = Campo<TnSmallIntField>(QStringLiteral("PERIODOTAREFA"));
  // 27 characters hold the chosen months of PERIODOTAREFAMES.
  nClientDataSetPERIODOTAREFAMES = Campo<TnStringField>(QStringLiteral("PERIODOTAREFAMES"), 27);
  nClientDataSetPERIODOTAREFADIA = Campo<TnSmallIntField>(QStringLiteral("PERIODOTAREFADIA"));
  nClientDataSetVCTOSABDOMFER = Campo<TnSmallIntField>(QStringLiteral("VCTOSABDOMFER"));
  nClientDataSetCODIGOUSUARIORESP = Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIORESP"));
  nClientDataSetCAMPOTAREFA = Campo<TnMemoField>(QStringLiteral("CAMPOTAREFA"));
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoTarefa(ds->Fields(i));

  // Type and period changes re-run the field configuration, which enables or disables the period
  // fields.
  nClientDataSetTIPOTAREFA->OnChange = [this](TnField *f) { nClientDataSetTIPOTAREFAChange(f); };
  nClientDataSetPERIODOTAREFA->OnChange = [this](TnField *f) { nClientDataSetPERIODOTAREFAChange(f); };
  // FPlano connects its own handlers here, after the type and period handlers are set.
  FPlano.LigarCampos();
  nClientDataSetPERIODOTAREFADIA->OnChange = [this](TnField *f) { nClientDataSetPERIODOTAREFADIADefIntChange(f); };

}

TnKivDMTarefa::~TnKivDMTarefa() = default;

// One menu entry opening the register as a form, with Shift+Ctrl+T as shortcut.
QList<TnMenuEntrada> TnKivDMTarefa::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Tarefas"),
           .Categoria = QStringLiteral("10 Cadastros\\10 Tarefas"),
           .Indice = 10,
           .ShortCut = scShift + scCtrl + 'T',
           .Imagem = 165,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\05 Tarefas")}};
}

QString TnKivDMTarefa::ChavePrimaria() { return QStringLiteral("CODIGOTAREFA"); }

void TnKivDMTarefa::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  // The provider reads each row whole, memo included, on every database
  // kind, so nothing is left to fetch on demand here.
}

TnAction *TnKivDMTarefa::ActDetalheTarefa() const { return FActDetalhe; }

// Synthetic means TIPOTAREFA is 1 ("Sintética=1").
bool TnKivDMTarefa::Sintetica() const { return nClientDataSetTIPOTAREFA->AsInteger() == 1; }

// FActDetalhe is null until DepoisConfigurar runs on a TnFrmVisual form. The action is enabled for
// any type but 1, yet DetalheTarefaClick acts only when the type's text is "2".
void TnKivDMTarefa::HabilitarDetalhe() {
  if (FActDetalhe)
    FActDetalhe->setEnabled(!Sintetica());
}

void TnKivDMTarefa::AntesConfigurar(QWidget *form) {
  TnDMClientDataSet::AntesConfigurar(form);
  // Set after the inherited call so the day stays digits-only whatever that call configured.
  nClientDataSetPERIODOTAREFADIA->Definicao().CaracteresPermitidos = QStringLiteral("0-9");
}

void TnKivDMTarefa::DepoisConfigurar(QWidget *form) {
  // Without the inherited call.
  auto *visual = qobject_cast<TnFrmVisual *>(form);
  // The button exists only on a TnFrmVisual form; its click runs DetalheTarefaClick inside the
  // form's Executar.
  if (visual)
    FActDetalhe = visual->CriarToolButton(
        QStringLiteral("Detalhe Tarefa"), QStringLiteral("Configuração de campos extras para a tarefa"), 129,
        [this, visual](TnAction *) { visual->Executar([this] { DetalheTarefaClick(); }); }, vkF1 + 5);
  // Runs the field configuration once with the dataset as sender, then lets FPlano hook the form's
  // keys and sets the detail action's state.
  ChecarConfigurarCampo(nClientDataSet());
  FPlano.InstalarTeclado(form);
  HabilitarDetalhe();
}

void TnKivDMTarefa::ConfigurarCampo(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarCampo(sender);
  HabilitarDetalhe();
  // Beyond the inherited step and the detail action, only the record, the period or the type
  // change the period controls.
  if (!(sender.Registro() || sender == nClientDataSetPERIODOTAREFA || sender == nClientDataSetTIPOTAREFA))
    return;
  const int periodo = nClientDataSetPERIODOTAREFA->AsInteger();
  EdCaptionField(nClientDataSetPERIODOTAREFADIA, CaptionDia(periodo));
  // A synthetic task has no schedule: all five scheduling fields are disabled whatever the period.
  if (Sintetica()) {
    for (TnField *f : {nClientDataSetPERIODOTAREFA, nClientDataSetPERIODOTAREFADIA, nClientDataSetVCTOSABDOMFER,
                       nClientDataSetPERIODOTAREFAMES, nClientDataSetCODIGOUSUARIORESP})
      EdEnabledField(f, false);
    return;
  }
  EdEnabledField(nClientDataSetPERIODOTAREFA, true);
  EdEnabledField(nClientDataSetCODIGOUSUARIORESP, true);
  // Day and weekend rule apply to periods 1..4; months only to 4. Example: period 2 enables the
  // day, captioned "Dia Decêndio", and disables the months.
  const bool diaVcto = periodo >= 1 && periodo <= 4;
  EdEnabledField(nClientDataSetPERIODOTAREFADIA, diaVcto);
  EdEnabledField(nClientDataSetVCTOSABDOMFER, diaVcto);
  EdEnabledField(nClientDataSetPERIODOTAREFAMES, periodo == 4);
}

void TnKivDMTarefa::ConfigurarAutoRequerido(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoRequerido(sender);
  if (!(sender.Registro() || sender == nClientDataSetPERIODOTAREFA || sender == nClientDataSetTIPOTAREFA))
    return;
  // Synthetic: neither period nor months required. Analytic: period required, months only when the
  // period is 4.
  if (Sintetica()) {
    EdRequiredField(nClientDataSetPERIODOTAREFA, false);
    EdRequiredField(nClientDataSetPERIODOTAREFAMES, false);
  } else {
    EdRequiredField(nClientDataSetPERIODOTAREFA, true);
    EdRequiredField(nClientDataSetPERIODOTAREFAMES, nClientDataSetPERIODOTAREFA->AsInteger() == 4);
  }
}

void TnKivDMTarefa::ConfigurarAutoValor(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  // Synthetic tasks get period 0, no months and zero day and weekend rule; the period is written
  // only when it is not already 0.
  if (Sintetica()) {
    if (nClientDataSetPERIODOTAREFA->IsNull() || nClientDataSetPERIODOTAREFA->AsInteger() != 0)
      nClientDataSetPERIODOTAREFA->SetValue(0);
    nClientDataSetPERIODOTAREFAMES->Clear();
    nClientDataSetPERIODOTAREFADIA->SetValue(0);
    nClientDataSetVCTOSABDOMFER->SetValue(0);
  }
  // A null day or weekend rule becomes 0, so both always hold a number.
  if (nClientDataSetPERIODOTAREFADIA->IsNull())
    nClientDataSetPERIODOTAREFADIA->SetValue(0);
  if (nClientDataSetVCTOSABDOMFER->IsNull())
    nClientDataSetVCTOSABDOMFER->SetValue(0);
  const int periodo = nClientDataSetPERIODOTAREFA->AsInteger();
  // Period 0 (Indefinido) on an analytic task drops the schedule as the synthetic case does.
  if (!nClientDataSetPERIODOTAREFA->IsNull() && periodo == 0) {
    nClientDataSetPERIODOTAREFAMES->Clear();
    nClientDataSetPERIODOTAREFADIA->SetValue(0);
    nClientDataSetVCTOSABDOMFER->SetValue(0);
  }
  // Months survive only on monthly tasks; for example period 1 with months chosen clears them.
  if (periodo != 4)
    nClientDataSetPERIODOTAREFAMES->Clear();
}

// Day within the period's limit; months of a monthly task.
void TnKivDMTarefa::ValidarPeriodo() {
  // A limit of 0 or less means no day check for that period.
  const int periodo = nClientDataSetPERIODOTAREFA->AsInteger();
  const int limite = nLimiteDiaPeriodo(periodo);
  if (limite > 0 && nClientDataSetPERIODOTAREFADIA->AsInteger() > limite)
    throw EnField(nClientDataSetPERIODOTAREFADIA, nMsg(QStringLiteral("nKivSValorPeriodoDiaInvalido")),
                  {QString::number(limite), EstadoCampo(QStringLiteral("PERIODOTAREFADIA")).Caption});
  // A monthly task needs at least one month; a null or blank list raises nKivSMesOcorrenciaNulo on
  // the months field.
  if (periodo == 4 && VazioDMTarefa(nClientDataSetPERIODOTAREFAMES))
    throw EnField(nClientDataSetPERIODOTAREFAMES, nMsg(QStringLiteral("nKivSMesOcorrenciaNulo")));
}

void TnKivDMTarefa::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  ValidarPeriodo();
  // OldValue is invalid or null for a new row, so only an existing task whose stored type was 2
  // (analytic) is checked.
  const QVariant antes = nClientDataSetTIPOTAREFA->OldValue();
  // Turning an analytic task into a synthetic one is refused while TAREFAESTAB rows use its code;
  // TAREFAMOVIM is not consulted here.
  if (Sintetica() && antes.isValid() && !antes.isNull() && antes.toInt() == 2 &&
      TarefaUsadaEm(QStringLiteral("TAREFAESTAB"), nClientDataSetCODIGOTAREFA->AsLargeInt()))
    throw EnField(nClientDataSetTIPOTAREFA, nMsg(QStringLiteral("nKivSAlteracaoTipoFiliais")));
}

// A task in use by establishments or movements: refused here with a clear
// message rather than by the database's foreign key.
void TnKivDMTarefa::ValidarUso() {
  // The tables are checked in order and the first use found raises nKivSTarefaEmUso, attached to
  // the classification field.
  const qint64 codigo = nClientDataSetCODIGOTAREFA->AsLargeInt();
  for (const QString &tabela : TABELAS_USO)
    if (TarefaUsadaEm(tabela, codigo))
      throw EnField(nClientDataSetCLASSIFTAREFA, nMsg(QStringLiteral("nKivSTarefaEmUso")));
}

// ---------------------------------------------------------------- handlers

void TnKivDMTarefa::nClientDataSetAfterOpen(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterOpen(dataSet);
  // FPlano's hook runs after the inherited handling; every handler below keeps that order.
  FPlano.AposAbrir();
}

void TnKivDMTarefa::nClientDataSetAfterClose(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterClose(dataSet);
  FPlano.AposFechar();
}

void TnKivDMTarefa::nClientDataSetAfterInsert(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterInsert(dataSet);
  // After an insert the months are not required unless the period is already 4.
  if (nClientDataSetPERIODOTAREFA->IsNull() || nClientDataSetPERIODOTAREFA->AsInteger() != 4)
    EdRequiredField(nClientDataSetPERIODOTAREFAMES, false);
}

void TnKivDMTarefa::nClientDataSetBeforePost(TnClientDataSet *dataSet) {
  // The period's own messages come before the generic one of a required
  // field (the months are required while the task is monthly).
  if (!Sintetica())
    ValidarPeriodo();
  // The inherited checks, required fields included, run after the period check, and FPlano's
  // checks run last.
  TnDMClientDataSet::nClientDataSetBeforePost(dataSet);
  FPlano.AntesGravar();
}

void TnKivDMTarefa::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  FPlano.AposGravar();
}

void TnKivDMTarefa::nClientDataSetBeforeDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforeDelete(dataSet);
  // FPlano's checks run before the use check, so its messages come first.
  FPlano.AntesExcluir();
  ValidarUso();
}

void TnKivDMTarefa::nClientDataSetAfterDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterDelete(dataSet);
  FPlano.AposExcluir();
}

void TnKivDMTarefa::nClientDataSetAfterRefresh(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterRefresh(dataSet);
  FPlano.AposAtualizar();
}

void TnKivDMTarefa::nClientDataSetCLASSIFTAREFASetText(TnField *campo, const QString &texto) {
  // The typed classification goes to FPlano, which decides what is stored.
  FPlano.DefinirTexto(campo, texto);
}

void TnKivDMTarefa::nClientDataSetTIPOTAREFAChange(TnField *campo) { ChecarConfigurarCampo(campo); }
void TnKivDMTarefa::nClientDataSetPERIODOTAREFAChange(TnField *campo) { ChecarConfigurarCampo(campo); }
// Passes the day field as sender, which is not among the fields ConfigurarCampo acts on beyond the
// inherited step and the detail action.
void TnKivDMTarefa::nClientDataSetPERIODOTAREFADIADefIntChange(TnField *campo) { ChecarConfigurarCampo(campo); }

void TnKivDMTarefa::ClassifContaDoKeyUp(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  FPlano.ClassifContaDoKeyUp(sender, key, shift);
}

void TnKivDMTarefa::DetalheTarefaClick() {
  // Only analytic tasks (type text "2") have extra fields; for any other type the click does
  // nothing.
  if (nClientDataSetTIPOTAREFA->AsString() != QLatin1String("2"))
    return;
  auto conjunto = std::make_unique<TnpqPowerParam>();
  const QString texto = nClientDataSetCAMPOTAREFA->AsString();
  // A blank CAMPOTAREFA leaves the parameter set empty, so the editor opens with no fields.
  if (!texto.trimmed().isEmpty())
    conjunto->CriarObjeto(texto);
  std::unique_ptr<TnKivEditorCamposTarefa> editor = nKivCriarEditorCamposTarefa()();
  editor->LoadFromParam(conjunto.get());
  // Any result but 1 leaves CAMPOTAREFA untouched.
  if (editor->ShowModal() != 1)
    return;
  // The set is cleared before saving so definitions removed in the editor do not survive.
  conjunto->DeleteParams();
  editor->SaveToParam(conjunto.get());
  const QString gravado = conjunto->GravarObjeto();
  // The record is put in edit and the new text written, but not posted; these definitions are what
  // the movements register reads to split VALORMOVIM.
  nClientDataSet()->Edit();
  nClientDataSetCAMPOTAREFA->SetValue(gravado);
}

namespace {
// Records the class under CLASSE_DMTAREFA for the framework.
TnRegistroUnidade RegistroKivDMTarefa{nClasse<TnKivDMTarefa>(CLASSE_DMTAREFA)};
} // namespace
