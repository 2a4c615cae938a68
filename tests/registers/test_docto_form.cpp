// Issued documents and requests on screen (offscreen): the proposed due
// date and new-request date on entering their controls, the next request
// saved with a new document in the same transaction (its date required, an
// existing request left alone, a refused request undoing the document), the
// new-request controls hidden for stored documents and disabled when no
// request is wanted, the "HomePage" button of the requests, and the requests
// opened from the main menu after their period; on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmSelecao_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDMDoctoEmit_U.h"
#include "nKivDMDoctoSolic_U.h"
#include "nMensagens_U.h"
#include "nPaginaInternet_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteDocto.h"
#include "nTesteGatilho.h"
#include "nTesteModal.h"
#include "nVinculoFormDM_U.h"
#include "nTesteImpressao.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

// This file's names, apart from those of the other test files built with it.
namespace test_docto_form {

namespace {

// A register's form as the program opens it by name, shown and active.
template <class DM>
struct TnFormDocto {
  explicit TnFormDocto(const char *classe) {
    Form = CriarForm(QString::fromLatin1(classe), nullptr);
    Visual = qobject_cast<TnFrmVisDataSet *>(Form);
    if (!Visual)
      return;
    Form->resize(900, 700);
    Form->show();
    Form->activateWindow();
    Ativa = QTest::qWaitForWindowActive(Form);
    Dm = qobject_cast<DM *>(Visual->DMCad());
  }
  ~TnFormDocto() {
    if (Form)
      nLiberarForm(Form);
  }
  TnClientDataSet *DS() const { return Dm->nClientDataSet(); }
  void Acao(const char *nome) const { Visual->FindAction(QString::fromLatin1(nome))->trigger(); }
  // Focuses a field's control, as the user entering it.
  void Entrar(const char *campo) const {
    Visual->EdFindFieldControl(QString::fromLatin1(campo))->Editor()->setFocus();
    QCoreApplication::processEvents();
  }

  QWidget *Form = nullptr;
  TnFrmVisDataSet *Visual = nullptr;
  DM *Dm = nullptr;
  bool Ativa = false;
};

using TnFormEmit = TnFormDocto<TnKivDMDoctoEmit>;

// The widget of a free control and what it shows.
QWidget *Editor(TnFraControle *c) { return nWidgetDoControle(c)->Editor(); }
QString Mostrado(TnFraControle *c) { return nWidgetDoControle(c)->Texto(); }

class DoctoForm : public TnTesteDocto {
protected:
  void SetUp() override {
    TnTesteDocto::SetUp();
    FRoteiro.AoMensagem = [this](const TnPerguntaDialogo &m) { FMensagens << m.Texto; };
  }
  void TearDown() override {
    FMenu.reset();
    TnTesteDocto::TearDown();
  }

  // The stored requests as "date SOLICITADO remark".
  static QStringList Solicitacoes() {
    auto r = nAbrir(Con(), QStringLiteral("select DATASOLICDOCTO, SOLICITADO, OBSERVSOLIC from DOCTOSOLIC "
                                        "order by DATASOLICDOCTO"));
    QStringList linhas;
    for (r->First(); !r->Eof(); r->Next())
      linhas << QStringLiteral("%1 %2 %3").arg(r->Fields(0)->AsDate().toString(Qt::ISODate),
                                              r->Fields(1)->AsString(), r->Fields(2)->AsString());
    return linhas;
  }

  // A new document of type 5 of (1, 1) issued on `emissao`, due a year later.
  static void NovoDocto(const TnFormEmit &f, const QDate &emissao) {
    f.Acao("actDataSetInsert");
    f.Dm->nClientDataSetCODIGOEMPRESA->SetValue(1);
    f.Dm->nClientDataSetCODIGOESTAB->SetValue(1);
    f.Dm->nClientDataSetCODIGOTIPODOCTO->SetValue(5);
    f.Dm->nClientDataSetDATAEMISSAODOCTO->SetAsDate(emissao);
    f.Dm->nClientDataSetDATAVCTODOCTO->SetAsDate(emissao.addYears(1));
    f.Visual->CarregarControles();
  }

