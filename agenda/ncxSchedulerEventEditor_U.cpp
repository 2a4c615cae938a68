/*
 * Extends the scheduler's appointment editor with a destination-user field, the product's code
 * fields and a completed check. FormShow builds these into the caption panel, filling each from
 * the appointment's stored fields, and switches the main menu timer off until FormDestroy. IsValid
 * checks the user list and the contact before the base checks. UpdateEventValuesFromControls
 * writes the codes back and keeps the first destination user for this post. The remaining users go
 * to a global agenda value, and the completed flag and its colour are set. The controls are
 * created anew each time the editor is shown.
 */
#include "ncxSchedulerEventEditor_U.h"
#include "nKivAgendaComum_U.h"
#include "nKivDMAgendaUsuario_U.h"

#include "nAgendaAvisos_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nField_U.h"
#include "nFraControle_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmVisDataSet_U.h"
#include "nFuncoesAgenda_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nSchedulerLabels_U.h"
#include "nTimer_U.h"
#include "nTnControle_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// ControlExit compares this with the name shown by the user link.
const QString VALOR_NAO_CADASTRADO = QStringLiteral("Valor não cadastrado");
// The smallest label width. All the code labels widen to the widest one.
constexpr int LARGURA_ROTULO = 92;
constexpr qint64 COR_CONCLUIDA = 0x0000FFFF; // yellow
// The right answers 56 when the user holds it.
constexpr int DIREITO_CONCEDIDO = 56;

// Empty means invalid, null, or a text that is blank once trimmed.
bool vazioNcxSchedulerEventEditor(const QVariant &v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

// A caption as the free control shows it (it adds its own colon).
QString semDoisPontos(QString caption) {
  // "Tipo Pessoa: " trims to "Tipo Pessoa:", and the loop then chops the colon, giving "Tipo
  // Pessoa".
  caption = caption.trimmed();
  while (caption.endsWith(QLatin1Char(':')))
    caption.chop(1);
  return caption.trimmed();
}

} // namespace

TncxSchedulerEventEditor::TncxSchedulerEventEditor(QWidget *parent) : TnSchedulerEventEditorForm(parent) {
  setObjectName(QStringLiteral("TncxSchedulerEventEditor"));
  // Placed in the time panel's grid at row 1, column 2.
  cxCheckBoxConcluida = new QCheckBox(QStringLiteral("Co&ncluir"), pnlTime);
  cxCheckBoxConcluida->setObjectName(QStringLiteral("cxCheckBoxConcluida"));
  Grade(pnlTime)->addWidget(cxCheckBoxConcluida, 1, 2);
  // Toggling counts as a change to the appointment.
  connect(cxCheckBoxConcluida, &QCheckBox::toggled, this, [this] { OnChanged(); });
  // Enter moves to the next control; Ctrl+Enter is OK.
  for (QPushButton *b : {btnOk, btnCancel, btnRecurrence}) {
    // With default and auto-default cleared, no button takes Enter for itself, and FormKeyDown
    // decides what Enter does.
    b->setDefault(false);
    b->setAutoDefault(false);
  }
}

TncxSchedulerEventEditor::~TncxSchedulerEventEditor() {
  // The child controls are destroyed after this part of the editor: a field
  // losing the focus then must not reach the editor's handlers.
  for (QObject *filho : findChildren<QObject *>())
    filho->disconnect(this);
}

// Fixed order. Controls the product does not create are null and left out. The list drives the
// write-back and the label alignment.
QList<TnFraControle *> TncxSchedulerEventEditor::Produtos() const {
  QList<TnFraControle *> r;
  for (TnFraControle *c : {FFraContato, FFraTipoPessoa, FFraCODIGOPESSOAFIN, FFraCodigoEscrit, FFraCodigoImovel})
    if (c)
      r << c;
  return r;
}

TnDMClientDataSet *TncxSchedulerEventEditor::DMAgenda() const {
  // Null when the owner is not a TnFrmVisDataSet. The product controls are then built with a null
  // module.
  auto *form = qobject_cast<TnFrmVisDataSet *>(FormDono());
  return form ? form->DMCad() : nullptr;
}

