// The time-count configuration, the rights of cost and productivity and the
// default setup, on SQLite and PostgreSQL: the configuration row the
// conversion writes, minutes typed and shown as hours, the question when the
// configuration is switched on and what each answer does, a load or a save
// that fails, the form offscreen, the menu actions and the rights tree, and
// the setup run twice over what the office already has.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nHash_U.h"
#include "nKivDMAtividade_U.h"
#include "nKivDMCFGContagemTempo_U.h"
#include "nKivDMDireitoUsuario_U.h"
#include "nKivImportarCustoProdPadrao_U.h"
#include "nModulo_U.h"
#include "nPacotes_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteAtividades.h"
#include "nTesteBanco.h"
#include "nTesteFormSemIncluir.h"
#include "nTesteDM.h"
#include "nTesteGatilho.h"
#include "nTesteMenu.h"
#include "nVinculoFormDM_U.h"
#include <QCoreApplication>
#include <QLabel>

// This file's names, apart from those of the other test files built with it.
namespace test_contagem_tempo {

namespace {

// The connection of the application's connection data module; the helpers below read and write
// through it.
TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

// The question the register must ask, compared word for word, CR LF breaks included.
const QString KPergunta = QStringLiteral(
    "Deseja utilizar as configurações padrão para contagem de tempo?\r\n"
    "Ao optar pela configuração padrão, o sistema irá apagar o histórico de tempo anterior.\r\n"
    "Caso não opte pelo padrão, utilize a rotina \"Atividades por Departamento e Rotina\" e configure as rotinas.");
// Only the start of the warning is fixed; the database's own message follows it.
const QString KFalha = QStringLiteral("A configuração foi gravada, mas a configuração padrão não foi carregada:\r\n");

// Every row of a table as text, in the order given: what a step must leave
// as it was.
QStringList Linhas(const QString &sql) {
  QStringList s;
  TnResultadoSQL r = AbrirSQL(sql);
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList campos;
    for (int i = 0; i < r->FieldCount(); ++i)
      campos << (r->Fields(i)->IsNull() ? QStringLiteral("<null>") : r->Fields(i)->AsString());
    s << campos.join(QLatin1Char('|'));
  }
  return s;
}

QStringList Departamentos() {
  // Each reader fixes its columns and order, so two readings compare row by row.
  return Linhas(QStringLiteral("select CODIGODPTOESCRIT, DESCRDPTOESCRIT, PERCENTUALRATEIO, CODIGOMODULO "
                               "from DEPARTAMENTOESCRIT order by CODIGODPTOESCRIT"));
}
QStringList Atividades() {
  return Linhas(QStringLiteral("select CODIGOATIVIDADE, DESCRATIVIDADE, CODIGODPTOESCRIT from ATIVIDADE "
                               "order by CODIGOATIVIDADE"));
}
QStringList Objetos() {
  return Linhas(QStringLiteral("select CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE, NOMEINTERNO, CAPTION, "
                               "CAPTIONMEGAMENU, MENUDESKTOP, VERSAO from ATIVIDADEOBJETO "
                               "order by CODIGOMODULO, CODIGOOBJETO"));
}
QStringList TemposUso() {
  // Ordered by date and user; the history rows the tests insert share one date and differ in user.
  return Linhas(QStringLiteral("select DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, ORIGEMDADO, "
                               "TEMPOUSO from TEMPOUSO order by DATAUSO, CODIGOUSUARIO"));
}
QStringList Configuracao() {
  return Linhas(QStringLiteral("select CHAVE, STATUS, OPCAOCONTROLETEMPO, TEMPOOCIOSIDADE, CONTROLEMETADIARIA, "
                               "METADIARIA, TEMPOTOLERANCIA from CFGCONTAGEMTEMPO order by CHAVE"));
}

// A snapshot of the four tables a setup may change; the defaulted equality compares all four lists
// in order, so one added, removed or altered row makes two snapshots differ.
struct TnEstado {
  QStringList Departamentos, Atividades, Objetos, TemposUso;
  static TnEstado Ler() {
    return {test_contagem_tempo::Departamentos(), test_contagem_tempo::Atividades(), test_contagem_tempo::Objetos(),
            test_contagem_tempo::TemposUso()};
  }
  bool operator==(const TnEstado &) const = default;
};

// Inserts one usage record on a fixed day with company 0 and activity 0; only the user and the
// seconds vary.
void InserirTempoUso(int usuario, int segundos) {
  TnQuery q;
  q.SetSQL(QStringLiteral("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, ORIGEMDADO, "
                          "TIPOREGISTRO, TEMPOUSO) values (:d, :u, 0, 0, 1, '0', :t)"));
  q.ParamByName(QStringLiteral("d")).SetAsDate(QDate(2026, 3, 2));
  q.ParamByName(QStringLiteral("u")).SetAsSmallInt(usuario);
  q.ParamByName(QStringLiteral("t")).SetAsInteger(segundos);
  q.ExecSQL();
}

// An object row as the object tree writes it.
void InserirObjeto(int modulo, const QString &nome, int atividade) {
  TnQuery q;
  // The texts and the version are fixed old values, so a test can tell whether a setup rewrote a
  // row or left it alone.
  q.SetSQL(QStringLiteral("insert into ATIVIDADEOBJETO (CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE, NOMEINTERNO, "
                          "CAPTION, CAPTIONMEGAMENU, MENUDESKTOP, VERSAO) values (:m, :o, :a, :n, 'Antigo', "
                          "'Mega antigo', 'Menu antigo', '0.9')"));
  q.ParamByName(QStringLiteral("m")).SetAsSmallInt(modulo);
  // The object code is the 32-bit hash of the action name, the same key Objeto looks rows up by.
  q.ParamByName(QStringLiteral("o")).SetAsInteger(nHash32(nome));
  q.ParamByName(QStringLiteral("a")).SetAsSmallInt(atividade);
  q.ParamByName(QStringLiteral("n")).SetAsString(nome);
  q.ExecSQL();
}

// The object row of a Kiv action: activity, internal name, caption, mega-menu
// caption, menu path and version; empty when there is none.
QStringList Objeto(const QString &acao, int modulo = npmnKiv) {
  // Looks the row up by module and hashed name; a missing row gives an empty list, a found one a
  // single string.
  return Linhas(QStringLiteral("select CODIGOATIVIDADE, NOMEINTERNO, CAPTION, CAPTIONMEGAMENU, MENUDESKTOP, VERSAO "
                               "from ATIVIDADEOBJETO where CODIGOMODULO = %1 and CODIGOOBJETO = %2")
                    .arg(modulo)
                    .arg(nHash32(acao)));
}

QString CodigoAtividade(const QString &descricao) {
  // The filter matches "|" followed by the description anywhere in a row and is case-sensitive; a
  // code is returned only for a single match, otherwise an empty string. For "CONTROLE DE TAREFAS"
  // it finds only "30|CONTROLE DE TAREFAS" and returns "30".
  const QStringList l = Linhas(QStringLiteral("select CODIGOATIVIDADE, DESCRATIVIDADE from ATIVIDADE"))
                            .filter(QStringLiteral("|") + descricao);
  return l.size() == 1 ? l[0].section(QLatin1Char('|'), 0, 0) : QString();
}

// The main-menu action a registered class creates for Kiv.
const TnAction *AcaoKiv(TnActionList &lista, const QString &classe) {
  // Adds the class's actions for a Kiv-only module set to the caller's list, then finds the one
  // named "act" plus the class name; null when none is made for Kiv.
  nFindClass(classe)->GerarPrincAction(&lista, {}, TnPerModulos{npmnKiv});
  return lista.FindAction(QStringLiteral("act") + classe, npmnKiv);
}

class ContagemTempo : public TnTesteBanco {
protected:
  // Tests run on a converted schema, so the configuration row the conversion writes is already
  // there.
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    // When the base setup skipped or failed, the module settings are left untouched.
    if (IsSkipped() || HasFailure())
      return;
    // Each test starts as Kiv and outside the cloud.
    DefinirModuloAtual(npmnKiv);
    DefinirEhCloud(false);
  }
  void TearDown() override {
    // Restores Kiv before the base teardown, so a test that changed the module leaves the next one
    // unaffected.
    DefinirModuloAtual(npmnKiv);
    TnTesteBanco::TearDown();
  }

