// The task movement generator: the movements written for a range (dates,
// origin, situation, users, extra field values, holiday shift, an
// establishment without a holiday table), a second run over the same range
// (calculated and imported movements replaced, a typed one kept), the
// parameters' enable rule and a start date after the final date refused
// before anything is written; on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialeto_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nKivDPGerarTarefaMovim_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteEscritorio.h"
#include "nTesteGatilho.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"
#include "nQuery_U.h"
#include "nTesteImpressao.h"

#include <QDateTime>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_gerartarefamovim {

namespace {

constexpr int USUARIO = 5;
constexpr int RESPONSAVEL = 7;

using TnPtrProcesso = TnPtrTeste<TnKivDPGerarTarefaMovim>;

QString definicoes(const QStringList &valores) {
  TnpqPowerParam p;
  for (int i = 0; i < valores.size(); ++i) {
    TnpqParamItem &item = p.Add(QStringLiteral("pCampo%1").arg(i + 1));
    item.SetCaption(QStringLiteral("Campo %1").arg(i + 1));
    item.SetAsString(valores[i]);
  }
  return p.GravarObjeto();
}

class GerarTarefaMovim : public TnTesteEscritorio {
protected:
  GerarTarefaMovim() : TnTesteEscritorio(USUARIO) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD &con = Con();
    for (int u : {USUARIO, RESPONSAVEL})
      con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (:c, 'U')"),
                   QVariantList{u});
    Empresa(1, QStringLiteral("Padaria"));
    // 1/1 without a holiday table; 1/2 with table 3 (Monday 12 May 2025).
    con.Executar(QStringLiteral("insert into TABELAFERIADO (CODIGOTABFERIADO, DESCRTABELAFERIADO) values (3, 'T')"));
    Estab(1, 1, QStringLiteral("M"));
    con.Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, CODIGOTABFERIADO) "
                                "values (1, 2, 'F', 3)"));
    con.Executar(QStringLiteral("insert into FERIADO (CODIGOTABFERIADO, DATAFERIADO, DESCRFERIADO) values "
                                "(3, :d, 'Feriado')"),
                 QVariantList{QDate(2025, 5, 12)});
    const QString tarefa = QStringLiteral(
        "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM, PERIODOTAREFA, "
        "PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER, CAMPOTAREFA) values (:c, 2, :cl, 'T', 'T', :p, :m, :d, "
        ":r, :campos)");
    // Monthly, day 31, months 1, 2 and 4, no shift.
    con.Executar(tarefa, QVariantList{10, QStringLiteral("1"), 4, QStringLiteral("1;2;4"), 31, 0, QVariant()});
    // Monthly, day 10 of May, moved forward, with two extra fields.
    con.Executar(tarefa, QVariantList{11, QStringLiteral("2"), 4, QStringLiteral("5"), 10, 2,
                                      definicoes({QStringLiteral("A"), QStringLiteral("B")})});
    const QString estab = QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, "
                                         "CODIGOUSUARIORESP) values (1, :e, :t, :u)");
    con.Executar(estab, QVariantList{1, 10, RESPONSAVEL});
    con.Executar(estab, QVariantList{2, 11, QVariant(QMetaType(QMetaType::Int))});
  }

  static TnPtrProcesso Processo(const QString &periodo, const QString &inicial, const QString &final_) {
    return nCriarProcessoTeste<TnKivDPGerarTarefaMovim>(QStringLiteral("TnKivDPGerarTarefaMovim"),
                                                         {{QStringLiteral("pPeriodo"), periodo},
                                                          {QStringLiteral("pDataInicial"), inicial},
                                                          {QStringLiteral("pDataFinal"), final_}});
  }

  // "estab/tarefa/data/origem/situação/observação/datamovim/usuário/resp/valores"
  QStringList Movimentos() {
    QStringList m;
    auto r = nAbrir(Con(), QStringLiteral(
        "select CODIGOESTAB, CODIGOTAREFA, DATATAREFA, ORIGEMDADO, SITUACTAREFA, OBSERVMOVIM, DATAMOVIM, "
        "CODIGOUSUARIO, CODIGOUSUARIORESP, VALORMOVIM from TAREFAMOVIM order by CODIGOESTAB, CODIGOTAREFA, "
        "DATATAREFA"));
    for (r->First(); !r->Eof(); r->Next()) {
      QStringList c;
      for (int i = 0; i < 10; ++i) {
        TnField *f = r->Fields(i);
        c << (f->IsNull() ? QStringLiteral("-")
              : (i == 2 || i == 6) ? f->AsDate().toString(Qt::ISODate)
                                   : f->AsString());
      }
      m << c.join(QLatin1Char('/'));
    }
    return m;
  }

  static QStringList Linhas(const TnKivDPGerarTarefaMovim &p) {
    QStringList l;
    const TnFraListaMensagem *m = p.ListaMensagem();
    for (int i = 0; m && i < m->Count(); ++i)
      l << QStringLiteral("%1 %2").arg(int(m->Linha(i).Tipo)).arg(m->Linha(i).Texto);
    return l;
  }
};

