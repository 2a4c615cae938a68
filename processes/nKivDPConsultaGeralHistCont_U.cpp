/*
 * Shows a company's contacts that have history entries, read through a provider into a client
 * dataset, and the history text of the contacts the page has selected. The selection is a list of
 * bookmarks owned by the page. Executar, AfterScroll on the dataset, the grid's SelecaoAlterada
 * signal and the public selection methods all change that list. MostrarSelecao then marks the same
 * rows in the grid, and MontarDetalheHistorico rebuilds "pDetalhe" from it with GSQLHistorico.
 * FMostrando makes the page ignore the grid signals its own painting causes. SemAfterScroll
 * silences the scroll handler while the page moves the cursor itself. The grid and panel exist
 * only after DepoisConfigurar; without them the same methods work on the data alone.
 */
#include "nKivDPConsultaGeralHistCont_U.h"

#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nFieldDefinicao_U.h"
#include "nFilterInterval_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivConsultaGeralPaginas_U.h"
#include "nPageControl_U.h"
#include "nProvider_U.h"
#include "nQuery_U.h"
#include "nRTF_U.h"
#include "npqPowerParam_U.h"
#include <QGridLayout>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const QString GCaptionDPConsultaGeralHistCont = QStringLiteral("Histórico Contatos");
const QString P_EMPRESA_DPCONSULTAGERALHISTCONT = QStringLiteral("pCodigoEmpresa");
const QString P_DETALHE = QStringLiteral("pDetalhe");
const QString GQuebra = QStringLiteral("\r\n");

// The company's contacts that have history entries, by name.
const QString GSQLContatos = QStringLiteral(
    "select distinct C.CODIGOCONTATO , C.NOMECONTATO from CONTATO C left join EMPRESA E on (C.CODIGOEMPRESA = "
    "E.CODIGOEMPRESA) left join ESTAB F on (C.CODIGOEMPRESA = F.CODIGOEMPRESA) and (C.CODIGOESTAB = F.CODIGOESTAB) "
    "left join SOCIO S on (C.CODIGOEMPRESA = S.CODIGOEMPRESA) and (C.CODIGOSOCIO = S.CODIGOSOCIO) join "
    "CONTATOHISTORICO CH on (C.CODIGOCONTATO = CH.CODIGOCONTATO)  where C.CODIGOEMPRESA = :pCodigoEmpresa order by "
    "C.NOMECONTATO");

// The entries of the contacts in %1 (a condition on CH.CODIGOCONTATO),
// newest first.
const QString GSQLHistorico = QStringLiteral(
    " select CH.DATAHORACONTATO ,CH.CODIGOCONTATO ,C.NOMECONTATO ,CH.CODIGOFORMACONTATO ,CF.DESCRFORMACONTATO "
    ",CH.CODIGOTIPOCONTATO ,CT.DESCRTIPOCONTATO ,CH.CODIGOUSUARIO ,U.NOMEUSUARIOCOMPL ,CH.DETALHCONTATO from "
    "CONTATOHISTORICO CH join CONTATO C on (CH.CODIGOCONTATO = C.CODIGOCONTATO) join CONTATOTIPO CT on "
    "(CH.CODIGOTIPOCONTATO = CT.CODIGOTIPOCONTATO) left join CONTATOFORMA CF on (CH.CODIGOFORMACONTATO = "
    "CF.CODIGOFORMACONTATO) left join USUARIO U on (CH.CODIGOUSUARIO = U.CODIGOUSUARIO) where %1 order by "
    "CH.DATAHORACONTATO desc ");

QString ValorDPConsultaGeralHistCont(TnDataSet *ds, const char *campo) { return ds->FieldByName(QString::fromLatin1(campo))->AsString(); }

// "Rótulo: code - description" and a line break; nothing when the code is
// null.
QString LinhaCodigo(TnDataSet *ds, const char *rotulo, const char *codigo, const char *descricao) {
  if (ds->FieldByName(QString::fromLatin1(codigo))->IsNull())
    return QString();
  // For example, with form code 3 this gives "Forma Contato: 3 - " followed by the description and
  // a CRLF. A null code leaves the whole line out rather than printing " - ".
  return QString::fromUtf8(rotulo) + ValorDPConsultaGeralHistCont(ds, codigo) + QStringLiteral(" - ") + ValorDPConsultaGeralHistCont(ds, descricao) + GQuebra;
}

