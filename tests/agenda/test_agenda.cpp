// The agenda register on SQLite and PostgreSQL, headless: whose rows it reads
// (the agenda globals, the period, import mode), appointments addressed to
// several users (copies, group key, group changes and deletes, refusals),
// the product variants, the reminder question, the conflict check, the user
// selection and the menu actions.
#include "nAction_U.h"
#include "nAgendaAvisos_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFormModal_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivAgendaComum_U.h"
#include "nKivDMAgendaUsuario_U.h"
#include "nKivDPUsuario_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nTesteAgenda.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteGatilho.h"
#include "nTesteMenu.h"
#include "nVinculoFormDM_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

// This file's names, apart from those of the other test files built with it.
namespace test_agenda {

namespace {

// Day, month and hour, with optional minute and year (2025 by default); dh(10, 3, 9) is 10 March
// 2025 at 09:00.
QDateTime dh(int dia, int mes, int hora, int minuto = 0, int ano = 2025) {
  return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto));
}

using TnAgenda = TnDMTeste<TnKivDMAgendaUsuario>;

// The office fixture for code 3, "Ana"; rows with origin or destination 3 are the ones these tests
// treat as the logged-in user's.
class Agenda : public TnTesteEscritorio {
protected:
  Agenda() : TnTesteEscritorio(3, QStringLiteral("Ana")) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    // A skipped or failed base setup leaves nothing to prepare, so the users and globals are not
    // touched.
    if (IsSkipped() || HasFatalFailure())
      return;
    // Users 3 to 9 exist for the copies and ranges. Only 5 has the full name "Maria Souza", which
    // the conflict question quotes.
    DefinirProduto(0);
    for (int u = 3; u <= 9; ++u)
      Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, NOMEUSUARIOCOMPL) values (:c, :u, :n)"),
                     QVariantList{u, QStringLiteral("U%1").arg(u), u == 5 ? QStringLiteral("Maria Souza") : QStringLiteral("Usuário %1").arg(u)});
    // The agenda globals are cleared so each test starts without a list choice, a destination or
    // pending copies.
    LimparGlobais();
  }
  void TearDown() override {
    // The globals are cleared and the product variant is reset before the base teardown, so a test
    // that changed them leaves no trace for the next.
    LimparGlobais();
    DefinirProduto(0);
    TnTesteEscritorio::TearDown();
  }
  static void LimparGlobais() { nLimparGlobaisAgenda(); }
  using TnLinha = TnLinhaAgenda;
  static void Gravar(const TnLinha &l) { nGravarLinhaAgenda(l); }
  // The stored rows as "orig/seq>dest multipla", in key order.
  static QStringList Linhas(const QString &condicao = QStringLiteral("1 = 1")) {
    QStringList r;
    // The condition is pasted into the SQL as text; the default "1 = 1" selects every row. An
    // empty MULTIPLA prints as a trailing space, as in "3/10>3 ".
    TnResultadoSQL t = AbrirSQL(QStringLiteral("select CODIGOUSUARIOORIG, SEQAGENDA, CODIGOUSUARIODEST, MULTIPLA "
                                               "from AGENDAUSUARIO where ") +
                                condicao + QStringLiteral(" order by CODIGOUSUARIOORIG, SEQAGENDA"));
    for (t->First(); !t->Eof(); t->Next())
      r << QStringLiteral("%1/%2>%3 %4")
               .arg(t->Fields(0)->AsInteger())
               .arg(t->Fields(1)->AsInteger())
               .arg(t->Fields(2)->AsInteger())
               .arg(t->Fields(3)->AsString());
    return r;
  }
  static QVariant Valor(const QString &sql) {
    TnResultadoSQL t = AbrirSQL(sql);
    // The first column of the first row, or a null QVariant when the query returns no rows.
    return t->IsEmpty() ? QVariant() : t->Fields(0)->Value();
  }
  // The SEQAGENDA values the register shows, in its order.
  static QList<int> Seqs(TnAgenda &a) {
    QList<int> r;
    // The loop leaves the cursor at Eof, so tests that edit or delete afterwards call Locate
    // first.
    for (a.DS()->First(); !a.DS()->Eof(); a.DS()->Next())
      r << a->nClientDataSetSEQAGENDA->AsInteger();
    return r;
  }
  static void AbrirMarco(TnAgenda &a) {
    // March 2025. The second test shows that a row starting on 1 April at 09:00 falls outside this
    // period.
    a->DefinirPeriodo(QDate(2025, 3, 1), QDate(2025, 4, 1));
    a.DS()->Open();
  }
  // A new appointment of the logged-in user, saved with further users.
  static void Novo(TnAgenda &a, const QString &usuarios, const QDateTime &inicio = dh(10, 3, 9),
                   const QDateTime &fim = dh(10, 3, 10)) {
    a.DS()->Append();
    a->nClientDataSetDATAHORAINICIO->SetValue(inicio);
    a->nClientDataSetDATAHORAFIM->SetValue(fim);
    a.DS()->FieldByName(QStringLiteral("TITULOTAREFA"))->SetValue(QStringLiteral("Visita"));
    // The destinations are set in the global just before Post; posting turns them into copies, and
    // the global is empty afterwards.
    nKivDefinirGlobalAgenda(gInclusionCodigoUsuarioDest, usuarios);
    a.DS()->Post();
  }
};

// ---------------------------------------------------------------- rows read

