// The agenda's search bar and result grid on SQLite and PostgreSQL,
// offscreen, user 3 logged in: the bar's controls per product variant, the
// rows of the scheduler's current view with their names, the filter, the
// grid's titles, order, keys and double click, and closing the bar.
#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include "nINIModuloCfg_U.h"
#include "nKivFMAgendaUsuario_U.h"
#include "nKivFraConGrid_U.h"
#include "nKivFraLocalizar_U.h"
#include "nModulo_U.h"
#include "nPacotes_U.h"
#include "nRegistro_U.h"
#include "nScheduler_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerDateNavigator_U.h"
#include "nSchedulerViewModel_U.h"
#include "nTesteAgenda.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTnControle_U.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <utility>

// This file's names, apart from those of the other test files built with it.
namespace test_agenda_localizar {

namespace {

const QDate SEG(2025, 3, 10);
const QStringList TITULOS0{QStringLiteral("Título"), QStringLiteral("Data / Hora Inicial"),
                           QStringLiteral("Data / Hora Final"), QStringLiteral("Contato"), QStringLiteral("Nome")};
const QStringList TITULOS_IMOB{QStringLiteral("Título"),
                               QStringLiteral("Data / Hora Inicial"),
                               QStringLiteral("Data / Hora Final"),
                               QStringLiteral("Pessoa"),
                               QStringLiteral("Nome / Razão Social"),
                               QStringLiteral("Imóvel"),
                               QStringLiteral("Descrição")};

QDateTime dh(const QDate &dia, int hora, int minuto = 0) { return QDateTime(dia, QTime(hora, minuto)); }

class AgendaLocalizar : public TnTesteEscritorio {
protected:
  AgendaLocalizar() : TnTesteEscritorio(3, QStringLiteral("ANA")) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(FPasta.isValid());
    nDefinirPastaINIModuloCfg(FPasta.path());
    DefinirProduto(0);
    Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (3, 'ANA')"));
    nLimparGlobaisAgenda();
  }
  void TearDown() override {
    Form.reset();
    nLimparGlobaisAgenda();
    DefinirProduto(0);
    nDefinirPastaINIModuloCfg(QString());
    TnTesteEscritorio::TearDown();
  }

  // An appointment of user 3 with its message and product codes.
  static void Gravar(int seq, const QString &titulo, const QDateTime &inicio, const QDateTime &fim,
                     const QString &mensagem = QString(), const QVariantList &codigos = {}) {
    nGravarLinhaAgenda({.Seq = seq, .Inicio = inicio, .Fim = fim, .Titulo = titulo});
    ProdutoDe(seq, mensagem, codigos);
  }
  // Message and codes: contact, person, office, property (Null: none).
  static void ProdutoDe(int seq, const QString &mensagem, QVariantList codigos) {
    while (codigos.size() < 4)
      codigos << QVariant();
    Con().Executar(QStringLiteral("update AGENDAUSUARIO set MENSAGEMTAREFA = :m, CODIGOCONTATO = :c, "
                                  "CODIGOPESSOAFIN = :p, CODIGOESCRIT = :e, CODIGOIMOVEL = :i "
                                  "where CODIGOUSUARIOORIG = 3 and SEQAGENDA = :s"),
                   QVariantList{mensagem.isEmpty() ? QVariant() : QVariant(mensagem), codigos[0], codigos[1],
                                codigos[2], codigos[3], seq});
  }
  // The rows of March 2025, the weekly series of six Mondays from 24/02,
  // and an appointment of April.
  static void Marco() {
    Gravar(1, QStringLiteral("Reunião mensal"), dh(SEG, 8), dh(SEG, 9), QString(), {15});
    Gravar(2, QStringLiteral("Almoço"), dh(SEG.addDays(-1), 23, 59), dh(SEG, 0, 29),
           QStringLiteral("Vamos REUNIR a equipe"), {16});
    Gravar(3, QStringLiteral("REUNIÃO de pais"), dh(SEG, 23, 30), dh(SEG, 23, 45), QString(), {15});
    nGravarLinhaAgenda({.Seq = 4, .Inicio = dh(QDate(2025, 2, 24), 9), .Fim = dh(QDate(2025, 2, 24), 10), .Tipo = 1,
                        .Info = QStringLiteral("R1|W|1|1000000|0|0|0|C6"), .Titulo = QStringLiteral("Visita")});
    Gravar(5, QStringLiteral("Reunião de abril"), dh(QDate(2025, 4, 14), 9), dh(QDate(2025, 4, 14), 10));
  }