const QStringList PRIMEIRA{
    QStringLiteral("1/10/2025-01-31/1/0//2026-12-14/5/7/-"),
    QStringLiteral("1/10/2025-02-28/1/0//2026-12-14/5/7/-"),
    QStringLiteral("1/10/2025-04-30/1/0//2026-12-14/5/7/-"),
    // Saturday 10 May forward: Sunday, then the Monday holiday, Tuesday 13.
    QStringLiteral("2/11/2025-05-13/1/0//2026-12-14/5/-/A|B|"),
};

void ConferirLinhas(const QStringList &linhas, int gerados, int atualizados) {
  ASSERT_EQ(linhas.size(), 3) << linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(linhas[0], QStringLiteral("4 Foi(ram) gerado(s) %1 movimento(s).").arg(gerados));
  EXPECT_EQ(linhas[1], QStringLiteral("4 Foi(ram) atualizado(s) %1 movimento(s).").arg(atualizados));
  EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("1 ") + TnFraListaMensagem::TextoConcluida()))
      << linhas[2].toStdString();
}

TEST_P(GerarTarefaMovim, GeraOsMovimentosDoPeriodo) {
  TnPtrProcesso p = Processo(QStringLiteral("4"), QStringLiteral("01/01/2025"), QStringLiteral("31/05/2025"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(Movimentos(), PRIMEIRA);
  ConferirLinhas(Linhas(*p), 4, 0);
  EXPECT_EQ(p->Progresso(), nullptr);
}

// An open movements register shows what the run generated, without a
// refresh of its own.
TEST_P(GerarTarefaMovim, RegistroAbertoMostraOGerado) {
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MAIORIGUAL"), QDate(2025, 1, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MENORIGUAL"), QDate(2025, 5, 31));
  auto registro = nCriarTeste<TnDMClientDataSet>(QStringLiteral("TnKivDMTarefaMovim"));
  ASSERT_TRUE(registro);
  registro->nClientDataSet()->Open();
  EXPECT_EQ(registro->nClientDataSet()->RecordCount(), 0);
  TnPtrProcesso p = Processo(QStringLiteral("4"), QStringLiteral("01/01/2025"), QStringLiteral("31/05/2025"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(registro->nClientDataSet()->RecordCount(), PRIMEIRA.size());
  nDMConexao().LimparSelecao();
}

// The selections narrow the establishments and tasks; a period not ticked
// writes nothing.
TEST_P(GerarTarefaMovim, SelecoesRestringem) {
  struct {
    const char *Alias;
    const char *Valor;
    const char *Periodo;
    int Gerados;
  } const casos[] = {
      {"pCodigoEstab1", "2", "4", 1}, {"pCodigoEmpresa", "2", "4", 0}, {"pCodigoTarefa", "10", "4", 3},
      {"pClassifTarefa", "2", "4", 1}, {"pClassifTarefa", "1' or '1'='1", "4", 0}, {"pCodigoTarefa", "", "1;2;3", 0},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.Alias) + " = " + c.Valor);
    Con().Executar(QStringLiteral("delete from TAREFAMOVIM"));
    TnPtrProcesso p = Processo(QString::fromLatin1(c.Periodo), QStringLiteral("01/01/2025"),
                               QStringLiteral("31/05/2025"));
    ASSERT_TRUE(p);
    p->npqPowerParam()->SetValues(QString::fromLatin1(c.Alias), QString::fromLatin1(c.Valor));
    p->ExecutarProcesso();
    EXPECT_EQ(Movimentos().size(), c.Gerados);
    ConferirLinhas(Linhas(*p), c.Gerados, 0);
  }
}

