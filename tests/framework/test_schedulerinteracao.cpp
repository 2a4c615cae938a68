// The user's interaction with a scheduler over a register of appointments,
// on SQLite and PostgreSQL, the scheduler sitting on a form of an owner that
// uses the hooks as the agenda does: mouse and keys sent as the user would,
// questions answered by script. Dragging (moving, resizing, Ctrl+drag, an
// occurrence), deleting after the scheduler's question, the event menu with
// the owner's items, labels and states, the context popup, new appointments
// and the editor on a double click; refusals of the register and of the
// database shown once, the view left as the dataset holds it.
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFrmVisual_U.h"
#include "nQuery_U.h"
#include "nScheduler_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerDateNavigator_U.h"
#include "nSchedulerEventEditorForm_U.h"
#include "nSchedulerEventMenu_U.h"
#include "nSchedulerLabels_U.h"
#include "nSchedulerViewModel_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteScheduler.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// This file's names, apart from those of the other test files built with it.
namespace test_schedulerinteracao {

namespace {

// The owner: a generic form that shows the errors of what sits on it.
class TnFormDono : public TnFrmVisual {
public:
  TnFormDono() : TnFrmVisual(nullptr) {}
  int Erros = 0;
  void TratarErro(const std::exception &erro) override {
    ++Erros;
    TnFrmVisual::TratarErro(erro);
  }
};

const QDate SEG(2025, 3, 3), TER(2025, 3, 4), QUA(2025, 3, 5);

class SchedulerInteracaoBanco : public TnTesteAgendaBanco {
protected:
  void SetUp() override {
    TnTesteAgendaBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // The weekly series 120 (four Mondays from 03/03 09:00) and two single
    // appointments on Tuesday.
    nIncluirCompromissoTeste(Con(), 130, QStringLiteral("Cliente"), QDateTime(TER, QTime(10, 0)),
                             QDateTime(TER, QTime(11, 0)));
    nIncluirCompromissoTeste(Con(), 131, QStringLiteral("Banco"), QDateTime(TER, QTime(15, 0)),
                             QDateTime(TER, QTime(15, 30)));
    FDM = nCriarTeste<TnDMClientDataSet>(QStringLiteral("TnTstDMAgenda"));
    ASSERT_TRUE(FDM);
    FDM->nClientDataSet()->Open();
    FStorage = new TnSchedulerDBStorage(&Form);
    nMapearAgenda(*FStorage);
    FStorage->CamposPersonalizados = {QStringLiteral("CONCLUIDA")};
    FStorage->DefinirFonte(FDM.get());
    Sch = new TnScheduler;
    Form.LayoutCorpo()->addWidget(Sch);
    Sch->DefinirStorage(FStorage);
    Sch->Modelo().SelecionarDia(SEG);
    Sch->Modelo().DefinirVisao(TnVisaoScheduler::Semana);
    Form.resize(1200, 900);
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    Sch->RolarPara(QTime(8, 0));
  }
  void TearDown() override {
    if (FStorage)
      FStorage->DefinirFonte(static_cast<TnDMClientDataSet *>(nullptr));
    FDM.reset();
    TnTesteAgendaBanco::TearDown();
  }
  // "seq:tipo:pai:indice:titulo:inicio:fim" of every stored row.
  static QStringList Linhas() {
    return nLinhasAgendaTeste({QStringLiteral("DATAHORAINICIO"), QStringLiteral("DATAHORAFIM")});
  }
  static QVariant Valor(const QString &coluna, int seq) {
    auto r = AbrirSQL(QStringLiteral("select %1 from AGENDATESTE where SEQAGENDA = :s").arg(coluna), QVariantList{seq});
    return r->Eof() ? QVariant() : r->Fields(0)->Value();
  }

