// "Histórico Contatos" on SQLite and PostgreSQL over company 12: the
// contacts with history by name, the text of one contact and of several
// (merged newest first, each entry naming its contact), the entries without
// form, user or body, a plain move, a company without history, a run for
// another company, refused codes, a database error; on its form the layout, Shift+Down,
// Ctrl+click and a plain move in the grid; the menu action and the run as a
// job with its exported results.
#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDMConexao_U.h"
#include "nExcecoes_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivDPConsultaGeralHistCont_U.h"
#include "nModulo_U.h"
#include "nPageControl_U.h"
#include "nTesteBanco.h"
#include "nTesteConsultaGeral.h"
#include "nTesteDM.h"
#include "nTesteJob.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// This file's names, apart from those of the other test files built with it.
namespace test_consulta_geral_hist_cont {

namespace {

using TnConsulta = TnKivDPConsultaGeralHistCont;
// The class name used to create the process, open its form, find its menu action and run it as a
// job.
const QString KClasse = QStringLiteral("TnKivDPConsultaGeralHistCont");
// Message every refused company code must carry.
const QString KInvalido = QStringLiteral("Código da empresa inválido!");

// All fixture moments are in March 2026, with zero seconds.
QDateTime Momento(int dia, int hora, int minuto) { return QDateTime(QDate(2026, 3, dia), QTime(hora, minuto)); }

// Company 12 with Ana (two entries), Bruno (one) and Carla (none); Zé of
// company 13, whose body holds markup; Dora of company 14 without history.
const QList<QPair<const char *, QVariantList>> &Fixture() {
  // Built once and shared by the database fixture and the job fixture. Each pair is a statement
  // and its bound values. Bruno is written before Ana, so an order by name differs from the order
  // of insertion. Ana's entries differ: the first has form, user and an RTF body; the second has
  // none of them and an empty body.
  static const QList<QPair<const char *, QVariantList>> f{
      {"insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (12, 'Alfa Ltda')", {}},
      {"insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (13, 'Beta Ltda')", {}},
      {"insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (14, 'Gama Ltda')", {}},
      {"insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, MSGINSTANTANEA, VOZIP) "
       "values (9, 'Bruno', 12, 0, 0)",
       {}},
      {"insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, MSGINSTANTANEA, VOZIP) "
       "values (7, 'Ana', 12, 0, 0)",
       {}},
      {"insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, MSGINSTANTANEA, VOZIP) "
       "values (11, 'Carla', 12, 0, 0)",
       {}},
      {"insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, MSGINSTANTANEA, VOZIP) "
       "values (20, :n, 13, 0, 0)",
       {QStringLiteral("Zé")}},
      {"insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, MSGINSTANTANEA, VOZIP) "
       "values (30, 'Dora', 14, 0, 0)",
       {}},
      {"insert into CONTATOFORMA (CODIGOFORMACONTATO, DESCRFORMACONTATO) values (1, 'Telefone')", {}},
      {"insert into CONTATOTIPO (CODIGOTIPOCONTATO, DESCRTIPOCONTATO, GERARAPONTCUSTO) values (1, 'Geral', '0')", {}},
      {"insert into CONTATOTIPO (CODIGOTIPOCONTATO, DESCRTIPOCONTATO, GERARAPONTCUSTO) values (2, :d, '0')",
       {QStringLiteral("Cobrança")}},
      {"insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, NOMEUSUARIOCOMPL, ADMINISTRADOR) "
       "values (3, 'MARIA', 'Maria Silva', 0)",
       {}},
      {"insert into CONTATOHISTORICO (CODIGOCONTATO, DATAHORACONTATO, CODIGOFORMACONTATO, CODIGOTIPOCONTATO, "
       "CODIGOUSUARIO, DETALHCONTATO) values (7, :m, 1, 2, 3, :d)",
       {Momento(5, 14, 30), QStringLiteral("{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Ligou\\par}")}},
      {"insert into CONTATOHISTORICO (CODIGOCONTATO, DATAHORACONTATO, CODIGOTIPOCONTATO, DETALHCONTATO) "
       "values (7, :m, 1, '')",
       {Momento(1, 9, 15)}},
      {"insert into CONTATOHISTORICO (CODIGOCONTATO, DATAHORACONTATO, CODIGOTIPOCONTATO, DETALHCONTATO) "
       "values (9, :m, 1, 'Visita')",
       {Momento(3, 10, 0)}},
      {"insert into CONTATOHISTORICO (CODIGOCONTATO, DATAHORACONTATO, CODIGOTIPOCONTATO, DETALHCONTATO) "
       "values (20, :m, 1, '<b>Zé</b> & cia')",
       {Momento(4, 8, 0)}},
  };
  return f;
}

// The expected texts hold accented letters, so they are read as UTF-8.
QString T(const char *texto) { return QString::fromUtf8(texto); }

// Ana alone: her two entries, no "Contato: " line.
const QString KAna = T("05/03/2026 14:30:00\r\nForma Contato: 1 - Telefone\r\nTipo Contato: 2 - Cobrança\r\n"
                       "Usuário: 3 - Maria Silva\r\n\r\nLigou\r\n\r\n\r\n"
                       "01/03/2026 09:15:00\r\nTipo Contato: 1 - Geral\r\n\r\n\r\n\r\n\r\n");
const QString KBruno = T("03/03/2026 10:00:00\r\nTipo Contato: 1 - Geral\r\n\r\nVisita\r\n\r\n\r\n");
// Both, newest first, each entry naming its contact.
const QString KAmbos = T("05/03/2026 14:30:00\r\nContato: 7 - Ana\r\nForma Contato: 1 - Telefone\r\n"
                         "Tipo Contato: 2 - Cobrança\r\nUsuário: 3 - Maria Silva\r\n\r\nLigou\r\n\r\n\r\n"
                         "03/03/2026 10:00:00\r\nContato: 9 - Bruno\r\nTipo Contato: 1 - Geral\r\n\r\nVisita\r\n\r\n\r\n"
                         "01/03/2026 09:15:00\r\nContato: 7 - Ana\r\nTipo Contato: 1 - Geral\r\n\r\n\r\n\r\n\r\n");

// Reads every row by position, not by moving the cursor. The bookmark check proves the current
// row, which the selection follows, is left where it was.
QStringList Lista(TnDataSet *ds) {
  QStringList s;
  const TnBookmark atual = ds->GetBookmark();
  for (int i = 0; i < ds->RecordCount(); ++i)
    s << ds->TextoNaLinha(i, ds->FieldByName(QStringLiteral("CODIGOCONTATO"))) + QLatin1Char('|') +
             ds->TextoNaLinha(i, ds->FieldByName(QStringLiteral("NOMECONTATO")));
  EXPECT_EQ(ds->GetBookmark(), atual);
  return s;
}

class ConsultaGeralHistCont : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // Writes the shared fixture with its bound values.
    for (const auto &[sql, valores] : Fixture())
      nDMConexao().nSQLConnection().Executar(QString::fromUtf8(sql), valores);
  }
  // A new process gets the code at creation and is run only if it was created. A null result lets
  // the caller's ASSERT stop the test.
  static TnPtrTeste<TnConsulta> Rodar(const QString &codigo) {
    auto p = nCriarProcessoTeste<TnConsulta>(KClasse, {{QStringLiteral("pCodigoEmpresa"), codigo}});
    if (p)
      p->ExecutarProcesso();
    return p;
  }
  // Reruns an existing process with a new code, so the tests can check what a rerun clears or
  // replaces.
  static void RodarDeNovo(TnConsulta *p, const char *codigo) {
    p->npqPowerParam()->SetValues(QStringLiteral("pCodigoEmpresa"), T(codigo));
    p->ExecutarProcesso();
  }
};