int TncxSchedulerEventEditor::OutrasExcecoesDescartadas(const TnSchedulerEvent &original,
                                                        const TnSchedulerEvent &novo) {
  const QVariant multipla = original.Campo(QStringLiteral("MULTIPLA"));
  // Zero unless the owner's module is the agenda module and the appointment belongs to a group.
  if (!qobject_cast<TnKivDMAgendaUsuario *>(DMAgenda()) || multipla.toString().trimmed().isEmpty())
    return 0;
  const qint64 seq = original.Id.toLongLong();
  int n = 0;
  for (const TnKivDMAgendaUsuario::TnExcecaoSerie &e :
       TnKivDMAgendaUsuario::ExcecoesDoGrupo(nDMConexao().nSQLConnection(), seq, multipla.toString()))
    if (e.SeqAgendaPai != seq && nExcecaoDescartada(original, novo, e.Indice))
      ++n;
  return n;
}

void TncxSchedulerEventEditor::DescartarExcecoes(const QList<TnSchedulerEvent> &excecoes) {
  // With the agenda module the base discard does not run; with any other module it does.
  if (!qobject_cast<TnKivDMAgendaUsuario *>(DMAgenda()))
    TnSchedulerEventEditorForm::DescartarExcecoes(excecoes);
}

// ---------------------------------------------------------------- opening

void TncxSchedulerEventEditor::InitializeControls() {
  // The product with properties has two labels of its own, added once.
  if (PegarProduto() == 2) {
    // Colours with their captions.
    const struct {
      qint64 Cor;
      const char *Legenda;
    } proprios[] = {{0x00BAED94, "Visita Imóvel"}, {0x000000FF, "Vencimentos"}};
    // Added only when the colour is missing, so reopening the editor adds no duplicates.
    for (const auto &l : proprios)
      if (nSchedulerLabels().IndiceDaCor(l.Cor) < 0)
        nSchedulerLabels().Adicionar(l.Cor, QString::fromUtf8(l.Legenda));
  }
  // The product's labels already exist when the base initialization runs.
  TnSchedulerEventEditorForm::InitializeControls();
  // Taken after the base setup. ControlChange restores the recurrence button to this state when
  // the destination is a single user.
  FRecorrenciaPermitida = btnRecurrence->isEnabled();
}

void TncxSchedulerEventEditor::FormShow() {
  TnSchedulerEventEditorForm::FormShow();
  // Switched back on, and possibly fired, in FormDestroy.
  if (TnTimer *timer = nTimerMenuPrincipal())
    timer->SetEnabled(false);
  {
    // The blocker stops the initial state from being reported as a change.
    const QSignalBlocker bloqueio(cxCheckBoxConcluida);
    // Only "1" marks the appointment completed; any other value leaves it unchecked.
    cxCheckBoxConcluida->setChecked(Campo(QStringLiteral("CONCLUIDA")).toString().trimmed() == QLatin1String("1"));
  }
  // Three rows for the fixed part, then one more per product control that ConfigurarProduto
  // places.
  FCountLinhas = 3;
  FTop = 0;
  FMaxWidth = 0;
  CriarControleUsuario();
  TnDMClientDataSet *dm = DMAgenda();
  // The creation functions may return null. ConfigurarProduto then does nothing, and Produtos
  // skips that control.
  FFraContato = CriarControleCodigoContato(dm, this, pnlCaption);
  ConfigurarProduto(FFraContato);
  CriarTipoPessoa();
  FFraCODIGOPESSOAFIN = CriarControleCODIGOPESSOAFIN(dm, this, pnlCaption);
  ConfigurarProduto(FFraCODIGOPESSOAFIN);
  if (FFraCODIGOPESSOAFIN)
    FFraCODIGOPESSOAFIN->OnDepoisCriarFiltro = [this](TnFraControle *sender, QString &filtro, TnDMClientDataSet *consulta) {
      DepoisCriarFiltroCODIGOPESSOAFIN(sender, filtro, consulta);
    };
  FFraCodigoEscrit = CriarControleCodigoEscrit(dm, this, pnlCaption);
  ConfigurarProduto(FFraCodigoEscrit);
  FFraCodigoImovel = CriarControleCodigoImovel(dm, this, pnlCaption);
  ConfigurarProduto(FFraCodigoImovel);
  if (FFraCodigoImovel) {
    // Each change of property resets the office to the selected one, as the call below does once
    // at opening.
    connect(FFraCodigoImovel, &TnFraControle::Alterado, this, &TncxSchedulerEventEditor::SetarCodigoEscrit);
    SetarCodigoEscrit();
  }
  // The codes start in one column.
  QList<TnFraControleLivre *> widgets{nWidgetDoControle(FFraUsuario)};
  for (TnFraControle *c : Produtos())
    widgets << nWidgetDoControle(c);
  int largura = LARGURA_ROTULO;
  for (TnFraControleLivre *w : widgets)
    largura = std::max(largura, w->Rotulo()->sizeHint().width());
  for (TnFraControleLivre *w : widgets)
    w->Rotulo()->setMinimumWidth(largura);
  // 25 pixels per row plus 4. For example, 3 + 1 contact control gives 104.
  pnlCaption->setMinimumHeight(FCountLinhas * 25 + 4);
}