  // The visible appointment of that subject starting on that day.
  TnSchedulerEvent Visivel(const QString &titulo, const QDate &dia) const {
    for (const TnSchedulerEvent &e : Sch->Modelo().VisibleEvents())
      if (e.Titulo == titulo && e.Inicio.date() == dia)
        return e;
    ADD_FAILURE() << "não visível: " << titulo.toStdString() << " " << dia.toString().toStdString();
    return {};
  }
  QRect Retangulo(const QString &titulo, const QDate &dia) const {
    return Sch->RetanguloDoEvento(Visivel(titulo, dia));
  }
  // The middle of a slot of the time grid.
  QPoint Slot(const QDate &dia, const QTime &hora) const {
    const QRect r = Sch->RetanguloDoSlot(dia, hora);
    EXPECT_TRUE(r.isValid()) << hora.toString().toStdString();
    return r.center();
  }
  void Arrastar(const QPoint &de, const QPoint &ate, Qt::KeyboardModifiers teclas = {}) {
    QTest::mousePress(Sch->Area(), Qt::LeftButton, teclas, de);
    QTest::mouseMove(Sch->Area(), de + QPoint(0, 6));
    QTest::mouseMove(Sch->Area(), ate);
    QTest::mouseRelease(Sch->Area(), Qt::LeftButton, teclas, ate);
  }
  // A right click and the context menu event the platform sends with it;
  // the menu that opened (nullptr when none).
  QMenu *MenuEm(const QPoint &ponto) {
    QTest::mouseClick(Sch->Area(), Qt::RightButton, {}, ponto);
    QContextMenuEvent evento(QContextMenuEvent::Mouse, ponto, Sch->Area()->mapToGlobal(ponto));
    QApplication::sendEvent(Sch->Area(), &evento);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
  }
  static QAction *Item(QMenu *menu, const QString &texto) {
    for (QAction *a : menu->actions())
      if (a->text() == texto)
        return a;
    ADD_FAILURE() << "sem o item " << texto.toStdString();
    return nullptr;
  }
  // The texts of the visible items ("-" for a separator).
  static QStringList Itens(QMenu *menu) {
    QStringList t;
    for (QAction *a : menu->actions())
      if (a->isVisible())
        t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
  }
  static QStringList Textos(const TnRespostasRoteiro &r) {
    QStringList t;
    for (const TnPerguntaDialogo &p : r.Perguntas())
      t << p.Texto;
    return t;
  }