TEST_P(Agenda, ParametrosDasGlobaisEModoImportacao) {
  // Each case gives the two globals and the three expected parameters. "1" with 7 puts 7 in
  // Origem1. "2" with 7 puts 3 in Origem2 and 7 in Destino. "2" with 3's own code falls back to
  // Origem1 = 3. An empty choice with 7 behaves like "2". A non-numeric destination gives 0.
  const struct {
    const char *Listar, *Destino;
    int Origem1, Origem2, Dest;
  } casos[] = {{"1", "7", 7, -1, -1}, {"2", "7", -1, 3, 7}, {"2", "3", 3, -1, -1},
               {"", "", 3, -1, -1},   {"", "7", -1, 3, 7},  {"1", "abc", 0, -1, -1}};
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.Listar) + "/" + c.Destino);
    nKivDefinirGlobalAgenda(gListarCompromisso, QString::fromLatin1(c.Listar));
    nKivDefinirGlobalAgenda(gCodigoUsuarioDest, QString::fromLatin1(c.Destino));
    // A new register is made for each case, so it reads the globals set just above.
    TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
    AbrirMarco(a);
    TnParams &p = a->ParamsSQL();
    EXPECT_EQ(p.ParamByName(QStringLiteral("Origem1")).Value().toInt(), c.Origem1);
    EXPECT_EQ(p.ParamByName(QStringLiteral("Origem2")).Value().toInt(), c.Origem2);
    EXPECT_EQ(p.ParamByName(QStringLiteral("Destino")).Value().toInt(), c.Dest);
  }
  // What each choice shows: addressed to 7 (by anyone), or sent by 3 to 7.
  Gravar({.Orig = 3, .Seq = 1, .Dest = 7, .Inicio = dh(5, 3, 9), .Fim = dh(5, 3, 10)});
  Gravar({.Orig = 4, .Seq = 2, .Dest = 7, .Inicio = dh(5, 3, 9), .Fim = dh(5, 3, 10)});
  Gravar({.Orig = 3, .Seq = 3, .Dest = 3, .Inicio = dh(5, 3, 9), .Fim = dh(5, 3, 10)});
  nKivDefinirGlobalAgenda(gListarCompromisso, QStringLiteral("1"));
  nKivDefinirGlobalAgenda(gCodigoUsuarioDest, QStringLiteral("7"));
  {
    TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
    AbrirMarco(a);
    // Rows 1 and 2 are addressed to 7 whoever sent them; row 3 is to 3.
    EXPECT_EQ(Seqs(a), (QList<int>{1, 2}));
  }
  nKivDefinirGlobalAgenda(gListarCompromisso, QStringLiteral("2"));
  {
    TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
    AbrirMarco(a);
    // Only the row that 3 sent to 7.
    EXPECT_EQ(Seqs(a), (QList<int>{1}));
  }
  // Import: every row, whatever the globals and the period.
  Gravar({.Orig = 9, .Seq = 4, .Dest = 8, .Inicio = dh(5, 1, 9, 0, 2020), .Fim = dh(5, 1, 10, 0, 2020)});
  // Created with "Importacao", it reads all four rows, and its SQL carries no Origem parameter at
  // all.
  TnPtrTeste<TnKivDMAgendaUsuario> imp =
      nCriarTeste<TnKivDMAgendaUsuario>(QStringLiteral("TnKivDMAgendaUsuario"), nullptr, QStringLiteral("Importacao"));
  ASSERT_TRUE(imp);
  imp->nClientDataSet()->Open();
  EXPECT_EQ(imp->nClientDataSet()->RecordCount(), 4);
  EXPECT_FALSE(imp->SQL().contains(QStringLiteral(":Origem"), Qt::CaseInsensitive));
}

TEST_P(Agenda, PeriodoComSeriesEExcecoesEMantidoNoRefresh) {
  Gravar({.Seq = 1, .Inicio = dh(28, 2, 22), .Fim = dh(1, 3, 1)});   // ends inside
  Gravar({.Seq = 2, .Inicio = dh(20, 2, 9), .Fim = dh(10, 4, 9)});   // spans it
  Gravar({.Seq = 3, .Inicio = dh(15, 2, 9), .Fim = dh(16, 2, 9)});   // before it
  Gravar({.Seq = 4, .Inicio = dh(1, 4, 9), .Fim = dh(1, 4, 10)});    // after its end (00:00)
  Gravar({.Seq = 5, .Inicio = dh(5, 1, 9, 0, 2024), .Fim = dh(5, 1, 10, 0, 2024), .Tipo = 1,
          .Info = QStringLiteral("R1|W|1|1000000|0|0|0|N")});
  Gravar({.Seq = 6, .Inicio = dh(20, 2, 9), .Fim = dh(20, 2, 10), .Pai = 5, .Tipo = 4, .Indice = 59});
  Gravar({.Seq = 7, .Dest = 4, .Inicio = dh(10, 3, 9), .Fim = dh(10, 3, 10)}); // another user's
  TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
  a.DS()->Open();
  // No period set yet: the series and its exception only.
  EXPECT_EQ(Seqs(a), (QList<int>{5, 6}));
  a.DS()->Close();
  AbrirMarco(a);
  // Rows 1 and 2 overlap the period. Row 3 is before it, row 4 starts at its end, and row 7 is
  // another user's. The 2024 series and its exception stay in regardless of the period.
  EXPECT_EQ(Seqs(a), (QList<int>{1, 2, 5, 6}));
  Gravar({.Seq = 8, .Inicio = dh(15, 3, 9), .Fim = dh(15, 3, 10)});
  // Refresh keeps the period just set, so the new row 8 of 15 March appears.
  a.DS()->Refresh();
  EXPECT_EQ(Seqs(a), (QList<int>{1, 2, 5, 6, 8}));
}

// ---------------------------------------------------------------- groups