  TnRespostasRoteiro FRoteiro;
  QStringList FMensagens;
  std::unique_ptr<TnFrmMenuKorvane> FMenu;
};

// Entering the due date proposes issue + validity; entering the new-request
// date then proposes due date - days to issue, shown in its control; saved,
// the request is written as chosen and the date control is emptied.
TEST_P(DoctoForm, NovoDoctoComNovaSolicitacao) {
  TnFormEmit f("TnKivDMDoctoEmit");
  ASSERT_TRUE(f.Dm && f.Ativa);
  TnFraControle *gerar = f.Dm->GerarSolic();
  TnFraControle *data = f.Dm->DataSolic();
  TnFraControle *comoSolic = f.Dm->GerarSolicSimNao();
  ASSERT_TRUE(gerar && data && comoSolic);
  // Captions, hints and choices as the user reads them; hidden until a new
  // document is typed.
  EXPECT_EQ(gerar->Caption(), QStringLiteral("Gerar Nova Solicitação"));
  EXPECT_EQ(data->Caption(), QStringLiteral("Data Nova Solicitação"));
  EXPECT_EQ(comoSolic->Caption(), QStringLiteral("Gerar Como Solicitado"));
  EXPECT_EQ(Editor(gerar)->toolTip(), QStringLiteral("Informe se deseja gerar nova solicitação para documento"));
  EXPECT_EQ(Editor(data)->toolTip(), QStringLiteral("Informe a data da nova solicitação"));
  EXPECT_EQ(gerar->ListaValores(), QStringLiteral("Sim=1;Não=0"));
  EXPECT_EQ(comoSolic->ListaValores(), QStringLiteral("Não=0;Sim=1"));
  for (TnFraControle *c : {gerar, data, comoSolic}) {
    EXPECT_FALSE(c->Visible());
    EXPECT_FALSE(c->Enabled());
    EXPECT_FALSE(nWidgetDoControle(c)->isVisible());
  }

  f.Acao("actDataSetInsert");
  for (TnFraControle *c : {gerar, data, comoSolic}) {
    EXPECT_TRUE(c->Visible());
    EXPECT_TRUE(c->Enabled());
    EXPECT_TRUE(nWidgetDoControle(c)->isVisible());
  }
  EXPECT_EQ(gerar->GetAsString(), QStringLiteral("1"));
  EXPECT_EQ(comoSolic->GetAsString(), QStringLiteral("0"));
  EXPECT_TRUE(data->Vazio());
  EXPECT_TRUE(data->Negrito());
  f.Dm->nClientDataSetCODIGOEMPRESA->SetValue(1);
  f.Dm->nClientDataSetCODIGOESTAB->SetValue(1);
  f.Dm->nClientDataSetCODIGOTIPODOCTO->SetValue(5);
  f.Dm->nClientDataSetDATAEMISSAODOCTO->SetAsDate(QDate(2026, 1, 15));
  f.Visual->CarregarControles();

  f.Entrar("DATAVCTODOCTO");
  EXPECT_EQ(f.Dm->nClientDataSetDATAVCTODOCTO->AsDate(), QDate(2027, 1, 15));
  EXPECT_EQ(f.Visual->EdFindFieldControl(QStringLiteral("DATAVCTODOCTO"))->Texto(), QStringLiteral("15/01/2027"));
  Editor(data)->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(data->GetAsDate(), QDate(2026, 12, 16));
  EXPECT_EQ(Mostrado(data), QStringLiteral("16/12/2026"));

  f.Acao("actDataSetPost");
  EXPECT_TRUE(FMensagens.isEmpty()) << FMensagens.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(f.DS()->State(), dsBrowse);
  EXPECT_EQ(Contar(QStringLiteral("DOCTOEMIT")), 1);
  EXPECT_EQ(Solicitacoes(), (QStringList{"2026-03-01 1 ", "2026-12-16 0 "}));
  EXPECT_TRUE(data->Vazio());
  EXPECT_TRUE(Mostrado(data).isEmpty());
  for (TnFraControle *c : {gerar, data, comoSolic})
    EXPECT_FALSE(c->Visible());
}

// The new-request date left empty: the message, the focus on the date
// control, nothing written, the document still being typed. A request of
// the same key already there: the document saved without a word, the
// request as it was.
TEST_P(DoctoForm, DataVaziaERequisicaoExistente) {
  Solicitacao(1, 5, QDate(2026, 12, 16), "1", QStringLiteral("pedida por telefone"));
  TnFormEmit f("TnKivDMDoctoEmit");
  ASSERT_TRUE(f.Dm && f.Ativa);
  NovoDocto(f, QDate(2026, 1, 15));
  f.Acao("actDataSetPost");
  EXPECT_EQ(FMensagens, QStringList{nMsg(QStringLiteral("nKivSCampoDataNovaSolicNulo"))});
  EXPECT_TRUE(nExisteMsg(QStringLiteral("nKivSCampoDataNovaSolicNulo")));
  EXPECT_EQ(QApplication::focusWidget(), Editor(f.Dm->DataSolic()));
  EXPECT_EQ(f.DS()->State(), dsInsert);
  EXPECT_EQ(Contar(QStringLiteral("DOCTOEMIT")), 0);
  EXPECT_EQ(Contar(QStringLiteral("DOCTOSOLIC")), 2);

  FMensagens.clear();
  f.Dm->DataSolic()->SetAsDate(QDate(2026, 12, 16));
  f.Dm->GerarSolicSimNao()->SetAsString(QStringLiteral("0"));
  f.Acao("actDataSetPost");
  EXPECT_TRUE(FMensagens.isEmpty()) << FMensagens.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Contar(QStringLiteral("DOCTOEMIT")), 1);
  EXPECT_EQ(Solicitacoes(), (QStringList{"2026-03-01 1 ", "2026-12-16 1 pedida por telefone"}));
}

// A request the database refuses for another reason: the document is not
// kept either, the message is shown and the document stays as typed with
// its controls; a document that fails to save leaves no request, and saved
// again it writes exactly one.
TEST_P(DoctoForm, FalhaDesfazDocumentoESolicitacao) {
  for (const QString &sql : nSqlGatilhoRecusa(GetParam(), QStringLiteral("RECUSA_SOLIC"), QStringLiteral("insert"),
                                              QStringLiteral("DOCTOSOLIC"), QStringLiteral("NEW.SOLICITADO = '0'"),
                                              QStringLiteral("Solicitação recusada")))
    Con().Executar(sql);
  TnFormEmit f("TnKivDMDoctoEmit");
  ASSERT_TRUE(f.Dm && f.Ativa);
  NovoDocto(f, QDate(2026, 1, 15));
  f.Dm->DataSolic()->SetAsDate(QDate(2026, 12, 16));
  f.Acao("actDataSetPost");
  ASSERT_EQ(FMensagens.size(), 1);
  EXPECT_TRUE(FMensagens[0].contains(QStringLiteral("Solicitação recusada"))) << FMensagens[0].toStdString();
  EXPECT_EQ(f.DS()->State(), dsInsert);
  EXPECT_EQ(f.Dm->nClientDataSetDATAEMISSAODOCTO->AsDate(), QDate(2026, 1, 15));
  EXPECT_EQ(f.Dm->DataSolic()->GetAsDate(), QDate(2026, 12, 16));
  EXPECT_TRUE(f.Dm->DataSolic()->Visible());
  EXPECT_EQ(Contar(QStringLiteral("DOCTOEMIT")), 0);
  EXPECT_EQ(Contar(QStringLiteral("DOCTOSOLIC")), 1);

  // A document of a key already stored: refused before any request.
  Con().Executar(nSqlApagarGatilho(GetParam(), QStringLiteral("RECUSA_SOLIC"), QStringLiteral("DOCTOSOLIC")));
  Con().Executar(QStringLiteral("insert into DOCTOEMIT (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO, "
                                "DATAEMISSAODOCTO, DATAVCTODOCTO) values (1, 1, 5, :a, :b)"),
                 QVariantList{QDate(2026, 1, 15), QDate(2027, 1, 15)});
  FMensagens.clear();
  f.Acao("actDataSetPost");
  EXPECT_EQ(FMensagens.size(), 1);
  EXPECT_EQ(f.DS()->State(), dsInsert);
  EXPECT_EQ(Contar(QStringLiteral("DOCTOSOLIC")), 1);

  FMensagens.clear();
  f.Dm->nClientDataSetDATAEMISSAODOCTO->SetAsDate(QDate(2026, 1, 16));
  f.Acao("actDataSetPost");
  EXPECT_TRUE(FMensagens.isEmpty()) << FMensagens.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Contar(QStringLiteral("DOCTOEMIT")), 2);
  EXPECT_EQ(Solicitacoes(), (QStringList{"2026-03-01 1 ", "2026-12-16 0 "}));
}

