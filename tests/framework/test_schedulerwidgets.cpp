// The scheduler control and its date navigator, offscreen: the time grid and
// its work hours, the navigator's months and shown period, mouse and
// keyboard, appointments side by side, the custom-draw hook and the
// recurrence mark. Each view is saved as a PNG in scheduler-png/ of the
// working folder for a reviewer to look at.
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nScheduler_U.h"
#include "nSchedulerDateNavigator_U.h"
#include "nSchedulerEventMenu_U.h"
#include "nSchedulerViewModel_U.h"
#include "nTesteScheduler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <iostream>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_schedulerwidgets {

namespace {

class SchedulerWidget : public ::testing::Test {
protected:
  TnAgendaMemoria Agenda;
  TnScheduler Sch;
  void SetUp() override {
    Sch.resize(1000, 640);
    Sch.DefinirStorage(&Agenda.Storage);
    Sch.Modelo().SelecionarDia(QDate(2025, 3, 12));
    Sch.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Sch));
  }
  QImage Imagem() const { return Sch.Area()->grab().toImage(); }
  // The colour of a slot, away from its lines.
  QColor CorDoSlot(const QDate &dia, const QTime &hora) {
    Sch.RolarPara(hora.addSecs(-3600));
    const QRect r = Sch.RetanguloDoSlot(dia, hora);
    EXPECT_TRUE(r.isValid()) << hora.toString().toStdString();
    return Imagem().pixelColor(r.left() + 4, r.center().y());
  }
  static void Salvar(const QImage &imagem, const QString &nome) {
    QDir().mkpath(QStringLiteral("scheduler-png"));
    EXPECT_TRUE(imagem.save(QStringLiteral("scheduler-png/%1.png").arg(nome)));
  }
  int Pixels(const QImage &imagem, const QRect &area, const QColor &fundo) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        n += imagem.pixelColor(x, y) != fundo;
    return n;
  }
  const TnSchedulerEvent &Visivel(const QString &titulo, const QDate &dia) {
    for (const TnSchedulerEvent &e : Sch.Modelo().VisibleEvents())
      if (e.Titulo == titulo && e.Inicio.date() == dia)
        return e;
    throw std::runtime_error("compromisso não visível");
  }
};

TEST_F(SchedulerWidget, EscalaDeTempoEHorarioDeTrabalho) {
  // Opens on the start of work, 30 minutes a row.
  EXPECT_EQ(Sch.PrimeiraHoraVisivel(), QTime(8, 0));
  EXPECT_EQ(Sch.QuantidadeLinhasTempo(), 48);
  Sch.Modelo().DefinirEscalaTempo(15);
  EXPECT_EQ(Sch.QuantidadeLinhasTempo(), 96);
  const QDate dia(2025, 3, 12);
  const QRect nove = Sch.RetanguloDoSlot(dia, QTime(9, 0)), dez = Sch.RetanguloDoSlot(dia, QTime(10, 0));
  EXPECT_EQ(dez.top() - nove.top(), 4 * nove.height());
  EXPECT_EQ(Sch.RetanguloDoSlot(dia, QTime(9, 50)), Sch.RetanguloDoSlot(dia, QTime(9, 45)));

  const QColor trabalho = CorDoSlot(dia, QTime(8, 0));
  EXPECT_EQ(CorDoSlot(dia, QTime(17, 45)), trabalho);
  EXPECT_NE(CorDoSlot(dia, QTime(7, 45)), trabalho);
  EXPECT_NE(CorDoSlot(dia, QTime(18, 0)), trabalho);
  EXPECT_EQ(CorDoSlot(dia, QTime(18, 0)), CorDoSlot(dia, QTime(7, 45)));
  Sch.RolarPara(QTime(7, 0));
  Salvar(Imagem(), QStringLiteral("dia-escala-15"));

  Sch.Modelo().DefinirEscalaTempo(60);
  EXPECT_EQ(Sch.QuantidadeLinhasTempo(), 24);
  const QRect h9 = Sch.RetanguloDoSlot(dia, QTime(9, 0));
  EXPECT_EQ(Sch.RetanguloDoSlot(dia, QTime(10, 0)).top() - h9.top(), h9.height());
  EXPECT_EQ(Sch.RetanguloDoSlot(dia, QTime(9, 59)), h9);

  // Two days side by side: an occurrence, an all-day appointment, coloured
  // ones, two that start together.
  Sch.Modelo().DefinirEscalaTempo(30);
  Sch.Modelo().SelecionarDia(QDate(2025, 3, 17));
  Sch.Modelo().AdicionarData(QDate(2025, 3, 19));
  Sch.RolarPara(QTime(8, 0));
  EXPECT_EQ(Sch.Modelo().VisibleEvents().size(), 4);
  Salvar(Imagem(), QStringLiteral("dia"));
}