  // The register open on its row, in edit with STATUS set to `status`.
  void EditarStatus(TnDMTeste<TnKivDMCFGContagemTempo> &r, const QString &status) {
    ASSERT_TRUE(r.DM);
    // Opens only when needed, so the helper also works on a register that is already open.
    if (!r.DS()->Active())
      r.DS()->Open();
    // The table holds exactly one configuration row.
    ASSERT_EQ(r.DS()->RecordCount(), 1);
    r.DS()->Edit();
    r.DS()->FieldByName(QStringLiteral("STATUS"))->SetAsString(status);
  }
};

TEST_P(ContagemTempo, ConversaoGravaALinhaUmaVezEMinutosComoHoras) {
  // The columns in order are CHAVE, STATUS, OPCAOCONTROLETEMPO, TEMPOOCIOSIDADE,
  // CONTROLEMETADIARIA, METADIARIA and TEMPOTOLERANCIA; the conversion wrote key 1, status 0,
  // option 1, two minutes of idleness and goal control 1.
  EXPECT_EQ(Configuracao(), QStringList{QStringLiteral("1|0|1|2|1|<null>|<null>")});
  // A second conversion adds nothing and keeps what the office set.
  Con().Executar(QStringLiteral("update CFGCONTAGEMTEMPO set STATUS = '1', TEMPOOCIOSIDADE = 5"));
  // Converting again over status 1 and 5 minutes must keep both values.
  nConverterBanco();
  EXPECT_EQ(Configuracao(), QStringList{QStringLiteral("1|1|1|5|1|<null>|<null>")});
  // Back to the converted values, so the display checks below start from status 0 and 2 minutes.
  Con().Executar(QStringLiteral("update CFGCONTAGEMTEMPO set STATUS = '0', TEMPOOCIOSIDADE = 2"));

  TnDMTeste<TnKivDMCFGContagemTempo> r(QStringLiteral("TnKivDMCFGContagemTempo"));
  ASSERT_TRUE(r.DM);
  r.DS()->Open();
  // The stored minutes show as hours: 2 becomes "0:02".
  EXPECT_EQ(r->nClientDatasetTEMPOOCIOSIDADE->DisplayText(), QStringLiteral("0:02"));
  EXPECT_EQ(r.DS()->FieldByName(QStringLiteral("STATUS"))->DisplayText(), QStringLiteral("Não Configurada"));
  EXPECT_EQ(r->nClientDatasetOPCAOCONTROLETEMPO->DisplayText(), QStringLiteral("Pausa Automático por Ociosidade"));
  r.DS()->Edit();
  // Typed hours become minutes: "01:30" is 90 and "0:15" is 15, and the leading zero is accepted;
  // "1:30" in the idleness field is also 90.
  r.DS()->FieldByName(QStringLiteral("METADIARIA"))->SetText(QStringLiteral("01:30"));
  r.DS()->FieldByName(QStringLiteral("TEMPOTOLERANCIA"))->SetText(QStringLiteral("0:15"));
  r->nClientDatasetTEMPOOCIOSIDADE->SetText(QStringLiteral("1:30"));
  // A minute count past 59 is no time.
  EXPECT_THROW(r.DS()->FieldByName(QStringLiteral("METADIARIA"))->SetText(QStringLiteral("1:75")), EnField);
  r.DS()->Post();
  // After the post the row holds idleness 90, goal 90 and tolerance 15, with the status still 0.
  EXPECT_EQ(Configuracao(), QStringList{QStringLiteral("1|0|1|90|1|90|15")});
  // The goal is shown back without the leading zero.
  EXPECT_EQ(r.DS()->FieldByName(QStringLiteral("METADIARIA"))->DisplayText(), QStringLiteral("1:30"));
}