// The second run replaces the calculated and imported movements and keeps
// the one typed in between.
TEST_P(GerarTarefaMovim, SegundaExecucaoSubstituiEPreservaDigitado) {
  TnPtrProcesso p = Processo(QStringLiteral("4"), QStringLiteral("01/01/2025"), QStringLiteral("31/05/2025"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  ASSERT_EQ(Movimentos(), PRIMEIRA);
  Con().Executar(QStringLiteral("update TAREFAMOVIM set ORIGEMDADO = 2, SITUACTAREFA = '1', VALORMOVIM = 'x|', "
                                "OBSERVMOVIM = 'feito' where CODIGOTAREFA = 10 and DATATAREFA = :d"),
                 QVariantList{QDate(2025, 2, 28)});
  Con().Executar(QStringLiteral("update TAREFAMOVIM set ORIGEMDADO = 3, SITUACTAREFA = '1' where CODIGOTAREFA = 10 "
                                "and DATATAREFA = :d"),
                 QVariantList{QDate(2025, 4, 30)});
  FRelogio->Definir(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));

  p->ExecutarProcesso();
  const QStringList esperado{
      QStringLiteral("1/10/2025-01-31/1/0//2026-12-15/5/7/-"),
      QStringLiteral("1/10/2025-02-28/2/1/feito/2026-12-14/5/7/x|"),
      QStringLiteral("1/10/2025-04-30/1/0//2026-12-15/5/7/-"),
      QStringLiteral("2/11/2025-05-13/1/0//2026-12-15/5/-/A|B|"),
  };
  EXPECT_EQ(Movimentos(), esperado);
  ConferirLinhas(Linhas(*p), 0, 3);
}

// A calculated movement whose re-insert is refused by a key (here a unique
// index of the test's own on the remark) is given back as it was, with an
// error line naming it; the run goes on and commits (on PostgreSQL the
// transaction stays usable after the refused statement).
TEST_P(GerarTarefaMovim, ReinsercaoRecusadaDevolveOMovimento) {
  Con().Executar(QStringLiteral("create unique index TMTESTE on TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, OBSERVMOVIM) "
                                "where CODIGOTAREFA = 11"));
  const QString movimento = QStringLiteral(
      "insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, OBSERVMOVIM, DATAMOVIM, "
      "CODIGOUSUARIO, ORIGEMDADO, VALORMOVIM, SITUACTAREFA) values (1, 2, 11, :d, :o, :dm, 5, :og, :v, '0')");
  Con().Executar(movimento, QVariantList{QDate(2025, 4, 10), QString(""), QDate(2025, 4, 1), 2, QString()});
  Con().Executar(movimento,
                 QVariantList{QDate(2025, 5, 13), QStringLiteral("nota"), QDate(2025, 4, 1), 1, QStringLiteral("velho|")});

  TnPtrProcesso p = Processo(QStringLiteral("4"), QStringLiteral("01/01/2025"), QStringLiteral("31/05/2025"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  const QStringList esperado{
      PRIMEIRA[0], PRIMEIRA[1], PRIMEIRA[2],
      QStringLiteral("2/11/2025-04-10/2/0//2025-04-01/5/-/-"),
      QStringLiteral("2/11/2025-05-13/1/0/nota/2025-04-01/5/-/velho|"),
  };
  EXPECT_EQ(Movimentos(), esperado);
  const QStringList linhas = Linhas(*p);
  ASSERT_EQ(linhas.size(), 4) << linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(linhas[0].startsWith(
      QStringLiteral("0 O movimento da empresa 1, filial 2, tarefa 11, data 13/05/2025 não pôde ser gravado")))
      << linhas[0].toStdString();
  ConferirLinhas(linhas.mid(1), 3, 0);
}

// New movements refused by a key (here a unique index of the test's own on
// the remark, which every generated movement leaves empty) are listed by
// their key and not counted; the movements before and after them are
// written.
TEST_P(GerarTarefaMovim, NovoMovimentoRecusadoEhListado) {
  Con().Executar(QStringLiteral("create unique index TMTESTE on TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, OBSERVMOVIM) "
                                "where CODIGOTAREFA = 10"));
  TnPtrProcesso p = Processo(QStringLiteral("4"), QStringLiteral("01/01/2025"), QStringLiteral("31/05/2025"));
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(Movimentos(), (QStringList{PRIMEIRA[0], PRIMEIRA[3]}));
  const QStringList linhas = Linhas(*p);
  ASSERT_EQ(linhas.size(), 5) << linhas.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(linhas[i].startsWith(QStringLiteral("0 O movimento da empresa 1, filial 1, tarefa 10, data %1 não pôde "
                                                    "ser gravado")
                                         .arg(i == 0 ? QStringLiteral("28/02/2025") : QStringLiteral("30/04/2025"))))
        << linhas[i].toStdString();
  ConferirLinhas(linhas.mid(2), 2, 0);
}

// The statements a run sends grow with the establishments, not with the
// movements: on PostgreSQL a year and two years of twenty establishments
// send the same statements, at most five an establishment; on SQLite each
// movement is one more execution of the native insert.
TEST_P(GerarTarefaMovim, ComandosPorFilialNaoPorMovimento) {
  TnConexaoBD &con = Con();
  for (int e = 3; e <= 20; ++e)
    con.Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, :e, 'F')"),
                 QVariantList{e});
  con.Executar(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                              "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA) values (12, 2, '3', "
                              "'T', 'T', 4, '1;2;3;4;5;6;7;8;9;10;11;12', 5)"));
  for (int e = 1; e <= 20; ++e)
    con.Executar(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA) values (1, :e, 12)"),
                 QVariantList{e});
  struct {
    qint64 Comandos;
    int Movimentos;
  } execucoes[2];
  const char *finais[] = {"31/12/2025", "31/12/2026"};
  for (int i = 0; i < 2; ++i) {
    con.Executar(QStringLiteral("delete from TAREFAMOVIM"));
    TnPtrProcesso p = Processo(QStringLiteral("4"), QStringLiteral("01/01/2025"), QString::fromLatin1(finais[i]));
    ASSERT_TRUE(p);
    p->npqPowerParam()->SetValues(QStringLiteral("pCodigoTarefa"), QStringLiteral("12"));
    const qint64 antes = con.ComandosExecutados();
    p->ExecutarProcesso();
    execucoes[i] = {con.ComandosExecutados() - antes, p->Gerados()};
  }
  ASSERT_EQ(execucoes[0].Movimentos, 240);
  ASSERT_EQ(execucoes[1].Movimentos, 480);
  const qint64 porMovimento = Tipo() == PostgreSQL ? 0 : 1;
  EXPECT_EQ(execucoes[1].Comandos - execucoes[0].Comandos, porMovimento * 240);
  EXPECT_LE(execucoes[0].Comandos - porMovimento * 240, 5 * 20) << execucoes[0].Comandos;
}