TEST_P(Agenda, NovoCompromissoComOutrosUsuariosFazUmGrupo) {
  // The new numbers start at 120, after the 119 stored for user 4.
  Gravar({.Orig = 4, .Seq = 119, .Dest = 4, .Inicio = dh(1, 1, 9), .Fim = dh(1, 1, 10)});
  TnRespostasRoteiro respostas; // no question expected
  TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
  AbrirMarco(a);
  // Spaces around the list are accepted.
  Novo(a, QStringLiteral(" 5;9 "));
  // ChaveGrupo(3, 120): the origin 3 in five digits followed by the number 120 in ten.
  const QString g = QStringLiteral("000030000000120");
  EXPECT_EQ(Linhas(QStringLiteral("CODIGOUSUARIOORIG = 3")),
            (QStringList{"3/120>3 " + g, "3/121>5 " + g, "3/122>9 " + g}));
  EXPECT_EQ(nKivGlobalAgenda(gInclusionCodigoUsuarioDest), QString());
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from AGENDAUSUARIO where TITULOTAREFA = 'Visita' and "
                                 "CONCLUIDA = '0' and INDICERECORRENCIATAREFA = -1"))
                .toInt(),
            3);
  // The register shows what it reads: its own row (addressed to 3).
  EXPECT_EQ(Seqs(a), (QList<int>{120}));
  // A later post of an unrelated change makes no copies.
  a.DS()->Edit();
  a.DS()->FieldByName(QStringLiteral("TITULOTAREFA"))->SetValue(QStringLiteral("Visita ao cliente"));
  a.DS()->Post();
  // The three group rows plus user 4's row; the edit added none.
  EXPECT_EQ(Linhas().size(), 4);
  // A change of a group's row reaches the others' non-empty values.
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from AGENDAUSUARIO where TITULOTAREFA = 'Visita ao cliente'"))
                .toInt(),
            3);
}

TEST_P(Agenda, TextoDeUsuarios) {
  const struct {
    const char *Texto;
    QList<int> Copias;
  } casos[] = {{"4..6", {4, 5, 6}}, {"5;77", {5}}, {"8..7", {}}, {"7..7;8..7", {7}}};
  int seq = 0;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Texto);
    TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
    AbrirMarco(a);
    Novo(a, QString::fromLatin1(c.Texto));
    // The main row's number; every copy is written with a higher SEQAGENDA.
    seq = a->nClientDataSetSEQAGENDA->AsInteger();
    QList<int> copias;
    TnResultadoSQL t = AbrirSQL(QStringLiteral("select CODIGOUSUARIODEST, MULTIPLA from AGENDAUSUARIO where "
                                               "SEQAGENDA > :s order by SEQAGENDA"),
                                QVariantList{seq});
    for (t->First(); !t->Eof(); t->Next()) {
      copias << t->Fields(0)->AsInteger();
      // Each copy carries the main row's group key.
      EXPECT_EQ(t->Fields(1)->AsString(), TnKivDMAgendaUsuario::ChaveGrupo(3, seq));
    }
    EXPECT_EQ(copias, c.Copias);
    // All rows are emptied between cases, so the next case's query sees only its own copies.
    Con().Executar(QStringLiteral("delete from AGENDAUSUARIO"));
  }
  // Not a code, a list or a range: refused on the destination, nothing written.
  for (const char *texto : {"5;abc", "1 or 1=1", "3..x"}) {
    SCOPED_TRACE(texto);
    TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
    AbrirMarco(a);
    try {
      Novo(a, QString::fromLatin1(texto));
      ADD_FAILURE() << "aceito";
    } catch (const EnField &e) {
      // The refusal is raised as EnField on the destination field, with this message.
      EXPECT_EQ(e.NomeCampo(), QStringLiteral("CODIGOUSUARIODEST"));
      EXPECT_EQ(e.Mensagem(), QStringLiteral("Informe o usuário destinatário: um código, uma lista (ex.: 5;7) ou uma "
                                             "faixa (ex.: 4..9)."));
    }
    // Cancel drops the pending append. Nothing is written, and the global is still cleared.
    a.DS()->Cancel();
    EXPECT_TRUE(Linhas().isEmpty());
    EXPECT_EQ(nKivGlobalAgenda(gInclusionCodigoUsuarioDest), QString());
  }
}

TEST_P(Agenda, CompromissoAlteradoViraGrupoEExclusaoLevaOGrupo) {
  Gravar({.Seq = 130, .Inicio = dh(10, 3, 9), .Fim = dh(10, 3, 10)});
  TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
  AbrirMarco(a);
  ASSERT_TRUE(a.DS()->Locate(QStringLiteral("SEQAGENDA"), 130));
  a.DS()->Edit();
  a.DS()->FieldByName(QStringLiteral("TITULOTAREFA"))->SetValue(QStringLiteral("Reunião geral"));
  nKivDefinirGlobalAgenda(gInclusionCodigoUsuarioDest, QStringLiteral("8"));
  // Adding destinations to an existing row turns it into a group keyed by its own number, 130; the
  // copy to 8 gets 131.
  a.DS()->Post();
  const QString g = QStringLiteral("000030000000130");
  EXPECT_EQ(Linhas(), (QStringList{"3/130>3 " + g, "3/131>8 " + g}));

  // Another group, and an exception row of a series of the first group.
  Gravar({.Orig = 4, .Seq = 200, .Dest = 4, .Inicio = dh(12, 3, 9), .Fim = dh(12, 3, 10),
          .Multipla = QStringLiteral("000040000000200")});
  Gravar({.Orig = 4, .Seq = 201, .Dest = 3, .Inicio = dh(12, 3, 9), .Fim = dh(12, 3, 10),
          .Multipla = QStringLiteral("000040000000200")});
  Gravar({.Orig = 3, .Seq = 132, .Dest = 8, .Inicio = dh(11, 3, 9), .Fim = dh(11, 3, 10), .Pai = 131, .Tipo = 4,
          .Multipla = g, .Indice = 1});
  // Refresh reads the rows written directly to the table.
  a.DS()->Refresh();
  // Deleting the other group's member addressed to 3 takes its whole group.
  ASSERT_TRUE(a.DS()->Locate(QStringLiteral("SEQAGENDA"), 201));
  // Row 201 is user 4's row addressed to 3, so 3 sees it. Its key is origin 4's group, so rows 200
  // and 201 both go.
  a.DS()->Delete();
  EXPECT_TRUE(Linhas(QStringLiteral("CODIGOUSUARIOORIG = 4")).isEmpty());
  // Deleting a main row takes the group with its exception rows.
  ASSERT_TRUE(a.DS()->Locate(QStringLiteral("SEQAGENDA"), 130));
  a.DS()->Delete();
  EXPECT_TRUE(Linhas().isEmpty());
  // The exception row 132, being in group g, goes with it.
  EXPECT_TRUE(a.DS()->IsEmpty());
}

