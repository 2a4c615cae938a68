// The reminder list of the agenda, SQLite and PostgreSQL, offscreen, user 3
// logged in, the clock at Wednesday 05/03/2025 14:00: which appointments are
// listed, the selection texts, postponing (texts, units, all-day
// appointments, an occurrence), concluding one, several and all lines,
// opening a line in the editor, and the main menu's timer that shows it.
#include "nAgendaAvisos_U.h"
#include "nClientDataSet_U.h"
#include "nDialogos_U.h"
#include "nField_U.h"
#include "nFormModal_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nINIModuloCfg_U.h"
#include "nKivFMAgendaUsuario_U.h"
#include "nModulo_U.h"
#include "nPacotes_U.h"
#include "nQuery_U.h"
#include "nScheduler_U.h"
#include "nSchedulerViewModel_U.h"
#include "nTesteAgenda.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTimer_U.h"
#include "ncxSchedulerEventEditor_U.h"
#include "ncxSchedulerEventReminder_U.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

// This file's names, apart from those of the other test files built with it.
namespace test_agenda_lembrete {

namespace {

const QDateTime QUARTA_14H(QDate(2025, 3, 5), QTime(14, 0));
const QString SEMANAL = QStringLiteral("R1|W|1|0010000|0|0|0|N");

QDateTime dh(int dia, int mes, int hora, int minuto = 0) { return QDateTime(QDate(2025, mes, dia), QTime(hora, minuto)); }

using TnPasso = std::function<void(TncxSchedulerEventReminder &)>;

class AgendaLembrete : public TnTesteEscritorio {
protected:
  AgendaLembrete() : TnTesteEscritorio(3, QStringLiteral("ANA"), QUARTA_14H) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(FPasta.isValid());
    nDefinirPastaINIModuloCfg(FPasta.path());
    for (int u : {3, 5})
      Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (:c, :n)"),
                     QVariantList{u, QStringLiteral("U%1").arg(u)});
    nLimparGlobaisAgenda();
    FExibidorAnterior = nDefinirExibidorModal([this](QWidget *form) {
      if (auto *r = qobject_cast<TncxSchedulerEventReminder *>(form)) {
        ++Mostrado;
        r->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(r));
        if (Passo)
          Passo(*r);
        return 0;
      }
      if (auto *ed = qobject_cast<TncxSchedulerEventEditor *>(form)) {
        Editados << ed->teSubject->text();
        ed->btnCancel->click();
      }
      return 0;
    });
  }
  void TearDown() override {
    Form.reset();
    nDefinirExibidorModal(FExibidorAnterior);
    nConfig().SetLembreteSempreVisivel(false);
    nLimparGlobaisAgenda();
    nDefinirPastaINIModuloCfg(QString());
    TnTesteEscritorio::TearDown();
  }

  // The appointments of the acceptance: listed the open one of 04/03 and
  // the weekly series from 12/02 (12/02, 19/02, 26/02, 05/03); not listed a
  // concluded one, one still to start, one across two months and another
  // user's. The first row written is of March: the walk must still start
  // in January.
  static void Compromissos() {
    nGravarLinhaAgenda({.Seq = 1, .Inicio = dh(4, 3, 10), .Fim = dh(4, 3, 11), .Titulo = QStringLiteral("Aberto")});
    nGravarLinhaAgenda({.Seq = 3, .Inicio = dh(4, 3, 8), .Fim = dh(4, 3, 9), .Concluida = QStringLiteral("1"),
                        .Titulo = QStringLiteral("Concluído")});
    nGravarLinhaAgenda({.Seq = 4, .Inicio = dh(5, 3, 15), .Fim = dh(5, 3, 16), .Titulo = QStringLiteral("Depois")});
    nGravarLinhaAgenda({.Seq = 5, .Inicio = dh(30, 1, 10), .Fim = dh(2, 2, 10), .Titulo = QStringLiteral("Atravessa")});
    nGravarLinhaAgenda({.Seq = 6, .Dest = 5, .Inicio = dh(4, 3, 10), .Fim = dh(4, 3, 11),
                        .Titulo = QStringLiteral("De outro")});
    nGravarLinhaAgenda({.Seq = 2, .Inicio = dh(12, 2, 9), .Fim = dh(12, 2, 10), .Tipo = 1, .Info = SEMANAL,
                        .Titulo = QStringLiteral("Semanal")});
  }

  void Abrir() {
    Form = nAbrirFormTeste<TnKivFMAgendaUsuario>(QStringLiteral("TnKivDMAgendaUsuario"));
    ASSERT_TRUE(Form);
    Form->resize(1200, 800);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }

  // The agenda's "Lembrete" with `passo` run on the list while it is shown;
  // how many times it was shown.
  int Lembrete(TnPasso passo) {
    Passo = std::move(passo);
    const int antes = Mostrado;
    Form->actLembreteExecute();
    Passo = {};
    return Mostrado - antes;
  }

  static QStringList Linhas(const TncxSchedulerEventReminder &r) {
    QStringList l;
    for (int i = 0; i < r.Count(); ++i)
      l << r.Linha(i);
    return l;
  }
  static void Clicar(TncxSchedulerEventReminder &r, int linha, Qt::KeyboardModifiers mod = {}) {
    QTreeWidget *lista = r.cxMCListBox1;
    const QRect ret = lista->visualItemRect(lista->topLevelItem(linha));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, mod, ret.center());
  }
  static QAction *Item(TncxSchedulerEventReminder &r, const QString &texto) {
    for (QAction *a : r.PopupMenu->actions())
      if (a->text() == texto)
        return a;
    ADD_FAILURE() << "sem o item " << texto.toStdString();
    return nullptr;
  }
  static void Remarcar(TncxSchedulerEventReminder &r, int linha, const QString &texto) {
    Clicar(r, linha);
    r.cxComboBox->setCurrentText(texto);
    r.cxButton4->click();
  }
  static bool Habilitados(const TncxSchedulerEventReminder &r) {
    return r.cxButton1->isEnabled() && r.cxButton2->isEnabled() && r.cxButton3->isEnabled() &&
           r.cxButton4->isEnabled() && r.cxComboBox->isEnabled();
  }
  static bool Desabilitados(const TncxSchedulerEventReminder &r) {
    return !r.cxButton1->isEnabled() && !r.cxButton2->isEnabled() && !r.cxButton3->isEnabled() &&
           !r.cxButton4->isEnabled() && !r.cxComboBox->isEnabled();
  }

  // A row: "início-fim concluída" ("" when gone).
  static QString Row(int seq) {
    TnResultadoSQL t = AbrirSQL(
        QStringLiteral("select DATAHORAINICIO, DATAHORAFIM, CONCLUIDA from AGENDAUSUARIO where SEQAGENDA = :s"),
        QVariantList{seq});
    return t->IsEmpty() ? QString()
                        : t->Fields(0)->AsDateTime().toString(QStringLiteral("dd/MM HH:mm")) + QLatin1Char('-') +
                              t->Fields(1)->AsDateTime().toString(QStringLiteral("dd/MM HH:mm")) + QLatin1Char(' ') +
                              t->Fields(2)->AsString().trimmed();
  }
  // The exceptions of series 2: "índice tipo início-fim concluída".
  static QStringList Excecoes() {
    QStringList r;
    TnResultadoSQL t = AbrirSQL(QStringLiteral(
        "select INDICERECORRENCIATAREFA, TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, CONCLUIDA from AGENDAUSUARIO "
        "where SEQAGENDAPAI = 2 order by INDICERECORRENCIATAREFA"));
    for (t->First(); !t->Eof(); t->Next())
      r << QStringLiteral("%1 t%2 %3-%4 %5")
               .arg(t->Fields(0)->AsInteger())
               .arg(t->Fields(1)->AsInteger())
               .arg(t->Fields(2)->AsDateTime().toString(QStringLiteral("dd/MM HH:mm")),
                    t->Fields(3)->AsDateTime().toString(QStringLiteral("HH:mm")), t->Fields(4)->AsString().trimmed());
    return r;
  }

  QTemporaryDir FPasta;
  TnPtrForm<TnKivFMAgendaUsuario> Form;
  TnExibidorModal FExibidorAnterior;
  TnPasso Passo;
  int Mostrado = 0;
  QStringList Editados;
};

