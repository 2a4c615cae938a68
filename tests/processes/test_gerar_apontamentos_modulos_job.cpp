// The generation of module appointments run by the program itself as a job
// from the command line, on SQLite and PostgreSQL: the month's rows and the
// message lines as from the menu; run again, the question about the month's
// rows is answered with its default ("Não") and nothing changes.
#include "nTesteBanco.h"
#include "nTesteJob.h"

#include <QDate>
#include <QDateTime>

// This file's names, apart from those of the other test files built with it.
namespace test_gerar_apontamentos_modulos_job {

namespace {
class GerarApontamentosJob : public TnTesteJobAdmin {
protected:
  void Lcto(int empresa, int subdivisao, int origem, const QDate &data, int vezes = 1) const {
    for (int i = 0; i < vezes; ++i)
      Escrever(QStringLiteral("insert into LCTOMODULOFAMILIA (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, "
                              "MODULOSUBDIVISAO, ORIGEMLCTO, DATALCTO, DATAHORADIGIT, PARTIDADOBRADA, LCTOGERENCIAL, "
                              "CONSOLIDACAIXA) values (:e, 1, 1, :m, :o, :d, :h, '0', '0', '0')"),
               {empresa, subdivisao, origem, data, QDateTime(data, QTime(9, 0))});
  }
  QStringList Apontamentos() const {
    return Ler(QStringLiteral("select CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT, QTDADEIMPORT, QTDADEAUTOM from "
                              "CONTROLEMODULO where COMPETCONTROLE = :c order by 1, 2"),
               {QDate(2024, 3, 1)});
  }
  static QStringList Gerar() {
    return QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                       QStringLiteral("TnKivDPGerarApontamentosModulos")} +
           nParamsJob({"pCompet=03/2024", "pCodigoCfgApont=1"});
  }
};
} // namespace

TEST_P(GerarApontamentosJob, GeraPelaLinhaDeComando) {
  Escrever(QStringLiteral("insert into CFGAPONTMODULO (CODIGOCFGAPONT, DESCRCFGAPONT, MODULOSUBDIVISAO, "
                          "CONTARPARTDOBRADA, CONTARLCTOGER, CONSOLIDCONTACAIXA, DETALHARESTAB) values "
                          "(1, 'Configuração 1', '1;40;41;120', '0', '0', '0', '0')"));
  for (int modulo : {2, 5, 14})
    Escrever(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, CODIGOMODULO) "
                            "values (:c, 'Departamento', :m)"),
             {modulo, modulo});
  Lcto(10, 40, 1, QDate(2024, 3, 10), 3);
  Lcto(10, 40, 3, QDate(2024, 3, 10));
  Lcto(10, 41, 1, QDate(2024, 3, 10), 2);
  Lcto(10, 41, 2, QDate(2024, 3, 20));
  Lcto(10, 1, 1, QDate(2024, 3, 1), 5);
  for (int origem = 1; origem <= 3; ++origem)
    Lcto(11, 120, origem, QDate(2024, 3, 31));
  Lcto(10, 40, 1, QDate(2024, 4, 1));

  const TnSaidaPrograma r = Rodar(Gerar());
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("4\t3 Apontamentos gerados"))) << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("1\tOperação concluída! Tempo decorrido: "))) << nMostrarPrograma(r);
  const QStringList gerados{QStringLiteral("10/2/5/0/0"), QStringLiteral("10/5/5/1/1"), QStringLiteral("11/14/1/1/1")};
  EXPECT_EQ(Apontamentos(), gerados);

  // Again: the month has rows; nobody answers, "Não" keeps them.
  Escrever(QStringLiteral("update CONTROLEMODULO set QTDADEDIGIT = 9"));
  const TnSaidaPrograma n = Rodar(Gerar());
  ASSERT_EQ(n.Codigo, 0) << nMostrarPrograma(n);
  EXPECT_TRUE(n.Saida.contains(QStringLiteral("4\t0 Apontamentos gerados"))) << nMostrarPrograma(n);
  EXPECT_EQ(Apontamentos(), (QStringList{QStringLiteral("10/2/9/0/0"), QStringLiteral("10/5/9/1/1"),
                                         QStringLiteral("11/14/9/1/1")}));
}

INSTANTIATE_TEST_SUITE_P(Bancos, GerarApontamentosJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_gerar_apontamentos_modulos_job