// The position among the rows seen of the row with that bookmark (-1: none).
int PosicaoDe(TnDataSet *ds, TnBookmark linha) {
  // This is a linear scan over the rows, so MostrarSelecao costs one full pass per selected
  // bookmark.
  for (int i = 0; i < ds->RecordCount(); ++i)
    if (ds->BookmarkDaLinha(i) == linha)
      return i;
  return -1;
}

// The dataset's AfterScroll handler off until the guard goes (also when an
// exception passes).
auto SemAfterScroll(TnClientDataSet *ds) {
  // std::exchange takes the handler out and leaves it empty, and the guard puts it back when
  // destroyed. The result must be held in a named variable, because a discarded guard would
  // restore the handler at once.
  return qScopeGuard([ds, handler = std::exchange(ds->AfterScroll, {})]() mutable {
    ds->AfterScroll = std::move(handler);
  });
}

} // namespace

TnKivDPConsultaGeralHistCont::TnKivDPConsultaGeralHistCont(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(GCaptionDPConsultaGeralHistCont);
  p->Add(P_EMPRESA_DPCONSULTAGERALHISTCONT).SetPosicao(0).SetRequerido(true).SetDicionario(QStringLiteral("CODIGOEMPRESA"));

  // The history text, shown by the page itself, not on the form's panel.
  FContatoHistorico = CriarPowerParam();
  FContatoHistorico->SetCaption(QStringLiteral("Consulta Geral Empresa"));
  FContatoHistorico->SetExibirNoForm(false);
  FContatoHistorico->Add(P_DETALHE)
      .SetCaption(QStringLiteral("Detalhe Contato"))
      .SetHint(QStringLiteral("Detalhe Contato"))
      .SetTipoControle(ntcHtml);

  FProvider = std::make_unique<TnDataSetProvider>();
  FDataSet = std::make_unique<TnClientDataSet>();
  FDataSet->SetProvider(FProvider.get());
  FDataSet->SetLogChanges(false);
  // The ":pCodigoEmpresa" in this statement is filled by Executar just before it opens the
  // dataset.
  FDataSet->SetCommandText(GSQLContatos);
  TnField *codigo = FDataSet->AdicionarCampo<TnIntegerField>(QStringLiteral("CODIGOCONTATO"));
  codigo->SetRequired(true);
  codigo->SetDisplayLabel(QStringLiteral("Contato"));
  codigo->SetDisplayWidth(10);
  TnField *nome = FDataSet->AdicionarCampo<TnStringField>(QStringLiteral("NOMECONTATO"), 50);
  nome->SetRequired(true);
  nome->SetDisplayLabel(QStringLiteral("Nome"));
  // Every cursor move runs the selection logic. Code that moves the cursor for other reasons wraps
  // itself in SemAfterScroll.
  FDataSet->AfterScroll = [this](TnClientDataSet *ds) { nClientDataSetContatoHistoricoAfterScroll(ds); };
  AdicionarResultado(QStringLiteral("nClientDataSetContatoHistorico"), FDataSet.get());
}

TnKivDPConsultaGeralHistCont::~TnKivDPConsultaGeralHistCont() = default;

QList<TnMenuEntrada> TnKivDPConsultaGeralHistCont::EntradasMenu() {
  // CriarMenu is false, so this entry adds no menu item.
  return {{.Modulo = npmnQev,
           .OuPara = {npmnBux, npmnVuq, npmnXoj, npmnQax, npmnKiv, npmnWuk, npmnWix, npmnQOH, npmnQyb, npmnYRV,
                      npmnKJU, npmnYod},
           .Caption = GCaptionDPConsultaGeralHistCont,
           .Categoria = QStringLiteral("03 Consultas\\Consulta Geral"),
           .CriarMenu = false,
           .CriarHTTP = false,
           .ControlaDireito = false}};
}

QString TnKivDPConsultaGeralHistCont::Detalhe() const { return FContatoHistorico->Param(P_DETALHE)->GetAsString(); }

void TnKivDPConsultaGeralHistCont::SetarDetalhe(const QString &texto) {
  FContatoHistorico->Param(P_DETALHE)->SetAsString(texto);
  // Without a form FPainel is null, and only the parameter value changes.
  if (FPainel)
    FPainel->Carregar();
}