// Reuses the control's widget or creates one. The widget goes on a new bottom row spanning four
// columns, and its width updates FMaxWidth.
void TncxSchedulerEventEditor::Posicionar(TnFraControle *controle) {
  TnFraControleLivre *w = nWidgetDoControle(controle);
  if (!w)
    w = nCriarWidgetControle(controle, pnlCaption);
  QGridLayout *g = Grade(pnlCaption);
  g->addWidget(w, g->rowCount(), 0, 1, 4);
  FMaxWidth = std::max(FMaxWidth, w->sizeHint().width());
  FTop += 25;
}

void TncxSchedulerEventEditor::CriarControleUsuario() {
  QString caption = QStringLiteral("Usuário &Destino");
  // The dictionary's label for the destination user replaces the default caption when the field
  // has a non-blank one.
  if (TnDMClientDataSet *dm = DMAgenda())
    if (TnField *campo = dm->nClientDataSet()->FindField(QStringLiteral("CODIGOUSUARIODEST")))
      if (const TnFieldDefinicao *d = campo->DefinicaoSeHouver(); d && !d->Label.trimmed().isEmpty())
        caption = semDoisPontos(d->Label);
  FFraUsuario = CriarControlsFraFields(caption, ntcLinkEdit, this);
  FFraUsuario->setObjectName(QStringLiteral("FFraUsuario"));
  FFraUsuario->SetNomeCampo(QStringLiteral("CODIGOUSUARIODEST"));
  FFraUsuario->SetLink(QStringLiteral("nQevDCUsuario"), QStringLiteral("CodigoUsuario"), QStringLiteral("NomeUsuario"));
  Posicionar(FFraUsuario);
  TnFraControleLivre *w = nWidgetDoControle(FFraUsuario);
  w->NomeLink()->setMinimumWidth(207);
  // Both a name refresh and the end of editing run ControlExit, so the administrator name appears
  // either way.
  connect(w, &TnFraControleLivre::NomeAtualizado, this, &TncxSchedulerEventEditor::ControlExit);
  if (auto *e = qobject_cast<QLineEdit *>(w->Editor()))
    connect(e, &QLineEdit::editingFinished, this, &TncxSchedulerEventEditor::ControlExit);

  // The appointment's destination, else the chosen agenda's user, else the
  // logged-in user.
  QString inicial;
  const QVariant destino = Campo(QStringLiteral("CODIGOUSUARIODEST"));
  if (!vazioNcxSchedulerEventEditor(destino))
    inicial = destino.toString().trimmed();
  if (inicial.isEmpty())
    inicial = nKivGlobalAgenda(gCodigoUsuarioDest).trimmed();
  if (inicial.isEmpty())
    inicial = QString::number(nDMConexao().CodigoUsuario());
  FFraUsuario->SetAsString(inicial);
  FFraUsuario->OnChange = [this](TnFraControle *) { ControlChange(); };
  // A group is not extended from one of its members: what would be typed
  // there would make no copy.
  const bool direito = nDMDireitoUsuario().PegarDireito(actDireitoAgendaCompromisso()) == DIREITO_CONCEDIDO;
  FFraUsuario->SetEnabled(direito && vazioNcxSchedulerEventEditor(Campo(QStringLiteral("MULTIPLA"))));
}

