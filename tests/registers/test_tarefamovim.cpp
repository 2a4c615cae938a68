// Task movements: the selection period asked before loading, the stamp of a
// save through the register (typed, today, the user, responsible user), a
// row opened and left unchanged, the extra-field value list ("A||5|") and
// its refusal of "|", import mode, the menu actions and the form's panel and
// status bar; on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivDCTarefaMovim_U.h"
#include "nKivDMTarefaMovim_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteEscritorio.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "nTesteModal.h"
#include "nTnControle_U.h" // before nFraControle_U.h
#include "nFraControle_U.h"
#include "nFraCtrlPowerParam_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmSelecao_U.h"
#include "nStatusBar_U.h"
#include "nFrmVisDataSet_U.h"
#include "npqPowerParam_U.h"
#include "nQuery_U.h"
#include "nTesteImpressao.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_tarefamovim {

namespace {

using TnPtrMovim = TnPtrTeste<TnKivDMTarefaMovim>;

// Creates the movement register through the test factory by class name with no owner; the optional
// text goes in as the creation text, and "Importacao" is the text that puts the register in import
// mode (see ImportacaoGravaOrigemImportado).
TnPtrMovim criar(const QString &texto = QString()) {
  return nCriarTeste<TnKivDMTarefaMovim>(QStringLiteral("TnKivDMTarefaMovim"), nullptr, texto);
}

// Task 10 has three extra fields, task 20 none, task 30 one.
constexpr int TAREFA_CAMPOS = 10;
// Inserted with a null CAMPOTAREFA, so the register finds no extra-field definitions for it and
// VALORMOVIM stays empty.
constexpr int TAREFA_SEM_CAMPOS = 20;
// Defined with the single caption "Recibo", so its panel has exactly one field, pCampo1.
constexpr int TAREFA_UM_CAMPO = 30;
// The fixture logs in as this user, and each save through the register is expected to stamp it
// into CODIGOUSUARIO and CODIGOUSUARIORESP; user 3 is the one Gerado writes.
constexpr int USUARIO = 7;

// Builds the CAMPOTAREFA text of a task: one parameter per caption, named pCampo1, pCampo2 and so
// on in list order, serialized with GravarObjeto. A caption's position is the position of its
// value in VALORMOVIM, so "Protocolo" at index 1 is the second slot of "A||5|" and the control
// pCampo2 on the form.
QString definicoes(const QStringList &captions) {
  TnpqPowerParam p;
  for (int i = 0; i < captions.size(); ++i)
    p.Add(QStringLiteral("pCampo%1").arg(i + 1)).SetCaption(captions[i]);
  return p.GravarObjeto();
}

// Key of TAREFAMOVIM in the order Locate takes its values: company, establishment, task, task
// date; the register's ChavePrimaria must equal it.
const QString CHAVE = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTAREFA;DATATAREFA");

// Office fixture logged in as USUARIO that owns a register, a main menu and a form, all released
// before the base fixture tears down.
class TarefaMovim : public TnTesteEscritorio {
protected:
  TarefaMovim() : TnTesteEscritorio(USUARIO) {}

