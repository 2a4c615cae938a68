// The imports from the accounting module, on SQLite and PostgreSQL: a
// company's chart of accounts into the empty cost plan (groups chosen, codes
// of large accounts, the mask of the groups, every refusal before anything
// is written, a collision rolled back with the database's message) and the
// accounting entries of a range into the fixed costs of a competence (debits
// and credits, splits over cost centres, the question about the rows already
// there, all or nothing with the delete); the menus and the parameters.
#include "nBCD_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nClientDataSet_U.h"
#include "nDMClientDataSet_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nKivDPImportarCustoEscritFixo_U.h"
#include "nKivDPImportarPlanoEspec_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteGatilho.h"
#include "nTesteLinhas.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"
#include <QDate>

// This file's names, apart from those of the other test files built with it.
namespace test_importacao_contabil {

namespace {

// Every helper and check below runs its SQL on this one shared connection, so the processes under
// test and the assertions see the same rows.
TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

// The message lines as "kind|text", the elapsed time left out.
QStringList Mensagens(const QList<TnLinhaMensagem> &linhas) {
  QStringList saida;
  for (const TnLinhaMensagem &l : linhas) {
    QString texto = l.Texto;
    // The finished line carries an elapsed time that changes on every run, so any text starting
    // with that prefix is cut back to the prefix plus "…". For example, "Operação concluída! Tempo
    // decorrido: 00:00:02" becomes "Operação concluída! Tempo decorrido: …", which makes it
    // comparable with GConcluida.
    if (texto.startsWith(TnFraListaMensagem::TextoConcluida()))
      texto = TnFraListaMensagem::TextoConcluida() + QStringLiteral("…");
    // The kind is written as its integer, so the leading 0, 1 and 4 in the expected lines are
    // message kinds, not counts.
    saida << QString::number(int(l.Tipo)) + QLatin1Char('|') + texto;
  }
  return saida;
}

// The line of a run that finished, as Mensagens renders it once the time has been replaced.
const QString GConcluida = QStringLiteral("1|Operação concluída! Tempo decorrido: …");

class ImportacaoContabil : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }

  // Companies 3 "Alfa" and 4 "Beta"; the chart of company 3 with all nine
  // group masks "9.9.99"; a second row of system options.
  void SetUp() override {
    TnTesteBanco::SetUp();
    // The seeding runs only when the base setup neither skipped the test nor failed fatally,
    // because the connection may not be usable otherwise.
    if (IsSkipped() || HasFatalFailure())
      return;
    Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (3, 'Alfa')"));
    Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (4, 'Beta')"));
    QString colunas, valores;
    // Builds ", MascGrupo1" to ", MascGrupo9" and nine matching "'9.9.99'" values, so one insert
    // fills every group mask of company 3.
    for (int g = 1; g <= 9; ++g) {
      colunas += QStringLiteral(", MascGrupo%1").arg(g);
      valores += QStringLiteral(", '9.9.99'");
    }
    Con().Executar(QStringLiteral("insert into CfgPlanoEspec (CodigoEmpresa") + colunas + QStringLiteral(") values (3") +
                   valores + QStringLiteral(")"));
    // The added row starts with cost mask '9.99.999'. A successful import of group 3 leaves both
    // rows at "9.9.99", and a refusal leaves both at "9.99.999", which is how the tests tell
    // whether anything was written.
    Con().Executar(QStringLiteral("insert into OPCAOSISTEMA (MASCCLASSIFTAREFA, MASCCLASSIFCUSTOESCRIT) values "
                                  "('9.99', '9.99.999')"));
    // Groups 1 and 3 have type 1, and type 2 marks an analytic account. There are six rows in all,
    // which is the count the lookup of the classification parameter later opens.
    Conta(1, 1, "1", "ATIVO");
    Conta(1101, 2, "1.1.01", "CAIXA");
    Conta(3, 1, "3", "DESPESAS");
    Conta(31, 1, "3.1", "ADMINISTRATIVAS");
    Conta(1205, 2, "3.1.01", "ALUGUEL");
    // 31250 is the large account: in the expected plan it gets cost code 1206, the next after
    // 1205, while every other account keeps its own number as its code.
    Conta(31250, 2, "3.1.02", "ENERGIA");
  }

