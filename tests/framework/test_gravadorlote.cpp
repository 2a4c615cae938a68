// The bulk writer: 100,000 rows of every column type read back exactly
// (texts with tabs, newlines, backslashes, quotes and accents, Null in every
// nullable column, exact decimals, dates at month ends); rows refused by a
// key or a foreign key left out and reported by their number and values,
// the others written and the transaction usable; a replacement refused
// keeps the old row; any other error stops and nothing of the run stays;
// deletes count the rows they removed; setters that do not suit the column
// refused; the statements sent per block; on SQLite and PostgreSQL.
#include "nBCD_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nGravadorLote_U.h"
#include "nTesteBanco.h"
#include "nTesteGatilho.h"
#include "nQuery_U.h"
#include "nTesteImpressao.h"
#include <QDateTime>
#include <functional>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_gravadorlote {

namespace {

using T = TnTipoCampo;

QList<TnTabelaDef> tabelas() {
  QList<TnTabelaDef> t;
  t << TnTabelaDef(QStringLiteral("LOTEPAI"))
           .Col(QStringLiteral("CODIGO"), T::Integer, 0, 0, true)
           .Chave({QStringLiteral("CODIGO")});
  t << TnTabelaDef(QStringLiteral("LOTETIPOS"))
           .Col(QStringLiteral("ID"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("PEQUENO"), T::SmallInt)
           .Col(QStringLiteral("GRANDE"), T::LargeInt)
           .Col(QStringLiteral("TEXTO"), T::String, 40)
           .Col(QStringLiteral("MEMO"), T::Memo)
           .Col(QStringLiteral("DATA"), T::Date)
           .Col(QStringLiteral("MOMENTO"), T::SQLTimeStamp)
           .Col(QStringLiteral("VALOR"), T::FMTBCD, 15, 2)
           .Col(QStringLiteral("PAI"), T::Integer)
           .Chave({QStringLiteral("ID")})
           .Estrangeira({QStringLiteral("PAI")}, QStringLiteral("LOTEPAI"), {QStringLiteral("CODIGO")});
  return t;
}

const QStringList COLUNAS{QStringLiteral("ID"),   QStringLiteral("PEQUENO"), QStringLiteral("GRANDE"),
                          QStringLiteral("TEXTO"), QStringLiteral("MEMO"),    QStringLiteral("DATA"),
                          QStringLiteral("MOMENTO"), QStringLiteral("VALOR"), QStringLiteral("PAI")};

const QStringList TEXTOS{QStringLiteral("tab\tno meio"),
                         QStringLiteral("linha\nnova\r\nfim"),
                         QStringLiteral("barra \\ e \\N e \\. e \\\\"),
                         QStringLiteral("aspas ' e \" e ''"),
                         QStringLiteral("ação, pé, über, 日本"),
                         QString(""),
                         QStringLiteral("{a,\"b\"}\tNULL")};

// The row `i` as it is written and as it must be read back: every column of
// a row whose number ends in 7 is Null; dates at month ends; decimals of two
// places with both signs.
struct TnLinhaTeste {
  int Id;
  QVariant Pequeno, Grande, Texto, Memo, Data, Momento, Valor, Pai;
};

TnLinhaTeste linha(int i) {
  TnLinhaTeste l;
  l.Id = i;
  if (i % 10 == 7) {
    l.Pai = QVariant();
    return l;
  }
  l.Pequeno = (i % 2 ? -1 : 1) * (i % 32000);
  l.Grande = qint64(i) * 1000003LL * (i % 3 ? 1 : -1) + 9000000000000LL;
  l.Texto = TEXTOS[i % TEXTOS.size()];
  l.Memo = TEXTOS[(i + 3) % TEXTOS.size()].repeated(1 + i % 3) + QString::number(i);
  const QDate d(1990 + i % 40, 1 + i % 12, 1);
  l.Data = QDate(d.year(), d.month(), d.daysInMonth());
  l.Momento = QDateTime(QDate(2000 + i % 30, 1 + i % 12, 1 + i % 28), QTime(i % 24, i % 60, (i * 7) % 60));
  l.Valor = QVariant::fromValue(TnBCD(qint64(i) * 1234567LL % 1000000000000LL * (i % 4 ? 1 : -1), 2));
  l.Pai = i % 5 ? QVariant(1 + i % 3) : QVariant();
  return l;
}

void definir(TnGravadorLote &g, const TnLinhaTeste &l) {
  g.SetAsInteger(0, l.Id);
  auto inteiro = [&](int c, const QVariant &v) { v.isNull() ? g.Clear(c) : g.SetAsInteger(c, v.toLongLong()); };
  inteiro(1, l.Pequeno);
  inteiro(2, l.Grande);
  g.SetAsString(3, l.Texto.isNull() ? QString() : l.Texto.toString());
  g.SetAsString(4, l.Memo.isNull() ? QString() : l.Memo.toString());
  g.SetAsDate(5, l.Data.toDate());
  g.SetAsDateTime(6, l.Momento.toDateTime());
  if (l.Valor.isNull())
    g.Clear(7);
  else
    g.SetAsBCD(7, l.Valor.value<TnBCD>());
  inteiro(8, l.Pai);
}

class GravadorLote : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    FEsquema = std::make_unique<TnRegistroEsquema>(TnContribuicaoEsquema{QStringLiteral("teste.lote"), 1, tabelas, {}});
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    for (int p = 1; p <= 3; ++p)
      Con().Executar(QStringLiteral("insert into LOTEPAI (CODIGO) values (:p)"), QVariantList{p});
  }
  void TearDown() override {
    TnTesteBanco::TearDown();
    FEsquema.reset();
  }

  TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  std::unique_ptr<TnGravadorLote> Gravador() {
    return std::make_unique<TnGravadorLote>(Con(), QStringLiteral("LOTETIPOS"), COLUNAS);
  }
  QStringList Ids(const QString &condicao = QString()) {
    QStringList ids;
    auto r = nAbrir(Con(), QStringLiteral("select ID from LOTETIPOS ") + condicao + QStringLiteral(" order by ID"));
    for (r->First(); !r->Eof(); r->Next())
      ids << r->Fields(0)->AsString();
    return ids;
  }
  void Inserir(int id, const QString &texto, int pai = 1) {
    Con().Executar(QStringLiteral("insert into LOTETIPOS (ID, TEXTO, PAI) values (:i, :t, :p)"),
                   QVariantList{id, texto, pai});
  }
  // Runs `gravar`, which must stop with the trigger's error (FalharAoInserir).
  static void ParaNaFalhaForcada(const std::function<void()> &gravar) {
    try {
      gravar();
      ADD_FAILURE() << "o erro não parou a gravação";
    } catch (const ErroBanco &e) {
      EXPECT_EQ(e.Tipo(), neOutro);
      EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("falha forçada"))) << e.Mensagem().toStdString();
    }
  }
  // A trigger that raises an error (not a refused key) inserting the row `id`.
  void FalharAoInserir(int id) {
    for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("LOTEFALHA"), QStringLiteral("insert"),
                                                QStringLiteral("LOTETIPOS"), QStringLiteral("NEW.ID = %1").arg(id),
                                                QStringLiteral("falha forçada")))
      Con().Executar(sql);
  }

  std::unique_ptr<TnRegistroEsquema> FEsquema;
};

