// The scheduler's storage over a register of appointments, on SQLite and
// PostgreSQL: occurrences written back as exceptions, deletes inside a
// series, the hooks that drop or refuse a change, custom fields, and the
// rows the register reads again.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerViewModel_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteScheduler.h"

// This file's names, apart from those of the other test files built with it.
namespace test_schedulerstorage {

namespace {

// The appointments register: its insert handler numbers the row; it writes
// each post at once, or (AplicarNoAfterPost) applies in its after-post
// handler as the agenda's register does.
class TnTstDMAgenda : public TnDMClientDataSet {
  Q_OBJECT
public:
  // The select lists sixteen columns in SEQAGENDA order, and each Campo call below declares one of
  // them with its type; the string fields carry lengths of 100, 60, 100 and 500.
  explicit TnTstDMAgenda(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral(
        "select SEQAGENDA, SEQAGENDAPAI, TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, OPCAOTAREFA, TITULOTAREFA, "
        "INDICERECORRENCIATAREFA, INFORECORRENCIATAREFA, IDRECURSO, LOCALIZACAOTAREFA, MENSAGEMTAREFA, "
        "ESTADOTAREFA, LABELCOR, CONCLUIDA, CODIGOESCRIT from AGENDATESTE order by SEQAGENDA"));
    Campo<TnIntegerField>(QStringLiteral("SEQAGENDA"));
    Campo<TnIntegerField>(QStringLiteral("SEQAGENDAPAI"));
    Campo<TnSmallIntField>(QStringLiteral("TIPOTAREFA"));
    Campo<TnSQLTimeStampField>(QStringLiteral("DATAHORAINICIO"));
    Campo<TnSQLTimeStampField>(QStringLiteral("DATAHORAFIM"));
    Campo<TnIntegerField>(QStringLiteral("OPCAOTAREFA"));
    Campo<TnStringField>(QStringLiteral("TITULOTAREFA"), 100);
    Campo<TnIntegerField>(QStringLiteral("INDICERECORRENCIATAREFA"));
    Campo<TnStringField>(QStringLiteral("INFORECORRENCIATAREFA"), 60);
    Campo<TnIntegerField>(QStringLiteral("IDRECURSO"));
    Campo<TnStringField>(QStringLiteral("LOCALIZACAOTAREFA"), 100);
    Campo<TnStringField>(QStringLiteral("MENSAGEMTAREFA"), 500);
    Campo<TnIntegerField>(QStringLiteral("ESTADOTAREFA"));
    Campo<TnIntegerField>(QStringLiteral("LABELCOR"));
    Campo<TnSmallIntField>(QStringLiteral("CONCLUIDA"));
    Campo<TnIntegerField>(QStringLiteral("CODIGOESCRIT"));
  }
  // SEQAGENDA is the key. The storage's ids are compared with this column, so the tests expect new
  // rows to come back as 121, 122 and so on.
  QString ChavePrimaria() override { return QStringLiteral("SEQAGENDA"); }
  // The base handler runs first, and then the new row is numbered. With only row 120 left in
  // AGENDATESTE, the tests expect the first insert to get 121. CONCLUIDA starts at 0, which
  // CompromissoUnicoGravaVaziosComoNulo checks in the stored row.
  void nClientDataSetAfterInsert(TnClientDataSet *ds) override {
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    ds->FieldByName(QStringLiteral("SEQAGENDA"))
        ->SetValue(nDMSQLDataSet().PegarProximoCodigo(QStringLiteral("AGENDATESTE"), QStringLiteral("SEQAGENDA")));
    ds->FieldByName(QStringLiteral("CONCLUIDA"))->SetValue(0);
  }
  // The base validation runs first. A title of exactly RECUSAR is then refused with an EnField on
  // TITULOTAREFA, which GanchosDescartamOuRecusam uses to make a post fail from inside the
  // register.
  void ValidarDado() override {
    TnDMClientDataSet::ValidarDado();
    if (nClientDataSet()->FieldByName(QStringLiteral("TITULOTAREFA"))->AsString() == QLatin1String("RECUSAR"))
      throw EnField(nClientDataSet()->FieldByName(QStringLiteral("TITULOTAREFA")), QStringLiteral("Título recusado"));
  }
  // The apply runs before the base handler, so a failed apply throws before that handler runs.
  void nClientDataSetAfterPost(TnClientDataSet *ds) override {
    Aplicar(ds);
    TnDMClientDataSet::nClientDataSetAfterPost(ds);
  }
  // A delete is applied the same way, so in the after-post mode a removed row reaches the table at
  // once.
  void nClientDataSetAfterDelete(TnClientDataSet *ds) override {
    Aplicar(ds);
    TnDMClientDataSet::nClientDataSetAfterDelete(ds);
  }
  // This only acts when the dataset does not write each post by itself. ApplyUpdates(0) tolerates
  // no errors, and a result above zero means some failed. The message is read before CancelUpdates
  // discards the pending changes. The error is then raised as an EnErro, so the caller sees the
  // failure and the dataset holds no unapplied change.
  static void Aplicar(TnClientDataSet *ds) {
    if (!ds->AplicarAoGravar() && ds->ApplyUpdates(0) > 0) {
      const QString erro = ds->UltimoErroAplicacao();
      ds->CancelUpdates();
      throw EnErro(erro);
    }
  }
};

// Registers the class under the name that AbrirRegistro passes to CriarDM.
TnRegistroUnidade GRegistroTesteSchedulerstorage{nClasse<TnTstDMAgenda>(QStringLiteral("TnTstDMAgenda"))};

// Parameterized fixture. KIV_TESTE_BANCOS at the end runs every TEST_P below once per database it
// supplies.
class SchedulerStorageBanco : public TnTesteAgendaBanco {
protected:
  // Both ways a register writes: each post at once, or in its after-post handler.
  TnPtrTeste<TnTstDMAgenda> AbrirRegistro(bool aplicarNoAfterPost) {
    // Creates the register by its registered name and casts it to the test class.
    auto dm = nComoDM<TnTstDMAgenda>(CriarDM(QStringLiteral("TnTstDMAgenda")));
    // When true, the dataset writes each post itself. When false, Aplicar in the after-post and
    // after-delete handlers writes it.
    dm->nClientDataSet()->SetAplicarAoGravar(!aplicarNoAfterPost);
    // Opened before it is returned, so the storage given this source already has rows to read.
    dm->nClientDataSet()->Open();
    return dm;
  }
  // Adds to the shared mapping. The parent column is given in lower case, and CodigoEscrit in
  // mixed case, so the tests show that both are matched regardless of case. CODIGOCONTATO has no
  // column in this register, which the tests use to show that a missing custom field is tolerated.
  static void Mapear(TnSchedulerDBStorage &s) {
    nMapearAgenda(s);
    s.Mapeamento.ParentID = QStringLiteral("seqagendapai"); // any case
    s.CamposPersonalizados = {QStringLiteral("CONCLUIDA"), QStringLiteral("CodigoEscrit"),
                              QStringLiteral("CODIGOCONTATO")};
  }
  // The expectations read each row as key:type:parent:index:title, so "121:4:120:2:Alterado" is
  // the changed second occurrence of series 120.
  static QStringList Linhas() { return nLinhasAgendaTeste(); }
  // Searches one month for a computed occurrence (nteOcorrencia) with the given recurrence index.
  // If none is found, it records a failure and returns a default event, so the test carries on and
  // fails on its later checks.
  static TnSchedulerEvent Ocorrencia(const TnSchedulerDBStorage &s, int indice) {
    for (const TnSchedulerEvent &e : s.GetEvents(dh("01/03/2025 00:00"), dh("01/04/2025 00:00")))
      if (e.Tipo == nteOcorrencia && e.IndiceRecorrencia == indice)
        return e;
    ADD_FAILURE() << "sem a ocorrência " << indice;
    return {};
  }
};

// Runs the body once per way of writing.
#define PARA_CADA_GRAVACAO(corpo)                                                                         \
  for (bool aplicarNoAfterPost : {false, true}) {                                                        \
    SCOPED_TRACE(aplicarNoAfterPost ? "aplica no after-post" : "aplica ao gravar");                       \
    Con().Executar(QStringLiteral("delete from AGENDATESTE where SEQAGENDA <> 120"));                      \
    corpo                                                                                                 \
  }

// Writing back an occurrence creates one exception row (121, type 4, parent 120, index 2) that
// keeps the occurrence's start. Posting again, either the event the view now shows or a copy of
// the originally computed one (Id 120, type nteOcorrencia, Linha 0), updates that same row instead
// of adding another.
TEST_P(SchedulerStorageBanco, OcorrenciaGravadaViraExcecaoUmaSoVez) {
  // Each pass deletes every row except the series 120, so both passes number the new exception
  // 121.
  PARA_CADA_GRAVACAO({
    auto dm = AbrirRegistro(aplicarNoAfterPost);
    TnSchedulerDBStorage s;
    Mapear(s);
    s.DefinirFonte(dm.get());
    TnSchedulerEvent o = Ocorrencia(s, 2);
    EXPECT_EQ(o.Inicio, dh("17/03/2025 09:00"));
    o.Titulo = QStringLiteral("Alterado");
    s.PostEvent(o);
    EXPECT_EQ(Linhas(), QStringList({"120:1::-1:Reunião", "121:4:120:2:Alterado"}));
    EXPECT_EQ(o.Id.toInt(), 121);
    EXPECT_EQ(o.Tipo, nteOcorrenciaAlterada);
    auto r = AbrirSQL(QStringLiteral("select DATAHORAINICIO from AGENDATESTE where SEQAGENDA = 121"));
    EXPECT_EQ(r->Fields(0)->AsDateTime(), QDateTime(QDate(2025, 3, 17), QTime(9, 0)));

    // Posted again, as the occurrence the view shows now or as it was
    // first computed: the same row is updated.
    auto mostrada = s.GetEvents(dh("17/03/2025 00:00"), dh("18/03/2025 00:00"));
    ASSERT_EQ(mostrada.size(), 1);
    EXPECT_EQ(mostrada[0].Titulo, QStringLiteral("Alterado"));
    mostrada[0].Titulo = QStringLiteral("Outra vez");
    s.PostEvent(mostrada[0]);
    TnSchedulerEvent calculada = o;
    calculada.Tipo = nteOcorrencia;
    calculada.Id = 120;
    calculada.Linha = 0;
    calculada.Titulo = QStringLiteral("Terceira");
    s.PostEvent(calculada);
    EXPECT_EQ(Linhas(), QStringList({"120:1::-1:Reunião", "121:4:120:2:Terceira"}));
  })
}

// Covers three cases: a hook that drops an insert, a hook that refuses a delete, and a refusal
// raised by the register itself.
TEST_P(SchedulerStorageBanco, GanchosDescartamOuRecusam) {
  auto dm = AbrirRegistro(false);
  TnSchedulerDBStorage s;
  Mapear(s);
  s.DefinirFonte(dm.get());
  const QStringList antes = Linhas();

  // Setting handled makes the storage skip the write: no row is added, and Eventos still lists
  // only the series.
  s.OnEventInserted = [](TnSchedulerEvent &, bool &handled) { handled = true; };
  TnSchedulerEvent novo = s.CreateEvent();
  novo.Inicio = dh("05/03/2025 10:00");
  novo.Fim = dh("05/03/2025 11:00");
  novo.Titulo = QStringLiteral("Descartado");
  s.PostEvent(novo);
  EXPECT_EQ(Linhas(), antes);
  EXPECT_EQ(s.Eventos().size(), 1);

  // The exception thrown by the hook reaches the caller unchanged, and the series row stays in the
  // table.
  s.OnEventDeleted = [](const TnSchedulerEvent &) {
    throw EnErro(QStringLiteral("Não é permitido excluir um compromisso agendado por outro usuário"));
  };
  try {
    s.DeleteEvent(s.Eventos().first());
    ADD_FAILURE() << "a exclusão não foi recusada";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Não é permitido excluir um compromisso agendado por outro usuário"));
  }
  EXPECT_EQ(Linhas(), antes);

  // A refusal of the register reaches the caller and leaves the dataset
  // browsing; the update ends all the same.
  s.OnEventInserted = nullptr;
  // This title makes ValidarDado throw. The catch below shows that the EnField type and its
  // message survive the trip through the storage.
  novo.Titulo = QStringLiteral("RECUSAR");
  try {
    s.PostEvent(novo);
    ADD_FAILURE() << "a gravação não foi recusada";
  } catch (const EnField &e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Título recusado"));
  }
  // Browse state means the failed insert was cancelled rather than left open.
  EXPECT_EQ(dm->nClientDataSet()->State(), dsBrowse);
  // The update counter is back to zero even though PostEvent left by an exception.
  EXPECT_EQ(s.UpdateCount(), 0);
  EXPECT_EQ(Linhas(), antes);
  novo.Titulo = QStringLiteral("Aceito");
  // The event list grows to 2 immediately, which would not happen while an update was still open
  // (see AtualizacaoTerminaMesmoComErro).
  s.PostEvent(novo);
  EXPECT_EQ(s.Eventos().size(), 2); // shown at once: no update left open
}

// A single appointment is stored with its empty texts, parent and recurrence info as NULL, and
// with the values the query expects for type, state, label colour and custom fields. A custom
// field with no column does not block the post.
TEST_P(SchedulerStorageBanco, CompromissoUnicoGravaVaziosComoNulo) {
  PARA_CADA_GRAVACAO({
    auto dm = AbrirRegistro(aplicarNoAfterPost);
    TnSchedulerDBStorage s;
    Mapear(s);
    s.DefinirFonte(dm.get());
    TnSchedulerEvent e = s.CreateEvent();
    e.Inicio = dh("05/03/2025 10:00");
    e.Fim = dh("05/03/2025 11:00");
    e.Titulo = QStringLiteral("Único");
    e.DefinirCampo(QStringLiteral("CodigoEscrit"), 7);
    e.DefinirCampo(QStringLiteral("CODIGOCONTATO"), 9); // the dataset has no such column
    s.PostEvent(e);
    EXPECT_EQ(e.Id.toInt(), 121);
    auto r = AbrirSQL(QStringLiteral(
        "select count(*) from AGENDATESTE where SEQAGENDA = 121 and INFORECORRENCIATAREFA is null and "
        "SEQAGENDAPAI is null and LOCALIZACAOTAREFA is null and MENSAGEMTAREFA is null and TIPOTAREFA = 0 and "
        "ESTADOTAREFA = 2 and LABELCOR = 536870912 and CODIGOESCRIT = 7 and CONCLUIDA = 0"));
    EXPECT_EQ(r->Fields(0)->AsInteger(), 1);
    // Read back: the custom field by any case, the missing one empty.
    const TnSchedulerEvent *lido = nullptr;
    for (const TnSchedulerEvent &x : s.Eventos())
      if (x.Id.toInt() == 121)
        lido = &x;
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->Campo(QStringLiteral("codigoescrit")).toInt(), 7);
    EXPECT_TRUE(lido->Campo(QStringLiteral("CODIGOCONTATO")).isNull());
    EXPECT_EQ(lido->Inicio, dh("05/03/2025 10:00"));
  })
}

