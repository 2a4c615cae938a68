/*
 * Lists the task movements (TAREFAMOVIM) of one task across companies and establishments, or of
 * one company and establishment across tasks, for a date range and a responsible user, in a check
 * list where a tick means the movement is done. The run action works in two operations chosen by
 * pOperacao: "Montar" builds the list and "Gravar" saves the ticks, and Executar picks between
 * them. Montar leaves the listing key in FListagem and each item's extra-field definition in
 * FDefinicoes, and Gravar reads both back, so a save needs a build before it. A change of any
 * filter parameter empties the list and disables saving, and a tick of the user's enables it
 * again.
 */
#include "nKivDPBaixarTarefas_U.h"

#include "nAction_U.h"
#include "nClock_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraCtrlPowerParam_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nFuncoes_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTnControle_U.h"
#include "npqPowerParam_U.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// Class name under which the registration at the end of the file makes the process known.
const QString CLASSE_DPBAIXARTAREFAS = QStringLiteral("TnKivDPBaixarTarefas");
const QString CAPTION_DPBAIXARTAREFAS = QStringLiteral("Baixar Múltiplas Tarefas");

// Parameter aliases; pOperacao is only set by code (SetValues) and read by Executar to choose
// between building and saving.
const QString P_LISTAR = QStringLiteral("pListar");
const QString P_TAREFA_DPBAIXARTAREFAS = QStringLiteral("pCodigoTarefa");
const QString P_EMPRESA_DPBAIXARTAREFAS = QStringLiteral("pCodigoEmpresa");
const QString P_ESTAB_DPBAIXARTAREFAS = QStringLiteral("pCodigoEstab");
const QString P_DATA = QStringLiteral("pData");
const QString P_DATAFIM = QStringLiteral("pDataFim");
const QString P_USUARIO = QStringLiteral("pCodigoUsuario");
const QString P_ABERTA = QStringLiteral("pAberta");
const QString P_ORDEM = QStringLiteral("pOrdem");
const QString P_LISTA = QStringLiteral("pTarefa");
const QString P_ORDENACAO = QStringLiteral("pOrdenacao");
const QString P_OPERACAO = QStringLiteral("pOperacao");

// The two values pOperacao takes.
const QString MONTAR = QStringLiteral("Montar");
const QString GRAVAR = QStringLiteral("Gravar");
// Dates in the list items' values and texts use this format, and Gravar reads the value's date
// back with nLerData.
const QString FORMATO_DATA = QStringLiteral("dd/MM/yyyy");

// Choice lists as "caption=value": 1 and 2 pick the code or name order of
// ordemPorTarefa/ordemPorEmpresa, and 3 or any other value falls to the date-first order.
const QString ORDEM_TAREFA = QStringLiteral("Código=1;Nome=2;Data=3");
const QString ORDEM_EMPRESA = QStringLiteral("Código=1;Descrição=2;Data=3");

// A movement never marked ('0' by default in the register and the generator)
// counts as open: the listing and the update read a missing situation as '0'.
const QString SQL_POR_TAREFA = QStringLiteral(
    "select T.CODIGOEMPRESA, E.NOMEEMPRESA, T.CODIGOESTAB, S.NOMEESTAB, T.SITUACTAREFA, T.DATATAREFA, "
    "TA.CAMPOTAREFA from TAREFAMOVIM T join EMPRESA E on (T.CODIGOEMPRESA = E.CODIGOEMPRESA) join ESTAB S on "
    "(T.CODIGOESTAB = S.CODIGOESTAB) and (T.CODIGOEMPRESA = S.CODIGOEMPRESA) join TAREFA TA on "
    "(T.CODIGOTAREFA = TA.CODIGOTAREFA) where T.CODIGOTAREFA = :pCodigoTarefa and T.DATATAREFA between :pData "
    "and :pDataFim ");
// Field positions read by Montar: here 2 task, 3 description, 4 situation, 5 date, 6 CAMPOTAREFA;
// in SQL_POR_TAREFA 0 company, 1 its name, 2 establishment, 3 its name, 4 to 6 the same. This
// query names its start date :pDataIni, not :pData. Both texts end in a space so that conditions
// can be appended.
const QString SQL_POR_EMPRESA = QStringLiteral(
    " select T.CODIGOEMPRESA ,T.CODIGOESTAB ,T.CODIGOTAREFA ,TA.DESCRTAREFA ,T.SITUACTAREFA ,T.DATATAREFA "
    ",TA.CAMPOTAREFA from TAREFAMOVIM T join TAREFA TA on (T.CODIGOTAREFA = TA.CODIGOTAREFA) where "
    "T.CODIGOEMPRESA = :pCodigoEmpresa and T.CODIGOESTAB = :pCodigoEstab and T.DATATAREFA between :pDataIni and "
    ":pDataFim ");