  // The form on the month view of March 2025, the navigator showing March
  // and April (both months read).
  void Abrir() {
    Form = nAbrirFormTeste<TnKivFMAgendaUsuario>(QStringLiteral("TnKivDMAgendaUsuario"));
    ASSERT_TRUE(Form);
    Form->resize(1200, 800);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->cxScheduler()->DateNavigator()->DefinirLinhasColunas(1, 2);
    Modelo().IrParaDataModoMes(SEG);
    Form->cxScheduler()->DateNavigator()->DefinirPrimeiroMes(QDate(2025, 3, 1));
    Form->FormActivate();
  }
  TnSchedulerViewModel &Modelo() const { return Form->cxScheduler()->Modelo(); }
  void F11() const { Form->FindAction(QStringLiteral("ActLocalizar"))->trigger(); }
  TnKivFraLocalizar *Barra() const { return Form->FraLocalizar(); }
  TnClientDataSet *Dados() const { return Barra()->ClientDataSet(); }
  TnDBGrid *Grid() const { return Barra()->FraConGrid()->nDBGrid(); }
  const TnKivControlesLocalizar &Controles() const { return Form->ControlesLocalizar(); }
  // Searches with the text and the controls' texts (contact or person,
  // property, start and end dates; empty: blank).
  void Localizar(const QString &texto = QString()) const {
    Barra()->cxTextEdit1()->setText(texto);
    Barra()->cxButton1()->click();
  }
  static void Definir(TnFraControle *controle, const QString &texto) {
    ASSERT_TRUE(controle);
    controle->SetAsString(texto);
  }
  // The rows the result shows: "seq dd/MM HH:mm".
  QStringList Linhas() const {
    QStringList r;
    TnClientDataSet *ds = Dados();
    for (int i = 0; i < ds->RecordCount(); ++i)
      r << QStringLiteral("%1 %2")
               .arg(ds->ValorNaLinha(i, ds->FieldByName(QStringLiteral("SeqTarefa"))).toInt())
               .arg(ds->ValorNaLinha(i, ds->FieldByName(QStringLiteral("DataHoraInicio")))
                        .toDateTime()
                        .toString(QStringLiteral("dd/MM HH:mm")));
    return r;
  }
  QStringList LinhasOrdenadas() const {
    QStringList r = Linhas();
    r.sort();
    return r;
  }
  // A field of the row of that appointment and start.
  QString Valor(const QString &linha, const QString &campo) const {
    const qsizetype i = Linhas().indexOf(linha);
    if (i < 0)
      return QStringLiteral("<sem linha %1>").arg(linha);
    return Dados()->TextoNaLinha(int(i), Dados()->FieldByName(campo));
  }
  QStringList TitulosMostrados() const {
    QStringList t;
    for (int c = 0; c < Grid()->ColunaCount(); ++c)
      if (!Grid()->ColunaOculta(Grid()->CampoDaColuna(c)->FieldName()))
        t << Grid()->CampoDaColuna(c)->DisplayLabel();
    return t;
  }
  void CliqueTitulo(const QString &titulo, Qt::KeyboardModifiers modificadores) const {
    for (int c = 0; c < Grid()->ColunaCount(); ++c)
      if (Grid()->CampoDaColuna(c)->DisplayLabel() == titulo) {
        QHeaderView *h = Grid()->View()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, modificadores,
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
        return;
      }
    ADD_FAILURE() << "sem título " << qPrintable(titulo);
  }
  QStringList TitulosAmarelos() const {
    QStringList t;
    for (int c = 0; c < Grid()->ColunaCount(); ++c)
      if (Grid()->CorTitulo(c) == QColor(Qt::yellow))
        t << Grid()->CampoDaColuna(c)->DisplayLabel();
    return t;
  }
  int LinhaDe(const QString &linha) const {
    const qsizetype i = Linhas().indexOf(linha);
    return i < 0 ? -1 : Grid()->LinhaDaPosicao(int(i));
  }

