// Minutes of the partners' meetings: the placeholder catalogue read without
// a form; on the register's form (offscreen) its tool buttons, the F6
// drop-down and the text's context menu, a placeholder inserted at the
// cursor, a minute moved up and down in its sequence or refused while it is
// typed, a save the database refuses; the text stored as given (large, and
// without NUL characters on PostgreSQL), several rows applied at once each
// with its own; the period typed as a month; on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDMAtaSocio_U.h"
#include "nProvider_U.h"
#include "nQuery_U.h"
#include "nRTF_U.h"
#include "nRegistro_U.h"
#include "nRichEdit_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteGatilho.h"
#include "nTesteModal.h"
#include "nVinculoFormDM_U.h"
#include "nTesteImpressao.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// This file's names, apart from those of the other test files built with it.
namespace test_ata_socio {

namespace {

// The catalogue's shape: items as their captions, "-" for a separator.
QStringList Forma(const QList<TnItemFormula> &itens) {
  // Builds the shape of one level only: each item becomes its caption, or "-" when it is a
  // separator, and nested items are not walked. The top level of the catalogue therefore gives
  // just the three group names.
  QStringList r;
  for (const TnItemFormula &i : itens)
    r << (i.Separador ? QStringLiteral("-") : i.Caption);
  return r;
}

// The catalogue is read through the static Formulas(), with no form or data module created, so the
// test shows it can be built without a form.
TEST(AtaSocioFormulas, CatalogoSemForm) {
  const QList<TnItemFormula> &grupos = TnKivDMAtaSocio::Formulas();
  ASSERT_EQ(Forma(grupos), (QStringList{QStringLiteral("Empresa"), QStringLiteral("Contábeis"),
                                        QStringLiteral("Outras")}));
  // The ASSERT above guarantees three groups, so indexing 0, 1 and 2 below stays in range.
  const TnItemFormula &empresa = grupos[0];
  EXPECT_EQ(Forma(empresa.Itens),
            (QStringList{QStringLiteral("Razão Social"), QStringLiteral("Endereço"),
                         QStringLiteral("Inscrições e Atividades"), QStringLiteral("Contabilidade"),
                         QStringLiteral("Contador Fiscal"), QStringLiteral("Contador Responsável Federal"),
                         QStringLiteral("Sócio Responsável Federal"), QStringLiteral("Enquadramento"),
                         QStringLiteral("Sócios")}));
  // The company's placeholders numbered 1 to 64 across the sub-groups.
  QStringList empresaItens;
  // Each sub-group of "Empresa" must itself be a group, and their items are flattened in order
  // into one list. The numbering is checked on that flat list, so it must run on from one
  // sub-group to the next rather than restart at 1.
  for (const TnItemFormula &g : empresa.Itens) {
    EXPECT_TRUE(g.Grupo()) << g.Caption.toStdString();
    for (const TnItemFormula &i : g.Itens)
      empresaItens << i.Caption;
  }
  // Fatal, so the indexed loop below never reads past the end of the list.
  ASSERT_EQ(empresaItens.size(), 64);
  // Item n sits at index n - 1: index 14, for example, must begin with "@var(buxEMP;15) - ".
  for (int n = 1; n <= 64; ++n)
    EXPECT_TRUE(empresaItens[n - 1].startsWith(QStringLiteral("@var(buxEMP;%1) - ").arg(n)))
        << empresaItens[n - 1].toStdString();
  // The exact caption is compared, trailing space included.
  EXPECT_EQ(empresaItens[14], QStringLiteral("@var(buxEMP;15) - Nome do Município "));
  EXPECT_EQ(empresaItens[25], QStringLiteral("@var(buxEMP;26) - CNPJ/CPF/CNO"));
  EXPECT_EQ(empresaItens[63], QStringLiteral("@var(buxEMP;64) - Valor Nominal das Cotas"));

  // The accounting group has 10 entries with the separator at index 5: five placeholders before it
  // and four after.
  const QStringList contabeis = Forma(grupos[1].Itens);
  ASSERT_EQ(contabeis.size(), 10);
  EXPECT_EQ(contabeis.indexOf(QStringLiteral("-")), 5);
  EXPECT_EQ(contabeis.first(), QStringLiteral("@var(buxSan;nConta;nMesRef;nFilial) - Valor Saldo Anterior"));
  EXPECT_EQ(contabeis.last(), QStringLiteral("@var(buxDta;nMesRef) - Data entre Data Inicial e Data Final"));
  // The "Outras" group is two placeholders, a separator, then two more.
  EXPECT_EQ(Forma(grupos[2].Itens),
            (QStringList{QStringLiteral("@var(buxSocios) - Sócios e Informações da Participação"),
                         QStringLiteral("@var(buxReplicacao;nClassif;nTipoValor;nMesRef;nFilial) - Replicar Contas "
                                        "Contábeis"),
                         QStringLiteral("-"),
                         QStringLiteral("@var(qevVDataExtenso;nDataRef) - Escrever Data por Extenso"),
                         QStringLiteral("@var(qevVFormatZero;nValor;nCasas) - Formatar Valor com Zeros a Esquerda")}));
}

// Three minimal RTF texts with the same header that differ only in their visible text; SetUp
// stores them and the tests compare what the control and the database give back against them.
const char *const RTF_A = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Texto A\\par}";
const char *const RTF_B = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Texto B\\par}";
const char *const RTF_C = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Texto C\\par}";