// ---------------------------------------------------------------- selection

void TnKivDPConsultaGeralHistCont::SelecionarSomente(TnBookmark linha) {
  // Passing 0 leaves nothing selected and resets FUltimo to 0.
  FSelecao.clear();
  if (linha != 0)
    FSelecao << linha;
  FUltimo = linha;
  MostrarSelecao();
}

void TnKivDPConsultaGeralHistCont::AlternarSelecao(TnBookmark linha) {
  if (linha == 0)
    return;
  // Removing a row leaves FUltimo unchanged, so FUltimo can name a row that is no longer selected.
  if (!FSelecao.removeOne(linha)) {
    FSelecao << linha;
    FUltimo = linha;
  }
  MostrarSelecao();
}

// For example, a selection of [A,B] with linhas [C,B] becomes [B,C] with FUltimo C. If no new row
// comes in, FUltimo keeps its value.
void TnKivDPConsultaGeralHistCont::DefinirSelecao(const QList<TnBookmark> &linhas) {
  QList<TnBookmark> nova;
  for (TnBookmark b : std::as_const(FSelecao))
    if (linhas.contains(b))
      nova << b;
  for (TnBookmark b : linhas)
    if (b != 0 && !nova.contains(b)) {
      nova << b;
      FUltimo = b;
    }
  FSelecao = nova;
  MostrarSelecao();
}

void TnKivDPConsultaGeralHistCont::MostrarSelecao() {
  // LimparSelecao and SelecionarLinha may raise SelecaoAlterada. FMostrando makes
  // GridSelecaoAlterada ignore those calls, so the page's own painting is not read back as a user
  // change.
  if (!FGrid || FMostrando)
    return;
  FMostrando = true;
  const auto fim = qScopeGuard([this] { FMostrando = false; });
  FGrid->LimparSelecao();
  for (TnBookmark b : std::as_const(FSelecao))
    FGrid->SelecionarLinha(FGrid->LinhaDaPosicao(PosicaoDe(FDataSet.get(), b)), true);
}

void TnKivDPConsultaGeralHistCont::GridSelecaoAlterada() {
  // FTeclas is empty without a form, so this handler acts only on a form.
  if (FMostrando || !FTeclas)
    return;
  // With Shift the page decides (the handler of the move): the grid's own
  // range selection gives way to the page's.
  if (FTeclas().testFlag(Qt::ShiftModifier)) {
    MostrarSelecao();
    return;
  }
  QList<TnBookmark> linhas;
  for (int posicao : FGrid->PosicoesSelecionadas())
    linhas << FDataSet->BookmarkDaLinha(posicao);
  // The text is rebuilt only when the selection really changed and Ctrl is not held.
  const QList<TnBookmark> antes = FSelecao;
  DefinirSelecao(linhas);
  // A click without Ctrl on the row already current moves nothing, but
  // selects that row alone.
  if (FSelecao != antes && !FTeclas().testFlag(Qt::ControlModifier))
    MontarDetalheHistorico();
}

void TnKivDPConsultaGeralHistCont::nClientDataSetContatoHistoricoAfterScroll(TnClientDataSet *ds) {
  // Without a form no key counts as held, so every move selects the current row alone.
  const Qt::KeyboardModifiers teclas = FTeclas ? FTeclas() : Qt::KeyboardModifiers();
  const TnBookmark atual = ds->GetBookmark();
  if (teclas.testFlag(Qt::ShiftModifier)) {
    if (!ds->Eof() && !FSelecao.isEmpty()) {
      // Skips the row that was just added, so the move that added it does not toggle it off again.
      if (atual != FUltimo)
        AlternarSelecao(atual);
      MontarDetalheHistorico();
    }
    MostrarSelecao();
  } else if (!teclas.testFlag(Qt::ControlModifier)) {
    SelecionarSomente(atual);
    MontarDetalheHistorico();
  }
}

// ---------------------------------------------------------------- the text