// ---------------------------------------------------------------- the list

TEST_P(AgendaLembrete, ListaOsCompromissosAbertosQueJaComecaram) {
  Compromissos();
  Abrir();
  QStringList linhas, ids, inicios;
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) {
              linhas = Linhas(r);
              ids = r.StringList();
              inicios = r.StringListData();
              EXPECT_EQ(r.objectName(), QStringLiteral("frmLembrete"));
              EXPECT_EQ(r.parent(), Form.get());
              EXPECT_EQ(r.windowTitle(), QStringLiteral("Lembrete"));
              EXPECT_FALSE(r.SempreVisivel());
              // Nothing selected yet.
              EXPECT_EQ(r.LblInfo->text(), QStringLiteral("Selecione um compromisso..."));
              EXPECT_TRUE(Desabilitados(r));
              EXPECT_EQ(r.cxComboBox->currentText(), QStringLiteral("5 minutos"));
              EXPECT_EQ(r.cxComboBox->count(), 16);
              EXPECT_EQ(r.cxMCListBox1->headerItem()->text(0), QStringLiteral("Assunto"));
              EXPECT_EQ(r.cxMCListBox1->headerItem()->text(1), QStringLiteral("Conclusão prevista para"));
            }),
            1);
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("Semanal#12/02/2025 10:00"), QStringLiteral("Semanal#19/02/2025 10:00"),
                                 QStringLiteral("Semanal#26/02/2025 10:00"), QStringLiteral("Aberto#04/03/2025 11:00"),
                                 QStringLiteral("Semanal#05/03/2025 10:00")}));
  EXPECT_EQ(ids, (QStringList{"2", "2", "2", "1", "2"}));
  EXPECT_EQ(inicios, (QStringList{"12/02/2025 09:00:00", "19/02/2025 09:00:00", "26/02/2025 09:00:00",
                                  "04/03/2025 10:00:00", "05/03/2025 09:00:00"}));
  // Freed when it closed.
  EXPECT_FALSE(Form->findChild<TncxSchedulerEventReminder *>());
}