// Fixture run once per database by KIV_TESTE_BANCOS at the end of the file; each test starts from
// the rows inserted in SetUp.
class AtaSocio : public TnTesteEscritorio {
protected:
  AtaSocio() : TnTesteEscritorio(1, QStringLiteral("Administrador")) {}

  // The base SetUp runs first; when it skips or fails, no rows are inserted. March then holds two
  // minutes (seq 1 "A", seq 2 "B") so a move has a neighbour, and April holds one ("C") as a
  // separate period.
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Empresa(1, QStringLiteral("Alfa Ltda"));
    Ata(1, QDate(2026, 3, 1), 1, "A", RTF_A);
    Ata(1, QDate(2026, 3, 1), 2, "B", RTF_B);
    Ata(1, QDate(2026, 4, 1), 1, "C", RTF_C);
  }

  // Inserts a minute straight through SQL, bypassing the register; the description is decoded as
  // UTF-8 and the text as Latin-1.
  static void Ata(int empresa, const QDate &periodo, int seq, const char *descr, const char *texto) {
    Con().Executar(QStringLiteral("insert into ATASOCIO (CODIGOEMPRESA, DATAATASOCIO, SEQATASOCIO, DESCRATASOCIO, "
                                  "DETALHEATASOCIO) values (:e, :d, :s, :x, :t)"),
                   QVariantList{empresa, periodo, seq, QString::fromUtf8(descr), QString::fromLatin1(texto)});
  }
  // Description and text of a stored minute.
  static QStringList Gravada(const QDate &periodo, int seq) {
    // Always reads company 1. Tests call .value(i) on the result, so a missing row compares as an
    // empty string instead of failing on an index.
    auto r = nAbrir(Con(), QStringLiteral("select DESCRATASOCIO, DETALHEATASOCIO from ATASOCIO where "
                                        "CODIGOEMPRESA = 1 and DATAATASOCIO = :d and SEQATASOCIO = :s"),
                    QVariantList{periodo, seq});
    // No row gives an empty list.
    if (r->IsEmpty())
      return {};
    return {r->Fields(0)->AsString(), r->Fields(1)->AsString()};
  }
};