// Appended only when pAberta is "1".
const QString SQL_ABERTAS = QStringLiteral(" and coalesce(T.SITUACTAREFA, '0') = '0' ");

// The update of a save. The situation seen when the list was built is part
// of the condition: a movement changed since then matches no row.
const QString SQL_UPDATE_INICIO = QStringLiteral(
    " update TAREFAMOVIM set SITUACTAREFA = :pSituacTarefa ,DATAMOVIM = :pDataMovim ,CODIGOUSUARIO = "
    ":pCodigoUsuario ,ORIGEMDADO = 2 ");
// Inserted between the SET list and the WHERE clause only for a movement with a value to store.
const QString SQL_UPDATE_VALOR = QStringLiteral(",VALORMOVIM = :pValorMovimento ");
// The key of one movement is date, company, establishment and task; the situation read at build
// time is then matched as well.
const QString SQL_UPDATE_CONDICAO = QStringLiteral(
    "where DATATAREFA = :pDataTarefa and CODIGOEMPRESA = :pCodigoEmpresa and CODIGOESTAB = :pCodigoEstab and "
    "coalesce(SITUACTAREFA, '0') = :pSituacTarefaFiltro and CODIGOTAREFA = :pCodigoTarefa ");

// The order's choice list wide enough for its longest choice ("Descrição"):
// the arrow and the frame besides the text; without a screen the width does
// not matter.
int LarguraOrdem(const QString &lista) {
  // Returns 0 when the application has no GUI, and AjustarLarguraOrdem then leaves the width
  // alone.
  if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    return 0;
  const QFontMetrics medida(QGuiApplication::font());
  int maior = 0;
  // Only the caption before "=" is measured: for ORDEM_EMPRESA the widths of "Código", "Descrição"
  // and "Data" are compared.
  for (const QString &item : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    maior = qMax(maior, medida.horizontalAdvance(item.section(QLatin1Char('='), 0, 0)));
  return maior + 48;
}

// Zero-pads to at least four digits: 7 gives "0007", while 12345 stays "12345".
QString codigo4(qint64 valor) { return QStringLiteral("%1").arg(valor, 4, 10, QLatin1Char('0')); }

// The order by the chosen pOrdem: fixed texts, never what the user typed.
QString ordemPorTarefa(const QString &ordem) {
  if (ordem == QLatin1String("1"))
    return QStringLiteral("T.CODIGOEMPRESA, T.CODIGOESTAB, T.DATATAREFA");
  if (ordem == QLatin1String("2"))
    return QStringLiteral("E.NOMEEMPRESA, S.NOMEESTAB, T.DATATAREFA");
  // "3" and any other value, the empty one included, sort by date first.
  return QStringLiteral("T.DATATAREFA, T.CODIGOEMPRESA, T.CODIGOESTAB");
}

QString ordemPorEmpresa(const QString &ordem) {
  if (ordem == QLatin1String("1"))
    return QStringLiteral("T.CODIGOTAREFA, T.DATATAREFA");
  if (ordem == QLatin1String("2"))
    return QStringLiteral("TA.DESCRTAREFA, T.DATATAREFA");
  return QStringLiteral("T.DATATAREFA, T.CODIGOTAREFA");
}

// The desktop program's dialog. Without a screen nobody could answer it:
// refused instead of waiting forever.
int mostrarDialogo(TnFrmDlgScrollBox *dialogo) {
  const QString plataforma = QGuiApplication::platformName();
  // A non-widget application and the offscreen and minimal platforms show no window a user could
  // answer.
  if (!qobject_cast<QApplication *>(QCoreApplication::instance()) ||
      plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal"))
    throw EnErro(QStringLiteral("Não há quem responda ao diálogo \"%1\".").arg(dialogo->windowTitle()));
  // The exec result goes back unchanged; ChamaDialogoParamentros takes 1 as accepted.
  return dialogo->exec();
}

// Puts the operation back to "Gravar" whatever happened, so that the run
// action saves.
auto VoltarGravar(TnpqPowerParam *params) {
  // The guard runs its lambda when it leaves scope, after a thrown exception too; callers keep it
  // in a local for the whole handler.
  return qScopeGuard([params] { params->SetValues(P_OPERACAO, GRAVAR); });
}

// One item of the check list, read back from its value.
struct TnItemMovim {
  // By company, Empresa and Estab come from FListagem and Tarefa from the value; by task, it is
  // the other way round.
  qint64 Empresa = 0;
  qint64 Estab = 0;
  qint64 Tarefa = 0;
  QString Situacao;
  QDate Data;
};

} // namespace

// Returns a reference to a function-local static that starts as mostrarDialogo, so assigning
// through it changes how every later movement dialog is shown. An empty hook falls back to
// mostrarDialogo.
TnMostrarDialogoMovimento &nKivGanchoDialogoMovimento() {
  static TnMostrarDialogoMovimento gancho = mostrarDialogo;
  return gancho;
}

// Declares the parameters in screen order. pListar starts at "0" (by task) while pOrdem starts
// with the company list; DataModuleCreate then applies the mode to fix both.
TnKivDPBaixarTarefas::TnKivDPBaixarTarefas(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION_DPBAIXARTAREFAS);
  p->Add(P_LISTAR)
      .SetCaption(QStringLiteral("Baixar por"))
      .SetPosicao(0)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Tarefa=0;Empresa/Filial=1"))
      .SetRequerido(true)
      .SetPadrao(QStringLiteral("0"));
  p->Add(P_TAREFA_DPBAIXARTAREFAS).SetCaption(QStringLiteral("Tarefa")).SetPosicao(1).SetDicionario(QStringLiteral("CODIGOTAREFA"));
  p->Add(P_EMPRESA_DPBAIXARTAREFAS)
      .SetCaption(QStringLiteral("Empresa"))
      .SetPosicao(2)
      .SetDicionario(QStringLiteral("CODIGOEMPRESA"));
  p->Add(P_ESTAB_DPBAIXARTAREFAS).SetCaption(QStringLiteral("Filial")).SetPosicao(3).SetDicionario(QStringLiteral("CODIGOESTAB"));
  p->Add(P_DATA)
      .SetCaption(QStringLiteral("Data Inicial"))
      .SetPosicao(4)
      .SetDicionario(QStringLiteral("DICDATA"))
      .SetRequerido(true);
  p->Add(P_DATAFIM)
      .SetCaption(QStringLiteral("Data Final"))
      .SetPosicao(5)
      .SetDicionario(QStringLiteral("DICDATA"))
      .SetRequerido(true);
  // Left empty, Montar lists only rows whose CODIGOUSUARIORESP is null.
  p->Add(P_USUARIO)
      .SetCaption(QStringLiteral("Usuário Responsável"))
      .SetPosicao(6)
      .SetDicionario(QStringLiteral("CODIGOUSUARIO"))
      .SetHint(QStringLiteral("Informe o usuário responsável; em branco, lista somente as tarefas sem usuário "
                              "responsável"));
  // Defaults to listing open movements only.
  p->Add(P_ABERTA)
      .SetCaption(QStringLiteral("Listar somente as abertas?"))
      .SetPosicao(7)
      .SetDicionario(QStringLiteral("DICSIMNAO"))
      .SetPadrao(QStringLiteral("1"))
      .SetHint(QStringLiteral("Informe se deseja listar somentas as tarefas abertas"));
  p->Add(P_ORDEM)
      .SetCaption(QStringLiteral("Ordenação"))
      .SetPosicao(8)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(ORDEM_EMPRESA);
  // The check list that Montar fills; a change to it after the build enables saving.
  p->Add(P_LISTA).SetPosicao(9).SetTipoControle(ntcCheckListBox);
  p->Add(P_ORDENACAO).SetPosicao(10).SetVisivel(false).SetPadrao(MONTAR);
}