// Traced: changing index 2 adds row 121 as type 4, and deleting index 1 adds row 122 as type 3
// with the series title, so the month still shows 3 events. Deleting the changed occurrence turns
// 121 into type 3 instead of removing it, leaving 2. Deleting the series pattern, first in
// Eventos, removes all three rows. The final insert restores row 120 so that the next pass, and
// later tests, start from the same series.
TEST_P(SchedulerStorageBanco, ExcluirOcorrenciaEDepoisASerie) {
  PARA_CADA_GRAVACAO({
    auto dm = AbrirRegistro(aplicarNoAfterPost);
    TnSchedulerDBStorage s;
    Mapear(s);
    s.DefinirFonte(dm.get());
    TnSchedulerEvent alterada = Ocorrencia(s, 2);
    alterada.Titulo = QStringLiteral("Alterado");
    s.PostEvent(alterada);
    s.DeleteEvent(Ocorrencia(s, 1));
    EXPECT_EQ(Linhas(), QStringList({"120:1::-1:Reunião", "121:4:120:2:Alterado", "122:3:120:1:Reunião"}));
    EXPECT_EQ(s.GetEvents(dh("01/03/2025 00:00"), dh("01/04/2025 00:00")).size(), 3);
    // A changed occurrence deleted becomes a deleted one.
    s.DeleteEvent(alterada);
    EXPECT_EQ(Linhas(), QStringList({"120:1::-1:Reunião", "121:3:120:2:Alterado", "122:3:120:1:Reunião"}));
    EXPECT_EQ(s.GetEvents(dh("01/03/2025 00:00"), dh("01/04/2025 00:00")).size(), 2);
    ASSERT_EQ(s.Eventos().size(), 3);
    EXPECT_EQ(s.Eventos().first().Tipo, ntePadraoSerie);
    s.DeleteEvent(s.Eventos().first());
    EXPECT_EQ(Linhas(), QStringList());
    EXPECT_TRUE(s.Eventos().isEmpty());
    Con().Executar(QStringLiteral(
        "insert into AGENDATESTE (SEQAGENDA, TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, TITULOTAREFA, "
        "INDICERECORRENCIATAREFA, INFORECORRENCIATAREFA, ESTADOTAREFA, LABELCOR, CONCLUIDA) values "
        "(120, 1, :i, :f, 'Reunião', -1, 'R1|W|1|1000000|0|0|0|C4', 2, 536870912, 0)"),
        QVariantList{QDateTime(QDate(2025, 3, 3), QTime(9, 0)), QDateTime(QDate(2025, 3, 3), QTime(10, 0))});
  })
}

