// Actions on the rows of a process (open a register on the row, open a
// process, act on an in-memory row), fetching chosen rows of a register and
// the rights check of the configuration message, on SQLite and PostgreSQL.
#include "nActDataSet_U.h"
#include "nActRegistro_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmPowerParam_U.h"
#include "nFrmVisDataSet_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteImpressao.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_actregistro {

namespace {

// Builds a menu action owned by the list and named "act" followed by the class name, so
// "TnTstDMTempo" gives "actTnTstDMTempo". The menu test looks the action up by that name and the
// rights tests grant access by it, so the name and those strings must stay in step. The rights
// messages the tests expect quote the caption given here.
TnAction *AcaoPrincipal(TnActionList *l, const QString &classe, const QString &caption, const TnOnExecute &h) {
  auto *a = new TnAction(l);
  a->SetOnExecute(h);
  a->SetName(QStringLiteral("act") + classe);
  a->SetCaption(caption);
  a->SetCategory(QStringLiteral("20 Movimentos\\50 Custos"));
  return a;
}

// Register of TEMPOTST, key of five columns, no selection period.
class TnTstDMTempo : public TnDMClientDataSet {
  Q_OBJECT
public:
  // The SELECT lists the six TEMPOTST columns and orders them by the whole key, and the fields are
  // declared in the same order as those columns. With the fixture's five rows and no period, the
  // register opens on all five, starting at "02/03 7 10 1 1". That first row is where the register
  // stays when the asked row is gone.
  explicit TnTstDMTempo(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral(
        "Select t_t.DATAUSO,t_t.CODIGOUSUARIO,t_t.CODIGOEMPRESA,t_t.CODIGOATIVIDADE,t_t.ORIGEMDADO,t_t.TEMPO "
        "from TEMPOTST t_t ORDER BY t_t.DATAUSO,t_t.CODIGOUSUARIO,t_t.CODIGOEMPRESA,t_t.CODIGOATIVIDADE,"
        "t_t.ORIGEMDADO"));
    ds->SetCaption(QStringLiteral("Tempo Uso"));
    Campo<TnDateField>(QStringLiteral("DATAUSO"));
    Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
    Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
    Campo<TnSmallIntField>(QStringLiteral("CODIGOATIVIDADE"));
    Campo<TnSmallIntField>(QStringLiteral("ORIGEMDADO"));
    Campo<TnIntegerField>(QStringLiteral("TEMPO"));
  }
  // Holds the same five names, in the same order, as the master and detail fields of the process's
  // opening action. All five are needed: the fixture has two 4 March rows, 7 10 3 4 and 7 10 3 1,
  // that differ only in ORIGEMDADO.
  QString ChavePrimaria() override {
    return QStringLiteral("DATAUSO;CODIGOUSUARIO;CODIGOEMPRESA;CODIGOATIVIDADE;ORIGEMDADO");
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  // The permissions argument is not read, so the action is always made.
  static void GerarPrincAction(TnActionList *l, const TnOnExecute &h, const TnPerModulos &) {
    AcaoPrincipal(l, QStringLiteral("TnTstDMTempo"), QStringLiteral("Tempo Uso"), h);
  }
};

// The same register naming a selection period.
class TnTstDMTempoPeriodo : public TnTstDMTempo {
  Q_OBJECT
public:
  using TnTstDMTempo::TnTstDMTempo;
  // These names make the register follow the connection's period. In the first test a period of 10
  // to 31 March would drop the 4 March row. That row still opens because the process's action
  // ignores the selection.
  static QString PegarVerificaSelecao() { return QStringLiteral("DATAUSO_MAIORIGUAL;DATAUSO_MENORIGUAL"); }
  static void GerarPrincAction(TnActionList *l, const TnOnExecute &h, const TnPerModulos &) {
    AcaoPrincipal(l, QStringLiteral("TnTstDMTempoPeriodo"), QStringLiteral("Tempo Uso no Período"), h);
  }
};

// A process whose result grid lists TEMPOTST in memory, with an action that
// opens the register on the grid's row and runs the process again after it.
class TnTstDPTempo : public TnDMPowerParam {
  Q_OBJECT
public:
  // Resultado gets a date field and four integer fields, which match by position the five columns
  // that Executar selects. The opening action reads its master values from Resultado's current
  // row. Since the master and detail lists are the same text, each grid column goes to the
  // register field of the same name.
  explicit TnTstDPTempo(QObject *owner = nullptr) : TnDMPowerParam(owner) {
    Resultado.AddFieldDef(QStringLiteral("DATAUSO"), TnTipoCampo::Date);
    for (const char *c : {"CODIGOUSUARIO", "CODIGOEMPRESA", "CODIGOATIVIDADE", "ORIGEMDADO"})
      Resultado.AddFieldDef(QString::fromLatin1(c), TnTipoCampo::Integer);
    Resultado.SetLogChanges(false);
    Resultado.CreateDataSet();
    Abrir = new TnActAbrirCadastro(this);
    Abrir->SetName(QStringLiteral("nActAbrirCadastroTempo"));
    Abrir->SetCaption(QStringLiteral("Abrir Registro Tempo"));
    Abrir->SetDataSet(&Resultado);
    Abrir->SetCamposMestre(QStringLiteral("DATAUSO;CODIGOUSUARIO;CODIGOEMPRESA;CODIGOATIVIDADE;ORIGEMDADO"));
    Abrir->SetCamposDetalhe(Abrir->CamposMestre());
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static void GerarPrincAction(TnActionList *l, const TnOnExecute &h, const TnPerModulos &) {
    AcaoPrincipal(l, QStringLiteral("TnTstDPTempo"), QStringLiteral("Verificar Tempo"), h);
  }
  // Counts each run in Execucoes, which the tests read to see whether closing the opened register
  // ran the process again: it is 1 after Processo and 2 after a close with run-on-close set. The
  // grid is emptied first, so a second run replaces the five rows instead of adding five more.
  void Executar() override {
    TnDMPowerParam::Executar();
    ++Execucoes;
    Resultado.EmptyDataSet();
    auto r = AbrirSQL(QStringLiteral("select DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, ORIGEMDADO "
                                     "from TEMPOTST order by DATAUSO, CODIGOUSUARIO"));
    for (r->First(); !r->Eof(); r->Next()) {
      Resultado.Append();
      for (int i = 0; i < Resultado.FieldCount(); ++i)
        Resultado.Fields(i)->SetValue(r->Fields(i)->Value());
      Resultado.Post();
    }
    // Moves to the first row and then refreshes the action, whose enabled state depends on the
    // grid having a current row. With no rows the action ends disabled, as the disabled-action
    // test shows.
    Resultado.First();
    Abrir->Atualizar();
  }
  // Makes the row of those values current in the grid.
  bool IrPara(const QDate &data, int usuario, int empresa, int atividade, int origem) {
    // Locate takes the semicolon-separated master field list and the values in that order, and
    // returns false when no grid row matches. IrPara(4 March, 7, 10, 3, 4) lands on the 120-minute
    // row, not on the row with origin 1.
    return Resultado.Locate(Abrir->CamposMestre(), QVariantList{data, usuario, empresa, atividade, origem});
  }
  // Public so that the tests can empty the grid, point the action at a class and read the run
  // count directly.
  TnClientDataSet Resultado;
  TnActAbrirCadastro *Abrir = nullptr;
  int Execucoes = 0;
};

// Register of activities for fetching chosen rows; names a period on DATA.
class TnTstDMAtiv : public TnDMClientDataSet {
  Q_OBJECT
public:
  // ROTULO is a calculated field that is not in the SELECT, and FetchRegistros must refuse it as a
  // filter field. The fixture puts 11 and 13 in 2024, 12 in 2023 and leaves 14 with no date, so a
  // 2024 period opens on 11 and 13 only.
  explicit TnTstDMAtiv(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral(
        "Select t_t.CODIGOATIVIDADE,t_t.DESCRATIVIDADE,t_t.DATA from ATIVTST t_t ORDER BY t_t.CODIGOATIVIDADE"));
    ds->SetCaption(QStringLiteral("Atividades"));
    Campo<TnSmallIntField>(QStringLiteral("CODIGOATIVIDADE"));
    Campo<TnStringField>(QStringLiteral("DESCRATIVIDADE"), 50);
    Campo<TnDateField>(QStringLiteral("DATA"));
    auto *calc = Campo<TnStringField>(QStringLiteral("ROTULO"), 60);
    calc->SetFieldKind(fkCalculated);
  }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOATIVIDADE"); }
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  // The period names start with "Data" while the column is DATA; the fetch test sets the
  // connection's selection with this same spelling.
  static QString PegarVerificaSelecao() { return QStringLiteral("Data_MAIORIGUAL;Data_MENORIGUAL"); }
};

// Counts the modal windows that came up (a selection-period question) and
// closes them, for as long as it lives.
class TnVigiaModal {
public:
  // The timer has a zero interval, so it fires on each pass of the event loop, including the
  // nested loop of a modal dialog's exec. Each firing finds the active modal widget, counts it,
  // and rejects or closes it, so exec returns as if cancelled. Ticks happen only while events are
  // processed. The connection goes away with FTimer when the watcher is destroyed.
  TnVigiaModal() {
    FTimer.setInterval(0);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      if (QWidget *m = QApplication::activeModalWidget()) {
        ++Abertos;
        if (auto *d = qobject_cast<QDialog *>(m))
          d->reject();
        else
          m->close();
      }
    });
    FTimer.start();
  }
  // Goes up by one for each tick that found a modal widget open.
  int Abertos = 0;

