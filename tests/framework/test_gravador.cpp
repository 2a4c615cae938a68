// The record writer: a record whose row exists updates it, the others are
// inserted; two records with the same where-list values leave one row with
// the later values; rows of other keys are left alone; records of two
// tables in one call; what it refuses before writing; all in the caller's
// transaction; on SQLite and PostgreSQL.
#include "nBCD_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nGravador_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"
#include <QDate>
#include <memory>
#include <vector>

// This file's names, apart from those of the other test files built with it.
namespace test_gravador {

namespace {

using T = TnTipoCampo;

QList<TnTabelaDef> tabelas() {
  QList<TnTabelaDef> t;
  // No key, as the cost totals: a row is found by its where-list.
  t << TnTabelaDef(QStringLiteral("GRAVTESTE"))
           .Col(QStringLiteral("EMPRESA"), T::SmallInt)
           .Col(QStringLiteral("MES"), T::Date)
           .Col(QStringLiteral("TEXTO"), T::String, 20)
           .Col(QStringLiteral("VALOR"), T::FMTBCD, 18, 2)
           .Col(QStringLiteral("QTDE"), T::Integer)
           .Indice({QStringLiteral("EMPRESA"), QStringLiteral("MES")});
  t << TnTabelaDef(QStringLiteral("GRAVOUTRA"))
           .Col(QStringLiteral("CODIGO"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("NOME"), T::String, 20)
           .Chave({QStringLiteral("CODIGO")});
  return t;
}

// A GRAVTESTE record whose Empresa is a QVariant, so a case can give it Null. Tabela and
// FieldsWhere use mixed case while Campos uses upper case, and the tests expect these records to
// be written, so names must match without regard to case.
class TRegistro : public TLancamento {
public:
  TRegistro(QVariant empresa, QDate mes, QString texto, TnBCD valor, qint64 qtde)
      : Empresa(std::move(empresa)), Mes(mes), Texto(std::move(texto)), Valor(valor), Qtde(qtde) {}
  QString Tabela() const override { return QStringLiteral("GravTeste"); }
  QStringList FieldsWhere() const override { return {QStringLiteral("Empresa"), QStringLiteral("MES")}; }
  // The order is EMPRESA, MES, TEXTO, VALOR, QTDE. Positions 2 and 3 are TEXTO and VALOR, which
  // the subclasses in RecusasAntesDeGravar rename or swap.
  QList<QPair<QString, QVariant>> Campos() const override {
    return {{QStringLiteral("EMPRESA"), Empresa},
            {QStringLiteral("MES"), Mes},
            {QStringLiteral("TEXTO"), Texto},
            {QStringLiteral("VALOR"), QVariant::fromValue(Valor)},
            {QStringLiteral("QTDE"), Qtde}};
  }
  QVariant Empresa;
  QDate Mes;
  QString Texto;
  TnBCD Valor;
  qint64 Qtde;
};

class TOutro : public TLancamento {
public:
  TOutro(int codigo, QString nome) : Codigo(codigo), Nome(std::move(nome)) {}
  QString Tabela() const override { return QStringLiteral("GRAVOUTRA"); }
  QStringList FieldsWhere() const override { return {QStringLiteral("CODIGO")}; }
  QList<QPair<QString, QVariant>> Campos() const override {
    return {{QStringLiteral("CODIGO"), Codigo}, {QStringLiteral("NOME"), Nome}};
  }
  int Codigo;
  QString Nome;
};

// First days of months; AsString shows them as 01/01/2020 and 01/02/2020 in the expected rows.
const QDate JAN(2020, 1, 1), FEV(2020, 2, 1);

class Gravador : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  // The schema registration is built before the base SetUp runs. TearDown releases it only after
  // the base TearDown, in the reverse order.
  void SetUp() override {
    FEsquema = std::make_unique<TnRegistroEsquema>(TnContribuicaoEsquema{QStringLiteral("teste.gravador"), 1, tabelas, {}});
    TnTesteBanco::SetUp();
  }
  void TearDown() override {
    TnTesteBanco::TearDown();
    FEsquema.reset();
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  // VALOR and QTDE are always 1, which is why untouched rows read back as 1.00/1.
  static void Inserir(int empresa, const QDate &mes, const QString &texto) {
    Con().Executar(QStringLiteral("insert into GRAVTESTE (EMPRESA, MES, TEXTO, VALOR, QTDE) values (:e, :m, :t, 1, 1)"),
                   QVariantList{empresa, mes, texto});
  }
  // Each row's fields are joined by '/', each taken through AsString. The default query sorts by
  // EMPRESA, MES, TEXTO so the list compares in a fixed order.
  static QStringList Linhas(const QString &sql = QStringLiteral(
                                "select EMPRESA, MES, TEXTO, VALOR, QTDE from GRAVTESTE order by EMPRESA, MES, TEXTO")) {
    QStringList l;
    auto r = nAbrir(Con(), sql);
    for (r->First(); !r->Eof(); r->Next()) {
      QStringList c;
      for (int i = 0; i < r->FieldCount(); ++i)
        c << r->Fields(i)->AsString();
      l << c.join(QLatin1Char('/'));
    }
    return l;
  }
  std::unique_ptr<TnRegistroEsquema> FEsquema;
};

} // namespace

// (1,JAN) matches an existing row and is updated. (2,JAN) has no row and comes twice, so one
// insert carries the later values "segundo". That gives one update and one insert. (1,FEV) and
// (3,JAN) are left as they were.
TEST_P(Gravador, AtualizaOQueExisteEInsereORestoOUltimoVence) {
  Inserir(1, JAN, QStringLiteral("velho"));
  Inserir(1, FEV, QStringLiteral("outro mes"));
  Inserir(3, JAN, QStringLiteral("outra empresa"));
  std::vector<std::unique_ptr<TRegistro>> lista;
  // TnBCD(123456, 2) reads back as 1234.56, and TnBCD(-250, 2) below as -2.50.
  lista.push_back(std::make_unique<TRegistro>(1, JAN, QStringLiteral("atualizado"), TnBCD(123456, 2), 7));
  lista.push_back(std::make_unique<TRegistro>(2, JAN, QStringLiteral("primeiro"), TnBCD(1, 2), 1));
  lista.push_back(std::make_unique<TRegistro>(2, JAN, QStringLiteral("segundo"), TnBCD(-250, 2), 2));
  TGravador g;
  {
    TnTransacao t(Con());
    g.GravarLancamento(lista);
    t.Commit();
  }
  EXPECT_EQ(g.Atualizados(), 1);
  EXPECT_EQ(g.Inseridos(), 1);
  EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("1/01/01/2020/atualizado/1234.56/7"),
                                   QStringLiteral("1/01/02/2020/outro mes/1.00/1"),
                                   QStringLiteral("2/01/01/2020/segundo/-2.50/2"),
                                   QStringLiteral("3/01/01/2020/outra empresa/1.00/1")}));

  // Again, the same key twice on an existing row: one update, the later
  // values; nothing inserted.
  lista.clear();
  // (2,JAN) now has a row, so both records collapse into one update with "quarto". The counters
  // show only this call: 1 and 0.
  lista.push_back(std::make_unique<TRegistro>(2, JAN, QStringLiteral("terceiro"), TnBCD(3, 0), 3));
  lista.push_back(std::make_unique<TRegistro>(2, JAN, QStringLiteral("quarto"), TnBCD(4, 0), 4));
  g.GravarLancamento(lista);
  EXPECT_EQ(g.Atualizados(), 1);
  EXPECT_EQ(g.Inseridos(), 0);
  EXPECT_EQ(Linhas(QStringLiteral("select TEXTO, QTDE from GRAVTESTE where EMPRESA = 2")),
            QStringList{QStringLiteral("quarto/4")});
}

