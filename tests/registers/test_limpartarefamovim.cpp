// Clearing task movements: "Limpar Tarefas não Movimentadas" deletes only
// movements still as generated, "Limpar Todas" every movement of the range;
// "Não" deletes nothing; no match lists the error line; a start after the
// final date and a selection with SQL in it are refused before anything is
// deleted; on SQLite and PostgreSQL.
#include "nConexaoBD_U.h"
#include "nClientDataSet_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMPower_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nKivDPLimparTarefaMovim_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "npqPowerParam_U.h"
#include <memory>
#include <vector>

// This file's names, apart from those of the other test files built with it.
namespace test_limpartarefamovim {

namespace {

using TnPtrLimpar = TnPtrTeste<TnKivDPLimparTarefaMovim>;

class LimparTarefaMovim : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }

  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD &con = nDMConexao().nSQLConnection();
    con.Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Padaria')"));
    con.Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 1, 'M')"));
    con.Executar(QStringLiteral(
        "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM, PERIODOTAREFA) "
        "values (10, 2, '1.01', 'T', 'T', 4)"));
    const QString mov = QStringLiteral("insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, "
                                       "DATATAREFA, ORIGEMDADO) values (1, 1, 10, :d, :o)");
    // March 2025: origins 1, 2 and 3; one movement in April.
    con.Executar(mov, QVariantList{QDate(2025, 3, 10), 1});
    con.Executar(mov, QVariantList{QDate(2025, 3, 17), 2});
    con.Executar(mov, QVariantList{QDate(2025, 3, 24), 3});
    con.Executar(mov, QVariantList{QDate(2025, 4, 10), 1});
  }

  static TnPtrLimpar Processo(const QString &tipo, const QString &inicial = QStringLiteral("01/03/2025"),
                              const QString &final_ = QStringLiteral("31/03/2025")) {
    return nCriarProcessoTeste<TnKivDPLimparTarefaMovim>(QStringLiteral("TnKivDPLimparTarefaMovim"),
                                                          {{QStringLiteral("pDataInicial"), inicial},
                                                           {QStringLiteral("pDataFinal"), final_},
                                                           {QStringLiteral("pTipoLimpeza"), tipo}});
  }

  // The process run with its confirmation answered `resposta`.
  static TnPtrLimpar Executado(const QString &resposta, const QString &tipo,
                               const QString &inicial = QStringLiteral("01/03/2025"),
                               const QString &final_ = QStringLiteral("31/03/2025")) {
    TnPtrLimpar p = Processo(tipo, inicial, final_);
    if (p) {
      TnRespostasRoteiro respostas;
      respostas.Responder(resposta);
      p->ExecutarProcesso();
    }
    return p;
  }

  // The remaining movements as "day/origin", by date.
  QStringList Restantes() {
    QStringList saida;
    auto r = AbrirSQL(QStringLiteral("select DATATAREFA, ORIGEMDADO from TAREFAMOVIM order by DATATAREFA"));
    for (r->First(); !r->Eof(); r->Next())
      saida << r->Fields(0)->AsDate().toString(QStringLiteral("dd/MM")) + QLatin1Char('/') +
                   r->Fields(1)->AsString();
    return saida;
  }

  static QStringList Linhas(TnKivDPLimparTarefaMovim *p) {
    QStringList saida;
    for (const auto &l : p->ListaMensagem()->Linhas())
      saida << QString::number(l.Tipo) + QLatin1Char('|') + l.Texto;
    return saida;
  }
};

} // namespace

TEST_P(LimparTarefaMovim, NaoMovimentadasApagaSoAsGeradas) {
  auto p = Executado(QStringLiteral("Sim"), QStringLiteral("2"));
  ASSERT_TRUE(p);
  EXPECT_EQ(Restantes(), (QStringList{QStringLiteral("17/03/2"), QStringLiteral("24/03/3"), QStringLiteral("10/04/1")}));
  QStringList linhas = Linhas(p.get());
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0], QStringLiteral("4|1 Movimento(s) excluído(s) do período 01/03/2025 - 31/03/2025."));
  EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("1|Operação concluída! Tempo decorrido: ")));
}

