// Restructuring of the classification masks of the task chart (TAREFA) and
// of the office cost plan (CUSTOESCRIT): every test runs both twins, each
// with both tables filled, so a twin that touched the other's table or mask
// would show.
#include "nAction_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFormat_U.h"
#include "nFraListaMensagem_U.h"
#include "nKivDPAlterarClassifCustoEscrit_U.h"
#include "nKivDPAlterarClassifTarefa_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "nTesteJob.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QRegularExpression>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_alterar_classif {

namespace {

// One of the two twin processes, held as plain C strings: the class the framework creates by name,
// its table with key and classification columns, its mask column in OPCAOSISTEMA, its message-key
// prefix and an insert taking :pCodigo and :pClassif. The tests loop over both, so each assertion
// is checked once per twin.
struct TnGemeo {
  const char *Classe;
  const char *Tabela;
  const char *Chave;
  const char *Classif;
  const char *Mascara;
  // Msg appends a suffix such as "Atencao" or "ErroFinal" to this before looking the text up with
  // nMsg.
  const char *Prefixo;
  const char *Insert; // :pCodigo, :pClassif
};

// Task rows are always inserted with TIPOTAREFA 1 and fixed descriptions; only code and
// classification vary.
const TnGemeo KTarefa{"TnKivDPAlterarClassifTarefa", "TAREFA", "CODIGOTAREFA", "CLASSIFTAREFA",
                      "MASCCLASSIFTAREFA", "nKivSAlterarEstrPTarefa",
                      "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM) "
                      "values (:pCodigo, 1, :pClassif, 'Tarefa', 'Tarefa')"};
const TnGemeo KCusto{"TnKivDPAlterarClassifCustoEscrit", "CUSTOESCRIT", "CODIGOCUSTOESCRIT", "CLASSIFCUSTOESCRIT",
                     "MASCCLASSIFCUSTOESCRIT", "nKivSAlterarEstrPCustoEscrit",
                     "insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, "
                     "DESCRCUSTOESCRIT, VALORCUSTO) values (:pCodigo, 1, :pClassif, 'Custo', 0)"};
// Tarefa first, then Custo: every loop over the twins runs in this order.
const TnGemeo *const KGemeos[] = {&KTarefa, &KCusto};

QString S(const char *t) { return QString::fromUtf8(t); }
QString Msg(const TnGemeo &g, const char *final) { return nMsg(S(g.Prefixo) + QLatin1String(final)); }

void Executar(const QString &sql, const TnParams &params = {}) { nDMSQLDataSet().Executar(sql, params); }

// Empties the table first, then inserts the classifications with codes 1, 2, 3… in list order, so
// key order equals list order; an empty list leaves the table empty.
void Preencher(const TnGemeo &g, const QStringList &classifs) {
  Executar(QStringLiteral("delete from %1").arg(S(g.Tabela)));
  int codigo = 0;
  for (const QString &c : classifs)
    Executar(S(g.Insert), TnParams{{QStringLiteral("pCodigo"), ++codigo}, {QStringLiteral("pClassif"), c}});
}

// The classifications in key order.
QStringList Classifs(const TnGemeo &g) {
  QStringList s;
  // Ordered by key, so the result compares against the list given to Preencher.
  auto r = AbrirSQL(QStringLiteral("select %1 from %2 order by %3").arg(S(g.Classif), S(g.Tabela), S(g.Chave)));
  for (r->First(); !r->Eof(); r->Next())
    s << r->Fields(0)->AsString();
  return s;
}

// The mask of every OPCAOSISTEMA row ("<null>" for Null), sorted.
QStringList Mascaras(const TnGemeo &g) {
  QStringList s;
  // Reads every options row; after SetUp there are two, so a run that updated only one row would
  // show.
  auto r = AbrirSQL(QStringLiteral("select %1 from OPCAOSISTEMA").arg(S(g.Mascara)));
  for (r->First(); !r->Eof(); r->Next())
    s << (r->Fields(0)->IsNull() ? QStringLiteral("<null>") : r->Fields(0)->AsString());
  // Sorted because the query sets no order.
  s.sort();
  return s;
}

// Updates every options row at once. An invalid QVariant writes a string-typed Null, which is how
// the "current mask is Null" cases are set up.
void DefinirMascara(const TnGemeo &g, const QVariant &valor) {
  TnQuery q;
  q.SetSQL(QStringLiteral("update OPCAOSISTEMA set %1 = :pMascara").arg(S(g.Mascara)));
  if (valor.isValid())
    q.ParamByName(QStringLiteral("pMascara")).SetAsString(valor.toString());
  else
    q.ParamByName(QStringLiteral("pMascara")).Clear(TnTipoCampo::String);
  q.ExecSQL();
}

using TnProcesso = TnPtrTeste<TnKivDPAlterarClassif>;

// The twin as the framework creates it by name, configured without a form.
TnProcesso Criar(const TnGemeo &g, const QString &novaMasc) {
  // The new mask goes in as the pNewMasc parameter. A null pointer means the name is not
  // registered, and throwing keeps later dereferences from running.
  TnProcesso p = nCriarProcessoTeste<TnKivDPAlterarClassif>(S(g.Classe), {{QStringLiteral("pNewMasc"), novaMasc}});
  if (!p)
    throw EnErro(QStringLiteral("classe não registrada: ") + S(g.Classe));
  return p;
}

// The message of the exception a run raises ("" when none).
QString Falha(TnKivDPAlterarClassif &p) {
  // EnParam is caught first and tagged "EnParam: ", so a parameter refusal reads differently from
  // a process error; other exception types are not caught and fail the test.
  try {
    p.ExecutarProcesso();
  } catch (const EnParam &e) {
    return QStringLiteral("EnParam: ") + e.Mensagem();
  } catch (const EnErro &e) {
    return e.Mensagem();
  }
  return QString();
}

// Both tables filled with a chart of their own, both masks "9.99".
struct TnEstado {
  QStringList Tarefas, Custos, MascTarefa, MascCusto;
  // The defaulted comparison checks all four lists, so one EXPECT_EQ covers both charts and both
  // masks.
  bool operator==(const TnEstado &) const = default;
};
TnEstado Estado() { return {Classifs(KTarefa), Classifs(KCusto), Mascaras(KTarefa), Mascaras(KCusto)}; }

class AlterarClassif : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    // Stops when the base setup skipped the database or failed, so no insert runs without a
    // database.
    if (IsSkipped() || HasFailure())
      return;
    // A second options row: the new mask goes to every row.
    Executar(QStringLiteral("insert into OPCAOSISTEMA (MASCCLASSIFTAREFA, MASCCLASSIFCUSTOESCRIT) "
                            "values ('9.99', '9.99')"));
    // Also sets the base row's masks, so both rows start at "9.99".
    for (const TnGemeo *g : KGemeos)
      DefinirMascara(*g, QStringLiteral("9.99"));
    // Each table gets a different chart, so a twin that rewrote the other's rows would change a
    // value Estado compares.
    Preencher(KTarefa, {QStringLiteral("7"), QStringLiteral("7.03")});
    Preencher(KCusto, {QStringLiteral("5"), QStringLiteral("5.01"), QStringLiteral("5.02")});
  }
};

