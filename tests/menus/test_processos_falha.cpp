// Every process that runs as a job, run as a job that fails: a table with at
// least one failing case per runnable class of the registry (a class without
// one fails the test). A failed run ends with exit 1, prints what the run
// said and writes nothing. On PostgreSQL every process with a turn, run while
// another workstation holds that turn, waits and then stops having done
// nothing.
//
// The jobs run in this test's process (the command line's own entry) on a
// fresh database of each kind that the job itself initialized.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPower_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteGatilho.h"
#include "nTesteJob.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <functional>
#include <optional>

// This file's names, apart from those of the other test files built with it.
namespace test_processos_falha {

namespace {

// A failing run of a class: its parameters ("{binario}" is a file of bytes
// that is no text), what the test prepares before it (a trigger that
// refuses the writes of a table: the database's own refusal) and the text
// the run must say, on its output or its errors.
struct TnCasoFalha {
  const char *Classe;
  QStringList Params;
  const char *Esperado;
  // The table whose inserts (and updates) a trigger refuses; empty: none.
  const char *TabelaRecusada = "";
};

// The texts of the database's own refusal, as the trigger raises it.
const char *const KRecusaGatilho = "blocked by the test trigger";

const QList<TnCasoFalha> &Casos() {
  static const QList<TnCasoFalha> casos{
      // A configuration that does not exist: nothing counted, nothing written.
      {"TnKivDPGerarApontamentosModulos", {"pCompet=03/2024", "pCodigoCfgApont=99"},
       "Configuração dos apontamentos não encontrada."},
      {"TnKivDPCalculoApontamentoModulo", {"pDataIni=01/03/2024", "pDataFim=31/03/2024", "pCodigoCfgApont=99"},
       "Configuração dos apontamentos não encontrada."},
      // A file that is no layout at all: every line refused.
      {"TnKivDPImportarControleModulo", {"pArquivo={binario}"}, "registro não está compatível com o leiaute"},
      {"TnKivDPDuplicarApontamentosModulos", {"pCompetOrig=01/2024", "pCompetDest=01/2024"}, ""},
      // A company without a specific chart of accounts.
      {"TnKivDPImportarPlanoEspec", {"pCodigoEmpresa=1"}, "não possuí plano de contas específico cadastrado"},
      {"TnKivDPImportarCustoEscritFixo", {"pCompet=01/2025", "pDataIni=99/99/2025", "pDataFim=31/01/2025"}, ""},
      {"TnKivDPGerarCustosFixos", {"CompetOrig=01/2025", "CompetDest=01/2025"}, ""},
      {"TnKivDPApurarCusto", {"pDataInicial=03/2025", "pDataFinal=01/2025"}, ""},
      {"TnKivDPApurarCustoModulo", {"pDataInicial=99/2025", "pDataFinal=01/2025"}, ""},
      {"TnKivDPGerarTarefaMovim", {"pPeriodo=4", "pDataInicial=31/12/2025", "pDataFinal=01/01/2025"}, ""},
      {"TnKivDPLimparTarefaMovim", {"pDataInicial=31/12/2025", "pDataFinal=01/01/2025"}, ""},
      {"TnKivDPAtualizarUsuarioResp", {"pCodigoUsuarioOrigem=abc"}, ""},
      {"TnKivDPAlterarClassifTarefa", {"pNewMasc=x.x"}, ""},
      {"TnKivDPAlterarClassifCustoEscrit", {"pNewMasc=x.x"}, ""},
      // The database refuses the writes.
      {"TnKivDPAtualizarTarefaEstab", {"pCodigoEmpresa=1", "pCodigoEstab1=1", "pCodigoTarefa=20"}, "", "TAREFAESTAB"},
      {"TnKivDPTransportarTarefaEstab",
       {"pCodigoEmpresaOrigem=1", "pCodigoEstabOrigem=1", "pCodigoEmpresaDestino=2", "pCodigoEstabDestino=1",
        "pSelecaoUsuario=0"},
       "",
       "TAREFAESTAB"},
      {"TnKivDPAtualizarDoctoEstab", {"pCodigoEmpresa=2", "pCodigoEstab1=1", "pCodigoTipoDocto=1"}, "", "DOCTOESTAB"},
      {"TnKivDPTransportarDoctoEstab",
       {"pCodigoEmpresaOrigem=1", "pCodigoEstabOrigem=1", "pCodigoEmpresaDestino=2", "pCodigoEstabDestino=1"},
       "",
       "DOCTOESTAB"},
      {"TnKivDPGerarContato", {"pTipoGeracao=0", "pCodigoEmpresa=1"}, "", "CONTATO"},
      {"TnWixDPConverterFinanceiro", {}, "", "HIXCAIXA"},
      // Processes that only read: a value they refuse.
      {"TnKivDPVerificarTotalHoras", {"pDataInicial=99/99/2025", "pDataFim=31/01/2025"}, ""},
      {"TnKivDPConsultaGeralFaturamento", {"pCodigoEmpresa=1", "pDataInicial=31/12/2025", "pDataFinal=01/01/2025"}, ""},
      {"TnKivDPConsultaGeralFinanceiro", {"pCodigoEmpresa=abc"}, ""},
      {"TnKivDPConsultaGeralCustos", {"pCodigoEmpresa=1", "pDataInicial=31/12/2025", "pDataFinal=01/01/2025"}, ""},
      {"TnKivDPConsultaGeralEmpresa", {"pCodigoEmpresa=abc"}, ""},
      {"TnKivDPConsultaGeralHistCont", {"pCodigoEmpresa=abc"}, ""},
      {"TnKivDPConsultaCustoAcompMensal", {"pDataInicial=03/2025", "pDataFinal=01/2025"}, ""},
      {"TnKivDPConsultaTabelaCustosAcompMensal", {"pDataInicial=03/2025", "pDataFinal=01/2025"}, ""},
      {"TnKivDPCustoFixoCustoVariavel", {"pCompet=13/2025"}, ""},
      {"TnDMPlanilha", {"pArquivo=/nao/existe.nxs"}, "Arquivo não encontrado"},
  };
  return casos;
}

// Parameters that pass the checks of each process with a turn: the run gets
// as far as its turn.
const QMap<QString, QStringList> &ParamsValidos() {
  static const QMap<QString, QStringList> params{
      {"TnKivDPGerarApontamentosModulos", {"pCompet=03/2024", "pCodigoCfgApont=99"}},
      {"TnKivDPImportarControleModulo", {"pArquivo={binario}"}},
      {"TnKivDPDuplicarApontamentosModulos", {"pCompetOrig=01/2024", "pCompetDest=02/2024", "pModulo=1..192"}},
      {"TnKivDPImportarPlanoEspec", {"pCodigoEmpresa=1"}},
      {"TnKivDPImportarCustoEscritFixo", {"pCompet=01/2025", "pDataIni=01/01/2025", "pDataFim=31/01/2025"}},
      {"TnKivDPGerarCustosFixos", {"CompetOrig=01/2025", "CompetDest=02/2025"}},
      {"TnKivDPApurarCusto", {"pDataInicial=01/2025", "pDataFinal=03/2025", "pRateioHoras=1"}},
      {"TnKivDPApurarCustoModulo", {"pDataInicial=01/2025", "pDataFinal=03/2025"}},
      {"TnKivDPGerarTarefaMovim", {"pPeriodo=4", "pDataInicial=01/01/2025", "pDataFinal=31/12/2025"}},
      {"TnKivDPLimparTarefaMovim", {"pDataInicial=01/01/2025", "pDataFinal=31/12/2025"}},
      {"TnKivDPAtualizarUsuarioResp", {}},
      {"TnKivDPAlterarClassifTarefa", {"pNewMasc=9.99"}},
      {"TnKivDPAlterarClassifCustoEscrit", {"pNewMasc=9.99"}},
      {"TnKivDPAtualizarTarefaEstab", {"pCodigoEmpresa=1", "pCodigoEstab1=1", "pCodigoTarefa=20"}},
      {"TnKivDPTransportarTarefaEstab",
       {"pCodigoEmpresaOrigem=1", "pCodigoEstabOrigem=1", "pCodigoEmpresaDestino=2", "pCodigoEstabDestino=1",
        "pSelecaoUsuario=0"}},
      {"TnKivDPAtualizarDoctoEstab", {"pCodigoEmpresa=2", "pCodigoEstab1=1", "pCodigoTipoDocto=1"}},
      {"TnKivDPTransportarDoctoEstab",
       {"pCodigoEmpresaOrigem=1", "pCodigoEstabOrigem=1", "pCodigoEmpresaDestino=2", "pCodigoEstabDestino=1"}},
      {"TnKivDPGerarContato", {"pTipoGeracao=0", "pCodigoEmpresa=1"}},
      {"TnWixDPConverterFinanceiro", {}},
  };
  return params;
}

// Runnable processes that no job can make fail, each with its reason.
const QMap<QString, QString> &SemFalhaComoJob() {
  static const QMap<QString, QString> classes{
      {QStringLiteral("TnKivDPControlesTempoImpressao"),
       QStringLiteral("como job não recebe valor nenhum: grava só o que alguém muda na árvore do formulário")},
      {QStringLiteral("TnKivDPAtividadeDptoRotina"),
       QStringLiteral("sem parâmetros, só lê as três páginas: nada que um job informe pode ser recusado")},
  };
  return classes;
}

bool Executavel(const TnClasseRegistrada &c) {
  return c.PegarTipoObjeto() == ntoProcesso && c.PodeExecutarEmJob();
}

class ProcessosFalha : public TnTesteJob {
protected:
  void SetUp() override {
    TnTesteJob::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    FSenha.emplace("senha-do-admin");
    const TnSaidaJob ini = nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"),
                                          QStringLiteral("Admin")}));
    ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
    // Two companies with an establishment each, a task and a document type
    // related to the first.
    Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Padaria')"));
    Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (2, 'Oficina')"));
    for (int empresa : {1, 2})
      Escrever(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (:e, 1, 'Matriz')"),
               {empresa});
    Escrever(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                            "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) "
                            "values (10, 2, '1', 'T', 'T', 4, '1;2;4', 31, 0)"));
    Escrever(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                            "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) "
                            "values (20, 2, '2', 'U', 'U', 4, '1;2;4', 10, 0)"));
    Escrever(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA) values (1, 1, 10)"));
    Escrever(QStringLiteral("insert into TIPODOCTO (CODIGOTIPODOCTO, DESCRTIPODOCTO, DIASEMISSAODOCTO, DIASVALIDADE) values (1, 'Contrato', 0, 0)"));
    Escrever(QStringLiteral("insert into DOCTOESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO) values (1, 1, 1)"));
    // Bytes that are no text: NUL and others, in lines of no layout.
    QFile binario(FDir.filePath(QStringLiteral("binario.txt")));
    ASSERT_TRUE(binario.open(QIODevice::WriteOnly));
    QByteArray bytes;
    for (int i = 0; i < 4000; ++i)
      bytes.append(char((i * 37 + 11) % 256));
    binario.write(bytes);
    binario.close();
  }

  void TearDown() override {
    TnTesteJob::TearDown();
    FSenha.reset();
  }

  QStringList Job(const QString &classe, const QStringList &params) const {
    QStringList args{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"), classe};
    for (QString p : params) {
      p.replace(QStringLiteral("{binario}"), FDir.filePath(QStringLiteral("binario.txt")));
      args << QStringLiteral("--param") << p;
    }
    return Com(args);
  }

  // Every row of every table of the database, table by table, rows sorted:
  // what a failed run may not change. Read on one connection of the test's.
  QMap<QString, QStringList> Conteudo() const {
    TnConexaoBD con(FConfig, QStringLiteral("kivTesteConteudo"));
    const auto linhas = [&con](const QString &sql) {
      QStringList s;
      for (const TnRegistro &r : con.Consultar(sql).Linhas) {
        QStringList c;
        for (const QVariant &v : r)
          c << (v.isNull() ? QStringLiteral("-") : v.toString());
        s << c.join(QLatin1Char('/'));
      }
      return s;
    };
    const QStringList tabelas =
        FConfig.Tipo == SQLite
            ? linhas(QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite_%'"))
            : linhas(QStringLiteral("select table_name from information_schema.tables where table_schema = "
                                    "current_schema() and table_type = 'BASE TABLE'"));
    QMap<QString, QStringList> conteudo;
    for (const QString &t : tabelas) {
      QStringList l = linhas(QStringLiteral("select * from %1").arg(t));
      l.sort();
      conteudo.insert(t.toUpper(), l);
    }
    return conteudo;
  }

  // The tables whose rows differ.
  static QStringList Mudaram(const QMap<QString, QStringList> &antes, const QMap<QString, QStringList> &depois) {
    QStringList mudaram;
    for (auto it = depois.cbegin(); it != depois.cend(); ++it)
      if (antes.value(it.key()) != it.value())
        mudaram << it.key();
    return mudaram;
  }

  void Gatilho(const QString &tabela) const {
    for (const QString &sql : nSqlGatilhoRecusa(FConfig.Tipo, QStringLiteral("KIV_TESTE_RECUSA"),
                                                QStringLiteral("insert"), tabela, QStringLiteral("1 = 1"),
                                                QString::fromLatin1(KRecusaGatilho)))
      Escrever(sql);
  }
  void SemGatilho(const QString &tabela) const {
    Escrever(nSqlApagarGatilho(FConfig.Tipo, QStringLiteral("KIV_TESTE_RECUSA"), tabela));
    if (FConfig.Tipo == PostgreSQL)
      Escrever(QStringLiteral("drop function KIV_TESTE_RECUSA()"));
  }

  std::optional<TnSenhaJob> FSenha;
};

// The time a run waits for a turn, shortened for the test and given back.
class TnEsperaCurta {
public:
  explicit TnEsperaCurta(int ms) : FAntes(TnDMPower::EsperaVez()) { TnDMPower::DefinirEsperaVez(ms); }
  ~TnEsperaCurta() { TnDMPower::DefinirEsperaVez(FAntes); }
  TnEsperaCurta(const TnEsperaCurta &) = delete;
  TnEsperaCurta &operator=(const TnEsperaCurta &) = delete;

private:
  int FAntes;
};

} // namespace

