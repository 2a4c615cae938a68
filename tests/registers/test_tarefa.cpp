// The task chart: the register's rules by type and period, the day limits,
// the months, the classification with its mask and checker, the extra-field
// definitions, deletion of a task in use, the consultation's text column and
// the menu actions; on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormat_U.h"
#include "nKivDCTarefaRelatorio_U.h"
#include "nKivDCTarefa_U.h"
#include "nKivDMTarefa_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "nTesteRecusa.h"
#include "nTnControle_U.h"
#include "npqPowerParam_U.h"
#include "nQuery_U.h"

#include <QLineEdit>
#include <functional>
#include <memory>
#include <optional>

// This file's names, apart from those of the other test files built with it.
namespace test_tarefa {

namespace {

// A task as the tests write it.
struct TnTarefa {
  // Codigo and Tipo have no defaults, so every brace list names them. Preencher writes the period,
  // day and months only for Tipo 2, the analytic type.
  int Codigo;
  int Tipo;
  const char *Classif;
  const char *Descr;
  // The defaults make a monthly task (period 4, whose day caption is "Dia Mês") with January only.
  // A null Meses is written as a null PERIODOTAREFAMES, which MensalExigeMesesEGuardaOsMarcados
  // needs in order to be refused.
  int Periodo = 4;
  int Dia = 0;
  const char *Meses = "1";
};

// The editor of extra fields as the tests script it.
struct TnRoteiroEditor {
  // Criados counts the editors the scripted factory has made. Resultado is what ShowModal returns:
  // the tests use 1 for OK and 2 for Cancel.
  int Criados = 0;
  int Resultado = 1;
  QStringList AliasesRecebidos;          // items of the set it was loaded with
  QList<QPair<QString, QString>> Salvar; // alias, caption put into the set on save
};

// An editor with no window. It records what it is loaded with, answers ShowModal with the scripted
// result and, on save, adds the scripted pairs. It only keeps a reference to the fixture's
// FRoteiro, so it must not outlive the fixture.
class TnEditorRoteirizado : public TnKivEditorCamposTarefa {
public:
  explicit TnEditorRoteirizado(TnRoteiroEditor &r) : FRoteiro(r) {}
  // Appends without clearing, so AliasesRecebidos gathers the aliases of every load in a test.
  // DetalheTarefaDefineOsCamposExtras relies on the first load bringing none.
  void LoadFromParam(TnpqPowerParam *conjunto) override {
    for (TnpqParamItem *i : conjunto->Itens())
      FRoteiro.AliasesRecebidos << i->Alias();
  }
  // Returns the scripted result at once; nothing is shown and no events are waited for.
  int ShowModal() override { return FRoteiro.Resultado; }
  // Only adds to the set it is handed. Whether earlier items are replaced is decided by the
  // caller, as the last check of DetalheTarefaDefineOsCamposExtras shows.
  void SaveToParam(TnpqPowerParam *conjunto) override {
    for (const auto &[alias, caption] : FRoteiro.Salvar)
      conjunto->Add(alias).SetCaption(caption);
  }

private:
  TnRoteiroEditor &FRoteiro;
};

class Tarefa : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }

  void SetUp() override {
    TnTesteBanco::SetUp();
    // A skipped or failed base setup leaves no database, so nothing below may run.
    if (IsSkipped() || HasFatalFailure())
      return;
    // The factory is global and returned by reference. Its previous value is kept so TearDown can
    // put it back for the other tests.
    FEditorAnterior = nKivCriarEditorCamposTarefa();
    // Every editor the data module asks for is a scripted one sharing FRoteiro. Because the lambda
    // captures this, it has to be replaced before the fixture goes away.
    nKivCriarEditorCamposTarefa() = [this] {
      ++FRoteiro.Criados;
      return std::make_unique<TnEditorRoteirizado>(FRoteiro);
    };
    FDM = nCriarTeste<TnKivDMTarefa>(QStringLiteral("TnKivDMTarefa"));
    ASSERT_TRUE(FDM);
    // Opened here, so that each test can Append, Locate and Post straight away.
    DS()->Open();
  }

  void TearDown() override {
    // The data module is released first, while the scripted factory and the base's database are
    // still in place.
    FDM.reset();
    if (FEditorAnterior)
      nKivCriarEditorCamposTarefa() = FEditorAnterior;
    TnTesteBanco::TearDown();
  }

  TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  TnClientDataSet *DS() { return FDM->nClientDataSet(); }
  TnField *F(const char *nome) { return DS()->FieldByName(QString::fromLatin1(nome)); }
  TnEstadoControle Estado(const char *nome) { return FDM->EstadoCampo(QString::fromLatin1(nome)); }