// The register's form as the program opens it.
struct TnFormAta {
  // Opens the register's form by class name. When it is not a TnFrmVisDataSet the constructor
  // returns with DM still null, which every test checks before going on. Waiting for the window to
  // become active lets key presses and menu positions behave as on screen.
  TnFormAta() {
    Form = CriarForm(QStringLiteral("TnKivDMAtaSocio"), nullptr);
    Visual = qobject_cast<TnFrmVisDataSet *>(Form);
    if (!Visual)
      return;
    DM = qobject_cast<TnKivDMAtaSocio *>(Visual->DMCad());
    Form->resize(1000, 700);
    Form->show();
    Form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form));
  }
  // Frees the form only when CriarForm returned one.
  ~TnFormAta() {
    if (Form)
      nLiberarForm(Form);
  }
  // DS and Campo go through Visual, so they can be used only after the constructor found it.
  TnClientDataSet *DS() const { return Visual->DataSet(); }
  TnField *Campo(const char *nome) const { return DS()->FieldByName(QString::fromLatin1(nome)); }
  // Null when the text field has no control or its editor is not a TnRichEdit.
  TnRichEdit *Texto() const {
    TnFraControleCampo *c = Visual->EdFindFieldControl(QStringLiteral("DETALHEATASOCIO"));
    return c ? qobject_cast<TnRichEdit *>(c->Editor()) : nullptr;
  }
  // Positions the dataset on the minute of company 1 with that period and sequence. Sincronizar on
  // the visual form then runs before any key is sent. The ASSERT only leaves this helper, so
  // callers go on even when Locate fails.
  void IrPara(const QDate &periodo, int seq) {
    ASSERT_TRUE(DS()->Locate(QStringLiteral("CODIGOEMPRESA;DATAATASOCIO;SEQATASOCIO"),
                             QVariantList{1, periodo, seq}));
    Visual->Sincronizar();
  }
  // A key pressed on the record panel, as the user presses it.
  void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    // Focus goes to the description editor, so shortcuts such as Ctrl+Up and F6 arrive as they
    // would from the record panel. processEvents lets queued work finish before the test checks
    // the result.
    QWidget *alvo = Visual->EdFindFieldControl(QStringLiteral("DESCRATASOCIO"))->Editor();
    alvo->setFocus();
    QTest::keyClick(alvo, tecla, mod);
    QCoreApplication::processEvents();
  }
  // Null until the constructor finds them; Visual and DM stay null when the form is not of the
  // expected class.
  QWidget *Form = nullptr;
  TnFrmVisDataSet *Visual = nullptr;
  TnKivDMAtaSocio *DM = nullptr;
};

// Walks a menu along a path of captions. At each level it takes the action whose text matches;
// with duplicates the last one wins. It returns the action found at the last step, descends into
// the submenu at the others, and gives null when a caption is missing or a middle action has no
// submenu. An empty path also gives null.
QAction *AcaoDoMenu(QMenu *menu, const QStringList &caminho) {
  QMenu *m = menu;
  for (int i = 0; i < caminho.size(); ++i) {
    QAction *achada = nullptr;
    for (QAction *a : m->actions())
      if (a->text() == caminho[i])
        achada = a;
    // The last step returns the action itself, even when it has a submenu.
    if (!achada || i == caminho.size() - 1)
      return achada;
    m = achada->menu();
    if (!m)
      return nullptr;
  }
  return nullptr;
}