TEST_P(Agenda, LinhaDeExcecaoNaoMexeNoGrupo) {
  const QString g = QStringLiteral("000030000000140");
  const QString regra = QStringLiteral("R1|D|1|0000000|0|0|0|N");
  Gravar({.Seq = 140, .Inicio = dh(3, 3, 9), .Fim = dh(3, 3, 10), .Tipo = 1, .Info = regra, .Multipla = g});
  Gravar({.Seq = 141, .Dest = 5, .Inicio = dh(3, 3, 9), .Fim = dh(3, 3, 10), .Tipo = 1, .Info = regra,
          .Multipla = g});
  TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
  AbrirMarco(a);
  // One occurrence of 3's series moved: a changed occurrence row, its
  // pattern's creator, destination and group.
  TnSchedulerDBStorage storage;
  // The storage is set up as the agenda's and reads from the register's data module.
  nKivConfigurarStorageAgenda(storage);
  storage.DefinirFonte(a.DM.data());
  QList<TnSchedulerEvent> dia =
      storage.GetEvents(QDateTime(QDate(2025, 3, 5), QTime(0, 0), Qt::UTC), QDateTime(QDate(2025, 3, 6), QTime(0, 0), Qt::UTC));
  ASSERT_EQ(dia.size(), 1);
  TnSchedulerEvent ocorrencia = dia.first();
  ocorrencia.Inicio = ocorrencia.Inicio.addSecs(3600);
  ocorrencia.Fim = ocorrencia.Fim.addSecs(3600);
  ocorrencia.Titulo = QStringLiteral("Mudou");
  nKivDefinirGlobalAgenda(gInclusionCodigoUsuarioDest, QStringLiteral("7")); // ignored for an exception
  storage.PostEvent(ocorrencia);
  // The moved occurrence becomes row 142 addressed to 3, in group g with parent 140; no copy to 7
  // is made.
  EXPECT_EQ(Linhas(), (QStringList{"3/140>3 " + g, "3/141>5 " + g, "3/142>3 " + g}));
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from AGENDAUSUARIO where TITULOTAREFA = 'Mudou'")).toInt(), 1);
  EXPECT_EQ(Valor(QStringLiteral("select SEQAGENDAPAI from AGENDAUSUARIO where SEQAGENDA = 142")).toInt(), 140);
  // A change of the series' main row reaches the group's other main row,
  // not the exception.
  ASSERT_TRUE(a.DS()->Locate(QStringLiteral("SEQAGENDA"), 140));
  a.DS()->Edit();
  a.DS()->FieldByName(QStringLiteral("TITULOTAREFA"))->SetValue(QStringLiteral("Série"));
  a.DS()->Post();
  // Rows 140 and 141.
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from AGENDAUSUARIO where TITULOTAREFA = 'Série'")).toInt(), 2);
  EXPECT_EQ(Valor(QStringLiteral("select TITULOTAREFA from AGENDAUSUARIO where SEQAGENDA = 142")).toString(),
            QStringLiteral("Mudou"));
  // Deleting that exception leaves the series and its group.
  ASSERT_TRUE(a.DS()->Locate(QStringLiteral("SEQAGENDA"), 142));
  // Removing the exception row leaves both main rows.
  a.DS()->Delete();
  EXPECT_EQ(Linhas(), (QStringList{"3/140>3 " + g, "3/141>5 " + g}));
}

TEST_P(Agenda, ErroDoBancoNaGravacaoDoGrupoNaoGravaNada) {
  // A trigger refusing inserts addressed to 9, built for the current database type.
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("TRG_AGENDA_RECUSA"), QStringLiteral("insert"),
                                              QStringLiteral("AGENDAUSUARIO"), QStringLiteral("NEW.CODIGOUSUARIODEST = 9"),
                                              QStringLiteral("Usuário 9 bloqueado")))
    Con().Executar(sql);
  Gravar({.Seq = 10, .Inicio = dh(2, 3, 9), .Fim = dh(2, 3, 10)});
  TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
  AbrirMarco(a);
  try {
    // The copy to 9 is refused, so the group post fails.
    Novo(a, QStringLiteral("5;9"));
    ADD_FAILURE() << "gravado";
  } catch (const EnErro &e) {
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Usuário 9 bloqueado"))) << e.Mensagem().toStdString();
  }
  // Only the row stored beforehand remains: neither the new main row nor 5's copy is left.
  EXPECT_EQ(Linhas(), (QStringList{"3/10>3 "}));
  // The register keeps no pending change and shows only row 10, and the pending destinations are
  // cleared.
  EXPECT_EQ(a.DS()->ChangeCount(), 0);
  EXPECT_EQ(Seqs(a), (QList<int>{10}));
  EXPECT_EQ(nKivGlobalAgenda(gInclusionCodigoUsuarioDest), QString());
  Con().Executar(nSqlApagarGatilho(Tipo(), QStringLiteral("TRG_AGENDA_RECUSA"), QStringLiteral("AGENDAUSUARIO")));
}

