// The field controls of a register form as the user works them, offscreen
// with key and wheel events, on SQLite and PostgreSQL: Escape in an open
// drop-down or consultation closes only that and leaves the record in edit;
// a check list shows every item or scrolls by keys and wheel without moving
// the panel; a text control takes no more characters than its column; a
// field's message, shown and taken away, moves no control; captions stand
// level with their control's first line.
#include "nAction_U.h"
#include "nQuery_U.h"
#include "nDialogos_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormat_U.h"
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteTeclado.h"
#include "nTnControle_U.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_controles {

namespace {

// Register of CTRLCAD: a short name, a 30-item check list, a type combo, a
// memo over a short text column and a lookup of CTRLGRUPO.
class TnTstDMCtrl : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDMCtrl(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("Select t_t.CODIGO,t_t.NOME,t_t.TIPO,t_t.ITENS,t_t.OBS,t_t.CODIGOGRUPO "
                                      "from CTRLCAD t_t ORDER BY t_t.CODIGO"));
    ds->SetCaption(QStringLiteral("Controles"));
    Codigo = Campo<TnIntegerField>(QStringLiteral("CODIGO"));
    Codigo->Definicao().Label = QStringLiteral("Código");
    Codigo->Definicao().AutoIncrementar = true;
    Nome = Campo<TnStringField>(QStringLiteral("NOME"), 10);
    Nome->Definicao().Label = QStringLiteral("Nome");
    Tipo = Campo<TnSmallIntField>(QStringLiteral("TIPO"));
    Tipo->Definicao().Label = QStringLiteral("Tipo");
    Tipo->Definicao().SetListaValores(QStringLiteral("Um=1;Dois=2;Três=3"));
    Itens = Campo<TnStringField>(QStringLiteral("ITENS"), 120);
    Itens->Definicao().Label = QStringLiteral("Itens");
    Itens->Definicao().TipoControle = ntcCheckListBox;
    QStringList itens;
    for (int i = 1; i <= 30; ++i)
      itens << QStringLiteral("Item %1=%1").arg(i);
    Itens->Definicao().SetListaValores(itens.join(QLatin1Char(';')));
    Obs = Campo<TnStringField>(QStringLiteral("OBS"), 20);
    Obs->Definicao().Label = QStringLiteral("Observação");
    Obs->Definicao().TipoControle = ntcMemo;
    Grupo = Campo<TnIntegerField>(QStringLiteral("CODIGOGRUPO"));
    TnFieldDefinicao &g = Grupo->Definicao();
    g.Label = QStringLiteral("Grupo");
    g.LinkClasse = QStringLiteral("nTstDCCtrlGrupo");
    g.LinkChave = QStringLiteral("CODIGOGRUPO");
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGO"); }
  TnField *Codigo, *Nome, *Tipo, *Itens, *Obs, *Grupo;
};

class TnTstDCCtrlGrupo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDCCtrlGrupo(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("select CODIGOGRUPO, NOMEGRUPO from CTRLGRUPO ORDER BY CODIGOGRUPO"));
    ds->SetCaption(QStringLiteral("Grupos"));
    ds->TipoForm = ntfConGrid;
    ds->SetLogChanges(false);
    Campo<TnIntegerField>(QStringLiteral("CODIGOGRUPO"));
    Campo<TnStringField>(QStringLiteral("NOMEGRUPO"), 30);
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOGRUPO"); }
};