  TnFormDono Form;
  TnPtrTeste<TnDMClientDataSet> FDM;
  TnSchedulerDBStorage *FStorage = nullptr;
  TnScheduler *Sch = nullptr;
};

// Moving to another time and day, the storage's hook that drops the change,
// Ctrl+drag, dragging the edges, and a refusal of the register.
TEST_P(SchedulerInteracaoBanco, ArrastarMoveERedimensiona) {
  TnRespostasRoteiro respostas;
  const QStringList antes = Linhas();
  ASSERT_TRUE(antes.contains(QStringLiteral("130:0::-1:Cliente:04/03 10:00:04/03 11:00")));

  // The owner drops the change: the appointment goes back, the row stays.
  QList<QPair<QDateTime, QDateTime>> modificados;
  FStorage->OnEventModified = [&](TnSchedulerEvent &e, bool &handled) {
    modificados.append({e.Inicio, e.Fim});
    handled = true;
  };
  Arrastar(Slot(TER, QTime(10, 0)), Slot(TER, QTime(14, 0)));
  ASSERT_EQ(modificados.size(), 1);
  EXPECT_EQ(modificados[0].first, dh("04/03/2025 14:00"));
  EXPECT_EQ(modificados[0].second, dh("04/03/2025 15:00"));
  EXPECT_EQ(Linhas(), antes);
  EXPECT_EQ(Visivel(QStringLiteral("Cliente"), TER).Inicio, dh("04/03/2025 10:00"));
  EXPECT_TRUE(Sch->AlvoEm(Slot(TER, QTime(10, 0))).EmEvento);
  EXPECT_FALSE(Sch->AlvoEm(Slot(TER, QTime(14, 0))).EmEvento);

  // While the button is down the appointment is shown at its new place;
  // Esc ends the drag with nothing written.
  FStorage->OnEventModified = nullptr;
  QTest::mousePress(Sch->Area(), Qt::LeftButton, {}, Slot(TER, QTime(10, 0)));
  QTest::mouseMove(Sch->Area(), Slot(TER, QTime(12, 0)));
  EXPECT_TRUE(Sch->AlvoEm(Slot(TER, QTime(12, 30))).EmEvento);
  EXPECT_FALSE(Sch->AlvoEm(Slot(TER, QTime(10, 0))).EmEvento);
  QTest::keyClick(Sch->Area(), Qt::Key_Escape);
  QTest::mouseRelease(Sch->Area(), Qt::LeftButton, {}, Slot(TER, QTime(12, 0)));
  EXPECT_TRUE(Sch->AlvoEm(Slot(TER, QTime(10, 0))).EmEvento);
  EXPECT_EQ(Linhas(), antes);

  // Without the hook: to Wednesday 14:00, and it stays selected.
  Arrastar(Slot(TER, QTime(10, 0)), Slot(QUA, QTime(14, 0)));
  EXPECT_TRUE(Linhas().contains(QStringLiteral("130:0::-1:Cliente:05/03 14:00:05/03 15:00"))) << Linhas().join(' ').toStdString();
  ASSERT_EQ(Sch->Modelo().QuantidadeEventosSelecionados(), 1);
  EXPECT_EQ(Sch->Modelo().PrimeiroEventoSelecionado()->Inicio, dh("05/03/2025 14:00"));

  // Ctrl+drag moves too: one appointment, never a copy.
  Arrastar(Slot(QUA, QTime(14, 0)), Slot(QUA, QTime(16, 0)), Qt::ControlModifier);
  EXPECT_EQ(Linhas().size(), antes.size());
  EXPECT_TRUE(Linhas().contains(QStringLiteral("130:0::-1:Cliente:05/03 16:00:05/03 17:00")));
  EXPECT_EQ(Sch->Modelo().QuantidadeEventosSelecionados(), 1);

  // The bottom edge to the 17:30 slot ends it at 18:00; the top edge to
  // 15:00 starts it there; the bottom edge above the start keeps one slot.
  QRect r = Retangulo(QStringLiteral("Cliente"), QUA);
  Arrastar(QPoint(r.center().x(), r.bottom() - 1), Slot(QUA, QTime(17, 30)));
  EXPECT_TRUE(Linhas().contains(QStringLiteral("130:0::-1:Cliente:05/03 16:00:05/03 18:00")));
  r = Retangulo(QStringLiteral("Cliente"), QUA);
  Arrastar(QPoint(r.center().x(), r.top() + 1), Slot(QUA, QTime(15, 0)));
  EXPECT_TRUE(Linhas().contains(QStringLiteral("130:0::-1:Cliente:05/03 15:00:05/03 18:00")));
  r = Retangulo(QStringLiteral("Cliente"), QUA);
  Arrastar(QPoint(r.center().x(), r.bottom() - 1), Slot(QUA, QTime(9, 0)));
  EXPECT_TRUE(Linhas().contains(QStringLiteral("130:0::-1:Cliente:05/03 15:00:05/03 15:30")));
  EXPECT_EQ(Form.Erros, 0);
  EXPECT_TRUE(respostas.Perguntas().isEmpty());

  // The register refuses: its message once, the row and the view as they were.
  Con().Executar(QStringLiteral("update AGENDATESTE set TITULOTAREFA = 'RECUSAR' where SEQAGENDA = 131"));
  FDM->nClientDataSet()->Refresh();
  const QStringList recusado = Linhas();
  Arrastar(Slot(TER, QTime(15, 0)), Slot(TER, QTime(9, 0)));
  EXPECT_EQ(Textos(respostas), QStringList{QStringLiteral("Título recusado")});
  EXPECT_EQ(Form.Erros, 1);
  EXPECT_EQ(Linhas(), recusado);
  EXPECT_EQ(Visivel(QStringLiteral("RECUSAR"), TER).Inicio, dh("04/03/2025 15:00"));
  EXPECT_FALSE(FDM->nClientDataSet()->EmEdicao());
}

// Held at the bottom of the time grid, a drag scrolls it and reaches a time
// that was not shown; the pressed slot stays the reference.
TEST_P(SchedulerInteracaoBanco, ArrastarRolaAGrade) {
  Sch->Modelo().DefinirEscalaTempo(10);
  Sch->RolarPara(QTime(8, 0));
  const QPoint de = Slot(TER, QTime(10, 0));
  const QPoint fundo(de.x(), Sch->Area()->height() - 2);
  const QDateTime ultimaVisivel = Sch->AlvoEm(fundo).Inicio;
  ASSERT_TRUE(ultimaVisivel.isValid());
  QTest::mousePress(Sch->Area(), Qt::LeftButton, {}, de);
  for (int i = 0; i < 6; ++i)
    QTest::mouseMove(Sch->Area(), fundo + QPoint(0, i % 2));
  QTest::mouseRelease(Sch->Area(), Qt::LeftButton, {}, fundo);
  EXPECT_EQ(Sch->PrimeiraHoraVisivel(), QTime(9, 0));
  const QDateTime inicio = Valor(QStringLiteral("DATAHORAINICIO"), 130).toDateTime();
  EXPECT_EQ(QDateTime(inicio.date(), inicio.time(), Qt::UTC), ultimaVisivel.addSecs(6 * 600));
}

// The database refuses the write: its message once, and the view shows what
// the dataset holds (the appointment where it was).
TEST_P(SchedulerInteracaoBanco, ErroDoBancoMostradoUmaVez) {
  TnRespostasRoteiro respostas;
  const QStringList antes = Linhas();
  Con().Executar(QStringLiteral("alter table AGENDATESTE rename to AGENDATESTE2"));
  Arrastar(Slot(TER, QTime(10, 0)), Slot(TER, QTime(14, 0)));
  Con().Executar(QStringLiteral("alter table AGENDATESTE2 rename to AGENDATESTE"));
  EXPECT_EQ(respostas.Perguntas().size(), 1) << Textos(respostas).join(' ').toStdString();
  EXPECT_EQ(Form.Erros, 1);
  EXPECT_EQ(Linhas(), antes);
  EXPECT_EQ(Visivel(QStringLiteral("Cliente"), TER).Inicio, dh("04/03/2025 10:00"));
  EXPECT_TRUE(Sch->AlvoEm(Slot(TER, QTime(10, 0))).EmEvento);
  EXPECT_FALSE(Sch->AlvoEm(Slot(TER, QTime(14, 0))).EmEvento);
  EXPECT_FALSE(FDM->nClientDataSet()->EmEdicao());
}

// An occurrence dragged to the next day becomes the one changed occurrence
// of its position; the series keeps its other occurrences.
TEST_P(SchedulerInteracaoBanco, ArrastarOcorrenciaGravaExcecao) {
  Sch->Modelo().SelecionarDia(QDate(2025, 3, 10));
  Sch->RolarPara(QTime(8, 0));
  const QDate seg(2025, 3, 10), ter(2025, 3, 11);
  ASSERT_EQ(Visivel(QStringLiteral("Reunião"), seg).Tipo, nteOcorrencia);
  const QStringList antes = Linhas();
  Arrastar(Slot(seg, QTime(9, 0)), Slot(ter, QTime(9, 0)));
  QStringList depois = Linhas();
  ASSERT_EQ(depois.size(), antes.size() + 1);
  EXPECT_EQ(depois.filter(QStringLiteral(":4:120:1:Reunião:11/03 09:00:11/03 10:00")).size(), 1)
      << depois.join(' ').toStdString();
  // Shown on Tuesday, no longer on Monday; the other Mondays keep theirs.
  EXPECT_EQ(Visivel(QStringLiteral("Reunião"), ter).Tipo, nteOcorrenciaAlterada);
  EXPECT_FALSE(Sch->AlvoEm(Slot(seg, QTime(9, 0))).EmEvento);
  int ocorrencias = 0;
  for (const TnSchedulerEvent &e : FStorage->GetEvents(dh("01/03/2025 00:00"), dh("01/04/2025 00:00")))
    ocorrencias += e.Tipo == nteOcorrencia;
  EXPECT_EQ(ocorrencias, 3);
}

// Delete on a single appointment: "Não" keeps it, the storage's hook that
// refuses shows its text and keeps it, "Sim" removes its row; several
// selected go after one question.
TEST_P(SchedulerInteracaoBanco, ExcluirCompromisso) {
  const QString pergunta = QStringLiteral("Excluir o compromisso \"Cliente\"?");
  const QStringList antes = Linhas();
  QTest::mouseClick(Sch->Area(), Qt::LeftButton, {}, Slot(TER, QTime(10, 0)));
  ASSERT_EQ(Sch->Modelo().QuantidadeEventosSelecionados(), 1);
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Não"));
    QTest::keyClick(Sch->Area(), Qt::Key_Delete);
    EXPECT_EQ(Textos(respostas), QStringList{pergunta});
    ASSERT_EQ(respostas.Perguntas().size(), 1);
    EXPECT_EQ(respostas.Perguntas()[0].Botoes, (QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}));
    EXPECT_EQ(Linhas(), antes);
  }
  const QString recusa = QStringLiteral("Não é permitido excluir um compromisso agendado por outro usuário");
  FStorage->OnEventDeleted = [&](const TnSchedulerEvent &) { throw EnErro(recusa); };
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    QTest::keyClick(Sch->Area(), Qt::Key_Delete);
    EXPECT_EQ(Textos(respostas), (QStringList{pergunta, recusa}));
    EXPECT_EQ(Form.Erros, 1);
    EXPECT_EQ(Linhas(), antes);
  }
  FStorage->OnEventDeleted = nullptr;
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    QTest::keyClick(Sch->Area(), Qt::Key_Delete);
    EXPECT_EQ(Linhas().filter(QStringLiteral("130:")).size(), 0);
    EXPECT_EQ(Linhas().size(), antes.size() - 1);
    EXPECT_EQ(Sch->Modelo().QuantidadeEventosSelecionados(), 0);
  }
  // Two selected (Ctrl+click), one question, both gone; nothing selected,
  // Delete asks nothing.
  QTest::mouseClick(Sch->Area(), Qt::LeftButton, {}, Slot(TER, QTime(15, 0)));
  QTest::mouseClick(Sch->Area(), Qt::LeftButton, Qt::ControlModifier, Slot(SEG, QTime(9, 30)));
  ASSERT_EQ(Sch->Modelo().QuantidadeEventosSelecionados(), 2);
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    QTest::keyClick(Sch->Area(), Qt::Key_Delete);
    EXPECT_EQ(Textos(respostas), QStringList{QStringLiteral("Excluir os 2 compromissos selecionados?")});
    // The single one deleted, the occurrence out of its series alone.
    const QStringList depois = Linhas();
    EXPECT_EQ(depois.filter(QStringLiteral("131:")).size(), 0);
    EXPECT_EQ(depois.filter(QStringLiteral(":3:120:0:")).size(), 1) << depois.join(' ').toStdString();
    EXPECT_EQ(depois.filter(QStringLiteral("120:1:")).size(), 1);
    QTest::keyClick(Sch->Area(), Qt::Key_Delete);
    EXPECT_EQ(respostas.Perguntas().size(), 1);
  }
}