void TncxSchedulerEventEditor::ConfigurarProduto(TnFraControle *controle) {
  // Null controls are skipped, so they take no row.
  if (!controle)
    return;
  Posicionar(controle);
  ++FCountLinhas;
  // A blank stored value leaves the control as created. SetAsString may throw, after the control
  // has already been placed and counted.
  const QVariant valor = Campo(controle->NomeCampo());
  if (!vazioNcxSchedulerEventEditor(valor))
    controle->SetAsString(valor.toString().trimmed());
}

void TncxSchedulerEventEditor::CriarTipoPessoa() {
  TnDMClientDataSet *dm = DMAgenda();
  // Without this column there is no type control. FiltroPessoa then gets an empty type and leaves
  // the filter unchanged.
  if (!dm || !dm->nClientDataSet()->FindField(QStringLiteral("TIPOGRUPOPESSOA")))
    return;
  FFraTipoPessoa = CriarControlsFraFields(semDoisPontos(QStringLiteral("Tipo Pessoa: ")), ntcComboBox, this);
  FFraTipoPessoa->SetNomeCampo(QStringLiteral("TIPOGRUPOPESSOA"));
  FFraTipoPessoa->SetListaValores(GetNomesValoresTipoPessoa());
  // If ConfigurarProduto throws, the control has already been placed and counted; only its value
  // is cleared.
  try {
    ConfigurarProduto(FFraTipoPessoa);
  } catch (const EnErro &) {
    // A stored type the list does not have shows no type.
    FFraTipoPessoa->SetAsString(QString());
  }
}

// ---------------------------------------------------------------- handlers

void TncxSchedulerEventEditor::ControlChange() {
  if (!FFraUsuario)
    return;
  const QString texto = FFraUsuario->GetAsString();
  // "5;7" or "4..9" name several users, and no series can be set for several users. Only a single
  // code restores the button and reports a change.
  if (texto.contains(QLatin1Char(';')) || texto.contains(QLatin1Char('.'))) {
    btnRecurrence->setEnabled(false);
    return;
  }
  btnRecurrence->setEnabled(FRecorrenciaPermitida);
  OnChanged();
}

void TncxSchedulerEventEditor::ControlExit() {
  TnFraControleLivre *w = nWidgetDoControle(FFraUsuario);
  if (!w || !w->NomeLink())
    return;
  // User 0 is the administrator, who has no row of his own.
  if (w->NomeLink()->text() == VALOR_NAO_CADASTRADO && FFraUsuario->GetAsString().trimmed() == QLatin1String("0"))
    w->NomeLink()->setText(QStringLiteral("ADMINISTRADOR"));
}

void TncxSchedulerEventEditor::SetarCodigoEscrit() {
  if (!FFraCodigoEscrit)
    return;
  // The office is always overwritten with the selected office code, whatever was typed.
  FFraCodigoEscrit->SetAsInteger(nKivCodigoEscritSelecionado());
}

void TncxSchedulerEventEditor::DepoisCriarFiltroCODIGOPESSOAFIN(TnFraControle *, QString &filtro,
                                                                TnDMClientDataSet *consulta) {
  // The empty type used when there is no type control comes back as the filter unchanged. Without
  // a consultation the normal mode is used.
  filtro = FiltroPessoa(FFraTipoPessoa ? FFraTipoPessoa->GetAsString() : QString(), filtro,
                        consulta ? consulta->PerfCadNaoTrazNadaManual() : nmfNormal);
}