TEST_P(AgendaLembrete, BordasDosMeses) {
  // An all-day appointment of 31/01 ends at 00:00 of 01/02 and is listed;
  // an empty conclusion counts as open; one ending at 00:00 of the next
  // month is not inside its month.
  nGravarLinhaAgenda({.Seq = 1, .Inicio = dh(31, 1, 0), .Fim = dh(1, 2, 0), .Titulo = QStringLiteral("Dia 31"),
                      .Opcoes = 1});
  nGravarLinhaAgenda({.Seq = 2, .Inicio = dh(10, 2, 8), .Fim = dh(10, 2, 9), .Concluida = QString(),
                      .Titulo = QStringLiteral("Sem conclusão")});
  nGravarLinhaAgenda({.Seq = 3, .Inicio = dh(28, 2, 23), .Fim = dh(1, 3, 0), .Titulo = QStringLiteral("Vira o mês")});
  Abrir();
  QStringList linhas;
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) { linhas = Linhas(r); }), 1);
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("Dia 31#01/02/2025 00:00"),
                                 QStringLiteral("Sem conclusão#10/02/2025 09:00")}));
}

// A series counts by its rows whatever their state: of a concluded weekly
// series only its changed occurrence still open is listed (at its own
// time); of an open one a concluded changed occurrence hides its position.
TEST_P(AgendaLembrete, ExcecoesDecidemAsOcorrenciasDaSerie) {
  nGravarLinhaAgenda({.Seq = 1, .Inicio = dh(12, 2, 9), .Fim = dh(12, 2, 10), .Concluida = QStringLiteral("1"),
                      .Tipo = 1, .Info = SEMANAL, .Titulo = QStringLiteral("Fechada")});
  nGravarLinhaAgenda({.Seq = 2, .Inicio = dh(20, 2, 14), .Fim = dh(20, 2, 15), .Pai = 1, .Tipo = 4, .Indice = 1,
                      .Titulo = QStringLiteral("Fechada movida")});
  nGravarLinhaAgenda({.Seq = 3, .Inicio = dh(12, 2, 11), .Fim = dh(12, 2, 12), .Tipo = 1, .Info = SEMANAL,
                      .Titulo = QStringLiteral("Aberta")});
  nGravarLinhaAgenda({.Seq = 4, .Inicio = dh(19, 2, 11), .Fim = dh(19, 2, 12), .Concluida = QStringLiteral("1"),
                      .Pai = 3, .Tipo = 4, .Indice = 1, .Titulo = QStringLiteral("Aberta")});
  Abrir();
  QStringList linhas;
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) { linhas = Linhas(r); }), 1);
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("Aberta#12/02/2025 12:00"),
                                 QStringLiteral("Fechada movida#20/02/2025 15:00"),
                                 QStringLiteral("Aberta#26/02/2025 12:00"), QStringLiteral("Aberta#05/03/2025 12:00")}));
}