TEST_P(LimparTarefaMovim, TodasApagaOMesInteiroEAbrilFica) {
  auto p = Executado(QStringLiteral("Sim"), QStringLiteral("1"));
  ASSERT_TRUE(p);
  EXPECT_EQ(Restantes(), QStringList{QStringLiteral("10/04/1")});
  EXPECT_EQ(p->Excluidos(), 3);
}

// The movements register and consultation open on March show what is left
// once the clearing ends, without a refresh of their own.
TEST_P(LimparTarefaMovim, RegistroAbertoMostraOQueRestou) {
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MAIORIGUAL"), QDate(2025, 3, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MENORIGUAL"), QDate(2025, 4, 30));
  std::vector<TnPtrTeste<TnDMClientDataSet>> abertos;
  for (const char *classe : {"TnKivDMTarefaMovim", "TnKivDCTarefaMovim"}) {
    abertos.push_back(nCriarTeste<TnDMClientDataSet>(QString::fromLatin1(classe)));
    ASSERT_TRUE(abertos.back()) << classe;
    abertos.back()->nClientDataSet()->Open();
    EXPECT_EQ(abertos.back()->nClientDataSet()->RecordCount(), 4) << classe;
  }
  auto p = Executado(QStringLiteral("Sim"), QStringLiteral("1"));
  ASSERT_TRUE(p);
  for (const auto &dm : abertos) {
    SCOPED_TRACE(dm->NomeClasse().toStdString());
    TnClientDataSet *ds = dm->nClientDataSet();
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DATATAREFA"))->AsDate(), QDate(2025, 4, 10));
  }
  nDMConexao().LimparSelecao();
}

// The count is what the deletes removed, not what was listed: here a
// trigger keeps the imported movement (as a row another run deleted first
// would be missing). A run that removes nothing lists the no-match line.
TEST_P(LimparTarefaMovim, ContaOQueFoiExcluido) {
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  if (Tipo() == SQLite) {
    con.Executar(QStringLiteral("create trigger TMGUARDA before delete on TAREFAMOVIM when OLD.ORIGEMDADO = 3 "
                                "begin select raise(ignore); end"));
  } else {
    con.Executar(QStringLiteral("create function TMGUARDA() returns trigger language plpgsql as $$ begin "
                                "if OLD.ORIGEMDADO = 3 then return null; end if; return OLD; end $$"));
    con.Executar(QStringLiteral("create trigger TMGUARDA before delete on TAREFAMOVIM for each row execute "
                                "function TMGUARDA()"));
  }
  auto p = Executado(QStringLiteral("Sim"), QStringLiteral("1"));
  ASSERT_TRUE(p);
  EXPECT_EQ(Restantes(), (QStringList{QStringLiteral("24/03/3"), QStringLiteral("10/04/1")}));
  EXPECT_EQ(p->Excluidos(), 2);
  QStringList linhas = Linhas(p.get());
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0], QStringLiteral("4|2 Movimento(s) excluído(s) do período 01/03/2025 - 31/03/2025."));

  auto segunda = Executado(QStringLiteral("Sim"), QStringLiteral("1"));
  ASSERT_TRUE(segunda);
  EXPECT_EQ(segunda->Excluidos(), 0);
  EXPECT_EQ(Linhas(segunda.get()),
            QStringList{QStringLiteral(
                "1|Não houve registros para exclusão! Informe os parâmetros de forma menos restritiva.")});
  EXPECT_EQ(Restantes().size(), 2);
}

TEST_P(LimparTarefaMovim, NaoNaConfirmacaoNadaApagaENadaLista) {
  auto p = Executado(QStringLiteral("Não"), QStringLiteral("1"));
  ASSERT_TRUE(p);
  EXPECT_EQ(Restantes().size(), 4);
  EXPECT_TRUE(Linhas(p.get()).isEmpty());
}

TEST_P(LimparTarefaMovim, SemRegistrosListaOErro) {
  auto p = Executado(QStringLiteral("Sim"), QStringLiteral("2"), QStringLiteral("01/05/2025"),
                     QStringLiteral("31/05/2025"));
  ASSERT_TRUE(p);
  EXPECT_EQ(Linhas(p.get()),
            QStringList{QStringLiteral(
                "1|Não houve registros para exclusão! Informe os parâmetros de forma menos restritiva.")});
  EXPECT_EQ(Restantes().size(), 4);
}

