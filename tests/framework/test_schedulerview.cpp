// What the scheduler shows, over a storage bound to an in-memory dataset of
// appointments: views and selected days, the visible appointments with the
// occurrences of series, the selection of appointments across rebuilds.
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerViewModel_U.h"
#include "nTesteScheduler.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_schedulerview {

namespace {

QStringList dias(const QList<QDate> &lista) {
  QStringList r;
  for (const QDate &d : lista)
    r << d.toString(QStringLiteral("dd/MM"));
  return r;
}

QStringList titulos(const QList<TnSchedulerEvent> &eventos) {
  QStringList r;
  for (const TnSchedulerEvent &e : eventos)
    r << QStringLiteral("%1 %2").arg(e.Titulo, e.Inicio.toString(QStringLiteral("dd/MM HH:mm")));
  return r;
}

class SchedulerView : public ::testing::Test {
protected:
  TnAgendaMemoria Agenda;
  TnSchedulerViewModel Modelo;
  void SetUp() override { Modelo.DefinirStorage(&Agenda.Storage); }
};

TEST_F(SchedulerView, TrocarVisaoMantemODiaSelecionado) {
  Modelo.SelecionarDia(QDate(2025, 3, 12));
  Modelo.DefinirVisao(TnVisaoScheduler::Semana);
  EXPECT_EQ(Modelo.PrimeiroDiaSelecionado(), QDate(2025, 3, 12));
  EXPECT_EQ(dias(Modelo.DiasVisiveis()),
            QStringList({"10/03", "11/03", "12/03", "13/03", "14/03", "15/03", "16/03"}));
  EXPECT_EQ(Modelo.InicioVisivel(), dh("10/03/2025 00:00"));
  EXPECT_EQ(Modelo.FimVisivel(), dh("17/03/2025 00:00"));

  // The multi-week view takes the day's week; back in the day view the day
  // is selected again.
  Modelo.DefinirVisao(TnVisaoScheduler::Semanas);
  EXPECT_EQ(Modelo.QuantidadeDiasSelecionados(), 7);
  EXPECT_EQ(Modelo.DiasVisiveis().size(), 7);
  Modelo.DefinirVisao(TnVisaoScheduler::Dia);
  EXPECT_EQ(Modelo.PrimeiroDiaSelecionado(), QDate(2025, 3, 12));
  EXPECT_EQ(dias(Modelo.DiasVisiveis()), QStringList{"12/03"});

  // A week the user selected stays when leaving the multi-week view.
  Modelo.DefinirVisao(TnVisaoScheduler::Semanas);
  Modelo.SelecionarDias(QDate(2025, 3, 16), QDate(2025, 3, 10));
  Modelo.DefinirVisao(TnVisaoScheduler::Dia);
  EXPECT_EQ(Modelo.QuantidadeDiasSelecionados(), 7);
  EXPECT_EQ(Modelo.PrimeiroDiaSelecionado(), QDate(2025, 3, 10));
}

TEST_F(SchedulerView, ModoMesEDatasAdicionadas) {
  Modelo.IrParaDataModoMes(QDate(2025, 3, 12));
  EXPECT_EQ(Modelo.Visao(), TnVisaoScheduler::Semanas);
  EXPECT_EQ(Modelo.QuantidadeDiasSelecionados(), 31);
  EXPECT_EQ(Modelo.PrimeiroDiaSelecionado(), QDate(2025, 3, 1));
  EXPECT_EQ(Modelo.DiasSelecionados().last(), QDate(2025, 3, 31));
  // Six weeks: from the Monday before the 1st to the Sunday after the 31st.
  EXPECT_EQ(Modelo.DiasVisiveis().size(), 42);
  EXPECT_EQ(Modelo.InicioVisivel(), dh("24/02/2025 00:00"));
  EXPECT_EQ(Modelo.FimVisivel(), dh("07/04/2025 00:00"));

  // Going to a visible date changes nothing; to another, its week.
  Modelo.IrParaData(QDate(2025, 4, 2));
  EXPECT_EQ(Modelo.QuantidadeDiasSelecionados(), 31);
  Modelo.IrParaData(QDate(2025, 5, 14));
  EXPECT_EQ(dias(Modelo.DiasSelecionados()),
            QStringList({"12/05", "13/05", "14/05", "15/05", "16/05", "17/05", "18/05"}));

  // Dates added one by one in the day view: one column each, and nothing
  // between them is visible.
  Modelo.DefinirVisao(TnVisaoScheduler::Dia);
  Modelo.SelecionarDia(QDate(2025, 3, 3));
  Modelo.AdicionarData(QDate(2025, 3, 24));
  Modelo.AdicionarData(QDate(2025, 3, 3));
  EXPECT_EQ(dias(Modelo.DiasVisiveis()), QStringList({"03/03", "24/03"}));
  EXPECT_EQ(titulos(Modelo.VisibleEvents()), QStringList({"Reunião semanal 03/03 09:00", "Reunião semanal 24/03 09:00"}));
  Modelo.IrParaData(QDate(2025, 3, 10));
  EXPECT_EQ(dias(Modelo.DiasSelecionados()), QStringList{"10/03"});

  EXPECT_THROW(Modelo.DefinirEscalaTempo(25), EnErro);
  EXPECT_THROW(Modelo.SelecionarDia(QDate()), EnErro);
  EXPECT_EQ(Modelo.EscalaTempo(), 30);
}

TEST_F(SchedulerView, SemanaMostraOcorrenciasEmOrdem) {
  Modelo.SelecionarDia(QDate(2025, 3, 17));
  Modelo.DefinirVisao(TnVisaoScheduler::Semana);
  // The weekly series began on 06/01/2025 (a Monday); the all-day
  // appointment of the 19th starts at 00:00, before the 19th's others.
  EXPECT_EQ(titulos(Modelo.VisibleEvents()),
            QStringList({"Reunião semanal 17/03 09:00", "Feriado 19/03 00:00", "Cliente 19/03 10:00",
                         "Revisão 19/03 10:00"}));
  const TnSchedulerEvent &ocorrencia = Modelo.VisibleEvents().first();
  EXPECT_EQ(ocorrencia.Tipo, nteOcorrencia);
  EXPECT_EQ(ocorrencia.IdPadrao(), QVariant(10));
}

TEST_F(SchedulerView, SelecaoDeCompromissos) {
  QSignalSpy selecao(&Modelo, &TnSchedulerViewModel::SelecaoAlterada);
  // Selecting an occurrence brings its day into view.
  Modelo.SelecionarDia(QDate(2025, 1, 2));
  ASSERT_TRUE(Modelo.SelecionarEventoPorId(10, dh("17/03/2025 09:00")));
  EXPECT_EQ(Modelo.PrimeiroDiaSelecionado(), QDate(2025, 3, 17));
  ASSERT_EQ(Modelo.QuantidadeEventosSelecionados(), 1);
  EXPECT_EQ(Modelo.UltimoEventoSelecionado()->Tipo, nteOcorrencia);
  EXPECT_EQ(Modelo.UltimoEventoSelecionado()->Inicio, dh("17/03/2025 09:00"));
  EXPECT_FALSE(Modelo.SelecionarEventoPorId(10, dh("17/03/2025 10:00")));
  EXPECT_EQ(Modelo.QuantidadeEventosSelecionados(), 1);

  // Ctrl+click adds in click order, and a second Ctrl+click removes.
  Modelo.DefinirVisao(TnVisaoScheduler::Semana);
  const QList<TnSchedulerEvent> visiveis = Modelo.VisibleEvents();
  Modelo.AlternarEvento(visiveis.at(2));
  Modelo.AlternarEvento(visiveis.at(1));
  EXPECT_EQ(titulos(Modelo.EventosSelecionados()),
            QStringList({"Reunião semanal 17/03 09:00", "Cliente 19/03 10:00", "Feriado 19/03 00:00"}));
  EXPECT_EQ(Modelo.PrimeiroEventoSelecionado()->Titulo, QStringLiteral("Reunião semanal"));
  EXPECT_EQ(Modelo.UltimoEventoSelecionado()->Titulo, QStringLiteral("Feriado"));
  Modelo.AlternarEvento(visiveis.at(0));
  EXPECT_EQ(titulos(Modelo.EventosSelecionados()), QStringList({"Cliente 19/03 10:00", "Feriado 19/03 00:00"}));
  EXPECT_TRUE(Modelo.EventoSelecionado(visiveis.at(1)));
  EXPECT_FALSE(Modelo.EventoSelecionado(visiveis.at(0)));

  // Leaving the week drops what is no longer shown.
  Modelo.IrParaData(QDate(2025, 3, 24));
  EXPECT_EQ(Modelo.QuantidadeEventosSelecionados(), 0);
  EXPECT_EQ(Modelo.UltimoEventoSelecionado(), nullptr);
  EXPECT_GE(selecao.count(), 5);
}

TEST_F(SchedulerView, RecargaDoStorageMantemDiasESelecao) {
  Modelo.SelecionarDias(QDate(2025, 3, 17), QDate(2025, 3, 19));
  ASSERT_TRUE(Modelo.SelecionarEventoPorId(10, dh("17/03/2025 09:00")));
  Modelo.AlternarEvento(*Modelo.EventoVisivel({21, dh("19/03/2025 10:00"), dh("19/03/2025 11:00")}));
  QSignalSpy eventos(&Modelo, &TnSchedulerViewModel::EventosAlterados);

  // The dataset is read again: a new appointment appears, the selected
  // ones stay (the occurrence is a new object with the same identity).
  Agenda.Incluir(30, ntePadrao, "18/03/2025 14:00", "18/03/2025 15:00", "Novo");
  Agenda.Storage.Refresh();
  EXPECT_EQ(eventos.count(), 1);
  EXPECT_EQ(dias(Modelo.DiasSelecionados()), QStringList({"17/03", "18/03", "19/03"}));
  EXPECT_EQ(titulos(Modelo.EventosSelecionados()), QStringList({"Reunião semanal 17/03 09:00", "Cliente 19/03 10:00"}));
  EXPECT_TRUE(titulos(Modelo.VisibleEvents()).contains(QStringLiteral("Novo 18/03 14:00")));

  // An appointment moved elsewhere leaves the selection.
  Agenda.Mover(21, "20/03/2025 10:00", "20/03/2025 11:00");
  Agenda.Storage.Refresh();
  EXPECT_EQ(titulos(Modelo.EventosSelecionados()), QStringList({"Reunião semanal 17/03 09:00"}));
}

} // namespace

} // namespace test_schedulerview
