// Concluding and reopening appointments on the agenda form, SQLite and
// PostgreSQL, offscreen, user 3 logged in: a single appointment, and an
// occurrence of a series with the series question (the whole series, the
// series up to the occurrence, the occurrence only, or the question closed);
// repeats, groups and a refusal of the database.
#include "nClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nField_U.h"
#include "nINIModuloCfg_U.h"
#include "nKivAgendaComum_U.h"
#include "nKivDMAgendaUsuario_U.h"
#include "nKivFMAgendaUsuario_U.h"
#include "nQuery_U.h"
#include "nScheduler_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerDateNavigator_U.h"
#include "nSchedulerEventMenu_U.h"
#include "nSchedulerViewModel_U.h"
#include "nTesteAgenda.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteGatilho.h"
#include "nTesteModal.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

// This file's names, apart from those of the other test files built with it.
namespace test_agenda_concluir {

namespace {

// Monday 3 March 2025. It is the default first day of Serie and the start of both group patterns,
// so position 0 of the weekly series falls here and position 2 falls on 17/03.
const QDate SEG3(2025, 3, 3);
// This is the rule text stored in the pattern row's Info. The drag-free test reads only its "|W|"
// segment, which picks a 7-day step to the next position.
const QString SEMANAL = QStringLiteral("R1|W|1|1000000|0|0|0|C4");
// The exact series question expected when the clicked occurrence is unmarked. Tests compare it
// whole, inside the lists that Textos returns.
const QString CONCLUIR =
    QStringLiteral("é um compromisso recorrente. Deseja concluir a série de compromisso ou só esta ocorrência?");
// The exact series question expected when the occurrence shows as marked, that is, when reopening.
const QString REINICIAR =
    QStringLiteral("é um compromisso recorrente. Deseja reinicar a série de compromisso ou só esta ocorrência?");
// The colour expected on concluded events. 0x0000FFFF is 65535, the number that Linhas, Excecoes
// and Estado print for a concluded row.
constexpr qint64 AMARELO = 0x0000FFFF;
// The colour expected after reopening and on untouched occurrences. 0x20000000 is 536870912 in the
// printed rows, while a row never concluded keeps a null colour, printed "nula".
constexpr qint64 PADRAO = 0x20000000;

// Builds a whole-hour timestamp. For example, dh(SEG3, 9) is 03/03/2025 09:00 and dh(SEG3, 10) is
// its end one hour later.
QDateTime dh(const QDate &dia, int hora) { return QDateTime(dia, QTime(hora, 0)); }

// Each test writes agenda rows straight to the database, opens the form, drives it with real mouse
// events and scripted answers, then reads the table back with SQL. KIV_TESTE_BANCOS at the end
// runs every test once per database.
class AgendaConcluir : public TnTesteEscritorio {
protected:
  AgendaConcluir() : TnTesteEscritorio(3, QStringLiteral("ANA")) {}

  void SetUp() override {
    // If the base fixture skipped or failed, the rest of the setup is left out so it does not
    // touch a missing connection.
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    // The view settings the form writes when it closes go to a folder of
    // the test.
    ASSERT_TRUE(FPasta.isValid());
    // This must happen before any form opens, because the form writes its view settings on closing
    // and they must land in FPasta.
    nDefinirPastaINIModuloCfg(FPasta.path());
    // Users 3 and 5 are created. User 5 is the second member in the group test and the owner of
    // rows 131 and 133.
    for (int u : {3, 5})
      Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (:c, :n)"),
                     QVariantList{u, QStringLiteral("U%1").arg(u)});
    // Agenda globals are cleared before each test as well as after, so state from an earlier test
    // cannot change what this one sees.
    nLimparGlobaisAgenda();
  }
  // The order matters. The form is destroyed first, while the settings folder still points at
  // FPasta, so its closing writes stay in the temporary folder. Only then are the globals and the
  // folder reset.
  void TearDown() override {
    Form.reset();
    nLimparGlobaisAgenda();
    nDefinirPastaINIModuloCfg(QString());
    TnTesteEscritorio::TearDown();
  }