private:
  QTimer FTimer;
};

class ActRegistro : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  // FRegistro is made before TnTesteBanco::SetUp and released only after TnTesteBanco::TearDown,
  // so the four classes are known through the whole base setup and teardown. When the base setup
  // skips or fails, nothing below runs and no table is created.
  void SetUp() override {
    // Registered for this fixture only: their actions are rights, which the
    // rights-tree tests of this program must not see.
    FRegistro = std::make_unique<TnRegistroUnidade>(std::initializer_list<TnClasseRegistrada>{
        nClasse<TnTstDMTempo>(QStringLiteral("TnTstDMTempo")),
        nClasse<TnTstDMTempoPeriodo>(QStringLiteral("TnTstDMTempoPeriodo")),
        nClasse<TnTstDPTempo>(QStringLiteral("TnTstDPTempo")),
        nClasse<TnTstDMAtiv>(QStringLiteral("TnTstDMAtiv"))});
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    Con().Executar(QStringLiteral(
        "create table TEMPOTST (DATAUSO DATE NOT NULL, CODIGOUSUARIO SMALLINT NOT NULL, CODIGOEMPRESA SMALLINT "
        "NOT NULL, CODIGOATIVIDADE SMALLINT NOT NULL, ORIGEMDADO SMALLINT NOT NULL, TEMPO INTEGER, "
        "PRIMARY KEY (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, ORIGEMDADO))"));
    // Each row holds the day of March 2024, user, company, activity, origin and minutes. Rows two
    // and three share everything but the origin, and row four differs from row two only in the
    // user. Row five (20 March) is the only one inside a 10 to 31 March period, and the second
    // test deletes it, leaving four.
    const int linhas[][6] = {{2, 7, 10, 1, 1, 60},  {4, 7, 10, 3, 4, 120}, {4, 7, 10, 3, 1, 30},
                             {4, 8, 10, 3, 4, 15},  {20, 7, 11, 2, 2, 45}};
    for (const auto &l : linhas)
      Con().Executar(QStringLiteral("insert into TEMPOTST values (:d, :u, :e, :a, :o, :t)"),
                     QVariantList{QDate(2024, 3, l[0]), l[1], l[2], l[3], l[4], l[5]});
    Con().Executar(QStringLiteral("create table ATIVTST (CODIGOATIVIDADE SMALLINT NOT NULL PRIMARY KEY, "
                                  "DESCRATIVIDADE VARCHAR(50), DATA DATE)"));
    // Codes 11 and 13 fall in 2024, 12 falls in 2023, and 14 has no date. The description "d'água"
    // holds a quote and a non-ASCII letter; the fetch test uses it to show that values are bound
    // rather than written into the SQL.
    const struct {
      int Codigo;
      const char *Descr;
      QDate Data;
    } ativ[] = {{11, "Folha", QDate(2024, 1, 5)},
                {12, "Fiscal", QDate(2023, 6, 1)},
                {13, "d'água", QDate(2024, 1, 20)},
                {14, "Sem data", QDate()}};
    for (const auto &a : ativ)
      Con().Executar(QStringLiteral("insert into ATIVTST values (:c, :d, :dt)"),
                     QVariantList{a.Codigo, QString::fromUtf8(a.Descr),
                                  a.Data.isValid() ? QVariant(a.Data) : QVariant(QMetaType(QMetaType::QDate))});
    // User 2 is not an administrator and starts with no rights granted; EntrarSemDireitos switches
    // to this user.
    Con().Executar(
        QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) values (2, 'Usuario2', 0)"));
    // Each test starts as administrator user 1, so the process runs and forms open until a test
    // switches user.
    nDMConexao().DefinirUsuario(1, QStringLiteral("ADM"), true);
  }
  // The connection's selection and user are reset before the base teardown, so a period or user
  // set by one test does not carry into the next.
  void TearDown() override {
    nDMConexao().LimparSelecao();
    nDMConexao().DefinirUsuario(0, QString(), false);
    TnTesteBanco::TearDown();
    FRegistro.reset();
  }
  std::unique_ptr<TnRegistroUnidade> FRegistro;
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  // The process created by name and run once, its action set to open the
  // class.
  static TnPtrTeste<TnTstDPTempo> Processo(const char *classe, bool ignorarSelecao, bool executarAoFechar) {
    // Returns null when the process could not be made, and callers assert on it. The class name
    // and flags are set before the first run, so the Atualizar at the end of Executar sees them.
    // After this call Execucoes is 1.
    auto p = nCriarProcessoTeste<TnTstDPTempo>(QStringLiteral("TnTstDPTempo"));
    if (!p)
      return p;
    p->Abrir->SetNomeClasse(QString::fromLatin1(classe));
    p->Abrir->SetIgnorarSelecao(ignorarSelecao);
    p->Abrir->SetExecutarAoFechar(executarAoFechar);
    p->ExecutarProcesso();
    return p;
  }
  static void EntrarSemDireitos() { nDMConexao().DefinirUsuario(2, QStringLiteral("Usuario2"), false); }
  // The key of the register's current row, "dd/MM u e a o".
  static QString Chave(TnClientDataSet *ds) {
    // For example, the fixture's 120-minute row gives "04/03 7 10 3 4"; the year is left out.
    return ds->FieldByName(QStringLiteral("DATAUSO"))->AsDate().toString(QStringLiteral("dd/MM")) +
           QStringLiteral(" %1 %2 %3 %4")
               .arg(ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsInteger())
               .arg(ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger())
               .arg(ds->FieldByName(QStringLiteral("CODIGOATIVIDADE"))->AsInteger())
               .arg(ds->FieldByName(QStringLiteral("ORIGEMDADO"))->AsInteger());
  }
  static TnClientDataSet *DataSetDoForm(QWidget *form) {
    // Returns null when the form's module is not a TnDMClientDataSet, such as a process form;
    // callers assert before using the result.
    auto *dm = qobject_cast<TnDMClientDataSet *>(nDMDoForm(form));
    return dm ? dm->nClientDataSet() : nullptr;
  }
  static QStringList Codigos(TnClientDataSet *ds) {
    // Walks the rows from the first in the data set's own order and leaves the cursor at Eof.
    QStringList s;
    for (ds->First(); !ds->Eof(); ds->Next())
      s << ds->FieldByName(QStringLiteral("CODIGOATIVIDADE"))->AsString();
    return s;
  }
};

} // namespace