  QTemporaryDir FPasta;
  TnPtrForm<TnKivFMAgendaUsuario> Form;
};

const QStringList TODAS{"1 10/03 08:00", "2 09/03 23:59", "3 10/03 23:30", "4 03/03 09:00", "4 10/03 09:00",
                        "4 17/03 09:00", "4 24/02 09:00", "4 24/03 09:00", "4 31/03 09:00"};

// ---------------------------------------------------------------- the bar and the rows

TEST_P(AgendaLocalizar, BarraDoProdutoZeroListaSoAVisaoAtualComOsNomesDosContatos) {
  Marco();
  Abrir();
  QList<int> lidos;
  for (const TnSchedulerEvent &e : Form->cxSchedulerDBStorage()->Eventos())
    lidos << e.Id.toInt();
  ASSERT_TRUE(lidos.contains(5)) << "abril é lido, mas não está na visão";

  F11();
  ASSERT_TRUE(Barra());
  EXPECT_TRUE(Form->FindAction(QStringLiteral("ActLocalizar"))->isChecked());
  EXPECT_TRUE(Form->nScrollBox1()->isAncestorOf(Barra()));
  // Variant 0: the contact and the two dates, each a row under the text.
  EXPECT_TRUE(Controles().FraContato);
  EXPECT_FALSE(Controles().FraCODIGOPESSOAFIN || Controles().FraCodigoEscrit || Controles().FraCodigoImovel);
  EXPECT_TRUE(Controles().FraDataInicial && Controles().FraDataFinal);
  EXPECT_EQ(Barra()->height(), 4 * 24);
  EXPECT_FALSE(Barra()->FraConGrid());
  Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, MSGINSTANTANEA, VOZIP) values "
                                "(15, 'Rita', 0, 0)"));

  // Without the contact consultation (its library not loaded) the names
  // stay empty. When a test before this one in the process left the library
  // loaded, its class is taken out of the registry for this search and put
  // back before the library is opened below.
  std::optional<TnClasseRegistrada> contato;
  if (const TnClasseRegistrada *c = nFindClass(QStringLiteral("TnKivDCContato"))) {
    contato = *c;
    ASSERT_TRUE(nUnRegisterClass(contato->Nome));
  }
  const auto devolver = [&contato] {
    if (contato)
      nRegisterClass(*std::exchange(contato, std::nullopt));
  };
  const auto garantir = qScopeGuard(devolver);
  ASSERT_FALSE(nFindClass(QStringLiteral("TnKivDCContato")));
  Localizar();
  ASSERT_TRUE(Barra()->FraConGrid());
  EXPECT_TRUE(Barra()->FraConGrid()->isVisible());
  EXPECT_FALSE(Form->cxScheduler()->isVisible()) << "a grade ocupa o lugar do agendador";
  EXPECT_EQ(LinhasOrdenadas(), TODAS);
  EXPECT_EQ(Valor(QStringLiteral("1 10/03 08:00"), QStringLiteral("CodigoContato")), QStringLiteral("15"));
  EXPECT_EQ(Valor(QStringLiteral("1 10/03 08:00"), QStringLiteral("NomeContato")), QString());
  EXPECT_EQ(TitulosMostrados(), TITULOS0);
  EXPECT_TRUE(Grid()->ColunaOculta(QStringLiteral("SeqTarefa")));
  EXPECT_TRUE(Grid()->ColunaOculta(QStringLiteral("MensagemTarefa")));
  EXPECT_EQ(Dados()->IndexFieldNames(), QStringLiteral("TITULOTAREFA"));
  EXPECT_TRUE(Grid()->NegritoTitulo(0));
  EXPECT_EQ(TitulosAmarelos(), QStringList{QStringLiteral("Título")});
  EXPECT_FALSE(Grid()->NegritoTitulo(1));
  // By title: "Almoço" first, the message under the grid.
  EXPECT_EQ(Grid()->Texto(0, 0), QStringLiteral("Almoço"));
  Grid()->SetLinhaAtual(0);
  EXPECT_EQ(Barra()->FraConGrid()->nDBMemo()->toPlainText(), QStringLiteral("Vamos REUNIR a equipe"));

  // With the library: the contact found gets its name, the one not found
  // (16) none.
  devolver();
  nDefinirPodeAbrirPacote({});
  const TnHandlePacote pacote = nAbrirPacote(QStringLiteral("nKivPkPb"));
  ASSERT_NE(pacote, 0u) << qPrintable(nUltimoErroPacote());
  Localizar();
  EXPECT_EQ(Valor(QStringLiteral("1 10/03 08:00"), QStringLiteral("NomeContato")), QStringLiteral("Rita"));
  EXPECT_EQ(Valor(QStringLiteral("3 10/03 23:30"), QStringLiteral("NomeContato")), QStringLiteral("Rita"));
  EXPECT_EQ(Valor(QStringLiteral("2 09/03 23:59"), QStringLiteral("CodigoContato")), QStringLiteral("16"));
  EXPECT_EQ(Valor(QStringLiteral("2 09/03 23:59"), QStringLiteral("NomeContato")), QString());
  Form.reset();
  EXPECT_TRUE(nLiberarPacote(pacote));
}

