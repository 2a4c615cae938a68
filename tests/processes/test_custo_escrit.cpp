// The office cost plan and its allocation to departments, on SQLite and
// PostgreSQL: the plan's hierarchy, mask and typing, titles without value or
// department (headless and with the form), a cost in use, the consultation's
// indented text; the allocation's 100 % rule in exact hundredths (headless
// and with the form, by the posted row's own cost), the total frame under its
// form, the allocation consultation that follows the register; the menus.
#include "nAction_U.h"
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormat_U.h"
#include "nFraControle_U.h"
#include "nFrmConGridPlanos_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDCCustoEscritDepart_U.h"
#include "nKivDCCustoEscrit_U.h"
#include "nKivDMCustoEscritDepart_U.h"
#include "nKivDMCustoEscrit_U.h"
#include "nKivFCCustoEscrit_U.h"
#include "nMensagens_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "nTesteModal.h"
#include "nTesteRecusa.h"
#include "nTnControle_U.h"
#include "nVinculoFormDM_U.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_custo_escrit {

namespace {

// Each direct SQL read and write in this file goes through the connection returned here by
// nDMConexao().
TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

// Literals passed here use a dot as the decimal separator, as in "1500.5" or "0.01". The expected
// display texts in the tests use a comma instead.
TnBCD bcd(const char *texto) { return TnBCD::DeTexto(QString::fromLatin1(texto)); }

// One column of one stored row, as text ("" for Null).
QString Ler(const QString &sql) {
  auto r = nAbrir(Con(), sql);
  // A missing row gives the marker "<nenhuma>". A Null column gives an empty string. This lets a
  // test tell a deleted row from one whose column is Null.
  if (r->Eof())
    return QStringLiteral("<nenhuma>");
  // Only the first column of the first row is read; any further rows are ignored.
  return r->Fields(0)->IsNull() ? QString() : r->Fields(0)->AsString();
}

// A count(*) query without grouping yields exactly one row, so the "<nenhuma>" marker cannot reach
// toInt here.
int Contar(const QString &tabela) { return Ler(QStringLiteral("select count(*) from ") + tabela).toInt(); }

// Parameterised fixture. KIV_TESTE_BANCOS at the end of the test list instantiates every TEST_P
// below once per database parameter.
class CustoEscrit : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }

  void SetUp() override {
    TnTesteBanco::SetUp();
    // Returning here keeps the mask update and department inserts from running on a skipped
    // database or after the base setup has already failed.
    if (IsSkipped() || HasFatalFailure())
      return;
    // The mask "9.99" is what the tests below rely on. With it, typed "123" becomes "1.23" and the
    // text "1.1" is stored as "1.01".
    Mascara(QStringLiteral("9.99"));
    // Departments 1 to 3 all start with percentage 0 and module -1. They serve as targets for
    // allocations and for the plan's department column. SomaExataEmCentesimos adds a fourth.
    for (int d = 1; d <= 3; ++d)
      Con().Executar(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, "
                                    "PERCENTUALRATEIO, CODIGOMODULO) values (:c, :d, 0, -1)"),
                     TnParams{{QStringLiteral("c"), d}, {QStringLiteral("d"), QStringLiteral("Depto %1").arg(d)}});
  }

  static void Mascara(const QVariant &mascara) {
    // The update has no where clause, so it sets the mask on every OPCAOSISTEMA row. The mask-less
    // test passes an empty QVariant here.
    Con().Executar(QStringLiteral("update OPCAOSISTEMA set MASCCLASSIFCUSTOESCRIT = :m"),
                   TnParams{{QStringLiteral("m"), mascara}});
  }
  // A cost written outside the register.
  static void CustoDireto(int codigo, int tipo, const char *classif, const char *descr) {
    // The value is fixed at 0 and CODIGODPTOESCRIT is left out of the insert. No mask, hierarchy
    // or type rule is applied, so tests can build plans the register would not be asked to check.
    Con().Executar(QStringLiteral("insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, "
                                  "DESCRCUSTOESCRIT, VALORCUSTO) values (:c, :t, :cl, :d, 0)"),
                   TnParams{{QStringLiteral("c"), codigo},
                            {QStringLiteral("t"), tipo},
                            {QStringLiteral("cl"), QString::fromLatin1(classif)},
                            {QStringLiteral("d"), QString::fromUtf8(descr)}});
  }
  // Inserts one allocation row directly, without the allocation register and its 100 % rule. The
  // typed TnQuery parameters bind the percentage as a TnBCD rather than as text.
  static void RateioDireto(int custo, int dpto, const char *percentual) {
    TnQuery q;
    q.SetSQL(QStringLiteral("insert into CUSTOESCRITDEPART (CODIGOCUSTOESCRIT, CODIGODPTOESCRIT, PERCENTUALRATEIO) "
                            "values (:c, :d, :p)"));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(custo);
    q.ParamByName(QStringLiteral("d")).SetAsInteger(dpto);
    q.ParamByName(QStringLiteral("p")).SetAsBCD(bcd(percentual));
    q.ExecSQL();
  }
  static QString Rateio(int custo, int dpto) {
    // Returns the stored percentage as text, or "<nenhuma>" when the cost/department pair has no
    // row. Both keys are formatted into the SQL with arg().
    return Ler(QStringLiteral("select PERCENTUALRATEIO from CUSTOESCRITDEPART where CODIGOCUSTOESCRIT = %1 and "
                              "CODIGODPTOESCRIT = %2")
                   .arg(custo)
                   .arg(dpto));
  }
};