// Delete on an occurrence, from the event menu: "Ocorrência" writes the
// deleted occurrence of its position, "Série" removes the pattern and its
// exceptions, "Cancelar" nothing.
TEST_P(SchedulerInteracaoBanco, ExcluirOcorrenciaOuSerie) {
  const QString pergunta =
      QStringLiteral("\"Reunião\" faz parte de uma série. Excluir só esta ocorrência ou a série inteira?");
  TnRespostasRoteiro respostas;
  const QStringList antes = Linhas();
  respostas.Responder(QStringLiteral("Cancelar")).Responder(QStringLiteral("Ocorrência"));
  for (int i = 0; i < 2; ++i) {
    QMenu *menu = MenuEm(Slot(SEG, QTime(9, 0)));
    ASSERT_EQ(menu, Sch->EventMenu()->Menu());
    Item(menu, QStringLiteral("&Excluir"))->trigger();
    menu->close();
  }
  EXPECT_EQ(Textos(respostas), (QStringList{pergunta, pergunta}));
  EXPECT_EQ(respostas.Perguntas()[0].Botoes,
            (QStringList{QStringLiteral("Ocorrência"), QStringLiteral("Série"), QStringLiteral("Cancelar")}));
  QStringList depois = Linhas();
  ASSERT_EQ(depois.size(), antes.size() + 1);
  EXPECT_EQ(depois.filter(QStringLiteral(":3:120:0:Reunião")).size(), 1) << depois.join(' ').toStdString();
  EXPECT_FALSE(Sch->AlvoEm(Slot(SEG, QTime(9, 0))).EmEvento);

  // The next Monday: the whole series, its deleted occurrence with it.
  Sch->Modelo().SelecionarDia(QDate(2025, 3, 10));
  Sch->RolarPara(QTime(8, 0));
  respostas.Responder(QStringLiteral("Série"));
  QMenu *menu = MenuEm(Slot(QDate(2025, 3, 10), QTime(9, 0)));
  ASSERT_NE(menu, nullptr);
  Item(menu, QStringLiteral("&Excluir"))->trigger();
  menu->close();
  depois = Linhas();
  EXPECT_EQ(depois.filter(QStringLiteral("Reunião")).size(), 0) << depois.join(' ').toStdString();
  EXPECT_EQ(depois.size(), antes.size() - 1);
  EXPECT_EQ(Form.Erros, 0);
}