TEST_P(ActRegistro, AbrirCadastroIgnorandoOPeriodoTrazSoALinhaEReexecutaAoFechar) {
  // The connection's period leaves the row out.
  nDMConexao().DefinirSelecao(QStringLiteral("DATAUSO_MAIORIGUAL"), QDate(2024, 3, 10));
  nDMConexao().DefinirSelecao(QStringLiteral("DATAUSO_MENORIGUAL"), QDate(2024, 3, 31));
  // The action ignores the selection and runs the process again when the register closes.
  auto processo = Processo("TnTstDMTempoPeriodo", true, true);
  ASSERT_TRUE(processo);
  TnActAbrirCadastro *acao = processo->Abrir;
  ASSERT_EQ(processo->Execucoes, 1);
  EXPECT_TRUE(acao->isEnabled());
  // The opening action is not a right in itself. The right checked is that of the class it opens,
  // as the no-rights test below shows.
  EXPECT_FALSE(acao->ControlaDireito());
  ASSERT_TRUE(processo->IrPara(QDate(2024, 3, 4), 7, 10, 3, 4));

  // Created before Executar, so a period question raised during the call would be counted and
  // closed.
  TnVigiaModal vigia;
  TnRespostasRoteiro respostas;
  // Held as a QPointer, which reads null once the form is deleted.
  QPointer<QWidget> form = acao->Executar();
  ASSERT_TRUE(form);
  // Gives the watcher a tick before its count is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(vigia.Abertos, 0); // no period question
  EXPECT_TRUE(respostas.Perguntas().isEmpty());
  TnClientDataSet *ds = DataSetDoForm(form);
  ASSERT_NE(ds, nullptr);
  // Only one row comes, although the table has five and the period 10 to 31 March excludes 4
  // March: with the selection ignored, only the grid's row is fetched.
  EXPECT_EQ(ds->RecordCount(), 1);
  EXPECT_EQ(Chave(ds), QStringLiteral("04/03 7 10 3 4"));
  // The register's own refresh keeps to that row.
  ds->Refresh();
  EXPECT_EQ(ds->RecordCount(), 1);
  // Ignoring the selection leaves the connection's own period as the test set it.
  EXPECT_EQ(nDMConexao().Selecao().Valor(QStringLiteral("DATAUSO_MAIORIGUAL")).toDate(), QDate(2024, 3, 10));
  EXPECT_EQ(nDMConexao().Selecao().Valor(QStringLiteral("DATAUSO_MENORIGUAL")).toDate(), QDate(2024, 3, 31));

  // Freeing the register's form runs the process once more, from the event
  // loop (never inside the form's destruction).
  EXPECT_EQ(processo->Execucoes, 1);
  nLiberarForm(form);
  // The rerun is queued. Right after the form is freed the count is still 1, and it reaches 2 only
  // after the event loop has run.
  EXPECT_EQ(processo->Execucoes, 1);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(processo->Execucoes, 2);
  // Freeing the form also freed its register module.
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTstDMTempoPeriodo")).isEmpty());
}