TEST_P(AgendaLembrete, UsuarioSemLinhaNaoVeOLembrete) {
  // Another user's, a concluded one, one still to start today, one of
  // tomorrow.
  nGravarLinhaAgenda({.Seq = 1, .Dest = 5, .Inicio = dh(4, 3, 10), .Fim = dh(4, 3, 11)});
  nGravarLinhaAgenda({.Seq = 2, .Inicio = dh(4, 3, 10), .Fim = dh(4, 3, 11), .Concluida = QStringLiteral("1")});
  nGravarLinhaAgenda({.Seq = 3, .Inicio = dh(5, 3, 15), .Fim = dh(5, 3, 16)});
  nGravarLinhaAgenda({.Seq = 4, .Inicio = dh(6, 3, 9), .Fim = dh(6, 3, 10)});
  Abrir();
  // "Lembrete" says that the list is empty.
  TnRespostasRoteiro respostas;
  EXPECT_EQ(Lembrete([](TncxSchedulerEventReminder &) { ADD_FAILURE() << "mostrado sem linhas"; }), 0);
  Con().Executar(QStringLiteral("delete from AGENDAUSUARIO"));
  EXPECT_EQ(Lembrete({}), 0);
  const QString vazia = QStringLiteral("Nenhum compromisso iniciado.");
  EXPECT_EQ(Textos(respostas), QStringList({vazia, vazia}));
}

// ---------------------------------------------------------------- selection

TEST(AgendaLembreteTexto, HorarioDeInicio) {
  const struct {
    QDateTime Inicio;
    const char *Texto;
  } casos[] = {
      {dh(5, 3, 14, 30), "Horário Início: Quarta-Feira, 5 de Março de 2025 14:30"},
      {dh(3, 2, 9), "Horário Início: Segunda-Feira, 3 de Fervereiro de 2025 09:00"},
      {dh(12, 10, 0, 5), "Horário Início: Domingo, 12 de Outrubro de 2025 00:05"},
      {dh(27, 12, 23, 59), "Horário Início: Sábado, 27 de Dezembro de 2025 23:59"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(TncxSchedulerEventReminder::TextoInicio(c.Inicio), QString::fromUtf8(c.Texto));
}

TEST_P(AgendaLembrete, SelecaoEMenu) {
  Compromissos();
  Abrir();
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) {
              // The menu's items from the third on need a selection.
              emit r.PopupMenu->aboutToShow();
              for (int i = 2; i < r.PopupMenu->actions().size(); ++i)
                EXPECT_FALSE(r.PopupMenu->actions()[i]->isEnabled()) << i;
              EXPECT_TRUE(r.PopupMenu->actions()[0]->isEnabled());

              Clicar(r, 4);
              EXPECT_EQ(r.LblInfo->text(), QStringLiteral("Horário Início: Quarta-Feira, 5 de Março de 2025 09:00"));
              EXPECT_EQ(r.LblTitulo->text(), QStringLiteral("Semanal"));
              EXPECT_TRUE(r.Image1->isVisible());
              EXPECT_TRUE(Habilitados(r));
              emit r.PopupMenu->aboutToShow();
              for (int i = 2; i < r.PopupMenu->actions().size(); ++i)
                EXPECT_TRUE(r.PopupMenu->actions()[i]->isEnabled()) << i;

              Clicar(r, 3, Qt::ControlModifier);
              EXPECT_EQ(r.LblInfo->text(), QStringLiteral("2 compromissos selecionados"));
              EXPECT_TRUE(r.LblTitulo->text().isEmpty());
              EXPECT_FALSE(r.Image1->isVisible());

              Item(r, QStringLiteral("&Selecionar Todos"))->trigger();
              EXPECT_EQ(r.LblInfo->text(), QStringLiteral("5 compromisso(s) selecionado(s)."));
              EXPECT_TRUE(Habilitados(r));

              Item(r, QStringLiteral("&Retirar Seleção"))->trigger();
              EXPECT_EQ(r.LblInfo->text(), QStringLiteral("0 compromisso(s) selecionado(s)."));
              EXPECT_TRUE(Desabilitados(r));
              EXPECT_FALSE(r.Image1->isVisible());

              // Esc closes it.
              QTest::keyClick(&r, Qt::Key_Escape);
              EXPECT_FALSE(r.isVisible());
            }),
            1);
}