  // The weekly series 120 of four Mondays from 03/03/2025, 09:00 to 10:00.
  static void Serie(int seq = 120, const QString &regra = SEMANAL, const QDate &inicio = SEG3) {
    // The pattern row is type 1 and carries the rule in Info. With no Pai, Linhas prints "p-", and
    // the expected strings show its index as -1.
    nGravarLinhaAgenda({.Seq = seq, .Inicio = dh(inicio, 9), .Fim = dh(inicio, 10), .Tipo = 1, .Info = regra});
  }
  // A stored exception of series `pai` (type 4 changed, 3 deleted).
  static void Excecao(int seq, int pai, int indice, const QDate &dia, int tipo = 4, int hora = 9) {
    // Indice is the zero-based position in the series. For example, Excecao(121, 120, 1,
    // QDate(2025, 3, 11), 4, 14) is position 1 (Monday 10/03) moved to Tuesday 11/03 at
    // 14:00–15:00.
    nGravarLinhaAgenda({.Seq = seq, .Inicio = dh(dia, hora), .Fim = dh(dia, hora + 1), .Pai = pai, .Tipo = tipo,
                        .Indice = indice});
  }

  void Abrir() {
    // The form is opened through its data module name.
    Form = nAbrirFormTeste<TnKivFMAgendaUsuario>(QStringLiteral("TnKivDMAgendaUsuario"));
    ASSERT_TRUE(Form);
    // The window is sized and exposed before any click, because the clicks below use the
    // scheduler's on-screen rectangles.
    Form->resize(1200, 800);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  TnScheduler *Sch() const { return Form->cxScheduler(); }
  TnSchedulerViewModel &Modelo() const { return Sch()->Modelo(); }

  // The appointment of series `serie` (or row `serie`) shown on a day,
  // selected as a click selects it.
  TnSchedulerEvent Selecionar(const QDate &dia, int serie = 120) {
    // Day view on the wanted day and a scroll to 08:00 keep the 09:00 events inside the visible
    // area, so they appear in VisibleEvents and can be clicked.
    Modelo().DefinirVisao(TnVisaoScheduler::Dia);
    Modelo().SelecionarDia(dia);
    Sch()->RolarPara(QTime(8, 0));
    // An event matches by its own Id or by IdPai. A stored exception such as row 121 of series 120
    // therefore matches Selecionar(17/03) as well as a computed occurrence does.
    for (const TnSchedulerEvent &e : Modelo().VisibleEvents())
      if (e.Inicio.date() == dia && (e.Id.toInt() == serie || e.IdPai.toInt() == serie)) {
        // A left click on the event's centre selects it the way a user would. Exactly one selected
        // event is then expected.
        QTest::mouseClick(Sch()->Area(), Qt::LeftButton, {}, Sch()->RetanguloDoEvento(e).center());
        EXPECT_EQ(Modelo().QuantidadeEventosSelecionados(), 1);
        return e;
      }
    // If nothing matches, the failure is recorded and a default event is returned, so the caller's
    // later checks fail rather than crash.
    ADD_FAILURE() << "nada de " << serie << " em " << dia.toString(Qt::ISODate).toStdString();
    return {};
  }
  // The event menu of the appointment; its item "Concluído" clicked.
  // Returns the item's mark before the click.
  bool ClicarConcluido(const TnSchedulerEvent &e) {
    const QPoint centro = Sch()->RetanguloDoEvento(e).center();
    // The right click moves the selection to this event before the menu is built. MostrarMenu then
    // opens the popup at the same point, and it is found as the active popup widget.
    QTest::mouseClick(Sch()->Area(), Qt::RightButton, {}, centro);
    Sch()->MostrarMenu(centro);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    EXPECT_TRUE(menu);
    if (!menu)
      return false;
    // The guard closes the menu on every return path, including the one where the item is missing,
    // so no popup stays open into the next step.
    const auto fechar = qScopeGuard([menu] { menu->close(); });
    for (QAction *a : menu->actions())
      if (a->text() == QStringLiteral("Concluído")) {
        // The mark is read before trigger, so it reflects the state before the click. Tests expect
        // false when concluding and true when reopening.
        const bool marcado = a->isChecked();
        // trigger runs the action at once. Any series question it raises is answered by the
        // responder object that is alive in the calling test.
        a->trigger();
        return marcado;
      }
    ADD_FAILURE() << "sem o item Concluído";
    return false;
  }

  // Every row: "seq tipo pai índice concluída cor início-fim".
  static QStringList Linhas() {
    // Every row is returned in SEQAGENDA order. A null parent prints "-" and a null colour prints
    // "nula", and only the time of the end is shown. Example: "121 t4 p120 i2 c1 65535 17/03/25
    // 09:00-10:00".
    QStringList r;
    TnResultadoSQL t = AbrirSQL(QStringLiteral(
        "select SEQAGENDA, TIPOTAREFA, SEQAGENDAPAI, INDICERECORRENCIATAREFA, CONCLUIDA, LABELCOR, DATAHORAINICIO, "
        "DATAHORAFIM from AGENDAUSUARIO order by SEQAGENDA"));
    for (t->First(); !t->Eof(); t->Next())
      r << QStringLiteral("%1 t%2 p%3 i%4 c%5 %6 %7-%8")
               .arg(t->Fields(0)->AsInteger())
               .arg(t->Fields(1)->AsInteger())
               .arg(t->Fields(2)->IsNull() ? QStringLiteral("-") : t->Fields(2)->AsString())
               .arg(t->Fields(3)->AsInteger())
               .arg(t->Fields(4)->AsString())
               .arg(t->Fields(5)->IsNull() ? QStringLiteral("nula") : QString::number(t->Fields(5)->AsLargeInt()))
               .arg(t->Fields(6)->AsDateTime().toString(QStringLiteral("dd/MM/yy HH:mm")))
               .arg(t->Fields(7)->AsDateTime().toString(QStringLiteral("HH:mm")));
    return r;
  }
  // The stored rows of a series' exceptions: "índice tipo concluída cor".
  static QStringList Excecoes(int pai) {
    // Only the rows whose parent is pai are read, ordered by position. Unlike Linhas, the colour
    // has no null mapping, and the expected strings show "0" for a deleted position, as in "1 t3
    // c0 0".
    QStringList r;
    TnResultadoSQL t = AbrirSQL(QStringLiteral("select INDICERECORRENCIATAREFA, TIPOTAREFA, CONCLUIDA, LABELCOR "
                                               "from AGENDAUSUARIO where SEQAGENDAPAI = :p "
                                               "order by INDICERECORRENCIATAREFA"),
                                QVariantList{pai});
    for (t->First(); !t->Eof(); t->Next())
      r << QStringLiteral("%1 t%2 c%3 %4")
               .arg(t->Fields(0)->AsInteger())
               .arg(t->Fields(1)->AsInteger())
               .arg(t->Fields(2)->AsString())
               .arg(t->Fields(3)->AsLargeInt());
    return r;
  }
  static QString Estado(int seq) {
    TnResultadoSQL t = AbrirSQL(QStringLiteral("select CONCLUIDA, LABELCOR from AGENDAUSUARIO where SEQAGENDA = :s"),
                                QVariantList{seq});
    // Returns "CONCLUIDA colour" for one row, or an empty string when the row does not exist.
    // Examples: "1 65535" concluded, "0 536870912" reopened, "0 nula" never touched.
    return t->IsEmpty() ? QString()
                        : t->Fields(0)->AsString() + QLatin1Char(' ') +
                              (t->Fields(1)->IsNull() ? QStringLiteral("nula") : QString::number(t->Fields(1)->AsLargeInt()));
  }

  // The temporary settings folder lives for the whole test and is removed with the fixture.
  QTemporaryDir FPasta;
  // The open form. It is reset in TearDown, or earlier by a test that reopens it.
  TnPtrForm<TnKivFMAgendaUsuario> Form;
};

// ---------------------------------------------------------------- single appointment

TEST_P(AgendaConcluir, CompromissoUnicoConcluiEReabrePeloMenu) {
  // 15/12/2026 is after the day the test named SerieSemFimConcluiDeUmaVez takes as today,
  // 14/12/2026. The row has no Tipo, so it is a single appointment.
  const QDate ter(2026, 12, 15);
  nGravarLinhaAgenda({.Seq = 1, .Inicio = dh(ter, 9), .Fim = dh(ter, 10)});
  Abrir();
  // The responder records every question asked while it is alive. The empty Textos check further
  // down proves none was asked.
  TnRespostasRoteiro respostas; // no question for a single appointment
  // Unmarked: concludes.
  EXPECT_FALSE(ClicarConcluido(Selecionar(ter, 1)));
  EXPECT_EQ(Estado(1), QStringLiteral("1 65535"));
  // Selecting again reads the event as the form now shows it, after the save.
  EXPECT_EQ(Selecionar(ter, 1).LabelCor, AMARELO);
  // Marked: reopens.
  EXPECT_TRUE(ClicarConcluido(Selecionar(ter, 1)));
  EXPECT_EQ(Estado(1), QStringLiteral("0 536870912"));
  EXPECT_EQ(Selecionar(ter, 1).LabelCor, PADRAO);
  // The public routines, as the reminder list calls them.
  Selecionar(ter, 1);
  Form->ConcluirCompromisso();
  EXPECT_EQ(Estado(1), QStringLiteral("1 65535"));
  Form->ReiniciarCompromisso();
  EXPECT_EQ(Estado(1), QStringLiteral("0 536870912"));
  EXPECT_TRUE(Textos(respostas).isEmpty()) << Textos(respostas).join('\n').toStdString();
  // Concluding and reopening a single appointment updates its own row and never adds exception
  // rows.
  EXPECT_EQ(Linhas().size(), 1);
  // Nothing selected: nothing to do.
  Modelo().DesselecionarTodos();
  // With nothing selected the call must leave the row as it was, still reopened.
  Form->ConcluirCompromisso();
  EXPECT_EQ(Estado(1), QStringLiteral("0 536870912"));
}

// ---------------------------------------------------------------- the series question

TEST_P(AgendaConcluir, OcorrenciaPerguntaEFecharNaoGrava) {
  Serie();
  Abrir();
  const QStringList antes = Linhas();
  {
    TnRespostasRoteiro respostas;
    // Closing the question without choosing a button must write nothing, which the row comparison
    // below checks.
    respostas.Fechar();
    EXPECT_FALSE(ClicarConcluido(Selecionar(QDate(2025, 3, 17))));
    ASSERT_EQ(respostas.Perguntas().size(), 1);
    const TnPerguntaDialogo &p = respostas.Perguntas().first();
    EXPECT_EQ(p.Texto, CONCLUIR);
    EXPECT_EQ(p.Tipo, mtConfirmation);
    EXPECT_EQ(p.Botoes, (QStringList{QStringLiteral("Série"), QStringLiteral("Série até essa Ocorrência"),
                                     QStringLiteral("Ocorrência")}));
    // The default is index 2, the third button, "Ocorrência". This is what Enter picks in
    // EnterNaPerguntaSoAOcorrencia.
    EXPECT_EQ(p.Padrao, 2);
    EXPECT_TRUE(p.Fechavel);
    EXPECT_EQ(Linhas(), antes);
  }
  // A concluded series is marked: the question is the reopening one.
  Con().Executar(QStringLiteral("update AGENDAUSUARIO set CONCLUIDA = '1' where SEQAGENDA = 120"));
  Form->DataSet()->Refresh();
  const QStringList concluida = Linhas();
  {
    TnRespostasRoteiro respostas;
    respostas.Fechar();
    EXPECT_TRUE(ClicarConcluido(Selecionar(QDate(2025, 3, 17))));
    EXPECT_EQ(Textos(respostas), QStringList{REINICIAR});
    EXPECT_EQ(Linhas(), concluida);
  }
}

TEST_P(AgendaConcluir, SoAOcorrenciaGravaUmaExcecaoSemRepetir) {
  Serie();
  Abrir();
  TnRespostasRoteiro respostas;
  // Each Responder call here comes before the one question it answers. The later Responder calls,
  // one per question, show that an answer is given per question.
  respostas.Responder(QStringLiteral("Ocorrência"));
  ClicarConcluido(Selecionar(QDate(2025, 3, 17)));
  const QString serie = QStringLiteral("120 t1 p- i-1 c0 nula 03/03/25 09:00-10:00");
  // Only position 2 (17/03) gets an exception: type 4, parent 120, concluded and yellow. The
  // pattern row keeps "c0 nula".
  EXPECT_EQ(Linhas(), (QStringList{serie, QStringLiteral("121 t4 p120 i2 c1 65535 17/03/25 09:00-10:00")}));
  // The other occurrences stay open.
  for (const QDate &dia : {QDate(2025, 3, 10), QDate(2025, 3, 24)}) {
    const TnSchedulerEvent e = Selecionar(dia);
    EXPECT_EQ(e.Tipo, nteOcorrencia);
    EXPECT_EQ(e.LabelCor, PADRAO);
  }
  // The concluded position is now shown as a changed occurrence backed by row 121, not as a
  // computed one.
  const TnSchedulerEvent excecao = Selecionar(QDate(2025, 3, 17));
  EXPECT_EQ(excecao.Tipo, nteOcorrenciaAlterada);
  EXPECT_EQ(excecao.LabelCor, AMARELO);
  // Again, and reopened: the same row for the position.
  respostas.Responder(QStringLiteral("Ocorrência"));
  // Concluding the stored exception again asks the question again but updates row 121 rather than
  // adding a row. The same happens when reopening it.
  Form->ConcluirCompromisso();
  respostas.Responder(QStringLiteral("Ocorrência"));
  EXPECT_TRUE(ClicarConcluido(Selecionar(QDate(2025, 3, 17))));
  EXPECT_EQ(Linhas(), (QStringList{serie, QStringLiteral("121 t4 p120 i2 c0 536870912 17/03/25 09:00-10:00")}));
  EXPECT_EQ(Textos(respostas), (QStringList{CONCLUIR, CONCLUIR, REINICIAR}));
}

// Enter on the question (its default button, as the message box answers
// it) concludes, and then reopens, this occurrence alone.
TEST_P(AgendaConcluir, EnterNaPerguntaSoAOcorrencia) {
  Serie();
  Abrir();
  // Nothing is scripted here. The message handler presses the default button, which is
  // "Ocorrência" (index 2), for both questions.
  TnMensagensModais mensagens;
  EXPECT_FALSE(ClicarConcluido(Selecionar(QDate(2025, 3, 17))));
  const QString serie = QStringLiteral("120 t1 p- i-1 c0 nula 03/03/25 09:00-10:00");
  EXPECT_EQ(Linhas(), (QStringList{serie, QStringLiteral("121 t4 p120 i2 c1 65535 17/03/25 09:00-10:00")}));
  EXPECT_TRUE(ClicarConcluido(Selecionar(QDate(2025, 3, 17))));
  EXPECT_EQ(Linhas(), (QStringList{serie, QStringLiteral("121 t4 p120 i2 c0 536870912 17/03/25 09:00-10:00")}));
  EXPECT_EQ(Textos(mensagens), (QStringList{CONCLUIR, REINICIAR}));
}

// ---------------------------------------------------------------- series up to this occurrence

TEST_P(AgendaConcluir, SerieAteEssaOcorrenciaSoAsPosicoesAteEla) {
  const struct {
    const char *Nome;
    QString Regra;
    QDate Inicio;
    QDate Alvo;
    // Excluida is the position given a deleted (type 3) exception row.
    int Excluida; // a deleted position, -1 none
    // Esperadas holds the expected rows in Excecoes format.
    QStringList Esperadas;
  } casos[] = {
      {"semanal", SEMANAL, SEG3, QDate(2025, 3, 17), -1, {"0 t4 c1 65535", "1 t4 c1 65535", "2 t4 c1 65535"}},
      {"semanal com posição excluída", SEMANAL, SEG3, QDate(2025, 3, 17), 1,
       {"0 t4 c1 65535", "1 t3 c0 0", "2 t4 c1 65535"}},
      // Daily without end: not the day after the target.
      {"diária", QStringLiteral("R1|D|1|0000000|0|0|0|N"), SEG3, QDate(2025, 3, 5), -1,
       {"0 t4 c1 65535", "1 t4 c1 65535", "2 t4 c1 65535"}},
      // Every weekday from a Friday: Friday and Monday, not Tuesday.
      {"dias úteis", QStringLiteral("R1|B|1|1111100|0|0|0|N"), QDate(2025, 3, 7), QDate(2025, 3, 10), -1,
       {"0 t4 c1 65535", "1 t4 c1 65535"}},
  };
  // Each case starts from an empty table and its own opened form. Form.reset at the end closes the
  // form before the next Abrir.
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Nome);
    Con().Executar(QStringLiteral("delete from AGENDAUSUARIO"));
    Serie(120, c.Regra, c.Inicio);
    if (c.Excluida >= 0)
      Excecao(200, 120, c.Excluida, c.Inicio.addDays(7 * c.Excluida), 3);
    Abrir();
    const TnSchedulerEvent alvo = Selecionar(c.Alvo);
    // The first month of the navigator is taken before the click, to prove afterwards that the
    // view did not jump.
    const QDate navegador = Sch()->DateNavigator()->PrimeiroMes();
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Série até essa Ocorrência"));
    ClicarConcluido(alvo);
    // Every position from 0 up to the target gets a concluded type 4 row. A deleted position keeps
    // its type 3 row unchanged, and the pattern itself stays "0 nula".
    EXPECT_EQ(Excecoes(120), c.Esperadas);
    EXPECT_EQ(Estado(120), QStringLiteral("0 nula"));
    // The view stays on the target's day, every position concluded shown
    // yellow.
    EXPECT_EQ(Modelo().PrimeiroDiaSelecionado(), c.Alvo);
    EXPECT_EQ(Sch()->DateNavigator()->PrimeiroMes(), navegador);
    // The position after the target stays in the default colour. The weekly rule steps 7 days
    // (17/03 to 24/03); the others step 1 day, so the weekday case checks Tuesday 11/03.
    EXPECT_EQ(Selecionar(c.Alvo.addDays(c.Regra.contains(QLatin1String("|W|")) ? 7 : 1)).LabelCor, PADRAO);
    EXPECT_EQ(Selecionar(c.Alvo).LabelCor, AMARELO);
    // Again on the target: no second exception for any position.
    const QStringList linhas = Linhas();
    respostas.Responder(QStringLiteral("Série até essa Ocorrência"));
    Form->ConcluirCompromisso();
    EXPECT_EQ(Linhas(), linhas);
    Form.reset();
  }
}