TEST_P(ActRegistro, AbrirCadastroSemIgnorarPeriodoTrazTudoEParaNaLinhaOuNaPrimeira) {
  // No period is set and the selection is not ignored, so the register opens all its rows; the
  // process does not run again on close.
  auto processo = Processo("TnTstDMTempo", false, false);
  ASSERT_TRUE(processo);
  TnActAbrirCadastro *acao = processo->Abrir;
  TnRespostasRoteiro respostas;

  ASSERT_TRUE(processo->IrPara(QDate(2024, 3, 4), 8, 10, 3, 4));
  QWidget *form = acao->Executar();
  ASSERT_NE(form, nullptr);
  // All five rows come, positioned on the grid's row with user 8.
  EXPECT_EQ(DataSetDoForm(form)->RecordCount(), 5);
  EXPECT_EQ(Chave(DataSetDoForm(form)), QStringLiteral("04/03 8 10 3 4"));
  // Only the five key fields match: a row differing in the origin is not it.
  nLiberarForm(form);

  // The row left the table since the grid was filled: the first row.
  ASSERT_TRUE(processo->IrPara(QDate(2024, 3, 20), 7, 11, 2, 2));
  // The grid keeps its 20 March row after the delete, because the process is not run again.
  Con().Executar(QStringLiteral("delete from TEMPOTST where DATAUSO = :d"), QVariantList{QDate(2024, 3, 20)});
  form = acao->Executar();
  ASSERT_NE(form, nullptr);
  // Four rows are left, and with the asked row gone the cursor stays on the first one, 2 March.
  EXPECT_EQ(DataSetDoForm(form)->RecordCount(), 4);
  EXPECT_EQ(Chave(DataSetDoForm(form)), QStringLiteral("02/03 7 10 1 1"));
  EXPECT_TRUE(respostas.Perguntas().isEmpty()); // no error shown
  nLiberarForm(form);
  // Not asked to run again: the process ran only its first time.
  QCoreApplication::processEvents();
  EXPECT_EQ(processo->Execucoes, 1);
}