TEST_P(ContagemTempo, RespostaNaoGravaSemCarregarOPadrao) {
  // A history row, to show that the answer "Não" deletes nothing.
  InserirTempoUso(1, 60);
  const TnEstado antes = TnEstado::Ler();
  // Criados counts the importers made so far; comparing with it later tells whether the setup ran.
  const int criados = TnKivImportarCustoProdPadrao::Criados();
  TnDMTeste<TnKivDMCFGContagemTempo> r(QStringLiteral("TnKivDMCFGContagemTempo"));
  // Moving the status from 0 to 1 is what brings the question.
  EditarStatus(r, QStringLiteral("1"));
  // The script answers the register's dialogs in order and records each question asked.
  TnRespostasRoteiro roteiro;
  roteiro.Responder(QStringLiteral("Não"));
  r.DS()->Post();
  ASSERT_EQ(roteiro.Perguntas().size(), 1);
  const TnPerguntaDialogo &p = roteiro.Perguntas()[0];
  EXPECT_EQ(p.Texto, KPergunta);
  EXPECT_EQ(p.Botoes, (QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}));
  EXPECT_EQ(p.Botoes.value(p.Padrao), QStringLiteral("Não")) << "apagar o histórico não é a resposta padrão";
  // The post completes and leaves edit.
  EXPECT_EQ(r.DS()->State(), dsBrowse);
  // Status 1 is saved even though the default setup was declined.
  EXPECT_EQ(Configuracao(), QStringList{QStringLiteral("1|1|1|2|1|<null>|<null>")});
  EXPECT_EQ(TnKivImportarCustoProdPadrao::Criados(), criados);
  // No department, activity, object or history row changed.
  EXPECT_TRUE(TnEstado::Ler() == antes);
}

TEST_P(ContagemTempo, RespostaSimApagaOHistoricoECarregaOPadrao) {
  InserirTempoUso(1, 60);
  InserirTempoUso(2, 120);
  // The version goes into the object rows; the expected rows below hold it cut to its first twelve
  // characters, "1.2.3.456789".
  QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4567890123"));
  struct TnVersao {
    // Clears the version however the test ends, so later tests see none.
    ~TnVersao() { QCoreApplication::setApplicationVersion(QString()); }
  } versao;
  // Open instances of the activities follow the setup.
  TnDMTeste<TnKivDMAtividade> atividades(QStringLiteral("TnKivDMAtividade"));
  ASSERT_TRUE(atividades.DM);
  atividades.DS()->Open();
  // The activities instance starts empty, so the twelve rows counted later come from the setup.
  ASSERT_EQ(atividades.DS()->RecordCount(), 0);

  const int criados = TnKivImportarCustoProdPadrao::Criados();
  TnDMTeste<TnKivDMCFGContagemTempo> r(QStringLiteral("TnKivDMCFGContagemTempo"));
  EditarStatus(r, QStringLiteral("1"));
  TnRespostasRoteiro roteiro;
  roteiro.Responder(QStringLiteral("Sim"));
  r.DS()->Post();
  EXPECT_EQ(roteiro.Perguntas().size(), 1) << "nenhuma mensagem de falha";
  // Exactly one importer was created for the load, and none is still alive once the post returns.
  EXPECT_EQ(TnKivImportarCustoProdPadrao::Criados(), criados + 1);
  EXPECT_EQ(TnKivImportarCustoProdPadrao::Vivos(), 0);
  // No transaction is left open after the load.
  EXPECT_FALSE(Con().InTransaction());

  EXPECT_EQ(Configuracao(), QStringList{QStringLiteral("1|1|1|2|1|<null>|<null>")});
  // "Sim" deletes all usage history.
  EXPECT_TRUE(TemposUso().isEmpty());
  // Four departments, each with a 0.00 share and module -1.
  EXPECT_EQ(Departamentos(), (QStringList{QStringLiteral("1|Contábil|0.00|-1"), QStringLiteral("2|Fiscal|0.00|-1"),
                                          QStringLiteral("3|Pessoal|0.00|-1"), QStringLiteral("4|Administrativo|0.00|-1")}));
  // Twelve activities, three per department, numbered 1 to 12 in order.
  EXPECT_EQ(Atividades(),
            (QStringList{QStringLiteral("1|Escrituração Contábil|1"), QStringLiteral("2|Conciliações|1"),
                         QStringLiteral("3|Balanços e Demonstrações|1"), QStringLiteral("4|Escrituração Fiscal|2"),
                         QStringLiteral("5|Apuração de Impostos|2"), QStringLiteral("6|Obrigações Acessórias|2"),
                         QStringLiteral("7|Folha de Pagamento|3"), QStringLiteral("8|Admissões e Rescisões|3"),
                         QStringLiteral("9|Obrigações Trabalhistas|3"), QStringLiteral("10|Atendimento ao Cliente|4"),
                         QStringLiteral("11|Controle de Tarefas|4"), QStringLiteral("12|Rotinas Administrativas|4")}));
  // The open instance sees all twelve without being reopened.
  EXPECT_EQ(atividades.DS()->RecordCount(), 12);

  TnActionList lista;
  const TnAction *tarefa = AcaoKiv(lista, QStringLiteral("TnKivDMTarefa"));
  ASSERT_TRUE(tarefa);
  // The Tarefa object row holds activity 11 (Controle de Tarefas), the internal name, the action's
  // caption, an empty mega-menu caption, the menu path as category, backslash and caption, and the
  // version.
  EXPECT_EQ(Objeto(QStringLiteral("actTnKivDMTarefa")),
            QStringList{QStringLiteral("11|actTnKivDMTarefa|%1||%2\\%1|1.2.3.456789")
                            .arg(tarefa->Caption(), tarefa->Category())});
  // A menu entry the file does not map: a row without activity.
  const TnAction *custo = AcaoKiv(lista, QStringLiteral("TnKivDMCustoEscrit"));
  ASSERT_TRUE(custo && custo->CriarMenu());
  // Only the activity and the internal name are checked, and the activity is null.
  EXPECT_EQ(Objeto(QStringLiteral("actTnKivDMCustoEscrit")).value(0).section(QLatin1Char('|'), 0, 1),
            QStringLiteral("<null>|actTnKivDMCustoEscrit"));
  // No row for what has no menu entry (a consultation, the rights), for the
  // family's stand-ins, nor for an action no loaded class creates.
  for (const char *nome : {"actTnKivDCAtividade", "DireitoCustoProdControleContagem", "actTnQevDMEmpresa",
                           "actTnKivDMAgendaUsuario"})
    EXPECT_TRUE(Objeto(QString::fromLatin1(nome)).isEmpty()) << nome;
  // No object row has an internal name outside the actTnKiv prefix.
  EXPECT_TRUE(Linhas(QStringLiteral("select NOMEINTERNO from ATIVIDADEOBJETO where NOMEINTERNO not like 'actTnKiv%'"))
                  .isEmpty());
}