// ---------------------------------------------------------------- cost plan

// The plan register as a process creates it (CriarDM), rows opened.
struct TnPlano {
  TnPlano() : R(QStringLiteral("TnKivDMCustoEscrit")) {
    // Opening only when the register was created lets each test fail on ASSERT_TRUE(p.R.DM)
    // instead of dereferencing a null register here.
    if (R.DM)
      R.DS()->Open();
  }
  // Looks up a field of the register's dataset by its Latin-1 name.
  TnField *F(const char *nome) const { return R.DS()->FieldByName(QString::fromLatin1(nome)); }
  // Fills a new record; `valor` null leaves the default.
  void Preencher(int tipo, const char *classif, const char *descr, const char *valor = nullptr,
                 std::optional<int> dpto = {}) {
    // Leaves the record appended but not posted. Inserir then posts it, and the hierarchy test
    // posts it inside nRecusaCampo and cancels after each refusal.
    R.DS()->Append();
    F("TIPOCUSTOESCRIT")->SetValue(tipo);
    F("CLASSIFCUSTOESCRIT")->SetValue(QString::fromLatin1(classif));
    F("DESCRCUSTOESCRIT")->SetValue(QString::fromUtf8(descr));
    // With no text the field keeps its default; a title inserted this way is read back as 0.0000.
    if (valor)
      F("VALORCUSTO")->SetAsBCD(bcd(valor));
    // Without a department the field is not touched at all.
    if (dpto)
      F("CODIGODPTOESCRIT")->SetValue(*dpto);
  }
  int Inserir(int tipo, const char *classif, const char *descr, const char *valor = nullptr,
              std::optional<int> dpto = {}) {
    Preencher(tipo, classif, descr, valor, dpto);
    // The key is read from the appended record before Post. Tests later pass this number to Locate
    // to return to the same row.
    const int codigo = F("CODIGOCUSTOESCRIT")->AsInteger();
    R.DS()->Post();
    return codigo;
  }
  TnDMTeste<TnKivDMCustoEscrit> R;
};

QString Custo(const char *coluna, const char *classif) {
  // The column name and classification are spliced into the SQL text; only literals from this file
  // reach it.
  return Ler(QStringLiteral("select %1 from CUSTOESCRIT where CLASSIFCUSTOESCRIT = '%2'")
                 .arg(QLatin1String(coluna), QLatin1String(classif)));
}

TEST_P(CustoEscrit, PlanoGravaTitulosEContasEAConsultaMostraRecuado) {
  TnPlano p;
  ASSERT_TRUE(p.R.DM);
  // The type defaults to 2. In these tests 1 is a title and 2 an account, which the hierarchy
  // messages below bear out.
  EXPECT_EQ(p.F("TIPOCUSTOESCRIT")->Definicao().Padrao.toInt(), 2);
  p.Inserir(1, "1", "Pessoal");
  p.Inserir(2, "1.01", "Salários", "1500.5");
  EXPECT_EQ(Contar(QStringLiteral("CUSTOESCRIT")), 2);
  // The title had no value given and is stored as zero with four decimals.
  EXPECT_EQ(TnBCD::DeTexto(Custo("VALORCUSTO", "1")).ToString(), QStringLiteral("0.0000"));
  EXPECT_EQ(TnBCD::DeTexto(Custo("VALORCUSTO", "1.01")).ToString(), QStringLiteral("1500.5000"));
  // The field's display uses a comma and four decimals, so "1500.5" shows as "1500,5000".
  EXPECT_EQ(p.F("VALORCUSTO")->DisplayText(), QStringLiteral("1500,5000"));

  auto dc = nCriarTeste<TnKivDCCustoEscrit>(QStringLiteral("TnKivDCCustoEscrit"));
  ASSERT_TRUE(dc);
  // AntesConfigurar is called with no owner before the consultation's dataset is opened.
  dc->AntesConfigurar(nullptr);
  TnClientDataSet *c = dc->nClientDataSet();
  c->Open();
  TnField *texto = c->FieldByName(QStringLiteral("DESCRCUSTOESCRIT"));
  TnField *tipo = c->FieldByName(QStringLiteral("TIPOCUSTOESCRIT"));
  ASSERT_TRUE(c->Locate(QStringLiteral("CLASSIFCUSTOESCRIT"), QStringLiteral("1")));
  // A title's text is its classification padded with spaces and then the description: "1" plus
  // five spaces plus "Pessoal".
  EXPECT_EQ(texto->AsString(), QStringLiteral("1     Pessoal"));
  // The type column displays "S" for a title and a single space for an account.
  EXPECT_EQ(tipo->DisplayText(), QStringLiteral("S"));
  ASSERT_TRUE(c->Locate(QStringLiteral("CLASSIFCUSTOESCRIT"), QStringLiteral("1.01")));
  // An account's stored text has a "." between the padded classification and the description. Its
  // display text shows spaces in that place instead.
  EXPECT_EQ(texto->AsString(), QStringLiteral("1.01  .  Salários"));
  EXPECT_EQ(texto->DisplayText(), QStringLiteral("1.01     Salários"));
  EXPECT_EQ(tipo->DisplayText(), QStringLiteral(" "));
  EXPECT_EQ(texto->DisplayLabel(), QStringLiteral("Classificação / Descrição"));
  EXPECT_EQ(tipo->DisplayLabel(), QStringLiteral("S/A"));
  // The classification is already part of the combined text, so its own column stays hidden.
  EXPECT_FALSE(dc->EstadoCampo(QStringLiteral("CLASSIFCUSTOESCRIT")).Visible);

  // Posted in the register, the row reaches the open consultation as its
  // SELECT would have built it.
  p.Inserir(2, "1.02", "Aluguel");
  // The consultation is not reopened; the row posted through the register must appear in it,
  // raising the count from 2 to 3.
  ASSERT_TRUE(c->Locate(QStringLiteral("CLASSIFCUSTOESCRIT"), QStringLiteral("1.02")));
  EXPECT_EQ(texto->AsString(), QStringLiteral("1.02  .  Aluguel"));
  EXPECT_EQ(c->RecordCount(), 3);

  // Its form: the plan grid on the classification and type columns.
  std::unique_ptr<QWidget> form(nCriarFormDM(dc.get()));
  auto *plano = qobject_cast<TnKivFCCustoEscrit *>(form.get());
  ASSERT_NE(plano, nullptr);
  EXPECT_EQ(plano->CampoClassif(), QStringLiteral("CLASSIFCUSTOESCRIT"));
  EXPECT_EQ(plano->CampoTipo(), QStringLiteral("TIPOCUSTOESCRIT"));
  // One search index, written as "label=field".
  EXPECT_EQ(plano->Indices(), QStringList{QStringLiteral("Classificação / Descrição=DESCRCUSTOESCRIT")});
}