// ---------------------------------------------------------------- postponing

TEST_P(AgendaLembrete, RemarcarPorTextoEUnidade) {
  Compromissos();
  Abrir();
  TnRespostasRoteiro respostas;
  const struct {
    const char *Texto;
    const char *Mensagem; // empty: moved
    const char *Linha;    // row 1 afterwards
  } casos[] = {
      {"abc", "Valor 'abc' é inválido para remarcar compromisso(s).", "04/03 10:00-04/03 11:00 0"},
      {"-1", "Valor '-1' é inválido para remarcar compromisso(s).", "04/03 10:00-04/03 11:00 0"},
      {"x minutos", "Valor 'x' é inválido para remarcar compromisso(s).", "04/03 10:00-04/03 11:00 0"},
      {"-5", "", "04/03 09:55-04/03 10:55 0"},
      {"7 min", "", "04/03 10:02-04/03 11:02 0"},
      {"2 horas", "", "04/03 12:02-04/03 13:02 0"},
      {"1 semana", "", "11/03 12:02-11/03 13:02 0"},
  };
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) {
              for (const auto &c : casos) {
                SCOPED_TRACE(c.Texto);
                const qsizetype antes = respostas.Perguntas().size();
                Remarcar(r, 3, QString::fromUtf8(c.Texto));
                const QStringList novas = Textos(respostas).mid(antes);
                EXPECT_EQ(novas, *c.Mensagem ? QStringList{QString::fromUtf8(c.Mensagem)} : QStringList{});
                EXPECT_EQ(Row(1), QString::fromUtf8(c.Linha));
                if (QByteArray(c.Texto) != "1 semana") {
                  // The line stays where it was, selected again.
                  ASSERT_EQ(r.Count(), 5);
                  EXPECT_TRUE(r.cxMCListBox1->topLevelItem(3)->isSelected());
                  EXPECT_EQ(r.LblTitulo->text(), QStringLiteral("Aberto"));
                }
              }
              // A week later it has not started yet.
              EXPECT_EQ(Linhas(r).filter(QStringLiteral("Aberto")), QStringList{});
            }),
            1);
}

TEST_P(AgendaLembrete, RemarcarCompromissoDeDiaInteiro) {
  nGravarLinhaAgenda({.Seq = 1, .Inicio = dh(3, 3, 0), .Fim = dh(4, 3, 0), .Titulo = QStringLiteral("Dia todo"),
                      .Opcoes = 1});
  Abrir();
  TnRespostasRoteiro respostas;
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) {
              ASSERT_EQ(r.Count(), 1);
              Remarcar(r, 0, QStringLiteral("1 hora"));
              Remarcar(r, 0, QStringLiteral("10 minutos"));
              EXPECT_EQ(Textos(respostas),
                        (QStringList{QStringLiteral("Compromisso de dia inteiro não pode ser remarcado em horas."),
                                     QStringLiteral("Compromisso de dia inteiro não pode ser remarcado em minutos.")}));
              EXPECT_EQ(Row(1), QStringLiteral("03/03 00:00-04/03 00:00 0"));
              Remarcar(r, 0, QStringLiteral("1 dia"));
              EXPECT_EQ(Row(1), QStringLiteral("04/03 00:00-05/03 00:00 0"));
              EXPECT_EQ(respostas.Perguntas().size(), 2);
            }),
            1);
}

TEST_P(AgendaLembrete, RemarcarOcorrenciaGravaExcecao) {
  Compromissos();
  Abrir();
  TnRespostasRoteiro respostas;
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) {
              Remarcar(r, 2, QStringLiteral("1 dia"));
              EXPECT_EQ(Linhas(r).value(2), QStringLiteral("Semanal#27/02/2025 10:00"));
            }),
            1);
  EXPECT_EQ(Excecoes(), QStringList{QStringLiteral("2 t4 27/02 09:00-10:00 0")});
  EXPECT_EQ(Row(2), QStringLiteral("12/02 09:00-12/02 10:00 0"));
  TnResultadoSQL padrao = AbrirSQL(QStringLiteral("select INFORECORRENCIATAREFA, TIPOTAREFA from AGENDAUSUARIO where SEQAGENDA = 2"));
  EXPECT_EQ(padrao->Fields(0)->AsString(), SEMANAL);
  EXPECT_EQ(padrao->Fields(1)->AsInteger(), 1);
  EXPECT_TRUE(Textos(respostas).isEmpty()) << Textos(respostas).join('|').toStdString();
}