// Checks the buttons, their shortcuts and hints, the Formulas drop-down, where F6 drops it, and
// the text's context menu.
TEST_P(AtaSocio, BotoesEMenusDoForm) {
  TnFormAta f;
  ASSERT_NE(f.DM, nullptr);
  // The three tool buttons, in order, with their shortcuts.
  QStringList nomes;
  // Collects only the move and Formulas actions, in tool-bar order; the other actions of the bar
  // are ignored.
  for (QAction *a : f.Visual->nToolBar()->actions())
    if (a->objectName().startsWith(QLatin1String("actMover")) || a->objectName() == QLatin1String("actFormulas"))
      nomes << a->objectName();
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("actMoverAcima"), QStringLiteral("actMoverAbaixo"),
                                QStringLiteral("actFormulas")}));
  // One row per button: action name, expected shortcut and the start of its hint.
  const struct {
    const char *Acao;
    QKeySequence Atalho;
    const char *Hint;
  } botoes[] = {{"actMoverAcima", QKeySequence(Qt::CTRL | Qt::Key_Up), "Reordenar sequência, mover ata para cima"},
                {"actMoverAbaixo", QKeySequence(Qt::CTRL | Qt::Key_Down),
                 "Reordenar sequência, mover ata para baixo"},
                {"actFormulas", QKeySequence(Qt::Key_F6), "Adicionar fórmulas"}};
  for (const auto &b : botoes) {
    TnAction *a = f.Visual->FindAction(QString::fromLatin1(b.Acao));
    ASSERT_NE(a, nullptr) << b.Acao;
    EXPECT_EQ(a->shortcut(), b.Atalho) << b.Acao;
    // Only the start of the hint is compared, so text after it may vary.
    EXPECT_TRUE(a->Hint().startsWith(QString::fromUtf8(b.Hint))) << b.Acao;
  }
  // The drop-down of "Formulas" is the catalogue; F6 drops it down.
  QMenu *menu = f.DM->nPopupMenu();
  ASSERT_NE(menu, nullptr);
  // The button that the tool bar made for the Formulas action; its drop-down must be the data
  // module's catalogue menu.
  auto *botao = qobject_cast<QToolButton *>(f.Visual->nToolBar()->widgetForAction(f.DM->ToolButtonFormulas()));
  ASSERT_NE(botao, nullptr);
  EXPECT_EQ(botao->menu(), menu);
  QStringList topo;
  for (QAction *a : menu->actions())
    topo << a->text();
  EXPECT_EQ(topo, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Contábeis"), QStringLiteral("Outras")}));
  // Under the button when the tool bar shows it, under the tool bar when
  // the form is too narrow for it.
  for (int largura : {1800, 600}) {
    f.Form->resize(largura, 700);
    QCoreApplication::processEvents();
    SCOPED_TRACE(largura);
    QToolBar *barra = f.Visual->nToolBar();
    const QPoint esperado = botao->isVisible() ? botao->mapToGlobal(QPoint(0, botao->height()))
                                               : barra->mapToGlobal(QPoint(0, barra->height()));
    EXPECT_EQ(botao->isVisible(), largura == 1800);
    // F6 is sent from the description editor, not from the button.
    f.Tecla(Qt::Key_F6);
    EXPECT_TRUE(menu->isVisible());
    // (The screen may push the menu left; it stays below the bar.)
    EXPECT_EQ(menu->pos().y(), esperado.y());
    if (largura == 600)
      EXPECT_EQ(menu->pos(), esperado);
    // Closed so the next width opens it again from a hidden state.
    menu->close();
  }

  // The text's context menu: the catalogue, then the edit operations.
  TnRichEdit *rich = f.Texto();
  ASSERT_NE(rich, nullptr);
  // Each entry is written as "text|shortcut", or "-" for a separator. The three groups carry no
  // shortcut, hence the "Empresa|" form.
  QMenu *memo = f.DM->nPopupMenuMemo();
  ASSERT_NE(memo, nullptr);
  QStringList itens;
  for (QAction *a : memo->actions())
    itens << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('|') + a->shortcut().toString());
  EXPECT_EQ(itens, (QStringList{QStringLiteral("Empresa|"), QStringLiteral("Contábeis|"), QStringLiteral("Outras|"),
                                QStringLiteral("-"), QStringLiteral("Desfazer|Ctrl+Z"), QStringLiteral("-"),
                                QStringLiteral("Recortar|Ctrl+X"), QStringLiteral("Copiar|Ctrl+C"),
                                QStringLiteral("Colar|Ctrl+V"), QStringLiteral("-"),
                                QStringLiteral("Selecionar tudo|Ctrl+A")}));
  // Right-clicked: that menu shows.
  QWidget *vista = rich->Editor()->viewport();
  bool mostrado = false;
  // The zero timer runs once events are processed while the menu is open. It records whether the
  // menu shows and closes it, so that a menu running its own event loop ends and the send below
  // returns.
  QTimer::singleShot(0, [&] {
    mostrado = memo->isVisible();
    memo->close();
  });
  // A mouse context-menu event at (5,5) of the viewport, with the matching global position.
  QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), vista->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(vista, &evento);
  EXPECT_TRUE(mostrado);
  // "Selecionar tudo" works on the text.
  AcaoDoMenu(memo, {QStringLiteral("Selecionar tudo")})->trigger();
  EXPECT_EQ(rich->Editor()->textCursor().selectedText().trimmed(), QStringLiteral("Texto A"));
}