  // Inserts one chart account for company 3 by default, with the balance nature fixed at 1; a
  // second company can be named to test the company filter.
  static void Conta(qint64 conta, int tipo, const char *classif, const char *descr, int empresa = 3) {
    Con().Executar(QStringLiteral("insert into PlanoEspec (CodigoEmpresa, ContaCtb, TipoConta, ClassifConta, "
                                  "DescrConta, NaturSaldo) values (:e, :c, :t, :cl, :d, 1)"),
                   QVariantList{empresa, conta, tipo, QString::fromLatin1(classif), QString::fromLatin1(descr)});
  }

  // One line per cost plan row, ordered by code, with columns joined by "/" and null shown as "-".
  // For example, "3/1/3/DESPESAS/-/0/3/3" reads as code 3, type 1, classification "3", no
  // department, value 0, company 3, account 3.
  static QStringList Plano() {
    return nLinhasSQL(QStringLiteral("select CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, DESCRCUSTOESCRIT, "
                                 "CODIGODPTOESCRIT, VALORCUSTO, CODIGOEMPRESA, CONTACTB from CUSTOESCRIT order by 1"));
  }
  // Gives one line per OPCAOSISTEMA row, so the expectations always list two masks.
  static QStringList MascarasCusto() {
    return nLinhasSQL(QStringLiteral("select MASCCLASSIFCUSTOESCRIT from OPCAOSISTEMA order by 1"));
  }

  // Runs the chart import; the exception text when it raised one.
  static QString ImportarPlano(const QString &empresa, const QString &classif, QStringList *linhas = nullptr) {
    // Both parameters are passed as text, which lets a test hand over a company that is not a
    // number.
    TnPtrTeste<TnKivDPImportarPlanoEspec> p = nCriarProcessoTeste<TnKivDPImportarPlanoEspec>(
        QStringLiteral("TnKivDPImportarPlanoEspec"),
        {{QStringLiteral("pCodigoEmpresa"), empresa}, {QStringLiteral("pClassifConta"), classif}});
    // An unregistered class returns a fixed text instead of crashing, so every expectation that
    // compares the result fails visibly.
    if (!p)
      return QStringLiteral("classe não registrada");
    // Declared before the run so that its scope covers the whole of ExecutarProcesso.
    TnRespostasRoteiro respostas; // any question fails
    QString erro;
    try {
      p->ExecutarProcesso();
    } catch (const EnErro &e) {
      erro = e.Mensagem();
    }
    // The lines are collected even after an exception, so a refusal can also be checked to have
    // left no lines.
    if (linhas)
      *linhas = Mensagens(p->TodasMensagens());
    return erro;
  }
};

// Only group 3 is chosen, so accounts 1 and 1101 of group 1 are absent, and account 31250 appears
// under code 1206.
const QStringList GPlanoGrupo3{
    QStringLiteral("3/1/3/DESPESAS/-/0/3/3"), QStringLiteral("31/1/3.1/ADMINISTRATIVAS/-/0/3/31"),
    QStringLiteral("1205/2/3.1.01/ALUGUEL/-/0/3/1205"), QStringLiteral("1206/2/3.1.02/ENERGIA/-/0/3/31250")};

TEST_P(ImportacaoContabil, GrupoEscolhidoComMascaraECodigosLivres) {
  // Three spellings of the same group (plain, quoted and with a trailing separator) must give the
  // same plan. The plan is emptied before each pass because the import refuses a plan that already
  // has rows.
  for (const char *classif : {"3", "'3'", "3;"}) {
    SCOPED_TRACE(classif);
    Con().Executar(QStringLiteral("delete from CUSTOESCRIT"));
    QStringList linhas;
    EXPECT_EQ(ImportarPlano(QStringLiteral("3"), QString::fromLatin1(classif), &linhas), QString());
    EXPECT_EQ(Plano(), GPlanoGrupo3);
    // The mask of group 3 has replaced "9.99.999" on both rows of OPCAOSISTEMA.
    EXPECT_EQ(MascarasCusto(), (QStringList{QStringLiteral("9.9.99"), QStringLiteral("9.9.99")}));
    EXPECT_EQ(linhas, QStringList{GConcluida});
  }
  // Run again: the plan is no longer empty.
  EXPECT_EQ(ImportarPlano(QStringLiteral("3"), QStringLiteral("3")), nMsg(QStringLiteral("nKivSCustoEscritComDados")));
  EXPECT_EQ(Plano(), GPlanoGrupo3);
}