// Today's occurrence of the Wednesday series moved to tomorrow leaves the
// list at once and stays out when the list is built again (the exception
// row of tomorrow stands for it).
TEST_P(AgendaLembrete, OcorrenciaRemarcadaSaiDaLista) {
  Compromissos();
  Abrir();
  TnRespostasRoteiro respostas;
  const QString hoje = QStringLiteral("Semanal#05/03/2025 10:00");
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) {
              ASSERT_EQ(Linhas(r).value(4), hoje);
              Remarcar(r, 4, QStringLiteral("1 dia"));
              EXPECT_FALSE(Linhas(r).contains(hoje)) << Linhas(r).join('|').toStdString();
              EXPECT_EQ(r.Count(), 4);
            }),
            1);
  EXPECT_EQ(Excecoes(), QStringList{QStringLiteral("3 t4 06/03 09:00-10:00 0")});
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) { EXPECT_FALSE(Linhas(r).contains(hoje)); }), 1);
  EXPECT_TRUE(Textos(respostas).isEmpty()) << Textos(respostas).join('|').toStdString();
}

// A line whose appointment went meanwhile (another workstation deleted it):
// "&Concluir", "&Remarcar" and "Abrir &Item" on it say why nothing was done
// and the list is built again without it.
TEST_P(AgendaLembrete, LinhaQueSumiuDizPorque) {
  const QString aviso =
      QStringLiteral("Este compromisso não está mais na agenda: foi alterado ou excluído. A lista foi atualizada.");
  const std::function<void(TncxSchedulerEventReminder &)> acoes[] = {
      [](TncxSchedulerEventReminder &r) { r.cxButton2->click(); },
      [](TncxSchedulerEventReminder &r) {
        r.cxComboBox->setCurrentText(QStringLiteral("1 hora"));
        r.cxButton4->click();
      },
      [](TncxSchedulerEventReminder &r) { r.cxButton3->click(); }};
  int n = 0;
  for (const auto &acao : acoes) {
    SCOPED_TRACE(n);
    const int seq = 30 + n++;
    nGravarLinhaAgenda({.Seq = seq, .Inicio = dh(4, 3, 9), .Fim = dh(4, 3, 10), .Titulo = QStringLiteral("Some")});
    Abrir();
    TnRespostasRoteiro respostas;
    EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) {
                ASSERT_EQ(r.Count(), 1);
                Clicar(r, 0);
                Con().Executar(QStringLiteral("delete from AGENDAUSUARIO where SEQAGENDA = :s"), QVariantList{seq});
                acao(r);
                EXPECT_EQ(r.Count(), 0);
              }),
              1);
    EXPECT_EQ(Textos(respostas), QStringList{aviso});
    EXPECT_TRUE(Editados.isEmpty());
    Form.reset();
  }
}

// ---------------------------------------------------------------- concluding

TEST_P(AgendaLembrete, ConcluirVariasLinhasPulaAQueSumiu) {
  for (int dia : {3, 4, 5})
    nGravarLinhaAgenda({.Seq = 20 + dia, .Inicio = dh(dia, 3, 9), .Fim = dh(dia, 3, 10),
                        .Titulo = QStringLiteral("Dia %1").arg(dia)});
  Abrir();
  TnRespostasRoteiro respostas;
  QList<int> progresso;
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) {
              ASSERT_EQ(r.Count(), 3);
              QObject::connect(r.Gauge, &QProgressBar::valueChanged, [&](int v) { progresso << v; });
              Item(r, QStringLiteral("&Selecionar Todos"))->trigger();
              Con().Executar(QStringLiteral("delete from AGENDAUSUARIO where SEQAGENDA = 25"));
              r.cxButton2->click();
              EXPECT_FALSE(r.Gauge->isVisible());
              EXPECT_EQ(r.Count(), 0);
              EXPECT_EQ(r.LblInfo->text(), QStringLiteral("0 compromisso(s) selecionado(s)."));
              EXPECT_TRUE(Desabilitados(r));
            }),
            1);
  progresso.removeAll(0); // the gauge put back at 0 first
  EXPECT_EQ(progresso, (QList<int>{33, 66, 100}));
  EXPECT_EQ(Row(23), QStringLiteral("03/03 09:00-03/03 10:00 1"));
  EXPECT_EQ(Row(24), QStringLiteral("04/03 09:00-04/03 10:00 1"));
  EXPECT_EQ(Row(25), QString());
  EXPECT_TRUE(Textos(respostas).isEmpty()) << Textos(respostas).join('|').toStdString();
}