TEST_P(ConsultaGeralHistCont, ListaPorNomeETextoDoPrimeiroContato) {
  auto p = Rodar(QStringLiteral("12"));
  ASSERT_TRUE(p);
  TnClientDataSet *ds = p->nClientDataSetContatoHistorico();
  EXPECT_EQ(Lista(ds), (QStringList{"7|Ana", "9|Bruno"})) << "Carla has no history";
  // After a run, the first row by name, Ana, is selected alone and its text is already built.
  EXPECT_EQ(p->ContatosSelecionados(), QList<TnBookmark>{ds->BookmarkDaLinha(0)});
  EXPECT_EQ(p->Detalhe(), KAna);

  // A move without a form is a plain move: the row alone.
  ds->Next();
  EXPECT_EQ(p->ContatosSelecionados(), QList<TnBookmark>{ds->BookmarkDaLinha(1)});
  EXPECT_EQ(p->Detalhe(), KBruno);

  // Two selected, in any order: the entries merged newest first.
  p->AlternarSelecao(ds->BookmarkDaLinha(0));
  // Toggling a row in makes it the last one selected.
  EXPECT_EQ(p->UltimoSelecionado(), ds->BookmarkDaLinha(0));
  // Toggling alone does not rebuild the text; this call does.
  p->MontarDetalheHistorico();
  EXPECT_EQ(p->Detalhe(), KAmbos);
  EXPECT_EQ(ds->RecNo(), 1) << "the current row stays";
  EXPECT_EQ(ds->FieldByName(QStringLiteral("NOMECONTATO"))->AsString(), QStringLiteral("Bruno"));

  // Nothing selected: no text.
  p->DefinirSelecao({});
  p->MontarDetalheHistorico();
  EXPECT_EQ(p->Detalhe(), QString());
}