void TnKivDPConsultaGeralHistCont::MontarDetalheHistorico() {
  // The text is emptied first, so an inactive dataset or an empty selection leaves it empty.
  SetarDetalhe(QString());
  TnClientDataSet *ds = FDataSet.get();
  if (!ds->Active())
    return;
  QStringList codigos;
  {
    const auto semHandler = SemAfterScroll(ds);
    const TnBookmark atual = ds->GetBookmark();
    // This guard is declared after semHandler and so runs before it: the cursor returns to its row
    // while AfterScroll is still off, and that return does not change the selection.
    const auto voltar = qScopeGuard([ds, atual] {
      if (atual != 0)
        ds->GotoBookmark(atual);
    });
    for (TnBookmark b : std::as_const(FSelecao))
      if (ds->GotoBookmark(b))
        codigos << ds->FieldByName(QStringLiteral("CODIGOCONTATO"))->AsString();
  }
  QString condicao;
  // For example, contacts 4 and 9 give "4;9". FilterInterval writes the SQL condition into
  // condicao, and an empty condition means no query is run.
  const QString lista = codigos.join(QLatin1Char(';'));
  if (!lista.trimmed().isEmpty())
    FilterInterval(condicao, QStringLiteral("CH.CODIGOCONTATO"), lista, true);
  if (condicao.trimmed().isEmpty())
    return;
  // With more than one contact the entries are merged, so each entry names its contact.
  const bool varios = FSelecao.size() > 1;
  QString texto;
  TnResultadoSQL historico = AbrirSQL(GSQLHistorico.arg(condicao));
  TnDataSet *h = historico.get();
  for (h->First(); !h->Eof(); h->Next()) {
    texto += h->FieldByName(QStringLiteral("DATAHORACONTATO"))->DisplayText() + GQuebra;
    if (varios)
      texto += QStringLiteral("Contato: ") + ValorDPConsultaGeralHistCont(h, "CODIGOCONTATO") + QStringLiteral(" - ") +
               ValorDPConsultaGeralHistCont(h, "NOMECONTATO") + GQuebra;
    texto += LinhaCodigo(h, "Forma Contato: ", "CODIGOFORMACONTATO", "DESCRFORMACONTATO");
    texto += QStringLiteral("Tipo Contato: ") + ValorDPConsultaGeralHistCont(h, "CODIGOTIPOCONTATO") + QStringLiteral(" - ") +
             ValorDPConsultaGeralHistCont(h, "DESCRTIPOCONTATO") + GQuebra;
    texto += LinhaCodigo(h, "Usuário: ", "CODIGOUSUARIO", "NOMEUSUARIOCOMPL");
    // Three line breaks separate one entry from the next.
    texto += GQuebra + RTFToTXT(ValorDPConsultaGeralHistCont(h, "DETALHCONTATO")) + GQuebra + GQuebra + GQuebra;
  }
  SetarDetalhe(texto);
}

// ---------------------------------------------------------------- run

void TnKivDPConsultaGeralHistCont::Limpar() {
  FSelecao.clear();
  FUltimo = 0;
  if (FDataSet->Active()) {
    // Without this guard, emptying the dataset could fire AfterScroll and select rows of a list
    // that is being cleared.
    const auto semHandler = SemAfterScroll(FDataSet.get());
    FDataSet->EmptyDataSet();
  }
  SetarDetalhe(QString());
  AtualizarGrid();
}

void TnKivDPConsultaGeralHistCont::Executar() {
  Limpar();
  TnDMPowerParam::Executar();
  const int codigo = nKivCodigoEmpresa(npqPowerParam()->Param(P_EMPRESA_DPCONSULTAGERALHISTCONT));
  TnClientDataSet *ds = FDataSet.get();
  try {
    {
      // Whatever keys are held while it reloads, the run selects the
      // current row below.
      const auto semHandler = SemAfterScroll(ds);
      // The parameters are rebuilt so that only the current company code is bound.
      ds->Params().Clear();
      ds->Params().Add(P_EMPRESA_DPCONSULTAGERALHISTCONT).SetAsInteger(codigo);
      if (ds->Active())
        ds->Refresh();
      else
        ds->Open();
      ds->First();
    }
    // An empty list leaves nothing selected and keeps the text that Limpar emptied.
    if (!ds->IsEmpty()) {
      SelecionarSomente(ds->GetBookmark());
      MontarDetalheHistorico();
    }
  } catch (...) {
    // Nothing of a run that failed halfway is shown.
    Limpar();
    throw;
  }
  AtualizarGrid();
}

// ---------------------------------------------------------------- the form

void TnKivDPConsultaGeralHistCont::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  // FPageControl is set by MontarPagina, so the page is built only once per instance.
  if (auto *f = qobject_cast<TnFrmPowerParam *>(form); f && !FPageControl)
    MontarPagina(f);
}