TEST_P(ContagemTempo, SoPerguntaQuandoOStatusPassaAUm) {
  const struct {
    const char *Antes;
    const char *Depois;
    bool Pergunta;
  } casos[] = {{"1", "1", false}, {"1", "0", false}, {"0", "0", false}, {"0", "1", true}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(std::string(caso.Antes) + " -> " + caso.Depois);
    // Resets the stored status for the case and clears the goal, so the post below always changes
    // the row.
    Con().Executar(QStringLiteral("update CFGCONTAGEMTEMPO set STATUS = :s, METADIARIA = null"),
                   TnParams{{QStringLiteral("s"), QString::fromLatin1(caso.Antes)}});
    TnDMTeste<TnKivDMCFGContagemTempo> r(QStringLiteral("TnKivDMCFGContagemTempo"));
    EditarStatus(r, QString::fromLatin1(caso.Depois));
    // 480 minutes, which the expected row shows as stored.
    r.DS()->FieldByName(QStringLiteral("METADIARIA"))->SetAsInteger(480);
    // Without a queued answer an unexpected question fails the post.
    TnRespostasRoteiro roteiro;
    if (caso.Pergunta)
      roteiro.Responder(QStringLiteral("Não"));
    r.DS()->Post();
    EXPECT_EQ(roteiro.Perguntas().size(), caso.Pergunta ? 1 : 0);
    // The posted status is stored in every case; where the question appears it is answered "Não".
    EXPECT_EQ(Configuracao(), QStringList{QStringLiteral("1|%1|1|2|1|480|<null>").arg(QString::fromLatin1(caso.Depois))});
    // Saving again with the status as stored asks nothing.
    r.DS()->Edit();
    // A second edit that changes only the goal, now with the posted status equal to the stored
    // one.
    r.DS()->FieldByName(QStringLiteral("METADIARIA"))->SetAsInteger(300);
    r.DS()->Post();
    EXPECT_EQ(roteiro.Perguntas().size(), caso.Pergunta ? 1 : 0);
  }
}

// The load refused by the database: the configuration is saved, the history
// and the office's departments and activities stay, and the user reads why.
TEST_P(ContagemTempo, FalhaNaCargaMantemOHistoricoEAvisa) {
  InserirTempoUso(1, 60);
  InserirTempoUso(2, 120);
  // An office department inserted before the load; the snapshot must still hold it after the
  // failure.
  nTesteInserirDepartamento(1, QStringLiteral("Contábil"), 40);
  // The trigger refuses the insert of the Tarefa object row with the text "objeto recusado", so
  // the load fails after it has begun writing.
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("T_OBJETO"), QStringLiteral("insert"),
                                              QStringLiteral("ATIVIDADEOBJETO"),
                                              QStringLiteral("NEW.NOMEINTERNO = 'actTnKivDMTarefa'"),
                                              QStringLiteral("objeto recusado")))
    Con().Executar(sql);
  const TnEstado antes = TnEstado::Ler();
  TnDMTeste<TnKivDMCFGContagemTempo> r(QStringLiteral("TnKivDMCFGContagemTempo"));
  EditarStatus(r, QStringLiteral("1"));
  TnRespostasRoteiro roteiro;
  roteiro.Responder(QStringLiteral("Sim"));
  // The post itself does not throw; the failed load is reported as a warning.
  ASSERT_NO_THROW(r.DS()->Post());
  EXPECT_EQ(r.DS()->State(), dsBrowse);
  // The configuration with status 1 is stored even though the load failed.
  EXPECT_EQ(Configuracao(), QStringList{QStringLiteral("1|1|1|2|1|<null>|<null>")});
  // The history deletion and the rows the load wrote are all undone.
  EXPECT_TRUE(TnEstado::Ler() == antes);
  EXPECT_EQ(TemposUso().size(), 2);
  EXPECT_EQ(TnKivImportarCustoProdPadrao::Vivos(), 0);
  EXPECT_FALSE(Con().InTransaction());
  // The question, then the warning.
  ASSERT_EQ(roteiro.Perguntas().size(), 2);
  const TnPerguntaDialogo &aviso = roteiro.Perguntas()[1];
  EXPECT_TRUE(aviso.Aviso);
  EXPECT_TRUE(aviso.Texto.startsWith(KFalha)) << aviso.Texto.toStdString();
  // The warning carries the database's text after the fixed prefix.
  EXPECT_TRUE(aviso.Texto.contains(QStringLiteral("objeto recusado"))) << aviso.Texto.toStdString();

  // Inside a transaction of the caller only the setup's savepoint is undone:
  // what the caller wrote before stays and is committed.
  {
    // An outer transaction opened by the test itself.
    TnTransacao tr;
    InserirTempoUso(3, 30);
    TnKivImportarCustoProdPadrao importador;
    // The load fails on the same trigger and throws EnErro.
    EXPECT_THROW(importador.AplicarPadrao(), EnErro);
    // Committing the outer transaction keeps the row written before the load, which makes three
    // history rows.
    tr.Commit();
  }
  EXPECT_EQ(TemposUso().size(), 3);
  EXPECT_EQ(Departamentos(), antes.Departamentos);
  EXPECT_EQ(Atividades(), antes.Atividades);
}

