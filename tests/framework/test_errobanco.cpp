// A database error as the user reads it, on every path that writes: a
// statement of a process, the bulk writer, a register's save and the
// connection. Each kind of error is forced on each path, on SQLite and
// PostgreSQL, and the message is the Portuguese one, the database's own
// text only in its last line "Detalhe: ...".
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nGravadorLote_U.h"
#include "nProvider_U.h"
#include "nTesteBanco.h"

#include <QRegularExpression>
#include <functional>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_errobanco {

namespace {

using T = TnTipoCampo;

QList<TnTabelaDef> Tabelas() {
  TnTabelaDef pai(QStringLiteral("ERROPAI"));
  pai.Col(QStringLiteral("CODIGO"), T::Integer, 0, 0, true).Chave({QStringLiteral("CODIGO")});
  TnTabelaDef filho(QStringLiteral("ERROFILHO"));
  filho.Col(QStringLiteral("ID"), T::Integer, 0, 0, true)
      .Col(QStringLiteral("PAI"), T::Integer)
      .Col(QStringLiteral("TEXTO"), T::Memo)
      .Chave({QStringLiteral("ID")})
      .Estrangeira({QStringLiteral("PAI")}, QStringLiteral("ERROPAI"), {QStringLiteral("CODIGO")});
  filho.Descricao = QStringLiteral("Lançamentos de Teste");
  return {pai, filho};
}

enum class TnTipoErro { Chave, Estrangeira, SomenteLeitura, DiscoCheio };
enum class TnCaminho { Instrucao, GravadorLote, Cadastro };

struct TnCasoErro {
  TnTipoErro Tipo;
  // What the message says, in Portuguese, whatever the path.
  const char *Texto;
};

const TnCasoErro KCasos[] = {
    {TnTipoErro::Chave, "Já existe um registro com esta chave"},
    {TnTipoErro::Estrangeira, "não existe"},
    {TnTipoErro::SomenteLeitura, "O banco de dados está somente para leitura"},
    {TnTipoErro::DiscoCheio, "Não há espaço em disco"},
};

// Texts of the databases that must never reach the user outside the detail.
const char *const KIngles[] = {"constraint", "duplicate key", "violates", "readonly", "read-only", "disk is full",
                               "unable to open", "ERROR"};

class ErrosBanco : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    FEsquema = std::make_unique<TnRegistroEsquema>(TnContribuicaoEsquema{QStringLiteral("teste.erros"), 1, Tabelas, {}});
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Con().Executar(QStringLiteral("insert into ERROPAI (CODIGO) values (1)"));
    Con().Executar(QStringLiteral("insert into ERROFILHO (ID, PAI, TEXTO) values (1, 1, 'um')"));
  }
  void TearDown() override {
    TnTesteBanco::TearDown();
    FEsquema.reset();
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

  // Puts the database in the state that makes the kind's error (false: the
  // kind cannot be forced on this database) and undoes it.
  bool Provocar(TnTipoErro tipo) {
    if (tipo == TnTipoErro::SomenteLeitura) {
      Con().Executar(Tipo() == SQLite ? QStringLiteral("PRAGMA query_only = ON")
                                      : QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
      return true;
    }
    if (tipo == TnTipoErro::DiscoCheio) {
      // PostgreSQL's disk cannot be filled by a test: its classification is
      // checked with the dialects.
      if (Tipo() != SQLite)
        return false;
      const qint64 paginas = Con().Consultar(QStringLiteral("PRAGMA page_count")).Linhas.first().value(0).toLongLong();
      Con().Executar(QStringLiteral("PRAGMA max_page_count = %1").arg(paginas));
    }
    return true;
  }
  void Desfazer(TnTipoErro tipo) {
    if (tipo == TnTipoErro::SomenteLeitura)
      Con().Executar(Tipo() == SQLite ? QStringLiteral("PRAGMA query_only = OFF")
                                      : QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE"));
    if (tipo == TnTipoErro::DiscoCheio && Tipo() == SQLite)
      Con().Executar(QStringLiteral("PRAGMA max_page_count = 1073741823"));
  }
  // The row each kind writes: a repeated key, a parent that does not exist,
  // or a new row (too large for the room left).
  static void Linha(TnTipoErro tipo, int &id, int &pai, QString &texto) {
    id = tipo == TnTipoErro::Chave ? 1 : 2;
    pai = tipo == TnTipoErro::Estrangeira ? 9 : 1;
    texto = QString(tipo == TnTipoErro::DiscoCheio ? 200000 : 3, QLatin1Char('x'));
  }

  // The message the path gives for the kind (empty when it gave none).
  QString Mensagem(TnTipoErro tipo, TnCaminho caminho) {
    int id = 0, pai = 0;
    QString texto;
    Linha(tipo, id, pai, texto);
    try {
      switch (caminho) {
      case TnCaminho::Instrucao:
        Con().Executar(QStringLiteral("insert into ERROFILHO (ID, PAI, TEXTO) values (:i, :p, :t)"),
                       QVariantList{id, pai, texto});
        return QString();
      case TnCaminho::GravadorLote: {
        TnGravadorLote g(Con(), QStringLiteral("ERROFILHO"),
                         {QStringLiteral("ID"), QStringLiteral("PAI"), QStringLiteral("TEXTO")});
        // Two rows: a refused key or parent is told row by row.
        g.SetAsInteger(0, 50);
        g.SetAsInteger(1, 1);
        g.SetAsString(2, QStringLiteral("boa"));
        g.Acrescentar();
        g.SetAsInteger(0, id);
        g.SetAsInteger(1, pai);
        g.SetAsString(2, texto);
        g.Acrescentar();
        g.Gravar();
        return g.Recusadas().isEmpty() ? QString() : g.Recusadas().first().Mensagem;
      }
      case TnCaminho::Cadastro: {
        TnDataSetProvider provider;
        provider.SetConexao(&Con());
        TnClientDataSet ds;
        ds.SetProvider(&provider);
        ds.SetCommandText(QStringLiteral("select ID, PAI, TEXTO from ERROFILHO order by ID"));
        ds.SetCamposChave(QStringLiteral("ID"));
        // As a register saves: each post written at once.
        ds.SetAplicarAoGravar(true);
        ds.Open();
        ds.Append();
        ds.FieldByName(QStringLiteral("ID"))->SetValue(id);
        ds.FieldByName(QStringLiteral("PAI"))->SetValue(pai);
        ds.FieldByName(QStringLiteral("TEXTO"))->SetValue(texto);
        ds.Post();
        return QString();
      }
      }
    } catch (const EnErro &e) {
      return e.Mensagem();
    }
    return QString();
  }

  std::unique_ptr<TnRegistroEsquema> FEsquema;
};

// The message's lines before the detail: what the user reads as the error.
QString SemDetalhe(const QString &mensagem) {
  const qsizetype detalhe = mensagem.indexOf(QStringLiteral("Detalhe: "));
  return detalhe < 0 ? mensagem : mensagem.left(detalhe);
}

} // namespace

TEST_P(ErrosBanco, CadaTipoDeErroEmCadaCaminhoEmPortugues) {
  const struct {
    TnCaminho Caminho;
    const char *Nome;
  } caminhos[] = {{TnCaminho::Instrucao, "instrução"}, {TnCaminho::GravadorLote, "gravação em lote"},
                  {TnCaminho::Cadastro, "cadastro"}};
  int provocados = 0;
  for (const TnCasoErro &caso : KCasos)
    for (const auto &c : caminhos) {
      SCOPED_TRACE(std::string(c.Nome) + " / " + caso.Texto);
      if (!Provocar(caso.Tipo))
        continue;
      const QString mensagem = Mensagem(caso.Tipo, c.Caminho);
      Desfazer(caso.Tipo);
      ++provocados;
      EXPECT_TRUE(mensagem.contains(QString::fromUtf8(caso.Texto))) << mensagem.toStdString();
      for (const char *ingles : KIngles)
        EXPECT_FALSE(SemDetalhe(mensagem).contains(QString::fromLatin1(ingles), Qt::CaseInsensitive))
            << mensagem.toStdString();
      // Nothing of the refused row stays.
      EXPECT_EQ(Con().Consultar(QStringLiteral("select count(*) from ERROFILHO where ID = 2 or TEXTO <> 'um' and ID = 1"))
                    .Linhas.first()
                    .value(0)
                    .toInt(),
                0)
          << mensagem.toStdString();
      Con().Executar(QStringLiteral("delete from ERROFILHO where ID <> 1"));
    }
  EXPECT_GE(provocados, Tipo() == SQLite ? 12 : 9);
}

// Where the database names the table and the key, so does the message; its
// own text stays as the detail.
TEST_P(ErrosBanco, ChaveRepetidaNomeiaATabela) {
  try {
    Con().Executar(QStringLiteral("insert into ERROFILHO (ID, PAI, TEXTO) values (1, 1, 'dois')"));
    FAIL() << "a chave repetida foi aceita";
  } catch (const ErroBanco &e) {
    EXPECT_EQ(e.Tipo(), neKeyViolation);
    EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Já existe um registro com esta chave em Lançamentos de Teste")))
        << e.Mensagem().toStdString();
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("(ID"))) << e.Mensagem().toStdString();
    EXPECT_EQ(e.Mensagem().count(QStringLiteral("\nDetalhe: ")), 1) << e.Mensagem().toStdString();
  }
}

// A database that cannot be reached: the connection says so in Portuguese.
TEST_P(ErrosBanco, ConexaoRecusadaEmPortugues) {
  TnConfigConexao config = Config();
  TnModoConexao modo;
  if (Tipo() == SQLite) {
    config.Arquivo = FDir->filePath(QStringLiteral("nao/existe/pasta/kiv.db"));
    modo.CriarBanco = true;
  } else {
    config.Porta = 1;
    config.Host = QStringLiteral("127.0.0.1");
  }
  try {
    TnConexaoBD con(config, QStringLiteral("kivTesteRecusada"), modo);
    FAIL() << "a conexão foi aberta";
  } catch (const EnErro &e) {
    EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Não foi possível conectar ao banco de dados"))) << e.Mensagem().toStdString();
    EXPECT_EQ(e.Mensagem().count(QStringLiteral("\nDetalhe: ")), 1) << e.Mensagem().toStdString();
    for (const char *ingles : KIngles)
      EXPECT_FALSE(SemDetalhe(e.Mensagem()).contains(QString::fromLatin1(ingles), Qt::CaseInsensitive))
          << e.Mensagem().toStdString();
  }
}

KIV_TESTE_BANCOS(ErrosBanco);

} // namespace test_errobanco