// Nested update guards delay the rebuild until the outermost one ends, and then emit
// EventosAlterados once.
TEST_P(SchedulerStorageBanco, AtualizacaoTerminaMesmoComErro) {
  auto dm = AbrirRegistro(false);
  TnSchedulerDBStorage s;
  Mapear(s);
  s.DefinirFonte(dm.get());
  int reconstrucoes = 0;
  // Counts the storage's rebuild notifications.
  QObject::connect(&s, &TnSchedulerDBStorage::EventosAlterados, [&] { ++reconstrucoes; });
  {
    const TnSchedulerUpdateGuard guarda(s);
    const TnSchedulerUpdateGuard interna(s);
    // Each guard adds one to the count, and leaving the block releases both.
    EXPECT_EQ(s.UpdateCount(), 2);
    // A refresh inside the update is not rebuilt yet.
    dm->nClientDataSet()->Refresh();
    EXPECT_EQ(reconstrucoes, 0); // waits for the outer end
  }
  EXPECT_EQ(reconstrucoes, 1);
  EXPECT_EQ(s.UpdateCount(), 0);

  // Rows another workstation added are listed after the register reads them
  // again; moving through the rows rebuilds nothing.
  Con().Executar(QStringLiteral(
      "insert into AGENDATESTE (SEQAGENDA, TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, TITULOTAREFA, "
      "INDICERECORRENCIATAREFA, ESTADOTAREFA, LABELCOR, CONCLUIDA) values (300, 0, :i, :f, 'De fora', -1, 2, 0, 0)"),
      QVariantList{QDateTime(QDate(2025, 3, 20), QTime(8, 0)), QDateTime(QDate(2025, 3, 20), QTime(9, 0))});
  // The row inserted directly with SQL is seen only after the register reads its rows again.
  dm->nClientDataSet()->Refresh();
  const auto dia = s.GetEvents(dh("20/03/2025 00:00"), dh("21/03/2025 00:00"));
  ASSERT_EQ(dia.size(), 1);
  EXPECT_EQ(dia[0].Titulo, QStringLiteral("De fora"));
  // The label colour is read as stored (0), not replaced by the value a new event gets.
  EXPECT_EQ(dia[0].LabelCor, 0);
  reconstrucoes = 0;
  // Moving the cursor changes no data, so no rebuild may follow.
  dm->nClientDataSet()->First();
  dm->nClientDataSet()->Next();
  EXPECT_EQ(reconstrucoes, 0);
}