class Controles : public TnTesteBanco {
protected:
  void SetUp() override {
    FRegistro = std::make_unique<TnRegistroUnidade>(
        std::initializer_list<TnClasseRegistrada>{nClasse<TnTstDMCtrl>(QStringLiteral("TnTstDMCtrl")),
                                                  nClasse<TnTstDCCtrlGrupo>(QStringLiteral("TnTstDCCtrlGrupo"))});
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    nDMConexao().DefinirUsuario(1, QStringLiteral("ADM"), true);
    Con().Executar(QStringLiteral("create table CTRLCAD (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10), "
                                  "TIPO SMALLINT, ITENS VARCHAR(120), OBS VARCHAR(20), CODIGOGRUPO INTEGER)"));
    Con().Executar(QStringLiteral("create table CTRLGRUPO (CODIGOGRUPO INTEGER NOT NULL PRIMARY KEY, "
                                  "NOMEGRUPO VARCHAR(30))"));
    Con().Executar(QStringLiteral("insert into CTRLCAD (CODIGO, NOME, TIPO) values (1, 'Alfa', 1)"));
    Con().Executar(QStringLiteral("insert into CTRLGRUPO (CODIGOGRUPO, NOMEGRUPO) values (1, 'Pessoal')"));
  }
  void TearDown() override {
    if (FForm)
      nLiberarForm(FForm);
    TnTesteBanco::TearDown();
    FRegistro.reset();
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  static QVariant Ler(const QString &sql) {
    auto r = nAbrir(Con(), sql);
    return r->IsEmpty() ? QVariant() : r->Fields(0)->Value();
  }
  // The register's form, shown and active as on the user's screen.
  TnFrmVisDataSet *Abrir(int largura, int altura) {
    FForm = CriarForm(QStringLiteral("TnTstDMCtrl"), nullptr);
    auto *form = qobject_cast<TnFrmVisDataSet *>(FForm);
    if (!form)
      return nullptr;
    form->resize(largura, altura);
    form->show();
    QApplication::setActiveWindow(form);
    return form;
  }
  TnTstDMCtrl *DM() const { return qobject_cast<TnTstDMCtrl *>(nDMDoForm(FForm)); }
  static TnFraControleCampo *Ctrl(TnFrmVisDataSet *form, const char *campo) {
    return form->EdFindFieldControl(QString::fromLatin1(campo));
  }
  // The record panel's contents, where the captions and controls are laid.
  static QWidget *Conteudo(TnFrmVisDataSet *form) {
    auto *area = form->findChild<QScrollArea *>(QStringLiteral("nScrollBox"));
    return area ? area->widget() : nullptr;
  }
  static QRect NoPainel(TnFrmVisDataSet *form, QWidget *w) {
    return QRect(w->mapTo(Conteudo(form), QPoint(0, 0)), w->size());
  }
  // Where every caption, control, button and description of the panel is,
  // once pending layouts are done.
  static std::string Posicoes(TnFrmVisDataSet *form) {
    QCoreApplication::processEvents();
    QStringList r;
    for (TnFraControleCampo *c : form->Controles())
      for (QWidget *w : {static_cast<QWidget *>(c->Rotulo()), c->Editor(), static_cast<QWidget *>(c->BotaoLink()),
                         static_cast<QWidget *>(c->DescricaoLink())})
        if (w) {
          const QRect g = NoPainel(form, w);
          r << QStringLiteral("%1 %2,%3 %4x%5").arg(w->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        }
    return r.join(QLatin1Char('\n')).toStdString();
  }
  static QLabel *Mensagem(TnFraControleCampo *c) {
    return c->findChild<QLabel *>(QStringLiteral("lblErro") + c->Campo()->FieldName());
  }
  std::unique_ptr<TnRegistroUnidade> FRegistro;
  QWidget *FForm = nullptr;
};

TEST_P(Controles, EscapeNaListaAbertaFechaSoALista) {
  TnFrmVisDataSet *form = Abrir(900, 640);
  ASSERT_TRUE(form);
  TnClientDataSet *ds = form->DataSet();
  QLineEdit *nome = Ctrl(form, "NOME")->Edit();
  nome->setFocus();
  nome->selectAll();
  QTest::keyClicks(nome, QStringLiteral("Beta"));
  ASSERT_EQ(ds->State(), dsEdit);

  // The type's list dropped down, then Escape: the list closes, the record
  // stays in edit with what was typed.
  auto *tipo = qobject_cast<QComboBox *>(Ctrl(form, "TIPO")->Editor());
  ASSERT_TRUE(tipo);
  EXPECT_TRUE(nEscapeNaListaAberta(tipo));
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(nome->text(), QStringLiteral("Beta"));

  // The group's consultation opened and left with Escape: the same.
  bool consultaAberta = false, fechouComEscape = false;
  QTimer::singleShot(0, [&] {
    QPointer<QWidget> dlg = QApplication::activeModalWidget();
    consultaAberta = dlg;
    if (!dlg)
      return;
    QTest::keyClick(dlg->focusWidget() ? dlg->focusWidget() : dlg.data(), Qt::Key_Escape);
    fechouComEscape = !dlg || !dlg->isVisible();
    if (!fechouComEscape)
      dlg->close();
  });
  Ctrl(form, "CODIGOGRUPO")->AbrirLink();
  EXPECT_TRUE(consultaAberta);
  EXPECT_TRUE(fechouComEscape);
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(nome->text(), QStringLiteral("Beta"));

  // With nothing dropped down, Escape is the form's: the edit is cancelled.
  QApplication::setActiveWindow(form);
  nome->setFocus();
  QTest::keyClick(nome, Qt::Key_Escape);
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(nome->text(), QStringLiteral("Alfa"));
  EXPECT_EQ(Ler(QStringLiteral("select NOME from CTRLCAD where CODIGO = 1")).toString(), QStringLiteral("Alfa"));
}

TEST_P(Controles, CheckListRolaPorTeclasERodaSemMoverOPainel) {
  TnFrmVisDataSet *form = Abrir(900, 480);
  ASSERT_TRUE(form);
  TnFraControleCampo *itens = Ctrl(form, "ITENS");
  auto *lista = qobject_cast<QListWidget *>(itens->Editor());
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->count(), 30);
  auto *painel = form->findChild<QScrollArea *>(QStringLiteral("nScrollBox"));
  ASSERT_TRUE(painel);
  // At most twenty items tall, fitted to what the panel shows: the list is
  // whole on screen and scrolls the rest itself.
  EXPECT_EQ(itens->AlturaLista(), lista->sizeHintForRow(0) * 20 + 9);
  EXPECT_EQ(lista->visibleRegion().boundingRect(), lista->rect());
  EXPECT_GT(lista->verticalScrollBar()->maximum(), 0);
  ASSERT_GT(painel->verticalScrollBar()->maximum(), 0) << "o painel também rola: a roda tem onde errar";

  // The wheel over the list scrolls the list to its end, and the panel not
  // even then.
  const int painelAntes = painel->verticalScrollBar()->value();
  nRodarMouse(lista->viewport(), -40);
  EXPECT_EQ(lista->verticalScrollBar()->value(), lista->verticalScrollBar()->maximum());
  EXPECT_EQ(painel->verticalScrollBar()->value(), painelAntes);

  // Keys reach the last item and tick it; the first one as well.
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Home);
  QTest::keyClick(lista, Qt::Key_End);
  ASSERT_EQ(lista->currentRow(), 29);
  EXPECT_TRUE(lista->viewport()->rect().contains(lista->visualItemRect(lista->item(29))));
  QTest::keyClick(lista, Qt::Key_Space);
  QTest::keyClick(lista, Qt::Key_Home);
  EXPECT_TRUE(lista->viewport()->rect().contains(lista->visualItemRect(lista->item(0))));
  QTest::keyClick(lista, Qt::Key_Space);
  EXPECT_EQ(DM()->Itens->AsString(), QStringLiteral("1;30"));
  form->Gravar();
  EXPECT_EQ(Ler(QStringLiteral("select ITENS from CTRLCAD where CODIGO = 1")).toString(), QStringLiteral("1;30"));