// Editing a stored document: the controls stay hidden and no request is
// written. "Gerar Nova Solicitação" set to "0": the date and "Gerar Como
// Solicitado" disabled (the caption no longer bold), no request; back to
// "1", both enabled again.
TEST_P(DoctoForm, SemNovaSolicitacao) {
  Con().Executar(QStringLiteral("insert into DOCTOEMIT (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO, "
                                "DATAEMISSAODOCTO, DATAVCTODOCTO) values (1, 1, 5, :a, :b)"),
                 QVariantList{QDate(2026, 1, 15), QDate(2027, 1, 15)});
  TnFormEmit f("TnKivDMDoctoEmit");
  ASSERT_TRUE(f.Dm && f.Ativa);
  ASSERT_EQ(f.DS()->RecordCount(), 1);
  f.Acao("actDataSetEdit");
  EXPECT_EQ(f.DS()->State(), dsEdit);
  EXPECT_FALSE(f.Dm->GerarSolic()->Visible());
  EXPECT_FALSE(f.Dm->DataSolic()->Enabled());
  f.Dm->nClientDataSetNUMERODOCTO->SetValue(QStringLiteral("PROT-1"));
  f.Acao("actDataSetPost");
  EXPECT_TRUE(FMensagens.isEmpty()) << FMensagens.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Contar(QStringLiteral("DOCTOSOLIC")), 1);

  NovoDocto(f, QDate(2026, 2, 10));
  auto *combo = qobject_cast<QComboBox *>(Editor(f.Dm->GerarSolic()));
  ASSERT_NE(combo, nullptr);
  // The user picks "Não".
  combo->setCurrentIndex(combo->findData(QStringLiteral("0")));
  emit combo->activated(combo->currentIndex());
  EXPECT_EQ(f.Dm->GerarSolic()->GetAsString(), QStringLiteral("0"));
  EXPECT_FALSE(f.Dm->DataSolic()->Enabled());
  EXPECT_FALSE(f.Dm->DataSolic()->Negrito());
  EXPECT_FALSE(f.Dm->GerarSolicSimNao()->Enabled());
  EXPECT_FALSE(Editor(f.Dm->DataSolic())->isEnabled());
  combo->setCurrentIndex(combo->findData(QStringLiteral("1")));
  emit combo->activated(combo->currentIndex());
  EXPECT_TRUE(f.Dm->DataSolic()->Enabled());
  EXPECT_TRUE(f.Dm->GerarSolicSimNao()->Enabled());
  combo->setCurrentIndex(combo->findData(QStringLiteral("0")));
  emit combo->activated(combo->currentIndex());
  f.Acao("actDataSetPost");
  EXPECT_TRUE(FMensagens.isEmpty()) << FMensagens.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Contar(QStringLiteral("DOCTOEMIT")), 2);
  EXPECT_EQ(Contar(QStringLiteral("DOCTOSOLIC")), 1);

  // The next new document starts over: "1", the date enabled and in bold.
  f.Acao("actDataSetInsert");
  EXPECT_EQ(f.Dm->GerarSolic()->GetAsString(), QStringLiteral("1"));
  EXPECT_TRUE(f.Dm->DataSolic()->Enabled());
  EXPECT_TRUE(f.Dm->DataSolic()->Negrito());
  EXPECT_TRUE(f.Dm->GerarSolicSimNao()->Enabled());
  f.Acao("actDataSetCancel");
  EXPECT_FALSE(f.Dm->DataSolic()->Visible());
}