TEST_P(ImportacaoContabil, SemClassificacaoTodosOsGrupos) {
  QStringList linhas;
  // An empty classification imports every group that has accounts, here groups 1 and 3.
  EXPECT_EQ(ImportarPlano(QStringLiteral("3"), QString(), &linhas), QString());
  // 1101 keeps its own number as its code, while 31250 again becomes 1206, the code after 1205.
  EXPECT_EQ(nLinhasSQL(QStringLiteral("select CODIGOCUSTOESCRIT, CONTACTB from CUSTOESCRIT order by 1")),
            (QStringList{QStringLiteral("1/1"), QStringLiteral("3/3"), QStringLiteral("31/31"),
                         QStringLiteral("1101/1101"), QStringLiteral("1205/1205"), QStringLiteral("1206/31250")}));
  EXPECT_EQ(linhas, QStringList{GConcluida});

  // Group 7, without accounts, under another mask: refused, nothing written.
  Con().Executar(QStringLiteral("delete from CUSTOESCRIT"));
  // Group 7 has no accounts, yet its different mask is enough to refuse the import, so the masks
  // are compared over the configured groups and not only over those with accounts.
  Con().Executar(QStringLiteral("update OPCAOSISTEMA set MASCCLASSIFCUSTOESCRIT = '9.99.999'"));
  Con().Executar(QStringLiteral("update CfgPlanoEspec set MascGrupo7 = '9.99.999'"));
  EXPECT_EQ(ImportarPlano(QStringLiteral("3"), QString()), nMsg(QStringLiteral("nKivSGruposCtbMascaraDiferente")));
  EXPECT_TRUE(Plano().isEmpty());
  // Both masks are still "9.99.999", which shows that the refusal came before OPCAOSISTEMA was
  // written.
  EXPECT_EQ(MascarasCusto(), (QStringList{QStringLiteral("9.99.999"), QStringLiteral("9.99.999")}));
}

// Every refusal comes before anything is written, and no group text reaches
// the SQL as text.
TEST_P(ImportacaoContabil, RecusasAntesDeGravar) {
  // Each case is a classification refused with the same message: two digits, a letter, zero, a
  // quoted condition, a wildcard, and an empty item between separators.
  const struct {
    const char *Classif;
    const char *Msg;
  } casos[] = {{"12", "nKivSApenasClassifInicial"},   {"A", "nKivSApenasClassifInicial"},
               {"0", "nKivSApenasClassifInicial"},    {"3' or '1'='1", "nKivSApenasClassifInicial"},
               {"1;3%", "nKivSApenasClassifInicial"}, {"1;;10", "nKivSApenasClassifInicial"}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Classif);
    QStringList linhas;
    EXPECT_EQ(ImportarPlano(QStringLiteral("3"), QString::fromLatin1(caso.Classif), &linhas),
              nMsg(QString::fromLatin1(caso.Msg)));
    // No lines at all means that the refusal was raised before the process reported anything; on
    // failure the join prints whatever lines there were.
    EXPECT_TRUE(linhas.isEmpty()) << linhas.join(u'\n').toStdString();
  }
  // A group whose own account is analytic.
  Con().Executar(QStringLiteral("update PlanoEspec set TipoConta = 2 where ContaCtb = 3"));
  // Group 1 alone would pass; making the account of group 3 analytic is enough to refuse the whole
  // "1;3" import.
  EXPECT_EQ(ImportarPlano(QStringLiteral("3"), QStringLiteral("1;3")), nMsg(QStringLiteral("nKivSContaCtbAnalitica")));
  // The type is restored so that the cases that follow test only the mask.
  Con().Executar(QStringLiteral("update PlanoEspec set TipoConta = 1 where ContaCtb = 3"));
  // The chosen group's mask empty, or not a mask.
  for (const char *mascara : {"", "9.x.9"}) {
    SCOPED_TRACE(mascara);
    Con().Executar(QStringLiteral("update CfgPlanoEspec set MascGrupo3 = :m"),
                   QVariantList{*mascara ? QVariant(QString::fromLatin1(mascara)) : QVariant()});
    EXPECT_EQ(ImportarPlano(QStringLiteral("3"), QStringLiteral("3")),
              QStringLiteral("O plano de contas específico da empresa não tem máscara válida para o grupo 3."));
  }
  // A plan with a row.
  Con().Executar(QStringLiteral("update CfgPlanoEspec set MascGrupo3 = '9.9.99'"));
  // This row has no company and no account, hence the "-/-" at the end of the expected line.
  Con().Executar(QStringLiteral("insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, "
                                "DESCRCUSTOESCRIT, VALORCUSTO) values (9, 1, '9', 'X', 0)"));
  EXPECT_EQ(ImportarPlano(QStringLiteral("3"), QStringLiteral("3")), nMsg(QStringLiteral("nKivSCustoEscritComDados")));
  EXPECT_EQ(Plano(), QStringList{QStringLiteral("9/1/9/X/-/0/-/-")});
  EXPECT_EQ(MascarasCusto(), (QStringList{QStringLiteral("9.99.999"), QStringLiteral("9.99.999")}));
  // Confirms that each message key compared in this test is defined.
  for (const char *nome : {"nKivSCustoEscritComDados", "nKivSApenasClassifInicial", "nKivSContaCtbAnalitica",
                           "nKivSGruposCtbMascaraDiferente"})
    EXPECT_TRUE(nExisteMsg(QString::fromLatin1(nome))) << nome;
}