// The owner's items and the hidden "Marcador" last one popup; an item's
// handler runs and what it raises is shown; a hook that raises opens no menu.
TEST_P(SchedulerInteracaoBanco, MenuDoCompromissoComItensDoDono) {
  TnRespostasRoteiro respostas;
  int concluir = 0;
  QList<int> vistos;
  Sch->OnEventPopupMenuPopup = [&](TnSchedulerEventMenu &menu, const TnSchedulerEvent &e) {
    vistos << e.Id.toInt();
    if (e.Id.toInt() != 130)
      return;
    menu.AdicionarSeparador();
    menu.AdicionarItem(QStringLiteral("Concluído"), [&] {
      ++concluir;
      if (concluir == 2)
        throw EnErro(QStringLiteral("Não foi possível concluir"));
    }, true, true);
    menu.OcultarMarcador();
  };
  QMenu *menu = MenuEm(Slot(TER, QTime(10, 0)));
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(Itens(menu), (QStringList{QStringLiteral("&Abrir"), QStringLiteral("&Excluir"),
                                      QStringLiteral("Mostrar &como"), QStringLiteral("-"),
                                      QStringLiteral("Concluído")}));
  QAction *concluido = Item(menu, QStringLiteral("Concluído"));
  ASSERT_NE(concluido, nullptr);
  EXPECT_TRUE(concluido->isCheckable() && concluido->isChecked());
  concluido->trigger();
  EXPECT_EQ(concluir, 1);
  menu->close();
  // Another appointment, the owner adds nothing: the built-in menu again.
  menu = MenuEm(Slot(TER, QTime(15, 0)));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Itens(menu), (QStringList{QStringLiteral("&Abrir"), QStringLiteral("&Excluir"),
                                      QStringLiteral("&Marcador"), QStringLiteral("Mostrar &como")}));
  menu->close();
  EXPECT_EQ(vistos, (QList<int>{130, 131}));
  // Again on the first: the owner's items once, not twice.
  menu = MenuEm(Slot(TER, QTime(10, 0)));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Itens(menu).filter(QStringLiteral("Concluído")).size(), 1);
  Item(menu, QStringLiteral("Concluído"))->trigger();
  menu->close();
  EXPECT_EQ(Textos(respostas), QStringList{QStringLiteral("Não foi possível concluir")});
  EXPECT_EQ(Form.Erros, 1);

  Sch->OnEventPopupMenuPopup = [](TnSchedulerEventMenu &, const TnSchedulerEvent &) {
    throw EnErro(QStringLiteral("Sem menu"));
  };
  EXPECT_EQ(MenuEm(Slot(TER, QTime(10, 0))), nullptr);
  EXPECT_FALSE(Sch->EventMenu()->Menu()->isVisible());
  EXPECT_EQ(Textos(respostas).last(), QStringLiteral("Sem menu"));
}