TEST_P(Agenda, RecusaDoBancoNaAlteracaoOuExclusaoDoGrupoDeixaTudoComoEstava) {
  const QString g = QStringLiteral("000030000000010");
  Gravar({.Seq = 10, .Inicio = dh(2, 3, 9), .Fim = dh(2, 3, 10), .Multipla = g});
  Gravar({.Seq = 11, .Dest = 9, .Inicio = dh(2, 3, 9), .Fim = dh(2, 3, 10), .Multipla = g});
  TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
  AbrirMarco(a);
  ASSERT_TRUE(a.DS()->Locate(QStringLiteral("SEQAGENDA"), 10));
  // Creates a trigger named TRG_AGENDA_<operation> that refuses that operation when the condition
  // holds.
  auto recusar = [&](const char *operacao, const QString &condicao) {
    for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("TRG_AGENDA_") + QString::fromLatin1(operacao),
                                                QString::fromLatin1(operacao), QStringLiteral("AGENDAUSUARIO"),
                                                condicao, QStringLiteral("Agenda bloqueada")))
      Con().Executar(sql);
  };
  // Returns the EnErro message, or an empty text when no error was raised.
  auto mensagem = [](const std::function<void()> &acao) {
    try {
      acao();
    } catch (const EnErro &e) {
      return e.Mensagem();
    }
    return QString();
  };
  // The group's other member refuses the change: the edited row is not
  // written either, and the register shows it as stored.
  recusar("update", QStringLiteral("NEW.CODIGOUSUARIODEST = 9"));
  EXPECT_TRUE(mensagem([&] {
                a.DS()->Edit();
                a.DS()->FieldByName(QStringLiteral("TITULOTAREFA"))->SetValue(QStringLiteral("Outra"));
                a.DS()->Post();
              }).contains(QStringLiteral("Agenda bloqueada")));
  // "Reunião" is TnLinhaAgenda's default title, so both rows kept their stored title.
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from AGENDAUSUARIO where TITULOTAREFA = 'Reunião'")).toInt(), 2);
  EXPECT_EQ(a.DS()->ChangeCount(), 0);
  EXPECT_EQ(a.DS()->FieldByName(QStringLiteral("TITULOTAREFA"))->AsString(), QStringLiteral("Reunião"));
  Con().Executar(nSqlApagarGatilho(Tipo(), QStringLiteral("TRG_AGENDA_update"), QStringLiteral("AGENDAUSUARIO")));
  // A refused delete puts the row back and tells why; the group stays.
  recusar("delete", QStringLiteral("1 = 1"));
  // The cursor is placed on row 10 again before the delete.
  ASSERT_TRUE(a.DS()->Locate(QStringLiteral("SEQAGENDA"), 10));
  EXPECT_TRUE(mensagem([&] { a.DS()->Delete(); }).contains(QStringLiteral("Agenda bloqueada")));
  EXPECT_EQ(Linhas(), (QStringList{"3/10>3 " + g, "3/11>9 " + g}));
  EXPECT_EQ(Seqs(a), (QList<int>{10}));
  EXPECT_EQ(a.DS()->ChangeCount(), 0);
  Con().Executar(nSqlApagarGatilho(Tipo(), QStringLiteral("TRG_AGENDA_delete"), QStringLiteral("AGENDAUSUARIO")));
}

// ---------------------------------------------------------------- product variants

TEST_P(Agenda, VariantesDeProduto) {
  // Variant 0: the contact goes to the group.
  {
    TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
    AbrirMarco(a);
    // Variant 0 has the contact column but not the product columns.
    ASSERT_NE(a.DS()->FindField(QStringLiteral("CODIGOCONTATO")), nullptr);
    EXPECT_EQ(a.DS()->FindField(QStringLiteral("CODIGOESCRIT")), nullptr);
    Novo(a, QStringLiteral("5"));
    a.DS()->Edit();
    a.DS()->FieldByName(QStringLiteral("CODIGOCONTATO"))->SetValue(77);
    a.DS()->Post();
    // The main row and 5's copy.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from AGENDAUSUARIO where CODIGOCONTATO = 77")).toInt(), 2);
    Con().Executar(QStringLiteral("delete from AGENDAUSUARIO"));
  }
  // Variant 1: the product columns in the contact's place.
  DefinirProduto(1);
  {
    TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
    AbrirMarco(a);
    // The four product columns appear in the command in this order.
    EXPECT_TRUE(a.DS()->CommandText().contains(QStringLiteral("TIPOGRUPOPESSOA,CODIGOPESSOAFIN,CODIGOESCRIT,CODIGOIMOVEL")));
    EXPECT_FALSE(a.DS()->CommandText().contains(QStringLiteral("CODIGOCONTATO")));
    EXPECT_EQ(a.DS()->FindField(QStringLiteral("CODIGOCONTATO")), nullptr);
    const int campos = a.DS()->FieldCount();
    a.DS()->Close();
    a.DS()->Open();
    // Reopening gives the same field count, so the columns are not added a second time.
    EXPECT_EQ(a.DS()->FieldCount(), campos);
    // In variant 1 the register sets this label and hides CODIGOESCRIT.
    EXPECT_EQ(a->nClientDataSetTIPOGRUPOPESSOA->DisplayLabel(), QStringLiteral("Tipo Pessoa"));
    EXPECT_FALSE(a->nClientDataSetCODIGOESCRIT->Visible());
  }
  // Variant 2: the four product columns go to the group.
  DefinirProduto(2);
  {
    TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
    AbrirMarco(a);
    EXPECT_EQ(a.DS()->FindField(QStringLiteral("CODIGOCONTATO")), nullptr);
    Novo(a, QStringLiteral("5"));
    a.DS()->Edit();
    a->nClientDataSetTIPOGRUPOPESSOA->SetValue(2);
    a->nClientDataSetCODIGOPESSOAFIN->SetValue(31);
    a->nClientDataSetCODIGOESCRIT->SetValue(4);
    a->nClientDataSetCODIGOIMOVEL->SetValue(15);
    a.DS()->Post();
    // The main row and 5's copy carry all four values.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from AGENDAUSUARIO where TIPOGRUPOPESSOA = 2 and "
                                   "CODIGOPESSOAFIN = 31 and CODIGOESCRIT = 4 and CODIGOIMOVEL = 15"))
                  .toInt(),
              2);
  }
}