// Any other database error stops the run and nothing of it stays.
TEST_P(GerarTarefaMovim, OutroErroDesfazAExecucao) {
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("TMFALHA"), QStringLiteral("insert"),
                                              QStringLiteral("TAREFAMOVIM"), QStringLiteral("NEW.CODIGOTAREFA = 11"),
                                              QStringLiteral("falha forçada")))
    Con().Executar(sql);
  TnPtrProcesso p = Processo(QStringLiteral("4"), QStringLiteral("01/01/2025"), QStringLiteral("31/05/2025"));
  ASSERT_TRUE(p);
  try {
    p->ExecutarProcesso();
    ADD_FAILURE() << "a execução não parou";
  } catch (const ErroBanco &e) {
    EXPECT_EQ(e.Tipo(), neOutro);
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("falha forçada"))) << e.Mensagem().toStdString();
  }
  EXPECT_FALSE(nDMConexao().InTransaction());
  EXPECT_TRUE(Movimentos().isEmpty());
}

TEST_P(GerarTarefaMovim, InicioDepoisDoFinalEhRecusado) {
  TnPtrProcesso p = Processo(QStringLiteral("4"), QStringLiteral("01/06/2025"), QStringLiteral("31/05/2025"));
  ASSERT_TRUE(p);
  try {
    p->ExecutarProcesso();
    ADD_FAILURE() << "nenhum EnParam";
  } catch (const EnParam &e) {
    EXPECT_EQ(e.Alias(), QStringLiteral("pDataFinal"));
    EXPECT_EQ(e.Mensagem(), nMsg(QStringLiteral("nBuxSValidarData")));
    EXPECT_FALSE(e.Mensagem().isEmpty());
    EXPECT_NE(e.Mensagem(), QStringLiteral("nBuxSValidarData"));
  }
  EXPECT_TRUE(Movimentos().isEmpty());
}