// Types the text into the edit one key at a time, as the key-up handler sees it.
void Digitar(TnKivDMCustoEscrit *dm, QLineEdit &edit, const QString &texto) {
  // Each character is added to the edit's text before the handler runs, as a real key-up sees it.
  for (QChar c : texto) {
    edit.setText(edit.text() + c);
    // A dot maps to Key_Period and a digit to Key_0 plus its value. Any other character maps to
    // its upper-case code, which for letters equals the Qt key code.
    int tecla = c == QLatin1Char('.') ? int(Qt::Key_Period) : c.isDigit() ? int(Qt::Key_0) + c.digitValue()
                                                                          : int(c.toUpper().unicode());
    dm->ClassifContaDoKeyUp(&edit, tecla, Qt::NoModifier);
  }
}

TEST_P(CustoEscrit, ClassificacaoPelaMascaraDoPlanoDeCustos) {
  TnPlano p;
  ASSERT_TRUE(p.R.DM);
  int anteriores = 0;
  // Counts calls to the handler the register had chained before. It runs once per key, so three
  // digits give 3.
  p.R->FClassifOnKeyUp = [&](QObject *, int &, Qt::KeyboardModifiers) { ++anteriores; };
  QLineEdit edit;
  Digitar(p.R.DM, edit, QStringLiteral("123"));
  // Typed "123" through mask "9.99" becomes "1.23", and the cursor ends at 4, after the last
  // character.
  EXPECT_EQ(edit.text(), QStringLiteral("1.23"));
  EXPECT_EQ(edit.cursorPosition(), 4);
  EXPECT_EQ(anteriores, 3);
  Digitar(p.R.DM, edit, QStringLiteral("A"));
  EXPECT_EQ(edit.text(), QStringLiteral("1.23A")) << "uma letra não muda nada";

  p.R.DS()->Append();
  // Text assigned to the field goes through the same mask: "1.1" fills the second level to two
  // digits and is stored as "1.01".
  p.F("CLASSIFCUSTOESCRIT")->SetText(QStringLiteral("1.1"));
  EXPECT_EQ(p.F("CLASSIFCUSTOESCRIT")->AsString(), QStringLiteral("1.01"));

  // Without a mask: typed or assigned, an error of its own and nothing changes.
  Mascara(QVariant());
  try {
    p.F("CLASSIFCUSTOESCRIT")->SetText(QStringLiteral("2.2"));
    ADD_FAILURE() << "aceitou sem máscara";
  } catch (const EnField &) {
    ADD_FAILURE() << "deve ser uma exceção simples";
  } catch (const EnErro &erro) {
    EXPECT_EQ(erro.Mensagem(), nMsg(QStringLiteral("nKivSCustoEscritSemMascara")));
  }
  // The refused assignment leaves the previous "1.01" in the field.
  EXPECT_EQ(p.F("CLASSIFCUSTOESCRIT")->AsString(), QStringLiteral("1.01"));
  edit.setText(QStringLiteral("1.1"));
  int tecla = Qt::Key_1;
  try {
    // The key-up handler also raises the no-mask message and leaves the edit's text as typed.
    p.R->ClassifContaDoKeyUp(&edit, tecla, Qt::NoModifier);
    ADD_FAILURE() << "aceitou sem máscara";
  } catch (const EnErro &erro) {
    EXPECT_EQ(erro.Mensagem(), nMsg(QStringLiteral("nKivSCustoEscritSemMascara")));
  }
  EXPECT_EQ(edit.text(), QStringLiteral("1.1"));
  // The message key resolves to a real text, so the equalities above do not compare two unresolved
  // keys.
  EXPECT_NE(nMsg(QStringLiteral("nKivSCustoEscritSemMascara")), QStringLiteral("nKivSCustoEscritSemMascara"));
}