// The configuration refused by the database after "Sim": nothing is loaded
// and the record stays in edit; saved later, the question comes again.
TEST_P(ContagemTempo, FalhaNaGravacaoNaoCarregaOPadrao) {
  InserirTempoUso(1, 60);
  InserirTempoUso(2, 120);
  // The trigger refuses any update that sets STATUS to '1'.
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("T_CFG"), QStringLiteral("update"),
                                              QStringLiteral("CFGCONTAGEMTEMPO"), QStringLiteral("NEW.STATUS = '1'"),
                                              QStringLiteral("configuração recusada")))
    Con().Executar(sql);
  const TnEstado antes = TnEstado::Ler();
  const int criados = TnKivImportarCustoProdPadrao::Criados();
  TnDMTeste<TnKivDMCFGContagemTempo> r(QStringLiteral("TnKivDMCFGContagemTempo"));
  EditarStatus(r, QStringLiteral("1"));
  {
    TnRespostasRoteiro roteiro;
    roteiro.Responder(QStringLiteral("Sim"));
    // The question comes before the save; the save then throws, and no warning follows.
    EXPECT_THROW(r.DS()->Post(), EnErro);
    EXPECT_EQ(roteiro.Perguntas().size(), 1);
  }
  // The record stays in edit, so the save can be tried again.
  EXPECT_EQ(r.DS()->State(), dsEdit);
  // No importer was created: the load runs only after the configuration is saved.
  EXPECT_EQ(TnKivImportarCustoProdPadrao::Criados(), criados);
  EXPECT_TRUE(TnEstado::Ler() == antes);
  // The status on disk is still 0.
  EXPECT_EQ(Configuracao(), QStringList{QStringLiteral("1|0|1|2|1|<null>|<null>")});

  // Drops the trigger so the second post can save.
  Con().Executar(nSqlApagarGatilho(Tipo(), QStringLiteral("T_CFG"), QStringLiteral("CFGCONTAGEMTEMPO")));
  TnRespostasRoteiro roteiro;
  // The second post asks again, and this time the answer is "Não".
  roteiro.Responder(QStringLiteral("Não"));
  r.DS()->Post();
  EXPECT_EQ(roteiro.Perguntas().size(), 1);
  EXPECT_EQ(TnKivImportarCustoProdPadrao::Criados(), criados) << "a resposta anterior não vale mais";
  // Status 1 is saved and nothing is loaded.
  EXPECT_EQ(Configuracao(), QStringList{QStringLiteral("1|1|1|2|1|<null>|<null>")});
  EXPECT_TRUE(TnEstado::Ler() == antes);
}

TEST_P(ContagemTempo, FormularioSemIncluirNemExcluirComSeparador) {
  QWidget *w = CriarForm(QStringLiteral("TnKivDMCFGContagemTempo"), nullptr);
  auto *form = qobject_cast<TnFrmVisDataSet *>(w);
  ASSERT_TRUE(form);
  // Closes the form when the test ends.
  TnPtrForm<TnFrmVisDataSet> fechar(form);
  form->resize(900, 600);
  form->show();
  auto *dm = qobject_cast<TnKivDMCFGContagemTempo *>(nDMDoForm(form));
  ASSERT_TRUE(dm);
  // The form offers neither include nor delete.
  nConferirSemIncluirNemExcluir(form);
  EXPECT_EQ(form->DataSet()->RecordCount(), 1);
  // The key column is hidden.
  EXPECT_FALSE(dm->EstadoCampo(QStringLiteral("CHAVE")).Visible);

  // The separator line above "Controlar Meta Diária", in a row of its own.
  QWidget *painel = form->PainelRegistro();
  // Found by its object name inside the record panel.
  QWidget *sep = painel->findChild<QWidget *>(QStringLiteral("SeparadorCONTROLEMETADIARIA"));
  ASSERT_TRUE(sep);
  EXPECT_TRUE(sep->isVisible());
  auto *titulo = sep->findChild<QLabel *>(QStringLiteral("TituloSeparador"));
  ASSERT_TRUE(titulo);
  EXPECT_EQ(titulo->text(), QStringLiteral("Meta de Horas Diárias"));
  TnFraControleCampo *controle = form->EdFindFieldControl(QStringLiteral("CONTROLEMETADIARIA"));
  ASSERT_TRUE(controle);
  EXPECT_EQ(controle->Caption(), QStringLiteral("Controlar Meta Diária"));
  // Positions are mapped into the panel's coordinates so widgets with different parents compare; a
  // smaller y is higher up.
  auto topo = [&](QWidget *x) { return x->mapTo(painel, QPoint(0, 0)); };
  auto campo = [&](const char *nome) { return form->EdFindFieldControl(QString::fromLatin1(nome)); };
  // The separator sits above the label of the goal control and below the idleness field.
  EXPECT_LT(topo(sep).y(), topo(controle->Rotulo()).y());
  EXPECT_GT(topo(sep).y(), topo(campo("TEMPOOCIOSIDADE")).y());
  // 3 + 2 columns share a row.
  EXPECT_EQ(topo(campo("OPCAOCONTROLETEMPO")).y(), topo(campo("TEMPOOCIOSIDADE")).y());
  EXPECT_EQ(topo(campo("METADIARIA")).y(), topo(campo("TEMPOTOLERANCIA")).y());
  // The goal and tolerance row lies below the goal control.
  EXPECT_GT(topo(campo("METADIARIA")).y(), topo(controle).y());

  // Minutes typed as hours in the form.
  EXPECT_EQ(campo("TEMPOOCIOSIDADE")->Texto(), QStringLiteral("0:02"));
  form->Alterar();
  // "01:30" typed in the form is stored as 90 minutes.
  campo("METADIARIA")->SetTexto(QStringLiteral("01:30"));
  form->Gravar();
  EXPECT_EQ(form->DataSet()->State(), dsBrowse);
  EXPECT_EQ(Configuracao(), QStringList{QStringLiteral("1|0|1|2|1|90|<null>")});
}