// Placeholders go in at the text cursor from either menu; the saved text keeps them; captions
// without a placeholder leave the record alone.
TEST_P(AtaSocio, FormulaInseridaNoCursor) {
  TnFormAta f;
  ASSERT_NE(f.DM, nullptr);
  TnRichEdit *rich = f.Texto();
  ASSERT_NE(rich, nullptr);
  // The grid shows the plain text; the control edits the RTF as stored.
  EXPECT_EQ(f.Campo("DETALHEATASOCIO")->DisplayText(), QStringLiteral("Texto A"));
  EXPECT_EQ(rich->GetRTF(), QString::fromLatin1(RTF_A));
  QTextCursor c = rich->Editor()->textCursor();
  c.movePosition(QTextCursor::Start);
  // "Texto " is six characters, so the cursor lands just before "A".
  c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 6); // "Texto |A"
  rich->Editor()->setTextCursor(c);
  QAction *item = AcaoDoMenu(f.DM->nPopupMenu(), {QStringLiteral("Outras"),
                                                  QStringLiteral("@var(qevVFormatZero;nValor;nCasas) - Formatar Valor "
                                                                 "com Zeros a Esquerda")});
  ASSERT_NE(item, nullptr);
  // Only the placeholder, the part before " - ", is inserted, and the insertion puts the dataset
  // into edit.
  item->trigger();
  EXPECT_EQ(rich->Texto().trimmed(), QStringLiteral("Texto @var(qevVFormatZero;nValor;nCasas)A"));
  EXPECT_EQ(f.DS()->State(), dsEdit);
  // An item from the context menu, a sub-group of the company.
  QAction *municipio = AcaoDoMenu(f.DM->nPopupMenuMemo(), {QStringLiteral("Empresa"), QStringLiteral("Endereço"),
                                                           QStringLiteral("@var(buxEMP;15) - Nome do Município ")});
  ASSERT_NE(municipio, nullptr);
  // The cursor sits after the first insertion, so the second placeholder follows it, still before
  // "A".
  municipio->trigger();
  EXPECT_EQ(rich->Texto().trimmed(),
            QStringLiteral("Texto @var(qevVFormatZero;nValor;nCasas)@var(buxEMP;15)A"));
  // Gravar saves; the stored RTF is turned back into text to compare.
  f.Visual->Gravar();
  EXPECT_EQ(RTFToTXT(Gravada(QDate(2026, 3, 1), 1).value(1)).trimmed(),
            QStringLiteral("Texto @var(qevVFormatZero;nValor;nCasas)@var(buxEMP;15)A"));
  // Accelerator marks are dropped; a caption without a placeholder does
  // nothing, not even the edit.
  rich->Editor()->moveCursor(QTextCursor::End);
  // Called directly with an accelerator mark in the caption; the cursor is at the end, so the
  // placeholder lands after "A" with the "&" gone.
  f.DM->MenuItemClick(QStringLiteral("@var(bux&Socios) - Sócios"));
  EXPECT_TRUE(rich->Texto().trimmed().endsWith(QStringLiteral("A@var(buxSocios)")));
  // Cancelar discards that insertion and returns to browse, which the loop below relies on.
  f.Visual->Cancelar();
  // An empty part before " - ", only "&", and an empty caption: each must leave the dataset in
  // browse, so no edit was started.
  for (const QString &vazio : {QStringLiteral(" - Nada"), QStringLiteral("&"), QString()}) {
    f.DM->MenuItemClick(vazio);
    EXPECT_EQ(f.DS()->State(), dsBrowse) << vazio.toStdString();
  }
}