TEST_P(AgendaLembrete, ConcluirUmaOcorrenciaPerguntaASerie) {
  Compromissos();
  Abrir();
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Ocorrência"));
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) {
              Clicar(r, 1);
              r.cxButton2->click();
              EXPECT_EQ(r.Count(), 4);
              EXPECT_FALSE(Linhas(r).contains(QStringLiteral("Semanal#19/02/2025 10:00")));
            }),
            1);
  EXPECT_EQ(Textos(respostas), QStringList{QStringLiteral("é um compromisso recorrente. Deseja concluir a série de "
                                                          "compromisso ou só esta ocorrência?")});
  EXPECT_EQ(Excecoes(), QStringList{QStringLiteral("1 t4 19/02 09:00-10:00 1")});
}

TEST_P(AgendaLembrete, ConcluirTudoEFecha) {
  Compromissos();
  Abrir();
  TnRespostasRoteiro respostas;
  QList<int> progresso;
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) {
              QObject::connect(r.Gauge, &QProgressBar::valueChanged, [&](int v) { progresso << v; });
              Clicar(r, 0);
              r.cxButton1->click();
              EXPECT_FALSE(r.isVisible());
              EXPECT_FALSE(r.Gauge->isVisible());
            }),
            1);
  progresso.removeAll(0);
  EXPECT_EQ(progresso, (QList<int>{20, 40, 60, 80, 100}));
  EXPECT_EQ(Row(1), QStringLiteral("04/03 10:00-04/03 11:00 1"));
  EXPECT_EQ(Excecoes(), (QStringList{QStringLiteral("0 t4 12/02 09:00-10:00 1"), QStringLiteral("1 t4 19/02 09:00-10:00 1"),
                                     QStringLiteral("2 t4 26/02 09:00-10:00 1"), QStringLiteral("3 t4 05/03 09:00-10:00 1")}));
  EXPECT_TRUE(Textos(respostas).isEmpty()) << Textos(respostas).join('|').toStdString();
  // Nothing left to remind.
  EXPECT_EQ(Lembrete({}), 0);
}

// ---------------------------------------------------------------- opening, staying on top