TEST_P(ConsultaGeralHistCont, OutraEmpresaSemHistoricoECodigosRecusados) {
  auto p = Rodar(QStringLiteral("12"));
  ASSERT_TRUE(p);
  TnClientDataSet *ds = p->nClientDataSetContatoHistorico();
  ds->Next();
  ASSERT_EQ(p->Detalhe(), KBruno);

  // Another company: its contact alone, nothing of company 12 selected; the
  // markup of a body stays as its characters.
  RodarDeNovo(p.get(), "13");
  // Company 13's contact alone: the selection made for company 12 does not carry over, and the
  // current row is selected.
  EXPECT_EQ(Lista(ds), QStringList{T("20|Zé")});
  EXPECT_EQ(p->ContatosSelecionados(), QList<TnBookmark>{ds->GetBookmark()});
  EXPECT_EQ(p->Detalhe(), T("04/03/2026 08:00:00\r\nTipo Contato: 1 - Geral\r\n\r\n<b>Zé</b> & cia\r\n\r\n\r\n"));

  // Contacts but no history.
  RodarDeNovo(p.get(), "14");
  // Dora of company 14 has no history, so she is not listed, and nothing is selected.
  EXPECT_TRUE(ds->IsEmpty());
  EXPECT_TRUE(p->ContatosSelecionados().isEmpty());
  EXPECT_EQ(p->Detalhe(), QString());

  // Text, an expression and a decimal are all refused. Each case first reruns company 12, so the
  // clearing after the refusal can be seen.
  for (const char *codigo : {"abc", "12 or 1=1", "1.5"}) {
    SCOPED_TRACE(codigo);
    RodarDeNovo(p.get(), "12");
    ASSERT_FALSE(p->Detalhe().isEmpty());
    try {
      RodarDeNovo(p.get(), codigo);
      ADD_FAILURE() << "ran";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QStringLiteral("pCodigoEmpresa"));
      EXPECT_EQ(e.Mensagem(), KInvalido);
    }
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_TRUE(p->ContatosSelecionados().isEmpty());
    EXPECT_EQ(p->Detalhe(), QString());
  }

  // The history cannot be read: the error reaches the caller and the list
  // read before it does not stay.
  nDMConexao().nSQLConnection().Executar(QStringLiteral("alter table CONTATOFORMA rename to CONTATOFORMAX"));
  // The table stays renamed, which is why this step comes last in the test.
  EXPECT_THROW(RodarDeNovo(p.get(), "12"), EnErro);
  EXPECT_TRUE(ds->IsEmpty());
  EXPECT_TRUE(p->ContatosSelecionados().isEmpty());
  EXPECT_EQ(p->Detalhe(), QString());
}

// Every database test here runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bancos, ConsultaGeralHistCont, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

// ---------------------------------------------------------------- without a database

