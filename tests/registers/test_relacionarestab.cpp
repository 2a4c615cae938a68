// The generators of tasks and documents per establishment: the relations
// written and counted (existing ones skipped, a second run writing nothing),
// the responsible user under each option, the origin's hours and day, the
// user parameter following its option, typed values that are not codes
// refused before anything runs, the bars' captions, a database error undoing
// the run and a pair refused by a foreign key left out; on SQLite and
// PostgreSQL.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nExcecoes_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nKivDPAtualizarDoctoEstab_U.h"
#include "nKivDPAtualizarTarefaEstab_U.h"
#include "nKivDPTransportarDoctoEstab_U.h"
#include "nKivDPTransportarTarefaEstab_U.h"
#include "nResultadoBD_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteGatilho.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"

#include <functional>

// This file's names, apart from those of the other test files built with it.
namespace test_relacionarestab {

namespace {

// Class names handed to the process factory and to the menu check; the menu test pairs
// GERAR_TAREFA with "Gerar Tarefas por Filial", DUPLICAR_TAREFA with "Duplicar Tarefas por
// Filial", GERAR_DOCTO with "Gerar Documentos por Filial" and DUPLICAR_DOCTO with "Duplicar
// Documentos por Filial".
const QString GERAR_TAREFA = QStringLiteral("TnKivDPAtualizarTarefaEstab");
const QString DUPLICAR_TAREFA = QStringLiteral("TnKivDPTransportarTarefaEstab");
const QString GERAR_DOCTO = QStringLiteral("TnKivDPAtualizarDoctoEstab");
const QString DUPLICAR_DOCTO = QStringLiteral("TnKivDPTransportarDoctoEstab");

using TnPtrProcesso = TnPtrTeste<TnKivDPRelacionarEstab>;

// A generator that runs `Antes` once everything is read, before the first
// write, and keeps what its bar over the establishments showed then.
template <class T> class TnComGancho : public T {
public:
  // Run from AntesDeGravar only when set; the foreign key test uses it to delete a document type
  // after the generator has read its pairs and before it writes any.
  std::function<void()> Antes;
  QString CaptionTotal;
  // Starts at -1, so a run that never reaches AntesDeGravar leaves -1 and fails the check for 3
  // steps.
  int MaximoTotal = -1;

protected:
  // The bar is read before Antes runs, so the caption and maximum kept are those the generator set
  // during its reads. The members are reached through `this->` because T is a dependent base,
  // whose names unqualified lookup inside a template does not find.
  void AntesDeGravar() override {
    CaptionTotal = this->Progresso()->TextoTotal();
    MaximoTotal = this->Progresso()->MaximoTotal();
    if (Antes)
      Antes();
  }
};

class RelacionarEstab : public TnTesteEscritorio {
protected:
  RelacionarEstab() : TnTesteEscritorio(1) {}

  // Base SetUp first; on a skip or fatal failure the inserts are left out. The data: users 1, 5, 7
  // and 9; company 1 with establishments 1 to 3 and company 2 with establishment 1; document types
  // 1 to 4; tasks 1, 10, 11 and 12.
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD &con = Con();
    // User 5 is task 10's responsible user in the chart, 7 the configured user of establishment
    // (1, 2), 9 the one typed in the user tests, and 1 the user of an origin row when duplicating.
    for (int u : {1, 5, 7, 9})
      con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (:c, :n)"),
                   QVariantList{u, QStringLiteral("Usuário %1").arg(u)});
    Empresa(1, QStringLiteral("Alfa"));
    Empresa(2, QStringLiteral("Beta"));
    // Company 2 has only establishment 1, so a destination of companies "1..2" and establishments
    // "1;3" reaches (1, 1), (1, 3) and (2, 1).
    for (int e = 1; e <= 3; ++e)
      Estab(1, e, QStringLiteral("Alfa %1").arg(e));
    Estab(2, 1, QStringLiteral("Beta 1"));
    // Four types over the three establishments "1..3" give the twelve pairs DOCTOS_1_A_4 asks for.
    for (int t = 1; t <= 4; ++t)
      con.Executar(QStringLiteral("insert into TIPODOCTO (CODIGOTIPODOCTO, DESCRTIPODOCTO, DIASEMISSAODOCTO, "
                                  "DIASVALIDADE) values (:t, 'Certidão', 5, 30)"),
                   QVariantList{t});
    // A title, two analytic tasks under "1.01" (one with a responsible
    // user in the chart) and one under "1.02".
    const QString tarefa = QStringLiteral(
        "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM, PERIODOTAREFA, "
        "PERIODOTAREFADIA, VCTOSABDOMFER, CODIGOUSUARIORESP) values (:c, :t, :cl, 'Tarefa', 'Tarefa', 4, 10, 0, :u)");
    // A null QVariant that still carries the Int type, bound where a task has no responsible user.
    const QVariant nulo{QMetaType(QMetaType::Int)};
    // Task 1 has TIPOTAREFA 1 and classification "1"; no generate test ever finds it in
    // TAREFAESTAB, only tasks 10, 11 and 12 of type 2.
    con.Executar(tarefa, QVariantList{1, 1, QStringLiteral("1"), nulo});
    con.Executar(tarefa, QVariantList{10, 2, QStringLiteral("1.01"), 5});
    con.Executar(tarefa, QVariantList{11, 2, QStringLiteral("1.01"), nulo});
    con.Executar(tarefa, QVariantList{12, 2, QStringLiteral("1.02"), nulo});
    // The establishment (1, 2) answers to user 7.
    con.Executar(
        QStringLiteral("insert into CFGESTABKIV (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO) values (1, 2, 7)"));
  }