// GRAVOUTRA row 1 is stored as "um". b matches it by CODIGO and updates it, while a and c are
// inserted, so the mixed-table list gives 1 update and 2 inserts.
TEST_P(Gravador, DuasTabelasNaTransacaoDeQuemChama) {
  Con().Executar(QStringLiteral("insert into GRAVOUTRA (CODIGO, NOME) values (1, 'um')"));
  TRegistro a(5, FEV, QStringLiteral("a"), TnBCD(1, 0), 1);
  TOutro b(1, QStringLiteral("UM")), c(2, QStringLiteral("DOIS"));
  TGravador g;
  {
    TnTransacao t(Con());
    // The records are listed out of table order: GRAVOUTRA, then GRAVTESTE, then GRAVOUTRA.
    g.GravarLancamento({&b, &a, &c});
    EXPECT_EQ(g.Atualizados(), 1);
    EXPECT_EQ(g.Inseridos(), 2);
    EXPECT_EQ(Linhas(QStringLiteral("select CODIGO, NOME from GRAVOUTRA order by CODIGO")),
              (QStringList{QStringLiteral("1/UM"), QStringLiteral("2/DOIS")}));
    // Not committed: the caller decides.
  }
  // The transaction went out of scope without Commit, so the update and both inserts are gone.
  EXPECT_EQ(Linhas(QStringLiteral("select CODIGO, NOME from GRAVOUTRA order by CODIGO")),
            QStringList{QStringLiteral("1/um")});
  EXPECT_TRUE(Linhas().isEmpty());
}