TEST_P(AgendaLocalizar, FiltroPorTextoContatoEDatas) {
  Marco();
  Abrir();
  F11();
  ASSERT_TRUE(Barra());
  const struct {
    const char *Texto, *Contato, *Inicial, *Final;
    QStringList Esperadas;
  } casos[] = {
      {"   ", "", "", "", TODAS},
      // a to z without case, in the title or the message; accents as typed.
      {"reuni", "", "", "", {"1 10/03 08:00", "2 09/03 23:59", "3 10/03 23:30"}},
      {"reunião", "", "", "", {"1 10/03 08:00"}},
      {" mensal", "", "", "", {"1 10/03 08:00"}},
      {"mensal ", "", "", "", {}},
      // The start day, from the start date on and up to the end date.
      {"", "", "10/03/2025", "", {"1 10/03 08:00", "3 10/03 23:30", "4 10/03 09:00", "4 17/03 09:00",
                                  "4 24/03 09:00", "4 31/03 09:00"}},
      {"", "", "10/03/2025", "10/03/2025", {"1 10/03 08:00", "3 10/03 23:30", "4 10/03 09:00"}},
      {"", "", "", "09/03/2025", {"2 09/03 23:59", "4 03/03 09:00", "4 24/02 09:00"}},
      {"", "15", "", "", {"1 10/03 08:00", "3 10/03 23:30"}},
      {"REUNI", "15", "10/03/2025", "10/03/2025", {"1 10/03 08:00", "3 10/03 23:30"}},
      {"", "99", "", "", {}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(QStringLiteral("'%1' contato %2 de %3 até %4")
                     .arg(QString::fromUtf8(c.Texto), QString::fromLatin1(c.Contato), QString::fromLatin1(c.Inicial),
                          QString::fromLatin1(c.Final))
                     .toStdString());
    Definir(Controles().FraContato, QString::fromLatin1(c.Contato));
    Definir(Controles().FraDataInicial, QString::fromLatin1(c.Inicial));
    Definir(Controles().FraDataFinal, QString::fromLatin1(c.Final));
    Localizar(QString::fromUtf8(c.Texto));
    EXPECT_EQ(LinhasOrdenadas(), c.Esperadas);
  }
  // Enter in the text searches too.
  Definir(Controles().FraContato, QString());
  Definir(Controles().FraDataInicial, QString());
  Definir(Controles().FraDataFinal, QString());
  Barra()->cxTextEdit1()->setText(QStringLiteral("almo"));
  QTest::keyClick(Barra()->cxTextEdit1(), Qt::Key_Return);
  EXPECT_EQ(Linhas(), QStringList{QStringLiteral("2 09/03 23:59")});
}

TEST_P(AgendaLocalizar, ProdutosComImoveisPessoaEscritorioEImovel) {
  Con().Executar(QStringLiteral("insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOMEPESSOAFIN) values (40, 'João Lima')"));
  Con().Executar(QStringLiteral("insert into IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, DSTPIMOVEL, DSTIPOLOGRADORO) values "
                                "(2, 7, 'Casa', 'Rua A')"));
  Con().Executar(QStringLiteral("insert into IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, DSTPIMOVEL, DSTIPOLOGRADORO) values "
                                "(3, 7, 'Sala', 'Rua B')"));
  Gravar(1, QStringLiteral("Vistoria"), dh(SEG, 8), dh(SEG, 9), QString(), {QVariant(), 40, 2, 7});
  Gravar(2, QStringLiteral("Entrega"), dh(SEG, 10), dh(SEG, 11), QString(), {QVariant(), 41, 3, 7});
  Gravar(3, QStringLiteral("Avaliação"), dh(SEG, 14), dh(SEG, 15), QString(), {QVariant(), 40, 2, 8});
  nDMConexao().DefinirSelecao(QStringLiteral("CodigoEscrit"), 2);
  for (int produto : {1, 2}) {
    SCOPED_TRACE(produto);
    DefinirProduto(produto);
    Abrir();
    F11();
    ASSERT_TRUE(Barra());
    // Person, property and the dates on rows; the office, from the
    // selection, is not shown.
    EXPECT_FALSE(Controles().FraContato);
    ASSERT_TRUE(Controles().FraCODIGOPESSOAFIN && Controles().FraCodigoEscrit && Controles().FraCodigoImovel);
    EXPECT_EQ(Controles().FraCodigoEscrit->GetAsString(), QStringLiteral("2"));
    EXPECT_EQ(Barra()->height(), 5 * 24);
    Localizar();
    EXPECT_EQ(TitulosMostrados(), TITULOS_IMOB);
    EXPECT_EQ(LinhasOrdenadas(), (QStringList{"1 10/03 08:00", "2 10/03 10:00", "3 10/03 14:00"}));
    EXPECT_EQ(Valor(QStringLiteral("1 10/03 08:00"), QStringLiteral("NomePessoa")), QStringLiteral("João Lima"));
    EXPECT_EQ(Valor(QStringLiteral("1 10/03 08:00"), QStringLiteral("DescrImovel")), QStringLiteral("Casa - Rua A"));
    // A person not in the consultation keeps an empty name.
    EXPECT_EQ(Valor(QStringLiteral("2 10/03 10:00"), QStringLiteral("CodigoPessoaFin")), QStringLiteral("41"));
    EXPECT_EQ(Valor(QStringLiteral("2 10/03 10:00"), QStringLiteral("NomePessoa")), QString());
    EXPECT_EQ(Valor(QStringLiteral("2 10/03 10:00"), QStringLiteral("DescrImovel")), QStringLiteral("Sala - Rua B"));
    EXPECT_EQ(Valor(QStringLiteral("3 10/03 14:00"), QStringLiteral("DescrImovel")), QString());

    // The property needs the office too: property 7 of office 3 is not
    // property 7 of office 2.
    Definir(Controles().FraCodigoImovel, QStringLiteral("7"));
    EXPECT_EQ(Controles().FraCodigoEscrit->GetAsString(), QStringLiteral("2"));
    Localizar();
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("1 10/03 08:00")});
    Definir(Controles().FraCodigoImovel, QString());
    Definir(Controles().FraCODIGOPESSOAFIN, QStringLiteral("40"));
    Localizar();
    EXPECT_EQ(LinhasOrdenadas(), (QStringList{"1 10/03 08:00", "3 10/03 14:00"}));
    Form.reset();
  }
}