void TnKivDPConsultaGeralHistCont::MontarPagina(TnFrmPowerParam *form) {
  // Keyboard modifiers are read only from here on, which is why the move handlers act on keys only
  // with a form.
  FTeclas = [] { return QGuiApplication::keyboardModifiers(); };
  form->SetAlturaParametros(28);
  QWidget *area = form->AreaConteudo();
  auto *layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  FPageControl = new TnPageControl(area);
  FPageControl->setObjectName(QStringLiteral("nPageControlConsulta"));
  layout->addWidget(FPageControl);
  QWidget *aba = CriarTabSheet(FPageControl, QStringLiteral("Históricos do Contato"));
  auto *divisor = new QSplitter(Qt::Vertical, aba);
  divisor->setChildrenCollapsible(false);
  aba->layout()->addWidget(divisor);

  FGrid = new TnDBGrid;
  FGrid->setObjectName(QStringLiteral("GridContatoHistorico"));
  FGrid->SetReadOnly(true);
  FGrid->SetSelecaoMultipla(true);
  FGrid->SetDataSet(FDataSet.get());
  // The shared title rule; the rows sorted again keep the selection shown.
  FGrid->OnCliqueTitulo = [this](TnDBGrid *g, int coluna, Qt::KeyboardModifiers modificadores) {
    {
      FMostrando = true;
      const auto fim = qScopeGuard([this] { FMostrando = false; });
      nKivCliqueTitulo(g, coluna, modificadores);
    }
    MostrarSelecao();
  };
  connect(FGrid, &TnDBGrid::SelecaoAlterada, this, [this] { GridSelecaoAlterada(); });
  divisor->addWidget(FGrid);

  // The text fills its scroll box: read-only, long lines wrapped, a
  // vertical bar only.
  auto *baixo = new QWidget;
  divisor->addWidget(baixo);
  // The text pane below gets the extra height when the splitter grows.
  divisor->setStretchFactor(1, 1);
  auto *caixa = new TnScrollBox(baixo);
  FPainel = new TnPainelParam;
  caixa->setWidget(FPainel);
  // Captures a QPointer copy, so a panel that is gone makes this do nothing. Only the first grid
  // row, the memo's, stretches.
  auto ajustar = [painel = FPainel] {
    TnCtrlParam *ctrl = painel ? painel->Controle(P_DETALHE) : nullptr;
    QPlainTextEdit *memo = ctrl ? ctrl->Memo() : nullptr;
    auto *grade = painel ? qobject_cast<QGridLayout *>(painel->layout()) : nullptr;
    if (!memo || !grade)
      return;
    memo->setMinimumHeight(0);
    memo->setMaximumHeight(QWIDGETSIZE_MAX);
    memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int l = 0; l < grade->rowCount(); ++l)
      grade->setRowStretch(l, l == 0 ? 1 : 0);
  };
  // Connected before Montar so that every build of the panel, later ones included, gets this
  // layout. The direct call applies it to the build just made as well.
  connect(FPainel, &TnPainelParam::Montado, FPainel, ajustar);
  FPainel->Montar(FContatoHistorico, true);
  ajustar();
  nKivLigarTeclasPaginas(form, FPageControl);
  AtualizarGrid();
}

TnPageControl *TnKivDPConsultaGeralHistCont::nPageControlConsulta() const { return FPageControl; }
TnDBGrid *TnKivDPConsultaGeralHistCont::GridContato() const { return FGrid; }
TnPainelParam *TnKivDPConsultaGeralHistCont::PainelDetalhe() const { return FPainel; }

// FMostrando hides the selection signals caused by the refresh, then the page's own selection is
// marked again.
void TnKivDPConsultaGeralHistCont::AtualizarGrid() {
  if (!FGrid)
    return;
  {
    FMostrando = true;
    const auto fim = qScopeGuard([this] { FMostrando = false; });
    FGrid->Atualizar();
    nKivColorirTitulos(FGrid);
  }
  MostrarSelecao();
}

namespace {
// Registers the class under its name, through which the general query creates it.
TnRegistroUnidade GRegistroKivDPConsultaGeralHistCont{
    nClasse<TnKivDPConsultaGeralHistCont>(QStringLiteral("TnKivDPConsultaGeralHistCont"))};
} // namespace