TEST_P(GravadorLote, CemMilLinhasDeTodosOsTiposVoltamIguais) {
  constexpr int N = 100000;
  {
    TnTransacao tr(Con());
    auto g = Gravador();
    for (int i = 1; i <= N; ++i) {
      definir(*g, linha(i));
      ASSERT_EQ(g->Acrescentar(), i - 1);
    }
    g->Gravar();
    EXPECT_TRUE(g->Recusadas().isEmpty());
    EXPECT_EQ(g->Inseridos(), N);
    tr.Commit();
  }
  auto r = nAbrir(Con(), QStringLiteral("select ID, PEQUENO, GRANDE, TEXTO, MEMO, DATA, MOMENTO, VALOR, PAI from "
                                      "LOTETIPOS order by ID"));
  ASSERT_EQ(r->RecordCount(), N);
  int diferencas = 0;
  for (r->First(); !r->Eof() && diferencas < 5; r->Next()) {
    const TnLinhaTeste e = linha(r->Fields(0)->AsInteger());
    const QVariant lidos[] = {
        r->Fields(1)->IsNull() ? QVariant() : QVariant(r->Fields(1)->AsLargeInt()),
        r->Fields(2)->IsNull() ? QVariant() : QVariant(r->Fields(2)->AsLargeInt()),
        r->Fields(3)->IsNull() ? QVariant() : QVariant(r->Fields(3)->AsString()),
        r->Fields(4)->IsNull() ? QVariant() : QVariant(r->Fields(4)->AsString()),
        r->Fields(5)->IsNull() ? QVariant() : QVariant(r->Fields(5)->AsDate()),
        r->Fields(6)->IsNull() ? QVariant() : QVariant(r->Fields(6)->AsDateTime()),
        r->Fields(7)->IsNull() ? QVariant() : QVariant(r->Fields(7)->AsBCD().ComEscala(2).ToString()),
        r->Fields(8)->IsNull() ? QVariant() : QVariant(r->Fields(8)->AsLargeInt())};
    const QVariant esperados[] = {e.Pequeno.isNull() ? QVariant() : QVariant(e.Pequeno.toLongLong()),
                                  e.Grande.isNull() ? QVariant() : QVariant(e.Grande.toLongLong()),
                                  e.Texto,
                                  e.Memo,
                                  e.Data,
                                  e.Momento,
                                  e.Valor.isNull() ? QVariant() : QVariant(e.Valor.value<TnBCD>().ToString()),
                                  e.Pai.isNull() ? QVariant() : QVariant(e.Pai.toLongLong())};
    for (int c = 0; c < 8; ++c)
      if (lidos[c] != esperados[c] || lidos[c].isNull() != esperados[c].isNull()) {
        ADD_FAILURE() << "linha " << e.Id << ", coluna " << COLUNAS[c + 1].toStdString() << ": lido "
                      << lidos[c].toString().toStdString() << (lidos[c].isNull() ? " (nulo)" : "") << ", esperado "
                      << esperados[c].toString().toStdString() << (esperados[c].isNull() ? " (nulo)" : "");
        ++diferencas;
      }
  }
}

// A key already in the table, a key twice in the block and a parent that
// does not exist: those rows are left out and reported by their number,
// kind and values; the rows before and after them are written, and the
// transaction goes on (on PostgreSQL a refused statement would abort it).
TEST_P(GravadorLote, RecusasPorChaveSaoListadasEOResto) {
  Inserir(50, QStringLiteral("antes"));
  TnTransacao tr(Con());
  auto g = Gravador();
  g->SetTamanhoBloco(64);
  auto acrescentar = [&](int id, int pai) {
    TnLinhaTeste l = linha(id);
    l.Pai = pai;
    definir(*g, l);
    return g->Acrescentar();
  };
  QList<qint64> numeros;
  for (int id = 1; id <= 200; ++id)
    numeros << acrescentar(id, 1);
  numeros << acrescentar(120, 2) << acrescentar(201, 999) << acrescentar(202, 3);
  g->Gravar();
  ASSERT_EQ(g->Recusadas().size(), 3);
  struct {
    qint64 Linha;
    TnResultadoTolerante Motivo;
    int Id;
  } const esperadas[] = {{49, TnResultadoTolerante::ChaveDuplicada, 50},
                         {200, TnResultadoTolerante::ChaveDuplicada, 120},
                         {201, TnResultadoTolerante::ChaveEstrangeira, 201}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TnRecusaLote &r = g->Recusadas()[i];
    EXPECT_EQ(r.Linha, esperadas[i].Linha);
    EXPECT_EQ(numeros[r.Linha], r.Linha);
    EXPECT_EQ(r.Operacao, TnOperacaoLote::Inserir);
    EXPECT_EQ(r.Motivo, esperadas[i].Motivo);
    // In Portuguese, the database's own text only in the detail line.
    EXPECT_TRUE(r.Mensagem.startsWith(esperadas[i].Motivo == TnResultadoTolerante::ChaveDuplicada
                                          ? QStringLiteral("Já existe um registro com esta chave em ")
                                          : QStringLiteral("A gravação ")))
        << r.Mensagem.toStdString();
    EXPECT_EQ(r.Mensagem.count(QStringLiteral("\nDetalhe: ")), 1) << r.Mensagem.toStdString();
    ASSERT_EQ(r.Valores.size(), COLUNAS.size());
    EXPECT_EQ(r.Valores[0].toInt(), esperadas[i].Id);
    EXPECT_EQ(r.Valores[5], linha(esperadas[i].Id).Data);
  }
  EXPECT_EQ(g->Inseridos(), 200);
  EXPECT_EQ(nAbrir(Con(), QStringLiteral("select count(*) from LOTETIPOS"))->Fields(0)->AsInteger(), 201);
  tr.Commit();
  EXPECT_EQ(Ids(QStringLiteral("where TEXTO = 'antes' or PAI <> 1")), (QStringList{QStringLiteral("50"), QStringLiteral("202")}));
  EXPECT_EQ(Ids().size(), 201);
}