// ---------------------------------------------------------------- the grid

TEST_P(AgendaLocalizar, TitulosOrdenamEColoremOsCamposDaOrdem) {
  Marco();
  Abrir();
  F11();
  Localizar(QStringLiteral("visita"));
  ASSERT_TRUE(Barra()->FraConGrid());
  // "&Fechar Consulta": the results go, the order with them.
  Barra()->cxButton2()->click();
  EXPECT_FALSE(Barra()->FraConGrid()->isVisible());
  EXPECT_TRUE(Form->cxScheduler()->isVisible());
  EXPECT_TRUE(Dados()->IsEmpty());
  EXPECT_FALSE(Dados()->Filtered());
  EXPECT_EQ(Dados()->IndexFieldNames(), QString());

  Localizar(QStringLiteral("a"));
  EXPECT_TRUE(Barra()->FraConGrid()->isVisible());
  CliqueTitulo(QStringLiteral("Título"), Qt::ControlModifier);
  CliqueTitulo(QStringLiteral("Data / Hora Inicial"), Qt::ControlModifier);
  EXPECT_EQ(Dados()->IndexFieldNames().toUpper(), QStringLiteral("TITULOTAREFA;DATAHORAINICIO"));
  EXPECT_EQ(TitulosAmarelos(), (QStringList{QStringLiteral("Título"), QStringLiteral("Data / Hora Inicial")}));
  // Titles without case: "REUNIÃO de pais" before "Reunião mensal".
  QStringList esperadas{"2 09/03 23:59", "3 10/03 23:30", "1 10/03 08:00", "4 24/02 09:00", "4 03/03 09:00",
                        "4 10/03 09:00", "4 17/03 09:00", "4 24/03 09:00", "4 31/03 09:00"};
  EXPECT_EQ(Linhas(), esperadas);
  EXPECT_EQ(Grid()->Texto(0, 0), QStringLiteral("Almoço"));

  CliqueTitulo(QStringLiteral("Data / Hora Inicial"), {});
  EXPECT_EQ(Dados()->IndexFieldNames().toUpper(), QStringLiteral("DATAHORAINICIO"));
  CliqueTitulo(QStringLiteral("Título"), {});
  EXPECT_EQ(Dados()->IndexFieldNames().toUpper(), QStringLiteral("TITULOTAREFA"));
  EXPECT_EQ(TitulosAmarelos(), QStringList{QStringLiteral("Título")});
  EXPECT_NE(Grid()->CorTitulo(1), QColor(Qt::yellow));
}