TnKivDPBaixarTarefas::~TnKivDPBaixarTarefas() = default;

QList<TnMenuEntrada> TnKivDPBaixarTarefas::EntradasMenu() {
  // vkF1 + 1 is F2, by the same reckoning as F4 = vkF1 + 3 below, so the shortcut is
  // Shift+Ctrl+F2.
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION_DPBAIXARTAREFAS,
           .Categoria = QStringLiteral("20 Movimentos\\10 Tarefas"),
           .Indice = 30,
           .ShortCut = scShift + scCtrl + vkF1 + 1,
           .Imagem = 166}};
}

void TnKivDPBaixarTarefas::DataModuleCreate() {
  TnDMPowerParam::DataModuleCreate();
  SetMsgTreeExibir(true);
  // Gravar opens its own TnTransacao around the updates.
  FNaoCriarTrans = true;
  FDefinicoes.clear();
  // Set only once the base setup has run, so npqPowerParamParamChange ignores the defaults given
  // before.
  FCriado = true;
  // Applies the default mode's enabled and required fields and its order list.
  AplicarModo();
}

// May be null; every caller checks before using it.
TnFraControle *TnKivDPBaixarTarefas::FCheckListBox() const { return npqPowerParam()->EdFindFieldControl(P_LISTA); }

TnFrmPowerParam *TnKivDPBaixarTarefas::FormProcesso() const { return FForm.data(); }

QMenu *TnKivDPBaixarTarefas::PopupMenu() const { return FPopupMenu.data(); }