// A replacement deletes the row of its key first; refused, the old row stays.
// Deletes report the rows they removed (a key that is not there removes
// none), also when they come after rows to insert in the same writer.
TEST_P(GravadorLote, SubstituicoesEExclusoes) {
  Con().Executar(QStringLiteral("create unique index LOTEUNICO on LOTETIPOS (TEXTO)"));
  for (int id = 1; id <= 4; ++id)
    Inserir(id, QStringLiteral("velho %1").arg(id));
  TnTransacao tr(Con());
  auto g = Gravador();
  auto linhaTexto = [&](int id, const QString &texto) {
    TnLinhaTeste l = linha(id);
    l.Texto = texto;
    definir(*g, l);
  };
  linhaTexto(1, QStringLiteral("novo 1"));
  g->Substituir();
  linhaTexto(2, QStringLiteral("velho 3")); // the text of row 3, which stays
  g->Substituir();
  linhaTexto(5, QStringLiteral("novo 5"));
  g->Acrescentar();
  g->SetAsInteger(0, 5); // the row just given, deleted again
  g->Excluir();
  g->SetAsInteger(0, 4);
  g->Excluir();
  g->SetAsInteger(0, 99);
  g->Excluir();
  g->Gravar();
  ASSERT_EQ(g->Recusadas().size(), 1);
  EXPECT_EQ(g->Recusadas()[0].Linha, 1);
  EXPECT_EQ(g->Recusadas()[0].Operacao, TnOperacaoLote::Substituir);
  EXPECT_EQ(g->Recusadas()[0].Motivo, TnResultadoTolerante::ChaveDuplicada);
  EXPECT_EQ(g->Inseridos(), 2);
  EXPECT_EQ(g->Excluidos(), 3); // row 1 replaced, rows 5 and 4 deleted
  tr.Commit();
  auto r = nAbrir(Con(), QStringLiteral("select ID, TEXTO from LOTETIPOS order by ID"));
  QStringList linhas;
  for (r->First(); !r->Eof(); r->Next())
    linhas << r->Fields(0)->AsString() + QLatin1Char('=') + r->Fields(1)->AsString();
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("1=novo 1"), QStringLiteral("2=velho 2"), QStringLiteral("3=velho 3")}));
}

// An error that is not a refused key (a trigger raising) propagates; the
// writer leaves no savepoint of its own behind, and the run's rollback
// leaves nothing of it.
TEST_P(GravadorLote, OutroErroParaTudo) {
  FalharAoInserir(150);
  Con().StartTransaction();
  auto g = Gravador();
  g->SetTamanhoBloco(100);
  ParaNaFalhaForcada([&] {
    for (int id = 1; id <= 300; ++id) {
      definir(*g, linha(id));
      g->Acrescentar();
    }
    g->Gravar();
  });
  EXPECT_EQ(Con().NivelTransacao(), 1);
  Con().RollBack();
  EXPECT_TRUE(Ids().isEmpty());
}

// The same error met in a block that is being written again in parts for a
// refused key: the parts already written go too, so that nothing of the
// block stays in the caller's transaction, which goes on; the counts and the
// refused rows are those of the blocks written before.
TEST_P(GravadorLote, OutroErroDepoisDeUmaRecusaDesfazOBlocoInteiro) {
  FalharAoInserir(80);
  Inserir(5, QStringLiteral("antes"));
  TnTransacao tr(Con());
  auto g = Gravador();
  g->SetTamanhoBloco(100);
  ParaNaFalhaForcada([&] {
    for (int id : {101, 1}) // a block that is written, then one with key 5 refused and row 80 failing
      for (int i = id; i < id + 100; ++i) {
        definir(*g, linha(i));
        g->Acrescentar();
      }
  });
  EXPECT_EQ(Con().NivelTransacao(), 1);
  EXPECT_EQ(g->Inseridos(), 100);
  EXPECT_TRUE(g->Recusadas().isEmpty());
  EXPECT_EQ(Ids(QStringLiteral("where ID <= 100")), QStringList{QStringLiteral("5")});
  tr.Commit();
  EXPECT_EQ(Ids().size(), 101);
}