TEST_P(ProcessosFalha, CadaProcessoFalhaComSaida1SemGravarNada) {
  QMap<QString, const TnCasoFalha *> porClasse;
  for (const TnCasoFalha &c : Casos())
    porClasse.insert(QString::fromLatin1(c.Classe), &c);
  int executados = 0;
  for (const TnClasseRegistrada *classe : nClassList()) {
    if (!Executavel(*classe))
      continue;
    SCOPED_TRACE(classe->Nome.toStdString());
    const TnCasoFalha *caso = porClasse.value(classe->Nome);
    if (!caso && SemFalhaComoJob().contains(classe->Nome))
      continue;
    if (!caso) {
      ADD_FAILURE() << "processo executável sem caso de falha";
      continue;
    }
    const QString tabela = QString::fromLatin1(caso->TabelaRecusada);
    if (!tabela.isEmpty())
      Gatilho(tabela);
    const QMap<QString, QStringList> antes = Conteudo();
    const TnSaidaJob r = nRodarJob(Job(classe->Nome, caso->Params));
    const QString tudo = r.Saida + r.Erro;
    EXPECT_EQ(r.Codigo, 1) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QString::fromUtf8(caso->Esperado))) << tudo.toStdString();
    if (!tabela.isEmpty()) {
      // The database's refusal in Portuguese, its own text only as the detail.
      EXPECT_TRUE(tudo.contains(QStringLiteral("Detalhe: ")) &&
                  tudo.indexOf(QString::fromLatin1(KRecusaGatilho)) > tudo.indexOf(QStringLiteral("Detalhe: ")))
          << tudo.toStdString();
      EXPECT_TRUE(tudo.contains(QStringLiteral("O banco de dados recusou a operação"))) << tudo.toStdString();
    }
    EXPECT_EQ(Mudaram(antes, Conteudo()), QStringList()) << tudo.toStdString();
    if (!tabela.isEmpty())
      SemGatilho(tabela);
    ++executados;
  }
  EXPECT_GE(executados, 25);
  // The exceptions are runnable processes of the registry (none left over).
  for (const QString &nome : SemFalhaComoJob().keys()) {
    const TnClasseRegistrada *c = nFindClass(nome);
    EXPECT_TRUE(c && Executavel(*c)) << nome.toStdString();
  }
}