// Null until DepoisConfigurar has stored a form.
TnAction *TnKivDPBaixarTarefas::AcaoGravar() const { return FForm ? FForm->actExecutar() : nullptr; }

void TnKivDPBaixarTarefas::HabilitarGravar(bool valor) {
  // Kept even without a form, because FormCloseQuery reads this flag.
  FGravarHabilitado = valor;
  if (TnAction *a = AcaoGravar())
    a->setEnabled(valor);
}

void TnKivDPBaixarTarefas::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  // The operation starts as "Gravar", so the run action saves.
  npqPowerParam()->SetValues(P_OPERACAO, GRAVAR);
  auto *f = qobject_cast<TnFrmPowerParam *>(form);
  if (!f)
    return;
  FForm = f;

  // The run action saves.
  TnAction *gravar = f->actExecutar();
  gravar->SetHint(QStringLiteral("Gravar"));
  gravar->SetImageIndex(8);
  gravar->SetShortCut(vkF1 + 3); // F4
  // The run action goes through Salvar1Click: it saves, then rebuilds.
  gravar->SetOnExecute([this](TnAction *) { Salvar1Click(); });
  // Saving stays disabled until the user ticks something.
  HabilitarGravar(false);

  // Its handler builds the list (the "Montar" operation), on F5 and also on F9.
  TnAction *salvar = f->CriarToolButton(QStringLiteral("Salvar"), QStringLiteral("Atualizar Dados"), 11,
                                        [this](TnAction *) { actSalvarExecute(); }, vkF1 + 4); // F5
  salvar->SetSecondaryShortCuts({QKeySequence(Qt::Key_F9)});

  if (TnCtrlParam *ctrl = f->EdFindFieldControl(P_LISTA); ctrl && ctrl->CheckListBox()) {
    QListWidget *lista = ctrl->CheckListBox();
    // The list takes the height the parameters leave.
    ctrl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lista->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (auto *grade = qobject_cast<QGridLayout *>(f->PainelParametros()->layout())) {
      int linha = -1, coluna = 0, linhas = 0, colunas = 0;
      const int indice = grade->indexOf(ctrl);
      // A control not found in the grid leaves linha at -1, so the stretch loop below does
      // nothing.
      if (indice >= 0)
        grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
      // Only the list's row gets stretch 1, and every other row 0.
      for (int r = 0; linha >= 0 && r < grade->rowCount(); ++r)
        grade->setRowStretch(r, r == linha ? 1 : 0);
    }
    // This popup menu replaces the check list's own.
    qDeleteAll(lista->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
    FPopupMenu = new QMenu(lista);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    FPopupMenu->addAction(QStringLiteral("Marcar Todos"), this, [this] { MarcarTodos1Click(); });
    FPopupMenu->addAction(QStringLiteral("Desmarcar Todos"), this, [this] { Desmarcar1Click(); });
    FPopupMenu->addSeparator();
    FPopupMenu->addAction(QStringLiteral("Executar"), this, [this] { Executar1Click(); });
    FPopupMenu->addAction(QStringLiteral("Salvar Alterações"), this, [this] { Salvar1Click(); });
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda captures the menu pointer, not this; the menu as connection context drops the
    // connection when it is destroyed.
    QMenu *menu = FPopupMenu;
    connect(lista, &QWidget::customContextMenuRequested, menu,
            [lista, menu](const QPoint &ponto) { menu->popup(lista->viewport()->mapToGlobal(ponto)); });
  }

  f->OnCloseQuery = [this](TnFrmPowerParam *) { return FormCloseQuery(); };
}

// ---------------------------------------------------------------- handlers

bool TnKivDPBaixarTarefas::Rodar(const QString &operacao) {
  // With a form, the run goes through the form's own Executar and its result is returned; without
  // one, the process runs directly and always reports true.
  npqPowerParam()->SetValues(P_OPERACAO, operacao);
  if (TnFrmPowerParam *f = FormProcesso())
    return f->Executar();
  ExecutarProcesso();
  return true;
}

bool TnKivDPBaixarTarefas::actSalvarExecute() {
  // The guard sets the operation back to "Gravar" after the build, even if it throws.
  const auto voltar = VoltarGravar(npqPowerParam());
  return Rodar(MONTAR);
}

// The popup's "Executar" builds the list.
bool TnKivDPBaixarTarefas::Executar1Click() { return actSalvarExecute(); }

// Saves, then builds the list again from what was saved; a failed save keeps
// the list and its ticks as they were.
bool TnKivDPBaixarTarefas::Salvar1Click() {
  const auto voltar = VoltarGravar(npqPowerParam());
  if (!Rodar(GRAVAR))
    return false;
  // A list emptied by what was just closed needs no explanation.
  const QScopedValueRollback<bool> semAviso(FAvisarVazia, false);
  return Rodar(MONTAR);
}