  // The base SetUp may skip the test when its database is not available; inserting then would
  // fail, so the body returns early.
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD &con = Con();
    // User 7 and user 3 must exist because the status bar reads the name of whoever last changed a
    // row, e.g. "Alterado por Gerador" for rows Gerado writes.
    con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (:c, :n)"),
                 QVariantList{USUARIO, QStringLiteral("Marta")});
    con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (:c, :n)"),
                 QVariantList{3, QStringLiteral("Gerador")});
    // One company with two establishments, so a test can change the row of establishment 1 and
    // check that the same task and date in establishment 2 stays as generated.
    Empresa(1, QStringLiteral("Padaria"));
    Estab(1, 1, QStringLiteral("Matriz"));
    Estab(1, 2, QStringLiteral("Filial"));
    // The :d parameter is bound twice, filling both the description and the short description;
    // CAMPOTAREFA takes the text built by definicoes, or null.
    const QString tarefa = QStringLiteral(
        "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM, PERIODOTAREFA, "
        "PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER, CAMPOTAREFA) values (:c, 2, :cl, :d, :d, 4, '1', 10, 0, "
        ":campos)");
    con.Executar(tarefa, QVariantList{TAREFA_CAMPOS, QStringLiteral("1"), QStringLiteral("Folha"),
                                      definicoes({QStringLiteral("Guia"), QStringLiteral("Protocolo"),
                                                  QStringLiteral("Funcionários")})});
    // A null QVariant leaves CAMPOTAREFA null, which is what makes this the task without extra
    // fields.
    con.Executar(tarefa, QVariantList{TAREFA_SEM_CAMPOS, QStringLiteral("2"), QStringLiteral("Balancete"), QVariant()});
    con.Executar(tarefa, QVariantList{TAREFA_UM_CAMPO, QStringLiteral("3"), QStringLiteral("DCTF"),
                                      definicoes({QStringLiteral("Recibo")})});
  }

  // The register and the menu are released first, while the connection and session the base
  // fixture set up are still alive; the form is released by the tests through FecharForm.
  void TearDown() override {
    FDM.reset();
    FMenu.reset();
    TnTesteEscritorio::TearDown();
  }

  // Shortcuts to the open register's data set and a field of it by Latin-1 name; both need FDM set
  // by Abrir.
  TnClientDataSet *DS() { return FDM->nClientDataSet(); }
  TnField *F(const char *nome) { return DS()->FieldByName(QString::fromLatin1(nome)); }

  // A generated movement (origin 1) of user 3, changed long ago.
  void Gerado(int estab, int tarefa, const QDate &data, const QVariant &valor = QVariant()) {
    // Inserts a generated row: situation '0', remark 'gerado', user 3 as both responsible and last
    // changer, a DATAMOVIM earlier than the test clock, and origin 1. The save tests read a change
    // of origin 1 to 2 (typed) or 3 (imported) and a change of these stamps as the sign that the
    // register wrote the row.
    Con().Executar(QStringLiteral("insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, "
                                  "SITUACTAREFA, VALORMOVIM, OBSERVMOVIM, CODIGOUSUARIORESP, DATAMOVIM, CODIGOUSUARIO, "
                                  "ORIGEMDADO) values (1, :e, :t, :d, '0', :v, 'gerado', 3, :dm, 3, 1)"),
                   QVariantList{estab, tarefa, data, valor, QDate(2026, 1, 2)});
  }

  // The stored row as a list of its columns' texts.
  QStringList Linha(int estab, int tarefa, const QDate &data) {
    // Reads the seven columns in a fixed order, so tests use the indexes: 0 situation, 1 value
    // list, 2 remark, 3 responsible user, 4 DATAMOVIM, 5 last user, 6 origin.
    auto r = nAbrir(Con(), QStringLiteral("select SITUACTAREFA, VALORMOVIM, OBSERVMOVIM, CODIGOUSUARIORESP, DATAMOVIM, "
                                        "CODIGOUSUARIO, ORIGEMDADO from TAREFAMOVIM where CODIGOEMPRESA = 1 and "
                                        "CODIGOESTAB = :e and CODIGOTAREFA = :t and DATATAREFA = :d"),
                         QVariantList{estab, tarefa, data});
    QStringList l;
    // A missing row gives an empty list, so value(i) on it yields an empty string rather than
    // failing.
    if (r->Eof())
      return l;
    // Null becomes "<nulo>", DATAMOVIM becomes an ISO date text and other values are trimmed, so
    // the expected lists are plain texts such as "2" and the same list serves every database.
    for (int i = 0; i < r->FieldCount(); ++i) {
      TnField *f = r->Fields(i);
      l << (f->IsNull()                                   ? QStringLiteral("<nulo>")
            : f->FieldName() == QLatin1String("DATAMOVIM") ? f->AsDate().toString(Qt::ISODate)
                                                           : f->AsString().trimmed());
    }
    return l;
  }
  // Counts every movement, used to prove that a refused save posted nothing and that a delete went
  // through.
  int Contar() {
    return nAbrir(Con(), QStringLiteral("select count(*) from TAREFAMOVIM"))->Fields(0)->AsInteger();
  }

  // An ASSERT in this helper leaves only the helper, not the calling test, which then goes on with
  // a null FDM.
  void Abrir(const QString &texto = QString()) {
    FDM = criar(texto);
    ASSERT_TRUE(FDM);
    DS()->Open();
  }
  // The company is always 1 here, matching every row the fixture and Gerado insert.
  void Localizar(int estab, int tarefa, const QDate &data) {
    ASSERT_TRUE(DS()->Locate(CHAVE, QVariantList{1, estab, tarefa, data}));
  }
  // A new movement typed in the register (not posted).
  void Novo(int estab, int tarefa, const QDate &data) {
    // The row is left in insert state; setting CODIGOTAREFA is what makes the register load that
    // task's extra-field definitions, and the defaults such as SITUACTAREFA "0" are already in
    // place before Post.
    DS()->Append();
    F("CODIGOEMPRESA")->SetValue(1);
    F("CODIGOESTAB")->SetValue(estab);
    F("CODIGOTAREFA")->SetValue(tarefa);
    F("DATATAREFA")->SetValue(data);
  }

  // The register on its generic form.
  TnFrmVisDataSet *Form() {
    // The created widget is kept in FForm so FecharForm can release it; qobject_cast gives null
    // when the visual form is not a TnFrmVisDataSet, which the tests assert against.
    FForm = CriarForm(QStringLiteral("TnKivDMTarefaMovim"), nullptr);
    auto *form = qobject_cast<TnFrmVisDataSet *>(nFrmVisualDe(FForm));
    return form;
  }
  // Releases the form only when one is open and clears the pointer, so calling it twice is
  // harmless.
  void FecharForm() {
    if (FForm)
      nLiberarForm(FForm);
    FForm = nullptr;
  }

  TnPtrMovim FDM;
  std::unique_ptr<TnFrmMenuKorvane> FMenu;
  QWidget *FForm = nullptr;
};

// ---------------------------------------------------------------- value list

TEST(ValorMovim, MontaCadaValorSeguidoDoSeparador) {
  // Each value is followed by "|", so an empty list gives an empty text while a list of one empty
  // value gives "|". Each case must also separate back into the same list, both with the value
  // count given and with the count taken from the separators.
  const struct {
    QStringList Valores;
    QString Texto;
  } casos[] = {
      {{}, QString()},
      {{QStringLiteral("A"), QString(), QStringLiteral("5")}, QStringLiteral("A||5|")},
      {{QString()}, QStringLiteral("|")},
      {{QString(), QString()}, QStringLiteral("||")},
      {{QStringLiteral(" x "), QStringLiteral("12/2026")}, QStringLiteral(" x |12/2026|")},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Texto.toStdString());
    EXPECT_EQ(nKivMontarValorMovim(c.Valores), c.Texto);
    EXPECT_EQ(nKivSepararValorMovim(c.Texto, c.Valores.size()), c.Valores);
    EXPECT_EQ(nKivSepararValorMovim(c.Texto), c.Valores);
  }
}