TEST(ConsultaGeralHistContMenu, UmaAcaoForaDaArvoreDeDireitos) {
  const struct {
    TnPerModulos Com;
    TnPerModulo Modulo;
  } casos[] = {{{npmnKiv}, npmnKiv}, {{npmnQev, npmnKiv}, npmnQev}, {{npmnM10, npmnYod}, npmnYod}};
  for (const auto &c : casos) {
    SCOPED_TRACE(static_cast<int>(c.Modulo));
    nConferirAcaoMenu({.Classe = KClasse,
                       .Tipo = ntoProcesso,
                       .Caption = QStringLiteral("Histórico Contatos"),
                       .Categoria = QStringLiteral("03 Consultas\\Consulta Geral"),
                       .CriarMenu = false,
                       .ControlaDireito = false,
                       .Modulo = c.Modulo,
                       .Com = c.Com,
                       .Sem = {npmnM10, npmnM14, npmnFub},
                       .CriarHTTP = false});
  }
}

// Needs no database. The company code is a required user parameter tied to the CODIGOEMPRESA
// dictionary. The text is a second parameter set, kept off the form and shown as an HTML control.
// The list has only the contact's code and name.
TEST(ConsultaGeralHistContDefinicoes, ParametrosECampos) {
  auto p = nCriarProcessoTeste<TnConsulta>(KClasse);
  ASSERT_TRUE(p);
  TnpqParamItem *codigo = p->npqPowerParam()->Param(QStringLiteral("pCodigoEmpresa"));
  EXPECT_EQ(p->npqPowerParam()->Caption(), QStringLiteral("Histórico Contatos"));
  EXPECT_TRUE(codigo->Requerido());
  EXPECT_EQ(codigo->Tipo(), ntpUsuario);
  EXPECT_EQ(codigo->Dicionario(), QStringLiteral("CODIGOEMPRESA"));
  TnpqPowerParam *set = p->npqPowerParamContatoHistorico();
  EXPECT_EQ(set->Caption(), QStringLiteral("Consulta Geral Empresa"));
  EXPECT_FALSE(set->ExibirNoForm());
  TnpqParamItem *detalhe = set->Param(QStringLiteral("pDetalhe"));
  EXPECT_EQ(detalhe->Caption(), QStringLiteral("Detalhe Contato"));
  EXPECT_EQ(detalhe->Hint(), QStringLiteral("Detalhe Contato"));
  EXPECT_EQ(detalhe->TipoControle(), ntcHtml);
  TnClientDataSet *ds = p->nClientDataSetContatoHistorico();
  ASSERT_EQ(ds->FieldCount(), 2);
  TnField *c = ds->FieldByName(QStringLiteral("CODIGOCONTATO"));
  TnField *n = ds->FieldByName(QStringLiteral("NOMECONTATO"));
  EXPECT_EQ(c->DataType(), TnTipoCampo::Integer);
  EXPECT_TRUE(c->Required());
  EXPECT_EQ(c->DisplayLabel(), QStringLiteral("Contato"));
  EXPECT_EQ(c->DisplayWidth(), 10);
  EXPECT_EQ(n->DataType(), TnTipoCampo::String);
  EXPECT_EQ(n->Size(), 50);
  EXPECT_TRUE(n->Required());
  EXPECT_EQ(n->DisplayLabel(), QStringLiteral("Nome"));
}

// ---------------------------------------------------------------- on its form

class ConsultaGeralHistContForm : public ConsultaGeralHistCont {
protected:
  void SetUp() override {
    ConsultaGeralHistCont::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // Opens the page's form at 900 by 600. P is the process behind the form, and View is the table
    // that receives the keys and clicks.
    Form = nAbrirPaginaConsultaGeral(KClasse, 900, 600);
    ASSERT_TRUE(Form);
    P = qobject_cast<TnConsulta *>(Form->DM());
    ASSERT_TRUE(P);
    ASSERT_TRUE(P->GridContato());
    View = P->GridContato()->View();
  }
  // Runs through the form, as a user would; returns whether the run succeeded.
  bool Rodar(const char *codigo) { return nRodarPaginaConsultaGeral(Form.get(), codigo); }
  // The text widget of the pDetalhe control in the page's detail panel.
  QPlainTextEdit *Memo() const { return P->PainelDetalhe()->Controle(QStringLiteral("pDetalhe"))->Memo(); }
  // Names of the rows the grid shows as selected.
  QStringList Selecionados() const {
    QStringList s;
    TnDataSet *ds = P->nClientDataSetContatoHistorico();
    for (int posicao : P->GridContato()->PosicoesSelecionadas())
      s << ds->TextoNaLinha(posicao, ds->FieldByName(QStringLiteral("NOMECONTATO")));
    return s;
  }
  // Names of the process's selected bookmarks, in the order the process keeps them. A bookmark
  // with no matching row adds nothing. Comparing this with Selecionados checks that grid and
  // process agree.
  QStringList Selecao() const {
    QStringList s;
    TnDataSet *ds = P->nClientDataSetContatoHistorico();
    for (TnBookmark b : P->ContatosSelecionados())
      for (int i = 0; i < ds->RecordCount(); ++i)
        if (ds->BookmarkDaLinha(i) == b)
          s << ds->TextoNaLinha(i, ds->FieldByName(QStringLiteral("NOMECONTATO")));
    return s;
  }
  TnPtrForm<TnFrmPowerParam> Form;
  TnConsulta *P = nullptr;
  QTableView *View = nullptr;
};