void TnKivDPBaixarTarefas::MarcarTodos1Click() {
  if (TnFraControle *lista = FCheckListBox())
    lista->MarcarTodos(true);
}

void TnKivDPBaixarTarefas::Desmarcar1Click() {
  if (TnFraControle *lista = FCheckListBox())
    lista->MarcarTodos(false);
}

// Asked only while ticks changed since the last build or save. "Sim" closes
// the form only when the save went through.
bool TnKivDPBaixarTarefas::FormCloseQuery() {
  // With no ticks pending, the form closes without asking.
  if (!FGravarHabilitado)
    return true;
  const QString titulo = FForm ? FForm->windowTitle() : npqPowerParam()->Caption();
  const int resposta = nMessageDlg(QStringLiteral("Atualizações não foram gravadas. Deseja Gravar?"),
                                   mtConfirmation,
                                   {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}, -1, 2,
                                   0, 0, titulo);
  if (resposta == 0)
    return Rodar(GRAVAR);
  // "Não" (1) closes without saving; "Cancelar" or any other answer keeps the form open.
  return resposta == 1;
}

// ---------------------------------------------------------------- parameters

// Changes of the list made here are no ticks of the user's.
void TnKivDPBaixarTarefas::LimparLista() {
  {
    // FMontando is true only inside this block, so the list's change events do not enable saving.
    const QScopedValueRollback<bool> montando(FMontando, true);
    if (TnFraControle *lista = FCheckListBox())
      lista->LimparItens();
  }
  // The definitions go too, so no stale item can find extra fields.
  FDefinicoes.clear();
}

// The parameters of the listing mode: by task (0) or by company and
// establishment (1). pOrdem keeps its value, or takes "1".
void TnKivDPBaixarTarefas::AplicarModo() {
  TnpqPowerParam *p = npqPowerParam();
  // Only "1" means by company; any other value, blank included, means by task.
  const bool porEmpresa = p->GetValues(P_LISTAR).trimmed() == QLatin1String("1");
  p->EdEnabledField(P_EMPRESA_DPBAIXARTAREFAS, porEmpresa);
  p->EdRequiredField(P_EMPRESA_DPBAIXARTAREFAS, porEmpresa);
  p->EdEnabledField(P_ESTAB_DPBAIXARTAREFAS, porEmpresa);
  p->EdRequiredField(P_ESTAB_DPBAIXARTAREFAS, porEmpresa);
  p->EdEnabledField(P_TAREFA_DPBAIXARTAREFAS, !porEmpresa);
  p->EdRequiredField(P_TAREFA_DPBAIXARTAREFAS, !porEmpresa);
  TnpqParamItem *ordem = p->Param(P_ORDEM);
  const QString valor = ordem->GetAsString().trimmed();
  // The list is swapped after reading the value, and the old value is put back, so "3" survives a
  // change of mode.
  ordem->SetListaValores(porEmpresa ? ORDEM_EMPRESA : ORDEM_TAREFA);
  ordem->SetAsString(valor.isEmpty() ? QStringLiteral("1") : valor);
  AjustarLarguraOrdem();
}

void TnKivDPBaixarTarefas::AjustarLarguraOrdem() {
  // One width for both lists: the control does not jump when the mode changes.
  if (TnFraControle *ordem = npqPowerParam()->EdFindFieldControl(P_ORDEM))
    if (const int largura = qMax(LarguraOrdem(ORDEM_TAREFA), LarguraOrdem(ORDEM_EMPRESA)); largura > 0)
      ordem->SetLargura(largura);
}

void TnKivDPBaixarTarefas::npqPowerParamParamChange(TnpqParamItem *item) {
  TnDMPowerParam::npqPowerParamParamChange(item);
  // The defaults given while the parameters are declared are no change.
  if (!item || !FCriado)
    return;
  const QString alias = item->Alias();
  auto eh = [&alias](const QString &outro) { return alias.compare(outro, Qt::CaseInsensitive) == 0; };
  if (eh(P_LISTA)) {
    // A tick of the user's (one by one or all at once) enables saving.
    if (!FMontando)
      HabilitarGravar(true);
  } else if (eh(P_TAREFA_DPBAIXARTAREFAS) || eh(P_DATA) || eh(P_DATAFIM) || eh(P_EMPRESA_DPBAIXARTAREFAS) || eh(P_ESTAB_DPBAIXARTAREFAS) || eh(P_LISTAR) ||
             eh(P_ABERTA) || eh(P_USUARIO)) {
    // The list built under the old filters is dropped, so the ticks shown always belong to the
    // current ones.
    LimparLista();
    HabilitarGravar(false);
  }
  // Runs after the list is cleared, and puts the mode-dependent fields in place.
  if (eh(P_LISTAR))
    AplicarModo();
  AjustarLarguraOrdem();
}

