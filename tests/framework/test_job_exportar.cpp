// The results of a job: the program itself (nKiv, with the test classes of
// nKivTesteRelatorio preloaded) runs a process with two results and
// --exportar, on SQLite and PostgreSQL; the files are read back as written.
#include "nTesteBanco.h"
#include "nTesteJob.h"
#include <QDate>
#include <QDir>
#include <QFile>

// This file's names, apart from those of the other test files built with it.
namespace test_job_exportar {

namespace {

// Returns "<sem arquivo>" when the file cannot be opened, so a missing file fails the comparison
// with a visible value instead of an empty one.
QString LerArquivo(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<sem arquivo>");
}

class JobExportar : public TnTesteJobAdmin {
protected:
  // FAmbiente is the environment given to the program that Rodar starts; preloading this library
  // is what makes TnTesteDPResultados available in that program.
  JobExportar() { FAmbiente = {{"LD_PRELOAD", nPrecarregar(QStringLiteral("libnKivTesteRelatorio.so"))}}; }
  // falhar becomes pFalhar: "1" makes the process fail after its work, and "0" lets it finish.
  TnSaidaPrograma Exportar(const QString &pasta, const char *falhar) const {
    return Rodar({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                  QStringLiteral("TnTesteDPResultados"), QStringLiteral("--param"), QStringLiteral("pData=01/04/2025"),
                  QStringLiteral("--param"), QStringLiteral("pFalhar=") + QString::fromUtf8(falhar),
                  QStringLiteral("--exportar"), pasta});
  }
};

} // namespace

TEST_P(JobExportar, GravaResultadosEParametrosEmCsv) {
  // Row 1 holds a decimal that must print with two places and a text containing the separator; row
  // 2 holds a negative decimal, a null DATA, and a text with quotes and a line break.
  Escrever(QStringLiteral("insert into TESTEEXPORT (CODIGO, VALOR, DATA, NULO, TEXTO) values (:c, :v, :d, :n, :t)"),
           {1, QStringLiteral("1234.5"), QDate(2025, 4, 1), QVariant(), QStringLiteral("a;b")});
  Escrever(QStringLiteral("insert into TESTEEXPORT (CODIGO, VALOR, DATA, NULO, TEXTO) values (:c, :v, :d, :n, :t)"),
           {2, QStringLiteral("-0.05"), QVariant(), QStringLiteral("x"), QStringLiteral("diz \"oi\"\nà toa")});

  // A folder that is not there yet, with a file of the same name as a
  // result in a second run.
  const QString pasta = FDir.filePath(QStringLiteral("saida/mes"));
  // The path is nested and does not exist yet, so the run must create both folders.
  TnSaidaPrograma r = Exportar(pasta, "0");
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  // One file per result, A and B, plus parametros.csv, listed in name order.
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("A.csv"), QStringLiteral("B.csv"), QStringLiteral("parametros.csv")}));
  // Header of column names, ';' between fields, nulls written as nothing, dates in ISO form, and
  // any field holding ';', '"' or a line break put in quotes with its inner quotes doubled.
  const QString a = QStringLiteral("CODIGO;VALOR;DATA;NULO;TEXTO\n"
                                   "1;1234.50;2025-04-01;;\"a;b\"\n"
                                   "2;-0.05;;x;\"diz \"\"oi\"\"\nà toa\"\n");
  EXPECT_EQ(LerArquivo(QDir(pasta).filePath(QStringLiteral("A.csv"))), a);
  EXPECT_EQ(LerArquivo(QDir(pasta).filePath(QStringLiteral("B.csv"))),
            QStringLiteral("DATA;MOMENTO;QTDE\n2025-04-01;2025-04-01 13:05:09;2\n"));
  // Every alias with its value, including pLinhas and rExtra, which the command line did not set;
  // "x;y" is quoted because it holds the separator.
  EXPECT_EQ(LerArquivo(QDir(pasta).filePath(QStringLiteral("parametros.csv"))),
            QStringLiteral("alias;valor\npData;01/04/2025\npFalhar;0\npLinhas;2\nrExtra;\"x;y\"\n"));

  QFile velho(QDir(pasta).filePath(QStringLiteral("A.csv")));
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Longer than the new content and without a final newline, so anything left over from a write
  // that did not truncate would show.
  velho.write("conteúdo antigo, mais longo que o novo e sem uma quebra de linha no fim ......................");
  velho.close();
  r = Exportar(pasta, "0");
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  // The second run replaced the old file completely.
  EXPECT_EQ(LerArquivo(QDir(pasta).filePath(QStringLiteral("A.csv"))), a);

  // A failed run writes nothing.
  const QString outra = FDir.filePath(QStringLiteral("falha"));
  r = Exportar(outra, "1");
  EXPECT_EQ(r.Codigo, 1) << nMostrarPrograma(r);
  EXPECT_TRUE(r.Erro.contains(QStringLiteral("Falha pedida pelo parâmetro."))) << nMostrarPrograma(r);
  // The failed run left no file in its folder.
  EXPECT_TRUE(QDir(outra).entryList(QDir::Files).isEmpty());
}

KIV_TESTE_BANCOS(JobExportar);

TEST(JobOpcoes, ExportarSoComExecutarEDocumentado) {
  const TnSaidaJob ajuda = nRodarJob({QStringLiteral("--help")});
  // The help text must document the option together with its argument.
  EXPECT_TRUE(ajuda.Saida.contains(QStringLiteral("--exportar PASTA"))) << ajuda.Saida.toStdString();
  // Each is refused with code 2: --exportar combined with --listar, --exportar without a folder,
  // and --exportar with a blank folder name.
  for (const QStringList &args :
       {QStringList{QStringLiteral("--listar"), QStringLiteral("--exportar"), QStringLiteral("/tmp/x")},
        QStringList{QStringLiteral("--usuario"), QStringLiteral("A"), QStringLiteral("--executar"),
                    QStringLiteral("TnTesteDPResultados"), QStringLiteral("--exportar")},
        QStringList{QStringLiteral("--usuario"), QStringLiteral("A"), QStringLiteral("--executar"),
                    QStringLiteral("TnTesteDPResultados"), QStringLiteral("--exportar"), QStringLiteral(" ")}}) {
    const TnSaidaJob r = nRodarJob(args);
    EXPECT_EQ(r.Codigo, 2) << args.join(u' ').toStdString();
    EXPECT_TRUE(r.Erro.contains(QStringLiteral("--exportar")) || r.Erro.contains(QStringLiteral("PASTA")))
        << r.Erro.toStdString();
  }
}

} // namespace test_job_exportar