TEST_P(LimparTarefaMovim, RecusasAntesDeApagar) {
  struct Caso {
    const char *alias;
    const char *valor;
    const char *aliasRecusado;
  };
  const Caso casos[] = {
      {"pDataFinal", "28/02/2025", "pDataFinal"},          // start after final
      {"pCodigoEmpresa", "1 or 1=1", "pCodigoEmpresa"},   // not numbers and ranges
      {"pCodigoTarefa", "10; delete from TAREFA", "pCodigoTarefa"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.valor);
    auto p = Processo(QStringLiteral("1"));
    ASSERT_TRUE(p);
    p->npqPowerParam()->SetValues(QString::fromLatin1(c.alias), QString::fromLatin1(c.valor));
    TnRespostasRoteiro respostas(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
    try {
      p->ExecutarProcesso();
      ADD_FAILURE() << "deveria recusar";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias().toLower(), QString::fromLatin1(c.aliasRecusado).toLower());
    }
    EXPECT_EQ(Restantes().size(), 4);
  }
}

TEST_P(LimparTarefaMovim, ClassificacaoComAspaEhLiteral) {
  auto p = Processo(QStringLiteral("1"));
  ASSERT_TRUE(p);
  p->npqPowerParam()->SetValues(QStringLiteral("pClassifTarefa"), QStringLiteral("1.01' or '1'='1"));
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Sim"));
  p->ExecutarProcesso();
  EXPECT_EQ(Restantes().size(), 4); // no classification matches; nothing deleted
  ASSERT_EQ(Linhas(p.get()).size(), 1);
  // Nothing matched: nothing to do, told as a warning (no failure).
  EXPECT_TRUE(Linhas(p.get())[0].startsWith(QStringLiteral("1|")));
}

// Clearings take turns with every run that writes the movements: while
// another workstation holds that turn (PostgreSQL), a clearing waits and
// stops, having asked and deleted nothing; another turn held elsewhere does
// not stop it. On SQLite there is no turn (the database's write lock keeps
// writers apart).
TEST_P(LimparTarefaMovim, UmaLimpezaPorVez) {
  const QString limpar = nFindClass(QStringLiteral("TnKivDPLimparTarefaMovim"))->VezExecucao();
  ASSERT_EQ(limpar, nFindClass(QStringLiteral("TnKivDPGerarTarefaMovim"))->VezExecucao());
  const QString gerar = QStringLiteral("TnKivDPGerarTarefaMovim");
  auto outra = nDMConexao().NewnSQLConnection();
  ASSERT_TRUE(outra->TentarVezExecucao(limpar));
  ASSERT_TRUE(outra->TentarVezExecucao(gerar));
  struct TnRestaurar {
    int Ms;
    ~TnRestaurar() { TnDMPower::DefinirEsperaVez(Ms); }
  } restaurar{TnDMPower::EsperaVez()};
  TnDMPower::DefinirEsperaVez(300);
  TnPtrLimpar p = Processo(QStringLiteral("1"));
  ASSERT_TRUE(p);
  TnRespostasRoteiro respostas;
  if (Tipo() == PostgreSQL) {
    try {
      p->ExecutarProcesso();
      ADD_FAILURE() << "limpou com a vez de outra limpeza tomada";
    } catch (const EnErro &e) {
      EXPECT_EQ(e.Mensagem(), QStringLiteral("Outra execução de Limpar Movimento de Tarefas continua em andamento "
                                             "depois de 1 s de espera: nada foi feito. Tente de novo quando ela "
                                             "terminar."));
    }
    EXPECT_TRUE(respostas.Perguntas().isEmpty());
    EXPECT_EQ(Restantes().size(), 4);
  }
  outra->LiberarVezExecucao(limpar);
  respostas.Responder(QStringLiteral("Sim"));
  p->ExecutarProcesso();
  EXPECT_EQ(Restantes(), QStringList{QStringLiteral("10/04/1")});
  outra->LiberarVezExecucao(gerar);
}

KIV_TESTE_BANCOS(LimparTarefaMovim);

} // namespace test_limpartarefamovim