  // Read only, the list still scrolls under the wheel; its ticks stay.
  DM()->EdReadOnlyField(QStringLiteral("ITENS"), true);
  QTest::keyClick(lista, Qt::Key_Down);
  QTest::keyClick(lista, Qt::Key_Space);
  EXPECT_EQ(DM()->Itens->AsString(), QStringLiteral("1;30"));
  EXPECT_EQ(form->DataSet()->State(), dsBrowse);
  lista->verticalScrollBar()->setValue(0);
  nRodarMouse(lista->viewport(), -3);
  EXPECT_GT(lista->verticalScrollBar()->value(), 0);
  EXPECT_EQ(painel->verticalScrollBar()->value(), painelAntes);
}

TEST_P(Controles, TextoNaoPassaDaColuna) {
  TnFrmVisDataSet *form = Abrir(900, 640);
  ASSERT_TRUE(form);
  TnFraControleCampo *nome = Ctrl(form, "NOME");
  QLineEdit *ed = nome->Edit();
  const QString avisoNome = nFormat(nMsg(QStringLiteral("nSTextoCortado")), {QStringLiteral("Nome"), 10});

  // Typing stops at the column's ten characters.
  ed->setFocus();
  ed->selectAll();
  QTest::keyClicks(ed, QStringLiteral("ABCDEFGHIJKL"));
  EXPECT_EQ(ed->text(), QStringLiteral("ABCDEFGHIJ"));
  EXPECT_EQ(nome->Aviso(), avisoNome);
  QTest::keyClick(ed, Qt::Key_Backspace);
  EXPECT_TRUE(nome->Aviso().isEmpty());

  // A paste is cut at the limit, and the control says so.
  QApplication::clipboard()->setText(QStringLiteral("0123456789ABCDE"));
  ed->selectAll();
  QTest::keySequence(ed, QKeySequence::Paste);
  EXPECT_EQ(ed->text(), QStringLiteral("0123456789"));
  EXPECT_EQ(nome->Aviso(), avisoNome);

  // The memo over a twenty-character column: the same.
  TnFraControleCampo *obs = Ctrl(form, "OBS");
  auto *memo = qobject_cast<QPlainTextEdit *>(obs->Editor());
  ASSERT_TRUE(memo);
  memo->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
  QTest::keySequence(memo, QKeySequence::Paste);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("abcdefghijklmnopqrst"));
  EXPECT_EQ(obs->Aviso(), nFormat(nMsg(QStringLiteral("nSTextoCortado")), {QStringLiteral("Observação"), 20}));
  QTest::keyClicks(memo, QStringLiteral("xyz"));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("abcdefghijklmnopqrst"));
  form->Gravar();
  EXPECT_EQ(Ler(QStringLiteral("select NOME from CTRLCAD where CODIGO = 1")).toString(),
            QStringLiteral("0123456789"));
  EXPECT_EQ(Ler(QStringLiteral("select OBS from CTRLCAD where CODIGO = 1")).toString(),
            QStringLiteral("abcdefghijklmnopqrst"));

  // A longer text put in by code stays whole in the control and is refused
  // by the field when written: nothing is cut.
  nome->SetTexto(QStringLiteral("Doze letras!"));
  EXPECT_EQ(ed->text(), QStringLiteral("Doze letras!"));
  EXPECT_THROW(nome->Gravar(), EnField);
  EXPECT_EQ(nome->Erro(), nFormat(nMsg(QStringLiteral("nSTextoLongo")), {QStringLiteral("Nome"), 10}));
  EXPECT_EQ(ed->text(), QStringLiteral("Doze letras!"));
  form->Cancelar();
  EXPECT_EQ(Ler(QStringLiteral("select NOME from CTRLCAD where CODIGO = 1")).toString(),
            QStringLiteral("0123456789"));
}