// Company 4 exists but has no CfgPlanoEspec row. "x" is not a number, and in the message it shows
// as code -0001 with an empty name; codes are padded to four digits, as in "0004 - Beta".
TEST_P(ImportacaoContabil, EmpresaSemPlano) {
  const struct {
    const char *Empresa;
    const char *Linha;
  } casos[] = {{"4", "0|A empresa '0004 - Beta' não possuí plano de contas específico cadastrado"},
               {"x", "0|A empresa '-0001 - ' não possuí plano de contas específico cadastrado"}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Empresa);
    QStringList linhas;
    // Unlike an invalid classification, a company without a chart raises nothing: the refusal
    // reaches the user only as one kind-0 line.
    EXPECT_EQ(ImportarPlano(QString::fromLatin1(caso.Empresa), QStringLiteral("3"), &linhas), QString());
    EXPECT_EQ(linhas, QStringList{QString::fromUtf8(caso.Linha)});
  }
  EXPECT_TRUE(Plano().isEmpty());
}

// 40000 takes code 32 (the next after 31); account 32 then collides with it.
TEST_P(ImportacaoContabil, CodigoRepetidoDesfazTudo) {
  Con().Executar(QStringLiteral("delete from PlanoEspec"));
  Conta(3, 1, "3", "DESPESAS");
  Conta(31, 1, "3.1", "ADMINISTRATIVAS");
  Conta(40000, 1, "3.2", "OUTRAS");
  Conta(32, 2, "3.1.01", "ALUGUEL");
  QStringList linhas;
  // The key collision is not raised either; it comes back as two kind-0 lines, a fixed cancel line
  // followed by the database's text.
  EXPECT_EQ(ImportarPlano(QStringLiteral("3"), QStringLiteral("3"), &linhas), QString());
  ASSERT_EQ(linhas.size(), 2) << linhas.join(u'\n').toStdString();
  EXPECT_EQ(linhas[0], QStringLiteral("0|Ocorreu erro no processamento, processo cancelado!"));
  // The database's own message, naming the table of the key.
  EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("0|"))) << linhas[1].toStdString();
  EXPECT_TRUE(linhas[1].contains(QStringLiteral("custoescrit"), Qt::CaseInsensitive)) << linhas[1].toStdString();
  // An empty plan, unchanged masks and no open transaction together show that the writes made
  // before the collision were rolled back.
  EXPECT_TRUE(Plano().isEmpty());
  EXPECT_EQ(MascarasCusto(), (QStringList{QStringLiteral("9.99.999"), QStringLiteral("9.99.999")}));
  EXPECT_FALSE(Con().InTransaction());
}