// The request date picked among the requests of the same document is typed
// as a date; entering it empty proposes the latest placed request.
TEST_P(DoctoForm, DataSolicitacaoProposta) {
  TnFormEmit f("TnKivDMDoctoEmit");
  ASSERT_TRUE(f.Dm && f.Ativa);
  NovoDocto(f, QDate(2026, 3, 10));
  f.Entrar("DATASOLICDOCTO");
  EXPECT_EQ(f.Dm->nClientDataSetDATASOLICDOCTO->AsDate(), QDate(2026, 3, 1));
  TnFraControleCampo *c = f.Visual->EdFindFieldControl(QStringLiteral("DATASOLICDOCTO"));
  EXPECT_EQ(c->Texto(), QStringLiteral("01/03/2026"));

  // Picked in the consultation: only the requests of that document of the
  // establishment are offered, and the date chosen is the field's.
  Solicitacao(1, 5, QDate(2026, 2, 20), "0");
  Con().Executar(QStringLiteral("insert into DOCTOSOLIC (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO, "
                                "DATASOLICDOCTO, SOLICITADO) values (1, 1, 6, :d, '1')"),
                 QVariantList{QDate(2026, 2, 25)});
  QList<QDate> oferecidas;
  nNoDialogoConsulta([&](QDialog *, TnFrmConGrid *con) {
    TnClientDataSet *ds = con->DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
      oferecidas << ds->FieldByName(QStringLiteral("DATASOLICDOCTO"))->AsDate();
    ASSERT_TRUE(ds->Locate(QStringLiteral("DATASOLICDOCTO"), QDate(2026, 2, 20)));
    con->Escolher();
  });
  ASSERT_NE(c->BotaoLink(), nullptr);
  c->BotaoLink()->click();
  EXPECT_EQ(oferecidas, (QList<QDate>{QDate(2026, 2, 20), QDate(2026, 3, 1)}));
  EXPECT_EQ(f.Dm->nClientDataSetDATASOLICDOCTO->AsDate(), QDate(2026, 2, 20));
  EXPECT_EQ(c->Texto(), QStringLiteral("20/02/2026"));
}