  // Creates the process by class name with the given parameter values; each test asserts the
  // pointer, so a class the factory cannot build stops the test there.
  static TnPtrProcesso Processo(const QString &classe, const TnValoresTeste &valores) {
    return nCriarProcessoTeste<TnKivDPRelacionarEstab>(classe, valores);
  }
  // Built directly with make_unique so the hooked subclass is the object that runs, then given its
  // parameter values through nConfigurarProcessoTeste.
  template <class T> static std::unique_ptr<TnComGancho<T>> ComGancho(const TnValoresTeste &valores) {
    auto p = std::make_unique<TnComGancho<T>>();
    nConfigurarProcessoTeste(p.get(), valores);
    return p;
  }

  // Each row becomes its columns joined by "/", a null shown as "-"; a TAREFAESTAB row (1, 2, 11,
  // 7, null, null) reads "1/2/11/7/-/-". Row order is the query's.
  static QStringList Ler(const QString &sql) {
    QStringList linhas;
    for (const TnRegistro &r : Con().Consultar(sql).Linhas) {
      QStringList c;
      for (const QVariant &v : r)
        c << (v.isNull() ? QStringLiteral("-") : v.toString());
      linhas << c.join(QLatin1Char('/'));
    }
    return linhas;
  }
  // "empresa/estab/tipo", ordered on all three columns so lists compare in a fixed order.
  static QStringList Doctos() {
    return Ler(QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO from DOCTOESTAB order by 1, 2, 3"));
  }
  // "empresa/estab/tarefa/usuário/horas/dia".
  static QStringList Tarefas() {
    // Ordered by company, establishment and task, so destination rows of (1, 2) come after origin
    // rows of (1, 1).
    return Ler(QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, CODIGOUSUARIORESP, PREVISAOHORA, "
                              "PERIODOTAREFADIA from TAREFAESTAB order by 1, 2, 3"));
  }
  // Always in company 1; a missing user, hours or day is passed as a typed null QVariant.
  static void TarefaEstab(int estab, int tarefa, const QVariant &usuario, const QVariant &horas, const QVariant &dia) {
    Con().Executar(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, "
                                  "CODIGOUSUARIORESP, PREVISAOHORA, PERIODOTAREFADIA) values (1, :e, :t, :u, :h, :d)"),
                   QVariantList{estab, tarefa, usuario, horas, dia});
  }
  static void DoctoEstab(int estab, int tipo) {
    Con().Executar(QStringLiteral("insert into DOCTOESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOCTO) values (1, :e, "
                                  ":t)"),
                   QVariantList{estab, tipo});
  }

  // The run's lines: "kind text", the closing line without its time.
  static QStringList Linhas(const TnKivDPRelacionarEstab &p) {
    // With no message list the loop never runs and the result is empty, which the database error
    // test expects. The closing line carries a time after TextoConcluida, so it is cut to the
    // trimmed text to compare as a constant.
    QStringList l;
    const TnFraListaMensagem *m = p.ListaMensagem();
    for (int i = 0; m && i < m->Count(); ++i) {
      QString texto = m->Linha(i).Texto;
      if (texto.startsWith(TnFraListaMensagem::TextoConcluida()))
        texto = TnFraListaMensagem::TextoConcluida().trimmed();
      l << QStringLiteral("%1 %2").arg(int(m->Linha(i).Tipo)).arg(texto);
    }
    return l;
  }
  // The exact tail of a finished run: the count line as kind 4, then the closing line as kind 1;
  // comparing with Linhas means no other line may appear.
  static QStringList Fim(const QString &contagem) {
    return {QStringLiteral("4 ") + contagem, QStringLiteral("1 ") + TnFraListaMensagem::TextoConcluida().trimmed()};
  }

  // The EnParam a run raised (its alias; empty when none).
  static QString Recusa(TnKivDPRelacionarEstab &p) {
    // Only EnParam is caught; any other exception leaves the test as a failure, and a run that
    // raises nothing returns an empty string, which matches no alias.
    try {
      p.ExecutarProcesso();
    } catch (const EnParam &e) {
      return e.Alias();
    }
    return QString();
  }
};