// Ctrl+Up and Ctrl+Down swap a minute with its neighbour in the same period; TnMensagensModais
// records any modal message so the end can check none was asked.
TEST_P(AtaSocio, MoverAtaNaSequencia) {
  TnFormAta f;
  ASSERT_NE(f.DM, nullptr);
  TnMensagensModais mensagens;
  // Starts on March's second minute, "B".
  f.IrPara(QDate(2026, 3, 1), 2);
  // B and A swap description and text between sequences 1 and 2 of March; April's minute is left
  // as it was.
  f.Tecla(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 1), (QStringList{QStringLiteral("B"), QString::fromLatin1(RTF_B)}));
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 2), (QStringList{QStringLiteral("A"), QString::fromLatin1(RTF_A)}));
  EXPECT_EQ(Gravada(QDate(2026, 4, 1), 1), (QStringList{QStringLiteral("C"), QString::fromLatin1(RTF_C)}));
  // Still on B, now first.
  EXPECT_EQ(f.Campo("DESCRATASOCIO")->AsString(), QStringLiteral("B"));
  EXPECT_EQ(f.Campo("SEQATASOCIO")->AsInteger(), 1);
  // First of its month: nothing moves (April's minute is another group).
  f.Tecla(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 1).value(0), QStringLiteral("B"));
  // And back down.
  f.Tecla(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 1).value(0), QStringLiteral("A"));
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 2).value(0), QStringLiteral("B"));
  EXPECT_EQ(f.Campo("DESCRATASOCIO")->AsString(), QStringLiteral("B"));
  EXPECT_TRUE(mensagens.Perguntas().isEmpty());
}

// While a new minute is being typed, moving is refused with a message and the typed values stay;
// the period control takes a month and year.
TEST_P(AtaSocio, MoverRecusadoEnquantoDigitaEPeriodoDigitadoComoMes) {
  TnFormAta f;
  ASSERT_NE(f.DM, nullptr);
  TnMensagensModais mensagens;
  // Incluir opens a new record in insert.
  f.Visual->Incluir();
  f.Campo("CODIGOEMPRESA")->SetValue(1);
  // Typed from the start of the control, as after a click at its left.
  QWidget *periodo = f.Visual->EdFindFieldControl(QStringLiteral("DATAATASOCIO"))->Editor();
  periodo->setFocus();
  // Home first, so the typed text starts at the control's left edge.
  QTest::keyClick(periodo, Qt::Key_Home);
  // "03/2026" followed by Tab is stored as the first day of that month, 2026-03-01.
  nDigitarNoControle(periodo, QStringLiteral("03/2026"), Qt::Key_Tab);
  EXPECT_EQ(f.Campo("DATAATASOCIO")->Value(), QVariant(QDate(2026, 3, 1)));
  // Sequence 3 is free in March.
  f.Campo("SEQATASOCIO")->SetValue(3);
  f.Campo("DESCRATASOCIO")->SetValue(QStringLiteral("Nova"));
  f.Campo("DETALHEATASOCIO")->SetValue(QString::fromLatin1(RTF_C));
  // Each direction must raise the message and keep the record in insert with its description.
  for (Qt::Key tecla : {Qt::Key_Up, Qt::Key_Down}) {
    f.Tecla(tecla, Qt::ControlModifier);
    ASSERT_FALSE(mensagens.Perguntas().isEmpty());
    EXPECT_EQ(mensagens.Perguntas().last().Texto, QStringLiteral("É necessário gravar o registro antes."));
    EXPECT_EQ(f.DS()->State(), dsInsert);
    EXPECT_EQ(f.Campo("DESCRATASOCIO")->AsString(), QStringLiteral("Nova"));
  }
  // Exactly one message per key, and March's stored minutes stay in place.
  EXPECT_EQ(mensagens.Perguntas().size(), 2);
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 1).value(0), QStringLiteral("A"));
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 2).value(0), QStringLiteral("B"));
  // Once saved, the new minute is found at its own sequence.
  f.Visual->Gravar();
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 3).value(0), QStringLiteral("Nova"));
  // Without a form the same refusal.
  f.Visual->Incluir();
  EXPECT_THROW(f.DM->Mover(QStringLiteral("acima")), EnErro);
}