// ---------------------------------------------------------------- reminders and conflicts

TEST_P(Agenda, PodeAvisarAgenda) {
  // The clock is set to 5 March 2025 at 14:00.
  FRelogio->Definir(dh(5, 3, 14));
  TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
  // With no rows stored, neither the register nor the hook says yes.
  EXPECT_FALSE(a->PodeAvisarAgenda());
  EXPECT_FALSE(FOnPodeAvisarAgenda());
  // Started and ended yesterday, still open: not today's.
  Gravar({.Seq = 1, .Inicio = dh(4, 3, 13), .Fim = dh(4, 3, 13, 30)});
  EXPECT_FALSE(a->PodeAvisarAgenda());
  // One still to come first: no.
  Gravar({.Seq = 2, .Inicio = dh(5, 3, 8), .Fim = dh(5, 3, 8, 30), .Concluida = QStringLiteral("1")});
  Gravar({.Seq = 3, .Inicio = dh(5, 3, 16), .Fim = dh(5, 3, 17)});
  EXPECT_FALSE(a->PodeAvisarAgenda());
  // An open one that started today before it: yes (through the hook too).
  Gravar({.Seq = 4, .Inicio = dh(5, 3, 13), .Fim = dh(5, 3, 13, 30)});
  EXPECT_TRUE(a->PodeAvisarAgenda());
  EXPECT_TRUE(FOnPodeAvisarAgenda());
  // An occurrence of today of a weekly series counts as its pattern's.
  Con().Executar(QStringLiteral("delete from AGENDAUSUARIO"));
  Gravar({.Seq = 5, .Inicio = dh(26, 2, 11), .Fim = dh(26, 2, 12), .Tipo = 1,
          .Info = QStringLiteral("R1|W|1|0010000|0|0|0|N")});
  EXPECT_TRUE(a->PodeAvisarAgenda());
  // Its changed occurrence of today, moved to tomorrow, hides today's
  // (the row lies outside today, it is still read): no; gone again, yes.
  Gravar({.Seq = 6, .Inicio = dh(6, 3, 11), .Fim = dh(6, 3, 12), .Pai = 5, .Tipo = 4, .Indice = 1});
  EXPECT_FALSE(a->PodeAvisarAgenda());
  Con().Executar(QStringLiteral("delete from AGENDAUSUARIO where SEQAGENDA = 6"));
  EXPECT_TRUE(a->PodeAvisarAgenda());
  // A single one begun yesterday that runs into today counts.
  Con().Executar(QStringLiteral("update AGENDAUSUARIO set CONCLUIDA = '1' where SEQAGENDA = 5"));
  Gravar({.Seq = 7, .Inicio = dh(4, 3, 23), .Fim = dh(5, 3, 1)});
  EXPECT_TRUE(a->PodeAvisarAgenda());
  Con().Executar(QStringLiteral("delete from AGENDAUSUARIO where SEQAGENDA = 7"));
  // With row 7 gone and the series concluded, nothing counts.
  EXPECT_FALSE(a->PodeAvisarAgenda());
  Con().Executar(QStringLiteral("update AGENDAUSUARIO set CONCLUIDA = '0' where SEQAGENDA = 5"));
  // Another user's appointments are not this user's.
  Con().Executar(QStringLiteral("update AGENDAUSUARIO set CODIGOUSUARIODEST = 4"));
  EXPECT_FALSE(a->PodeAvisarAgenda());
  Con().Executar(QStringLiteral("update AGENDAUSUARIO set CODIGOUSUARIODEST = 3"));

  // The last register created answers; when it goes, one that stays does.
  {
    TnAgenda b(QStringLiteral("TnKivDMAgendaUsuario"));
    // The hook's owner is the newest register's data module.
    EXPECT_EQ(DonoOnPodeAvisarAgenda(), b.DM.data());
    EXPECT_TRUE(FOnPodeAvisarAgenda());
  }
  // Destroying b passes the hook back to a.
  EXPECT_EQ(DonoOnPodeAvisarAgenda(), a.DM.data());
  EXPECT_TRUE(FOnPodeAvisarAgenda());
  // An owner's hook is not cleared by anybody else.
  int outro = 0;
  LimparOnPodeAvisarAgenda(&outro);
  EXPECT_EQ(DonoOnPodeAvisarAgenda(), a.DM.data());
  a.DM->Free();
  // The pointer is cleared after Free so it is not freed a second time; with no register left, the
  // hook answers false.
  a.DM = nullptr;
  EXPECT_FALSE(FOnPodeAvisarAgenda());
}