TEST_P(ImportacaoContabil, ParametrosEMenus) {
  TnPtrTeste<TnKivDPImportarPlanoEspec> p =
      nCriarProcessoTeste<TnKivDPImportarPlanoEspec>(QStringLiteral("TnKivDPImportarPlanoEspec"));
  ASSERT_TRUE(p);
  // The chart process reports NaoCriarTrans as true, while the fixed-cost process below reports
  // false.
  EXPECT_TRUE(p->NaoCriarTrans());
  TnpqParamItem *empresa = p->npqPowerParam()->Param(QStringLiteral("pCodigoEmpresa"));
  TnpqParamItem *classif = p->npqPowerParam()->Param(QStringLiteral("pClassifConta"));
  EXPECT_EQ(empresa->Caption(), QStringLiteral("Empresa"));
  EXPECT_TRUE(empresa->Requerido());
  EXPECT_EQ(classif->Caption(), QStringLiteral("Classificação"));
  EXPECT_FALSE(classif->Requerido());
  EXPECT_EQ(classif->ClasseLink(), QStringLiteral("nBuxDCPlanoEspec"));
  EXPECT_EQ(classif->Hint(), QStringLiteral("Informe a que desejar importar"));
  TnPtrTeste<TnDMClientDataSet> consulta = nCriarTeste<TnDMClientDataSet>(QStringLiteral("TnBuxDCPlanoEspec"));
  ASSERT_TRUE(consulta);
  consulta->nClientDataSet()->Open();
  // Six is the number of PlanoEspec rows seeded in SetUp, all of them for company 3.
  EXPECT_EQ(consulta->nClientDataSet()->RecordCount(), 6);

  TnPtrTeste<TnKivDPImportarCustoEscritFixo> f =
      nCriarProcessoTeste<TnKivDPImportarCustoEscritFixo>(QStringLiteral("TnKivDPImportarCustoEscritFixo"));
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->NaoCriarTrans());
  EXPECT_TRUE(f->MsgTreeExibir());
  const struct {
    const char *Alias, *Caption, *Hint;
    TnTipoControle Controle;
  } params[] = {{"pCompet", "Competência", "Informe a competência", ntcMesAno},
                {"pDataIni", "Data Inicial", "Informe a data inicial", ntcData},
                {"pDataFim", "Data Final", "Informe a data final", ntcData}};
  // Each of the three parameters is required and has its own control kind: month-year for the
  // competence and a date for each end of the range.
  for (const auto &e : params) {
    SCOPED_TRACE(e.Alias);
    TnpqParamItem *item = f->npqPowerParam()->Param(QString::fromLatin1(e.Alias));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption(), QString::fromUtf8(e.Caption));
    EXPECT_EQ(item->Hint(), QString::fromUtf8(e.Hint));
    EXPECT_EQ(item->TipoControle(), e.Controle);
    EXPECT_TRUE(item->Requerido());
  }

  // Each process is checked twice: once in the npmnKiv module with a menu of its own, and once
  // under npmnQev with CriarMenu false, HTTP creation on and its own category and order index.
  const struct {
    const char *Classe, *Caption, *CatKiv, *CatQev;
    int OrdemKiv, OrdemQev;
  } menus[] = {{"TnKivDPImportarPlanoEspec", "Importar Plano Específico para Custos",
                "10 Cadastros\\50 Custos e Produtividade", "01 Cadastros\\25 Custos e Produtividade", 60, 30},
               {"TnKivDPImportarCustoEscritFixo", "Importar Custos Fixos - Contabilidade",
                "20 Movimentos\\50 Custos e Produtividade", "10 Movimentos\\25 Custos e Produtividade", 30, 4}};
  for (const auto &m : menus) {
    nConferirAcaoMenu({.Classe = QString::fromLatin1(m.Classe),
                       .Tipo = ntoProcesso,
                       .Caption = QString::fromUtf8(m.Caption),
                       .Categoria = QString::fromLatin1(m.CatKiv),
                       .Indice = m.OrdemKiv,
                       .Com = {npmnKiv},
                       .Sem = {npmnVuq},
                       .CriarHTTP = false,
                       .IgnorarAbreFecha = false});
    nConferirAcaoMenu({.Classe = QString::fromLatin1(m.Classe),
                       .Tipo = ntoProcesso,
                       .Caption = QString::fromUtf8(m.Caption),
                       .Categoria = QString::fromLatin1(m.CatQev),
                       .Indice = m.OrdemQev,
                       .CriarMenu = false,
                       .Modulo = npmnQev,
                       .Com = {npmnQev, npmnKiv},
                       .Sem = {npmnVuq},
                       .CriarHTTP = true,
                       .IgnorarAbreFecha = true});
  }
}