TEST_P(ActRegistro, ComMenuPrincipalAbreNumaAbaPropria) {
  // Inicializar comes before ConstruirMenus. The name looked up below is the one AcaoPrincipal
  // builds for TnTstDMTempo.
  auto menu = std::make_unique<TnFrmMenuKorvane>();
  menu->Inicializar();
  menu->ConstruirMenus();
  // The class already has its tab, opened from the menu.
  TnAction *doMenu = menu->FindAction(QStringLiteral("actTnTstDMTempo"));
  ASSERT_NE(doMenu, nullptr);
  doMenu->trigger();
  ASSERT_EQ(menu->nTabForms()->count(), 1);

  auto processo = Processo("TnTstDMTempo", false, true);
  ASSERT_TRUE(processo);
  ASSERT_TRUE(processo->IrPara(QDate(2024, 3, 20), 7, 11, 2, 2));
  QWidget *form = processo->Abrir->Executar();
  ASSERT_NE(form, nullptr);
  // The action opens a second tab for the same class instead of reusing the menu's tab, and makes
  // the new tab current.
  EXPECT_EQ(menu->nTabForms()->count(), 2);
  EXPECT_EQ(menu->nTabForms()->currentWidget(), form);
  EXPECT_EQ(Chave(DataSetDoForm(form)), QStringLiteral("20/03 7 11 2 2"));
  // Closed from its tab, the process runs again.
  EXPECT_TRUE(menu->FecharForm(form));
  QCoreApplication::processEvents();
  EXPECT_EQ(processo->Execucoes, 2);
  EXPECT_EQ(menu->nTabForms()->count(), 1);
  // Destroys the menu here, while the process is still alive.
  menu.reset();
}

TEST_P(ActRegistro, SemDireitoNadaAbreENaoReexecuta) {
  auto processo = Processo("TnTstDMTempoPeriodo", true, true);
  ASSERT_TRUE(processo);
  TnActAbrirCadastro *acao = processo->Abrir;
  // The user is switched after Processo, so the first run happened as administrator.
  EntrarSemDireitos();

  TnRespostasRoteiro respostas;
  // Both trigger and a direct Executar show the warning, hence two questions. The text quotes the
  // caption that AcaoPrincipal gives, "Tempo Uso no Período".
  acao->trigger();
  EXPECT_EQ(acao->Executar(), nullptr);
  ASSERT_EQ(respostas.Perguntas().size(), 2);
  EXPECT_TRUE(respostas.Perguntas()[0].Aviso);
  EXPECT_EQ(respostas.Perguntas()[0].Texto,
            QStringLiteral("O usuário não tem direito de acesso a \"Tempo Uso no Período\"."));
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTstDMTempoPeriodo")).isEmpty());
  QCoreApplication::processEvents();
  // Nothing opened, so nothing closed and the process did not run again.
  EXPECT_EQ(processo->Execucoes, 1);

  // Granted, it opens.
  nDMDireitoUsuario().ConcederDireito(2, QStringLiteral("actTnTstDMTempoPeriodo"));
  QWidget *form = acao->Executar();
  ASSERT_NE(form, nullptr);
  // One row comes, because the selection is still ignored.
  EXPECT_EQ(DataSetDoForm(form)->RecordCount(), 1);
  nLiberarForm(form);
  QCoreApplication::processEvents();
  EXPECT_EQ(processo->Execucoes, 2);
}

TEST_P(ActRegistro, AbrirCadastroDesligadoSemClasseOuSemLinha) {
  // With an unknown class the action is disabled and Executar returns null.
  auto processo = Processo("TnTstDMNaoRegistrado", false, false);
  ASSERT_TRUE(processo);
  TnActAbrirCadastro *acao = processo->Abrir;
  EXPECT_FALSE(acao->isEnabled());
  EXPECT_EQ(acao->Executar(), nullptr);
  acao->SetNomeClasse(QStringLiteral("TnTstDMTempo"));
  // Changing the class name updates the enabled state at once, while the grid still holds five
  // rows.
  EXPECT_TRUE(acao->isEnabled());
  processo->Resultado.EmptyDataSet(); // no rows
  acao->Atualizar();
  // With no current row, Atualizar disables the action.
  EXPECT_FALSE(acao->isEnabled());
  // A stale state opens nothing either.
  acao->setEnabled(true);
  // Executar checks the class and the row again itself and does not rely on isEnabled.
  EXPECT_EQ(acao->Executar(), nullptr);
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTstDMTempo")).isEmpty());
}