// The owner's refusal before any popup: no menu, its text once; without it
// the empty area offers a new appointment and today.
TEST_P(SchedulerInteracaoBanco, ContextoRecusadoPeloDono) {
  TnRespostasRoteiro respostas;
  const QString direito = QStringLiteral("Não tem direito de agendar um compromisso para outro usuário");
  QList<bool> alvos;
  Sch->OnContextPopup = [&](const TnSchedulerAlvo &alvo) {
    alvos << alvo.EmEvento;
    throw EnErro(direito);
  };
  EXPECT_EQ(MenuEm(Slot(TER, QTime(10, 0))), nullptr);
  EXPECT_EQ(MenuEm(Slot(TER, QTime(12, 0))), nullptr);
  EXPECT_FALSE(Sch->EventMenu()->Menu()->isVisible());
  EXPECT_FALSE(Sch->MenuArea()->isVisible());
  EXPECT_EQ(alvos, (QList<bool>{true, false}));
  EXPECT_EQ(Textos(respostas), (QStringList{direito, direito}));
  EXPECT_EQ(Form.Erros, 2);

  Sch->OnContextPopup = nullptr;
  QMenu *menu = MenuEm(Slot(TER, QTime(12, 0)));
  ASSERT_EQ(menu, Sch->MenuArea());
  EXPECT_EQ(Itens(menu), (QStringList{QStringLiteral("&Novo Compromisso"), QStringLiteral("&Hoje")}));
  menu->close();
  // "Hoje" brings today's week into view.
  nDefinirRelogio(QDateTime(QDate(2025, 6, 18), QTime(10, 0)));
  Item(menu, QStringLiteral("&Hoje"))->trigger();
  nLiberarRelogio();
  EXPECT_TRUE(Sch->Modelo().DiasVisiveis().contains(QDate(2025, 6, 18)));
}