// ---------------------------------------------------------------- fixed costs

class ImportacaoCustoFixo : public ImportacaoContabil {
protected:
  // Cost 1205 (analytic, company 3, account 1205) and title 3 on account 3;
  // departments 1 and 2 of company 3 on cost centres 10 and 20.
  void SetUp() override {
    // The base setup runs first, so the companies, the chart and the masks already exist.
    ImportacaoContabil::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    const QString custo = QStringLiteral("insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, "
                                         "CLASSIFCUSTOESCRIT, DESCRCUSTOESCRIT, VALORCUSTO, CODIGOEMPRESA, CONTACTB) "
                                         "values (:c, :t, :cl, :d, 0, 3, :ct)");
    // Cost 3 is a title (type 1) on account 3, and cost 1205 is analytic on account 1205; entries
    // on account 3 are expected to be skipped.
    Con().Executar(custo, QVariantList{3, 1, QStringLiteral("3"), QStringLiteral("DESPESAS"), 3});
    Con().Executar(custo, QVariantList{1205, 2, QStringLiteral("3.1.01"), QStringLiteral("ALUGUEL"), 1205});
    const QString dpto = QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, "
                                        "PERCENTUALRATEIO, CODIGOEMPRESA, CODIGOCENTROCUSTO) values (:d, :n, 0, 3, :c)");
    // Cost centre 10 maps to department 1 and centre 20 to department 2; centre 30 has no
    // department.
    Con().Executar(dpto, QVariantList{1, QStringLiteral("Contábil"), 10});
    Con().Executar(dpto, QVariantList{2, QStringLiteral("Fiscal"), 20});
  }

  // The source of CHAVELCTOCTB: each entry takes the next key, starting at 1 in every test because
  // each test gets a fresh fixture.
  int FChave = 0;
  // An entry of April 2025 debiting and/or crediting accounts; its key.
  int Lancamento(const QVariant &debito, const QVariant &credito, double valor, int empresa = 3,
                 const QDate &dia = QDate(2025, 4, 10)) {
    // A null QVariant leaves one side empty, so an entry can debit only, credit only, or touch two
    // accounts.
    Con().Executar(QStringLiteral("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, DATALCTOCTB, CONTACTBDEB, "
                                  "CONTACTBCRED, VALORLCTOCTB) values (:e, :k, :d, :db, :cr, :v)"),
                   QVariantList{empresa, ++FChave, dia, debito, credito, valor});
    return FChave;
  }
  // A split of an entry over a cost centre, always for company 3.
  static void Rateio(int chave, qint64 conta, qint64 centro, double valor) {
    Con().Executar(QStringLiteral("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, CODIGOCENTROCUSTO, "
                                  "VALORLCTOGER) values (3, :k, :c, :cc, :v)"),
                   QVariantList{chave, conta, centro, valor});
  }
  // Writes a fixed cost straight into competence April 2025, stored as its first day, with no
  // department.
  static void FixoDireto(int custo, int seq, int valor) {
    Con().Executar(QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, "
                                  "VALORCUSTO) values (:c, :cu, :s, :v)"),
                   QVariantList{QDate(2025, 4, 1), custo, seq, valor});
  }
  // The fixed costs as "competence/cost/seq/dpto/value", in key order.
  static QStringList Fixos() {
    // The competence prints as a date, for example "2025-04-01", whatever text the parameter was
    // given.
    return nLinhasSQL(QStringLiteral("select COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, VALORCUSTO from "
                                 "CUSTOESCRITFIXO order by 1, 2, 3"));
  }

  // Runs the fixed-cost import of 04/2025 over April, answered by the
  // scripted answers the caller installed;
  // the exception text when it raised one.
  static QString Importar(QStringList *linhas = nullptr,
                          const char *compet = "04/2025") {
    // The range is always April 2025, and only the competence can be varied by the caller.
    TnPtrTeste<TnKivDPImportarCustoEscritFixo> p = nCriarProcessoTeste<TnKivDPImportarCustoEscritFixo>(
        QStringLiteral("TnKivDPImportarCustoEscritFixo"), {{QStringLiteral("pCompet"), QString::fromLatin1(compet)},
                                                           {QStringLiteral("pDataIni"), QStringLiteral("01/04/2025")},
                                                           {QStringLiteral("pDataFim"), QStringLiteral("30/04/2025")}});
    if (!p)
      return QStringLiteral("classe não registrada");
    QString erro;
    try {
      p->ExecutarProcesso();
    } catch (const EAbort &) {
      erro = QStringLiteral("Abort");
    } catch (const EnErro &e) {
      erro = e.Mensagem();
    }
    if (linhas)
      *linhas = Mensagens(p->TodasMensagens());
    return erro;
  }
};