TEST_P(Controles, MensagemDoCampoNaoMoveNenhumControle) {
  TnFrmVisDataSet *form = Abrir(900, 640);
  ASSERT_TRUE(form);
  ASSERT_TRUE(Conteudo(form));
  const std::string antes = Posicoes(form);
  const QString longa = QStringLiteral("O valor informado não é aceito por este campo; confira o que foi digitado, "
                                       "corrija e grave o registro novamente, ou cancele a alteração.");
  // Every kind of control: its message shows beside it, in its own line,
  // over nothing; no caption or control anywhere moves or changes size,
  // neither when it shows nor when it goes.
  for (const char *campo : {"NOME", "TIPO", "ITENS", "OBS", "CODIGOGRUPO"}) {
    SCOPED_TRACE(campo);
    TnFraControleCampo *c = Ctrl(form, campo);
    QLabel *msg = Mensagem(c);
    ASSERT_TRUE(msg);
    c->MarcarErro(longa);
    EXPECT_EQ(Posicoes(form), antes);
    EXPECT_TRUE(msg->isVisible());
    EXPECT_EQ(msg->text(), longa);
    EXPECT_EQ(msg->toolTip(), longa) << "inteira na dica quando não cabe";
    EXPECT_TRUE(c->rect().contains(msg->geometry()));
    EXPECT_GE(msg->width(), msg->fontMetrics().averageCharWidth() * 16);
    EXPECT_GE(msg->height(), msg->fontMetrics().height());
    for (QWidget *w : {c->Editor(), static_cast<QWidget *>(c->BotaoLink()),
                       static_cast<QWidget *>(c->DescricaoLink())})
      if (w) {
        EXPECT_FALSE(msg->geometry().intersects(w->geometry())) << qPrintable(w->objectName());
      }
    c->LimparErro();
    EXPECT_EQ(Posicoes(form), antes);
    EXPECT_TRUE(msg->text().isEmpty());
  }

  // The notice of a paste cut at the column, and a refusal raised by saving
  // (the form's message, the focus sent back to the field): the same.
  TnFraControleCampo *nome = Ctrl(form, "NOME");
  QLineEdit *ed = nome->Edit();
  ed->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("0123456789ABCDE"));
  ed->selectAll();
  QTest::keySequence(ed, QKeySequence::Paste);
  ASSERT_FALSE(nome->Aviso().isEmpty());
  EXPECT_EQ(Mensagem(nome)->text(), nome->Aviso());
  EXPECT_EQ(Posicoes(form), antes);
  QTest::keyClick(ed, Qt::Key_Backspace);
  EXPECT_TRUE(Mensagem(nome)->text().isEmpty());
  EXPECT_EQ(Posicoes(form), antes);

  TnRespostasRoteiro respostas(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
  nome->SetTexto(QStringLiteral("Doze letras!"));
  form->FindAction(QStringLiteral("actDataSetPost"))->trigger();
  ASSERT_FALSE(nome->Erro().isEmpty());
  EXPECT_EQ(Mensagem(nome)->text(), nome->Erro());
  EXPECT_EQ(Posicoes(form), antes);
  ed->setFocus();
  ed->selectAll();
  QTest::keyClicks(ed, QStringLiteral("Curto"));
  QTest::keyClick(ed, Qt::Key_Tab);
  EXPECT_TRUE(nome->Erro().isEmpty());
  EXPECT_EQ(Posicoes(form), antes);
}