// The elapsed-time line: hours, minutes and seconds in two digits each, then milliseconds in
// three.
const QRegularExpression KTempo(QStringLiteral("^Tempo decorrido: \\d{2}:\\d{2}:\\d{2}\\.\\d{3}$"));

} // namespace

// Under "99.999" each level is padded with zeros to its group's width: "1.02" splits into "1" and
// "02" and becomes "01.002". The new mask " 99.999 " is typed with spaces, and the stored mask
// shows they are trimmed.
TEST_P(AlterarClassif, NovaMascaraReescreveTudoEGravaAMascara) {
  for (const TnGemeo *g : KGemeos) {
    SCOPED_TRACE(g->Classe);
    Preencher(*g, {QStringLiteral("1"), QStringLiteral("1.01"), QStringLiteral("1.02")});
    DefinirMascara(*g, QStringLiteral("9.99"));
    const TnEstado antes = Estado();
    auto p = Criar(*g, QStringLiteral(" 99.999 "));
    // pMascAtual is filled from the stored mask when the process is created, and the user cannot
    // edit it.
    EXPECT_EQ(p->npqPowerParam()->Param(QStringLiteral("pMascAtual"))->GetAsString(), QStringLiteral("9.99"));
    EXPECT_TRUE(p->npqPowerParam()->Param(QStringLiteral("pMascAtual"))->SomenteLeitura());

    TnRespostasRoteiro roteiro;
    roteiro.Responder(QStringLiteral("Sim"));
    // The chart's open registers read it again after the run.
    QStringList atualizados;
    // The hook is swapped to record which registers are asked to refresh. It is restored before
    // ASSERT_EQ, because a failed ASSERT returns and would leave the recording hook in place.
    const auto gancho = nGanchosForm().AtualizarDM;
    nGanchosForm().AtualizarDM = [&](const QString &classe, const QString &, int) { atualizados << classe; };
    const QString falha = Falha(*p);
    nGanchosForm().AtualizarDM = gancho;
    ASSERT_EQ(falha, QString());
    // A run started with no transaction leaves none open, whether it committed or rolled back.
    EXPECT_FALSE(nDMConexao().InTransaction());
    const QStringList registros = g == &KTarefa ? QStringList{"TnKivDMTarefa", "TnKivDCTarefa"}
                                                : QStringList{"TnKivDMCustoEscrit", "TnKivDCCustoEscrit"};
    // The refreshed registers are checked in order: the data module first, then the DC class.
    EXPECT_EQ(atualizados, registros);

    EXPECT_EQ(Classifs(*g), (QStringList{"01", "01.001", "01.002"}));
    EXPECT_EQ(Mascaras(*g), (QStringList{"99.999", "99.999"}));
    // The other twin's chart and mask stay as they were.
    TnEstado esperado = antes;
    (g == &KTarefa ? esperado.Tarefas : esperado.Custos) = QStringList{"01", "01.001", "01.002"};
    (g == &KTarefa ? esperado.MascTarefa : esperado.MascCusto) = QStringList{"99.999", "99.999"};
    // Only this twin's chart and mask changed; everything else equals the snapshot.
    EXPECT_EQ(Estado(), esperado);
    EXPECT_EQ(p->npqPowerParam()->Param(QStringLiteral("pMascAtual"))->GetAsString(), QStringLiteral("99.999"));

    // The question, then the closing message.
    ASSERT_EQ(roteiro.Perguntas().size(), 2);
    const TnPerguntaDialogo &q = roteiro.Perguntas()[0];
    // The question is the warning and the confirmation texts joined by a newline, with "Sim" as
    // the default button (index 0).
    EXPECT_EQ(q.Texto, Msg(*g, "Atencao") + QLatin1Char('\n') + Msg(*g, "Confirmacao"));
    EXPECT_EQ(q.Tipo, mtConfirmation);
    EXPECT_EQ(q.Botoes, (QStringList{"Sim", "Não"}));
    EXPECT_EQ(q.Padrao, 0);
    EXPECT_TRUE(roteiro.Perguntas()[1].Aviso);
    EXPECT_EQ(roteiro.Perguntas()[1].Texto, QStringLiteral("Operação concluída!"));

    const TnFraListaMensagem *m = p->Mensagens();
    // The log holds the row count as information, then the elapsed time as a warning.
    ASSERT_EQ(m->Count(), 2) << m->Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m->Linha(0).Tipo, ntMsgInformacao);
    EXPECT_EQ(m->Linha(0).Texto, nFormat(Msg(*g, "Resultado"), {QStringLiteral("3")}));
    EXPECT_TRUE(m->Linha(0).Texto.contains(QLatin1Char('3')));
    EXPECT_EQ(m->Linha(1).Tipo, ntMsgAviso);
    EXPECT_TRUE(KTempo.match(m->Linha(1).Texto).hasMatch()) << m->Linha(1).Texto.toStdString();
  }
}