// A label and a state chosen in the event menu are posted; the menu ticks
// them on the next popup. An occurrence gets its changed occurrence.
TEST_P(SchedulerInteracaoBanco, MarcadorEMostrarComo) {
  const int pessoal = nSchedulerLabels().IndiceDaCor(0x00F0B070);
  ASSERT_GE(pessoal, 0);
  ASSERT_EQ(nSchedulerLabels().Item(pessoal).Legenda, QStringLiteral("Pessoal"));
  QMenu *menu = MenuEm(Slot(TER, QTime(10, 0)));
  ASSERT_NE(menu, nullptr);
  QMenu *marcador = Sch->EventMenu()->MenuMarcador();
  EXPECT_EQ(Item(menu, QStringLiteral("&Marcador"))->menu(), marcador);
  EXPECT_EQ(marcador->actions().size(), nSchedulerLabels().Quantidade() + 1);
  EXPECT_TRUE(Item(marcador, QStringLiteral("(Nenhum)"))->isChecked());
  Item(marcador, QStringLiteral("Pessoal"))->trigger();
  menu->close();
  EXPECT_EQ(Valor(QStringLiteral("LABELCOR"), 130).toLongLong(), 0x00F0B070);

  menu = MenuEm(Slot(TER, QTime(10, 0)));
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(Item(marcador, QStringLiteral("Pessoal"))->isChecked());
  EXPECT_FALSE(Item(marcador, QStringLiteral("(Nenhum)"))->isChecked());
  QMenu *estados = Sch->EventMenu()->MenuMostrarComo();
  EXPECT_EQ(Itens(estados), nLegendasEstado());
  EXPECT_TRUE(Item(estados, QStringLiteral("Ocupado"))->isChecked());
  Item(estados, QStringLiteral("Livre"))->trigger();
  menu->close();
  EXPECT_EQ(Valor(QStringLiteral("ESTADOTAREFA"), 130).toInt(), nesLivre);
  // "(Nenhum)" back to the default colour.
  menu = MenuEm(Slot(TER, QTime(10, 0)));
  ASSERT_NE(menu, nullptr);
  Item(marcador, QStringLiteral("(Nenhum)"))->trigger();
  menu->close();
  EXPECT_EQ(Valor(QStringLiteral("LABELCOR"), 130).toLongLong(), nLabelCorPadrao);

  menu = MenuEm(Slot(SEG, QTime(9, 0)));
  ASSERT_NE(menu, nullptr);
  Item(marcador, QStringLiteral("Pessoal"))->trigger();
  menu->close();
  auto r = AbrirSQL(QStringLiteral("select LABELCOR from AGENDATESTE where TIPOTAREFA = 4 and SEQAGENDAPAI = 120 "
                                   "and INDICERECORRENCIATAREFA = 0"));
  ASSERT_FALSE(r->Eof());
  EXPECT_EQ(r->Fields(0)->Value().toLongLong(), 0x00F0B070);
  EXPECT_EQ(Valor(QStringLiteral("LABELCOR"), 120).toLongLong(), nLabelCorPadrao);
  EXPECT_EQ(Form.Erros, 0);
}