// Running the setup twice gives the same rows; what the office has is
// reused: a department "fiscal " is the file's "Fiscal", an activity of the
// same description keeps its code, an object row the file maps gets its
// activity and one it does not map keeps its own; rows of other modules stay.
TEST_P(ContagemTempo, PadraoDuasVezesReusaOQueExiste) {
  // Department 7 differs from "Fiscal" in case and by a trailing space, and holds the whole share
  // of 100.
  nTesteInserirDepartamento(7, QStringLiteral("fiscal "), 100);
  // Same description as the file's "Controle de Tarefas" apart from case; its code 30 must be
  // kept.
  nTesteInserirAtividade(30, QStringLiteral("CONTROLE DE TAREFAS"), 7);
  // An activity the file does not have.
  nTesteInserirAtividade(31, QStringLiteral("Própria"), 7);
  // The object rows are two Kiv actions, the Tarefa action under Qev and a Kiv name no class
  // creates, all pointing at activity 31.
  InserirObjeto(npmnKiv, QStringLiteral("actTnKivDMTarefaMovim"), 31);
  InserirObjeto(npmnKiv, QStringLiteral("actTnKivDMCustoEscrit"), 31);
  InserirObjeto(npmnQev, QStringLiteral("actTnKivDMTarefa"), 31);
  InserirObjeto(npmnKiv, QStringLiteral("actRotinaDeOutroLugar"), 31);

  TnEstado primeiro;
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    {
      // The importer is destroyed at the end of the block, before the checks.
      TnKivImportarCustoProdPadrao importador;
      importador.AplicarPadrao();
    }
    EXPECT_FALSE(Con().InTransaction());
    const TnEstado agora = TnEstado::Ler();
    // The first run's snapshot is the reference, and the second run must reproduce it exactly.
    if (vez == 1)
      primeiro = agora;
    else
      EXPECT_TRUE(agora == primeiro);
  }
  // The departments' shares still add up to 100.
  EXPECT_EQ(Departamentos(), (QStringList{QStringLiteral("7|fiscal |100.00|-1"), QStringLiteral("8|Contábil|0.00|-1"),
                                          QStringLiteral("9|Pessoal|0.00|-1"), QStringLiteral("10|Administrativo|0.00|-1")}));
  // Twelve rows from the file, one of them the reused 30, plus "Própria".
  EXPECT_EQ(primeiro.Atividades.size(), 12 + 1);
  // Reused by its description regardless of case.
  EXPECT_EQ(CodigoAtividade(QStringLiteral("CONTROLE DE TAREFAS")), QStringLiteral("30"));
  // New activities are numbered after the highest existing code, 31: Escrituração Contábil gets 32
  // in the new department 8, and Escrituração Fiscal gets 35 in the reused department 7.
  EXPECT_TRUE(Atividades().contains(QStringLiteral("32|Escrituração Contábil|8")));
  EXPECT_TRUE(Atividades().contains(QStringLiteral("35|Escrituração Fiscal|7"))) << "no departamento reusado";
  // The Kiv Tarefa row now points at the reused activity 30.
  EXPECT_EQ(Objeto(QStringLiteral("actTnKivDMTarefa")).value(0).section(QLatin1Char('|'), 0, 1),
            QStringLiteral("30|actTnKivDMTarefa"));
  // Mapped: the file's activity; not mapped: its own, with the texts renewed.
  EXPECT_EQ(Objeto(QStringLiteral("actTnKivDMTarefaMovim")).value(0).section(QLatin1Char('|'), 0, 0),
            QStringLiteral("30"));
  const QString custo = Objeto(QStringLiteral("actTnKivDMCustoEscrit")).value(0);
  // The cost object keeps its activity 31.
  EXPECT_EQ(custo.section(QLatin1Char('|'), 0, 0), QStringLiteral("31"));
  EXPECT_EQ(custo.section(QLatin1Char('|'), 3, 3), QString()) << "sem legenda de mega menu";
  // Its caption has been rewritten from the old value.
  EXPECT_NE(custo.section(QLatin1Char('|'), 2, 2), QStringLiteral("Antigo"));
  // Other modules and objects no class creates stay as they were.
  const struct {
    const char *Nome;
    TnPerModulo Modulo;
  } intocados[] = {{"actTnKivDMTarefa", npmnQev}, {"actRotinaDeOutroLugar", npmnKiv}};
  for (const auto &o : intocados)
    EXPECT_EQ(Objeto(QString::fromLatin1(o.Nome), o.Modulo),
              QStringList{QStringLiteral("31|%1|Antigo|Mega antigo|Menu antigo|0.9").arg(QString::fromLatin1(o.Nome))});
}