// Ticking periods enables and requires the dates they use.
TEST_P(GerarTarefaMovim, PeriodoHabilitaAsDatas) {
  struct {
    const char *Periodo;
    bool Indefinido;
    bool Datas;
  } const casos[] = {{"0", true, false}, {"4", false, true}, {"0;2", true, true}, {"", false, false}};
  TnPtrProcesso p = Processo({}, {}, {});
  ASSERT_TRUE(p);
  TnpqPowerParam *params = p->npqPowerParam();
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Periodo);
    params->SetValues(QStringLiteral("pPeriodo"), QString::fromLatin1(c.Periodo));
    for (const char *alias : {"pDataInicial", "pDataFinal"}) {
      EXPECT_EQ(params->Param(QString::fromLatin1(alias))->Habilitado(), c.Datas) << alias;
      EXPECT_EQ(params->Param(QString::fromLatin1(alias))->Requerido(), c.Datas) << alias;
    }
    EXPECT_EQ(params->Param(QStringLiteral("pDataIndefinido"))->Habilitado(), c.Indefinido);
    EXPECT_EQ(params->Param(QStringLiteral("pDataIndefinido"))->Requerido(), c.Indefinido);
  }
}

// The read of an establishment's existing movements goes through the key
// (company, establishment, then the date range), also once the planner has
// statistics: taken on last year's movements only (a run then writing this
// year's), taken on a table half filled with this year's, and taken while
// this year's were being written into a cleared table.
TEST_P(GerarTarefaMovim, ExistentesLidosPelaChaveDepoisDeAnalyze) {
  TnConexaoBD &con = Con();
  TnTransacao tr;
  con.Executar(QStringLiteral("create table NUMEROSTESTE (N integer not null primary key)"));
  for (int n = 1; n <= 200; ++n)
    con.Executar(QStringLiteral("insert into NUMEROSTESTE (N) values (:n)"), QVariantList{n});
  con.Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) select 1, N, 'F' from "
                              "NUMEROSTESTE where N > 2"));
  con.Executar(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                              "DESCRTAREFARESUM, PERIODOTAREFA) select 100 + N, 2, '9', 'T', 'T', 4 from "
                              "NUMEROSTESTE where N <= 20"));
  auto movimentos = [&](int ano, int ultimoEstab) {
    for (int mes = 1; mes <= 12; ++mes)
      con.Executar(QStringLiteral("insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, "
                                  "ORIGEMDADO) select 1, E.N, 100 + T.N, :d, 1 from NUMEROSTESTE E, NUMEROSTESTE T "
                                  "where E.N > 2 and E.N <= :u and T.N <= 20"),
                   QVariantList{QDate(ano, mes, 28), ultimoEstab});
  };
  movimentos(2024, 200);
  tr.Commit();

  const TnDialeto &d = con.Dialeto();
  QString sql = TnKivDPGerarTarefaMovim::SqlExistentes();
  sql.replace(QLatin1String(":pCodigoEmpresa"), QLatin1String("1"))
      .replace(QLatin1String(":pCodigoEstab"), QLatin1String("150"))
      .replace(QLatin1String(":pDataInicial"), d.Literal(QDate(2025, 1, 1), TnTipoCampo::Date))
      .replace(QLatin1String(":pDataFinal"), d.Literal(QDate(2025, 12, 31), TnTipoCampo::Date));
  const QString explicar = Tipo() == SQLite ? QStringLiteral("explain query plan ") : QStringLiteral("explain ");
  auto plano = [&] {
    QStringList linhas;
    auto r = nAbrir(con, explicar + sql);
    for (r->First(); !r->Eof(); r->Next())
      for (int i = 0; i < r->FieldCount(); ++i)
        linhas << r->Fields(i)->AsString();
    return linhas.join(QLatin1Char('\n')).toLower();
  };
  const QString chave = QStringLiteral("ix_tarefamovim_2");
  con.Executar(QStringLiteral("analyze"));
  movimentos(2025, 100);
  for (const char *momento : {"estatística do ano anterior", "estatística da tabela meio cheia"}) {
    SCOPED_TRACE(momento);
    const QString p = plano();
    EXPECT_TRUE(p.contains(chave)) << p.toStdString();
    EXPECT_FALSE(p.contains(QLatin1String("ix_tarefamovim_1"))) << p.toStdString();
    con.Executar(QStringLiteral("analyze"));
  }
  if (Tipo() == PostgreSQL) {
    // A run writing this year's movements into a cleared table while the
    // server's automatic analyze reads it: the rows being written do not
    // count yet, so the table is recorded as empty however many pages it
    // has (what the analyze records is set here directly).
    SCOPED_TRACE("estatística tomada durante a escrita numa tabela esvaziada");
    con.Executar(QStringLiteral("delete from TAREFAMOVIM"));
    movimentos(2025, 200);
    con.Executar(QStringLiteral("analyze TAREFAMOVIM"));
    TnTransacao escrevendo;
    con.Executar(QStringLiteral("update pg_class set reltuples = 0 where oid = 'TAREFAMOVIM'::regclass"));
    const QString p = plano();
    EXPECT_TRUE(p.contains(chave)) << p.toStdString();
    EXPECT_FALSE(p.contains(QLatin1String("ix_tarefamovim_1"))) << p.toStdString();
  }
  con.Executar(QStringLiteral("drop table NUMEROSTESTE"));
}