  // An empty condition counts every row of TAREFA. Otherwise the condition is pasted after "where"
  // as given.
  int Contar(const QString &condicao = {}) {
    auto r = nAbrir(Con(), QStringLiteral("select count(*) from TAREFA") +
                         (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao));
    return r->Fields(0)->AsInteger();
  }
  // Writes the classification mask option. A null QVariant leaves the option empty, which is the
  // no-mask case of ClassificacaoDigitadaPelaMascara.
  void Mascara(const QVariant &mascara) {
    Con().Executar(QStringLiteral("update OPCAOSISTEMA set MASCCLASSIFTAREFA = :m"),
                   TnParams{{QStringLiteral("m"), mascara}});
  }

  // Fills a new record (not posted).
  void Preencher(const TnTarefa &t) {
    // Append puts the dataset in insert state. The register's defaults are applied first, and the
    // fields below then overwrite them.
    DS()->Append();
    F("CODIGOTAREFA")->SetValue(t.Codigo);
    F("TIPOTAREFA")->SetValue(t.Tipo);
    F("CLASSIFTAREFA")->SetValue(QString::fromLatin1(t.Classif));
    F("DESCRTAREFA")->SetValue(QString::fromUtf8(t.Descr));
    F("DESCRTAREFARESUM")->SetValue(QString::fromUtf8(t.Descr));
    // A title keeps whatever the register gives its period fields; SinteticaZera... shows that
    // these become zero and null.
    if (t.Tipo == 2) {
      F("PERIODOTAREFA")->SetValue(t.Periodo);
      F("PERIODOTAREFADIA")->SetValue(t.Dia);
      F("PERIODOTAREFAMES")->SetValue(t.Meses ? QVariant(QString::fromLatin1(t.Meses)) : QVariant());
    }
  }
  void Inserir(const TnTarefa &t) {
    Preencher(t);
    // A refused Post throws out of the test, so Inserir is only used for rows that are meant to be
    // accepted.
    DS()->Post();
  }
  // A title "1" and a task under it.
  void Plano() {
    // Title "1" (type 1) with task "1.01" (type 2) under it. The task is monthly with January,
    // from the TnTarefa defaults.
    Inserir({1, 1, "1", "Pessoal"});
    Inserir({2, 2, "1.01", "Folha"});
  }
  // An ASSERT in a void helper only ends the helper. A missing code is reported, but the calling
  // test goes on.
  void Localizar(int codigo) { ASSERT_TRUE(DS()->Locate(QStringLiteral("CODIGOTAREFA"), codigo)); }
  // The establishment (1, 1) that the rows using a task refer to.
  void Filial() {
    // The company and establishment that the TAREFAESTAB and TAREFAMOVIM rows inserted by the
    // tests refer to.
    Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Empresa')"));
    Con().Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 1, 'Matriz')"));
  }

  TnPtrTeste<TnKivDMTarefa> FDM;
  TnRoteiroEditor FRoteiro;
  TnKivCriarEditorCampos FEditorAnterior;
};

TEST_P(Tarefa, NovoRegistroEhAnaliticoMensalESemanalDispensaOsMeses) {
  DS()->Append();
  // A new record starts analytic (type 2) and monthly (period 4).
  EXPECT_EQ(F("TIPOTAREFA")->AsInteger(), 2);
  EXPECT_EQ(F("PERIODOTAREFA")->AsInteger(), 4);
  EXPECT_EQ(Estado("PERIODOTAREFADIA").Caption, QStringLiteral("Dia Mês"));
  EXPECT_TRUE(Estado("PERIODOTAREFAMES").Required);
  EXPECT_TRUE(Estado("PERIODOTAREFAMES").Enabled);
  EXPECT_TRUE(Estado("PERIODOTAREFA").Required);
  // Months are set here so that the switch to weekly below can be seen to clear them.
  F("PERIODOTAREFAMES")->SetValue(QStringLiteral("1;2"));

  // Period 1 is weekly. Months are cleared, disabled and no longer required, while the day and
  // VCTOSABDOMFER stay enabled.
  F("PERIODOTAREFA")->SetValue(1);
  EXPECT_EQ(Estado("PERIODOTAREFADIA").Caption, QStringLiteral("Dia Semana"));
  EXPECT_TRUE(F("PERIODOTAREFAMES")->IsNull());
  EXPECT_FALSE(Estado("PERIODOTAREFAMES").Enabled);
  EXPECT_FALSE(Estado("PERIODOTAREFAMES").Required);
  EXPECT_TRUE(Estado("PERIODOTAREFADIA").Enabled);
  EXPECT_TRUE(Estado("VCTOSABDOMFER").Enabled);

  // The other captions, and the indefinite period that has no day.
  const std::pair<int, const char *> captions[] = {
      {2, "Dia Decêndio"}, {3, "Dia Quinzena"}, {0, "Dia Tarefa"}, {4, "Dia Mês"}};
  // For each period the day caption follows it. The day is disabled only for the indefinite period
  // 0, and months are required only for period 4.
  for (const auto &[periodo, caption] : captions) {
    F("PERIODOTAREFA")->SetValue(periodo);
    EXPECT_EQ(Estado("PERIODOTAREFADIA").Caption, QString::fromUtf8(caption)) << periodo;
    EXPECT_EQ(Estado("PERIODOTAREFADIA").Enabled, periodo != 0) << periodo;
    EXPECT_EQ(Estado("PERIODOTAREFAMES").Required, periodo == 4) << periodo;
  }
}