TEST_P(ActRegistro, AbrirProcessoComoOMenuConferindoODireito) {
  // Built on its own, with no process or menu; it is enabled only while its class name is
  // registered.
  TnActAbrirProcesso acao;
  acao.SetNomeClasse(QStringLiteral("TnTstDPNaoRegistrado"));
  EXPECT_FALSE(acao.isEnabled());
  acao.SetNomeClasse(QStringLiteral("TnTstDPTempo"));
  EXPECT_TRUE(acao.isEnabled());
  // As with TnActAbrirCadastro, the right checked is the process class's own, "actTnTstDPTempo".
  EXPECT_FALSE(acao.ControlaDireito());

  TnRespostasRoteiro respostas;
  EntrarSemDireitos();
  EXPECT_EQ(acao.Executar(), nullptr);
  // One attempt gives one warning, which quotes the process's caption "Verificar Tempo".
  ASSERT_EQ(respostas.Perguntas().size(), 1);
  EXPECT_EQ(respostas.Perguntas()[0].Texto,
            QStringLiteral("O usuário não tem direito de acesso a \"Verificar Tempo\"."));
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTstDPTempo")).isEmpty());

  nDMDireitoUsuario().ConcederDireito(2, QStringLiteral("actTnTstDPTempo"));
  QWidget *form = acao.Executar();
  ASSERT_NE(form, nullptr);
  // A process opens in a TnFrmPowerParam form and leaves exactly one instance.
  EXPECT_NE(qobject_cast<TnFrmPowerParam *>(form), nullptr);
  EXPECT_EQ(TnDM::InstanciasDe(QStringLiteral("TnTstDPTempo")).size(), 1);
  nLiberarForm(form);
}

TEST_P(ActRegistro, FetchRegistrosSoAsLinhasPedidasSemPeriodo) {
  nDMConexao().DefinirSelecao(QStringLiteral("Data_MAIORIGUAL"), QDate(2024, 1, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("Data_MENORIGUAL"), QDate(2024, 12, 31));
  TnDMTeste<TnTstDMAtiv> dm(QStringLiteral("TnTstDMAtiv"));
  ASSERT_TRUE(dm.DM);
  TnClientDataSet *ds = dm.DS();
  ds->Open();
  EXPECT_EQ(Codigos(ds), (QStringList{"11", "13"})); // the period applies

  // Row 12 lies outside the period: fetched all the same.
  dm->FetchRegistros({QStringLiteral("CODIGOATIVIDADE")}, {12});
  // While restricted, Refresh and AtualizarDM keep to the fetched row instead of going back to the
  // period.
  EXPECT_TRUE(dm->RestritoAFetch());
  EXPECT_EQ(Codigos(ds), (QStringList{"12"}));
  ds->Refresh();
  EXPECT_EQ(Codigos(ds), (QStringList{"12"}));
  AtualizarDM(QStringLiteral("TnTstDMAtiv"));
  EXPECT_EQ(Codigos(ds), (QStringList{"12"}));

  // Values are bound, never part of the statement's text.
  const struct {
    const char *Campo;
    QVariant Valor;
    QStringList Esperado;
  } casos[] = {
      {"DESCRATIVIDADE", QString::fromUtf8("d'água"), {"13"}},
      {"descratividade", QStringLiteral("x' or '1'='1"), {}},
      {"CODIGOATIVIDADE", QStringLiteral("11"), {"11"}}, // text converted to the field's type
      {"DATA", QVariant(), {"14"}},                      // Null matches a Null column
      {"DATA", QDate(2023, 6, 1), {"12"}},
  };
  // Each case replaces the previous fetch. Field names match without regard to case
  // ("descratividade"). The quoted text is only a value that matches nothing. "11" is converted to
  // the small integer field. An invalid QVariant matches the Null date of 14, and a 2023 date
  // picks 12 even though it lies outside the period. SQL() is the statement text after each fetch.
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Campo);
    dm->FetchRegistros({QString::fromLatin1(c.Campo)}, {c.Valor});
    EXPECT_EQ(Codigos(ds), c.Esperado);
    EXPECT_FALSE(dm->SQL().contains(QStringLiteral("água")));
  }
  // Several fields are combined so that all must match: 12 with "Folha", which is the description
  // of 11, matches no row.
  dm->FetchRegistros({QStringLiteral("CODIGOATIVIDADE"), QStringLiteral("DESCRATIVIDADE")},
                     {12, QStringLiteral("Folha")});
  EXPECT_TRUE(Codigos(ds).isEmpty());

  // Back to the normal SELECT, with the period.
  dm->FetchRegistros();
  // With no arguments the restriction ends and the period applies again.
  EXPECT_FALSE(dm->RestritoAFetch());
  EXPECT_EQ(Codigos(ds), (QStringList{"11", "13"}));

  // Refused: names that are not data fields, values that do not pair up or
  // do not fit the field; the rows stay as they were.
  const QStringList invalidos[] = {{QStringLiteral("NAOEXISTE")},
                                   {QStringLiteral("CODIGOATIVIDADE = 1 or 1")},
                                   {QStringLiteral("ROTULO")}};
  // An unknown name, an expression and the calculated ROTULO are each refused with EnErro.
  for (const QStringList &campos : invalidos)
    EXPECT_THROW(dm->FetchRegistros(campos, {1}), EnErro) << campos.join(',').toStdString();
  // One field with no value is a count mismatch, and "doze" cannot be converted to the small
  // integer field; both throw.
  EXPECT_THROW(dm->FetchRegistros({QStringLiteral("CODIGOATIVIDADE")}, {}), EnErro);
  EXPECT_THROW(dm->FetchRegistros({QStringLiteral("CODIGOATIVIDADE")}, {QStringLiteral("doze")}), EnErro);
  // A refused call changes nothing: the module is not restricted and still shows 11 and 13.
  EXPECT_FALSE(dm->RestritoAFetch());
  EXPECT_EQ(Codigos(ds), (QStringList{"11", "13"}));
}