QString TncxSchedulerEventEditor::FiltroPessoa(const QString &tipoTexto, const QString &filtro, TnModoFetch modo) {
  bool ok = false;
  int tipo = tipoTexto.trimmed().toInt(&ok);
  // A non-number becomes 99. An empty type, or 99 itself, leaves the filter unchanged.
  if (!ok)
    tipo = 99;
  if (tipo == 99)
    return filtro;
  QString consulta;
  // Type 3 takes the persons listed as interested, narrowed by the access filter when it is not
  // blank. Other types take the members of that person group.
  if (tipo == 3) {
    consulta = QStringLiteral("SELECT DISTINCT CODIGOPESSOAFIN FROM INTERESSADO ");
    const QString acesso = FiltroAcessoInteressadoImobiliario(QString());
    if (!acesso.trimmed().isEmpty())
      consulta += QStringLiteral(" where ") + acesso;
  } else {
    // The type is a number here: written as an integer literal.
    consulta = QStringLiteral("SELECT CODIGOPESSOAFIN FROM PESSOAGRUPO WHERE TIPOGRUPOPESSOA = ") + QString::number(tipo);
  }
  QString condicao;
  // In demand mode the subquery goes into the filter itself. Otherwise it runs now and its codes
  // are listed.
  if (modo == nmfDemanda) {
    condicao = QStringLiteral("(CODIGOPESSOAFIN IN (") + consulta + QStringLiteral("))");
  } else {
    QStringList codigos;
    TnResultadoSQL linhas = AbrirSQL(consulta + QStringLiteral(" ORDER BY CODIGOPESSOAFIN"));
    for (linhas->First(); !linhas->Eof(); linhas->Next())
      codigos << QStringLiteral("(CODIGOPESSOAFIN = %1)").arg(linhas->Fields(0)->AsLargeInt());
    // When the query finds no persons, no type condition is added.
    if (codigos.isEmpty())
      return filtro;
    condicao = QLatin1Char('(') + codigos.join(QStringLiteral(" or ")) + QLatin1Char(')');
  }
  // The type condition is ANDed after any filter already built.
  return filtro.isEmpty() ? condicao : filtro + QStringLiteral(" AND ") + condicao;
}

void TncxSchedulerEventEditor::FormKeyDown(QKeyEvent *evento) {
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    evento->accept();
    // Ctrl+Enter presses OK. Plain Enter moves forward, and Shift+Enter moves back.
    if (evento->modifiers() & Qt::ControlModifier)
      btnOk->click();
    else
      focusNextPrevChild(!(evento->modifiers() & Qt::ShiftModifier));
    return;
  }
  TnSchedulerEventEditorForm::FormKeyDown(evento);
}

void TncxSchedulerEventEditor::FormDestroy() {
  if (TnTimer *timer = nTimerMenuPrincipal())
    timer->SetEnabled(true);
  // Tag 1 asks for one immediate timer run on close. It is reset first, so the run happens only
  // once.
  if (Tag() == 1) {
    SetTag(0);
    if (TnTimer *timer = nTimerMenuPrincipal())
      timer->Disparar();
  }
  // Further users are handed over from OK to the next post only: an OK
  // that ended in no post leaves none behind.
  nKivDefinirGlobalAgenda(gInclusionCodigoUsuarioDest, QString());
  TnSchedulerEventEditorForm::FormDestroy();
}

// ---------------------------------------------------------------- OK

bool TncxSchedulerEventEditor::UsuariosValidos(const QString &texto) {
  // Accepts "5", "5;7", "4..9" and "4..9;12;". Refuses an empty text, "5;;7" and "5; 7": only the
  // outer spaces are trimmed.
  static const QRegularExpression lista(QStringLiteral("^\\d+(\\.\\.\\d+)?(;\\d+(\\.\\.\\d+)?)*;?$"));
  return lista.match(texto.trimmed()).hasMatch();
}