void TnKivDPBaixarTarefas::npqPowerParamParamExit(TnpqParamItem *item, int tecla) {
  TnDMPowerParam::npqPowerParamParamExit(item, tecla);
  if (!item || item->Alias().compare(P_ORDEM, Qt::CaseInsensitive) != 0)
    return;
  // Leaving pOrdem with Tab, Return or Enter rebuilds the list, unless the form is already
  // running.
  if (tecla != Qt::Key_Tab && tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
    return;
  TnFrmPowerParam *f = FormProcesso();
  if (f && !f->EmExecucao())
    actSalvarExecute();
}

// ---------------------------------------------------------------- run

void TnKivDPBaixarTarefas::Executar() {
  TnDMPowerParam::Executar();
  if (npqPowerParam()->GetValues(P_OPERACAO) == MONTAR) {
    Montar();
    // A fresh list carries no ticks of the user's.
    HabilitarGravar(false);
  } else {
    // Any operation other than "Montar" saves.
    Gravar();
  }
}

void TnKivDPBaixarTarefas::Montar() {
  LimparLista();
  TnpqPowerParam *p = npqPowerParam();
  TnListagem listagem;
  listagem.PorEmpresa = p->GetValues(P_LISTAR).trimmed() == QLatin1String("1");
  const QString ordem = p->GetValues(P_ORDEM).trimmed();

  TnParams valores;
  QString sql;
  if (listagem.PorEmpresa) {
    // The fixed company and establishment stay in FListagem, so the item values carry only task,
    // situation and date.
    listagem.Empresa = p->Param(P_EMPRESA_DPBAIXARTAREFAS)->GetAsInteger();
    listagem.Estab = p->Param(P_ESTAB_DPBAIXARTAREFAS)->GetAsInteger();
    sql = SQL_POR_EMPRESA;
    valores.Add(QStringLiteral("pCodigoEmpresa")).SetAsInteger(listagem.Empresa);
    valores.Add(QStringLiteral("pCodigoEstab")).SetAsInteger(listagem.Estab);
    valores.Add(QStringLiteral("pDataIni")).SetAsDate(p->Param(P_DATA)->GetAsDate());
  } else {
    listagem.Tarefa = p->Param(P_TAREFA_DPBAIXARTAREFAS)->GetAsInteger();
    sql = SQL_POR_TAREFA;
    valores.Add(QStringLiteral("pCodigoTarefa")).SetAsInteger(listagem.Tarefa);
    valores.Add(QStringLiteral("pData")).SetAsDate(p->Param(P_DATA)->GetAsDate());
  }
  valores.Add(QStringLiteral("pDataFim")).SetAsDate(p->Param(P_DATAFIM)->GetAsDate());
  // An empty user matches rows with no responsible user, never all users.
  if (p->Param(P_USUARIO)->Vazio()) {
    sql += QStringLiteral("and T.CODIGOUSUARIORESP is Null ");
  } else {
    sql += QStringLiteral(" and T.CODIGOUSUARIORESP = :pCodigoUsuario ");
    valores.Add(QStringLiteral("pCodigoUsuario")).SetAsInteger(p->Param(P_USUARIO)->GetAsInteger());
  }
  if (p->GetValues(P_ABERTA).trimmed() == QLatin1String("1"))
    sql += SQL_ABERTAS;
  // The order comes last, after every appended condition.
  sql += QStringLiteral(" order by ") + (listagem.PorEmpresa ? ordemPorEmpresa(ordem) : ordemPorTarefa(ordem));

  auto linhas = AbrirSQL(sql, valores);
  QList<TnItemLista> itens;
  QHash<QString, QString> definicoes;
  for (linhas->First(); !linhas->Eof(); linhas->Next()) {
    QString valor;
    QString texto;
    QString situacao;
    QDate data;
    QString campos;
    if (listagem.PorEmpresa) {
      const qint64 tarefa = linhas->Fields(2)->AsInteger();
      // A null situation reads as "0", the same as the SQL coalesce.
      situacao = linhas->Fields(4)->IsNull() ? QStringLiteral("0") : linhas->Fields(4)->AsString().trimmed();
      data = linhas->Fields(5)->AsDate();
      campos = linhas->Fields(6)->IsNull() ? QString() : linhas->Fields(6)->AsString();
      const QString textoData = data.toString(FORMATO_DATA);
      // Three parts: task 12 with situation "0" gives "12|0|dd/MM/yyyy" and the text "dd/MM/yyyy -
      // 0012 - <description>".
      valor = QString::number(tarefa) + QLatin1Char('|') + situacao + QLatin1Char('|') + textoData;
      texto = textoData + QStringLiteral(" - ") + codigo4(tarefa) + QStringLiteral(" - ") +
              linhas->Fields(3)->AsString();
    } else {
      const qint64 empresa = linhas->Fields(0)->AsInteger();
      const qint64 estab = linhas->Fields(2)->AsInteger();
      situacao = linhas->Fields(4)->IsNull() ? QStringLiteral("0") : linhas->Fields(4)->AsString().trimmed();
      data = linhas->Fields(5)->AsDate();
      campos = linhas->Fields(6)->IsNull() ? QString() : linhas->Fields(6)->AsString();
      const QString textoData = data.toString(FORMATO_DATA);
      // Four parts: company 3, establishment 1, situation "1" gives "3|1|1|dd/MM/yyyy"; Gravar's
      // reader checks this count.
      valor = QString::number(empresa) + QLatin1Char('|') + QString::number(estab) + QLatin1Char('|') + situacao +
              QLatin1Char('|') + textoData;
      texto = textoData + QStringLiteral(" - ") + codigo4(empresa) + QStringLiteral(" - ") +
              linhas->Fields(1)->AsString() + QStringLiteral("  ") + codigo4(estab) + QStringLiteral(" - ") +
              linhas->Fields(3)->AsString();
    }
    // The item comes ticked when its movement is already done ("1").
    itens.append(TnItemLista{texto, valor, situacao == QLatin1String("1")});
    // A task whose CAMPOTAREFA is blank gets no definition, and so no dialog on save.
    if (!campos.trimmed().isEmpty())
      definicoes.insert(valor, campos);
  }

  {
    // The list is filled with FMontando set, so these are no ticks of the user's.
    const QScopedValueRollback<bool> montando(FMontando, true);
    if (TnFraControle *lista = FCheckListBox())
      lista->SetItens(itens);
  }
  // Set only after the list, which makes Gravar read the key and the definitions of the list on
  // screen.
  FDefinicoes = definicoes;
  FListagem = listagem;
  // Salvar1Click turns FAvisarVazia off for its rebuild.
  if (itens.isEmpty() && FAvisarVazia)
    Msg(ntMsgAviso, p->Param(P_USUARIO)->Vazio()
                        ? QStringLiteral("Nenhuma tarefa sem usuário responsável encontrada. Com \"Usuário "
                                         "Responsável\" em branco são listadas somente as tarefas sem responsável; "
                                         "informe o usuário para ver as dele.")
                        : QStringLiteral("Nenhuma tarefa encontrada para o usuário responsável e o período "
                                         "informados."));
}

// Returns nullopt when the dialog is not accepted, an empty string when every field is blank, and
// otherwise each value followed by "|": fields "A" and "B" give "A|B|".
std::optional<QString> TnKivDPBaixarTarefas::ChamaDialogoParamentros(const QString &definicoes) {
  // The set outlives the dialog that shows it.
  TnpqPowerParam campos;
  campos.CriarObjeto(definicoes);
  TnFrmDlgScrollBox dialogo(FForm.data());
  dialogo.setWindowTitle(QStringLiteral("Movimento"));
  dialogo.resize(730, 250);
  dialogo.DisplayParamsMake(&campos);
  // A "|" would shift every later value of the list.
  dialogo.Painel()->SetValidar(&TnFraCtrlPowerParam::ChecarSeparador);
  const TnMostrarDialogoMovimento &mostrar = nKivGanchoDialogoMovimento();
  // An assigned hook is used; an empty one falls back to the real dialog.
  const int resultado = mostrar ? mostrar(&dialogo) : mostrarDialogo(&dialogo);
  if (resultado != 1)
    return std::nullopt;
  // Copies the dialog's values into campos before they are read below.
  dialogo.DisplayParamsSave();
  QString texto;
  bool todosEmBranco = true;
  for (TnpqParamItem *item : campos.Itens()) {
    const QString v = item->GetAsString();
    // A value of blanks is kept empty by the parameter's control frame.
    todosEmBranco = todosEmBranco && v.trimmed().isEmpty();
    texto += v + QLatin1Char('|');
  }
  return todosEmBranco ? QString() : texto;
}

void TnKivDPBaixarTarefas::Gravar() {
  TnFraControle *lista = FCheckListBox();
  if (!lista)
    return;
  const QStringList marcados = lista->Marcados();
  const QStringList desmarcados = lista->Desmarcados();
  // A copy, so the reader uses the key of the list that was built.
  const TnListagem listagem = FListagem;

  auto ler = [&listagem](const QString &valor) {
    const QStringList partes = valor.split(QLatin1Char('|'));
    TnItemMovim m;
    // A part count other than 3 by company or 4 by task, a non-numeric code or an unreadable date
    // throws EnErro.
    bool ok = partes.size() == (listagem.PorEmpresa ? 3 : 4);
    int i = 0;
    if (ok && listagem.PorEmpresa) {
      m.Empresa = listagem.Empresa;
      m.Estab = listagem.Estab;
      m.Tarefa = partes[i++].toLongLong(&ok);
    } else if (ok) {
      bool okEstab = false;
      m.Tarefa = listagem.Tarefa;
      m.Empresa = partes[i++].toLongLong(&ok);
      m.Estab = partes[i++].toLongLong(&okEstab);
      ok = ok && okEstab;
    }
    if (ok) {
      m.Situacao = partes[i++];
      m.Data = nLerData(partes[i]);
      ok = m.Data.isValid();
    }
    if (!ok)
      throw EnErro(QStringLiteral("Item da lista de tarefas inválido: \"%1\".").arg(valor));
    return m;
  };

  // The extra-field values are asked before the transaction opens: no
  // dialog waits on the user while rows are locked. A cancelled dialog
  // leaves that movement's stored VALORMOVIM as it is (its update does not
  // set the column), so it never receives another movement's values.
  QHash<QString, std::optional<QString>> valoresMovim;
  // Only ticked items are asked; one without a definition gets an empty value, which still goes
  // through the statement that sets VALORMOVIM.
  for (const QString &valor : marcados) {
    const auto d = FDefinicoes.constFind(valor);
    valoresMovim.insert(valor, d == FDefinicoes.constEnd() ? std::optional<QString>(QString())
                                                           : ChamaDialogoParamentros(*d));
  }

  // Two statements, each prepared once in the transaction: one sets VALORMOVIM and one leaves it.
  TnQuery comValor;
  comValor.SetSQL(SQL_UPDATE_INICIO + SQL_UPDATE_VALOR + SQL_UPDATE_CONDICAO);
  TnQuery semValor;
  semValor.SetSQL(SQL_UPDATE_INICIO + SQL_UPDATE_CONDICAO);
  // DATAMOVIM is a date column: the day of the framework's clock.
  const QDate hoje = Now().date();
  // CODIGOUSUARIO records the connection's user, not the responsible user.
  const int usuario = nDMConexao().CodigoUsuario();

  auto atualizar = [&](const QString &valor, bool marcado, const std::optional<QString> &valorMovim) {
    const TnItemMovim m = ler(valor);
    // nullopt (a cancelled dialog) picks the statement without VALORMOVIM.
    TnQuery &q = valorMovim ? comValor : semValor;
    q.ParamByName(QStringLiteral("pSituacTarefa")).SetAsString(marcado ? QStringLiteral("1") : QStringLiteral("0"));
    q.ParamByName(QStringLiteral("pDataMovim")).SetAsDate(hoje);
    q.ParamByName(QStringLiteral("pCodigoUsuario")).SetAsInteger(usuario);
    if (valorMovim)
      q.ParamByName(QStringLiteral("pValorMovimento")).SetAsMemo(*valorMovim);
    q.ParamByName(QStringLiteral("pDataTarefa")).SetAsDate(m.Data);
    q.ParamByName(QStringLiteral("pCodigoEmpresa")).SetAsInteger(m.Empresa);
    q.ParamByName(QStringLiteral("pCodigoEstab")).SetAsInteger(m.Estab);
    // The situation read at build time; a movement changed since then matches no row.
    q.ParamByName(QStringLiteral("pSituacTarefaFiltro")).SetAsString(m.Situacao);
    q.ParamByName(QStringLiteral("pCodigoTarefa")).SetAsInteger(m.Tarefa);
    // Returns the rows changed; the caller counts a tick only when this is above zero.
    return q.ExecSQL();
  };

  int baixadas = 0;
  {
    TnTransacao transacao(1);
    comValor.Prepare();
    semValor.Prepare();
    for (const QString &valor : marcados)
      if (atualizar(valor, true, valoresMovim.value(valor)) > 0)
        ++baixadas;
    for (const QString &valor : desmarcados)
      atualizar(valor, false, QString());
    transacao.Commit();
  }
  // Only the ticked updates that matched a row are counted.
  FBaixadas = baixadas;
  if (baixadas > 0)
    Msg(ntMsgConfirmacao, QStringLiteral("Total de tarefas baixadas ") + QString::number(baixadas));
  AtualizarDM(QStringLiteral("TnKivDMTarefaMovim"));
  AtualizarDM(QStringLiteral("TnKivDCTarefaMovim"));
  // After a save, nothing counts as pending for FormCloseQuery.
  HabilitarGravar(false);
}

namespace {
// Registers the class under CLASSE_DPBAIXARTAREFAS when the program starts.
TnRegistroUnidade RegistroKivDPBaixarTarefas{nClasse<TnKivDPBaixarTarefas>(CLASSE_DPBAIXARTAREFAS)};
} // namespace