TEST_F(SchedulerWidget, NavegadorDeDatas) {
  TnSchedulerDateNavigator &nav = *Sch.DateNavigator();
  QSignalSpy periodo(&nav, &TnSchedulerDateNavigator::PeriodoAlterado);
  EXPECT_EQ(nav.PrimeiroMes(), QDate(2025, 3, 1)); // follows the selected day
  EXPECT_EQ(nav.PrimeiraDataExibida(), QDate(2025, 2, 24));
  EXPECT_EQ(nav.UltimaDataExibida(), QDate(2025, 4, 6));
  EXPECT_TRUE(nav.DiaComEventos(QDate(2025, 3, 19)));
  EXPECT_TRUE(nav.DiaComEventos(QDate(2025, 3, 3)));   // an occurrence
  EXPECT_FALSE(nav.DiaComEventos(QDate(2025, 3, 20))); // the all-day one ends at its 00:00
  EXPECT_FALSE(nav.DiaComEventos(QDate(2025, 3, 10))); // its occurrence was moved to the 11th
  EXPECT_TRUE(nav.DiaComEventos(QDate(2025, 3, 11)));

  nav.DefinirLinhasColunas(2, 3);
  EXPECT_EQ(nav.QuantidadeBlocos(), 6);
  EXPECT_EQ(nav.MesDoBloco(0), QDate(2025, 3, 1));
  EXPECT_EQ(nav.MesDoBloco(5), QDate(2025, 8, 1));
  EXPECT_EQ(nav.PrimeiraDataExibida(), QDate(2025, 2, 24));
  EXPECT_EQ(nav.UltimaDataExibida(), QDate(2025, 9, 7));
  EXPECT_EQ(periodo.count(), 1);
  // The control box and the scheduler lay the new size out when the event
  // loop runs: waited for, however busy the machine.
  EXPECT_TRUE(QTest::qWaitFor([&] { return nav.size() == nav.sizeHint(); }, 5000));
  EXPECT_EQ(nav.size(), nav.sizeHint());
  Salvar(nav.grab().toImage(), QStringLiteral("navegador-2x3"));

  // Click, Shift+click, a drag; the arrows scroll a month.
  QSignalSpy selecao(&nav, &TnSchedulerDateNavigator::SelecaoAlterada);
  QTest::mouseClick(&nav, Qt::LeftButton, {}, nav.RetanguloDoDia(QDate(2025, 4, 8)).center());
  EXPECT_EQ(Sch.Modelo().DiasSelecionados(), QList<QDate>{QDate(2025, 4, 8)});
  QTest::mouseClick(&nav, Qt::LeftButton, Qt::ShiftModifier, nav.RetanguloDoDia(QDate(2025, 4, 3)).center());
  EXPECT_EQ(Sch.Modelo().QuantidadeDiasSelecionados(), 6);
  EXPECT_EQ(Sch.Modelo().PrimeiroDiaSelecionado(), QDate(2025, 4, 3));
  QTest::mousePress(&nav, Qt::LeftButton, {}, nav.RetanguloDoDia(QDate(2025, 5, 5)).center());
  QTest::mouseMove(&nav, nav.RetanguloDoDia(QDate(2025, 5, 9)).center());
  QTest::mouseRelease(&nav, Qt::LeftButton, {}, nav.RetanguloDoDia(QDate(2025, 5, 9)).center());
  EXPECT_EQ(Sch.Modelo().QuantidadeDiasSelecionados(), 5);
  EXPECT_EQ(selecao.count(), 4); // the press selects one day, the drag the range
  QTest::mouseClick(&nav, Qt::LeftButton, {}, nav.SetaProxima().center());
  EXPECT_EQ(nav.PrimeiroMes(), QDate(2025, 4, 1));
  QTest::mouseClick(&nav, Qt::LeftButton, {}, nav.SetaAnterior().center());
  QTest::mouseClick(&nav, Qt::LeftButton, {}, nav.SetaAnterior().center());
  EXPECT_EQ(nav.PrimeiroMes(), QDate(2025, 2, 1));
  EXPECT_EQ(periodo.count(), 4);
  // A day selected elsewhere brings its month in.
  Sch.Modelo().SelecionarDia(QDate(2025, 11, 20));
  EXPECT_EQ(nav.PrimeiroMes(), QDate(2025, 11, 1));

  // The control box holds the owner's widget under the navigator.
  auto *lista = new QListWidget;
  Sch.ControlBox()->DefinirControle(lista);
  EXPECT_EQ(lista->parentWidget(), Sch.ControlBox());
  EXPECT_GT(lista->geometry().top(), nav.geometry().bottom());
}