// A text ending in half a character pair is written with a replacement
// character, and the value after it is written as it was given.
TEST_P(GravadorLote, MetadeDeUmParDeCaracteresNaoPassaAoValorSeguinte) {
  {
    TnGravadorLote g(Con(), QStringLiteral("LOTETIPOS"), {QStringLiteral("ID"), QStringLiteral("TEXTO"), QStringLiteral("MEMO")});
    TnTransacao tr(Con());
    g.SetAsInteger(0, 1);
    g.SetAsString(1, QStringLiteral("a") + QChar(0xD83D));
    g.SetAsString(2, QStringLiteral("b"));
    g.Acrescentar();
    g.Gravar();
    tr.Commit();
  }
  auto r = nAbrir(Con(), QStringLiteral("select TEXTO, MEMO from LOTETIPOS"));
  EXPECT_EQ(r->Fields(0)->AsString(), QStringLiteral("a") + QChar(QChar::ReplacementCharacter));
  EXPECT_EQ(r->Fields(1)->AsString(), QStringLiteral("b"));
}

TEST_P(GravadorLote, ColunasEValoresRecusados) {
  auto erro = [](const std::function<void()> &f) {
    try {
      f();
    } catch (const EnErro &e) {
      return e.Mensagem();
    }
    return QString();
  };
  EXPECT_EQ(erro([&] { TnGravadorLote g(Con(), QStringLiteral("NAOEXISTE"), {QStringLiteral("ID")}); }),
            QStringLiteral("A tabela NAOEXISTE não está declarada no esquema."));
  EXPECT_EQ(erro([&] { TnGravadorLote g(Con(), QStringLiteral("LOTETIPOS"), {QStringLiteral("ID"), QStringLiteral("X")}); }),
            QStringLiteral("A tabela LOTETIPOS não tem a coluna X."));
  TnGravadorLote g(Con(), QStringLiteral("LOTETIPOS"), {QStringLiteral("TEXTO"), QStringLiteral("DATA")});
  EXPECT_EQ(erro([&] { g.SetAsInteger(0, 1); }), QStringLiteral("A coluna TEXTO da tabela LOTETIPOS não recebe um número inteiro."));
  EXPECT_EQ(erro([&] { g.SetAsString(1, QStringLiteral("2025-01-01")); }),
            QStringLiteral("A coluna DATA da tabela LOTETIPOS não recebe um texto."));
  EXPECT_EQ(erro([&] { g.SetAsString(0, QStringLiteral("a") + QChar(0)); }),
            QStringLiteral("O texto contém um caractere nulo e não pode ir ao banco de dados."));
  EXPECT_EQ(erro([&] { g.SetAsDate(2, QDate(2025, 1, 1)); }),
            QStringLiteral("A gravação em lote da tabela LOTETIPOS não tem a coluna 2."));
  g.SetAsString(0, QStringLiteral("x"));
  EXPECT_EQ(erro([&] { g.Acrescentar(); }), QStringLiteral("A coluna DATA da tabela LOTETIPOS ficou sem valor na gravação em lote."));
  EXPECT_EQ(erro([&] { g.Excluir(); }),
            QStringLiteral("As colunas dadas para a gravação em lote não contêm a chave da tabela LOTETIPOS."));
}

// Rows go in a few statements a block on PostgreSQL (savepoint, the COPY and
// its release; one delete statement for all the block's keys); on SQLite
// each row is one execution of the prepared statement.
TEST_P(GravadorLote, ComandosPorBloco) {
  TnTransacao tr(Con());
  auto g = Gravador();
  g->SetTamanhoBloco(1000);
  const qint64 antes = Con().ComandosExecutados();
  for (int id = 1; id <= 2500; ++id) {
    definir(*g, linha(id));
    g->Acrescentar();
  }
  g->Gravar();
  const qint64 insercao = Con().ComandosExecutados() - antes;
  for (int id = 1; id <= 2500; ++id) {
    g->SetAsInteger(0, id);
    g->Excluir();
  }
  g->Gravar();
  const qint64 exclusao = Con().ComandosExecutados() - antes - insercao;
  EXPECT_EQ(g->Excluidos(), 2500);
  tr.Commit();
  if (Tipo() == PostgreSQL) {
    EXPECT_EQ(insercao, 3 * 3);
    EXPECT_EQ(exclusao, 3 * 3);
  } else {
    EXPECT_EQ(insercao, 2500 + 3 * 2);
    EXPECT_EQ(exclusao, 2500 + 3 * 2);
  }
}

} // namespace

KIV_TESTE_BANCOS(GravadorLote);

} // namespace test_gravadorlote