TEST(ValorMovim, SeparaNaQuantidadeDeCampos) {
  // Fewer values than fields: the missing ones are empty; more: dropped.
  EXPECT_EQ(nKivSepararValorMovim(QStringLiteral("A|"), 3), (QStringList{QStringLiteral("A"), QString(), QString()}));
  // Only the first two of three values are kept when two fields are asked for.
  EXPECT_EQ(nKivSepararValorMovim(QStringLiteral("A|B|C|"), 2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(nKivSepararValorMovim(QString(), 2), (QStringList{QString(), QString()}));
  // A count of zero gives an empty list even when the text holds values.
  EXPECT_EQ(nKivSepararValorMovim(QStringLiteral("A|B|"), 0), QStringList{});
  // A list written without the last separator still gives its last value.
  EXPECT_EQ(nKivSepararValorMovim(QStringLiteral("A|B")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// A value holding "|" would shift every later value by one slot when read back, so building the
// list throws EnErro instead of writing it.
TEST(ValorMovim, RecusaValorComSeparador) {
  for (const QStringList &valores : {QStringList{QStringLiteral("A|B")}, QStringList{QStringLiteral("A"), QStringLiteral("|")},
                                     QStringList{QString(), QString(), QStringLiteral("5|")}}) {
    SCOPED_TRACE(valores.join(QLatin1Char(',')).toStdString());
    EXPECT_THROW(nKivMontarValorMovim(valores), EnErro);
  }
  // The refusal's message key must be registered, or the user would get no readable text.
  ASSERT_TRUE(nExisteMsg(QStringLiteral("nKivSValorMovimSeparador")));
}

// ---------------------------------------------------------------- classes

TEST(TarefaMovimClasses, AcoesDoMenu) {
  // Both period bounds are named as the selection the register checks, so the menu asks for them
  // before it opens.
  const QString selecao = QStringLiteral("DataTarefa_MAIORIGUAL;DataTarefa_MENORIGUAL");
  // The register's action: a register-type entry with shortcut Shift+Ctrl+M and a separator before
  // it, checking the period selection.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMTarefaMovim"), .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Movimento de Tarefas"),
                     .Categoria = QStringLiteral("20 Movimentos\\10 Tarefas"), .Indice = 10,
                     .Atalho = scShift + scCtrl + 'M', .Imagem = 169, .Separador = true, .VerificaSelecao = selecao});
  // The consultation gets no menu entry of its own and no rights control, and is offered only
  // under module npmnKiv.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCTarefaMovim"), .Tipo = ntoConsulta,
                     .Caption = QStringLiteral("Movimento de Tarefas"),
                     .Categoria = QStringLiteral("02 Movimentos\\05 Tarefas\\00 Consultas"), .Indice = 10,
                     .CriarMenu = false, .ControlaDireito = false, .Com = TnPerModulos{npmnKiv}});
  // The register's shortcut as the key sequence the menu shows.
  TnActionList lista;
  // For the npmnKiv module the class yields exactly one main action, whose shortcut built from
  // scShift + scCtrl + 'M' must read as the key sequence the menu shows.
  nFindClass(QStringLiteral("TnKivDMTarefaMovim"))->GerarPrincAction(&lista, {}, TnPerModulos{npmnKiv});
  ASSERT_EQ(lista.Count(), 1);
  EXPECT_EQ(lista.Action(0)->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+M")));
}

TEST(TarefaMovimClasses, DefinicoesDosCamposRelatoriosEParceiros) {
  TnPtrMovim dm = criar();
  ASSERT_TRUE(dm);
  TnClientDataSet *ds = dm->nClientDataSet();
  // The register points at its consultation here, and the consultation points back at 594, so each
  // can open the other.
  EXPECT_EQ(ds->CadCons(), QStringLiteral("nKivDCTarefaMovim"));
  EXPECT_EQ(ds->Relatorios,
            (QStringList{QStringLiteral("nKivRRTarefaMovimResumo"), QStringLiteral("nKivRRTarefaMovimAnalporTrf"),
                         QStringLiteral("nKivRRTarefaMovimAnalporEmp"), QStringLiteral("nKivRRTarefaMovimResumoporUsuario"),
                         QStringLiteral("nKivRRTarefaMovimAnalporEmpUsuario"),
                         QStringLiteral("nKivRRTarefaMovimAnalporTrfUsuario"),
                         QStringLiteral("nKivRRDemonstrativoTrfDiversa"),
                         QStringLiteral("nKivRRDemonstrativoEmpresaPorTrf")}));
  EXPECT_EQ(dm->ChavePrimaria(), CHAVE);
  EXPECT_EQ(dm->DefAdic().VerificaSelecao, QStringLiteral("DataTarefa_MAIORIGUAL;DataTarefa_MENORIGUAL"));
  // Exactly one menu entry, with the same index, shortcut, image and separator the action check
  // expects.
  ASSERT_EQ(dm->DefAdic().Menus.size(), 1);
  const TnMenuEntrada &m = dm->DefAdic().Menus.first();
  EXPECT_EQ(m.Categoria, QStringLiteral("02 Movimentos\\05 Tarefas"));
  EXPECT_EQ(m.Indice, 10);
  EXPECT_EQ(m.ShortCut, scShift + scCtrl + 'M');
  EXPECT_EQ(m.Imagem, 169);
  EXPECT_TRUE(m.Separador);

  // One case per field: label (nullptr skips the label check), required, hidden, read-only,
  // control type and value list as "label=value" items joined by ";".
  const struct {
    const char *Campo;
    const char *Label;
    bool Requerido, Oculto, SomenteLeitura;
    TnTipoControle Controle;
    const char *Lista;
  } casos[] = {
      {"DATATAREFA", "Data Tarefa", true, false, false, ntcData, ""},
      {"SITUACTAREFA", "Situação", true, false, false, ntcComboBox, "Não=0;Sim=1"},
      {"VALORMOVIM", "Movimento", false, false, false, ntcPowerParam, ""},
      {"OBSERVMOVIM", "Observação", false, false, false, ntcEdit, ""},
      {"CODIGOUSUARIORESP", "Usuário Responsável", false, false, false, ntcLinkEdit, ""},
      {"DATAMOVIM", "Data Movimento", true, true, true, ntcData, ""},
      {"CODIGOUSUARIO", nullptr, true, true, true, ntcLinkEdit, ""},
      {"ORIGEMDADO", "Origem Dado", true, false, true, ntcComboBox, "Calculado=1;Digitado=2;Importado=3"},
      {"CODIGOTAREFA", nullptr, true, false, false, ntcLinkEdit, ""},
      {"CODIGOESTAB", nullptr, true, false, false, ntcLinkEdit, ""},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Campo);
    TnField *f = ds->FieldByName(QString::fromLatin1(c.Campo));
    const TnFieldDefinicao &d = f->Definicao();
    if (c.Label) {
      EXPECT_EQ(f->DisplayLabel(), QString::fromUtf8(c.Label));
    }
    EXPECT_EQ(f->Required(), c.Requerido);
    // Hidden is checked as the field not being visible.
    EXPECT_EQ(!f->Visible(), c.Oculto);
    EXPECT_EQ(d.SomenteLeitura, c.SomenteLeitura);
    EXPECT_EQ(d.TipoControle, c.Controle);
    EXPECT_EQ(d.ListaValores.join(QLatin1Char(';')), QString::fromUtf8(c.Lista));
  }
  // The responsible user links to users by CODIGOUSUARIO; the establishment links by the pair
  // company and establishment, since an establishment code alone is not unique.
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOUSUARIORESP"))->Definicao().LinkChave, QStringLiteral("CODIGOUSUARIO"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOESTAB"))->Definicao().LinkChave,
            QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"));
  // This default is what a new row shows for SITUACTAREFA before Post (checked again at 704).
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SITUACTAREFA"))->Definicao().Padrao.toString(), QStringLiteral("0"));

  auto dc = nCriarTeste<TnKivDCTarefaMovim>(QStringLiteral("TnKivDCTarefaMovim"));
  ASSERT_TRUE(dc);
  EXPECT_EQ(dc->nClientDataSet()->CadCons(), QStringLiteral("nKivDMTarefaMovim"));
  // Consultation indexes as "caption=field", date first and task second.
  EXPECT_EQ(nIndicesDe(dc.get()), (QStringList{QStringLiteral("Data Tarefa=DATATAREFA"), QStringLiteral("Tarefa=CODIGOTAREFA")}));
  EXPECT_EQ(dc->nClientDataSet()->FieldByName(QStringLiteral("DATATAREFA"))->DisplayLabel(), QStringLiteral("Data Tarefa"));
  EXPECT_EQ(dc->nClientDataSet()->FieldCount(), 7);
}