TEST_P(Controles, RotuloNoAltoDoControleNaAlturaDaPrimeiraLinha) {
  // A tall window shows the whole check list; a short one fits it to the
  // panel. Either way, and after the list's message came and went, each
  // caption is level with its control's first line: a check list's and a
  // memo's caption at the control's top, beside the first item or line.
  for (const int altura : {640, 420}) {
    SCOPED_TRACE(altura);
    if (FForm)
      nLiberarForm(FForm);
    TnFrmVisDataSet *form = Abrir(900, altura);
    ASSERT_TRUE(form);
    TnFraControleCampo *itens = Ctrl(form, "ITENS");
    TnFraControleCampo *obs = Ctrl(form, "OBS");
    auto *lista = qobject_cast<QListWidget *>(itens->Editor());
    auto *memo = qobject_cast<QPlainTextEdit *>(obs->Editor());
    ASSERT_TRUE(lista && memo);
    auto meio = [&](QWidget *w, const QRect &r) { return w->mapTo(Conteudo(form), r.center()).y(); };
    auto conferir = [&] {
      QCoreApplication::processEvents();
      for (TnFraControleCampo *c : {itens, obs}) {
        SCOPED_TRACE(qPrintable(c->Campo()->FieldName()));
        EXPECT_EQ(NoPainel(form, c->Rotulo()).top(), NoPainel(form, c->Editor()).top());
      }
      const int rotuloLista = meio(itens->Rotulo(), itens->Rotulo()->rect());
      EXPECT_NEAR(rotuloLista, meio(lista->viewport(), lista->visualItemRect(lista->item(0))), 1);
      const int rotuloMemo = meio(obs->Rotulo(), obs->Rotulo()->rect());
      EXPECT_NEAR(rotuloMemo, meio(memo->viewport(), memo->cursorRect(QTextCursor(memo->document()))), 2);
      for (const char *campo : {"NOME", "TIPO"}) {
        SCOPED_TRACE(campo);
        TnFraControleCampo *c = Ctrl(form, campo);
        EXPECT_NEAR(meio(c->Rotulo(), c->Rotulo()->rect()), meio(c->Editor(), c->Editor()->rect()), 1);
      }
    };
    conferir();
    if (altura < 640) {
      EXPECT_LT(lista->height(), itens->AlturaLista()) << "a lista ajustada ao painel";
    }
    itens->MarcarErro(QStringLiteral("Marque pelo menos um item."));
    conferir();
    itens->LimparErro();
    conferir();
  }
}

KIV_TESTE_BANCOS(Controles);

} // namespace

} // namespace test_controles

#include "test_controles.moc"