// The program's module libraries are opened for the links and released
// afterwards, also when the load fails: a library this program does not
// link (the configuration library) gets its menu entries linked meanwhile.
TEST_P(ContagemTempo, BibliotecasDoProgramaAbertasSoDuranteACarga) {
  // A package this program does not link.
  const QString cfg = QStringLiteral("nKivPkPbCfg");
  struct TnPacotesAntes {
    QStringList Nomes = nPacotes();
    // Restores the package list when the test ends.
    ~TnPacotesAntes() { nDefinirPacotes(Nomes); }
  } antes;
  nDefinirPacotes({cfg});
  // Not loaded before the load.
  ASSERT_FALSE(nPacoteCarregado(cfg));
  {
    TnKivImportarCustoProdPadrao importador;
    importador.AplicarPadrao();
  }
  // Unloaded again afterwards.
  EXPECT_FALSE(nPacoteCarregado(cfg));
  // Its menu entry was still written, with no activity.
  EXPECT_EQ(Objeto(QStringLiteral("actTnKivDMCfgEmpresaKiv")).value(0).section(QLatin1Char('|'), 0, 2),
            QStringLiteral("<null>|actTnKivDMCfgEmpresaKiv|Configuração da Empresa"));

  // The trigger refuses every update of object rows, and after the first load they already exist.
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("T_OBJETO"), QStringLiteral("update"),
                                              QStringLiteral("ATIVIDADEOBJETO"), QStringLiteral("1 = 1"),
                                              QStringLiteral("objeto recusado")))
    Con().Executar(sql);
  TnKivImportarCustoProdPadrao importador;
  EXPECT_THROW(importador.AplicarPadrao(), EnErro);
  // Released on failure too.
  EXPECT_FALSE(nPacoteCarregado(cfg));
}

KIV_TESTE_BANCOS(ContagemTempo);

// ---------------------------------------------------------------- registry, menus and rights

TEST(ContagemTempoMenu, CadastroUmaAcaoNoMaximo) {
  // For Qev the action sits under "Configurações" at index 10 and is created for HTTP.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMCFGContagemTempo"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Configuração Contagem Tempo de Uso"),
                     .Categoria = QStringLiteral("Configurações"),
                     .Indice = 10,
                     .CriarMenu = false,
                     .Modulo = npmnQev,
                     .Com = {npmnQev, npmnKiv},
                     .Sem = {npmnVug},
                     .CriarHTTP = true,
                     .IgnorarAbreFecha = true});
  // For Kiv it sits under "50 Configurações" at index 50, not for HTTP.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMCFGContagemTempo"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Configuração Contagem Tempo de Uso"),
                     .Categoria = QStringLiteral("50 Configurações"),
                     .Indice = 50,
                     .Modulo = npmnKiv,
                     .Com = {npmnKiv, npmnVug},
                     .Sem = {npmnVug},
                     .CriarHTTP = false,
                     .IgnorarAbreFecha = true});
  // Each single module gives exactly one action, with no workspace or wizard class.
  for (const TnPerModulos &modulos : {TnPerModulos{npmnQev}, TnPerModulos{npmnKiv}}) {
    TnActionList lista;
    nFindClass(QStringLiteral("TnKivDMCFGContagemTempo"))->GerarPrincAction(&lista, {}, modulos);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_TRUE(lista.Action(0)->ClassAreaTrabalho().isEmpty());
    EXPECT_TRUE(lista.Action(0)->ClassWizard().isEmpty());
  }
}

