// Copying a month of module appointments and importing a file, run by the
// program itself as jobs from the command line, on SQLite and PostgreSQL:
// the same rows and message lines as from the menu; the copy's question
// answered with its default ("Não") deletes nothing and ends with exit 1.
#include "nTesteBanco.h"
#include "nTesteJob.h"

#include <QDate>
#include <QFile>

// This file's names, apart from those of the other test files built with it.
namespace test_controle_modulo_job {

namespace {
class ControleModuloJob : public TnTesteJobAdmin {
protected:
  void Apontamento(const QDate &compet, int empresa, int modulo) const {
    Escrever(QStringLiteral("insert into CONTROLEMODULO (COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT, "
                            "QTDADEIMPORT, QTDADEAUTOM) values (:c, :e, :m, 1, 2, 3)"),
                 {compet, empresa, modulo});
  }
  QStringList Apontamentos() const {
    return Ler(QStringLiteral("select CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT, QTDADEIMPORT, QTDADEAUTOM from "
                              "CONTROLEMODULO where COMPETCONTROLE = :c order by 1, 2"),
               {QDate(2024, 2, 1)});
  }
  static QStringList Duplicar() {
    return QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                       QStringLiteral("TnKivDPDuplicarApontamentosModulos")} +
           nParamsJob({"pCompetOrig=01/2024", "pCompetDest=02/2024", "pModulo=1..192"});
  }
};
} // namespace

TEST_P(ControleModuloJob, DuplicarPelaLinhaDeComando) {
  for (int modulo : {2, 6, 7})
    Apontamento(QDate(2024, 1, 1), 1, modulo);
  const TnSaidaPrograma r = Rodar(Duplicar());
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("4\tQuantidade de apontamentos gerados: 3"))) << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("1\tOperação concluída! Tempo decorrido: "))) << nMostrarPrograma(r);
  const QStringList copiados{QStringLiteral("1/2/1/2/3"), QStringLiteral("1/6/1/2/3"), QStringLiteral("1/7/1/2/3")};
  EXPECT_EQ(Apontamentos(), copiados);
  // Again: the target has rows and nobody answers; "Não" keeps them.
  Escrever(QStringLiteral("update CONTROLEMODULO set QTDADEDIGIT = 9 where COMPETCONTROLE = :c"), {QDate(2024, 2, 1)});
  const TnSaidaPrograma n = Rodar(Duplicar());
  EXPECT_EQ(n.Codigo, 1) << nMostrarPrograma(n);
  EXPECT_FALSE(n.Saida.contains(QStringLiteral("Operação concluída!"))) << nMostrarPrograma(n);
  EXPECT_EQ(Apontamentos(), (QStringList{QStringLiteral("1/2/9/2/3"), QStringLiteral("1/6/9/2/3"), QStringLiteral("1/7/9/2/3")}));
}

TEST_P(ControleModuloJob, ImportarPelaLinhaDeComando) {
  const QString arquivo = FDir.filePath(QStringLiteral("apontamentos.txt"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("X01/02/2024000020000600000000070000000008\n"
          "X01/02/2024000010000600000000050000000006\n"
          "X01/02/202400001000020000000012\n");
  f.close();
  const TnSaidaPrograma r =
      Rodar(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                        QStringLiteral("TnKivDPImportarControleModulo"), QStringLiteral("--param"),
                        QStringLiteral("pArquivo=") + arquivo});
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("1\tOperação concluída! Tempo decorrido: "))) << nMostrarPrograma(r);
  EXPECT_EQ(Apontamentos(),
            (QStringList{QStringLiteral("1/2/12/0/0"), QStringLiteral("1/6/5/6/0"), QStringLiteral("2/6/7/8/0")}));
}

INSTANTIATE_TEST_SUITE_P(Bancos, ControleModuloJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_controle_modulo_job