// "9.99 " trims to the stored mask, so nothing is rewritten, not even "1.1". The run still counts
// the 3 rows and logs the time after its MascIgual warning, and the mask stays "9.99".
TEST_P(AlterarClassif, MascaraAtualDeNovoNaoMudaNada) {
  for (const TnGemeo *g : KGemeos) {
    SCOPED_TRACE(g->Classe);
    // "1.1" is not laid out by the mask in force: a run with that mask would
    // rewrite it as "1.01"; the same mask typed again leaves it as it is.
    Preencher(*g, {QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.02")});
    const TnEstado antes = Estado();
    auto p = Criar(*g, QStringLiteral("9.99 "));
    TnRespostasRoteiro roteiro;
    roteiro.Responder(QStringLiteral("Sim"));
    ASSERT_EQ(Falha(*p), QString());
    EXPECT_EQ(Estado(), antes);
    const TnFraListaMensagem *m = p->Mensagens();
    ASSERT_EQ(m->Count(), 3) << m->Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m->Linha(0).Tipo, ntMsgAviso);
    EXPECT_EQ(m->Linha(0).Texto, Msg(*g, "MascIgual"));
    EXPECT_EQ(m->Linha(1).Texto, nFormat(Msg(*g, "Resultado"), {QStringLiteral("3")}));
    EXPECT_TRUE(KTempo.match(m->Linha(2).Texto).hasMatch());
    EXPECT_EQ(p->npqPowerParam()->Param(QStringLiteral("pMascAtual"))->GetAsString(), QStringLiteral("9.99"));
  }
}

// Each case is refused while the parameters are checked, before any row is read: no question, no
// transaction, no message, no change.
TEST_P(AlterarClassif, MascarasRecusadasAntesDeLer) {
  struct Caso {
    const char *Nome;
    bool AtualNula;
    QString Nova;
    const char *Mensagem;
  };
  // A 31-character mask gets MascMaior whether or not it has dots. A Null current mask gets
  // "Inexistente" even when the new mask is empty, so that check comes before the empty-mask
  // check.
  const Caso casos[] = {
      {"vazia", false, QString(), "MascNaoInformada"},
      {"brancos", false, QStringLiteral("   "), "MascNaoInformada"},
      {"31 caracteres", false, QString(31, QLatin1Char('9')), "MascMaior"},
      {"31 caracteres com pontos", false, QStringLiteral("99.99.99.99.99.99.99.99.99.99.9"), "MascMaior"},
      {"grupo vazio", false, QStringLiteral("9..9"), "MascFormatoIvalido"},
      {"ponto no fim", false, QStringLiteral("9.99."), "MascFormatoIvalido"},
      {"outro dígito", false, QStringLiteral("9.88"), "MascFormatoIvalido"},
      {"texto de SQL", false, QStringLiteral("9'; delete from TAREFA; --"), "MascFormatoIvalido"},
      {"máscara atual nula", true, QStringLiteral("99.999"), "Inexistente"},
      {"máscara atual nula e nova vazia", true, QString(), "Inexistente"},
  };
  for (const TnGemeo *g : KGemeos) {
    for (const Caso &c : casos) {
      SCOPED_TRACE(std::string(g->Classe) + " / " + c.Nome);
      // The mask is set for each case, since the Null cases change it.
      DefinirMascara(*g, c.AtualNula ? QVariant() : QVariant(QStringLiteral("9.99")));
      const TnEstado antes = Estado();
      auto p = Criar(*g, c.Nova);
      // No answer is queued: a question (the chart was read) would fail
      // with a message of its own.
      TnRespostasRoteiro roteiro;
      // Falha returns the text of EnErro, so the expected text is the plain message, without the
      // "EnParam: " tag.
      EXPECT_EQ(Falha(*p), Msg(*g, c.Mensagem));
      EXPECT_TRUE(roteiro.Perguntas().isEmpty());
      EXPECT_FALSE(nDMConexao().InTransaction());
      EXPECT_EQ(Estado(), antes);
      EXPECT_EQ(p->Mensagens()->Count(), 0);
    }
    // The last cases leave this twin's mask Null, so it is set back to "9.99".
    DefinirMascara(*g, QStringLiteral("9.99"));
  }
}

// An empty chart ends the run before the question, and "Não" ends it after the question. Either
// way nothing is written and nothing is logged.
TEST_P(AlterarClassif, TabelaVaziaOuNaoNadaMuda) {
  for (const TnGemeo *g : KGemeos) {
    SCOPED_TRACE(g->Classe);
    {
      // An empty chart: no question, the mask stays.
      Preencher(*g, {});
      const TnEstado antes = Estado();
      auto p = Criar(*g, QStringLiteral("99.999"));
      TnRespostasRoteiro roteiro;
      EXPECT_EQ(Falha(*p), QString());
      EXPECT_TRUE(roteiro.Perguntas().isEmpty());
      EXPECT_EQ(Estado(), antes);
      EXPECT_EQ(p->Mensagens()->Count(), 0);
    }
    {
      // "Não": asked once, nothing changes.
      Preencher(*g, {QStringLiteral("1"), QStringLiteral("1.01")});
      const TnEstado antes = Estado();
      auto p = Criar(*g, QStringLiteral("99.999"));
      TnRespostasRoteiro roteiro;
      roteiro.Responder(QStringLiteral("Não"));
      EXPECT_EQ(Falha(*p), QString());
      EXPECT_EQ(roteiro.Perguntas().size(), 1);
      EXPECT_FALSE(nDMConexao().InTransaction());
      EXPECT_EQ(Estado(), antes);
      EXPECT_EQ(p->Mensagens()->Count(), 0);
    }
  }
}

// A single row that does not fit refuses the whole run. The error names its old and formatted
// texts. A level beyond the mask is kept as typed ("1.02.5" gives "01.002.5"), a level wider than
// its group stays wide ("1.12" under "9.9"), and a non-numeric level is not padded ("1.0a" gives
// "01.0a").
TEST_P(AlterarClassif, ClassificacaoQueNaoCabeRecusaTudo) {
  struct Caso {
    const char *Nome;
    QStringList Linhas; // the last one does not fit
    QString Nova;
    QString Velha, Formatada;
  };
  const Caso casos[] = {
      // More levels than the new mask.
      {"nível a mais", {"1", "1.01", "1.02", "1.02.5"}, QStringLiteral("99.999"), "1.02.5", "01.002.5"},
      {"máscara de um nível", {"1", "2", "2.01"}, QStringLiteral("99"), "2.01", "02.01"},
      // A level wider than its new group.
      {"nível largo demais", {"1", "1.01", "1.12"}, QStringLiteral("9.9"), "1.12", "1.12"},
      // A level that is not a number cannot be laid out.
      {"nível não numérico", {"1", "1.01", "1.0a"}, QStringLiteral("99.999"), "1.0a", "01.0a"},
  };
  for (const TnGemeo *g : KGemeos) {
    for (const Caso &c : casos) {
      SCOPED_TRACE(std::string(g->Classe) + " / " + c.Nome);
      Preencher(*g, c.Linhas);
      const TnEstado antes = Estado();
      auto p = Criar(*g, c.Nova);
      TnRespostasRoteiro roteiro;
      roteiro.Responder(QStringLiteral("Sim"));
      EXPECT_EQ(Falha(*p),
                Msg(*g, "ErroFinal") + QLatin1Char('\n') + nFormat(Msg(*g, "ErroFormato"), {c.Velha, c.Formatada}));
      EXPECT_FALSE(nDMConexao().InTransaction());
      EXPECT_EQ(Estado(), antes);
      EXPECT_EQ(p->Mensagens()->Count(), 0);
      // After a refusal, pMascAtual still shows the stored mask.
      EXPECT_EQ(p->npqPowerParam()->Param(QStringLiteral("pMascAtual"))->GetAsString(), QStringLiteral("9.99"));
    }
  }
}

// When the question is asked, row 3 is deleted behind the process's back, and the responder
// returns 0, the first button ("Sim"). Rows 1 and 2 are rewritten, row 3's write fails, and the
// whole run is rolled back.
TEST_P(AlterarClassif, LinhaQueSomeAntesDeGravarDesfazTudo) {
  for (const TnGemeo *g : KGemeos) {
    SCOPED_TRACE(g->Classe);
    Preencher(*g, {QStringLiteral("1"), QStringLiteral("1.01"), QStringLiteral("1.02")});
    auto p = Criar(*g, QStringLiteral("99.999"));
    // While the question waits, another user deletes the last row: its
    // write fails after the first two rows were written.
    TnRespondedor anterior = nDefinirRespondedor([&](const TnPerguntaDialogo &) {
      Executar(QStringLiteral("delete from %1 where %2 = 3").arg(S(g->Tabela), S(g->Chave)));
      return 0;
    });
    // Taken after the responder is set but before the run, so the snapshot still holds row 3.
    const TnEstado antes = Estado();
    const QString falha = Falha(*p);
    // Restored before any assertion can return.
    nDefinirRespondedor(anterior);
    EXPECT_EQ(falha, Msg(*g, "ErroFinal") + QLatin1Char('\n') + Msg(*g, "QuebraEstrutura"));
    EXPECT_FALSE(nDMConexao().InTransaction());
    // The first two rows were written and are undone; the mask stays.
    TnEstado esperado = antes;
    (g == &KTarefa ? esperado.Tarefas : esperado.Custos) = QStringList{"1", "1.01"};
    EXPECT_EQ(Estado(), esperado);
  }
}

// Runs inside a transaction the test opened. Success leaves the nesting level at 1 and the
// caller's rollback undoes it. Failure undoes only the run's own writes, and the row the caller
// inserted survives the caller's commit.
TEST_P(AlterarClassif, DentroDeOutraTransacao) {
  for (const TnGemeo *g : KGemeos) {
    SCOPED_TRACE(g->Classe);
    Preencher(*g, {QStringLiteral("1"), QStringLiteral("1.01")});
    const TnEstado antes = Estado();
    TnRespostasRoteiro roteiro;
    // A run that succeeds inside the caller's transaction is undone with it.
    nDMConexao().StartTransaction(1, true, false);
    {
      auto p = Criar(*g, QStringLiteral("99.999"));
      roteiro.Responder(QStringLiteral("Sim"));
      EXPECT_EQ(Falha(*p), QString());
      // The run neither commits nor closes the caller's transaction; the level is still 1.
      EXPECT_EQ(nDMConexao().nSQLConnection().NivelTransacao(), 1);
      EXPECT_EQ(Classifs(*g), (QStringList{"01", "01.001"}));
    }
    nDMConexao().RollBack(1);
    EXPECT_EQ(Estado(), antes);

    // A run that fails undoes only its own part: the caller's write before
    // it stays and is committed by the caller.
    nDMConexao().StartTransaction(1, true, false);
    // "1.02.3" has three levels against the two of "99.999", so the second run must fail.
    Executar(S(g->Insert), TnParams{{QStringLiteral("pCodigo"), 9}, {QStringLiteral("pClassif"), QStringLiteral("1.02.3")}});
    {
      auto p = Criar(*g, QStringLiteral("99.999"));
      roteiro.Responder(QStringLiteral("Sim"));
      EXPECT_TRUE(Falha(*p).startsWith(Msg(*g, "ErroFinal")));
      EXPECT_EQ(nDMConexao().nSQLConnection().NivelTransacao(), 1);
    }
    nDMConexao().Commit(1);
    EXPECT_EQ(Classifs(*g), (QStringList{"1", "1.01", "1.02.3"}));
    // The mask is not written by the failed run.
    EXPECT_EQ(Mascaras(*g), (QStringList{"9.99", "9.99"}));
  }
}

// Instantiates the parameterized suite; without it none of the TEST_P above would run.
KIV_TESTE_BANCOS(AlterarClassif);

// Both actions sit under "40 Utilitários" at orders 70 and 80, only the task one with a separator,
// and both are left out for the npmnQev and npmnWix modules.
TEST(AlterarClassifMenu, AcoesEmUtilitariosSoNoKiv) {
  struct Caso {
    const TnGemeo *Gemeo;
    const char *Caption;
    int Ordem;
    bool Separador;
  };
  const Caso casos[] = {
      {&KTarefa, "Alterar Estrutura das Tarefas", 70, true},
      {&KCusto, "Alterar Estrutura dos Custos Escritório", 80, false},
  };
  for (const Caso &c : casos)
    nConferirAcaoMenu({.Classe = S(c.Gemeo->Classe), .Tipo = ntoProcesso, .Caption = S(c.Caption),
                       .Categoria = QStringLiteral("40 Utilitários"), .Indice = c.Ordem, .Separador = c.Separador,
                       .Sem = TnPerModulos{npmnQev, npmnWix}});
}

// ---------------------------------------------------------------- job

namespace {

class AlterarClassifJob : public TnTesteJob {};

} // namespace

// Runs the task twin as a command-line job against a database the job initializes itself, with
// rows written through Escrever.
TEST_P(AlterarClassifJob, PerguntaTomaOPadraoSimNoJob) {
  TnSenhaJob senha("senha-do-job");
  TnSaidaJob ini = nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}));
  ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
  Escrever(QStringLiteral("update OPCAOSISTEMA set MASCCLASSIFTAREFA = '9.99'"));
  int codigo = 0;
  for (const char *c : {"1", "1.01", "1.02"})
    Escrever(QString::fromUtf8(KTarefa.Insert), {++codigo, QString::fromUtf8(c)});
  const QString sqlTarefas = QStringLiteral("select CLASSIFTAREFA from TAREFA order by CODIGOTAREFA");
  const QString sqlMascara = QStringLiteral("select MASCCLASSIFTAREFA from OPCAOSISTEMA");
  const QStringList executar{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                             QStringLiteral("TnKivDPAlterarClassifTarefa"), QStringLiteral("--param")};

  // A refused mask: exit 1, the message on standard error, nothing written.
  TnSaidaJob recusa = nRodarJob(Com(executar + QStringList{QStringLiteral("pNewMasc=9..9")}));
  // A refused mask makes the job exit with 1, puts the message on standard error, and leaves both
  // rows and mask untouched.
  EXPECT_EQ(recusa.Codigo, 1);
  EXPECT_TRUE(recusa.Erro.contains(Msg(KTarefa, "MascFormatoIvalido"))) << recusa.Erro.toStdString();
  EXPECT_EQ(Ler(sqlTarefas), (QStringList{"1", "1.01", "1.02"}));
  EXPECT_EQ(Ler(sqlMascara), QStringList{"9.99"});

  // Nobody answers in a job: the confirmation takes its default, "Sim",
  // which the output notes, and the run goes on.
  TnSaidaJob r = nRodarJob(Com(executar + QStringList{QStringLiteral("pNewMasc=99.999")}));
  // With no one to answer, the confirmation takes its default "Sim" and the run proceeds.
  ASSERT_EQ(r.Codigo, 0) << r.Erro.toStdString();
  const QStringList linhas = r.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Output lines carry a number and a tab before the message text; the tests match the whole line.
  EXPECT_TRUE(linhas.contains(QStringLiteral("4\t") + nFormat(Msg(KTarefa, "Resultado"), {QStringLiteral("3")})))
      << r.Saida.toStdString();
  EXPECT_TRUE(linhas.contains(QStringLiteral("1\tOperação concluída!"))) << r.Saida.toStdString();
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("1\tPergunta respondida com \"Sim\" (padrão): ") +
                               Msg(KTarefa, "Atencao")))
      << r.Saida.toStdString();
  // The job rewrites the chart just as the in-process run does.
  EXPECT_EQ(Ler(sqlTarefas), (QStringList{"01", "01.001", "01.002"}));
  EXPECT_EQ(Ler(sqlMascara), QStringList{"99.999"});
}

// Runs the job suite on SQLite and PostgreSQL, each instance named by nNomeBancoTeste.
INSTANTIATE_TEST_SUITE_P(Bancos, AlterarClassifJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_alterar_classif