// A plain query opened as the source gives events but cannot take a write. CopiarConfiguracao
// carries the mapping over from the configured storage.
TEST_P(SchedulerStorageBanco, SemVisaoSobreConsultaSomenteLeitura) {
  TnSchedulerDBStorage modelo;
  Mapear(modelo);
  TnSchedulerDBStorage s;
  s.CopiarConfiguracao(modelo);
  auto ds = AbrirSQL(QStringLiteral("select * from AGENDATESTE"));
  s.DefinirFonte(ds.get());
  EXPECT_EQ(s.GetEvents(dh("01/03/2025 00:00"), dh("01/04/2025 00:00")).size(), 4);
  TnSchedulerEvent e = s.CreateEvent();
  // Posting to the read-only source raises an EnErro.
  EXPECT_THROW(s.PostEvent(e), EnErro);
}

// The appointments of a query's rows read straight (no dataset) are those a
// plain dataset of the same rows gives: times to the second as wall clocks,
// Nulls, texts, numbers and custom fields alike.
TEST_P(SchedulerStorageBanco, EventosDaConsultaComoDoDataSet) {
  // The start time has a fraction of .750 seconds, and the expectation below keeps only whole
  // seconds. Row 122 leaves most columns NULL, so the comparison also covers Nulls.
  Con().Executar(QStringLiteral(
      "insert into AGENDATESTE (SEQAGENDA, SEQAGENDAPAI, TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, TITULOTAREFA, "
      "INDICERECORRENCIATAREFA, LOCALIZACAOTAREFA, CONCLUIDA, CODIGOESCRIT) values "
      "(121, 120, 4, '2025-03-18 14:30:15.750', '2025-03-18 15:00:00', 'Movida', 2, 'Sala', 1, 7)"));
  Con().Executar(QStringLiteral("insert into AGENDATESTE (SEQAGENDA, TIPOTAREFA, OPCAOTAREFA) values (122, 0, 1)"));
  const QString sql = QStringLiteral("select * from AGENDATESTE order by SEQAGENDA");
  TnSchedulerDBStorage s;
  Mapear(s);
  auto ds = AbrirSQL(sql);
  s.DefinirFonte(ds.get());
  // EventosDe builds events from the query result without a dataset. Each of the three is compared
  // field by field with the event the dataset gives for the same row.
  const QList<TnSchedulerEvent> lidos = s.EventosDe(Con().Consultar(sql));
  ASSERT_EQ(lidos.size(), 3);
  ASSERT_EQ(s.Eventos().size(), 3);
  EXPECT_EQ(lidos[1].Inicio, dh("18/03/2025 14:30").addSecs(15));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TnSchedulerEvent &a = lidos[i], &b = s.Eventos()[i];
    EXPECT_EQ(a.Id, b.Id);
    EXPECT_EQ(a.IdPai, b.IdPai);
    EXPECT_EQ(a.IdPai.isNull(), b.IdPai.isNull());
    EXPECT_EQ(a.Tipo, b.Tipo);
    EXPECT_EQ(a.Inicio, b.Inicio);
    EXPECT_EQ(a.Inicio.timeSpec(), b.Inicio.timeSpec());
    EXPECT_EQ(a.Inicio.isValid(), b.Inicio.isValid());
    EXPECT_EQ(a.Fim, b.Fim);
    EXPECT_EQ(a.Opcoes, b.Opcoes);
    EXPECT_EQ(a.Titulo, b.Titulo);
    EXPECT_EQ(a.Local, b.Local);
    EXPECT_EQ(a.Mensagem, b.Mensagem);
    EXPECT_EQ(a.LabelCor, b.LabelCor);
    EXPECT_EQ(a.Estado, b.Estado);
    EXPECT_EQ(a.IndiceRecorrencia, b.IndiceRecorrencia);
    EXPECT_EQ(a.InfoRecorrencia, b.InfoRecorrencia);
    EXPECT_EQ(a.IdRecurso, b.IdRecurso);
    for (const char *campo : {"CONCLUIDA", "codigoescrit", "CODIGOCONTATO"}) {
      // The Null checks sit beside the value checks, so a Null and an empty value are also told
      // apart.
      EXPECT_EQ(a.Campo(QLatin1String(campo)), b.Campo(QLatin1String(campo))) << campo;
      EXPECT_EQ(a.Campo(QLatin1String(campo)).isNull(), b.Campo(QLatin1String(campo)).isNull()) << campo;
    }
    // Events from a bare query have no dataset row, so Linha stays 0.
    EXPECT_EQ(a.Linha, 0u); // no dataset row behind
  }
}