TEST_P(Agenda, VerificaEventosPerguntaSoComConflito) {
  // 5 is busy from 10:00 to 11:00 on 10 March. 6's row is concluded.
  Gravar({.Orig = 4, .Seq = 1, .Dest = 5, .Inicio = dh(10, 3, 10), .Fim = dh(10, 3, 11)});
  Gravar({.Orig = 4, .Seq = 2, .Dest = 6, .Inicio = dh(10, 3, 10), .Fim = dh(10, 3, 11),
          .Concluida = QStringLiteral("1")});
  const QString pergunta =
      QStringLiteral("O usuário Maria Souza já tem compromissos agendados neste mesmo período! Confirma o compromisso?");
  {
    TnRespostasRoteiro r;
    // The scripted answers, in order: OK for the first question, Cancel for the second.
    r.Responder(QStringLiteral("OK")).Responder(QStringLiteral("Cancelar"));
    // 10:59 to 12:00 overlaps by one minute: asked, answered OK, so the result is true.
    EXPECT_TRUE(VerificaEventos(5, dh(10, 3, 10, 59), dh(10, 3, 12), true, false));
    // 09:00 to 13:00 covers the busy hour: asked, answered Cancel, so the result is false.
    EXPECT_FALSE(VerificaEventos(5, dh(10, 3, 9), dh(10, 3, 13), false, false));
    ASSERT_EQ(r.Perguntas().size(), 2);
    EXPECT_EQ(r.Perguntas()[0].Texto, pergunta);
    EXPECT_EQ(r.Perguntas()[0].Botoes, (QStringList{"OK", "Cancelar"}));
    EXPECT_EQ(r.Perguntas()[0].Tipo, mtConfirmation);
  }
  // No question: touching only, concluded, another user, its own row.
  TnRespostasRoteiro nenhuma;
  EXPECT_TRUE(VerificaEventos(5, dh(10, 3, 11), dh(10, 3, 12), true, false));
  EXPECT_TRUE(VerificaEventos(5, dh(10, 3, 9), dh(10, 3, 10), true, false));
  EXPECT_TRUE(VerificaEventos(6, dh(10, 3, 10), dh(10, 3, 11), true, true));
  EXPECT_TRUE(VerificaEventos(7, dh(10, 3, 10), dh(10, 3, 11), true, false));
  // Passing key {4, 1} leaves out the busy row itself.
  EXPECT_TRUE(VerificaEventos(5, dh(10, 3, 10, 30), dh(10, 3, 11, 30), false, false, TnKivChaveAgenda{4, 1}));
  EXPECT_TRUE(nenhuma.Perguntas().isEmpty());
}

TEST_P(Agenda, CopiaRecusadaNoConflitoECancelada) {
  // 5 is busy from 09:30 to 11:00, overlapping Novo's default 09:00 to 10:00.
  Gravar({.Orig = 4, .Seq = 50, .Dest = 5, .Inicio = dh(10, 3, 9, 30), .Fim = dh(10, 3, 11)});
  TnRespostasRoteiro r;
  r.Responder(QStringLiteral("Cancelar"));
  TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
  AbrirMarco(a);
  Novo(a, QStringLiteral("5;6"));
  EXPECT_EQ(r.Perguntas().size(), 1);
  // 5's copy was declined; its number stays taken.
  EXPECT_EQ(Linhas(QStringLiteral("CODIGOUSUARIOORIG = 3")),
            (QStringList{"3/51>3 000030000000051", "3/53>6 000030000000051"}));
}

// ---------------------------------------------------------------- user selection and reconfiguring

TEST_P(Agenda, SelecaoDeUsuarioRecarregaAAgenda) {
  Gravar({.Orig = 3, .Seq = 1, .Dest = 7, .Inicio = dh(5, 3, 9), .Fim = dh(5, 3, 10)});
  Gravar({.Orig = 3, .Seq = 2, .Dest = 3, .Inicio = dh(5, 3, 9), .Fim = dh(5, 3, 10)});
  TnAgenda a(QStringLiteral("TnKivDMAgendaUsuario"));
  AbrirMarco(a);
  EXPECT_EQ(Seqs(a), (QList<int>{2}));
  {
    // Listing "2" with destination 7 (spaces allowed). Running the process sets both globals and
    // reloads the open register.
    auto p = nCriarProcessoTeste<TnKivDPUsuario>(QStringLiteral("TnKivDPUsuario"),
                                                 {{QStringLiteral("pListar"), QStringLiteral("2")},
                                                  {QStringLiteral("pUsuarioDest"), QStringLiteral(" 7 ")}});
    ASSERT_TRUE(p);
    p->ExecutarProcesso();
  }
  EXPECT_EQ(nKivGlobalAgenda(gListarCompromisso), QStringLiteral("2"));
  EXPECT_EQ(nKivGlobalAgenda(gCodigoUsuarioDest), QStringLiteral("7"));
  EXPECT_EQ(a->ParamsSQL().ParamByName(QStringLiteral("Origem2")).Value().toInt(), 3);
  EXPECT_EQ(a->ParamsSQL().ParamByName(QStringLiteral("Destino")).Value().toInt(), 7);
  EXPECT_EQ(Seqs(a), (QList<int>{1}));

  // A missing user is refused by its caption; the globals stay.
  {
    // Without pUsuarioDest the process raises an error naming that parameter's caption.
    auto p = nCriarProcessoTeste<TnKivDPUsuario>(QStringLiteral("TnKivDPUsuario"),
                                                 {{QStringLiteral("pListar"), QStringLiteral("1")}});
    ASSERT_TRUE(p);
    try {
      p->ExecutarProcesso();
      ADD_FAILURE() << "executado";
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Usuário Destinatário"))) << e.Mensagem().toStdString();
    }
  }
  EXPECT_EQ(nKivGlobalAgenda(gListarCompromisso), QStringLiteral("2"));

  // A register being edited is left alone; it reads again afterwards.
  nKivDefinirGlobalAgenda(gListarCompromisso, QString());
  nKivDefinirGlobalAgenda(gCodigoUsuarioDest, QString());
  a.DS()->Edit();
  a.DS()->FieldByName(QStringLiteral("TITULOTAREFA"))->SetValue(QStringLiteral("Outro"));
  // While a is being edited, the reload leaves it as it is: Destino is still 7.
  ReconfigurarDM(QStringLiteral("codigousuario"), false);
  EXPECT_EQ(a->ParamsSQL().ParamByName(QStringLiteral("Destino")).Value().toInt(), 7);
  a.DS()->Cancel();
  ReconfigurarDM(QStringLiteral("DataHoraInicio"), false); // nobody answers to it
  EXPECT_EQ(Seqs(a), (QList<int>{1}));
  ReconfigurarDM(QStringLiteral("CodigoUsuario"), false);
  // With the edit cancelled, the reload reads the cleared globals, so 3's own row 2 is shown.
  EXPECT_EQ(Seqs(a), (QList<int>{2}));
}

