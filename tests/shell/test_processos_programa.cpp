// What a run of the real nKiv binary says about itself, on SQLite and
// PostgreSQL: a failed run ends with exit 1 and prints every line it
// produced; a refusal of the database is explained in Portuguese, its own
// text only in the detail; the import names the file's own lines; and on
// PostgreSQL two processes that write the same rows wait for each other's
// turn.
#include "nConexaoBD_U.h"
#include "nTesteBanco.h"
#include "nTesteJob.h"

#include <QFile>
#include <QProcess>
#include <QThread>

// This file's names, apart from those of the other test files built with it.
namespace test_processos_programa {

namespace {

QStringList Executar(const char *classe, std::initializer_list<const char *> params) {
  return QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                     QString::fromLatin1(classe)} +
         nParamsJob(params);
}

// A line of the module-appointment file: competence, company, module and
// typed count (31 characters).
QByteArray Linha(const char *compet, const char *empresa, const char *modulo, const char *digit) {
  return QByteArray("X") + compet + empresa + modulo + digit;
}

class ProcessosPrograma : public TnTesteJobAdmin {
protected:
  QString Arquivo(const QString &nome, const QByteArray &conteudo) const {
    const QString caminho = FDir.filePath(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
      return QString();
    f.write(conteudo);
    return caminho;
  }
  QStringList Importar(const QString &arquivo) const {
    return QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                       QStringLiteral("TnKivDPImportarControleModulo"), QStringLiteral("--param"),
                       QStringLiteral("pArquivo=") + arquivo};
  }
  QStringList Apontamentos() const {
    return Ler(QStringLiteral("select CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT from CONTROLEMODULO order by 1, 2"));
  }
};

} // namespace

// The failures named by the office: each ends with 1, writes nothing, and
// prints what the run said.
TEST_P(ProcessosPrograma, FalhasTerminamComSaida1) {
  Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Padaria')"));
  // A configuration that does not exist.
  const TnSaidaPrograma gerar =
      Rodar(Executar("TnKivDPGerarApontamentosModulos", {"pCompet=03/2024", "pCodigoCfgApont=99"}));
  EXPECT_EQ(gerar.Codigo, 1) << nMostrarPrograma(gerar);
  EXPECT_TRUE(gerar.Saida.contains(QStringLiteral("0\tConfiguração dos apontamentos não encontrada.")))
      << nMostrarPrograma(gerar);
  // A company without a specific chart of accounts.
  const TnSaidaPrograma plano = Rodar(Executar("TnKivDPImportarPlanoEspec", {"pCodigoEmpresa=1"}));
  EXPECT_EQ(plano.Codigo, 1) << nMostrarPrograma(plano);
  EXPECT_TRUE(plano.Saida.contains(QStringLiteral("não possuí plano de contas específico cadastrado")))
      << nMostrarPrograma(plano);
  // A file of bytes that are no text: every line refused; the run's other
  // lines are printed too.
  QByteArray bytes;
  for (int i = 0; i < 3000; ++i)
    bytes.append(char((i * 37 + 11) % 256));
  const TnSaidaPrograma binario = Rodar(Importar(Arquivo(QStringLiteral("binario.txt"), bytes)));
  EXPECT_EQ(binario.Codigo, 1) << nMostrarPrograma(binario);
  EXPECT_TRUE(binario.Saida.contains(QStringLiteral("registro não está compatível com o leiaute")))
      << nMostrarPrograma(binario);
  EXPECT_TRUE(binario.Saida.contains(QStringLiteral("1\tOperação concluída! Tempo decorrido: ")))
      << nMostrarPrograma(binario);
  EXPECT_EQ(Apontamentos(), QStringList());

  // Nothing to do is no failure.
  const TnSaidaPrograma limpar =
      Rodar(Executar("TnKivDPLimparTarefaMovim", {"pDataInicial=01/01/2025", "pDataFinal=31/12/2025"}));
  EXPECT_EQ(limpar.Codigo, 0) << nMostrarPrograma(limpar);
  EXPECT_TRUE(limpar.Saida.contains(QStringLiteral("1\tNão houve registros para exclusão!"))) << nMostrarPrograma(limpar);
}