TEST_F(SchedulerWidget, CliquesSelecaoETeclado) {
  QList<TnSchedulerAlvo> cliques, duplos;
  int selecionadosNoClique = -1;
  Sch.OnClick = [&](const TnSchedulerAlvo &alvo) {
    cliques << alvo;
    selecionadosNoClique = Sch.Modelo().QuantidadeEventosSelecionados();
  };
  Sch.OnDblClick = [&](const TnSchedulerAlvo &alvo) {
    duplos << alvo;
    throw EAbort(); // opens nothing
  };
  QSignalSpy selecao(&Sch, &TnScheduler::SelecaoAlterada);
  Sch.Modelo().SelecionarDia(QDate(2025, 3, 17));
  Sch.Modelo().DefinirVisao(TnVisaoScheduler::Semana);
  Sch.RolarPara(QTime(8, 0));
  // Appointments that overlap stand side by side.
  const QRect cliente = Sch.RetanguloDoEvento(Visivel(QStringLiteral("Cliente"), QDate(2025, 3, 19)));
  const QRect revisao = Sch.RetanguloDoEvento(Visivel(QStringLiteral("Revisão"), QDate(2025, 3, 19)));
  const QRect reuniao = Sch.RetanguloDoEvento(Visivel(QStringLiteral("Reunião semanal"), QDate(2025, 3, 17)));
  ASSERT_TRUE(cliente.isValid() && revisao.isValid() && reuniao.isValid());
  EXPECT_EQ(cliente.top(), revisao.top());
  EXPECT_GE(revisao.left(), cliente.right());
  EXPECT_GT(cliente.height(), revisao.height());

  QTest::mouseClick(Sch.Area(), Qt::LeftButton, {}, reuniao.center());
  QTest::mouseClick(Sch.Area(), Qt::LeftButton, Qt::ControlModifier, revisao.center());
  ASSERT_EQ(Sch.Modelo().QuantidadeEventosSelecionados(), 2);
  EXPECT_EQ(Sch.Modelo().PrimeiroEventoSelecionado()->Titulo, QStringLiteral("Reunião semanal"));
  EXPECT_EQ(Sch.Modelo().UltimoEventoSelecionado()->Titulo, QStringLiteral("Revisão"));
  EXPECT_EQ(selecao.count(), 2);
  ASSERT_EQ(cliques.count(), 2);
  EXPECT_TRUE(cliques.at(1).EmEvento);
  EXPECT_EQ(selecionadosNoClique, 2); // the selection changed before the hook ran

  // An empty slot: the selection goes, the click tells the slot.
  const QRect slot = Sch.RetanguloDoSlot(QDate(2025, 3, 18), QTime(9, 30));
  QTest::mouseClick(Sch.Area(), Qt::LeftButton, {}, slot.center());
  EXPECT_EQ(Sch.Modelo().QuantidadeEventosSelecionados(), 0);
  const TnSchedulerAlvo alvo = cliques.last();
  EXPECT_FALSE(alvo.EmEvento);
  EXPECT_EQ(alvo.Inicio, dh("18/03/2025 09:30"));
  EXPECT_EQ(alvo.Fim, dh("18/03/2025 10:00"));
  QTest::mouseDClick(Sch.Area(), Qt::LeftButton, {}, cliente.center());
  ASSERT_EQ(duplos.count(), 1);
  EXPECT_EQ(duplos.at(0).Evento.Titulo, QStringLiteral("Cliente"));

  // Keys move the selected slot; leaving the week brings the next one.
  QTest::mouseClick(Sch.Area(), Qt::LeftButton, {}, slot.center());
  QTest::keyClick(Sch.Area(), Qt::Key_Down);
  EXPECT_EQ(Sch.InicioSlotSelecionado(), dh("18/03/2025 10:00"));
  QTest::keyClick(Sch.Area(), Qt::Key_Left);
  QTest::keyClick(Sch.Area(), Qt::Key_Up);
  EXPECT_EQ(Sch.InicioSlotSelecionado(), dh("17/03/2025 09:30"));
  EXPECT_EQ(Sch.FimSlotSelecionado(), dh("17/03/2025 10:00"));
  QTest::keyClick(Sch.Area(), Qt::Key_PageDown);
  QTest::keyClick(Sch.Area(), Qt::Key_End);
  EXPECT_EQ(Sch.InicioSlotSelecionado(), dh("25/03/2025 09:30"));
  EXPECT_EQ(Sch.Modelo().DiasVisiveis().first(), QDate(2025, 3, 24));
  Sch.Modelo().DefinirVisao(TnVisaoScheduler::Semanas);
  QTest::keyClick(Sch.Area(), Qt::Key_Up);
  EXPECT_EQ(Sch.InicioSlotSelecionado(), dh("18/03/2025 00:00"));
  EXPECT_EQ(Sch.FimSlotSelecionado(), dh("19/03/2025 00:00"));
}