TEST_P(CustoEscrit, TituloGravadoSemValorESemDepartamentoSemFormulario) {
  TnPlano p;
  ASSERT_TRUE(p.R.DM);
  p.Inserir(1, "1", "Pessoal");
  // An account with value 10 and department 2.
  const int codigo = p.Inserir(2, "1.01", "Salários", "10", 2);
  EXPECT_EQ(Custo("CODIGODPTOESCRIT", "1.01"), QStringLiteral("2"));
  // The value field is enabled while the row is an account.
  EXPECT_TRUE(p.R->EstadoCampo(QStringLiteral("VALORCUSTO")).Enabled);
  ASSERT_TRUE(p.R.DS()->Locate(QStringLiteral("CODIGOCUSTOESCRIT"), codigo));
  p.R.DS()->Edit();
  // Turning the account into a title disables its value and department fields at once, before any
  // post.
  p.F("TIPOCUSTOESCRIT")->SetValue(1);
  EXPECT_FALSE(p.R->EstadoCampo(QStringLiteral("VALORCUSTO")).Enabled);
  EXPECT_FALSE(p.R->EstadoCampo(QStringLiteral("CODIGODPTOESCRIT")).Enabled);
  p.R.DS()->Post();
  // After the post, the title is stored with value 0, no department and type 1.
  EXPECT_EQ(TnBCD::DeTexto(Custo("VALORCUSTO", "1.01")).ToString(), QStringLiteral("0.0000"));
  EXPECT_EQ(Custo("CODIGODPTOESCRIT", "1.01"), QString());
  EXPECT_EQ(Custo("TIPOCUSTOESCRIT", "1.01"), QStringLiteral("1"));
}