// A double click: the owner's hook first, its refusal opens nothing; on an
// appointment the editor opens on it (an occurrence asks first); on an empty
// slot, on the all-day strip and through NovoEvento a new appointment.
TEST_P(SchedulerInteracaoBanco, DuploCliqueENovoCompromisso) {
  TnRespostasRoteiro respostas;
  QStringList passos;
  Sch->OnDblClick = [&](const TnSchedulerAlvo &alvo) {
    passos << (alvo.EmEvento ? alvo.Evento.Titulo : QStringLiteral("vazio"));
    if (passos.size() == 1)
      throw EnErro(QStringLiteral("Não tem direito de agendar um compromisso para outro usuário"));
  };
  {
    TnRoteiroForms forms; // none may open
    QTest::mouseDClick(Sch->Area(), Qt::LeftButton, {}, Slot(TER, QTime(10, 0)));
  }
  EXPECT_EQ(Textos(respostas),
            QStringList{QStringLiteral("Não tem direito de agendar um compromisso para outro usuário")});
  EXPECT_EQ(Form.Erros, 1);

  // The editor on the appointment; cancelled, nothing changes.
  TnSchedulerEvent aberto;
  auto cancelar = [&](QWidget *f) {
    auto *ed = qobject_cast<TnSchedulerEventEditorForm *>(f);
    EXPECT_NE(ed, nullptr);
    if (ed)
      aberto = ed->Evento();
    return nrsCancelar;
  };
  const QStringList antes = Linhas();
  {
    TnRoteiroForms forms;
    forms.Depois(cancelar);
    QTest::mouseDClick(Sch->Area(), Qt::LeftButton, {}, Slot(TER, QTime(10, 0)));
  }
  EXPECT_EQ(aberto.Id.toInt(), 130);
  EXPECT_EQ(passos, (QStringList{QStringLiteral("Cliente"), QStringLiteral("Cliente")}));
  // An occurrence: the occurrence-or-series question, then the editor.
  respostas.Responder(QStringLiteral("Série"));
  {
    TnRoteiroForms forms;
    forms.Depois(cancelar);
    QTest::mouseDClick(Sch->Area(), Qt::LeftButton, {}, Slot(SEG, QTime(9, 0)));
  }
  EXPECT_EQ(aberto.Tipo, ntePadraoSerie);
  EXPECT_EQ(Linhas(), antes);

  // An empty slot: a new appointment there, saved by OK.
  {
    TnRoteiroForms forms;
    forms.Depois([&](QWidget *f) {
      auto *ed = qobject_cast<TnSchedulerEventEditorForm *>(f);
      EXPECT_NE(ed, nullptr);
      if (!ed)
        return 0;
      aberto = ed->Evento();
      ed->teSubject->setText(QStringLiteral("Novo"));
      ed->btnOk->click();
      return 99;
    });
    QTest::mouseDClick(Sch->Area(), Qt::LeftButton, {}, Slot(QUA, QTime(11, 30)));
  }
  EXPECT_EQ(passos.last(), QStringLiteral("vazio"));
  EXPECT_TRUE(aberto.Id.isNull());
  EXPECT_EQ(aberto.Inicio, dh("05/03/2025 11:30"));
  EXPECT_EQ(aberto.Fim, dh("05/03/2025 12:00"));
  EXPECT_EQ(Linhas().filter(QStringLiteral(":0::-1:Novo:05/03 11:30:05/03 12:00")).size(), 1)
      << Linhas().join(' ').toStdString();

  // The all-day strip: an all-day appointment.
  Sch->RolarPara(QTime(0, 0)); // the first row just under the strip
  const QRect dia = Sch->RetanguloDoDia(QUA);
  const QRect slot = Sch->RetanguloDoSlot(QUA, QTime(0, 0));
  {
    TnRoteiroForms forms;
    forms.Depois(cancelar);
    // Between the day's header and the time grid.
    QTest::mouseDClick(Sch->Area(), Qt::LeftButton, {}, QPoint(dia.center().x(), slot.top() - 4));
  }
  EXPECT_TRUE(aberto.DiaInteiro());
  EXPECT_EQ(aberto.Inicio, dh("05/03/2025 00:00"));
  EXPECT_EQ(aberto.Fim, dh("06/03/2025 00:00"));

  // With no slot selected: 09:00 to 09:30 of the first selected day; the
  // area menu's "Novo Compromisso" does the same as NovoEvento.
  Sch->Modelo().SelecionarDia(QDate(2025, 3, 20));
  {
    TnRoteiroForms forms;
    forms.Depois(cancelar);
    Sch->NovoEvento();
  }
  EXPECT_EQ(aberto.Inicio, dh("20/03/2025 09:00"));
  EXPECT_EQ(aberto.Fim, dh("20/03/2025 09:30"));
  EXPECT_FALSE(aberto.DiaInteiro());
  Sch->Modelo().DefinirVisao(TnVisaoScheduler::Semanas);
  QTest::mouseClick(Sch->Area(), Qt::LeftButton, {}, Sch->RetanguloDoDia(QDate(2025, 3, 21)).center());
  {
    TnRoteiroForms forms;
    forms.Depois(cancelar);
    Item(Sch->MenuArea(), QStringLiteral("&Novo Compromisso"))->trigger();
  }
  EXPECT_TRUE(aberto.DiaInteiro());
  EXPECT_EQ(aberto.Inicio, dh("21/03/2025 00:00"));
  EXPECT_EQ(Form.Erros, 1);
}

// The date navigator's hooks run on its changes; what they raise is shown.
TEST_P(SchedulerInteracaoBanco, GanchosDoNavegador) {
  TnRespostasRoteiro respostas;
  int periodo = 0, selecao = 0;
  Sch->OnNavigatorPeriodChanged = [&] {
    ++periodo;
    throw EnErro(QStringLiteral("Período recusado"));
  };
  Sch->OnNavigatorSelectionChanged = [&] { ++selecao; };
  TnSchedulerDateNavigator *nav = Sch->DateNavigator();
  QTest::mouseClick(nav, Qt::LeftButton, {}, nav->SetaProxima().center());
  QTest::mouseClick(nav, Qt::LeftButton, {}, nav->RetanguloDoDia(QDate(2025, 4, 9)).center());
  EXPECT_EQ(periodo, 1);
  EXPECT_EQ(selecao, 1);
  EXPECT_EQ(Textos(respostas), QStringList{QStringLiteral("Período recusado")});
  EXPECT_EQ(Sch->Modelo().PrimeiroDiaSelecionado(), QDate(2025, 4, 9));
}

KIV_TESTE_BANCOS(SchedulerInteracaoBanco);

} // namespace

} // namespace test_schedulerinteracao