TEST_P(ActRegistro, MensagemDeConfiguracaoConfereODireito) {
  const QString texto = QStringLiteral("Configure a contagem de tempo.");
  EntrarSemDireitos();
  {
    TnRespostasRoteiro respostas;
    // The scripted answer "Configurar" picks the second button of the message.
    respostas.Responder(QStringLiteral("Configurar"));
    // Without the right, choosing Configurar brings a rights warning as the second question, opens
    // nothing and returns false.
    EXPECT_FALSE(nShowMessageConfig(QStringLiteral("TnTstDMTempo"), QStringLiteral("Título"), texto, true));
    ASSERT_EQ(respostas.Perguntas().size(), 2);
    EXPECT_EQ(respostas.Perguntas()[0].Botoes, (QStringList{QStringLiteral("Ok"), QStringLiteral("Configurar")}));
    EXPECT_EQ(respostas.Perguntas()[0].Titulo, QStringLiteral("Título"));
    EXPECT_EQ(respostas.Perguntas()[1].Texto, QStringLiteral("O usuário não tem direito de acesso a \"Tempo Uso\"."));
    EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTstDMTempo")).isEmpty());
  }
  nDMDireitoUsuario().ConcederDireito(2, QStringLiteral("actTnTstDMTempo"));
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Ok"));
    // With the right, "Ok" returns false and opens nothing. The next call, answered "Configurar",
    // returns true and opens the register. That makes one question per call and no rights message.
    EXPECT_FALSE(nShowMessageConfig(QStringLiteral("TnTstDMTempo"), QStringLiteral("Título"), texto, true));
    EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTstDMTempo")).isEmpty());
    respostas.Responder(QStringLiteral("Configurar"));
    EXPECT_TRUE(nShowMessageConfig(QStringLiteral("TnTstDMTempo"), QStringLiteral("Título"), texto, true));
    EXPECT_EQ(respostas.Perguntas().size(), 2); // no rights message
  }
  // The opened register is found among the top-level widgets by its module, and its form must be
  // showing.
  const QList<TnDM *> abertos = TnDM::InstanciasDe(QStringLiteral("TnTstDMTempo"));
  ASSERT_EQ(abertos.size(), 1);
  QWidget *form = nullptr;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (nDMDoForm(w) == abertos.first())
      form = w;
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  nLiberarForm(form);
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTstDMTempo")).isEmpty());
}

KIV_TESTE_BANCOS(ActRegistro);

// ---------------------------------------------------------------- dataset operations (in memory)