// The import names each message by the file's own line: line 2 holds a NUL,
// line 4 repeats the key of line 3 (the database refuses it, and says so in
// Portuguese); a company code that is no number names its line and text.
TEST_P(ProcessosPrograma, ImportacaoNomeiaALinhaDoArquivo) {
  const QByteArray nul(3, '\0');
  const QByteArray conteudo = Linha("01/01/2024", "00001", "00006", "0000000001") + "\n" + nul + "\n" +
                              Linha("01/01/2024", "00001", "00002", "0000000003") + "\n" +
                              Linha("01/01/2024", "00001", "00002", "0000000004") + "\n";
  const TnSaidaPrograma r = Rodar(Importar(Arquivo(QStringLiteral("linhas.txt"), conteudo)));
  EXPECT_EQ(r.Codigo, 1) << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("0\tProblema na linha 2, registro não está compatível com o leiaute")))
      << nMostrarPrograma(r);
  const int chave = r.Saida.indexOf(QStringLiteral("0\tJá existe um registro com esta chave"));
  EXPECT_GE(chave, 0) << nMostrarPrograma(r);
  const QString linhaChave = r.Saida.mid(chave, r.Saida.indexOf(QLatin1Char('\n'), chave) - chave);
  EXPECT_TRUE(linhaChave.endsWith(QStringLiteral(" - Linha  4 do arquivo de importação"))) << nMostrarPrograma(r);
  // The database's own text only after the detail.
  for (const char *ingles : {"UNIQUE constraint failed", "duplicate key value"})
    if (linhaChave.contains(QString::fromLatin1(ingles)))
      EXPECT_GT(linhaChave.indexOf(QString::fromLatin1(ingles)), linhaChave.indexOf(QStringLiteral("Detalhe: ")))
          << nMostrarPrograma(r);
  EXPECT_EQ(Apontamentos(), (QStringList{QStringLiteral("1/2/3"), QStringLiteral("1/6/1")}));

  Escrever(QStringLiteral("delete from CONTROLEMODULO"));
  const QByteArray texto = Linha("01/01/2024", "00001", "00006", "0000000001") + "\n" +
                           Linha("01/01/2024", "00z01", "00006", "0000000002") + "\n";
  const TnSaidaPrograma empresa = Rodar(Importar(Arquivo(QStringLiteral("empresa.txt"), texto)));
  EXPECT_EQ(empresa.Codigo, 1) << nMostrarPrograma(empresa);
  EXPECT_TRUE(empresa.Erro.contains(QStringLiteral("Linha 2 do arquivo de importação, ")) &&
              empresa.Erro.contains(QStringLiteral("\"00z01\"")))
      << nMostrarPrograma(empresa);
  EXPECT_EQ(Apontamentos(), QStringList());
}

// Two workstations: while another holds the turn of the module
// appointments, an import and a copy of them (processes that write the same
// rows) both wait, saying so; once the turn is free both run.
TEST_P(ProcessosPrograma, MesmasLinhasEsperamAVezDaOutraEstacao) {
  if (FConfig.Tipo != PostgreSQL)
    GTEST_SKIP() << "vez de execução só no PostgreSQL";
  TnConexaoBD outra(FConfig, QStringLiteral("kivTesteOutraEstacao"));
  ASSERT_TRUE(outra.TentarVezExecucao(QStringLiteral("CONTROLEMODULO")));
  const QString arquivo =
      Arquivo(QStringLiteral("um.txt"), Linha("01/01/2024", "00001", "00006", "0000000001") + "\n");
  auto importar = nIniciarPrograma(Com(Importar(arquivo)), {{"KIV_SENHA", nSenhaAdminJob}});
  auto duplicar = nIniciarPrograma(
      Com(Executar("TnKivDPDuplicarApontamentosModulos", {"pCompetOrig=01/2024", "pCompetDest=02/2024", "pModulo=1..192"})),
      {{"KIV_SENHA", nSenhaAdminJob}});
  EXPECT_TRUE(nAguardarErroPrograma(*importar,
                                    QStringLiteral("Aguardando outra execução de Importar Apontamentos Módulos"),
                                    60000));
  EXPECT_TRUE(nAguardarErroPrograma(*duplicar,
                                    QStringLiteral("Aguardando outra execução de Duplicar Apontamentos Módulos"),
                                    60000));
  EXPECT_EQ(Apontamentos(), QStringList());
  outra.LiberarVezExecucao(QStringLiteral("CONTROLEMODULO"));
  const TnSaidaPrograma ri = nEsperarPrograma(*importar);
  const TnSaidaPrograma rd = nEsperarPrograma(*duplicar);
  EXPECT_EQ(ri.Codigo, 0) << nMostrarPrograma(ri);
  EXPECT_EQ(rd.Codigo, 0) << nMostrarPrograma(rd);
  // January imported; February holds its copy when the copy ran second.
  const QStringList apontamentos = Apontamentos();
  EXPECT_TRUE(apontamentos == QStringList{QStringLiteral("1/6/1")} ||
              apontamentos == (QStringList{QStringLiteral("1/6/1"), QStringLiteral("1/6/1")}))
      << apontamentos.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bancos, ProcessosPrograma, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_processos_programa