void TncxSchedulerEventEditor::IsValid() {
  if (FFraUsuario && !UsuariosValidos(FFraUsuario->GetAsString())) {
    FFraUsuario->SetFoco();
    throw EnErro(nMsg(QStringLiteral("nKivSUsuarioInvalido")));
  }
  if (FFraContato && !FFraContato->Vazio()) {
    // One to nine digits. Longer or non-digit codes leave the params empty and are refused without
    // a query.
    static const QRegularExpression codigo(QStringLiteral("^\\d{1,9}$"));
    const QString texto = FFraContato->GetAsString().trimmed();
    TnParams params;
    if (codigo.match(texto).hasMatch())
      params.Add(QStringLiteral("pCodigo")).SetAsInteger(texto.toLongLong());
    if (params.Count() == 0 || !nDMSQLDataSet().PegarTemRegistro(QStringLiteral("CONTATO"), QStringLiteral("CODIGOCONTATO"),
                                                                  QStringLiteral("CODIGOCONTATO = :pCodigo"), params)) {
      FFraContato->SetFoco();
      throw EnErro(nMsg(QStringLiteral("nKivSContatoInvalido")));
    }
  }
  // The base checks run only when the user and contact checks pass. Each failure puts the focus on
  // its field before throwing.
  TnSchedulerEventEditorForm::IsValid();
}

TncxSchedulerEventEditor::TnDestino TncxSchedulerEventEditor::SepararDestino(const QString &texto) {
  TnDestino d;
  const qsizetype lista = texto.indexOf(QLatin1Char(';'));
  const qsizetype faixa = texto.indexOf(QStringLiteral(".."));
  // Whichever separator comes first decides. "5;7;9" gives "5" and "7;9". "4..9;12" gives "4" and
  // "5..9;12". "7" gives "7" with nothing left.
  if (lista >= 0 && (faixa < 0 || lista < faixa)) {
    d.Primeiro = texto.left(lista);
    d.Resto = texto.mid(lista + 1);
    d.Varios = true;
  } else if (faixa >= 0) {
    d.Primeiro = texto.left(faixa);
    // The range's start moves up by one, so "4..9" keeps "5..9" for the following posts.
    d.Resto = QString::number(d.Primeiro.trimmed().toLongLong() + 1) + texto.mid(faixa);
    d.Varios = true;
  } else {
    d.Primeiro = texto;
  }
  d.Primeiro = d.Primeiro.trimmed();
  return d;
}

void TncxSchedulerEventEditor::UpdateEventValuesFromControls() {
  TnSchedulerEventEditorForm::UpdateEventValuesFromControls();
  for (TnFraControle *c : Produtos()) {
    const QString texto = c->GetAsString().trimmed();
    // Blank codes are stored as null, not as empty text.
    DefinirCampo(c->NomeCampo(), texto.isEmpty() ? QVariant() : QVariant(texto));
  }
  if (FFraUsuario) {
    const TnDestino d = SepararDestino(FFraUsuario->GetAsString().trimmed());
    // The control is left holding the users still to be posted.
    FFraUsuario->SetAsString(d.Resto);
    // The remaining users are handed over only when there are several. Otherwise any earlier value
    // is cleared.
    nKivDefinirGlobalAgenda(gInclusionCodigoUsuarioDest, d.Varios ? d.Resto : QString());
    // A non-numeric first part converts to 0.
    DefinirCampo(QStringLiteral("CODIGOUSUARIODEST"), d.Primeiro.toInt());
  }
  if (cxCheckBoxConcluida->isChecked()) {
    DefinirCampo(QStringLiteral("CONCLUIDA"), QStringLiteral("1"));
    Evento().LabelCor = COR_CONCLUIDA;
  } else {
    DefinirCampo(QStringLiteral("CONCLUIDA"), QStringLiteral("0"));
    // Unchecking gives the default colour only when no label is chosen. A chosen label keeps its
    // own colour.
    if (IndiceLabel() == -1)
      Evento().LabelCor = nLabelCorPadrao;
  }
}

namespace {
// The editor of every scheduler while the library is open; the one before
// comes back when it is unloaded.
TnRegistroEditorEvento GRegistroEditor{
    nClasseEditorEvento<TncxSchedulerEventEditor>(QStringLiteral("TncxSchedulerEventEditor"))};
} // namespace