// ---------------------------------------------------------------- period

// Only the movements of the selected task dates are loaded; the
// period the menu shows is the connection's selection.
TEST_P(TarefaMovim, CarregaSoOPeriodoSelecionado) {
  // Four generated rows in establishment 1, one per date, so each period case selects a known
  // subset.
  const QDate jan(2026, 1, 10), fev(2026, 2, 15), fev2(2026, 2, 28), mar(2026, 3, 1);
  for (const QDate &d : {jan, fev, fev2, mar})
    Gerado(1, TAREFA_CAMPOS, d);
  // A null bound leaves that side of the period open and is shown as "Não Definido"; e.g. a start
  // of 01/02 with no end loads fev, fev2 and mar.
  const struct {
    QVariant Inicio, Fim;
    QList<QDate> Datas;
    const char *Periodo;
  } casos[] = {
      {QDate(2026, 2, 1), QDate(2026, 2, 28), {fev, fev2}, "Período: 01/02/2026 a 28/02/2026"},
      {QDate(2026, 2, 15), QDate(2026, 2, 15), {fev}, "Período: 15/02/2026 a 15/02/2026"},
      {QDate(2026, 2, 1), QVariant(), {fev, fev2, mar}, "Período: 01/02/2026 a Não Definido"},
      {QVariant(), QDate(2026, 1, 31), {jan}, "Período: Não Definido a 31/01/2026"},
      {QVariant(), QVariant(), {jan, fev, fev2, mar}, "Período: Não Definido a Não Definido"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Periodo);
    // The selection is set on the connection before Abrir because the register reads it when it
    // opens; FDM is reset at 633 so the next case opens a fresh register.
    nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MAIORIGUAL"), c.Inicio);
    nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MENORIGUAL"), c.Fim);
    Abrir();
    QList<QDate> lidas;
    for (DS()->First(); !DS()->Eof(); DS()->Next())
      lidas << F("DATATAREFA")->AsDate();
    EXPECT_EQ(lidas, c.Datas);
    const TnSelecao &s = nDMConexao().Selecao();
    // The period text comes from the connection's selection, not from the register, so this checks
    // what the menu will show.
    EXPECT_EQ(QStringLiteral("Período: %1 a %2")
                  .arg(nTextoSelecao(s.Valor(QStringLiteral("DataTarefa_MAIORIGUAL"))),
                       nTextoSelecao(s.Valor(QStringLiteral("DataTarefa_MENORIGUAL")))),
              QString::fromUtf8(c.Periodo));
    FDM.reset();
  }
}

// From the main menu the action asks both dates before the register
// opens, and the register holds only that period.
TEST_P(TarefaMovim, MenuPerguntaAsDatasAntesDeAbrir) {
  Gerado(1, TAREFA_CAMPOS, QDate(2026, 1, 10));
  Gerado(1, TAREFA_CAMPOS, QDate(2026, 2, 15));
  // This row sits in establishment 2 inside the chosen period; the register must end up with the
  // two period rows, establishment 1 then 2, and without the other two dates.
  Gerado(2, TAREFA_CAMPOS, QDate(2026, 2, 20));
  Gerado(1, TAREFA_CAMPOS, QDate(2026, 3, 1));
  // The menu is built as the application builds it, so the action found is the real one with its
  // period question.
  FMenu = std::make_unique<TnFrmMenuKorvane>();
  FMenu->Inicializar();
  FMenu->ConstruirMenus();
  TnAction *acao = FMenu->FindAction(QStringLiteral("actTnKivDMTarefaMovim"));
  ASSERT_NE(acao, nullptr);

  // Giving up opens nothing.
  int perguntas = 0;
  // A zero-delay timer fires inside the modal loop the trigger starts; it counts the question and
  // rejects it. An ASSERT inside the lambda leaves only the lambda.
  QTimer::singleShot(0, [&] {
    auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    ++perguntas;
    dlg->reject();
  });
  // trigger returns only after the dialog closes, so the count and the tab count can be checked
  // right after.
  acao->trigger();
  EXPECT_EQ(perguntas, 1);
  EXPECT_EQ(FMenu->nTabForms()->count(), 0);

  // Answers the next period dialog, one date typed with slashes and one as bare digits; both must
  // be read back in slash form.
  nNoDialogoPeriodo(QStringLiteral("01/02/2026"), QStringLiteral("28022026"), perguntas);
  acao->trigger();
  EXPECT_EQ(perguntas, 2);
  const TnSelecao &s = nDMConexao().Selecao();
  EXPECT_EQ(nTextoSelecao(s.Valor(QStringLiteral("DataTarefa_MAIORIGUAL"))), QStringLiteral("01/02/2026"));
  EXPECT_EQ(nTextoSelecao(s.Valor(QStringLiteral("DataTarefa_MENORIGUAL"))), QStringLiteral("28/02/2026"));
  ASSERT_EQ(FMenu->nTabForms()->count(), 1);
  // The register opened in the single tab is reached through its form to check which rows it
  // loaded.
  TnFrmVisDataSet *form = nFormCadastroDaAba(FMenu.get());
  ASSERT_NE(form, nullptr);
  auto *dm = qobject_cast<TnKivDMTarefaMovim *>(form->DMCad());
  ASSERT_NE(dm, nullptr);
  QList<int> estabs;
  TnClientDataSet *ds = dm->nClientDataSet();
  for (ds->First(); !ds->Eof(); ds->Next())
    estabs << ds->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger();
  EXPECT_EQ(estabs, (QList<int>{1, 2}));
}