// The menu action serves the module only; the parameters as declared.
TEST(GerarTarefaMovimClasse, AcaoDeMenuEParametros) {
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDPGerarTarefaMovim"), .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Gerar Movimento de Tarefas"),
                     .Categoria = QStringLiteral("20 Movimentos\\10 Tarefas"), .Indice = 20,
                     .Atalho = scShift + scCtrl + 0x74, // F5
                     .Imagem = 167, .Separador = true, .Sem = TnPerModulos{npmnQev, npmnVug}});

  auto p = nCriarProcessoTeste<TnKivDPGerarTarefaMovim>(QStringLiteral("TnKivDPGerarTarefaMovim"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->npqPowerParam()->Caption(), QStringLiteral("Gerar Movimento de Tarefas"));
  struct {
    const char *Alias;
    const char *Caption;
    bool Multipla;
  } const esperados[] = {{"pPeriodo", "Período", false},
                         {"pDataInicial", "Data Inicial", false},
                         {"pDataFinal", "Data Final", false},
                         {"pDataIndefinido", "Data Tarefas Indefinidas", false},
                         {"pCodigoEmpresa", "Empresa", true},
                         {"pCodigoEstab1", "Matriz / Filial", true},
                         {"pCodigoTarefa", "Tarefa", true},
                         {"pClassifTarefa", "Classificação", true}};
  const QList<TnpqParamItem *> itens = p->npqPowerParam()->ItensOrdenados();
  ASSERT_EQ(itens.size(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(esperados[i].Alias);
    EXPECT_EQ(itens[i]->Alias(), QString::fromLatin1(esperados[i].Alias));
    EXPECT_EQ(itens[i]->Caption(), QString::fromUtf8(esperados[i].Caption));
    EXPECT_EQ(itens[i]->MultiplaSelecao(), esperados[i].Multipla);
    EXPECT_EQ(itens[i]->Tipo(), ntpUsuario);
  }
  EXPECT_EQ(itens[0]->TipoControle(), ntcCheckListBox);
  EXPECT_EQ(itens[0]->ListaValores(), QStringLiteral("Indefinido=0;Semanal=1;Decendial=2;Quinzenal=3;Mensal=4"));
  EXPECT_TRUE(itens[0]->Requerido());
  EXPECT_EQ(itens[5]->ClasseLink(), QStringLiteral("nQevDCEstab"));
  EXPECT_EQ(itens[7]->ClasseLink(), QStringLiteral("nKivDCTarefa"));
  ASSERT_TRUE(p->ListaMensagem());
  EXPECT_EQ(p->ListaMensagem()->Captions(), QStringList{QStringLiteral("Mensagem")});
}

} // namespace

KIV_TESTE_BANCOS(GerarTarefaMovim);

} // namespace test_gerartarefamovim