// Company 1, establishments 1 to 3 and types 1 to 4: 3 × 4 = 12 pairs.
const TnValoresTeste DOCTOS_1_A_4{{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                  {QStringLiteral("pCodigoEstab1"), QStringLiteral("1..3")},
                                  {QStringLiteral("pCodigoTipoDocto"), QStringLiteral("1..4")}};

// Three establishments and four types, one of them with two already: ten
// written; a second run writes nothing and sends nothing per pair.
TEST_P(RelacionarEstab, GerarDocumentosEDeNovo) {
  // Pairs (1, 1, 1) and (1, 1, 2) exist already, so 12 - 2 = 10 are written and the table holds
  // 12.
  DoctoEstab(1, 1);
  DoctoEstab(1, 2);
  TnPtrProcesso p = Processo(GERAR_DOCTO, DOCTOS_1_A_4);
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(Linhas(*p), Fim(QStringLiteral("Foi(ram) gerado(s) 10 relacionamento(s).")));
  // The bar over the establishments is gone once the run has ended.
  EXPECT_EQ(p->Progresso(), nullptr);
  const QStringList doze = Doctos();
  ASSERT_EQ(doze.size(), 12);
  EXPECT_EQ(doze.first(), QStringLiteral("1/1/1"));
  EXPECT_EQ(doze.last(), QStringLiteral("1/3/4"));

  // Counter taken before the second run: every pair exists, so the statements sent stay within the
  // fixed bound below.
  const qint64 antes = Con().ComandosExecutados();
  TnPtrProcesso segunda = Processo(GERAR_DOCTO, DOCTOS_1_A_4);
  ASSERT_TRUE(segunda);
  segunda->ExecutarProcesso();
  EXPECT_EQ(Linhas(*segunda), Fim(QStringLiteral("Foi(ram) gerado(s) 0 relacionamento(s).")));
  EXPECT_EQ(Doctos(), doze);
  // The reads, the transaction and the run's turn (taken and given back on
  // PostgreSQL): nothing for the twelve pairs.
  EXPECT_LE(Con().ComandosExecutados() - antes, 8);
}

// The statements grow with the reads, not with the pairs: twenty
// establishments and three tasks send as many as two establishments (on
// SQLite each row is one more execution of the native insert).
TEST_P(RelacionarEstab, ComandosNaoCrescemComOsPares) {
  // Establishments 4 to 20 are added so "1..20" selects twenty of them.
  for (int e = 4; e <= 20; ++e)
    Estab(1, e, QStringLiteral("Alfa %1").arg(e));
  qint64 comandos[2];
  const char *estabs[] = {"1..2", "1..20"};
  for (int i = 0; i < 2; ++i) {
    // Emptied on each pass so every pair is new in both runs.
    Con().Executar(QStringLiteral("delete from TAREFAESTAB"));
    TnPtrProcesso p = Processo(GERAR_TAREFA, {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                              {QStringLiteral("pCodigoEstab1"), QString::fromLatin1(estabs[i])}});
    ASSERT_TRUE(p);
    const qint64 antes = Con().ComandosExecutados();
    p->ExecutarProcesso();
    comandos[i] = Con().ComandosExecutados() - antes;
    // Analytic tasks 10, 11 and 12: 2 × 3 = 6 rows for "1..2" and 20 × 3 = 60 for "1..20".
    ASSERT_EQ(p->Gravados(), i == 0 ? 6 : 60);
  }
  // The second run writes 54 more rows; on SQLite each counts one more execution, so the
  // difference is exactly 54, and on PostgreSQL the statement count stays the same.
  EXPECT_EQ(comandos[1] - comandos[0], Tipo() == SQLite ? 54 : 0);
}

// Only analytic tasks; the classification as a text selection.
TEST_P(RelacionarEstab, GerarTarefasSoAnaliticasEDaClassificacao) {
  // Empty selects every analytic task; "1.01" tasks 10 and 11; "1.02;9" only task 12, as no task
  // is classified "9".
  struct {
    const char *Classif;
    QStringList Tarefas;
  } const casos[] = {
      {"", {QStringLiteral("1/1/10"), QStringLiteral("1/1/11"), QStringLiteral("1/1/12")}},
      {"1.01", {QStringLiteral("1/1/10"), QStringLiteral("1/1/11")}},
      {"1.02;9", {QStringLiteral("1/1/12")}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Classif);
    Con().Executar(QStringLiteral("delete from TAREFAESTAB"));
    TnPtrProcesso p = Processo(GERAR_TAREFA, {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                              {QStringLiteral("pCodigoEstab1"), QStringLiteral("1")},
                                              {QStringLiteral("pClassifTarefa"), QString::fromLatin1(c.Classif)}});
    ASSERT_TRUE(p);
    p->ExecutarProcesso();
    QStringList chaves;
    // Keeps "empresa/estab/tarefa", the first three fields, dropping user, hours and day.
    for (const QString &t : Tarefas())
      chaves << t.section(QLatin1Char('/'), 0, 2);
    EXPECT_EQ(chaves, c.Tarefas);
    // The count in the closing line follows the tasks written, for example 2 for "1.01".
    EXPECT_EQ(Linhas(*p), Fim(QStringLiteral("Foi(ram) gerado(s) %1 relacionamento(s).").arg(c.Tarefas.size())));
  }
}

// "Utilizar usuário configurado?": "1" the chart's user, else the
// establishment's configured one, else none; "0" the user typed, for every
// pair. The hours and the day stay empty.
TEST_P(RelacionarEstab, GerarTarefasUsuarioResponsavel) {
  // Establishments 1 and 2 with tasks 10 and 11. With option "1", task 10 takes the chart's user 5
  // in both; task 11 has none in the chart, so establishment 1, unconfigured, gets none and
  // establishment 2 gets its configured 7. With "0", the typed " 9 ", spaces and all, goes to
  // every pair, over the chart's 5 as well.
  struct {
    const char *Padrao;
    const char *Usuario;
    QStringList Tarefas;
  } const casos[] = {
      {"1",
       "",
       {QStringLiteral("1/1/10/5/-/-"), QStringLiteral("1/1/11/-/-/-"), QStringLiteral("1/2/10/5/-/-"),
        QStringLiteral("1/2/11/7/-/-")}},
      // The user typed is not read while the option does not ask for it.
      {"1",
       "abc",
       {QStringLiteral("1/1/10/5/-/-"), QStringLiteral("1/1/11/-/-/-"), QStringLiteral("1/2/10/5/-/-"),
        QStringLiteral("1/2/11/7/-/-")}},
      {"0",
       " 9 ",
       {QStringLiteral("1/1/10/9/-/-"), QStringLiteral("1/1/11/9/-/-"), QStringLiteral("1/2/10/9/-/-"),
        QStringLiteral("1/2/11/9/-/-")}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.Padrao) + "/" + c.Usuario);
    Con().Executar(QStringLiteral("delete from TAREFAESTAB"));
    TnPtrProcesso p = Processo(GERAR_TAREFA, {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                              {QStringLiteral("pCodigoEstab1"), QStringLiteral("1..2")},
                                              {QStringLiteral("pClassifTarefa"), QStringLiteral("1.01")},
                                              {QStringLiteral("pUsuarioPadrao"), QString::fromLatin1(c.Padrao)},
                                              {QStringLiteral("pCodigoUsuario"), QString::fromLatin1(c.Usuario)}});
    ASSERT_TRUE(p);
    p->ExecutarProcesso();
    // Hours and day stay null in every case, the "-/-" at the end of each row.
    EXPECT_EQ(Tarefas(), c.Tarefas);
  }
}