// Over a plain dataset the appointments are read only: a drag moves
// nothing, Delete asks nothing, a double click on an empty slot opens
// nothing, and the menus offer only what does not write.
TEST_F(SchedulerWidget, SomenteLeituraNaoAlteraNada) {
  TnRespostasRoteiro respostas;
  Sch.Modelo().SelecionarDia(QDate(2025, 3, 19));
  Sch.RolarPara(QTime(8, 0));
  EXPECT_FALSE(Sch.Gravavel());
  const QRect cliente = Sch.RetanguloDoEvento(Visivel(QStringLiteral("Cliente"), QDate(2025, 3, 19)));
  const QPoint destino = Sch.RetanguloDoSlot(QDate(2025, 3, 19), QTime(14, 0)).center();
  QTest::mousePress(Sch.Area(), Qt::LeftButton, {}, cliente.center());
  QTest::mouseMove(Sch.Area(), destino);
  EXPECT_FALSE(Sch.AlvoEm(destino).EmEvento); // not even shown moving
  QTest::mouseRelease(Sch.Area(), Qt::LeftButton, {}, destino);
  EXPECT_EQ(Visivel(QStringLiteral("Cliente"), QDate(2025, 3, 19)).Inicio, dh("19/03/2025 10:00"));
  ASSERT_EQ(Sch.Modelo().QuantidadeEventosSelecionados(), 1);
  QTest::keyClick(Sch.Area(), Qt::Key_Delete);
  {
    TnRoteiroForms forms; // no form may open
    QTest::mouseDClick(Sch.Area(), Qt::LeftButton, {}, destino);
  }
  EXPECT_TRUE(respostas.Perguntas().isEmpty());

  Sch.MostrarMenu(cliente.center());
  TnSchedulerEventMenu *menu = Sch.EventMenu();
  EXPECT_TRUE(menu->Menu()->isVisible());
  EXPECT_TRUE(menu->ItemAbrir()->isEnabled());
  for (QAction *a : {menu->ItemExcluir(), menu->ItemMarcador(), menu->ItemMostrarComo()})
    EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  menu->Menu()->close();
  Sch.MostrarMenu(destino);
  EXPECT_TRUE(Sch.MenuArea()->isVisible());
  EXPECT_FALSE(Sch.MenuArea()->actions().at(0)->isEnabled());
  EXPECT_TRUE(Sch.MenuArea()->actions().at(1)->isEnabled());
  Sch.MenuArea()->close();
}

