// Copies of the program sharing one SQLite file. The first copy (this test)
// lists the database's folder in a file dialog of the program, or has the
// file read by code outside its connection; the program started as a job
// writes and ends; the first writes; a third program reads and writes; the
// first writes again and ends. What the first wrote is seen by the others
// while it is open, and every write is in the file at the end.
#include "nConexaoBD_U.h"
#include "nDialogoArquivo_U.h"
#include "nTesteDialogoArquivo.h"
#include "nTesteJob.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_duas_copias {

namespace {

// The lines a program printed.
QStringList Linhas(const TnSaidaPrograma &s) { return s.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

// The database's folder as the program's "Salvar PDF" dialog shows it.
void ListarNoDialogo(const QString &pasta) {
  std::unique_ptr<QFileDialog> d(nCriarDialogoArquivo(nullptr, QStringLiteral("Salvar PDF"),
                                                      TnModoDialogoArquivo::Salvar, QStringLiteral("PDF (*.pdf)"),
                                                      QStringLiteral("Relatório.pdf")));
  ASSERT_TRUE(nListarPastaNoDialogo(d.get(), pasta));
}

// Code outside the connection reads the file and closes it (a copy, a type
// detection of a library): the connection's own guard has to hold.
void LerPorFora(const QString &pasta) {
  QFile f(QDir(pasta).filePath(QStringLiteral("kiv.db")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.read(15), QByteArray("SQLite format 3"));
  f.close();
}

} // namespace

TEST(DuasCopias, NadaDoQueCadaUmaGravaSePerde) {
  const struct {
    const char *Nome;
    std::function<void(const QString &)> Acao;
  } casos[] = {{"pasta do banco listada no diálogo de arquivo", ListarNoDialogo},
               {"arquivo do banco lido por fora da conexão", LerPorFora}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Nome);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TnConfigConexao config;
    config.Tipo = SQLite;
    config.Arquivo = dir.filePath(QStringLiteral("kiv.db"));
    const QString sql = QStringLiteral("nKivTesteSQL");
    const QString notas = QStringLiteral("SELECT ORIGEM FROM NOTA ORDER BY ORIGEM");
    {
      TnConexaoBD a(config, QStringLiteral("copiaA"));
      a.Executar(QStringLiteral("CREATE TABLE NOTA (ORIGEM VARCHAR(10))"));
      a.Executar(QStringLiteral("INSERT INTO NOTA VALUES ('A1')"));
      ASSERT_NO_FATAL_FAILURE(caso.Acao(dir.path()));

      // The program as a job: the database's tables and its first user.
      const TnSaidaPrograma b = nRodarPrograma({QStringLiteral("--banco"), config.Arquivo, QStringLiteral("--inicializar"),
                                                QStringLiteral("--usuario"), QStringLiteral("ADMIN")},
                                               {{"KIV_SENHA", "senha de teste"}});
      ASSERT_EQ(b.Codigo, 0) << b.Erro.toStdString();

      a.Executar(QStringLiteral("INSERT INTO NOTA VALUES ('A2')"));
      const TnSaidaPrograma c =
          nRodarPrograma({config.Arquivo, notas, QStringLiteral("INSERT INTO NOTA VALUES ('C')")}, {}, sql);
      ASSERT_EQ(c.Codigo, 0) << c.Erro.toStdString();
      EXPECT_EQ(Linhas(c).join(QLatin1Char(',')).toStdString(), "A1,A2");
      a.Executar(QStringLiteral("INSERT INTO NOTA VALUES ('A3')"));
    }
    const TnSaidaPrograma fim = nRodarPrograma({config.Arquivo, notas, QStringLiteral("SELECT NOMEUSUARIO FROM USUARIO"),
                                                QStringLiteral("SELECT * FROM pragma_integrity_check")},
                                               {}, sql);
    ASSERT_EQ(fim.Codigo, 0) << fim.Erro.toStdString();
    EXPECT_EQ(Linhas(fim).join(QLatin1Char(',')).toStdString(), "A1,A2,A3,C,ADMIN,ok");
  }
}

} // namespace test_duas_copias