// ---------------------------------------------------------------- saving

// A generated movement whose remark user 7 changes becomes typed,
// stamped today by user 7, who becomes the responsible user.
TEST_P(TarefaMovim, AlterarPeloCadastroTornaDigitadoECarimba) {
  const QDate data(2026, 12, 10);
  Gerado(1, TAREFA_SEM_CAMPOS, data);
  Gerado(2, TAREFA_SEM_CAMPOS, data);
  Abrir();
  // Only the remark is changed; the expected row keeps situation "0" and a null value, and every
  // stamp moves to user 7, DATAMOVIM to the test clock's day and origin from 1 to 2.
  Localizar(1, TAREFA_SEM_CAMPOS, data);
  DS()->Edit();
  F("OBSERVMOVIM")->SetValue(QStringLiteral("conferido"));
  DS()->Post();
  EXPECT_EQ(Linha(1, TAREFA_SEM_CAMPOS, data),
            (QStringList{QStringLiteral("0"), QStringLiteral("<nulo>"), QStringLiteral("conferido"),
                         QString::number(USUARIO), QDate(2026, 12, 14).toString(Qt::ISODate), QString::number(USUARIO),
                         QStringLiteral("2")}));
  // The other establishment's row is not touched.
  EXPECT_EQ(Linha(2, TAREFA_SEM_CAMPOS, data).value(6), QStringLiteral("1"));
  EXPECT_EQ(Linha(2, TAREFA_SEM_CAMPOS, data).value(3), QStringLiteral("3"));

  // A new movement typed in the register: typed, today, the user.
  FRelogio->Definir(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
  Novo(1, TAREFA_SEM_CAMPOS, QDate(2026, 12, 31));
  EXPECT_EQ(F("SITUACTAREFA")->AsString(), QStringLiteral("0"));
  DS()->Post();
  EXPECT_EQ(Linha(1, TAREFA_SEM_CAMPOS, QDate(2026, 12, 31)),
            (QStringList{QStringLiteral("0"), QStringLiteral("<nulo>"), QStringLiteral("<nulo>"),
                         QString::number(USUARIO), QStringLiteral("2026-12-15"), QString::number(USUARIO),
                         QStringLiteral("2")}));
}

// Opened and left without changes, the row stays as it was, whether
// the edit is posted or cancelled, headless or on the form.
TEST_P(TarefaMovim, AbrirSemAlterarNaoGravaNada) {
  const QDate data(2026, 12, 10);
  Gerado(1, TAREFA_CAMPOS, data, QStringLiteral("X||1|"));
  const QStringList antes = Linha(1, TAREFA_CAMPOS, data);
  // The row must start as generated, otherwise an unchanged save would be indistinguishable from a
  // stamped one.
  ASSERT_EQ(antes.value(6), QStringLiteral("1"));
  Abrir();
  Localizar(1, TAREFA_CAMPOS, data);
  // Edit then Post with no field changed must not stamp the row; Edit then Cancel must neither,
  // and no pending change may be left.
  DS()->Edit();
  DS()->Post();
  EXPECT_EQ(Linha(1, TAREFA_CAMPOS, data), antes);
  DS()->Edit();
  DS()->Cancel();
  EXPECT_EQ(Linha(1, TAREFA_CAMPOS, data), antes);
  EXPECT_EQ(DS()->ChangeCount(), 0);
  // The headless register is released so the form's own register is the only one holding the row.
  FDM.reset();

  // The same round through the form: Alterar then Gravar with nothing typed, then closing the
  // form, all leave the stored row as it was.
  TnFrmVisDataSet *form = Form();
  ASSERT_NE(form, nullptr);
  form->Alterar();
  form->Gravar();
  EXPECT_EQ(Linha(1, TAREFA_CAMPOS, data), antes);
  FecharForm();
  EXPECT_EQ(Linha(1, TAREFA_CAMPOS, data), antes);
}

// A row posted through a register created for an import is imported.
TEST_P(TarefaMovim, ImportacaoGravaOrigemImportado) {
  // Creation text "Importacao" turns on import mode, so every post is stamped with origin 3.
  Abrir(QStringLiteral("Importacao"));
  EXPECT_TRUE(FDM->Importacao());
  Novo(1, TAREFA_CAMPOS, QDate(2026, 5, 5));
  // Importing, the task's extra fields are not read.
  EXPECT_EQ(FDM->CamposTarefa()->Count(), 0);
  // The raw list is written straight into VALORMOVIM, since no extra fields are loaded to build it
  // from.
  F("VALORMOVIM")->SetValue(QStringLiteral("1|2|3|"));
  DS()->Post();
  // Origin 3 instead of 2; the user and day stamps are still those of the session and clock.
  EXPECT_EQ(Linha(1, TAREFA_CAMPOS, QDate(2026, 5, 5)),
            (QStringList{QStringLiteral("0"), QStringLiteral("1|2|3|"), QStringLiteral("<nulo>"),
                         QString::number(USUARIO), QStringLiteral("2026-12-14"), QString::number(USUARIO),
                         QStringLiteral("3")}));
  // A generated row changed by the import is imported too.
  Gerado(2, TAREFA_CAMPOS, QDate(2026, 5, 5));
  // Refresh makes the register see the row inserted behind its back by Gerado.
  DS()->Refresh();
  Localizar(2, TAREFA_CAMPOS, QDate(2026, 5, 5));
  DS()->Edit();
  F("SITUACTAREFA")->SetValue(QStringLiteral("1"));
  DS()->Post();
  EXPECT_EQ(Linha(2, TAREFA_CAMPOS, QDate(2026, 5, 5)).value(6), QStringLiteral("3"));
  EXPECT_EQ(Linha(2, TAREFA_CAMPOS, QDate(2026, 5, 5)).value(0), QStringLiteral("1"));
}

// ---------------------------------------------------------------- two users

// Two users with one movement open, each on a connection of its own: the
// second save of the row is refused and the first user's change stays; read
// again, the second user's change goes in. A delete of a row changed since it
// was read is refused too, and so is a change of a row deleted meanwhile.
TEST_P(TarefaMovim, DoisUsuariosNoMesmoMovimento) {
  // Exact messages the refused saves must carry, one for a row changed since it was read and one
  // for a row deleted since then.
  const QString alterado =
      QStringLiteral("O registro foi alterado por outro usuário desde que foi lido; atualize e tente de novo.");
  const QString excluido =
      QStringLiteral("O registro foi excluído por outro usuário desde que foi lido; atualize e tente de novo.");
  const QDate data(2026, 12, 10);
  Gerado(1, TAREFA_CAMPOS, data, QStringLiteral("X||1|"));
  // A second connection for the second register, so the two registers read and write as two
  // separate sessions.
  auto outra = nDMConexao().NewnSQLConnection();
  TnPtrMovim marta = criar();
  TnPtrMovim gerador = criar();
  ASSERT_TRUE(marta && gerador);
  gerador->nDataSetProvider()->SetConexao(outra.get());
  // Declared after outra and gerador, this guard is destroyed first, so the provider is detached
  // from the second connection while both still exist, also when an ASSERT leaves the test early.
  struct TnDesligar {
    TnKivDMTarefaMovim *DM;
    ~TnDesligar() { DM->nDataSetProvider()->SetConexao(nullptr); }
  } desligar{gerador.get()};
  TnClientDataSet *dsMarta = marta->nClientDataSet();
  TnClientDataSet *dsGerador = gerador->nClientDataSet();
  dsMarta->Open();
  dsGerador->Open();
  const QVariantList chave{1, 1, TAREFA_CAMPOS, data};
  ASSERT_TRUE(dsMarta->Locate(CHAVE, chave));
  ASSERT_TRUE(dsGerador->Locate(CHAVE, chave));
  // Switches the session user, so the stamps of the next save go to that user.
  auto como = [](int usuario) {
    nDMConexao().DefinirUsuario(usuario, usuario == USUARIO ? QStringLiteral("Marta") : QStringLiteral("Gerador"),
                                true);
  };
  // Runs a save that must throw EnErro with exactly the given message; if it returns, the case
  // fails with "gravou".
  auto recusado = [](const std::function<void()> &gravar, const QString &mensagem) {
    try {
      gravar();
      ADD_FAILURE() << "gravou";
    } catch (const EnErro &e) {
      EXPECT_EQ(e.Mensagem(), mensagem);
    }
  };

  como(USUARIO);
  dsMarta->Edit();
  // Three extra values become "Y||1|" in VALORMOVIM; with the remark, this save stamps user 7 and
  // origin 2.
  marta->SetValoresCampos({QStringLiteral("Y"), QString(), QStringLiteral("1")});
  dsMarta->FieldByName(QStringLiteral("OBSERVMOVIM"))->SetValue(QStringLiteral("conferido por Marta"));
  dsMarta->Post();
  const QStringList daMarta{QStringLiteral("0"), QStringLiteral("Y||1|"), QStringLiteral("conferido por Marta"),
                            QString::number(USUARIO), QStringLiteral("2026-12-14"), QString::number(USUARIO),
                            QStringLiteral("2")};
  ASSERT_EQ(Linha(1, TAREFA_CAMPOS, data), daMarta);

  // The second register still holds the row as read before user 7's save, so its Post is refused
  // and it stays in edit with the stored row unchanged.
  como(3);
  dsGerador->Edit();
  dsGerador->FieldByName(QStringLiteral("SITUACTAREFA"))->SetValue(QStringLiteral("1"));
  recusado([&] { dsGerador->Post(); }, alterado);
  EXPECT_EQ(dsGerador->State(), dsEdit);
  EXPECT_EQ(Linha(1, TAREFA_CAMPOS, data), daMarta);

  // After Cancel, Refresh and a new Locate it holds the current row, so the same change now goes
  // in: situation 1, users 3, the rest kept from user 7's save.
  dsGerador->Cancel();
  dsGerador->Refresh();
  ASSERT_TRUE(dsGerador->Locate(CHAVE, chave));
  dsGerador->Edit();
  dsGerador->FieldByName(QStringLiteral("SITUACTAREFA"))->SetValue(QStringLiteral("1"));
  dsGerador->Post();
  QStringList doGerador = daMarta;
  doGerador[0] = QStringLiteral("1");
  doGerador[3] = doGerador[5] = QStringLiteral("3");
  EXPECT_EQ(Linha(1, TAREFA_CAMPOS, data), doGerador);

  // Marta still sees her own save, not the second one.
  como(USUARIO);
  // User 7's register still holds its own save, which user 3 has since changed, so the delete is
  // refused and the row remains both stored and in that register.
  recusado([&] { dsMarta->Delete(); }, alterado);
  EXPECT_EQ(Linha(1, TAREFA_CAMPOS, data), doGerador);
  EXPECT_EQ(dsMarta->RecordCount(), 1);

  como(3);
  // User 3's register read the row after its own save, so its delete goes through.
  dsGerador->Delete();
  EXPECT_EQ(Contar(), 0);
  como(USUARIO);
  dsMarta->Edit();
  dsMarta->FieldByName(QStringLiteral("OBSERVMOVIM"))->SetValue(QStringLiteral("de novo"));
  // The row user 7 edits no longer exists, so the Post is refused with the deleted message and
  // nothing is inserted back.
  recusado([&] { dsMarta->Post(); }, excluido);
  EXPECT_EQ(Contar(), 0);
  // Leaves edit state so the register can be released without a pending change.
  dsMarta->Cancel();
}

// ---------------------------------------------------------------- extra fields

// Three extra fields give "A||5|", read back in place; a task
// without extra fields gives an empty VALORMOVIM.
TEST_P(TarefaMovim, ValoresDosCamposExtras) {
  Abrir();
  Novo(1, TAREFA_CAMPOS, QDate(2026, 6, 30));
  // Setting the task on the appended row loads its three definitions in caption order.
  ASSERT_EQ(FDM->CamposTarefa()->Count(), 3);
  EXPECT_EQ(FDM->CamposTarefa()->Items(1)->Caption(), QStringLiteral("Protocolo"));
  EXPECT_EQ(FDM->ValoresCampos(), (QStringList{QString(), QString(), QString()}));
  // The values build "A||5|", the empty middle value keeping its place between separators.
  FDM->SetValoresCampos({QStringLiteral("A"), QString(), QStringLiteral("5")});
  DS()->Post();
  EXPECT_EQ(Linha(1, TAREFA_CAMPOS, QDate(2026, 6, 30)).value(1), QStringLiteral("A||5|"));
  FDM.reset();

  // A fresh register reads the stored list back into the same three slots, with the definitions of
  // the row's task.
  Abrir();
  Localizar(1, TAREFA_CAMPOS, QDate(2026, 6, 30));
  EXPECT_EQ(FDM->ValoresCampos(), (QStringList{QStringLiteral("A"), QString(), QStringLiteral("5")}));
  EXPECT_EQ(FDM->CamposTarefa()->Count(), 3);
  FDM.reset();

  Abrir();
  Novo(2, TAREFA_SEM_CAMPOS, QDate(2026, 6, 30));
  EXPECT_EQ(FDM->CamposTarefa()->Count(), 0);
  // Writing back the empty value list of a task without fields gives an empty text; the stored
  // value may be null or empty.
  FDM->SetValoresCampos(FDM->ValoresCampos());
  DS()->Post();
  const QString valor = Linha(2, TAREFA_SEM_CAMPOS, QDate(2026, 6, 30)).value(1);
  EXPECT_TRUE(valor == QStringLiteral("<nulo>") || valor.isEmpty()) << valor.toStdString();
}

// A task without definitions keeps the fields of the task chosen before.
TEST_P(TarefaMovim, TarefaSemCamposMantemOsAnteriores) {
  Abrir();
  Novo(1, TAREFA_UM_CAMPO, QDate(2026, 7, 1));
  ASSERT_EQ(FDM->CamposTarefa()->Count(), 1);
  // A task without definitions leaves the previous task's "Recibo" in place instead of clearing
  // the fields.
  F("CODIGOTAREFA")->SetValue(TAREFA_SEM_CAMPOS);
  EXPECT_EQ(FDM->CamposTarefa()->Count(), 1);
  EXPECT_EQ(FDM->CamposTarefa()->Items(0)->Caption(), QStringLiteral("Recibo"));
  // A task with definitions replaces them, here with three.
  F("CODIGOTAREFA")->SetValue(TAREFA_CAMPOS);
  EXPECT_EQ(FDM->CamposTarefa()->Count(), 3);
  // No task: nothing to read, the definitions stay.
  F("CODIGOTAREFA")->Clear();
  EXPECT_EQ(FDM->PegarCampoTarefa(), QString());
  QString texto = QStringLiteral("antes");
  FDM->GetHistoricoTarefa(nullptr, texto);
  EXPECT_EQ(texto, QStringLiteral("antes"));
  EXPECT_EQ(FDM->CamposTarefa()->Count(), 3);
  // Cancel so the appended row is never posted.
  DS()->Cancel();
}

// A value with "|" is refused on VALORMOVIM and nothing is posted.
TEST_P(TarefaMovim, ValorComSeparadorRecusado) {
  Abrir();
  Novo(1, TAREFA_CAMPOS, QDate(2026, 8, 31));
  // A valid list first, so the check after the refusal can see the field kept this text.
  FDM->SetValoresCampos({QStringLiteral("A"), QString(), QStringLiteral("5")});
  try {
    // "|" in the second slot throws EnField on VALORMOVIM, its message naming that slot's caption,
    // "Protocolo".
    FDM->SetValoresCampos({QStringLiteral("A"), QStringLiteral("12|13"), QStringLiteral("5")});
    ADD_FAILURE() << "aceitou \"|\"";
  } catch (const EnField &e) {
    EXPECT_EQ(e.Campo(), F("VALORMOVIM"));
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Protocolo"))) << e.Mensagem().toStdString();
  }
  EXPECT_EQ(F("VALORMOVIM")->AsString(), QStringLiteral("A||5|")) << "o campo fica como estava";
  DS()->Cancel();
  // Nothing was posted after the Cancel.
  EXPECT_EQ(Contar(), 0);
}

// ---------------------------------------------------------------- form

// The panel of VALORMOVIM on the form: the row's task's fields with their
// values; a value typed there is saved; "|" is refused and nothing posted;
// the status bar shows who changed the row and when.
TEST_P(TarefaMovim, FormularioPainelEBarraDeStatus) {
  const QDate data(2026, 9, 30);
  // A row of the three-field task, so the form opens on it with a filled panel.
  Gerado(1, TAREFA_CAMPOS, data, QStringLiteral("A||5|"));
  TnFrmVisDataSet *form = Form();
  ASSERT_NE(form, nullptr);
  auto *dm = qobject_cast<TnKivDMTarefaMovim *>(form->DMCad());
  ASSERT_NE(dm, nullptr);
  // The panel on VALORMOVIM holds one parameter per extra field of the current row's task, with
  // the stored values split into them.
  TnFraCtrlPowerParam *painel = dm->CtrlHistorico();
  ASSERT_NE(painel, nullptr);
  ASSERT_EQ(painel->Params()->Count(), 3);
  EXPECT_EQ(painel->Params()->Items(0)->GetAsString(), QStringLiteral("A"));
  EXPECT_EQ(painel->Params()->Items(1)->GetAsString(), QString());
  EXPECT_EQ(painel->Params()->Items(2)->GetAsString(), QStringLiteral("5"));

  TnStatusBar *barra = form->nStatusBar();
  // The second status panel, 300 wide, shows who last changed the row and its DATAMOVIM.
  ASSERT_GE(barra->PanelCount(), 2);
  EXPECT_EQ(barra->LarguraPanel(1), 300);
  EXPECT_EQ(barra->TextoPanel(1), QStringLiteral("Alterado por Gerador em 02/01/2026"));

  // A value typed in the panel puts the register in edit; then it is saved.
  QLineEdit *protocolo = painel->Painel()->Controle(QStringLiteral("pCampo2"))->LineEdit();
  ASSERT_NE(protocolo, nullptr);
  // Typing and Return in the panel put the register in edit and rebuild the whole list with the
  // new second value.
  QTest::keyClicks(protocolo, QStringLiteral("P-77"));
  QTest::keyClick(protocolo, Qt::Key_Return);
  EXPECT_EQ(dm->nClientDataSet()->State(), dsEdit);
  EXPECT_EQ(dm->nClientDataSetVALORMOVIM->AsString(), QStringLiteral("A|P-77|5|"));
  // Posting through the form's action stamps the row as typed by user 7, keeps the remark and
  // updates the status panel.
  form->FindAction(QStringLiteral("actDataSetPost"))->trigger();
  EXPECT_EQ(Linha(1, TAREFA_CAMPOS, data),
            (QStringList{QStringLiteral("0"), QStringLiteral("A|P-77|5|"), QStringLiteral("gerado"),
                         QString::number(USUARIO), QStringLiteral("2026-12-14"), QString::number(USUARIO),
                         QStringLiteral("2")}));
  EXPECT_EQ(barra->TextoPanel(1), QStringLiteral("Alterado por Marta em 14/12/2026"));

  // "|" is refused: the message reaches the user and nothing is written.
  const QStringList antes = Linha(1, TAREFA_CAMPOS, data);
  // The script catches message dialogs, so the refusal's text is collected instead of waiting for
  // a click.
  TnRespostasRoteiro roteiro;
  QStringList mensagens;
  roteiro.AoMensagem = [&](const TnPerguntaDialogo &m) { mensagens << m.Texto; };
  protocolo->clear();
  QTest::keyClicks(protocolo, QStringLiteral("P|78"));
  QTest::keyClick(protocolo, Qt::Key_Return);
  // Return with "P|78" must already refuse, naming "Protocolo"; the field keeps "A|P-77|5|".
  ASSERT_FALSE(mensagens.isEmpty()) << "recusado ao sair do campo";
  for (const QString &m : std::as_const(mensagens))
    EXPECT_TRUE(m.contains(QStringLiteral("Protocolo"))) << m.toStdString();
  const qsizetype recusas = mensagens.size();
  EXPECT_EQ(dm->nClientDataSetVALORMOVIM->AsString(), QStringLiteral("A|P-77|5|"));
  // Saving with the text still there is refused too.
  form->Alterar();
  form->FindAction(QStringLiteral("actDataSetPost"))->trigger();
  EXPECT_GT(mensagens.size(), recusas);
  EXPECT_EQ(dm->nClientDataSet()->State(), dsEdit);
  // After Cancel the stored row is still the one saved with "P-77".
  form->Cancelar();
  EXPECT_EQ(Linha(1, TAREFA_CAMPOS, data), antes);
  FecharForm();
}

// Without a task that defines fields, "Movimento:" says where its fields
// come from, right beside the label; a row of such a task shows them.
TEST_P(TarefaMovim, PainelSemCamposDizDeOndeElesVem) {
  TnFrmVisDataSet *form = Form();
  ASSERT_NE(form, nullptr);
  // The form is sized, shown and its events processed so the label's visibility and the panel's
  // position reflect a real layout.
  form->resize(1366, 700);
  form->show();
  QCoreApplication::processEvents();
  auto *dm = qobject_cast<TnKivDMTarefaMovim *>(form->DMCad());
  ASSERT_NE(dm, nullptr);
  TnFraCtrlPowerParam *painel = dm->CtrlHistorico();
  ASSERT_NE(painel, nullptr);
  // With no rows there is no task, so the panel has no parameters and shows its empty-state label
  // mentioning "Detalhe Tarefa".
  ASSERT_EQ(painel->Params()->Count(), 0);
  ASSERT_NE(painel->RotuloVazio(), nullptr);
  EXPECT_TRUE(painel->RotuloVazio()->isVisible());
  EXPECT_TRUE(painel->RotuloVazio()->text().contains(QStringLiteral("Detalhe Tarefa")));
  TnFraControleCampo *controle = form->EdFindFieldControl(QStringLiteral("VALORMOVIM"));
  ASSERT_NE(controle, nullptr);
  // A panel starting within the first quarter of the field control's width sits beside the label
  // rather than at the end of the line.
  EXPECT_LT(painel->x(), controle->width() / 4) << "ao lado do rótulo, não no fim da linha";
  FecharForm();

  // A row of the three-field task makes the reopened form start on it, so the panel fills and the
  // empty-state label hides.
  Gerado(1, TAREFA_CAMPOS, QDate(2026, 9, 30), QStringLiteral("A||5|"));
  form = Form();
  ASSERT_NE(form, nullptr);
  form->show();
  QCoreApplication::processEvents();
  painel = qobject_cast<TnKivDMTarefaMovim *>(form->DMCad())->CtrlHistorico();
  ASSERT_EQ(painel->Params()->Count(), 3);
  EXPECT_FALSE(painel->RotuloVazio()->isVisible());
  FecharForm();
}

// Instantiates the TEST_P cases of the fixture; the TEST cases above run without it.
KIV_TESTE_BANCOS(TarefaMovim);

} // namespace

} // namespace test_tarefamovim