// The statements from nSqlGatilhoRecusa, for this database's type, make updates of ATASOCIO fail
// with "ata recusada" when the new text contains "recusar".
TEST_P(AtaSocio, GravacaoRecusadaPeloBancoMantemAEdicao) {
  for (const QString &sql :
       nSqlGatilhoRecusa(Tipo(), QStringLiteral("T_ATA"), QStringLiteral("update"), QStringLiteral("ATASOCIO"),
                         QStringLiteral("NEW.DETALHEATASOCIO LIKE '%recusar%'"), QStringLiteral("ata recusada")))
    Con().Executar(sql);
  TnFormAta f;
  ASSERT_NE(f.DM, nullptr);
  TnMensagensModais mensagens;
  TnRichEdit *rich = f.Texto();
  ASSERT_NE(rich, nullptr);
  // Typing into the editor puts the dataset into edit.
  rich->Editor()->setFocus();
  rich->Editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(rich->Editor(), QStringLiteral(" recusar"));
  EXPECT_EQ(f.DS()->State(), dsEdit);
  // The save is triggered through the post action, as its button would do.
  f.Visual->FindAction(QStringLiteral("actDataSetPost"))->trigger();
  QCoreApplication::processEvents();
  // One message, holding the database's own text.
  ASSERT_EQ(mensagens.Perguntas().size(), 1);
  EXPECT_TRUE(mensagens.Perguntas()[0].Texto.contains(QStringLiteral("ata recusada")))
      << mensagens.Perguntas()[0].Texto.toStdString();
  // After the refusal the record stays in edit with the typed text, and the stored row still has
  // its first values.
  EXPECT_EQ(f.DS()->State(), dsEdit);
  EXPECT_EQ(rich->Texto().trimmed(), QStringLiteral("Texto A recusar"));
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 1), (QStringList{QStringLiteral("A"), QString::fromLatin1(RTF_A)}));
}