TEST_P(Agenda, SelecaoDeUsuarioModalFechaComEsc) {
  nKivDefinirGlobalAgenda(gListarCompromisso, QStringLiteral("1"));
  nKivDefinirGlobalAgenda(gCodigoUsuarioDest, QStringLiteral("4"));
  TnPtrForm<TnFrmPowerParam> form = nAbrirFormTeste<TnFrmPowerParam>(QStringLiteral("TnKivDPUsuario"));
  ASSERT_TRUE(form);
  // The selection form opens at 400 by 150.
  EXPECT_EQ(form->size(), QSize(400, 150));
  form->DM()->npqPowerParam()->Param(QStringLiteral("pUsuarioDest"))->SetAsString(QStringLiteral("7"));
  bool esc = false;
  // The single-shot fires once nShowModal's event loop is running and sends Escape to the modal
  // form.
  QTimer::singleShot(0, [&esc] {
    if (QWidget *w = QApplication::activeModalWidget()) {
      QTest::keyClick(w, Qt::Key_Escape);
      esc = true;
    }
  });
  // Escape closes the form with result 0 and runs nothing, so both globals keep their earlier
  // values.
  EXPECT_EQ(nShowModal(form.get()), 0);
  EXPECT_TRUE(esc);
  EXPECT_EQ(nKivGlobalAgenda(gCodigoUsuarioDest), QStringLiteral("4"));
  EXPECT_EQ(nKivGlobalAgenda(gListarCompromisso), QStringLiteral("1"));
}

// Instantiates Agenda's TEST_P cases for the databases the macro provides.
KIV_TESTE_BANCOS(Agenda);

// ---------------------------------------------------------------- menus

TEST(AgendaMenu, AcoesDoCadastroEDaSelecao) {
  // The expectation shared by every action; each copy sets its own category, index, module and the
  // module sets that do or do not grant it.
  const TnAcaoMenuEsperada base{.Classe = QStringLiteral("TnKivDMAgendaUsuario"),
                                .Tipo = ntoCadastro,
                                .Caption = QStringLiteral("Agenda Compromissos"),
                                .Atalho = scShift + scCtrl + 'A',
                                .Imagem = 173,
                                .Separador = true};
  TnAcaoMenuEsperada kiv = base;
  kiv.Categoria = QStringLiteral("20 Movimentos");
  kiv.Indice = 70;
  kiv.Com = {npmnKiv};
  kiv.Sem = {npmnQev};
  nConferirAcaoMenu(kiv);
  TnAcaoMenuEsperada vug = base;
  vug.Categoria = QStringLiteral("02 Movimentos");
  vug.Indice = 50;
  vug.Modulo = npmnVug;
  vug.Com = {npmnKiv, npmnVug};
  vug.Sem = {npmnQev};
  nConferirAcaoMenu(vug);
  // Starts from vug, so it keeps category "02 Movimentos" and index 50; only the module and the
  // granting set change.
  TnAcaoMenuEsperada jov = vug;
  jov.Modulo = npmnJov;
  jov.Com = {npmnJov, npmnJup, npmnZuv};
  nConferirAcaoMenu(jov);
  // Starts again from the base, with its own category "03 Movimentos".
  TnAcaoMenuEsperada zuv = base;
  zuv.Categoria = QStringLiteral("03 Movimentos");
  zuv.Indice = 50;
  zuv.Modulo = npmnZuv;
  zuv.Com = {npmnZuv};
  zuv.Sem = {npmnQev};
  nConferirAcaoMenu(zuv);

  // A right without menu entry, for the first of its modules in the set.
  for (const auto &[modulo, com] : {std::pair{npmnKiv, TnPerModulos{npmnKiv}}, std::pair{npmnHix, TnPerModulos{npmnHix, npmnZuv}}})
    nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDPUsuario"),
                       .Tipo = ntoProcesso,
                       .Caption = QStringLiteral("Selecionar/Visualizar Agendamentos Outros Usuários"),
                       .Categoria = QStringLiteral("02 Movimentos\\50 Permissão Agenda Compromissos"),
                       .Indice = 110,
                       .Imagem = 91,
                       .CriarMenu = false,
                       .Modulo = modulo,
                       .Com = com,
                       .Sem = {npmnQev}});
}

} // namespace

} // namespace test_agenda