TEST_F(SchedulerWidget, GanchoDeDesenhoEMarcaDeRecorrencia) {
  Sch.Modelo().SelecionarDia(QDate(2025, 3, 17));
  Sch.Modelo().DefinirVisao(TnVisaoScheduler::Semana);
  Sch.RolarPara(QTime(8, 0));
  const TnSchedulerEvent cliente = Visivel(QStringLiteral("Cliente"), QDate(2025, 3, 19));
  const QRect rc = Sch.RetanguloDoEvento(cliente);
  const QImage antes = Imagem();
  Salvar(antes, QStringLiteral("semana"));
  // The label colour is the background; the default label is not.
  EXPECT_EQ(antes.pixelColor(rc.left() + 2, rc.bottom() - 2), nCorDoLabel(0x008080FF));

  QStringList pintados;
  Sch.OnCustomDrawEvent = [&](TnSchedulerDesenhoEvento &d) {
    pintados << d.Evento.Titulo;
    if (d.Evento.Titulo == QLatin1String("Cliente")) {
      d.Texto = QStringLiteral("ALTERADO PELO GANCHO");
      d.Fundo = QColor(Qt::yellow);
    }
  };
  const QImage depois = Imagem();
  Salvar(depois, QStringLiteral("semana-gancho"));
  EXPECT_EQ(pintados.size(), Sch.Modelo().VisibleEvents().size());
  EXPECT_EQ(depois.pixelColor(rc.left() + 2, rc.bottom() - 2), QColor(Qt::yellow));
  // The text itself changed: with the same background, the pixels differ.
  Sch.OnCustomDrawEvent = [](TnSchedulerDesenhoEvento &d) {
    if (d.Evento.Titulo == QLatin1String("Cliente"))
      d.Fundo = QColor(Qt::yellow);
  };
  EXPECT_NE(Imagem().copy(rc), depois.copy(rc));

  // The recurrence mark: with no text painted, only the occurrence shows
  // anything in the mark's corner.
  Sch.OnCustomDrawEvent = [](TnSchedulerDesenhoEvento &d) {
    d.Texto.clear();
    d.Fundo = QColor(Qt::white);
  };
  const QImage marcas = Imagem();
  const QRect ro = Sch.RetanguloDoEvento(Visivel(QStringLiteral("Reunião semanal"), QDate(2025, 3, 17)));
  EXPECT_GT(Pixels(marcas, TnScheduler::RetanguloMarcaRecorrencia(ro), Qt::white), 0);
  EXPECT_EQ(Pixels(marcas, TnScheduler::RetanguloMarcaRecorrencia(rc), Qt::white), 0);
  const QRect rf = Sch.RetanguloDoEvento(Visivel(QStringLiteral("Feriado"), QDate(2025, 3, 19)));
  EXPECT_EQ(Pixels(marcas, TnScheduler::RetanguloMarcaRecorrencia(rf), Qt::white), 0);

  // A hook that fails leaves the appointment as it would be painted.
  Sch.OnCustomDrawEvent = [](TnSchedulerDesenhoEvento &d) {
    d.Fundo = QColor(Qt::yellow);
    throw std::runtime_error("falha no gancho");
  };
  EXPECT_EQ(Imagem().copy(rc), antes.copy(rc));

  // A hook that paints the appointment itself.
  Sch.OnCustomDrawEvent = [](TnSchedulerDesenhoEvento &d) {
    d.Painter.fillRect(d.Retangulo, Qt::black);
    d.Feito = true;
  };
  EXPECT_EQ(Imagem().pixelColor(rc.center()), QColor(Qt::black));
}