// "HomePage" (F6) on the request form opens the type's page.
TEST_P(DoctoForm, BotaoHomePage) {
  QStringList abertas;
  const TnAbridorUrl anterior = nDefinirAbridorUrl([&](const QUrl &url) {
    abertas << url.toString();
    return true;
  });
  {
    TnFormDocto<TnKivDMDoctoSolic> f("TnKivDMDoctoSolic");
    ASSERT_TRUE(f.Dm);
    TnAction *acao = f.Visual->FindAction(QStringLiteral("actHomePage"));
    ASSERT_NE(acao, nullptr);
    EXPECT_EQ(acao->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_TRUE(acao->toolTip().startsWith(QStringLiteral("Abrir site com navegador padrão")));
    ASSERT_TRUE(f.DS()->Locate(QStringLiteral("DATASOLICDOCTO"), QDate(2026, 3, 1)));
    // " Solicitado" centred in the grid, the other columns by their type.
    QAbstractItemModel *m = f.Visual->Grid()->model();
    for (int c = 0; c < m->columnCount(); ++c) {
      const QString titulo = m->headerData(c, Qt::Horizontal).toString();
      const auto alinhamento = m->data(m->index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
      if (titulo == QLatin1String(" Solicitado"))
        EXPECT_EQ(alinhamento & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      else if (titulo == QLatin1String("Data Solicitação"))
        EXPECT_EQ(alinhamento & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
    acao->trigger();
    EXPECT_EQ(abertas, QStringList{"http://www.exemplo.gov.br"});
    f.Acao("actDataSetInsert");
    acao->trigger();
    EXPECT_EQ(FMensagens, QStringList{nMsg(QStringLiteral("nKivSPaginaInternet"))});
    f.Acao("actDataSetCancel");
  }
  nDefinirAbridorUrl(anterior);
}

// The same refusal with the form too low for the record panel (a tab at
// 1366×768) and the panel scrolled to its top: the date control, below
// what shows, is scrolled into view and takes the focus. A refused
// required field likewise.
TEST_P(DoctoForm, RecusaTrazOCampoAVista) {
  TnFormEmit f("TnKivDMDoctoEmit");
  ASSERT_TRUE(f.Dm && f.Ativa);
  f.Form->resize(1366, 330);
  NovoDocto(f, QDate(2026, 1, 15));
  const auto aVista = [&](QWidget *editor) {
    QScrollArea *area = nullptr;
    for (QWidget *p = editor->parentWidget(); p && !area; p = p->parentWidget())
      area = qobject_cast<QScrollArea *>(p);
    if (!area)
      return false;
    // Its line shows (a scroll bar that appears may take a few pixels of
    // its frame).
    const QRect r(editor->mapTo(area->viewport(), QPoint(0, 0)), editor->size());
    return area->viewport()->rect().contains(r.center());
  };
  const auto rolarAoTopo = [&] {
    for (QScrollArea *a : f.Form->findChildren<QScrollArea *>())
      a->verticalScrollBar()->setValue(0);
    f.Entrar("CODIGOEMPRESA");
  };
  QWidget *data = Editor(f.Dm->DataSolic());
  rolarAoTopo();
  ASSERT_FALSE(aVista(data)) << "o campo precisa começar fora da vista";
  f.Acao("actDataSetPost");
  EXPECT_EQ(FMensagens, QStringList{nMsg(QStringLiteral("nKivSCampoDataNovaSolicNulo"))});
  EXPECT_EQ(QApplication::focusWidget(), data);
  EXPECT_TRUE(aVista(data));

  FMensagens.clear();
  f.Dm->DataSolic()->SetAsDate(QDate(2026, 12, 16));
  f.Dm->nClientDataSetDATAVCTODOCTO->Clear();
  f.Visual->CarregarControles();
  QWidget *vencimento = f.Visual->EdFindFieldControl(QStringLiteral("DATAVCTODOCTO"))->Editor();
  rolarAoTopo();
  f.Form->resize(1366, 200);
  QCoreApplication::processEvents();
  f.Acao("actDataSetPost");
  EXPECT_EQ(FMensagens.size(), 1);
  EXPECT_EQ(QApplication::focusWidget(), vencimento);
  EXPECT_TRUE(aVista(vencimento));
}

// From the main menu the period is asked first, and only requests in it are
// read.
TEST_P(DoctoForm, AbrePeloMenuDepoisDoPeriodo) {
  Solicitacao(1, 5, QDate(2026, 4, 2), "0");
  FMenu = std::make_unique<TnFrmMenuKorvane>();
  FMenu->Inicializar();
  FMenu->ConstruirMenus();
  TnAction *acao = FMenu->FindAction(QStringLiteral("actTnKivDMDoctoSolic"));
  ASSERT_NE(acao, nullptr);
  EXPECT_EQ(acao->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+F7")));
  int perguntas = 0;
  nNoDialogoPeriodo(QStringLiteral("01/04/2026"), QStringLiteral("30/04/2026"), perguntas);
  acao->trigger();
  EXPECT_EQ(perguntas, 1);
  const TnSelecao &s = nDMConexao().Selecao();
  EXPECT_EQ(s.Valor(QStringLiteral("DataSolicDocto_MAIORIGUAL")).toDate(), QDate(2026, 4, 1));
  ASSERT_EQ(FMenu->nTabForms()->count(), 1);
  TnFrmVisDataSet *form = nFormCadastroDaAba(FMenu.get());
  ASSERT_NE(form, nullptr);
  TnClientDataSet *ds = form->DMCad()->nClientDataSet();
  ASSERT_EQ(ds->RecordCount(), 1);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("DATASOLICDOCTO"))->AsDate(), QDate(2026, 4, 2));
}

// The period dialog names the register and the date it filters; a register
// asked for the first time proposes the period just chosen for another.
TEST_P(DoctoForm, PeriodoNomeiaOCadastroEPropoeOUltimo) {
  FMenu = std::make_unique<TnFrmMenuKorvane>();
  FMenu->Inicializar();
  FMenu->ConstruirMenus();
  const auto abrir = [&](const char *classe, const QString &inicio, const QString &fim) {
    QStringList visto;
    QTimer::singleShot(0, [&] {
      auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!dlg)
        return;
      auto *qual = dlg->findChild<QLabel *>(QStringLiteral("lblPeriodoDe"));
      auto *edInicio = dlg->findChild<QLineEdit *>(QStringLiteral("edDataInicial"));
      auto *edFim = dlg->findChild<QLineEdit *>(QStringLiteral("edDataFinal"));
      if (!qual || !edInicio || !edFim) {
        dlg->reject();
        return;
      }
      visto << qual->text() << edInicio->text() << edFim->text();
      edInicio->setText(inicio);
      edFim->setText(fim);
      dlg->accept();
    });
    FMenu->FindAction(QStringLiteral("act") + QString::fromLatin1(classe))->trigger();
    return visto;
  };
  EXPECT_EQ(abrir("TnKivDMDoctoSolic", QStringLiteral("01/04/2026"), QStringLiteral("30/04/2026")),
            (QStringList{QStringLiteral("Solicitações Documentos - período de Data Solicitação"), QString(), QString()}));
  EXPECT_EQ(abrir("TnKivDMDoctoEmit", QStringLiteral("01/04/2026"), QStringLiteral("15/04/2026")),
            (QStringList{QStringLiteral("Documentos Emitidos - período de Data Emissão"), QStringLiteral("01/04/2026"),
                         QStringLiteral("30/04/2026")}));
  EXPECT_EQ(FMenu->nTabForms()->count(), 2);
}

KIV_TESTE_BANCOS(DoctoForm);

} // namespace

} // namespace test_docto_form