// What a scheduler shows over the register: the selected occurrence stays
// selected when it is written back as a row of its own and when the
// register reads its rows again; a deleted appointment leaves the selection.
TEST_P(SchedulerStorageBanco, VisaoMantemSelecaoAoGravarERecarregar) {
  // In the after-post write mode, the view's selection follows events through a write-back, a
  // reload and a delete.
  auto dm = AbrirRegistro(true);
  TnSchedulerDBStorage s;
  Mapear(s);
  s.DefinirFonte(dm.get());
  TnSchedulerViewModel visao;
  visao.DefinirStorage(&s);
  visao.DefinirVisao(TnVisaoScheduler::Semanas);
  // Fourteen days in weeks view, with the occurrence of series 120 at nine selected.
  visao.SelecionarDias(QDate(2025, 3, 10), QDate(2025, 3, 23));
  ASSERT_TRUE(visao.SelecionarEventoPorId(120, dh("17/03/2025 09:00")));
  EXPECT_EQ(visao.QuantidadeDiasSelecionados(), 14);
  // Toggling the first visible event adds it to the selection, making two selected events.
  visao.AlternarEvento(visao.VisibleEvents().first()); // 10/03, the first Monday shown

  TnSchedulerEvent o = *visao.PrimeiroEventoSelecionado();
  o.Titulo = QStringLiteral("Alterado");
  // The changed occurrence becomes row 121, and the selection now points at it instead of the
  // computed occurrence.
  s.PostEvent(o);
  ASSERT_EQ(visao.QuantidadeEventosSelecionados(), 2);
  EXPECT_EQ(visao.PrimeiroEventoSelecionado()->Tipo, nteOcorrenciaAlterada);
  EXPECT_EQ(visao.PrimeiroEventoSelecionado()->Titulo, QStringLiteral("Alterado"));
  EXPECT_EQ(visao.PrimeiroEventoSelecionado()->Id.toInt(), 121);
  EXPECT_EQ(visao.UltimoEventoSelecionado()->Inicio, dh("10/03/2025 09:00"));

  // A change made outside the storage, then a reload. The selected days and events are kept, and
  // the title is read again.
  Con().Executar(QStringLiteral("update AGENDATESTE set TITULOTAREFA = 'Relido' where SEQAGENDA = 121"));
  dm->nClientDataSet()->Refresh();
  EXPECT_EQ(visao.PrimeiroDiaSelecionado(), QDate(2025, 3, 10));
  EXPECT_EQ(visao.QuantidadeDiasSelecionados(), 14);
  ASSERT_EQ(visao.QuantidadeEventosSelecionados(), 2);
  EXPECT_EQ(visao.PrimeiroEventoSelecionado()->Titulo, QStringLiteral("Relido"));

  // Deleting the earlier occurrence drops it from the selection, leaving only row 121.
  s.DeleteEvent(*visao.UltimoEventoSelecionado());
  ASSERT_EQ(visao.QuantidadeEventosSelecionados(), 1);
  EXPECT_EQ(visao.UltimoEventoSelecionado()->Id.toInt(), 121);
}

// Instantiates every TEST_P of this fixture once for each database this macro supplies.
KIV_TESTE_BANCOS(SchedulerStorageBanco);

} // namespace

} // namespace test_schedulerstorage

#include "test_schedulerstorage.moc"