TEST_P(Tarefa, SinteticaZeraPeriodoDiaVencimentoEMesesEDesabilitaOsCampos) {
  DS()->Append();
  F("PERIODOTAREFAMES")->SetValue(QStringLiteral("3;6"));
  F("PERIODOTAREFADIA")->SetValue(10);
  F("VCTOSABDOMFER")->SetValue(2);
  F("CODIGOUSUARIORESP")->SetValue(1);
  for (const char *c : {"PERIODOTAREFA", "PERIODOTAREFADIA", "VCTOSABDOMFER", "PERIODOTAREFAMES", "CODIGOUSUARIORESP"})
    EXPECT_TRUE(Estado(c).Enabled) << c;

  // Turning the record into a title (type 1) resets the period, day and VCTOSABDOMFER to zero,
  // nulls the months and disables all five fields.
  F("TIPOTAREFA")->SetValue(1);
  EXPECT_EQ(F("PERIODOTAREFA")->AsInteger(), 0);
  // The period becomes 0, not null, so it still holds a value while it is no longer required.
  EXPECT_FALSE(F("PERIODOTAREFA")->IsNull());
  EXPECT_EQ(F("PERIODOTAREFADIA")->AsInteger(), 0);
  EXPECT_EQ(F("VCTOSABDOMFER")->AsInteger(), 0);
  EXPECT_TRUE(F("PERIODOTAREFAMES")->IsNull());
  for (const char *c : {"PERIODOTAREFA", "PERIODOTAREFADIA", "VCTOSABDOMFER", "PERIODOTAREFAMES", "CODIGOUSUARIORESP"})
    EXPECT_FALSE(Estado(c).Enabled) << c;
  EXPECT_FALSE(Estado("PERIODOTAREFA").Required);
  EXPECT_FALSE(Estado("PERIODOTAREFAMES").Required);

  // Back to analytic: the fields come back.
  F("TIPOTAREFA")->SetValue(2);
  EXPECT_TRUE(Estado("PERIODOTAREFA").Enabled);
  EXPECT_TRUE(Estado("CODIGOUSUARIORESP").Enabled);
  EXPECT_TRUE(Estado("PERIODOTAREFA").Required);
}

TEST_P(Tarefa, LimiteDoDiaPorPeriodo) {
  Inserir({1, 1, "1", "Pessoal"});
  struct Caso {
    int Periodo;
    int Dia;
    const char *Limite; // null: accepted
    const char *Caption;
  };
  // The day limits are 31 for monthly (4), 7 for weekly (1), 10 for decennial (2) and 15 for
  // fortnightly (3). Each pair tries the limit and one past it. Period 0 takes 40 without refusal.
  const Caso casos[] = {
      {4, 31, nullptr, nullptr},          {4, 32, "31", "Dia Mês"},       {1, 7, nullptr, nullptr},
      {1, 8, "7", "Dia Semana"},          {2, 10, nullptr, nullptr},      {2, 11, "10", "Dia Decêndio"},
      {3, 15, nullptr, nullptr},          {3, 16, "15", "Dia Quinzena"}, {0, 40, nullptr, nullptr},
  };
  // The code is raised before each case, so the nine cases use codes 11 to 19. The last case,
  // period 0, is code 19, which the query after the loop reads.
  int codigo = 10;
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << "período " << c.Periodo << " dia " << c.Dia);
    ++codigo;
    // The code is padded to two digits: code 11 gives classification "1.11". This puts every case
    // under title "1" without a clash.
    const QString classif = QStringLiteral("1.%1").arg(codigo, 2, 10, QLatin1Char('0'));
    // Preencher takes a const char*, so the Latin-1 bytes are held in cl for the whole call.
    const QByteArray cl = classif.toLatin1();
    Preencher({codigo, 2, cl.constData(), "Tarefa", c.Periodo, c.Dia, "1"});
    if (!c.Limite) {
      DS()->Post();
      EXPECT_EQ(Contar(QStringLiteral("CODIGOTAREFA = %1").arg(codigo)), 1);
      continue;
    }
    // nRecusaCampo runs the Post and returns the field refusal it raised, or null if nothing was
    // refused.
    auto e = nRecusaCampo([&] { DS()->Post(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NomeCampo(), QStringLiteral("PERIODOTAREFADIA"));
    // The message is nKivSValorPeriodoDiaInvalido filled with the limit and the caption. For
    // example, a monthly day of 32 gives the arguments "31" and "Dia Mês".
    EXPECT_EQ(e->Mensagem(), nFormat(nMsg(QStringLiteral("nKivSValorPeriodoDiaInvalido")),
                                     {QString::fromLatin1(c.Limite), QString::fromUtf8(c.Caption)}));
    EXPECT_TRUE(e->Mensagem().contains(QString::fromLatin1(c.Limite)));
    EXPECT_TRUE(e->Mensagem().contains(QString::fromUtf8(c.Caption)));
    // A refused Post keeps the record in insert state. Cancel is needed before the next Preencher
    // appends another one.
    EXPECT_EQ(DS()->State(), dsInsert);
    EXPECT_EQ(Contar(QStringLiteral("CODIGOTAREFA = %1").arg(codigo)), 0);
    DS()->Cancel();
  }
  // The indefinite task keeps no day.
  auto r = nAbrir(Con(), QStringLiteral("select PERIODOTAREFADIA, PERIODOTAREFAMES from TAREFA where CODIGOTAREFA = 19"));
  // The indefinite task was accepted with day 40, yet it is stored with day 0 and no months.
  EXPECT_EQ(r->Fields(0)->AsInteger(), 0);
  EXPECT_TRUE(r->Fields(1)->IsNull());
}