// Works on the data module alone, with no form: a large text, several rows applied together, and
// NUL characters.
TEST_P(AtaSocio, TextoGravadoComSuaLinha) {
  TnDMTeste<TnKivDMAtaSocio> dm(QStringLiteral("TnKivDMAtaSocio"));
  TnClientDataSet *ds = dm.DS();
  ds->Open();
  // A text of 200 KB round-trips unchanged.
  QString grande = QStringLiteral("{\\rtf1\\ansi ");
  while (grande.size() < 200 * 1024)
    grande += QStringLiteral("Cláusula %1 do contrato social. ").arg(grande.size());
  grande += QLatin1Char('}');
  // Sequence 1 with description "C" is April's minute.
  ASSERT_TRUE(ds->Locate(QStringLiteral("SEQATASOCIO;DESCRATASOCIO"), QVariantList{1, QStringLiteral("C")}));
  ds->Edit();
  ds->FieldByName(QStringLiteral("DETALHEATASOCIO"))->SetValue(grande);
  ds->Post();
  EXPECT_EQ(Gravada(QDate(2026, 4, 1), 1).value(1), grande);

  // Several rows applied at once each keep their own text; NUL characters
  // are dropped on PostgreSQL, which refuses them in text.
  ds->SetAplicarAoGravar(false);
  // Two texts with a NUL, one inside a word and one just after the header.
  const QString comNul1 = QStringLiteral("{\\rtf1 um") + QChar(0) + QStringLiteral("1}");
  const QString comNul2 = QStringLiteral("{\\rtf1 ") + QChar(0) + QStringLiteral("dois 2}");
  ASSERT_TRUE(ds->Locate(QStringLiteral("DESCRATASOCIO"), QStringLiteral("A")));
  ds->Edit();
  ds->FieldByName(QStringLiteral("DETALHEATASOCIO"))->SetValue(comNul1);
  ds->Post();
  ds->Append();
  ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(1);
  // Set by text as a month: "05/2026" is stored as 2026-05-01, the date Gravada reads below.
  ds->FieldByName(QStringLiteral("DATAATASOCIO"))->SetText(QStringLiteral("05/2026"));
  ds->FieldByName(QStringLiteral("SEQATASOCIO"))->SetValue(1);
  ds->FieldByName(QStringLiteral("DESCRATASOCIO"))->SetValue(QStringLiteral("D"));
  ds->FieldByName(QStringLiteral("DETALHEATASOCIO"))->SetValue(comNul2);
  ds->Post();
  // Both pending rows, one edited and one appended, go in a single ApplyUpdates call, which must
  // return 0.
  EXPECT_EQ(ds->ApplyUpdates(0), 0);
  // On PostgreSQL the NUL characters are removed from the stored text; on the other database the
  // text keeps them.
  if (Tipo() == PostgreSQL) {
    EXPECT_EQ(Gravada(QDate(2026, 3, 1), 1).value(1), QStringLiteral("{\\rtf1 um1}"));
    EXPECT_EQ(Gravada(QDate(2026, 5, 1), 1).value(1), QStringLiteral("{\\rtf1 dois 2}"));
  } else {
    EXPECT_EQ(Gravada(QDate(2026, 3, 1), 1).value(1), comNul1);
    EXPECT_EQ(Gravada(QDate(2026, 5, 1), 1).value(1), comNul2);
  }
  // Minute B was not in the batch and keeps its own text, not a neighbour's.
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 2).value(1), QString::fromLatin1(RTF_B));
  // A change the provider applies that did not come through a post on
  // screen loses its NUL characters on PostgreSQL too.
  ASSERT_TRUE(ds->Locate(QStringLiteral("DESCRATASOCIO"), QStringLiteral("B")));
  ds->Edit();
  ds->FieldByName(QStringLiteral("DESCRATASOCIO"))->SetValue(QStringLiteral("B2"));
  ds->FieldByName(QStringLiteral("DETALHEATASOCIO"))->SetValue(QStringLiteral("{\\rtf1 tr\u00eas}"));
  ds->Post();
  QList<TnDelta> alteracoes = ds->Alteracoes();
  ASSERT_EQ(alteracoes.size(), 1);
  // Index of the text column within the delta; a negative value would mean the field is not in it.
  const int texto = alteracoes[0].Indice(QStringLiteral("DETALHEATASOCIO"));
  ASSERT_GE(texto, 0);
  const QString comNul3 = QStringLiteral("{\\rtf1 tr") + QChar(0) + QStringLiteral("\u00eas}");
  alteracoes[0].Novos[texto] = comNul3;
  // Called with these changes, 0 and an empty third argument; Erros must be 0, and UltimoErro is
  // printed otherwise.
  const TnResultadoAplicacao aplicado = dm->nDataSetProvider()->Aplicar(alteracoes, 0, {});
  EXPECT_EQ(aplicado.Erros, 0) << aplicado.UltimoErro.toStdString();
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 2),
            (QStringList{QStringLiteral("B2"), Tipo() == PostgreSQL ? QStringLiteral("{\\rtf1 tr\u00eas}") : comNul3}));
  // The provider has already written the change, but the delta is still pending in the dataset;
  // CancelUpdates drops it.
  ds->CancelUpdates();
  // The row written without its NUL characters is edited again as usual.
  ds->SetAplicarAoGravar(true);
  ASSERT_TRUE(ds->Locate(QStringLiteral("DESCRATASOCIO"), QStringLiteral("A")));
  ds->Edit();
  ds->FieldByName(QStringLiteral("DETALHEATASOCIO"))->SetValue(QString::fromLatin1(RTF_C));
  ds->Post();
  // The row whose NUL characters were dropped is edited and saved like any other.
  EXPECT_EQ(Gravada(QDate(2026, 3, 1), 1).value(1), QString::fromLatin1(RTF_C));
}

} // namespace

// Instantiates every TEST_P of the fixture once per supported database.
KIV_TESTE_BANCOS(AtaSocio);

} // namespace test_ata_socio