TEST_P(ConsultaGeralHistContForm, Layout) {
  TnPageControl *pc = P->nPageControlConsulta();
  ASSERT_TRUE(pc);
  ASSERT_EQ(pc->count(), 1);
  EXPECT_EQ(pc->tabText(0), T("Históricos do Contato"));
  EXPECT_EQ(pc->tabBar()->focusPolicy(), Qt::NoFocus);
  // The scroll area two levels above the parameters panel.
  auto *caixa = qobject_cast<QScrollArea *>(Form->PainelParametros()->parentWidget()->parentWidget());
  ASSERT_TRUE(caixa);
  EXPECT_EQ(caixa->height(), 28);
  EXPECT_FALSE(Form->EdFindFieldControl(QStringLiteral("pDetalhe"))) << "kept off the form's panel";
  EXPECT_TRUE(Form->FindAction(QStringLiteral("actNextPage")));
  EXPECT_TRUE(Form->FindAction(QStringLiteral("actPrevPage")));

  TnDBGrid *g = P->GridContato();
  EXPECT_TRUE(g->ReadOnly());
  EXPECT_TRUE(g->SelecaoMultipla());
  QPlainTextEdit *memo = Memo();
  ASSERT_TRUE(memo);
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // The grid above the text, the text taller than the four lines of a memo.
  EXPECT_LT(g->mapTo(Form.get(), QPoint()).y(), memo->mapTo(Form.get(), QPoint()).y());
  EXPECT_GT(memo->height(), memo->fontMetrics().height() * 6);
}