TEST_P(ImportacaoCustoFixo, DebitoECreditoSemRateio) {
  Lancamento(1205, QVariant(), 100);
  Lancamento(QVariant(), 1205, 40);
  // Entries outside the range, of a company whose plan lacks the account, on
  // a title's account and on an account without cost: skipped without a line.
  Lancamento(1205, QVariant(), 7, 3, QDate(2025, 5, 1));
  Lancamento(1205, QVariant(), 8, 3, QDate(2025, 3, 31));
  // Company 4 has no chart and no cost rows, so its entry is skipped.
  Lancamento(1205, QVariant(), 9, 4);
  // Account 3 belongs to a title cost and account 999 has no cost, so neither side of this entry
  // produces a row.
  Lancamento(3, 999, 11);
  TnRespostasRoteiro respostas;
  QStringList linhas;
  // The competence is given as "15/04/2025", yet the rows land on 2025-04-01, so only the month
  // and year count.
  EXPECT_EQ(Importar(&linhas, "15/04/2025"), QString());
  EXPECT_TRUE(respostas.Perguntas().isEmpty());
  // A debit keeps its sign and a credit is negated: 100 and -40, numbered 1 and 2 in entry order.
  EXPECT_EQ(Fixos(), (QStringList{QStringLiteral("2025-04-01/1205/1/-/100"), QStringLiteral("2025-04-01/1205/2/-/-40")}));
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("4|Custos Fixos gerados: 2"), GConcluida}));
}

TEST_P(ImportacaoCustoFixo, RateioPorCentroDeCusto) {
  // The debit of 100 splits into 60 on centre 10, giving department 1, and 40 on centre 20, giving
  // department 2.
  const int k = Lancamento(1205, QVariant(), 100);
  Rateio(k, 1205, 10, 60);
  Rateio(k, 1205, 20, 40);
  // Only the credit side counts here, because account 999 has no cost. Its split goes to centre
  // 30, which has no department, so the result is a -25.5 row without a department plus a kind-1
  // warning.
  const int c = Lancamento(999, 1205, 25.5);
  Rateio(c, 1205, 30, 25.5);
  TnRespostasRoteiro respostas;
  QStringList linhas;
  EXPECT_EQ(Importar(&linhas), QString());
  EXPECT_EQ(Fixos(), (QStringList{QStringLiteral("2025-04-01/1205/1/1/60"), QStringLiteral("2025-04-01/1205/2/2/40"),
                                  QStringLiteral("2025-04-01/1205/3/-/-25.5")}));
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("1|Empresa - 0003 / Centro de Custo - 0030 Não possuí "
                                                "relacionamento com departamento"),
                                 QStringLiteral("4|Custos Fixos gerados: 3"), GConcluida}));
}