TEST_P(AgendaLembrete, AbrirItemNoEditorDeixaDeFicarPorCima) {
  Compromissos();
  nConfig().SetLembreteSempreVisivel(true);
  Abrir();
  EXPECT_EQ(Lembrete([&](TncxSchedulerEventReminder &r) {
              EXPECT_TRUE(r.SempreVisivel());
              ASSERT_TRUE(r.window()->windowHandle());
              EXPECT_TRUE(r.window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
              Clicar(r, 3);
              r.cxButton3->click();
              EXPECT_FALSE(r.SempreVisivel());
              EXPECT_FALSE(r.window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
              // The appointment was selected on the agenda and opened.
              const TnSchedulerEvent *sel = Form->cxScheduler()->Modelo().PrimeiroEventoSelecionado();
              ASSERT_TRUE(sel);
              EXPECT_EQ(sel->Id.toInt(), 1);
              // Still a normal window afterwards.
              r.SetSempreVisivel(true);
              EXPECT_FALSE(r.SempreVisivel());
              EXPECT_EQ(r.Count(), 5);
            }),
            1);
  EXPECT_EQ(Editados, QStringList{QStringLiteral("Aberto")});
}

// ---------------------------------------------------------------- the main menu's timer

// The main menu's timer, every 30 seconds: the list opens by itself on the
// first tick after an appointment starts, with or without the agenda form
// open; a list the user closed comes back for the next appointment that
// starts, else five minutes later; a list already open gets no second one.
TEST_P(AgendaLembrete, TimerDoMenuMostraOLembrete) {
  nGravarLinhaAgenda({.Seq = 1, .Inicio = dh(5, 3, 14, 10), .Fim = dh(5, 3, 15), .Titulo = QStringLiteral("Logo")});
  nGravarLinhaAgenda({.Seq = 2, .Inicio = dh(5, 3, 14, 20), .Fim = dh(5, 3, 14, 50), .Titulo = QStringLiteral("Outro")});
  TnFrmMenuKorvane menu;
  menu.Inicializar();
  nKivReiniciarAvisosAgenda();
  const auto restaurar = qScopeGuard([] {
    nDefinirPodeAbrirPacote({});
    nKivReiniciarAvisosAgenda();
  });
  TnTimer *timer = nTimerMenuPrincipal();
  ASSERT_TRUE(timer);
  timer->SetOnTimer([](QObject *) { ExibirAvisosAgenda(); });
  timer->SetEnabled(true);
  EXPECT_EQ(PegarTempoAtualizaAgenda(), 30000);

  // Each tick at its moment: the lines of the list it showed ("" none), the
  // timer off while it is up, the agenda form it belongs to.
  QPointer<QWidget> dono;
  bool daAgenda = false, visivel = true, ligado = true;
  auto tique = [&](const QDateTime &momento) {
    nDefinirRelogio(momento);
    QStringList linhas;
    dono = nullptr;
    daAgenda = false;
    visivel = true;
    Passo = [&](TncxSchedulerEventReminder &r) {
      ligado = timer->Enabled();
      linhas = Linhas(r);
      dono = r.parentWidget();
      daAgenda = qobject_cast<TnKivFMAgendaUsuario *>(dono.data());
      visivel = dono && dono->isVisible();
      // A tick while the list is open shows no second one.
      timer->Disparar();
    };
    const int antes = Mostrado;
    timer->Disparar();
    Passo = {};
    EXPECT_TRUE(timer->Enabled());
    return Mostrado == antes ? QString() : linhas.join(QLatin1Char('|'));
  };
  const QString logo = QStringLiteral("Logo#05/03/2025 15:00");
  const QString ambos = logo + QStringLiteral("|Outro#05/03/2025 14:50");
  TnRespostasRoteiro respostas;
  // No agenda form open: an agenda form made for it, not shown, holds the
  // list and goes with it.
  EXPECT_EQ(tique(dh(5, 3, 14, 9)), QString());
  EXPECT_EQ(tique(dh(5, 3, 14, 10).addSecs(25)), logo);
  EXPECT_FALSE(ligado);
  EXPECT_TRUE(daAgenda);
  EXPECT_FALSE(visivel);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dono);
  // Closed by the user: not again for the same appointment...
  EXPECT_EQ(tique(dh(5, 3, 14, 11)), QString());
  EXPECT_EQ(tique(dh(5, 3, 14, 15)), QString());
  // ... but for the next one to start, and five minutes later.
  EXPECT_EQ(tique(dh(5, 3, 14, 20).addSecs(10)), ambos);
  EXPECT_EQ(tique(dh(5, 3, 14, 25)), QString());
  EXPECT_EQ(tique(dh(5, 3, 14, 25).addSecs(20)), ambos);

  // With the agenda form open, the list is that form's.
  Abrir();
  EXPECT_EQ(tique(dh(5, 3, 14, 31)), ambos);
  EXPECT_EQ(dono.data(), Form.get());
  EXPECT_TRUE(visivel);
  Form->close();
  Form.reset();
  // The table out of reach: the tick shows nothing, raises nothing, and
  // asks again on the next one.
  Con().Executar(QStringLiteral("alter table AGENDAUSUARIO rename to AGENDAUSUARIO2"));
  EXPECT_NO_THROW(EXPECT_EQ(tique(dh(5, 3, 14, 40)), QString()));
  Con().Executar(QStringLiteral("alter table AGENDAUSUARIO2 rename to AGENDAUSUARIO"));
  EXPECT_EQ(tique(dh(5, 3, 14, 41)), ambos);
  // Both concluded: nothing to remind.
  Con().Executar(QStringLiteral("update AGENDAUSUARIO set CONCLUIDA = '1'"));
  EXPECT_EQ(tique(dh(5, 3, 14, 47)), QString());
  EXPECT_TRUE(Textos(respostas).isEmpty()) << Textos(respostas).join('|').toStdString();
}

KIV_TESTE_BANCOS(AgendaLembrete);

} // namespace

} // namespace test_agenda_lembrete