TEST_F(SchedulerWidget, MesComVariosCompromissosPorDia) {
  // Ten on one day do not fit its cell: the first ones are shown, all-day
  // first, the others are left for the "…" mark.
  for (int i = 0; i < 10; ++i)
    Agenda.Incluir(100 + i, ntePadrao, "19/03/2025 12:00", "19/03/2025 12:30", QStringLiteral("Extra %1").arg(i));
  Agenda.Storage.Refresh();
  Sch.Modelo().IrParaDataModoMes(QDate(2025, 3, 12));
  Salvar(Imagem(), QStringLiteral("mes"));
  const QRect dia = Sch.RetanguloDoDia(QDate(2025, 3, 19));
  const QRect feriado = Sch.RetanguloDoEvento(Visivel(QStringLiteral("Feriado"), QDate(2025, 3, 19)));
  const QRect cliente = Sch.RetanguloDoEvento(Visivel(QStringLiteral("Cliente"), QDate(2025, 3, 19)));
  ASSERT_TRUE(dia.contains(feriado) && dia.contains(cliente));
  EXPECT_LT(feriado.top(), cliente.top());
  EXPECT_FALSE(Sch.RetanguloDoEvento(Visivel(QStringLiteral("Extra 9"), QDate(2025, 3, 19))).isValid());
  // The occurrences of the weekly series, one a Monday.
  EXPECT_TRUE(Sch.RetanguloDoEvento(Visivel(QStringLiteral("Reunião semanal"), QDate(2025, 3, 31))).isValid());

  // A few hundred appointments in the month repaint without a pause.
  for (int i = 0; i < 300; ++i) {
    const QDateTime inicio = dh("01/03/2025 08:00").addDays(i % 31).addSecs((i / 31) * 3600);
    Agenda.Incluir(1000 + i, ntePadrao, inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm")).toLatin1().constData(),
                   inicio.addSecs(1800).toString(QStringLiteral("dd/MM/yyyy HH:mm")).toLatin1().constData(),
                   QStringLiteral("Cliente %1").arg(i));
  }
  Agenda.Storage.Refresh();
  ASSERT_GT(Sch.Modelo().VisibleEvents().size(), 300);
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < 5; ++i)
    Sch.Area()->repaint();
  const qint64 ms = t.elapsed() / 5;
  std::cout << "[ tempo    ] repintar o mês com " << Sch.Modelo().VisibleEvents().size() << " compromissos: " << ms
            << " ms" << std::endl;
  EXPECT_LT(ms, 250);
  Salvar(Imagem(), QStringLiteral("mes-cheio"));
  Sch.Modelo().DefinirVisao(TnVisaoScheduler::Dia);
  Sch.Modelo().SelecionarDias(QDate(2025, 3, 10), QDate(2025, 3, 14));
  Salvar(Imagem(), QStringLiteral("dias-cheios"));
}

} // namespace

} // namespace test_schedulerwidgets