TEST_P(AgendaConcluir, SerieAteEssaOcorrenciaAtualizaAExcecaoMovida) {
  Serie();
  // The second Monday moved to Tuesday 14:00.
  Excecao(121, 120, 1, QDate(2025, 3, 11), 4, 14);
  Abrir();
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Série até essa Ocorrência"));
  ClicarConcluido(Selecionar(QDate(2025, 3, 17)));
  // The moved exception 121 is updated where it is and keeps 11/03 14:00. Positions 0 and 2 get
  // new rows 122 and 123.
  EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("120 t1 p- i-1 c0 nula 03/03/25 09:00-10:00"),
                                   QStringLiteral("121 t4 p120 i1 c1 65535 11/03/25 14:00-15:00"),
                                   QStringLiteral("122 t4 p120 i0 c1 65535 03/03/25 09:00-10:00"),
                                   QStringLiteral("123 t4 p120 i2 c1 65535 17/03/25 09:00-10:00")}));
}

// ---------------------------------------------------------------- whole series

TEST_P(AgendaConcluir, SerieInteiraConcluiOPadraoESuasExcecoesEReabre) {
  Serie();
  Excecao(121, 120, 1, QDate(2025, 3, 11), 4, 14);
  Abrir();
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Série"));
  ClicarConcluido(Selecionar(QDate(2025, 3, 17)));
  // The whole-series answer concludes the pattern row and its stored exception, and creates no
  // rows for the other positions.
  EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("120 t1 p- i-1 c1 65535 03/03/25 09:00-10:00"),
                                   QStringLiteral("121 t4 p120 i1 c1 65535 11/03/25 14:00-15:00")}));
  // All four positions show yellow, including the moved one on Tuesday 11/03, which is taken
  // through its IdPai.
  for (const QDate &dia : {QDate(2025, 3, 3), QDate(2025, 3, 11), QDate(2025, 3, 17), QDate(2025, 3, 24)}) {
    SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(Selecionar(dia).LabelCor, AMARELO);
  }
  // Reopened from the menu: the series is marked.
  respostas.Responder(QStringLiteral("Série"));
  // Reopening from any occurrence of a concluded series starts with the mark set. Both rows go
  // back to 536870912.
  EXPECT_TRUE(ClicarConcluido(Selecionar(QDate(2025, 3, 24))));
  EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("120 t1 p- i-1 c0 536870912 03/03/25 09:00-10:00"),
                                   QStringLiteral("121 t4 p120 i1 c0 536870912 11/03/25 14:00-15:00")}));
  EXPECT_EQ(Textos(respostas), (QStringList{CONCLUIR, REINICIAR}));
}