TEST_P(Tarefa, MensalExigeMesesEGuardaOsMarcados) {
  Inserir({1, 1, "1", "Pessoal"});
  // A monthly task on day 5 with a null months field, which Post refuses on PERIODOTAREFAMES.
  Preencher({2, 2, "1.01", "Folha", 4, 5, nullptr});
  auto e = nRecusaCampo([&] { DS()->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("PERIODOTAREFAMES"));
  EXPECT_EQ(e->Mensagem(), nMsg(QStringLiteral("nKivSMesOcorrenciaNulo")));
  EXPECT_TRUE(nExisteMsg(QStringLiteral("nKivSMesOcorrenciaNulo")));
  EXPECT_EQ(DS()->State(), dsInsert);

  // Ticking January, April, July and October in the month list.
  TnFraControle lista(ntcCheckListBox);
  // The list is filled from the months field's value list, joined with ';', and holds twelve
  // items.
  lista.SetListaValores(F("PERIODOTAREFAMES")->Definicao().ListaValores.join(QLatin1Char(';')));
  ASSERT_EQ(lista.Itens().size(), 12);
  // Items 0, 3, 6 and 9 are stored as "1;4;7;10", so item i stands for month i + 1.
  for (int i : {0, 3, 6, 9})
    lista.SetMarcado(i, true);
  F("PERIODOTAREFAMES")->SetValue(lista.GetAsString());
  DS()->Post();

  // A second data module reads the row back from the database, so the check covers what was saved
  // and not the edit buffer.
  auto outro = nCriarTeste<TnKivDMTarefa>(QStringLiteral("TnKivDMTarefa"));
  outro->nClientDataSet()->Open();
  ASSERT_TRUE(outro->nClientDataSet()->Locate(QStringLiteral("CODIGOTAREFA"), 2));
  EXPECT_EQ(outro->nClientDataSet()->FieldByName(QStringLiteral("PERIODOTAREFAMES"))->AsString(),
            QStringLiteral("1;4;7;10"));
}

TEST_P(Tarefa, TarefaDeFilialNaoViraSintetica) {
  Plano();
  Inserir({3, 2, "1.02", "Férias"});
  Filial();
  // Task 2 is now used by an establishment, and task 3 is not.
  Con().Executar(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA) values (1, 1, 2)"));

  Localizar(2);
  DS()->Edit();
  F("TIPOTAREFA")->SetValue(1);
  auto e = nRecusaCampo([&] { DS()->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("TIPOTAREFA"));
  EXPECT_EQ(e->Mensagem(), nMsg(QStringLiteral("nKivSAlteracaoTipoFiliais")));
  // The refusal leaves the record in edit, and the database keeps type 2 after Cancel.
  EXPECT_EQ(DS()->State(), dsEdit);
  DS()->Cancel();
  EXPECT_EQ(Contar(QStringLiteral("CODIGOTAREFA = 2 and TIPOTAREFA = 2")), 1);

  Localizar(3);
  DS()->Edit();
  F("TIPOTAREFA")->SetValue(1);
  DS()->Post();
  // The unused task becomes a title, and the register stores period 0 for it.
  EXPECT_EQ(Contar(QStringLiteral("CODIGOTAREFA = 3 and TIPOTAREFA = 1 and PERIODOTAREFA = 0")), 1);
}

// Types the text into the edit one key at a time, as the key-up handler sees it.
void Digitar(TnKivDMTarefa *dm, QLineEdit &edit, const QString &texto) {
  // Each character is appended before the handler runs, as it would be after a real key press.
  for (QChar c : texto) {
    edit.setText(edit.text() + c);
    // A '.' is sent as Key_Period and a digit d as Key_0 + d (Qt's digit keys are consecutive).
    // Anything else is sent as its upper-case code, so 'a' becomes 'A', which is Key_A.
    int tecla = c == QLatin1Char('.') ? int(Qt::Key_Period) : c.isDigit() ? int(Qt::Key_0) + c.digitValue()
                                                                          : int(c.toUpper().unicode());
    // The handler may rewrite the edit's text and cursor. The next character is appended to
    // whatever it left.
    dm->ClassifContaDoKeyUp(&edit, tecla, Qt::NoModifier);
  }
}

TEST_P(Tarefa, ClassificacaoDigitadaPelaMascara) {
  // Mask "9.99": a one-digit level followed by a two-digit level.
  Mascara(QStringLiteral("9.99"));
  int anteriores = 0;
  // The handler that was already on the field. It is counted to show that the register's key-up
  // still calls it on each key.
  FDM->FClassifOnKeyUp = [&](QObject *, int &, Qt::KeyboardModifiers) { ++anteriores; };
  QLineEdit edit;
  Digitar(FDM.get(), edit, QStringLiteral("1.1"));
  EXPECT_EQ(anteriores, 3) << "o tratador anterior do campo continua sendo chamado";
  DS()->Append();
  // Assigned through the mask, "1.1" is padded to "1.01".
  F("CLASSIFTAREFA")->SetText(edit.text());
  EXPECT_EQ(F("CLASSIFTAREFA")->AsString(), QStringLiteral("1.01"));

  // A letter: the handler leaves the text as it is.
  Digitar(FDM.get(), edit, QStringLiteral("A"));
  EXPECT_EQ(edit.text(), QStringLiteral("1.1A"));
  EXPECT_EQ(anteriores, 4);
  // The digits fill the level and open the next one; a full last level takes no more.
  edit.clear();
  // "1" fills the first level, and the handler opens the second. "2" and "3" then fill that level,
  // which gives "1.23" with the cursor at its end, 4.
  Digitar(FDM.get(), edit, QStringLiteral("123"));
  EXPECT_EQ(edit.text(), QStringLiteral("1.23"));
  EXPECT_EQ(edit.cursorPosition(), 4);
  // A letter that reached the field is refused on post.
  F("TIPOTAREFA")->SetValue(1);
  F("CLASSIFTAREFA")->SetValue(QStringLiteral("1A"));
  F("DESCRTAREFA")->SetValue(QStringLiteral("X"));
  F("DESCRTAREFARESUM")->SetValue(QStringLiteral("X"));
  auto e = nRecusaCampo([&] { DS()->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("CLASSIFTAREFA"));
  DS()->Cancel();

  // Without a mask: nothing changes, typed or assigned.
  Mascara(QVariant());
  // With the mask option null, SetText throws a plain EnErro with nKivSTarefaSemMascara. EnField
  // is caught first so that a field exception is told apart from it.
  DS()->Append();
  F("CLASSIFTAREFA")->SetValue(QStringLiteral("2"));
  try {
    F("CLASSIFTAREFA")->SetText(QStringLiteral("1.1"));
    ADD_FAILURE() << "aceitou sem máscara";
  } catch (const EnField &) {
    ADD_FAILURE() << "deve ser uma exceção simples";
  } catch (const EnErro &erro) {
    EXPECT_EQ(erro.Mensagem(), nMsg(QStringLiteral("nKivSTarefaSemMascara")));
  }
  EXPECT_EQ(F("CLASSIFTAREFA")->AsString(), QStringLiteral("2"));
  edit.setText(QStringLiteral("1.1"));
  // Without a mask the key-up handler throws as well, and it leaves the edit's text as it was.
  int tecla = Qt::Key_1;
  EXPECT_THROW(FDM->ClassifContaDoKeyUp(&edit, tecla, Qt::NoModifier), EnErro);
  EXPECT_EQ(edit.text(), QStringLiteral("1.1"));
}

TEST_P(Tarefa, ClassificacaoConferidaAoGravarEAoExcluir) {
  Plano();
  Inserir({3, 2, "1.02", "Férias"});
  // "1.01" already belongs to task 2, so the duplicate is refused with "Conta existente!".
  Preencher({4, 2, "1.01", "Outra"});
  auto e = nRecusaCampo([&] { DS()->Post(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("CLASSIFTAREFA"));
  EXPECT_EQ(e->Mensagem(), QStringLiteral("Conta existente!"));
  DS()->Cancel();
  EXPECT_EQ(Contar(), 3);

  // Missing title, and a one-level analytic task.
  const std::pair<const char *, const char *> recusas[] = {{"2.01", "Falta conta título nivel anterior!"},
                                                           {"3", "Contas c/ 1 nível devem ser Título!"},
                                                           {"1.01.001", "Falta conta título!"}};
  for (const auto &[classif, msg] : recusas) {
    Preencher({5, 2, classif, "Outra"});
    auto r = nRecusaCampo([&] { DS()->Post(); });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Mensagem(), QString::fromUtf8(msg)) << classif;
    DS()->Cancel();
  }
  EXPECT_EQ(Contar(), 3);

  // A title with subordinates.
  Localizar(1);
  // Title 1 still has "1.01" and "1.02" under it, so its delete is refused and the row stays.
  auto d = nRecusaCampo([&] { DS()->Delete(); });
  ASSERT_TRUE(d);
  EXPECT_EQ(d->NomeCampo(), QStringLiteral("CLASSIFTAREFA"));
  EXPECT_EQ(d->Mensagem(), QStringLiteral("Conta com subordinadas no plano!"));
  EXPECT_EQ(Contar(QStringLiteral("CODIGOTAREFA = 1")), 1);

  // A task deleted leaves the chart: its classification may be used again.
  Localizar(3);
  DS()->Delete();
  EXPECT_EQ(Contar(QStringLiteral("CODIGOTAREFA = 3")), 0);
  // Reusing "1.02" after the delete is accepted, which leaves codes 1, 2 and 6.
  Inserir({6, 2, "1.02", "Férias de novo"});
  EXPECT_EQ(Contar(), 3);
}

TEST_P(Tarefa, TarefaEmUsoNaoEhExcluida) {
  Plano();
  Inserir({3, 2, "1.02", "Férias"});
  Inserir({4, 2, "1.03", "Rescisão"});
  Filial();
  // Task 2 is used by an establishment and task 3 by a movement. Both deletes are refused with
  // nKivSTarefaEmUso.
  Con().Executar(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA) values (1, 1, 2)"));
  Con().Executar(QStringLiteral("insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA) "
                                "values (1, 1, 3, :d)"),
                 QVariantList{QDate(2024, 5, 10)});
  for (int codigo : {2, 3}) {
    SCOPED_TRACE(codigo);
    Localizar(codigo);
    auto e = nRecusaCampo([&] { DS()->Delete(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NomeCampo(), QStringLiteral("CLASSIFTAREFA"));
    EXPECT_EQ(e->Mensagem(), nMsg(QStringLiteral("nKivSTarefaEmUso")));
    EXPECT_TRUE(nExisteMsg(QStringLiteral("nKivSTarefaEmUso")));
    EXPECT_EQ(Contar(QStringLiteral("CODIGOTAREFA = %1").arg(codigo)), 1);
    // The refused row is still in the open dataset, not only in the table.
    EXPECT_TRUE(DS()->Locate(QStringLiteral("CODIGOTAREFA"), codigo)) << "a linha continua na tela";
  }
  Localizar(4);
  DS()->Delete();
  EXPECT_EQ(Contar(), 3);
}

TEST_P(Tarefa, DetalheTarefaDefineOsCamposExtras) {
  Plano();
  FRoteiro.Salvar = {{QStringLiteral("pNumeroGuia"), QStringLiteral("Número da Guia")},
                     {QStringLiteral("pValorPago"), QStringLiteral("Valor Pago")}};
  // A title has no extra fields.
  Localizar(1);
  // A title opens no editor: the factory is not called and the record stays in browse.
  FDM->DetalheTarefaClick();
  EXPECT_EQ(FRoteiro.Criados, 0);
  EXPECT_EQ(DS()->State(), dsBrowse);

  Localizar(2);
  // For the analytic task one editor is made and loaded with an empty set. Its OK puts the record
  // in edit with CAMPOTAREFA filled, and the test posts it.
  FDM->DetalheTarefaClick();
  EXPECT_EQ(FRoteiro.Criados, 1);
  EXPECT_TRUE(FRoteiro.AliasesRecebidos.isEmpty());
  EXPECT_EQ(DS()->State(), dsEdit);
  EXPECT_FALSE(F("CAMPOTAREFA")->AsString().isEmpty());
  DS()->Post();

  auto outro = nCriarTeste<TnKivDMTarefa>(QStringLiteral("TnKivDMTarefa"));
  outro->nClientDataSet()->Open();
  ASSERT_TRUE(outro->nClientDataSet()->Locate(QStringLiteral("CODIGOTAREFA"), 2));
  const QString gravado = outro->nClientDataSet()->FieldByName(QStringLiteral("CAMPOTAREFA"))->AsString();
  TnpqPowerParam conjunto;
  // The saved text is parsed back into a set: two items, in the order they were saved.
  conjunto.CriarObjeto(gravado);
  ASSERT_EQ(conjunto.Count(), 2);
  EXPECT_EQ(conjunto.Items(0)->Alias(), QStringLiteral("pNumeroGuia"));
  EXPECT_EQ(conjunto.Items(0)->Caption(), QStringLiteral("Número da Guia"));
  EXPECT_EQ(conjunto.Items(1)->Alias(), QStringLiteral("pValorPago"));

  // Opened again with the two items; Cancel changes nothing.
  FRoteiro.Resultado = 2;
  FRoteiro.Salvar = {{QStringLiteral("pOutro"), QStringLiteral("Outro")}};
  outro->DetalheTarefaClick();
  EXPECT_EQ(FRoteiro.AliasesRecebidos, (QStringList{QStringLiteral("pNumeroGuia"), QStringLiteral("pValorPago")}));
  EXPECT_EQ(outro->nClientDataSet()->State(), dsBrowse);
  EXPECT_EQ(outro->nClientDataSet()->FieldByName(QStringLiteral("CAMPOTAREFA"))->AsString(), gravado);

  // OK again replaces the items rather than adding to them.
  FRoteiro.Resultado = 1;
  outro->DetalheTarefaClick();
  conjunto.CriarObjeto(outro->nClientDataSet()->FieldByName(QStringLiteral("CAMPOTAREFA"))->AsString());
  ASSERT_EQ(conjunto.Count(), 1);
  EXPECT_EQ(conjunto.Items(0)->Alias(), QStringLiteral("pOutro"));
}

TEST_P(Tarefa, ConsultaMontaOTextoDaClassificacao) {
  Plano();
  auto dc = nCriarTeste<TnKivDCTarefa>(QStringLiteral("TnKivDCTarefa"));
  ASSERT_TRUE(dc);
  // Configured before opening, so the computed text and labels are read from a configured
  // consultation.
  dc->AntesConfigurar(nullptr);
  TnClientDataSet *c = dc->nClientDataSet();
  c->Open();
  TnField *descr = c->FieldByName(QStringLiteral("DESCRTAREFA"));
  TnField *tipo = c->FieldByName(QStringLiteral("TIPOTAREFA"));
  ASSERT_TRUE(c->Locate(QStringLiteral("CODIGOTAREFA"), 1));
  // A title's text is its classification, five spaces, then the description. The type column shows
  // "S" for a title and a blank for an analytic task.
  EXPECT_EQ(descr->AsString(), QStringLiteral("1     Pessoal"));
  EXPECT_EQ(descr->DisplayText(), QStringLiteral("1     Pessoal"));
  EXPECT_EQ(tipo->DisplayText(), QStringLiteral("S"));
  ASSERT_TRUE(c->Locate(QStringLiteral("CODIGOTAREFA"), 2));
  // An analytic task's text has "  .  " between classification and description. On display the '.'
  // is blanked, which gives five spaces.
  EXPECT_EQ(descr->AsString(), QStringLiteral("1.01  .  Folha"));
  EXPECT_EQ(descr->DisplayText(), QStringLiteral("1.01     Folha"));
  EXPECT_EQ(tipo->DisplayText(), QStringLiteral(" "));
  EXPECT_EQ(descr->DisplayLabel(), QStringLiteral("Classificação / Descrição"));
  EXPECT_EQ(tipo->DisplayLabel(), QStringLiteral("S/A"));
  EXPECT_FALSE(dc->EstadoCampo(QStringLiteral("CLASSIFTAREFA")).Visible);

  // A row the register posts reaches the open consultation with the same text.
  Inserir({3, 1, "2", "Fiscal"});
  // This description holds a marker of its own. Only the first one is blanked on display.
  Inserir({4, 2, "2.01", "Apuração  .  ICMS"});
  ASSERT_TRUE(c->Locate(QStringLiteral("CODIGOTAREFA"), 3));
  EXPECT_EQ(descr->AsString(), QStringLiteral("2     Fiscal"));
  ASSERT_TRUE(c->Locate(QStringLiteral("CODIGOTAREFA"), 4));
  EXPECT_EQ(descr->AsString(), QStringLiteral("2.01  .  Apuração  .  ICMS"));
  // Only the first marker is blanked.
  EXPECT_EQ(descr->DisplayText(), QStringLiteral("2.01     Apuração  .  ICMS"));
  Localizar(4);
  DS()->Edit();
  F("DESCRTAREFA")->SetValue(QStringLiteral("ICMS"));
  DS()->Post();
  ASSERT_TRUE(c->Locate(QStringLiteral("CODIGOTAREFA"), 4));
  EXPECT_EQ(descr->AsString(), QStringLiteral("2.01  .  ICMS"));
  // The edit of task 4 replaced its text and did not add a row: four rows, as posted.
  EXPECT_EQ(c->RecordCount(), 4);
}

TEST_P(Tarefa, CodigoDaTarefaEntre1E9999EProximoCodigoLivre) {
  Inserir({1, 1, "1", "Pessoal"});
  Inserir({5, 2, "1.01", "Folha"});
  DS()->Append();
  // With codes 1 and 5 taken, the new code is 6. It follows the highest code rather than filling
  // the gap at 2.
  EXPECT_EQ(F("CODIGOTAREFA")->AsInteger(), 6);
  DS()->Cancel();

  // Codes 0 and 10000 are refused, and 9999 is accepted. Every case uses "1.02", which is never
  // posted twice, since the refused ones are cancelled.
  const std::pair<int, bool> casos[] = {{0, false}, {10000, false}, {9999, true}};
  for (const auto &[codigo, aceito] : casos) {
    SCOPED_TRACE(codigo);
    Preencher({codigo, 2, "1.02", "Férias"});
    if (aceito) {
      DS()->Post();
      EXPECT_EQ(Contar(QStringLiteral("CODIGOTAREFA = %1").arg(codigo)), 1);
      continue;
    }
    auto e = nRecusaCampo([&] { DS()->Post(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NomeCampo(), QStringLiteral("CODIGOTAREFA"));
    EXPECT_EQ(e->Mensagem(), QStringLiteral("Código da tarefa inválido!"));
    DS()->Cancel();
  }
  // The rows left are codes 1, 5 and 9999.
  EXPECT_EQ(Contar(), 3);
}

// Runs each TEST_P of Tarefa once for every database the macro sets up.
KIV_TESTE_BANCOS(Tarefa);

// ---------------------------------------------------------------- classes

TEST(TarefaClasses, AcoesDeMenuSoDoModuloKiv) {
  // The two module sets differ only in npmnKiv, which sem swaps for npmnXWB.
  const TnPerModulos com{npmnQev, npmnKiv, npmnVug};
  const TnPerModulos sem{npmnQev, npmnVug, npmnXWB};
  const TnAcaoMenuEsperada esperadas[] = {
      {.Classe = QStringLiteral("TnKivDMTarefa"), .Tipo = ntoCadastro, .Caption = QStringLiteral("Tarefas"),
       .Categoria = QStringLiteral("10 Cadastros\\10 Tarefas"), .Indice = 10, .Atalho = scShift + scCtrl + 'T',
       .Imagem = 165, .Com = com, .Sem = sem},
      {.Classe = QStringLiteral("TnKivDCTarefa"), .Tipo = ntoConsulta, .Caption = QStringLiteral("Tarefas"),
       .Categoria = QStringLiteral("01 Cadastros\\05 Tarefas\\00 Consultas"), .Indice = 20, .CriarMenu = false,
       .ControlaDireito = false, .Com = com, .Sem = sem},
      {.Classe = QStringLiteral("TnKivDCTarefaRelatorio"), .Tipo = ntoConsulta, .Caption = QStringLiteral("Tarefas"),
       .Categoria = QStringLiteral("01 Cadastros\\05 Tarefas\\00 Consultas"), .Indice = 25, .CriarMenu = false,
       .ControlaDireito = false, .Com = com, .Sem = sem},
  };
  // Each expected action is checked on its own against its class, with the Com and Sem module sets
  // it names.
  for (const TnAcaoMenuEsperada &e : esperadas)
    nConferirAcaoMenu(e);
}

TEST(TarefaClasses, RegistroListaORelatorioEConsultaRelatorioRotulaOTipo) {
  auto dm = nCriarTeste<TnKivDMTarefa>(QStringLiteral("TnKivDMTarefa"));
  ASSERT_TRUE(dm);
  EXPECT_EQ(dm->nClientDataSet()->Relatorios, QStringList{QStringLiteral("nKivRRTarefa")});
  EXPECT_EQ(dm->nClientDataSet()->CadCons(), QStringLiteral("nKivDCTarefa"));
  // The register keeps CAMPOTAREFA hidden; it is edited only through DetalheTarefaClick.
  EXPECT_FALSE(dm->nClientDataSet()->FieldByName(QStringLiteral("CAMPOTAREFA"))->Visible());

  auto rel = nCriarTeste<TnKivDCTarefaRelatorio>(QStringLiteral("TnKivDCTarefaRelatorio"));
  ASSERT_TRUE(rel);
  EXPECT_EQ(rel->nClientDataSet()->CadCons(), QStringLiteral("nKivDMTarefa"));
  EXPECT_EQ(rel->nClientDataSet()->TipoForm, ntfConGrid);
  // Configured before the labels are read. The report consultation labels the type "T/A" and shows
  // "T" for a title, where the plain consultation shows "S/A" and "S".
  rel->AntesConfigurar(nullptr);
  TnField *tipo = rel->nClientDataSet()->FieldByName(QStringLiteral("TIPOTAREFA"));
  EXPECT_EQ(tipo->DisplayLabel(), QStringLiteral("T/A"));
  EXPECT_EQ(tipo->Definicao().CaptionDoValor(QStringLiteral("1")), QStringLiteral("T"));
  EXPECT_EQ(tipo->Definicao().CaptionDoValor(QStringLiteral("2")), QStringLiteral(" "));
}

} // namespace

} // namespace test_tarefa