// Each case must throw EnErro with a message containing its fragment. The empty table at the end
// shows that even the cases that include the good record wrote nothing.
TEST_P(Gravador, RecusasAntesDeGravar) {
  class TSemColuna : public TRegistro {
  public:
    using TRegistro::TRegistro;
    QList<QPair<QString, QVariant>> Campos() const override {
      auto c = TRegistro::Campos();
      // TEXTO is renamed to a column GRAVTESTE does not have.
      c[2].first = QStringLiteral("NAOEXISTE");
      return c;
    }
  };
  class TOutraOrdem : public TRegistro {
  public:
    using TRegistro::TRegistro;
    QList<QPair<QString, QVariant>> Campos() const override {
      auto c = TRegistro::Campos();
      // TEXTO and VALOR swap places. Paired with bom, this gives two records of one table whose
      // column lists differ in order.
      c.swapItemsAt(2, 3);
      return c;
    }
  };
  class TSemTabela : public TOutro {
  public:
    using TOutro::TOutro;
    QString Tabela() const override { return QStringLiteral("NAOEXISTE"); }
  };
  class TWhereFora : public TOutro {
  public:
    using TOutro::TOutro;
    // OUTRA is added to the where-list but is neither among Campos nor a GRAVOUTRA column.
    QStringList FieldsWhere() const override { return {QStringLiteral("CODIGO"), QStringLiteral("OUTRA")}; }
  };
  const TRegistro bom(1, JAN, QStringLiteral("bom"), TnBCD(1, 0), 1);
  // A Null value in EMPRESA, a where-list column. It follows bom in its case, so the refusal must
  // come before bom is written.
  const TRegistro nulo(QVariant(), JAN, QStringLiteral("nulo"), TnBCD(1, 0), 1);
  const TSemColuna semColuna(2, JAN, QStringLiteral("x"), TnBCD(1, 0), 1);
  const TOutraOrdem outraOrdem(3, JAN, QStringLiteral("x"), TnBCD(1, 0), 1);
  const TSemTabela semTabela(1, QStringLiteral("x"));
  const TWhereFora whereFora(1, QStringLiteral("x"));
  struct Caso {
    const char *Nome;
    QList<const TLancamento *> Registros;
    const char *Mensagem;
  };
  const Caso casos[] = {
      {"where nulo", {&bom, &nulo}, "sem valor na coluna EMPRESA"},
      {"coluna", {&semColuna}, "não tem a coluna NAOEXISTE"},
      {"colunas diferentes", {&bom, &outraOrdem}, "colunas diferentes"},
      {"tabela", {&semTabela}, "NAOEXISTE não está declarada"},
      {"where fora", {&whereFora}, "OUTRA que identifica"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Nome);
    // A fresh writer per case keeps one case's counters or state out of the next.
    TGravador g;
    try {
      g.GravarLancamento(c.Registros);
      // Reached only when GravarLancamento returned without throwing.
      ADD_FAILURE() << "aceito";
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.Mensagem))) << e.Mensagem().toStdString();
    }
  }
  EXPECT_TRUE(Linhas().isEmpty());
}

KIV_TESTE_BANCOS(Gravador);

} // namespace test_gravador