TEST_P(AgendaConcluir, SerieSemFimConcluiDeUmaVez) {
  // Daily without end since a year before today (14/12/2026), one changed
  // and one deleted occurrence.
  const QDate inicio(2025, 12, 14);
  // Daily from 14/12/2025, so today, 14/12/2026, is position 365 (365 days, 2026 not being a leap
  // year).
  Serie(120, QStringLiteral("R1|D|1|0000000|0|0|0|N"), inicio);
  Excecao(121, 120, 5, inicio.addDays(5), 4, 15);
  Excecao(122, 120, 7, inicio.addDays(7), 3);
  Abrir();
  const QStringList antes = Linhas();
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Série"));
  const TnSchedulerEvent hoje = Selecionar(QDate(2026, 12, 14));
  ASSERT_EQ(hoje.IndiceRecorrencia, 365);
  QElapsedTimer relogio;
  relogio.start();
  Form->ConcluirCompromisso();
  // The one-second bound, together with the unchanged row count, shows that the whole series is
  // concluded through its stored rows and not one position at a time.
  EXPECT_LT(relogio.elapsed(), 1000);
  EXPECT_EQ(Estado(120), QStringLiteral("1 65535"));
  // The changed position 5 is concluded. The deleted position 7 stays "t3 c0 0".
  EXPECT_EQ(Excecoes(120), (QStringList{"5 t4 c1 65535", "7 t3 c0 0"}));
  EXPECT_EQ(Linhas().size(), antes.size());
}