namespace {
// A grid in memory with an integer CODIGO and a 20-character NOME. Adicionar posts each row at
// once, and Nomes walks from the first row and leaves the cursor at Eof.
struct TnGradeMemoria {
  TnGradeMemoria() {
    DS.AddFieldDef(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
    DS.AddFieldDef(QStringLiteral("NOME"), TnTipoCampo::String, 20);
    DS.CreateDataSet();
  }
  void Adicionar(int codigo, const QString &nome) {
    DS.Append();
    DS.FieldByName(QStringLiteral("CODIGO"))->SetValue(codigo);
    DS.FieldByName(QStringLiteral("NOME"))->SetValue(nome);
    DS.Post();
  }
  QStringList Nomes() {
    QStringList s;
    for (DS.First(); !DS.Eof(); DS.Next())
      s << DS.FieldByName(QStringLiteral("NOME"))->AsString();
    return s;
  }
  TnClientDataSet DS;
};
} // namespace

TEST(ActDataSet, ExcluirPerguntaENaoEhOPadrao) {
  TnGradeMemoria g;
  for (int i = 1; i <= 3; ++i)
    g.Adicionar(i, QStringLiteral("Linha %1").arg(i));
  TnActDataSet acao;
  acao.SetDataSet(&g.DS);
  acao.SetTipo(TnTipoActDataSet::Excluir);
  QList<int> chamadas;
  bool falhar = false;
  // The handler records the code of the current row when called. Moving to First inside it does
  // not change which row is removed.
  acao.SetHandler([&](TnActDataSet *a) {
    chamadas << a->DataSet()->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    // The handler may move the row: the row asked about is the one removed.
    a->DataSet()->First();
    if (falhar)
      throw EnErro(QStringLiteral("Departamento em uso."));
  });
  // Row 2 is made current before each run.
  g.DS.Locate(QStringLiteral("CODIGO"), 2);

  // Nobody answers: the default button, "Não".
  {
    // UsarPadrao answers with the default button; Padrao 1 is the index of "Não".
    TnRespostasRoteiro padrao(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
    // Refused: Executar returns false, the handler is not called and all three rows are kept.
    EXPECT_FALSE(acao.Executar());
    ASSERT_EQ(padrao.Perguntas().size(), 1);
    EXPECT_EQ(padrao.Perguntas()[0].Texto, QStringLiteral("Deseja excluir o registro?"));
    EXPECT_EQ(padrao.Perguntas()[0].Botoes, (QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}));
    EXPECT_EQ(padrao.Perguntas()[0].Padrao, 1);
  }
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_EQ(g.DS.RecordCount(), 3);

  TnRespostasRoteiro respostas;
  // A handler that raises: the row stays and the user reads why.
  falhar = true;
  g.DS.Locate(QStringLiteral("CODIGO"), 2);
  respostas.Responder(QStringLiteral("Sim"));
  // The handler ran on row 2 and raised. Executar returns false, and the exception's message is
  // shown as a warning, the second question of this script.
  EXPECT_FALSE(acao.Executar());
  EXPECT_EQ(chamadas, QList<int>{2});
  EXPECT_EQ(g.Nomes(), (QStringList{"Linha 1", "Linha 2", "Linha 3"}));
  ASSERT_EQ(respostas.Perguntas().size(), 2);
  EXPECT_TRUE(respostas.Perguntas()[1].Aviso);
  EXPECT_EQ(respostas.Perguntas()[1].Texto, QStringLiteral("Departamento em uso."));

  // "Sim": the handler once, then the row leaves the dataset (by trigger, as
  // a button runs it).
  falhar = false;
  g.DS.Locate(QStringLiteral("CODIGO"), 2);
  respostas.Responder(QStringLiteral("Sim"));
  // trigger goes through the same confirm, handler and remove path as Executar.
  acao.trigger();
  EXPECT_EQ(chamadas, (QList<int>{2, 2}));
  EXPECT_EQ(g.Nomes(), (QStringList{"Linha 1", "Linha 3"}));
  // The scripted "Sim" was used up.
  EXPECT_EQ(respostas.Pendentes(), 0);
}

TEST(ActDataSet, HabilitadaConformeALinhaAtualEOTipo) {
  TnGradeMemoria g;
  const struct {
    TnTipoActDataSet Tipo;
    bool Vazio;   // enabled on an empty dataset
    bool ComLinha; // enabled with a current row
  } casos[] = {{TnTipoActDataSet::Excluir, false, true},
               {TnTipoActDataSet::Simples, false, true},
               {TnTipoActDataSet::SemDados, true, true},
               {TnTipoActDataSet::Principal, false, true}};
  // Each kind is checked on an empty grid and then with one row. The table shows that only
  // SemDados runs without a row and that every kind is enabled with a row.
  for (const auto &c : casos) {
    SCOPED_TRACE(static_cast<int>(c.Tipo));
    // The grid is emptied on each pass, since the previous kind left a row in it.
    g.DS.EmptyDataSet();
    TnActDataSet acao;
    acao.SetDataSet(&g.DS);
    acao.SetTipo(c.Tipo);
    int chamadas = 0;
    acao.SetHandler([&](TnActDataSet *) { ++chamadas; });
    EXPECT_EQ(acao.isEnabled(), c.Vazio);
    // Run anyway (a stale Enabled): only the kinds enabled run.
    EXPECT_EQ(acao.Executar(), c.Vazio);
    EXPECT_EQ(chamadas, c.Vazio ? 1 : 0);
    g.Adicionar(1, QStringLiteral("Um"));
    // Atualizar is needed for the action to pick up the new row.
    acao.Atualizar();
    EXPECT_EQ(acao.isEnabled(), c.ComLinha);
  }
  // Without a dataset, only an operation that needs no row.
  TnActDataSet solta;
  EXPECT_FALSE(solta.isEnabled());
  solta.SetTipo(TnTipoActDataSet::SemDados);
  EXPECT_TRUE(solta.isEnabled());
}

TEST(ActDataSet, PrincipalESimplesRodamOHandlerSemPerguntar) {
  TnGradeMemoria g;
  g.Adicionar(1, QStringLiteral("Um"));
  // Both kinds run the handler once with no confirmation question and leave the row in place,
  // unlike Excluir.
  for (TnTipoActDataSet tipo : {TnTipoActDataSet::Simples, TnTipoActDataSet::Principal}) {
    TnActDataSet acao;
    acao.SetDataSet(&g.DS);
    acao.SetTipo(tipo);
    acao.SetOrdem(500);
    int chamadas = 0;
    acao.SetHandler([&](TnActDataSet *) { ++chamadas; });
    TnRespostasRoteiro respostas; // a question would fail the run
    EXPECT_TRUE(acao.Executar());
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(respostas.Perguntas().isEmpty());
    EXPECT_EQ(g.DS.RecordCount(), 1);
  }
}

} // namespace test_actregistro

#include "test_actregistro.moc"