TEST_P(ImportacaoCustoFixo, CompetenciaComDadosPerguntaUmaVez) {
  const QStringList antigos{QStringLiteral("2025-04-01/1205/1/-/5"), QStringLiteral("2025-04-01/1205/2/-/6"),
                            QStringLiteral("2025-04-01/1205/3/-/7")};
  auto semear = [&] {
    Con().Executar(QStringLiteral("delete from CUSTOESCRITFIXO"));
    FixoDireto(1205, 1, 5);
    FixoDireto(1205, 2, 6);
    FixoDireto(1205, 3, 7);
  };
  Lancamento(1205, QVariant(), 100);
  Lancamento(1205, QVariant(), 50);
  const QString pergunta = QStringLiteral("Existem dados na competência 04/2025. Deseja excluir os dados?");
  {
    // Each block reseeds three old rows (seq 1 to 3) and then answers the question differently.
    semear();
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    QStringList linhas;
    EXPECT_EQ(Importar(&linhas), QString());
    ASSERT_EQ(respostas.Perguntas().size(), 1);
    EXPECT_EQ(respostas.Perguntas()[0].Texto, pergunta);
    EXPECT_EQ(respostas.Perguntas()[0].Botoes,
              (QStringList{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}));
    // 2 is the index of "Cancelar" among the three buttons.
    EXPECT_EQ(respostas.Perguntas()[0].Padrao, 2);
    EXPECT_EQ(Fixos(), (QStringList{QStringLiteral("2025-04-01/1205/1/-/100"), QStringLiteral("2025-04-01/1205/2/-/50")}));
    // "Sim" deletes all three old rows and reports the count, and the new rows start again at seq
    // 1.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1|Total registros excluídos: 3"),
                                   QStringLiteral("4|Custos Fixos gerados: 2"), GConcluida}));
  }
  {
    semear();
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Não"));
    QStringList linhas;
    EXPECT_EQ(Importar(&linhas), QString());
    EXPECT_EQ(respostas.Perguntas().size(), 1);
    // "Não" keeps the old rows and numbers the new ones after the highest seq: 4 and 5.
    EXPECT_EQ(Fixos(), antigos + QStringList({QStringLiteral("2025-04-01/1205/4/-/100"),
                                              QStringLiteral("2025-04-01/1205/5/-/50")}));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("4|Custos Fixos gerados: 2"), GConcluida}));
  }
  {
    semear();
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Cancelar"));
    QStringList linhas;
    // "Cancelar" ends the run as an abort before any line is written, and the old rows stay.
    EXPECT_EQ(Importar(&linhas), QStringLiteral("Abort"));
    EXPECT_EQ(respostas.Perguntas().size(), 1);
    EXPECT_EQ(Fixos(), antigos);
    EXPECT_TRUE(linhas.isEmpty()) << linhas.join(u'\n').toStdString();
  }
  {
    // Nobody answers: the default, "Cancelar".
    semear();
    // Without a scripted answer the question takes its default, which ends the run the same way as
    // "Cancelar".
    TnRespostasRoteiro respostas(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
    EXPECT_EQ(Importar(), QStringLiteral("Abort"));
    EXPECT_EQ(Fixos(), antigos);
  }
}

TEST_P(ImportacaoCustoFixo, SemLancamentosNoPeriodo) {
  Lancamento(1205, QVariant(), 100, 3, QDate(2025, 5, 2));
  TnRespostasRoteiro respostas;
  QStringList linhas;
  EXPECT_EQ(Importar(&linhas), QString());
  // When nothing is found, the single kind-1 line replaces both the count line and the finished
  // line.
  EXPECT_EQ(linhas, QStringList{QStringLiteral("1|Não foram encontrados registros na contabilidade para importação")});
  EXPECT_TRUE(Fixos().isEmpty());
}

// The write refused after "Sim": the deleted rows are back and the user
// reads the database's error.
TEST_P(ImportacaoCustoFixo, FalhaAoGravarDevolveOsExcluidos) {
  FixoDireto(1205, 1, 5);
  FixoDireto(1205, 2, 6);
  FixoDireto(1205, 3, 7);
  const QStringList antes = Fixos();
  Lancamento(1205, QVariant(), 100);
  // The trigger refuses an insert whose SEQCUSTO is 1, which is the first row written after "Sim"
  // has emptied the competence. The statements come for the dialect of the database under test.
  for (const QString &sql : nSqlGatilhoRecusa(GetParam(), QStringLiteral("CFIMPFALHA"), QStringLiteral("insert"),
                                              QStringLiteral("CUSTOESCRITFIXO"), QStringLiteral("NEW.SEQCUSTO = 1"),
                                              QStringLiteral("falha forçada")))
    Con().Executar(sql);
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Sim"));
  const QString erro = Importar();
  // Unlike the chart import, this failure surfaces as an exception whose text contains the
  // trigger's message.
  EXPECT_TRUE(erro.contains(QStringLiteral("falha forçada"))) << erro.toStdString();
  // The deleted rows are back, so the delete and the inserts are undone together.
  EXPECT_EQ(Fixos(), antes);
}

} // namespace

// Instantiates each fixture once per database.
KIV_TESTE_BANCOS(ImportacaoContabil);
KIV_TESTE_BANCOS(ImportacaoCustoFixo);

} // namespace test_importacao_contabil