TEST_P(AgendaLocalizar, TeclasEDuploCliqueVaoAoCompromisso) {
  Marco();
  Abrir();
  F11();
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  Localizar(QStringLiteral("visita"));
  ASSERT_TRUE(Barra()->FraConGrid());
  QTableView *view = Grid()->View();
  // The keys go to the grid after a search.
  EXPECT_TRUE(view->hasFocus());
  Grid()->SetLinhaAtual(0);
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(Grid()->LinhaAtual(), 1);
  QTest::keyClick(view, Qt::Key_Return);
  QTest::keyClick(view, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Grid()->LinhaAtual(), 1);
  // Esc empties and hides.
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_FALSE(Barra()->FraConGrid()->isVisible());
  EXPECT_TRUE(Dados()->IsEmpty());

  // The occurrence of 24/02 is shown (the month view's first week) but its
  // day is not among the selected ones: it is added, and the occurrence
  // selected.
  ASSERT_FALSE(Modelo().DiaSelecionado(QDate(2025, 2, 24)));
  Localizar(QStringLiteral("visita"));
  const int linha = LinhaDe(QStringLiteral("4 24/02 09:00"));
  ASSERT_GE(linha, 0);
  const QRect celula = view->visualRect(view->model()->index(linha, 0));
  // As the mouse does it: a click, then the double click on the same cell.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, celula.center());
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, celula.center());
  EXPECT_TRUE(Modelo().DiaSelecionado(QDate(2025, 2, 24)));
  ASSERT_EQ(Modelo().QuantidadeEventosSelecionados(), 1);
  const TnSchedulerEvent *selecionado = Modelo().PrimeiroEventoSelecionado();
  EXPECT_EQ(selecionado->Id.toInt(), 4);
  EXPECT_EQ(selecionado->Tipo, nteOcorrencia);
  EXPECT_EQ(selecionado->Inicio.date(), QDate(2025, 2, 24));
  EXPECT_FALSE(Barra()->FraConGrid()->isVisible());
  EXPECT_TRUE(Form->cxScheduler()->isVisible());
  EXPECT_TRUE(Dados()->IsEmpty());
  EXPECT_FALSE(Dados()->Filtered());

  // Ctrl+Enter goes to the current row's appointment.
  Localizar(QStringLiteral("visita"));
  Grid()->SetLinhaAtual(LinhaDe(QStringLiteral("4 17/03 09:00")));
  QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(Modelo().QuantidadeEventosSelecionados(), 1);
  EXPECT_EQ(Modelo().PrimeiroEventoSelecionado()->Inicio.date(), QDate(2025, 3, 17));
  EXPECT_EQ(Modelo().PrimeiroEventoSelecionado()->IndiceRecorrencia, 3);
  EXPECT_FALSE(Barra()->FraConGrid()->isVisible());
}

TEST_P(AgendaLocalizar, F11DeNovoLiberaABarraAGradeEOsControles) {
  Marco();
  Abrir();
  F11();
  Localizar();
  const QPointer<TnKivFraLocalizar> barra = Barra();
  const QPointer<TnKivFraConGrid> grade = Barra()->FraConGrid();
  const QPointer<TnFraControle> contato = Controles().FraContato.data();
  ASSERT_TRUE(barra && grade && contato);
  Form->DataSet()->SetIndexFieldNames(QStringLiteral("DATAHORAINICIO"));

  F11();
  EXPECT_FALSE(barra);
  EXPECT_FALSE(grade);
  EXPECT_FALSE(contato);
  EXPECT_FALSE(Form->FraLocalizar());
  EXPECT_FALSE(Controles().FraDataInicial);
  EXPECT_EQ(Form->DataSet()->IndexFieldNames(), QString());
  EXPECT_FALSE(Form->FindAction(QStringLiteral("ActLocalizar"))->isChecked());
  EXPECT_TRUE(Form->cxScheduler()->isVisible());

  // Opened again: a new bar with controls of its own and no grid yet.
  F11();
  ASSERT_TRUE(Barra());
  EXPECT_TRUE(Controles().FraContato);
  EXPECT_FALSE(Barra()->FraConGrid());
  Localizar(QStringLiteral("reunião"));
  EXPECT_EQ(Linhas(), QStringList{QStringLiteral("1 10/03 08:00")});
}

KIV_TESTE_BANCOS(AgendaLocalizar);

} // namespace

} // namespace test_agenda_localizar