TEST_P(AgendaConcluir, SerieDeGrupoChegaAosOutrosPadroesNaoAsExcecoes) {
  // Both patterns carry the same group key in Multipla: 130 owned by user 3 and 131 owned by user
  // 5.
  const QString g = TnKivDMAgendaUsuario::ChaveGrupo(3, 130);
  for (const auto &[seq, dest] : {std::pair{130, 3}, std::pair{131, 5}})
    nGravarLinhaAgenda({.Seq = seq, .Dest = dest, .Inicio = dh(SEG3, 9), .Fim = dh(SEG3, 10), .Tipo = 1,
                        .Info = SEMANAL, .Multipla = g});
  // An exception of each member's series.
  nGravarLinhaAgenda({.Seq = 132, .Inicio = dh(QDate(2025, 3, 10), 9), .Fim = dh(QDate(2025, 3, 10), 10), .Pai = 130,
                      .Tipo = 4, .Multipla = g, .Indice = 1});
  nGravarLinhaAgenda({.Seq = 133, .Dest = 5, .Inicio = dh(QDate(2025, 3, 10), 9), .Fim = dh(QDate(2025, 3, 10), 10),
                      .Pai = 131, .Tipo = 4, .Multipla = g, .Indice = 1});
  Abrir();
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Série"));
  // The series of 130 is concluded from user 3's view. Its pattern, its own exception 132 and the
  // other member's pattern 131 become "1 65535", but 131's exception 133 stays "0 nula".
  ClicarConcluido(Selecionar(QDate(2025, 3, 17), 130));
  EXPECT_EQ(Estado(130), QStringLiteral("1 65535"));
  EXPECT_EQ(Estado(132), QStringLiteral("1 65535"));
  EXPECT_EQ(Estado(131), QStringLiteral("1 65535"));
  EXPECT_EQ(Estado(133), QStringLiteral("0 nula"));
}