TEST(ContagemTempoMenu, DefinicoesDoCadastro) {
  // Created outside any database fixture; only definitions are read.
  TnDMTeste<TnKivDMCFGContagemTempo> r(QStringLiteral("TnKivDMCFGContagemTempo"));
  ASSERT_TRUE(r.DM);
  EXPECT_FALSE(r->VisualDinamico());
  EXPECT_FALSE(r.DS()->AutoInsert);
  EXPECT_FALSE(r.DS()->PodeAlterarChave);
  // CHAVE is both the key and the order, and the key cannot be changed.
  EXPECT_EQ(r->ChavePrimaria(), QStringLiteral("CHAVE"));
  EXPECT_EQ(r->DefAdic().Ordem, QStringLiteral("CHAVE"));
  // One menu entry: Kiv, "60 Configurações", index 0.
  ASSERT_EQ(r->DefAdic().Menus.size(), 1);
  const TnMenuEntrada &m = r->DefAdic().Menus[0];
  EXPECT_EQ(m.Caption, QStringLiteral("Configuração Contagem Tempo de Uso"));
  EXPECT_EQ(m.Categoria, QStringLiteral("60 Configurações"));
  EXPECT_EQ(m.Indice, 0);
  EXPECT_EQ(m.Modulo, npmnKiv);
  EXPECT_FALSE(m.CriarMenu);
  EXPECT_TRUE(m.CriarHTTP);
  ASSERT_TRUE(r->nClientDatasetOPCAOCONTROLETEMPO && r->nClientDatasetTEMPOOCIOSIDADE);

  // Each case gives the field, its label, dictionary, columns, whether it is required, its default
  // and its combo captions.
  const struct {
    const char *Campo;
    const char *Label;
    const char *Dicionario;
    int Colunas;
    bool Requerido;
    QVariant Padrao;
    QStringList Captions;
  } casos[] = {
      {"STATUS", "Status da Configuração", "STATUS", 0, true, {},
       {QStringLiteral("Não Configurada"), QStringLiteral("Configurada e Ativa")}},
      {"OPCAOCONTROLETEMPO", "Configuração Contagem Tempo de Uso", "", 3, true, 1,
       {QStringLiteral("Pausa Automático por Ociosidade"), QStringLiteral("Parar Contagem"),
        QStringLiteral("Contagem Sempre Ativa")}},
      {"TEMPOOCIOSIDADE", "Tempo Ociosidade (hh:mm)", "DICHORA", 2, false, 2, {}},
      {"CONTROLEMETADIARIA", "Controlar Meta Diária", "DICSIMNAO", 0, true, QStringLiteral("1"),
       {QStringLiteral("Sim"), QStringLiteral("Não")}},
      {"METADIARIA", "Meta Diária (hh:mm)", "DICHORA", 3, false, {}, {}},
      {"TEMPOTOLERANCIA", "Tolerância da Meta Diária (hh:mm)", "DICHORA", 2, false, {}, {}},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Campo);
    TnField *f = r.DS()->FieldByName(QString::fromLatin1(caso.Campo));
    const TnFieldDefinicao &d = f->Definicao();
    EXPECT_EQ(d.Label, QString::fromUtf8(caso.Label));
    EXPECT_EQ(f->DisplayLabel(), QString::fromUtf8(caso.Label));
    EXPECT_EQ(d.Dicionario, QString::fromLatin1(caso.Dicionario));
    EXPECT_EQ(d.Colunas, caso.Colunas);
    EXPECT_EQ(f->Required(), caso.Requerido);
    EXPECT_EQ(d.Padrao, caso.Padrao);
    EXPECT_EQ(d.Captions(), caso.Captions);
    // Exactly the DICHORA fields store minutes shown as hours.
    EXPECT_EQ(d.TipoDado == ntdMinutoParaHoras, QByteArray(caso.Dicionario) == "DICHORA");
    // A field is a combo box exactly when it lists captions.
    EXPECT_EQ(d.TipoControle == ntcComboBox, !caso.Captions.isEmpty());
  }
  EXPECT_EQ(r.DS()->FieldByName(QStringLiteral("CONTROLEMETADIARIA"))->Definicao().TituloSeparador,
            QStringLiteral("Meta de Horas Diárias"));
  EXPECT_EQ(r->nClientDatasetOPCAOCONTROLETEMPO->Definicao().Hint,
            QStringLiteral("Informe a forma de controle de tempo de sistema"));
  EXPECT_EQ(r.DS()->FieldByName(QStringLiteral("METADIARIA"))->Definicao().Hint,
            QStringLiteral("Total de Horas Diárias Úteis"));
}

TEST(ContagemTempoMenu, DireitosDeCustoEProdutividade) {
  // Each case gives the module set and the module of the two rights, or none when no right is
  // made.
  const struct {
    TnPerModulos Modulos;
    std::optional<TnPerModulo> Modulo;
  } casos[] = {{{npmnKiv}, npmnKiv},
               {{npmnQev}, npmnQev},
               {{npmnQev, npmnKiv}, npmnKiv},
               {{npmnVug}, std::nullopt},
               {{}, std::nullopt}};
  int chamadas = 0;
  // Counts executions; it must stay 0, since a right runs no handler.
  const TnOnExecute handler = [&](TnAction *) { ++chamadas; };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Modulo ? nNomePerModulo(*caso.Modulo).toStdString() : "nenhum");
    TnActionList lista;
    nFindClass(QStringLiteral("TnKivDMDireitoUsuario"))->GerarPrincAction(&lista, handler, caso.Modulos);
    if (!caso.Modulo) {
      EXPECT_EQ(lista.Count(), 0);
      continue;
    }
    // The two rights, in a fixed order.
    ASSERT_EQ(lista.Count(), 2);
    const QStringList nomes{QStringLiteral("DireitoCustoProdControleContagem"),
                            QStringLiteral("DireitoCustoProdAcessoOutrosUsuarios")};
    const QStringList captions{QStringLiteral("Usuário pode Controlar a Contagem Tempo de Uso"),
                               QStringLiteral("Usuário pode Acessar Horas de Outros Usuários")};
    for (int i = 0; i < 2; ++i) {
      const TnAction *a = lista.Action(i);
      EXPECT_EQ(a->Name(), nomes[i]);
      EXPECT_EQ(a->Caption(), captions[i]);
      EXPECT_EQ(a->Tag(), 3);
      EXPECT_FALSE(a->CriarMenu());
      EXPECT_TRUE(a->ControlaDireito());
      EXPECT_EQ(a->Modulo(), *caso.Modulo);
      EXPECT_EQ(a->Category(), QStringLiteral("03 Custo e Produtividade\\10 Produtividade"));
      EXPECT_EQ(a->CaminhoMegaMenu(), QStringLiteral("900 Operações\\60 Custo e Produtividade\\10 Produtividade"));
      EXPECT_FALSE(a->OnExecute()) << "um direito não abre nada";
    }
  }
  EXPECT_EQ(chamadas, 0);

  // The users register's rights tree of the running module lists them.
  const struct {
    TnPerModulo Modulo;
    bool Listados;
  } arvores[] = {{npmnKiv, true}, {npmnVug, false}};
  for (const auto &caso : arvores) {
    SCOPED_TRACE(nNomePerModulo(caso.Modulo).toStdString());
    // The tree follows the running module: the rights are listed for Kiv and absent for Vug.
    DefinirModuloAtual(caso.Modulo);
    TnActionList arvore;
    nMontarArvoreDireitos(arvore);
    for (const char *nome : {"DireitoCustoProdControleContagem", "DireitoCustoProdAcessoOutrosUsuarios"})
      EXPECT_EQ(arvore.FindAction(QString::fromLatin1(nome)) != nullptr, caso.Listados) << nome;
  }
  // Back to Kiv, since this test has no fixture teardown to do it.
  DefinirModuloAtual(npmnKiv);
}

} // namespace

} // namespace test_contagem_tempo