// The user parameter follows its option from the start, whoever sets it;
// left empty or not a code while the option asks for it, the run is refused
// on it and nothing is written.
TEST_P(RelacionarEstab, UsuarioSegueAOpcao) {
  // The task generator starts with its option at "1" and asks for the user at "0"; the duplicator
  // starts empty and asks at "2". Outro is a value that does not ask.
  struct {
    QString Classe;
    QString Opcao;
    QString Inicial; // the option's value when created
    QString Pede;    // the value that asks for the user
    QString Outro;
  } const casos[] = {
      {GERAR_TAREFA, QStringLiteral("pUsuarioPadrao"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")},
      {DUPLICAR_TAREFA, QStringLiteral("pSelecaoUsuario"), QString(), QStringLiteral("2"), QStringLiteral("1")},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Classe.toStdString());
    TnPtrProcesso p = Processo(c.Classe, {});
    ASSERT_TRUE(p);
    TnpqPowerParam *params = p->npqPowerParam();
    TnpqParamItem *usuario = params->Param(QStringLiteral("pCodigoUsuario"));
    EXPECT_EQ(params->Param(c.Opcao)->GetAsString(), c.Inicial);
    // Before any change the user parameter is neither enabled nor required, matching each class's
    // initial option.
    EXPECT_FALSE(usuario->Habilitado());
    EXPECT_FALSE(usuario->Requerido());
    // Setting the option through SetValues alone switches both flags on and off; the last line
    // leaves it at the value that asks for the user.
    params->SetValues(c.Opcao, c.Pede);
    EXPECT_TRUE(usuario->Habilitado());
    EXPECT_TRUE(usuario->Requerido());
    params->SetValues(c.Opcao, c.Outro);
    EXPECT_FALSE(usuario->Habilitado());
    EXPECT_FALSE(usuario->Requerido());
    params->SetValues(c.Opcao, c.Pede);

    // Both classes get company, establishment, origin and destination, so the user code is the
    // value left to refuse.
    params->SetValues(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1"));
    params->SetValues(QStringLiteral("pCodigoEstab1"), QStringLiteral("1"));
    params->SetValues(QStringLiteral("pCodigoEmpresaOrigem"), QStringLiteral("1"));
    params->SetValues(QStringLiteral("pCodigoEstabOrigem"), QStringLiteral("1"));
    params->SetValues(QStringLiteral("pCodigoEmpresaDestino"), QStringLiteral("1"));
    params->SetValues(QStringLiteral("pCodigoEstabDestino"), QStringLiteral("2"));
    // A row that must come through every refusal unchanged.
    TarefaEstab(1, 11, QVariant(QMetaType(QMetaType::Int)), QVariant(QMetaType(QMetaType::Int)),
                QVariant(QMetaType(QMetaType::Int)));
    // Empty, with letters, and "40000": each is refused on pCodigoUsuario with no statement sent
    // and the row left as it was.
    for (const char *texto : {"", "9x", "40000"}) {
      SCOPED_TRACE(texto);
      params->SetValues(QStringLiteral("pCodigoUsuario"), QString::fromLatin1(texto));
      const qint64 antes = Con().ComandosExecutados();
      EXPECT_EQ(Recusa(*p), QStringLiteral("pCodigoUsuario"));
      EXPECT_EQ(Con().ComandosExecutados(), antes);
      EXPECT_EQ(Tarefas(), QStringList{QStringLiteral("1/1/11/-/-/-")});
    }
    // Removes the row so the next case can insert it again.
    Con().Executar(QStringLiteral("delete from TAREFAESTAB"));
  }
}

// Duplicating: the chart's user when it has one, whatever the option; else
// the origin row's, the destination's configured one or the user typed. The
// origin's hours and day go along.
TEST_P(RelacionarEstab, DuplicarTarefasUsuarioHorasEDia) {
  // Origin (1, 1) holds task 10 with user 9, 90 hours and day 15; task 11 with user 1; task 12
  // with no user and 30 hours. Task 10 always gets the chart's 5 with the origin's 90 and 15. For
  // tasks 11 and 12: selection "2" gives the typed 9 to both; "0" keeps the origin's 1 and none;
  // "1" gives the destination's configured 7 to both, over the origin's 1.
  const QVariant nulo{QMetaType(QMetaType::Int)};
  struct {
    const char *Selecao;
    const char *Usuario;
    QStringList Destino; // the rows of (1, 2)
  } const casos[] = {
      {"2", "9", {QStringLiteral("1/2/10/5/90/15"), QStringLiteral("1/2/11/9/-/-"), QStringLiteral("1/2/12/9/30/-")}},
      {"0", "", {QStringLiteral("1/2/10/5/90/15"), QStringLiteral("1/2/11/1/-/-"), QStringLiteral("1/2/12/-/30/-")}},
      {"1", "", {QStringLiteral("1/2/10/5/90/15"), QStringLiteral("1/2/11/7/-/-"), QStringLiteral("1/2/12/7/30/-")}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Selecao);
    Con().Executar(QStringLiteral("delete from TAREFAESTAB"));
    TarefaEstab(1, 10, 9, 90, 15);
    TarefaEstab(1, 11, 1, nulo, nulo);
    TarefaEstab(1, 12, nulo, 30, nulo);
    // The origin company " 1 " with spaces around it is accepted as code 1.
    TnPtrProcesso p = Processo(DUPLICAR_TAREFA, {{QStringLiteral("pSelecaoUsuario"), QString::fromLatin1(c.Selecao)},
                                                 {QStringLiteral("pCodigoUsuario"), QString::fromLatin1(c.Usuario)},
                                                 {QStringLiteral("pCodigoEmpresaOrigem"), QStringLiteral(" 1 ")},
                                                 {QStringLiteral("pCodigoEstabOrigem"), QStringLiteral("1")},
                                                 {QStringLiteral("pCodigoEmpresaDestino"), QStringLiteral("1")},
                                                 {QStringLiteral("pCodigoEstabDestino"), QStringLiteral("2")}});
    ASSERT_TRUE(p);
    p->ExecutarProcesso();
    const QStringList origem{QStringLiteral("1/1/10/9/90/15"), QStringLiteral("1/1/11/1/-/-"),
                             QStringLiteral("1/1/12/-/30/-")};
    // The origin rows are left as they were; the destination's come after them in the query's
    // order.
    EXPECT_EQ(Tarefas(), origem + c.Destino);
    EXPECT_EQ(Linhas(*p), Fim(QStringLiteral("Foi(ram) atualizado(s) 3 relacionamento(s).")));
  }
}

// Onto the origin itself, or onto establishments that have it all: nothing.
TEST_P(RelacionarEstab, DuplicarSobreASiMesmaNaoInsere) {
  // Origin rows of (1, 1): one task and one document type.
  TarefaEstab(1, 10, 9, 90, 15);
  DoctoEstab(1, 3);
  const TnValoresTeste mesma{{QStringLiteral("pCodigoEmpresaOrigem"), QStringLiteral("1")},
                             {QStringLiteral("pCodigoEstabOrigem"), QStringLiteral("1")},
                             {QStringLiteral("pCodigoEmpresaDestino"), QStringLiteral("1")},
                             {QStringLiteral("pCodigoEstabDestino"), QStringLiteral("1")}};
  // Origin and destination the same establishment: nothing to insert, count 0, for both
  // duplicators.
  for (const QString &classe : {DUPLICAR_TAREFA, DUPLICAR_DOCTO}) {
    SCOPED_TRACE(classe.toStdString());
    TnPtrProcesso p =
        Processo(classe, mesma + TnValoresTeste{{QStringLiteral("pSelecaoUsuario"), QStringLiteral("0")}});
    ASSERT_TRUE(p);
    p->ExecutarProcesso();
    EXPECT_EQ(Linhas(*p), Fim(QStringLiteral("Foi(ram) atualizado(s) 0 relacionamento(s).")));
  }
  EXPECT_EQ(Tarefas(), QStringList{QStringLiteral("1/1/10/9/90/15")});
  EXPECT_EQ(Doctos(), QStringList{QStringLiteral("1/1/3")});
}

// Documents duplicated to every establishment of two companies but the origin.
TEST_P(RelacionarEstab, DuplicarDocumentos) {
  // Origin (1, 1) has types 2 and 4; (1, 3) already has 4. Destinations (1, 1) is the origin and
  // is skipped, (1, 3) needs type 2 and (2, 1) both, and company 2 has no establishment 3: three
  // written.
  DoctoEstab(1, 2);
  DoctoEstab(1, 4);
  DoctoEstab(3, 4);
  TnPtrProcesso p = Processo(DUPLICAR_DOCTO, {{QStringLiteral("pCodigoEmpresaOrigem"), QStringLiteral("1")},
                                              {QStringLiteral("pCodigoEstabOrigem"), QStringLiteral("1")},
                                              {QStringLiteral("pCodigoEmpresaDestino"), QStringLiteral("1..2")},
                                              {QStringLiteral("pCodigoEstabDestino"), QStringLiteral("1;3")}});
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(Doctos(), (QStringList{QStringLiteral("1/1/2"), QStringLiteral("1/1/4"), QStringLiteral("1/3/2"),
                                   QStringLiteral("1/3/4"), QStringLiteral("2/1/2"), QStringLiteral("2/1/4")}));
  EXPECT_EQ(Linhas(*p), Fim(QStringLiteral("Foi(ram) atualizado(s) 3 relacionamento(s).")));
}

// What is typed where codes are asked is refused on its parameter before any
// statement: the origin as one whole code of a small integer, the selections
// as codes and ranges.
TEST_P(RelacionarEstab, TextoQueNaoEhCodigoEhRecusado) {
  TarefaEstab(1, 10, 9, 90, 15);
  DoctoEstab(1, 3);
  // Valid values for both duplicators; each case overwrites a single alias, so the refusal is due
  // to that value alone.
  const TnValoresTeste validos{{QStringLiteral("pSelecaoUsuario"), QStringLiteral("0")},
                               {QStringLiteral("pCodigoEmpresaOrigem"), QStringLiteral("1")},
                               {QStringLiteral("pCodigoEstabOrigem"), QStringLiteral("1")},
                               {QStringLiteral("pCodigoEmpresaDestino"), QStringLiteral("1")},
                               {QStringLiteral("pCodigoEstabDestino"), QStringLiteral("2")}};
  // The origin takes one code only, so an expression, a range, a list and "99999" are refused; the
  // destinations take codes and ranges, so a parenthesis or a quote is refused.
  struct {
    const char *Alias;
    const char *Texto;
  } const casos[] = {
      {"pCodigoEmpresaOrigem", "1 or 1=1"}, {"pCodigoEmpresaOrigem", "1..3"},        {"pCodigoEstabOrigem", "99999"},
      {"pCodigoEstabOrigem", "1;2"},        {"pCodigoEmpresaDestino", "1) or (1=1"}, {"pCodigoEstabDestino", "2'"},
  };
  // A fresh process per case, so nothing of an earlier refusal carries over; the statement count
  // must not move.
  for (const QString &classe : {DUPLICAR_TAREFA, DUPLICAR_DOCTO})
    for (const auto &c : casos) {
      SCOPED_TRACE(classe.toStdString() + " " + c.Alias + "=" + c.Texto);
      TnPtrProcesso p = Processo(classe, validos);
      ASSERT_TRUE(p);
      p->npqPowerParam()->SetValues(QString::fromLatin1(c.Alias), QString::fromLatin1(c.Texto));
      const qint64 antes = Con().ComandosExecutados();
      EXPECT_EQ(Recusa(*p), QString::fromLatin1(c.Alias));
      EXPECT_EQ(Con().ComandosExecutados(), antes);
    }
  // The generators' selection parameters refuse an expression the same way, on the alias that
  // received it.
  for (const auto &[classe, alias] :
       {std::pair{GERAR_DOCTO, "pCodigoTipoDocto"}, std::pair{GERAR_TAREFA, "pCodigoTarefa"},
        std::pair{GERAR_DOCTO, "pCodigoEstab1"}}) {
    SCOPED_TRACE(classe.toStdString() + " " + alias);
    TnPtrProcesso p = Processo(classe, DOCTOS_1_A_4);
    ASSERT_TRUE(p);
    p->npqPowerParam()->SetValues(QString::fromLatin1(alias), QStringLiteral("1 or 1=1"));
    EXPECT_EQ(Recusa(*p), QString::fromLatin1(alias));
  }
  // After all refusals the rows written in this test are still the only ones.
  EXPECT_EQ(Tarefas(), QStringList{QStringLiteral("1/1/10/9/90/15")});
  EXPECT_EQ(Doctos(), QStringList{QStringLiteral("1/1/3")});
}

// Each generator's bar over the establishments: its caption and one step
// per establishment.
TEST_P(RelacionarEstab, CaptionsDasBarras) {
  TarefaEstab(1, 10, 9, 90, 15);
  DoctoEstab(1, 3);
  const TnValoresTeste gerar{{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                             {QStringLiteral("pCodigoEstab1"), QStringLiteral("1..3")},
                             {QStringLiteral("pCodigoTipoDocto"), QStringLiteral("1")}};
  const TnValoresTeste duplicar{{QStringLiteral("pSelecaoUsuario"), QStringLiteral("0")},
                                {QStringLiteral("pCodigoEmpresaOrigem"), QStringLiteral("1")},
                                {QStringLiteral("pCodigoEstabOrigem"), QStringLiteral("1")},
                                {QStringLiteral("pCodigoEmpresaDestino"), QStringLiteral("1")},
                                {QStringLiteral("pCodigoEstabDestino"), QStringLiteral("1..3")}};
  // The process comes in by value, so each unique_ptr is released when its check ends.
  const auto conferir = [](auto processo, const QString &caption) {
    SCOPED_TRACE(caption.toStdString());
    processo->ExecutarProcesso();
    EXPECT_EQ(processo->CaptionTotal, caption);
    // Three steps for "1..3" in each generator; for the duplicators the origin, inside that range,
    // still counts one.
    EXPECT_EQ(processo->MaximoTotal, 3);
  };
  conferir(ComGancho<TnKivDPAtualizarTarefaEstab>(gerar),
           QStringLiteral("Gerando relacionamento Tarefas x Empresas/Filiais... "));
  conferir(ComGancho<TnKivDPTransportarTarefaEstab>(duplicar),
           QStringLiteral("Duplicando Tarefas x Empresas/Filiais... "));
  conferir(ComGancho<TnKivDPAtualizarDoctoEstab>(gerar),
           QStringLiteral("Gerando relacionamento Documentos x Empresas/Filiais... "));
  conferir(ComGancho<TnKivDPTransportarDoctoEstab>(duplicar),
           QStringLiteral("Duplicando Documentos x Empresas/Filiais... "));
}

// An error that is not a refused key or foreign key ends the run with it;
// no relation of the run stays.
TEST_P(RelacionarEstab, ErroDoBancoDesfazTudo) {
  // Trigger statements for the current database that refuse inserting the pair of establishment 3
  // with type 2 with the message "falha forçada", run one by one.
  for (const QString &sql : nSqlGatilhoRecusa(
           Tipo(), QStringLiteral("DEFALHA"), QStringLiteral("insert"), QStringLiteral("DOCTOESTAB"),
           QStringLiteral("NEW.CODIGOESTAB = 3 and NEW.CODIGOTIPODOCTO = 2"), QStringLiteral("falha forçada")))
    Con().Executar(sql);
  // The only row that must remain after the run is undone.
  DoctoEstab(1, 1);
  TnPtrProcesso p = Processo(GERAR_DOCTO, DOCTOS_1_A_4);
  ASSERT_TRUE(p);
  try {
    p->ExecutarProcesso();
    // Reached only when the run returns normally instead of raising the error.
    ADD_FAILURE() << "a execução não parou";
  } catch (const EnErro &e) {
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("falha forçada"))) << e.Mensagem().toStdString();
  }
  // The run leaves no transaction open after the error.
  EXPECT_FALSE(nDMConexao().InTransaction());
  EXPECT_EQ(Doctos(), QStringList{QStringLiteral("1/1/1")});
  // A run ended by the error writes no count and no closing line.
  EXPECT_EQ(Linhas(*p), QStringList{});
}

// A type removed between the reads and the writes: its pairs are refused by
// the foreign key, left out and not counted; the others are written.
TEST_P(RelacionarEstab, ParRecusadoPelaChaveEstrangeiraFicaDeFora) {
  auto p = ComGancho<TnKivDPAtualizarDoctoEstab>(DOCTOS_1_A_4);
  // Type 3 goes after the reads: its three pairs are refused, 12 - 3 = 9 written and counted.
  p->Antes = [] { Con().Executar(QStringLiteral("delete from TIPODOCTO where CODIGOTIPODOCTO = 3")); };
  p->ExecutarProcesso();
  EXPECT_EQ(Linhas(*p), Fim(QStringLiteral("Foi(ram) gerado(s) 9 relacionamento(s).")));
  const QStringList doctos = Doctos();
  EXPECT_EQ(doctos.size(), 9);
  for (const QString &d : doctos)
    EXPECT_FALSE(d.endsWith(QStringLiteral("/3"))) << d.toStdString();
}

// The four menu actions serve the module only; their parameters as declared.
TEST(RelacionarEstabClasse, AcoesDeMenuEParametros) {
  // One parameter as declared: alias, caption, multiple selection, required, dictionary, link
  // class and hint.
  struct TnParam {
    const char *Alias;
    const char *Caption;
    bool Multipla;
    bool Requerido;
    const char *Dicionario;
    const char *Link;
    const char *Hint;
  };
  const char *hintEstab = "Informe o código da matriz ou filial";
  // The origin and destination parameters shared by both duplicators; the hint is given only to
  // the destination establishment.
  const auto origemDestino = [&](const char *dica) {
    return QList<TnParam>{
        {"pCodigoEmpresaOrigem", "Empresa Origem", false, true, "CodigoEmpresa", "", ""},
        {"pCodigoEstabOrigem", "Matriz / Filial Origem", false, true, "CodigoEstab", "", ""},
        {"pCodigoEmpresaDestino", "Empresa Destino", true, true, "CodigoEmpresa", "", ""},
        {"pCodigoEstabDestino", "Matriz / Filial Destino", true, true, "CODIGOESTAB", "nQevDCEstab", dica}};
  };
  // The option and the user, which open the task duplicator's list before the origin and
  // destination.
  const QList<TnParam> usuario{{"pSelecaoUsuario", "Opção Usuário", false, true, "", "",
                                "Informe qual configuração será utilizada para o usuário"},
                               {"pCodigoUsuario", "Usuário", false, false, "CODIGOUSUARIO", "", ""}};
  // Parameters are compared in list order against ItensOrdenados, so their order in each case is
  // the declared order.
  struct {
    QString Classe;
    const char *Caption;
    const char *Categoria;
    int Ordem;
    QList<TnParam> Parametros;
  } const casos[] = {
      {GERAR_TAREFA,
       "Gerar Tarefas por Filial",
       "10 Cadastros\\10 Tarefas",
       20,
       {{"pCodigoEmpresa", "Empresa", true, true, "", "", ""},
        {"pCodigoEstab1", "Matriz / Filial", true, true, "CODIGOESTAB", "nQevDCEstab", hintEstab},
        {"pCodigoTarefa", "Tarefa", true, false, "", "", ""},
        {"pClassifTarefa", "Classificação", true, false, "", "nKivDCTarefa", "Informe a classificação da tarefa"},
        {"pUsuarioPadrao", "Utilizar usuário configurado?", false, true, "DICSIMNAO", "",
         "Informe se utiliza usuário configurado"},
        {"pCodigoUsuario", "Usuário", false, false, "CODIGOUSUARIO", "", ""}}},
      {DUPLICAR_TAREFA, "Duplicar Tarefas por Filial", "10 Cadastros\\10 Tarefas", 30,
       usuario + origemDestino(hintEstab)},
      {GERAR_DOCTO,
       "Gerar Documentos por Filial",
       "10 Cadastros\\20 Documentos",
       30,
       {{"pCodigoEmpresa", "Empresa", true, true, "", "", ""},
        {"pCodigoEstab1", "Matriz / Filial", true, true, "CODIGOESTAB", "nQevDCEstab", ""},
        {"pCodigoTipoDocto", "Tipo Documento", true, true, "", "", ""}}},
      {DUPLICAR_DOCTO, "Duplicar Documentos por Filial", "10 Cadastros\\20 Documentos", 40, origemDestino("")},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Classe.toStdString());
    // Each class must be a process action with this caption, category path and position in the
    // menu.
    nConferirAcaoMenu({.Classe = c.Classe,
                       .Tipo = ntoProcesso,
                       .Caption = QString::fromUtf8(c.Caption),
                       .Categoria = QString::fromLatin1(c.Categoria),
                       .Indice = c.Ordem});
    auto p = nCriarProcessoTeste<TnKivDPRelacionarEstab>(c.Classe);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->npqPowerParam()->Caption(), QString::fromUtf8(c.Caption));
    const QList<TnpqParamItem *> itens = p->npqPowerParam()->ItensOrdenados();
    ASSERT_EQ(itens.size(), c.Parametros.size());
    for (int i = 0; i < itens.size(); ++i) {
      const TnParam &e = c.Parametros[i];
      SCOPED_TRACE(e.Alias);
      EXPECT_EQ(itens[i]->Alias(), QString::fromLatin1(e.Alias));
      EXPECT_EQ(itens[i]->Caption(), QString::fromUtf8(e.Caption));
      EXPECT_EQ(itens[i]->MultiplaSelecao(), e.Multipla);
      EXPECT_EQ(itens[i]->Requerido(), e.Requerido);
      EXPECT_EQ(itens[i]->Dicionario(), QString::fromLatin1(e.Dicionario));
      // The link class is checked only when one is expected, an empty string meaning no check.
      if (*e.Link)
        EXPECT_EQ(itens[i]->ClasseLink(), QString::fromLatin1(e.Link));
      EXPECT_EQ(itens[i]->Hint(), QString::fromUtf8(e.Hint));
      // Every declared parameter is of the user kind.
      EXPECT_EQ(itens[i]->Tipo(), ntpUsuario);
    }
    // The message list shows a single column, "Mensagem".
    ASSERT_TRUE(p->ListaMensagem());
    EXPECT_EQ(p->ListaMensagem()->Captions(), QStringList{QStringLiteral("Mensagem")});
  }
  auto gerar = nCriarProcessoTeste<TnKivDPRelacionarEstab>(GERAR_TAREFA);
  ASSERT_TRUE(gerar);
  // The generator's option is a combo that starts at "1", which is why a run with no option given
  // takes the chart's or the configured user.
  TnpqParamItem *padrao = gerar->npqPowerParam()->Param(QStringLiteral("pUsuarioPadrao"));
  EXPECT_EQ(padrao->TipoControle(), ntcComboBox);
  EXPECT_EQ(padrao->GetAsString(), QStringLiteral("1"));
  EXPECT_EQ(gerar->npqPowerParam()->Param(QStringLiteral("pClassifTarefa"))->CampoLink(),
            QStringLiteral("ClassifTarefa"));
  auto duplicar = nCriarProcessoTeste<TnKivDPRelacionarEstab>(DUPLICAR_TAREFA);
  ASSERT_TRUE(duplicar);
  TnpqParamItem *selecao = duplicar->npqPowerParam()->Param(QStringLiteral("pSelecaoUsuario"));
  EXPECT_EQ(selecao->TipoControle(), ntcComboBox);
  // The values 0, 1 and 2 the duplicate tests give pSelecaoUsuario: keep the origin's user, the
  // configured one, or the one typed.
  EXPECT_EQ(selecao->ListaValores(),
            QStringLiteral("Manter Usuário=0;Usuário Configurado (Responsável)=1;Selecionar Usuário=2"));
}

} // namespace

// Each TEST_P above runs once per database registered here; Tipo() tells which, as in the
// SQLite-only count of statements.
KIV_TESTE_BANCOS(RelacionarEstab);

} // namespace test_relacionarestab