TEST_P(ConsultaGeralHistContForm, ShiftCtrlEMovimentoSimples) {
  ASSERT_TRUE(Rodar("12"));
  TnDBGrid *g = P->GridContato();
  ASSERT_EQ(g->RowCount(), 2);
  EXPECT_EQ(P->Detalhe(), KAna);
  // The widget's text holds LF where the built text holds CRLF, so the expected text is converted
  // before comparing.
  EXPECT_EQ(Memo()->toPlainText(), QString(KAna).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  EXPECT_EQ(Selecionados(), QStringList{"Ana"});

  // Shift+Down: both, merged.
  View->setFocus();
  // Shift+Down extends the selection from Ana to Bruno and builds the merged text.
  QTest::keyClick(View, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Selecao(), (QStringList{"Ana", "Bruno"}));
  EXPECT_EQ(Selecionados(), (QStringList{"Ana", "Bruno"}));
  EXPECT_EQ(P->Detalhe(), KAmbos);

  // A plain move up: Ana alone.
  QTest::keyClick(View, Qt::Key_Up);
  EXPECT_EQ(Selecao(), QStringList{"Ana"});
  EXPECT_EQ(Selecionados(), QStringList{"Ana"});
  EXPECT_EQ(P->Detalhe(), KAna);

  // Ctrl+click on Bruno: selected, the text unchanged.
  const QRect bruno = View->visualRect(View->model()->index(1, 0));
  // A Ctrl+click at the centre of Bruno's first cell adds Bruno. The text is not rebuilt, so Ana's
  // text stays.
  QTest::mouseClick(View->viewport(), Qt::LeftButton, Qt::ControlModifier, bruno.center());
  EXPECT_EQ(Selecao(), (QStringList{"Ana", "Bruno"}));
  EXPECT_EQ(Selecionados(), (QStringList{"Ana", "Bruno"}));
  EXPECT_EQ(P->Detalhe(), KAna);

  // The next move without Ctrl builds the text again: Bruno moved down to.
  QTest::keyClick(View, Qt::Key_Up);
  QTest::keyClick(View, Qt::Key_Down);
  EXPECT_EQ(Selecao(), QStringList{"Bruno"});
  EXPECT_EQ(P->Detalhe(), KBruno);

  // A title click sorts and keeps the selection shown.
  QHeaderView *h = View->horizontalHeader();
  // A click 5 pixels into the first title, at half the header's height, sorts by contact code and
  // marks that title in yellow. Bruno stays selected in both views.
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
  EXPECT_EQ(P->nClientDataSetContatoHistorico()->IndexFieldNames(), QStringLiteral("CODIGOCONTATO"));
  EXPECT_EQ(g->CorTitulo(0), QColor(Qt::yellow));
  EXPECT_EQ(Selecionados(), QStringList{"Bruno"});
  EXPECT_EQ(Selecao(), QStringList{"Bruno"});
}

INSTANTIATE_TEST_SUITE_P(Bancos, ConsultaGeralHistContForm, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

// ---------------------------------------------------------------- as a job

class ConsultaGeralHistContJob : public TnTesteJobAdmin {
protected:
  // The job fixture writes the same statements through the job's own connection; a fatal failure
  // in the base SetUp stops it.
  void SetUp() override {
    TnTesteJobAdmin::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    for (const auto &[sql, valores] : Fixture())
      Escrever(QString::fromUtf8(sql), valores);
  }
};

// The value of a row "alias;value" of parametros.csv, a quoted value read
// back (its doubled quotes single).
QString ValorCsv(const QString &csv, const QString &alias) {
  // The alias is searched for after a line break and followed by ';', so only a whole alias at the
  // start of a line matches, never the header line.
  const QString inicio = alias + QLatin1Char(';');
  const qsizetype i = csv.indexOf(QLatin1Char('\n') + inicio);
  if (i < 0)
    return QStringLiteral("<ausente>");
  qsizetype k = i + 1 + inicio.size();
  // An unquoted value runs to the end of its line.
  if (csv.at(k) != QLatin1Char('"'))
    return csv.mid(k, csv.indexOf(QLatin1Char('\n'), k) - k);
  QString valor;
  for (++k; k < csv.size(); ++k) {
    // Inside quotes a doubled quote gives one quote, and a single quote ends the value. For
    // example "a""b" reads as a"b. Line breaks inside the quotes are kept, which KAna needs.
    if (csv.at(k) == QLatin1Char('"')) {
      if (k + 1 < csv.size() && csv.at(k + 1) == QLatin1Char('"'))
        ++k;
      else
        break;
    }
    valor += csv.at(k);
  }
  return valor;
}

TEST_P(ConsultaGeralHistContJob, ExportaListaETexto) {
  QTemporaryDir pasta;
  // Runs the program as a job for company 12 and exports its results to a temporary folder.
  const TnSaidaPrograma ok = Rodar({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                                    KClasse, QStringLiteral("--param"), QStringLiteral("pCodigoEmpresa=12"),
                                    QStringLiteral("--exportar"), pasta.path()});
  // On failure, the program's output is shown with the exit code.
  ASSERT_EQ(ok.Codigo, 0) << nMostrarPrograma(ok);
  auto ler = [&pasta](const char *arquivo) {
    QFile f(pasta.filePath(QString::fromLatin1(arquivo)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  // Empty parts are skipped, so a final line end adds no row.
  const QStringList linhas = ler("nClientDataSetContatoHistorico.csv").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_EQ(linhas, (QStringList{"CODIGOCONTATO;NOMECONTATO", "7;Ana", "9;Bruno"}));
  // The run selects the first row, so the exported text is Ana's.
  EXPECT_EQ(ValorCsv(ler("parametros.csv"), QStringLiteral("pDetalhe")), KAna);
}

// The job runs on SQLite and on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bancos, ConsultaGeralHistContJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace

} // namespace test_consulta_geral_hist_cont