// ---------------------------------------------------------------- database refusal

TEST_P(AgendaConcluir, RecusaDoBancoMostraAMensagemEGuardaOJaGravado) {
  Serie();
  Excecao(121, 120, 1, QDate(2025, 3, 10));
  // Installs a trigger, in the dialect of the database under test, that refuses any update of row
  // 120 with the message "Série bloqueada".
  for (const QString &sql : nSqlGatilhoRecusa(Tipo(), QStringLiteral("TRG_CONCLUIR"), QStringLiteral("update"),
                                              QStringLiteral("AGENDAUSUARIO"), QStringLiteral("NEW.SEQAGENDA = 120"),
                                              QStringLiteral("Série bloqueada")))
    Con().Executar(sql);
  Abrir();
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Série"));
  ClicarConcluido(Selecionar(QDate(2025, 3, 17)));
  // Two entries are recorded: the series question, then a warning whose text carries the
  // database's message.
  ASSERT_EQ(respostas.Perguntas().size(), 2);
  EXPECT_TRUE(respostas.Perguntas()[1].Aviso);
  EXPECT_TRUE(respostas.Perguntas()[1].Texto.contains(QStringLiteral("Série bloqueada")))
      << respostas.Perguntas()[1].Texto.toStdString();
  // The exception was saved before the pattern was refused.
  EXPECT_EQ(Estado(121), QStringLiteral("1 65535"));
  EXPECT_EQ(Estado(120), QStringLiteral("0 nula"));
  // After the refusal the dataset holds no pending change and is not left in edit.
  EXPECT_EQ(Form->DataSet()->ChangeCount(), 0);
  EXPECT_FALSE(Form->DataSet()->EmEdicao());
  // The pointer refers into the storage's own event list and is read only while that list is
  // unchanged.
  const TnSchedulerEvent *padrao = nullptr;
  for (const TnSchedulerEvent &e : Form->cxSchedulerDBStorage()->Eventos())
    if (e.Id.toInt() == 120)
      padrao = &e;
  ASSERT_TRUE(padrao);
  // The stored event still holds CONCLUIDA "0", and the view shows the default colour.
  EXPECT_EQ(padrao->Campo(QStringLiteral("CONCLUIDA")).toString(), QStringLiteral("0"));
  EXPECT_EQ(Selecionar(QDate(2025, 3, 17)).LabelCor, PADRAO);
  // The trigger is dropped at the end of the test.
  Con().Executar(nSqlApagarGatilho(Tipo(), QStringLiteral("TRG_CONCLUIR"), QStringLiteral("AGENDAUSUARIO")));
}

