// The contact generation in the real nKiv binary, on SQLite and PostgreSQL:
// its process form opened from the menu (the window driver of the tests
// loaded on the offscreen platform), and the run as a job in a process of
// its own, the establishments' contacts written and the run's lines
// printed; the kinds given on the command line enable their filters (a
// company typed for the clients alone changes nothing).
#include "nTesteBanco.h"
#include "nTesteJob.h"
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_gerar_contato_programa {

namespace {

QStringList Gerar(std::initializer_list<const char *> params) {
  return QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                     QStringLiteral("TnKivDPGerarContato")} +
         nParamsJob(params);
}

class GerarContatoPrograma : public TnTesteJobAdmin {
protected:
  void SetUp() override {
    TnTesteJobAdmin::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Alfa')"));
    Escrever(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, DDDFONE, NUMEROFONE, DDDFAX, "
                            "NUMEROFAX, EMAIL) values (1, 1, 'Alfa Matriz', 11, 33334444, 11, 33334444, 'm@alfa')"));
    Escrever(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 2, 'Alfa Filial')"));
    Escrever(QStringLiteral("insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE) values (50, 'Cliente Cinquenta')"));
    Escrever(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, MSGINSTANTANEA, VOZIP) values (41, "
                            "'Antigo', 0, 0)"));
  }
};

TEST_P(GerarContatoPrograma, FiliaisComoJob) {
  const TnSaidaPrograma r = Rodar(Gerar({"pTipoGeracao=0"}));
  ASSERT_FALSE(r.Caiu) << nMostrarPrograma(r);
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("4\tFoi(ram) gerado(s) 2 contatos(s).")))
      << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("4\tFoi(ram) atualizado(s) 0 contato(s).")))
      << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("1\tOperação concluída! Tempo decorrido: "))) << nMostrarPrograma(r);
  EXPECT_EQ(Ler(QStringLiteral("select CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, CODIGOESTAB, EMAIL from CONTATO "
                               "order by CODIGOCONTATO")),
            (QStringList{QStringLiteral("41/Antigo/-/-/-"), QStringLiteral("42/Alfa Matriz/1/1/m@alfa"),
                         QStringLiteral("43/Alfa Filial/1/2/-")}));
  EXPECT_EQ(Ler(QStringLiteral("select CODIGOCONTATO, DDD, FONE, RAMAL from CONTATOFONE")),
            QStringList{QStringLiteral("42/11/33334444/0")});

  // Clients only: the company typed is in a filter that is disabled.
  const TnSaidaPrograma clientes = Rodar(Gerar({"pTipoGeracao=2;3", "pCodigoEmpresa=7"}));
  ASSERT_EQ(clientes.Codigo, 0) << nMostrarPrograma(clientes);
  EXPECT_TRUE(clientes.Saida.contains(QStringLiteral("4\tFoi(ram) gerado(s) 1 contatos(s).")))
      << nMostrarPrograma(clientes);
  EXPECT_EQ(Ler(QStringLiteral("select NOMECONTATO, CODIGOCLIENTE from CONTATO where CODIGOCONTATO = 44")),
            QStringList{QStringLiteral("Cliente Cinquenta/50")});
}

class GerarContatoPeloMenu : public TnTestePeloMenu {};

TEST_P(GerarContatoPeloMenu, FormularioAbre) {
  const QStringList linhas = Abrir("TnKivDPGerarContato");
  const QString esperado = QStringLiteral("abriu\tTnKivDPGerarContato ");
  bool abriu = false;
  for (const QString &l : linhas)
    abriu = abriu || l.startsWith(esperado);
  EXPECT_TRUE(abriu) << linhas.join(QLatin1Char('\n')).toStdString();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, GerarContatoPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);
INSTANTIATE_TEST_SUITE_P(Bancos, GerarContatoPrograma, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_gerar_contato_programa