TEST_P(CustoEscrit, HierarquiaConferidaAoGravarEAoExcluir) {
  TnPlano p;
  ASSERT_TRUE(p.R.DM);
  const int titulo = p.Inserir(1, "1", "Pessoal");
  const int conta = p.Inserir(2, "1.01", "Salários");

  // One refused post per case: the type, the classification typed, and the exact message expected
  // on CLASSIFCUSTOESCRIT.
  struct TnCaso {
    int Tipo;
    const char *Classif;
    const char *Mensagem;
  };
  // With title "1" and account "1.01" stored, each case breaks one rule. "1.01" is a duplicate. A
  // single-level "2" must be a title. "3.01" has no title "3". "1.01.01" sits under an account.
  // "1" repeats the title's classification.
  const TnCaso casos[] = {
      {2, "1.01", "Custo existente!"},
      {2, "2", "Custo c/ 1 nível devem ser Título!"},
      {2, "3.01", "Falta Custo título nivel anterior!"},
      {2, "1.01.01", "Falta Custo título!"},
      {2, "1", "Classificação já existe para conta título!"},
  };
  for (const TnCaso &caso : casos) {
    SCOPED_TRACE(caso.Classif);
    p.Preencher(caso.Tipo, caso.Classif, "Outra");
    auto e = nRecusaCampo([&] { p.R.DS()->Post(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NomeCampo(), QStringLiteral("CLASSIFCUSTOESCRIT"));
    EXPECT_EQ(e->Mensagem(), QString::fromUtf8(caso.Mensagem));
    // Cancel drops the refused record so the next case's Append starts from browse.
    p.R.DS()->Cancel();
  }
  // None of the refused cases reached the table.
  EXPECT_EQ(Contar(QStringLiteral("CUSTOESCRIT")), 2);

  // Its own classification is no duplicate when only the description changes.
  ASSERT_TRUE(p.R.DS()->Locate(QStringLiteral("CODIGOCUSTOESCRIT"), conta));
  p.R.DS()->Edit();
  p.F("DESCRCUSTOESCRIT")->SetValue(QStringLiteral("Salários e encargos"));
  p.R.DS()->Post();
  EXPECT_EQ(Custo("DESCRCUSTOESCRIT", "1.01"), QStringLiteral("Salários e encargos"));

  ASSERT_TRUE(p.R.DS()->Locate(QStringLiteral("CODIGOCUSTOESCRIT"), titulo));
  // A title with an account under it cannot be deleted, and the row count stays at 2.
  auto e = nRecusaCampo([&] { p.R.DS()->Delete(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("CLASSIFCUSTOESCRIT"));
  EXPECT_EQ(e->Mensagem(), QStringLiteral("Custo com subordinadas no plano!"));
  EXPECT_EQ(Contar(QStringLiteral("CUSTOESCRIT")), 2);
}

TEST_P(CustoEscrit, CustoEmUsoNaoEExcluido) {
  TnPlano p;
  ASSERT_TRUE(p.R.DM);
  p.Inserir(1, "1", "Pessoal");
  const int conta = p.Inserir(2, "1.01", "Salários");
  const int livre = p.Inserir(2, "1.02", "Aluguel");
  // Cost "1.01" now has an allocation row, which is what blocks its deletion.
  RateioDireto(conta, 1, "50");

  ASSERT_TRUE(p.R.DS()->Locate(QStringLiteral("CODIGOCUSTOESCRIT"), conta));
  // The delete is refused on CLASSIFCUSTOESCRIT with the in-use message. The cost row and its
  // allocation stay as they were.
  auto e = nRecusaCampo([&] { p.R.DS()->Delete(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("CLASSIFCUSTOESCRIT"));
  EXPECT_EQ(e->Mensagem(), nMsg(QStringLiteral("nKivSCustoEscritEmUso")));
  EXPECT_EQ(Custo("CODIGOCUSTOESCRIT", "1.01"), QString::number(conta));
  // The stored percentage has two decimals: "50" reads back as "50.00".
  EXPECT_EQ(TnBCD::DeTexto(Rateio(conta, 1)).ToString(), QStringLiteral("50.00"));
  EXPECT_EQ(Contar(QStringLiteral("CUSTOESCRITDEPART")), 1);

  // A cost nobody names goes.
  ASSERT_TRUE(p.R.DS()->Locate(QStringLiteral("CODIGOCUSTOESCRIT"), livre));
  // The unallocated account is deleted, leaving the title and the allocated account.
  p.R.DS()->Delete();
  EXPECT_EQ(Contar(QStringLiteral("CUSTOESCRIT")), 2);
}

// ---------------------------------------------------------------- allocation

struct TnRateio {
  explicit TnRateio() : R(QStringLiteral("TnKivDMCustoEscritDepart")) {
    if (R.DM)
      R.DS()->Open();
  }
  void Incluir(int custo, int dpto, const char *percentual) {
    // Sets the key and percentage through the register's own field members, then posts through
    // Gravar.
    R.DS()->Append();
    R->nClientDataSetCODIGOCUSTOESCRIT->SetValue(custo);
    R->nClientDataSetCODIGODPTOESCRIT->SetValue(dpto);
    R->nClientDataSetPERCENTUALRATEIO->SetAsBCD(bcd(percentual));
    Gravar();
  }
  void Alterar(int custo, int dpto, const char *percentual) {
    // The composite key is located with one value per field, in order. The ASSERT returns from
    // this void helper when the pair is missing.
    ASSERT_TRUE(R.DS()->Locate(QStringLiteral("CODIGOCUSTOESCRIT;CODIGODPTOESCRIT"), {custo, dpto}));
    R.DS()->Edit();
    R->nClientDataSetPERCENTUALRATEIO->SetAsBCD(bcd(percentual));
    Gravar();
  }
  void Gravar() {
    // On any failure the record is cancelled before the exception is rethrown. The dataset is then
    // back in browse for the next Append or Locate, and nRecusaCampo still sees the refusal.
    try {
      R.DS()->Post();
    } catch (...) {
      R.DS()->Cancel();
      throw;
    }
  }
  TnDMTeste<TnKivDMCustoEscritDepart> R;
};

// Runs `acao`, which must be refused on PERCENTUALRATEIO naming the others' total.
template <class F>
void EsperarRecusa(const char *outros, F acao) {
  // The refusal must name PERCENTUALRATEIO. Its message is the invalid-percentage text formatted
  // with the total of the other rows, written with a comma, e.g. "100,00".
  auto e = nRecusaCampo(acao);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("PERCENTUALRATEIO"));
  EXPECT_EQ(e->Mensagem(), nFormat(nMsg(QStringLiteral("nKivSPercentualRateioInvalido")), {QString::fromLatin1(outros)}));
}

TEST_P(CustoEscrit, RateioDeUmCustoNaoPassaDeCem) {
  TnRateio r;
  ASSERT_TRUE(r.R.DM);
  // Without a form the register reports that it cannot configure its visual part.
  EXPECT_FALSE(r.R->PodeConfigurarVisual());
  r.Incluir(10, 1, "60");
  r.Incluir(10, 2, "40");
  // Another cost has its own 100.
  r.Incluir(20, 3, "100");
  // Cost 10 already holds 60 + 40 = 100, so one more hundredth is refused, naming 100,00 as the
  // others' total.
  EsperarRecusa("100,00", [&] { r.Incluir(10, 3, "0.01"); });
  // A zero percentage keeps the sum at exactly 100 and is accepted.
  r.Incluir(10, 3, "0");
  // Re-posting 40 on its own row is accepted. The row's stored value is not counted among the
  // others.
  r.Alterar(10, 2, "40");
  // Raising department 2 to 41 gives 60 + 0 from the others plus 41, which is over 100. The
  // message names 60,00.
  EsperarRecusa("60,00", [&] { r.Alterar(10, 2, "41"); });
  EXPECT_EQ(TnBCD::DeTexto(Rateio(10, 2)).ToString(), QStringLiteral("40.00"));
  EXPECT_EQ(TnBCD::DeTexto(Rateio(10, 3)).ToString(), QStringLiteral("0.00"));
  // Four rows remain: 10/1, 10/2, 10/3 and 20/3.
  EXPECT_EQ(Contar(QStringLiteral("CUSTOESCRITDEPART")), 4);
}

TEST_P(CustoEscrit, SomaExataEmCentesimos) {
  TnRateio r;
  ASSERT_TRUE(r.R.DM);
  // The four shares add to 28.35 + 37.89 + 1.65 + 32.11 = 100.00 exactly. The sum must be exact in
  // hundredths, with no rounding drift.
  r.Incluir(11, 1, "28.35");
  r.Incluir(11, 2, "37.89");
  r.Incluir(11, 3, "1.65");
  // One percent on another cost, which must not enter cost 11's sum.
  RateioDireto(1, 1, "1"); // another cost, to the side
  // SetUp created only three departments, so department 4 is added before the fourth share.
  Con().Executar(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, "
                                "PERCENTUALRATEIO, CODIGOMODULO) values (4, 'Depto 4', 0, -1)"));
  r.Incluir(11, 4, "32.11");
  const char *percentuais[] = {"28.35", "37.89", "1.65", "32.11"};
  // Re-posting each share with its own value must pass every time. The others plus the row itself
  // always come to exactly 100.
  for (int d = 1; d <= 4; ++d) {
    SCOPED_TRACE(d);
    r.Alterar(11, d, percentuais[d - 1]);
  }
  // The four rows of cost 11 plus the side row of cost 1.
  EXPECT_EQ(Contar(QStringLiteral("CUSTOESCRITDEPART")), 5);
}

// ---------------------------------------------------------------- with the form

struct TnFormRateio {
  TnFormRateio() {
    // The allocation register is opened with its form. The form's register is fetched back with
    // nDMDoForm. Both are held in QPointer, so they read as null once destroyed.
    Form = qobject_cast<TnFrmVisDataSet *>(CriarForm(QStringLiteral("TnKivDMCustoEscritDepart"), nullptr));
    if (!Form)
      return;
    R = qobject_cast<TnKivDMCustoEscritDepart *>(nDMDoForm(Form));
    // The form is sized and shown so the geometry and enablement checks below run on a displayed
    // widget.
    Form->resize(800, 600);
    Form->show();
  }
  ~TnFormRateio() {
    // The form is freed only while the QPointer still holds it.
    if (Form)
      nLiberarForm(Form);
  }
  QLineEdit *Edit() const {
    // The editor of the widget bound to the register's Percent() control, or null when that
    // control has no widget or its editor is not a QLineEdit.
    TnFraControleLivre *c = nWidgetDoControle(R->Percent());
    return c ? qobject_cast<QLineEdit *>(c->Editor()) : nullptr;
  }
  // Empty when the register has no Percent() control.
  QString Caption() const { return R->Percent() ? R->Percent()->Caption() : QString(); }
  void Digitar(const char *campo, const QString &texto) {
    // Types the text into the field's control and writes it through the control, as a user typing
    // and leaving the field.
    TnFraControleCampo *c = Form->EdFindFieldControl(QString::fromLatin1(campo));
    c->SetTexto(texto);
    c->Gravar();
  }
  QPointer<TnFrmVisDataSet> Form;
  QPointer<TnKivDMCustoEscritDepart> R;
};

TEST_P(CustoEscrit, QuadroDoTotalSegueOCustoNoFormulario) {
  // Costs 10 and 12 are written directly. Only cost 10 gets an allocation, of 100 %.
  CustoDireto(10, 2, "1", "Pessoal");
  CustoDireto(12, 2, "2", "Aluguel da sede");
  RateioDireto(10, 1, "100");
  TnFormRateio f;
  ASSERT_TRUE(f.Form);
  ASSERT_TRUE(f.R);
  EXPECT_TRUE(f.R->PodeConfigurarVisual());
  QLineEdit *edit = f.Edit();
  ASSERT_TRUE(edit);
  TnFraControleLivre *controle = nWidgetDoControle(f.R->Percent());
  QWidget *painel = controle->parentWidget();
  // The total frame is a 25-pixel panel, disabled, and its edit neither takes focus nor aligns
  // left: it only shows the total.
  EXPECT_EQ(painel->height(), 25);
  EXPECT_FALSE(painel->isEnabled()) << "só leitura";
  EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
  EXPECT_TRUE(f.R->PercentVisivel());
  // The current row belongs to cost 10, so the frame shows its total, 100,00%, with a comma and a
  // percent sign.
  EXPECT_EQ(edit->text(), QStringLiteral("100,00%"));

  // A new row of cost 12, which has none yet.
  f.Form->Incluir();
  f.Digitar("CODIGOCUSTOESCRIT", QStringLiteral("12"));
  // Typing cost 12 in a new row moves the frame's caption to that cost. Its total shows 0,00%
  // because cost 12 has no rows yet.
  EXPECT_EQ(f.Caption(), QStringLiteral("Percentual de Rateio: 12 - Aluguel da sede"));
  EXPECT_EQ(edit->text(), QStringLiteral("0,00%"));
  f.Digitar("CODIGODPTOESCRIT", QStringLiteral("1"));
  f.Digitar("PERCENTUALRATEIO", QStringLiteral("100,00"));
  f.Form->Gravar();
  // After the post, cost 12's total is 100,00%.
  EXPECT_EQ(edit->text(), QStringLiteral("100,00%"));
  EXPECT_EQ(TnBCD::DeTexto(Rateio(12, 1)).ToString(), QStringLiteral("100.00"));

  // Checked against the posted row's own cost, whatever the frame shows.
  ASSERT_TRUE(f.R->nClientDataSet()->Locate(QStringLiteral("CODIGOCUSTOESCRIT"), 10));
  // Moving to a row of cost 10 keeps the frame at 100,00%, which is also that cost's total.
  EXPECT_EQ(edit->text(), QStringLiteral("100,00%"));
  f.Form->Incluir();
  // Fields are set directly, with no control exits, before the form's post.
  f.R->nClientDataSetCODIGOCUSTOESCRIT->SetValue(12);
  f.R->nClientDataSetCODIGODPTOESCRIT->SetValue(2);
  f.R->nClientDataSetPERCENTUALRATEIO->SetAsBCD(bcd("0.01"));
  // The new row of cost 12 is refused against cost 12's own 100,00, taken from the row being
  // posted.
  EsperarRecusa("100,00", [&] { f.Form->Gravar(); });
  f.Form->Cancelar();

  // Deleting every row hides the frame.
  for (int i = 0; i < 2; ++i) {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    f.Form->Excluir();
  }
  EXPECT_EQ(Contar(QStringLiteral("CUSTOESCRITDEPART")), 0);
  // With no rows left, the total frame is hidden.
  EXPECT_FALSE(f.R->PercentVisivel());
}

TEST_P(CustoEscrit, TituloPeloFormularioDoPlano) {
  // Title "1" is written directly so that "1.01" has its parent.
  CustoDireto(1, 1, "1", "Pessoal");
  auto form = nAbrirFormTeste<TnFrmVisDataSet>(QStringLiteral("TnKivDMCustoEscrit"));
  ASSERT_TRUE(form);
  form->resize(900, 640);
  form->show();
  // The form becomes the active window so the simulated key clicks reach the edit.
  QApplication::setActiveWindow(form.get());
  form->Incluir();
  QLineEdit *classif = form->EditDoCampo(QStringLiteral("CLASSIFCUSTOESCRIT"));
  ASSERT_NE(classif, nullptr);
  classif->clear();
  // Real key events through the mask: "11" shows as "1.1" while typing.
  QTest::keyClicks(classif, QStringLiteral("11"));
  EXPECT_EQ(classif->text(), QStringLiteral("1.1"));
  // Writing the control stores the classification filled to "1.01".
  form->EdFindFieldControl(QStringLiteral("CLASSIFCUSTOESCRIT"))->Gravar();
  EXPECT_EQ(form->DataSet()->FieldByName(QStringLiteral("CLASSIFCUSTOESCRIT"))->AsString(), QStringLiteral("1.01"));
  form->EdFindFieldControl(QStringLiteral("DESCRCUSTOESCRIT"))->SetTexto(QStringLiteral("Salários"));
  form->EdFindFieldControl(QStringLiteral("DESCRCUSTOESCRIT"))->Gravar();
  form->EdFindFieldControl(QStringLiteral("CODIGODPTOESCRIT"))->SetTexto(QStringLiteral("2"));
  form->EdFindFieldControl(QStringLiteral("CODIGODPTOESCRIT"))->Gravar();
  form->EdFindFieldControl(QStringLiteral("VALORCUSTO"))->SetTexto(QStringLiteral("10"));
  form->EdFindFieldControl(QStringLiteral("VALORCUSTO"))->Gravar();
  // The account is posted with department 2 and value 10.
  form->Gravar();
  EXPECT_EQ(Custo("CODIGODPTOESCRIT", "1.01"), QStringLiteral("2"));

  form->DataSet()->Edit();
  TnFraControleCampo *tipo = form->EdFindFieldControl(QStringLiteral("TIPOCUSTOESCRIT"));
  // Changing the type to 1 through its control disables the value and department controls on the
  // form.
  tipo->SetTexto(QStringLiteral("1"));
  tipo->Gravar();
  EXPECT_FALSE(form->EdFindFieldControl(QStringLiteral("VALORCUSTO"))->isEnabled());
  EXPECT_FALSE(form->EdFindFieldControl(QStringLiteral("CODIGODPTOESCRIT"))->isEnabled());
  // The title is stored with value 0 and no department, as in the headless test.
  form->Gravar();
  EXPECT_EQ(TnBCD::DeTexto(Custo("VALORCUSTO", "1.01")).ToString(), QStringLiteral("0.0000"));
  EXPECT_EQ(Custo("CODIGODPTOESCRIT", "1.01"), QString());
}

// ---------------------------------------------------------------- consultation of the allocation

TEST_P(CustoEscrit, ConsultaDoRateioOrdenadaESeguindoOCadastro) {
  // Rows are inserted out of key order to check the consultation's ordering.
  RateioDireto(20, 2, "10");
  RateioDireto(10, 3, "20");
  RateioDireto(10, 1, "30");
  auto c = nCriarTeste<TnKivDCCustoEscritDepart>(QStringLiteral("TnKivDCCustoEscritDepart"));
  ASSERT_TRUE(c);
  TnClientDataSet *ds = c->nClientDataSet();
  ds->Open();
  QStringList linhas;
  for (ds->First(); !ds->Eof(); ds->Next())
    linhas << QStringLiteral("%1/%2=%3")
                  .arg(c->nClientDataSetCODIGOCUSTOESCRIT->AsInteger())
                  .arg(c->nClientDataSetCODIGODPTOESCRIT->AsInteger())
                  .arg(c->nClientDataSetPERCENTUALRATEIO->DisplayText());
  // The rows are ordered by cost and then department. Percentages are displayed with two decimals
  // and a comma.
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("10/1=30,00"), QStringLiteral("10/3=20,00"), QStringLiteral("20/2=10,00")}));
  {
    // A separate allocation register inserts a row and is destroyed at the end of the block.
    TnRateio r;
    ASSERT_TRUE(r.R.DM);
    r.Incluir(10, 2, "12.5");
  }
  // The consultation, opened before that insert and not reopened, now holds the fourth row.
  ASSERT_EQ(ds->RecordCount(), 4);
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOCUSTOESCRIT;CODIGODPTOESCRIT"), {10, 2}));
  // The new row shows "12.5" as "12,50".
  EXPECT_EQ(c->nClientDataSetPERCENTUALRATEIO->DisplayText(), QStringLiteral("12,50"));
}

TEST_P(CustoEscrit, CadastrosEConsultasAbremPeloMenu) {
  // Each register opens as its form.
  for (const char *classe : {"TnKivDMCustoEscrit", "TnKivDMCustoEscritDepart"}) {
    SCOPED_TRACE(classe);
    auto form = nAbrirFormTeste<TnFrmVisDataSet>(QString::fromLatin1(classe));
    EXPECT_TRUE(form);
  }
  // Each consultation opens by class name and is freed with TnLiberarForm.
  for (const char *classe : {"TnKivDCCustoEscrit", "TnKivDCCustoEscritDepart"}) {
    SCOPED_TRACE(classe);
    QWidget *w = nAbrirClasseTeste(QString::fromLatin1(classe));
    EXPECT_TRUE(w);
    if (w)
      TnLiberarForm()(w);
  }
}

// Instantiates every CustoEscrit test above once per database parameter.
KIV_TESTE_BANCOS(CustoEscrit);

// ---------------------------------------------------------------- menus

// The web and open/close flags of the one action the class creates for the modules.
std::pair<bool, bool> Sinais(const char *classe, const TnPerModulos &modulos) {
  // The main action is generated for the given modules only into a local list.
  TnActionList lista;
  nFindClass(QString::fromLatin1(classe))->GerarPrincAction(&lista, {}, modulos);
  // Any count other than exactly one action gives {false, false}.
  if (lista.Count() != 1)
    return {false, false};
  return {lista.Action(0)->CriarHTTP(), lista.Action(0)->IgnorarAbreFecha()};
}

TEST(CustoEscritMenu, AcoesPorModulo) {
  for (const char *classe : {"TnKivDMCustoEscrit", "TnKivDMCustoEscritDepart"}) {
    SCOPED_TRACE(classe);
    // With the Kiv module alone, neither flag is set; with Qev and Kiv together, both are set.
    EXPECT_EQ(Sinais(classe, {npmnKiv}), std::make_pair(false, false));
    EXPECT_EQ(Sinais(classe, {npmnQev, npmnKiv}), std::make_pair(true, true));
  }
  // The forms list the registers in their own place.
  const QList<TnMenuEntrada> forms = nMenusForm(TnKivDMCustoEscrit::EntradasMenu());
  ASSERT_EQ(forms.size(), 1);
  EXPECT_EQ(forms[0].Categoria, QStringLiteral("01 Cadastros\\25 Custos e Produtividade"));
  EXPECT_EQ(forms[0].Indice, 10);
  EXPECT_EQ(forms[0].Imagem, 121);

  const TnPerModulos kiv{npmnKiv};
  // Kiv register action: category "10 Cadastros\\50 Custos e Produtividade", index 40, image 121.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMCustoEscrit"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Custos Escritório"),
                     .Categoria = QStringLiteral("10 Cadastros\\50 Custos e Produtividade"),
                     .Indice = 40,
                     .Imagem = 121,
                     .Com = kiv,
                     .Sem = {npmnVuq}});
  // The allocation register sits beside the plan at index 50, with no image given.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMCustoEscritDepart"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Custos X Departamentos Escritório"),
                     .Categoria = QStringLiteral("10 Cadastros\\50 Custos e Produtividade"),
                     .Indice = 50,
                     .Com = kiv,
                     .Sem = {npmnVuq}});
  // The consultations have no menu of their own and no rights control. They are listed under the
  // "00 Consultas" subcategory.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCCustoEscrit"),
                     .Tipo = ntoConsulta,
                     .Caption = QStringLiteral("Custos Escritório"),
                     .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"),
                     .Indice = 100,
                     .CriarMenu = false,
                     .ControlaDireito = false,
                     .Com = kiv,
                     .Sem = {npmnVuq}});
  // The allocation consultation also lists npmnQev under Sem, unlike the plan's consultation.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCCustoEscritDepart"),
                     .Tipo = ntoConsulta,
                     .Caption = QStringLiteral("Custos X Departamentos Escritório"),
                     .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"),
                     .Indice = 90,
                     .CriarMenu = false,
                     .ControlaDireito = false,
                     .Com = kiv,
                     .Sem = {npmnVuq, npmnQev}});
  // With npmnQev the registers give only their own variant.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMCustoEscrit"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Custos Escritório"),
                     .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
                     .Indice = 10,
                     .Imagem = 121,
                     .CriarMenu = false,
                     .Modulo = npmnQev,
                     .Com = {npmnQev, npmnKiv},
                     .Sem = {npmnVuq}});
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMCustoEscritDepart"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Custos X Departamentos Escritório"),
                     .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
                     .Indice = 20,
                     .CriarMenu = false,
                     .Modulo = npmnQev,
                     .Com = {npmnQev, npmnKiv},
                     .Sem = {npmnVuq}});
}

} // namespace

} // namespace test_custo_escrit