// ---------------------------------------------------------------- dragging

// Dragging shows and moves occurrences, never the pattern: Monday 10/03
// dragged to Tuesday 11:00 becomes the exception of its own position, and
// the concluded occurrence of 17/03 stays, without any question.
TEST_P(AgendaConcluir, ArrastarOcorrenciaMantemAsConcluidas) {
  Serie();
  // A stored, concluded exception at position 2 with no colour, so Linhas prints it "c1 nula".
  nGravarLinhaAgenda({.Seq = 121, .Inicio = dh(QDate(2025, 3, 17), 9), .Fim = dh(QDate(2025, 3, 17), 10),
                      .Concluida = QStringLiteral("1"), .Pai = 120, .Tipo = 4, .Indice = 2});
  Abrir();
  const QDate seg(2025, 3, 10), ter(2025, 3, 11);
  // Week view shows Monday and Tuesday side by side, so the drag can go from one column to the
  // other.
  Modelo().DefinirVisao(TnVisaoScheduler::Semana);
  Modelo().SelecionarDia(seg);
  Sch()->RolarPara(QTime(8, 0));
  TnSchedulerEvent segunda;
  // Only series 120 has an occurrence on Monday 10/03, and it must be a computed occurrence.
  for (const TnSchedulerEvent &e : Modelo().VisibleEvents())
    if (e.Inicio.date() == seg)
      segunda = e;
  ASSERT_EQ(segunda.Tipo, nteOcorrencia);
  // Held where it was taken, two hours later on the next day.
  const QPoint de = Sch()->RetanguloDoEvento(segunda).center();
  // The slot difference from Mon 09:00 to Tue 11:00 is added to the grab point, so the event lands
  // at 11:00 with the same offset at which it was held.
  const QPoint ate = de + Sch()->RetanguloDoSlot(ter, QTime(11, 0)).center() -
                     Sch()->RetanguloDoSlot(seg, QTime(9, 0)).center();
  TnRespostasRoteiro respostas;
  QTest::mousePress(Sch()->Area(), Qt::LeftButton, {}, de);
  // The drag is split into two moves: a short step from the press point, then the jump to the
  // target.
  QTest::mouseMove(Sch()->Area(), de + QPoint(0, 6));
  QTest::mouseMove(Sch()->Area(), ate);
  QTest::mouseRelease(Sch()->Area(), Qt::LeftButton, {}, ate);
  EXPECT_TRUE(Textos(respostas).isEmpty()) << Textos(respostas).join('|').toStdString();
  // Position 1 becomes row 122 at 11/03 11:00–12:00 in the default colour. The concluded row 121
  // is left exactly as stored.
  EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("120 t1 p- i-1 c0 nula 03/03/25 09:00-10:00"),
                                   QStringLiteral("121 t4 p120 i2 c1 nula 17/03/25 09:00-10:00"),
                                   QStringLiteral("122 t4 p120 i1 c0 536870912 11/03/25 11:00-12:00")}));
}

// Instantiates every test of the fixture once for each database.
KIV_TESTE_BANCOS(AgendaConcluir);

} // namespace

} // namespace test_agenda_concluir