// Another workstation holds the turn of each process that has one: the run
// waits (its progress, on the program's own standard error, says so), then
// stops having done nothing (exit 1). PostgreSQL only:
// SQLite's single writer keeps runs apart without turns.
TEST_P(ProcessosFalha, CadaProcessoComVezEsperaAOutraEstacao) {
  if (FConfig.Tipo != PostgreSQL)
    GTEST_SKIP() << "vez de execução só no PostgreSQL";
  TnConexaoBD outra(FConfig, QStringLiteral("kivTesteOutraEstacao"));
  const TnEsperaCurta espera(600);
  int executados = 0;
  for (const TnClasseRegistrada *classe : nClassList()) {
    if (!Executavel(*classe) || classe->VezExecucao().isEmpty())
      continue;
    SCOPED_TRACE(classe->Nome.toStdString());
    if (!ParamsValidos().contains(classe->Nome)) {
      ADD_FAILURE() << "processo com vez sem parâmetros válidos no teste";
      continue;
    }
    ASSERT_TRUE(outra.TentarVezExecucao(classe->VezExecucao()));
    const QMap<QString, QStringList> antes = Conteudo();
    const TnSaidaJob r = nRodarJob(Job(classe->Nome, ParamsValidos().value(classe->Nome)));
    outra.LiberarVezExecucao(classe->VezExecucao());
    const QString tudo = r.Saida + r.Erro;
    EXPECT_EQ(r.Codigo, 1) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("continua em andamento depois de 1 s de espera: nada foi feito")))
        << tudo.toStdString();
    EXPECT_EQ(Mudaram(antes, Conteudo()), QStringList()) << tudo.toStdString();
    ++executados;
  }
  EXPECT_GE(executados, 15);
}

INSTANTIATE_TEST_SUITE_P(Bancos, ProcessosFalha, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_processos_falha
