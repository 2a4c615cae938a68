// The appointment editor and the recurrence dialog, driven through a test
// shower of modal forms and scripted answers: rules stored and shown again,
// the order of the hooks on OK, refusals that keep the editor open, the
// occurrence-or-series question, exceptions discarded when a series changes,
// the label combo, all-day appointments and the process's editor class.
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFormModal_U.h"
#include "nQuery_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerEventEditorForm_U.h"
#include "nSchedulerLabels_U.h"
#include "nSchedulerRecurrenceDialog_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteScheduler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QApplication>
#include <QTest>
#include <QTimer>

// This file's names, apart from those of the other test files built with it.
namespace test_schedulereditor {

namespace {

TnSchedulerEventEditorForm *Editor(QWidget *f) {
  auto *e = qobject_cast<TnSchedulerEventEditorForm *>(f);
  EXPECT_NE(e, nullptr) << f->metaObject()->className();
  return e;
}
TnSchedulerRecurrenceDialog *Dialogo(QWidget *f) {
  auto *d = qobject_cast<TnSchedulerRecurrenceDialog *>(f);
  EXPECT_NE(d, nullptr) << f->metaObject()->className();
  return d;
}

// Types the subject and presses OK.
std::function<int(QWidget *)> Digitar(const QString &titulo) {
  return [titulo](QWidget *f) {
    auto *ed = Editor(f);
    ed->teSubject->setText(titulo);
    ed->btnOk->click();
    return 99;
  };
}

// The texts of the messages and questions shown.
QStringList Textos(const TnRespostasRoteiro &r) {
  QStringList t;
  for (const TnPerguntaDialogo &p : r.Perguntas())
    t << p.Texto;
  return t;
}

const QString MSG_FIM_ANTES = QStringLiteral("A data final deve ser igual ou posterior à data inicial.");
const QString MSG_DESCARTAR =
    QStringLiteral("As ocorrências alteradas desta série serão descartadas. Deseja continuar?");
const QString MSG_SERIE =
    QStringLiteral("Este compromisso faz parte de uma série. Deseja abrir só esta ocorrência ou a série inteira?");

// An editor that writes down its hooks and may refuse.
class TnEditorTeste : public TnSchedulerEventEditorForm {
  Q_OBJECT
public:
  QStringList *Log = nullptr;
  bool Recusar = false;
  void IsValid() override {
    if (Log)
      *Log << QStringLiteral("IsValid");
    if (Recusar)
      throw EnErro(QStringLiteral("Recusado pelo teste"));
    TnSchedulerEventEditorForm::IsValid();
  }
  void UpdateEventValuesFromControls() override {
    if (Log)
      *Log << QStringLiteral("UpdateEventValuesFromControls");
    TnSchedulerEventEditorForm::UpdateEventValuesFromControls();
  }
};

class SchedulerEditorBanco : public TnTesteAgendaBanco {
protected:
  void SetUp() override {
    TnTesteAgendaBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // The weekly series 120 and a single appointment.
    nIncluirCompromissoTeste(Con(), 130, QStringLiteral("Cliente"), QDateTime(QDate(2025, 3, 4), QTime(10, 0)),
                             QDateTime(QDate(2025, 3, 4), QTime(11, 0)));
    FDM = nCriarTeste<TnDMClientDataSet>(QStringLiteral("TnTstDMAgenda"));
    ASSERT_TRUE(FDM);
    FDM->nClientDataSet()->Open();
    nMapearAgenda(S);
    S.CamposPersonalizados = {QStringLiteral("CONCLUIDA")};
    S.DefinirFonte(FDM.get());
  }
  void TearDown() override {
    S.DefinirFonte(static_cast<TnDMClientDataSet *>(nullptr));
    FDM.reset();
    TnTesteAgendaBanco::TearDown();
  }

  // "seq:tipo:pai:indice:titulo:regra" of every stored row.
  static QStringList Linhas() { return nLinhasAgendaTeste({QStringLiteral("INFORECORRENCIATAREFA")}); }
  TnSchedulerEvent Evento(int id) const {
    for (const TnSchedulerEvent &e : S.Eventos())
      if (e.Id.toInt() == id)
        return e;
    ADD_FAILURE() << "sem o compromisso " << id;
    return {};
  }
  TnSchedulerEvent Ocorrencia(int indice) const {
    for (const TnSchedulerEvent &e : S.GetEvents(dh("01/03/2025 00:00"), dh("01/04/2025 00:00")))
      if (e.IdPai.toInt() == 120 && e.IndiceRecorrencia == indice)
        return e;
    ADD_FAILURE() << "sem a ocorrência " << indice;
    return {};
  }
  // Runs an editor of class T on the appointment, `passo` acting on it.
  template <class T = TnSchedulerEventEditorForm>
  int Executar(const TnSchedulerEvent &e, const TnRoteiroForms::TnPasso &passo,
               const std::function<void(T &)> &preparar = {}) {
    TnRoteiroForms forms;
    forms.Depois(passo);
    T editor;
    editor.Definir(S, e);
    if (preparar)
      preparar(editor);
    return editor.Executar();
  }

  TnPtrTeste<TnDMClientDataSet> FDM;
  TnSchedulerDBStorage S;
};

// A weekly rule set in the dialog is stored in its text, the start moved to
// its first date; the dialog opened again shows the same choices.
TEST_P(SchedulerEditorBanco, RegraSemanalGravadaEMostradaDeNovo) {
  TnRespostasRoteiro respostas;
  const QStringList antes = Linhas();
  TnRoteiroForms forms;
  forms
      .Depois([](QWidget *f) {
        auto *ed = Editor(f);
        EXPECT_EQ(ed->windowTitle(), QStringLiteral("Compromisso"));
        EXPECT_TRUE(ed->btnRecurrence->isEnabled());
        ed->btnRecurrence->click();
        EXPECT_EQ(ed->deStart->text(), QStringLiteral("05/03/2025")); // Tuesday moved to Wednesday
        EXPECT_EQ(ed->teStart->text(), QStringLiteral("10:00"));
        EXPECT_EQ(ed->deEnd->text(), QStringLiteral("05/03/2025"));
        EXPECT_EQ(ed->teEnd->text(), QStringLiteral("11:00"));
        ed->btnOk->click();
        return 99;
      })
      .Depois([](QWidget *f) {
        auto *d = Dialogo(f);
        EXPECT_FALSE(d->lbUnknown->isVisibleTo(d));
        EXPECT_FALSE(d->btnRemove->isEnabled()); // not a series yet
        EXPECT_EQ(d->deRangeStart->text(), QStringLiteral("04/03/2025"));
        d->rbWeekly->setChecked(true);
        d->seWeeklyInterval->setValue(2);
        for (int i = 0; i < 7; ++i)
          d->cbDays[i]->setChecked(i == 0 || i == 2);
        d->rbEndAfter->setChecked(true);
        d->seOccurrences->setValue(6);
        d->btnOk->click();
        return 99;
      });
  EXPECT_TRUE(AbrirEditorEvento(S, Evento(130)));
  EXPECT_EQ(forms.Classes, QStringList({"TnSchedulerEventEditorForm", "TnSchedulerRecurrenceDialog"}));
  QStringList depois = antes;
  depois[1] = QStringLiteral("130:1::-1:Cliente:R1|W|2|1010000|0|0|0|C6");
  EXPECT_EQ(Linhas(), depois);
  EXPECT_TRUE(Textos(respostas).isEmpty()) << Textos(respostas).join('|').toStdString();
  auto r = AbrirSQL(QStringLiteral("select DATAHORAINICIO, DATAHORAFIM from AGENDATESTE where SEQAGENDA = 130"));
  EXPECT_EQ(r->Fields(0)->AsDateTime(), QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
  EXPECT_EQ(r->Fields(1)->AsDateTime(), QDateTime(QDate(2025, 3, 5), QTime(11, 0)));
  // Mondays and Wednesdays of every other week: 05/03, 17/03, 19/03, ...
  const auto marco = S.GetEvents(dh("01/03/2025 00:00"), dh("01/04/2025 00:00"));
  QStringList dias;
  for (const TnSchedulerEvent &e : marco)
    if (e.Id.toInt() == 130)
      dias << e.Inicio.toString(QStringLiteral("dd/MM"));
  EXPECT_EQ(dias, QStringList({"05/03", "17/03", "19/03", "31/03"}));

  TnRoteiroForms deNovo;
  deNovo
      .Depois([](QWidget *f) {
        auto *ed = Editor(f);
        ed->btnRecurrence->click();
        ed->btnCancel->click();
        return 99;
      })
      .Depois([](QWidget *f) {
        auto *d = Dialogo(f);
        EXPECT_TRUE(d->rbWeekly->isChecked());
        EXPECT_EQ(d->seWeeklyInterval->value(), 2);
        QString dias;
        for (QCheckBox *c : d->cbDays)
          dias += c->isChecked() ? u'1' : u'0';
        EXPECT_EQ(dias, QStringLiteral("1010000"));
        EXPECT_TRUE(d->rbEndAfter->isChecked());
        EXPECT_EQ(d->seOccurrences->value(), 6);
        EXPECT_EQ(d->deRangeStart->text(), QStringLiteral("05/03/2025"));
        EXPECT_TRUE(d->btnRemove->isEnabled());
        EXPECT_EQ(d->Regra().Texto(), QStringLiteral("R1|W|2|1010000|0|0|0|C6"));
        d->btnCancel->click();
        return 99;
      });
  EXPECT_FALSE(AbrirEditorEvento(S, Evento(130)));
  EXPECT_EQ(Linhas(), depois);
}

// "Remover recorrência" makes the pattern a single appointment; with no
// stored exception nothing is asked.
TEST_P(SchedulerEditorBanco, RemoverRecorrenciaGravaCompromissoUnico) {
  TnRespostasRoteiro respostas;
  TnRoteiroForms forms;
  forms
      .Depois([](QWidget *f) {
        auto *ed = Editor(f);
        ed->btnRecurrence->click();
        EXPECT_EQ(ed->deStart->text(), QStringLiteral("03/03/2025"));
        ed->btnOk->click();
        return 99;
      })
      .Depois([](QWidget *f) {
        Dialogo(f)->btnRemove->click();
        return 99;
      });
  EXPECT_TRUE(AbrirEditorEvento(S, Evento(120)));
  EXPECT_TRUE(Textos(respostas).isEmpty());
  auto r = AbrirSQL(QStringLiteral("select count(*) from AGENDATESTE where SEQAGENDA = 120 and TIPOTAREFA = 0 and "
                                   "INFORECORRENCIATAREFA is null and INDICERECORRENCIATAREFA = -1"));
  EXPECT_EQ(r->Fields(0)->AsInteger(), 1);
  EXPECT_EQ(S.GetEvents(dh("01/03/2025 00:00"), dh("01/04/2025 00:00")).size(), 2);
}

// OK runs the validation, then writes the controls back, then the storage's
// hook of the change; a new appointment its insert hook.
TEST_P(SchedulerEditorBanco, OkChamaOsGanchosEmOrdem) {
  QStringList log;
  S.OnEventModified = [&](TnSchedulerEvent &e, bool &) { log << QStringLiteral("modificado:") + e.Titulo; };
  S.OnEventInserted = [&](TnSchedulerEvent &e, bool &) { log << QStringLiteral("incluído:") + e.Titulo; };
  const std::function<void(TnEditorTeste &)> comLog = [&](TnEditorTeste &ed) { ed.Log = &log; };
  EXPECT_EQ(Executar<TnEditorTeste>(Evento(130), Digitar(QStringLiteral("Alterado")), comLog), nrsOk);
  EXPECT_EQ(log, QStringList({"IsValid", "UpdateEventValuesFromControls", "modificado:Alterado"}));

  log.clear();
  TnSchedulerEvent novo = S.CreateEvent();
  novo.Inicio = dh("06/03/2025 14:00");
  novo.Fim = dh("06/03/2025 15:30");
  EXPECT_EQ(Executar<TnEditorTeste>(novo, Digitar(QStringLiteral("Novo")), comLog), nrsOk);
  EXPECT_EQ(log, QStringList({"IsValid", "UpdateEventValuesFromControls", "incluído:Novo"}));
  auto r = AbrirSQL(QStringLiteral(
      "select count(*) from AGENDATESTE where TITULOTAREFA = 'Novo' and TIPOTAREFA = 0 and DATAHORAINICIO = :i"),
      QVariantList{QDateTime(QDate(2025, 3, 6), QTime(14, 0))});
  EXPECT_EQ(r->Fields(0)->AsInteger(), 1);
}

// A refusal of the validation keeps the editor open with what was typed;
// Cancel and Esc afterwards change nothing.
TEST_P(SchedulerEditorBanco, RecusaMantemEditorAbertoECancelarNaoGrava) {
  TnRespostasRoteiro respostas;
  const QStringList antes = Linhas();
  const std::function<void(TnEditorTeste &)> recusar = [](TnEditorTeste &ed) { ed.Recusar = true; };
  // Left open after the refusal, then cancelled.
  auto recusado = [](bool cancelar) {
    return [cancelar](QWidget *f) {
      auto *ed = Editor(f);
      ed->teSubject->setText(QStringLiteral("Digitado"));
      ed->btnOk->click();
      EXPECT_EQ(ed->teSubject->text(), QStringLiteral("Digitado"));
      if (cancelar)
        ed->btnCancel->click();
      return 99;
    };
  };
  EXPECT_EQ(Executar<TnEditorTeste>(Evento(130), recusado(false), recusar), 99);
  EXPECT_EQ(Textos(respostas), QStringList({"Recusado pelo teste"}));
  EXPECT_EQ(Executar<TnEditorTeste>(Evento(130), recusado(true), recusar), nrsCancelar);
  EXPECT_EQ(Executar(Evento(130),
                     [](QWidget *f) {
                       auto *ed = Editor(f);
                       ed->teSubject->setText(QStringLiteral("Digitado"));
                       QTest::keyClick(ed->teSubject, Qt::Key_Escape);
                       return 99;
                     }),
            nrsCancelar);
  EXPECT_EQ(Linhas(), antes);
}

// Dates and times the standard validation refuses, and those it takes; a
// refused one saves nothing.
TEST_P(SchedulerEditorBanco, ValidacaoDasDatas) {
  struct TnCaso {
    const char *DataInicio, *HoraInicio, *DataFim, *HoraFim;
    bool DiaInteiro;
    QString Mensagem; // empty: saved
    const char *Inicio, *Fim;
  };
  const TnCaso casos[] = {
      {"04/03/2025", "10:00", "04/03/2025", "09:59", false, MSG_FIM_ANTES, nullptr, nullptr},
      {"04/03/2025", "10:00", "03/03/2025", "23:00", false, MSG_FIM_ANTES, nullptr, nullptr},
      {"04/03/2025", "10:00", "03/03/2025", "", true, MSG_FIM_ANTES, nullptr, nullptr},
      {"31/02/2025", "10:00", "04/03/2025", "11:00", false, QStringLiteral("Informe uma data inicial válida."),
       nullptr, nullptr},
      {"04/03/2025", "25:00", "04/03/2025", "11:00", false, QStringLiteral("Informe uma hora inicial válida."),
       nullptr, nullptr},
      {"04/03/2025", "10:00", "04/03/2025", "10:00", false, {}, "04/03/2025 10:00", "04/03/2025 10:00"},
      {"04/03/2025", "0930", "05/03/2025", "8:15", false, {}, "04/03/2025 09:30", "05/03/2025 08:15"},
      // All day: the times are not read; the finish is 00:00 after the last day.
      {"04/03/2025", "xx", "04/03/2025", "", true, {}, "04/03/2025 00:00", "05/03/2025 00:00"},
      {"04/03/2025", "", "06/03/2025", "", true, {}, "04/03/2025 00:00", "07/03/2025 00:00"},
  };
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(std::string(c.DataInicio) + " " + c.HoraInicio + " - " + c.DataFim + " " + c.HoraFim);
    TnRespostasRoteiro respostas;
    const QStringList antes = Linhas();
    const int r = Executar(Evento(130), [&](QWidget *f) {
      auto *ed = Editor(f);
      ed->cbAllDayEvent->setChecked(c.DiaInteiro);
      EXPECT_EQ(ed->teStart->isHidden(), c.DiaInteiro);
      EXPECT_EQ(ed->teEnd->isHidden(), c.DiaInteiro);
      ed->deStart->setText(QString::fromLatin1(c.DataInicio));
      ed->teStart->setText(QString::fromLatin1(c.HoraInicio));
      ed->deEnd->setText(QString::fromLatin1(c.DataFim));
      ed->teEnd->setText(QString::fromLatin1(c.HoraFim));
      ed->btnOk->click();
      return 99;
    });
    if (!c.Mensagem.isEmpty()) {
      EXPECT_EQ(r, 99);
      EXPECT_EQ(Textos(respostas), QStringList({c.Mensagem}));
      EXPECT_EQ(Linhas(), antes);
      continue;
    }
    EXPECT_EQ(r, nrsOk);
    const TnSchedulerEvent e = Evento(130);
    EXPECT_EQ(e.Inicio, dh(c.Inicio));
    EXPECT_EQ(e.Fim, dh(c.Fim));
    EXPECT_EQ(e.DiaInteiro(), c.DiaInteiro);
  }
  // An all-day appointment shows its last day as the finish.
  Executar(Evento(130), [](QWidget *f) {
    auto *ed = Editor(f);
    EXPECT_TRUE(ed->cbAllDayEvent->isChecked());
    EXPECT_EQ(ed->deEnd->text(), QStringLiteral("06/03/2025"));
    ed->btnCancel->click();
    return 99;
  });
}

// A storage hook that drops the change closes the editor with nothing
// written; one that raises, or a refusal of the register, keeps it open.
TEST_P(SchedulerEditorBanco, GanchosDaAgendaDescartamOuRecusam) {
  TnRespostasRoteiro respostas;
  const QStringList antes = Linhas();
  S.OnEventInserted = [](TnSchedulerEvent &, bool &handled) { handled = true; };
  TnSchedulerEvent novo = S.CreateEvent();
  novo.Inicio = dh("06/03/2025 14:00");
  novo.Fim = dh("06/03/2025 15:00");
  EXPECT_EQ(Executar(novo, Digitar(QStringLiteral("Descartado"))), nrsCancelar);
  EXPECT_EQ(Linhas(), antes);
  EXPECT_TRUE(Textos(respostas).isEmpty());

  S.OnEventModified = [](TnSchedulerEvent &, bool &) {
    throw EnErro(QStringLiteral("Não é permitido alterar um compromisso agendado por outro usuário"));
  };
  EXPECT_EQ(Executar(Evento(130), Digitar(QStringLiteral("Alterado"))), 99);
  S.OnEventModified = nullptr;
  EXPECT_EQ(Executar(Evento(130), Digitar(QStringLiteral("RECUSAR"))), 99);
  EXPECT_EQ(Textos(respostas),
            QStringList({"Não é permitido alterar um compromisso agendado por outro usuário", "Título recusado"}));
  EXPECT_EQ(Linhas(), antes);
  EXPECT_EQ(S.UpdateCount(), 0);
}

// An occurrence asks whether to open it alone or the series: the occurrence
// becomes one changed-occurrence row, the series changes its pattern only;
// "Cancelar" opens nothing.
TEST_P(SchedulerEditorBanco, OcorrenciaOuSerie) {
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Ocorrência"));
  {
    TnRoteiroForms forms;
    forms.Depois([](QWidget *f) {
      auto *ed = Editor(f);
      EXPECT_FALSE(ed->btnRecurrence->isEnabled());
      EXPECT_TRUE(ed->SoOcorrencia());
      EXPECT_EQ(ed->deStart->text(), QStringLiteral("17/03/2025"));
      ed->teSubject->setText(QStringLiteral("Só esta"));
      ed->btnOk->click();
      return 99;
    });
    EXPECT_TRUE(AbrirEditorEvento(S, Ocorrencia(2)));
  }
  ASSERT_EQ(respostas.Perguntas().size(), 1);
  EXPECT_EQ(respostas.Perguntas()[0].Texto, MSG_SERIE);
  EXPECT_EQ(respostas.Perguntas()[0].Botoes, QStringList({"Ocorrência", "Série", "Cancelar"}));
  const QStringList umaExcecao = {"120:1::-1:Reunião:R1|W|1|1000000|0|0|0|C4", "130:0::-1:Cliente:",
                                  "131:4:120:2:Só esta:R1|W|1|1000000|0|0|0|C4"};
  EXPECT_EQ(Linhas(), umaExcecao);

  // The changed occurrence asks too; "Série" edits the pattern.
  respostas.Responder(QStringLiteral("Série"));
  {
    TnRoteiroForms forms;
    forms.Depois([](QWidget *f) {
      auto *ed = Editor(f);
      EXPECT_TRUE(ed->btnRecurrence->isEnabled());
      EXPECT_EQ(ed->Evento().Id.toInt(), 120);
      EXPECT_EQ(ed->deStart->text(), QStringLiteral("03/03/2025"));
      ed->teSubject->setText(QStringLiteral("Reunião geral"));
      ed->btnOk->click();
      return 99;
    });
    EXPECT_TRUE(AbrirEditorEvento(S, Ocorrencia(2)));
  }
  QStringList serie = umaExcecao;
  serie[0] = QStringLiteral("120:1::-1:Reunião geral:R1|W|1|1000000|0|0|0|C4");
  EXPECT_EQ(Linhas(), serie);

  respostas.Responder(QStringLiteral("Cancelar"));
  {
    TnRoteiroForms nenhum;
    EXPECT_FALSE(AbrirEditorEvento(S, Ocorrencia(1)));
    EXPECT_TRUE(nenhum.Classes.isEmpty());
  }
  EXPECT_EQ(respostas.Perguntas().size(), 3);
  EXPECT_EQ(Linhas(), serie);
}

// A new rule for a series with stored exceptions asks first: "Não" changes
// nothing and leaves the editor open, "Sim" saves the pattern and then drops
// the exceptions; a pattern the register refuses drops none. Changing only
// the subject keeps them without asking.
TEST_P(SchedulerEditorBanco, RegraNovaDescartaExcecoesAposConfirmar) {
  TnSchedulerEvent alterada = Ocorrencia(1);
  alterada.Titulo = QStringLiteral("Mudada");
  S.PostEvent(alterada);
  S.DeleteEvent(Ocorrencia(2));
  const QStringList comExcecoes = Linhas();
  ASSERT_EQ(comExcecoes.size(), 4);
  ASSERT_EQ(S.ExcecoesDe(Evento(120)).size(), 2);

  auto mudarRegra = [this](const QString &titulo) {
    TnRoteiroForms forms;
    forms
        .Depois([titulo](QWidget *f) {
          auto *ed = Editor(f);
          ed->teSubject->setText(titulo);
          ed->btnRecurrence->click();
          ed->btnOk->click();
          return 99;
        })
        .Depois([](QWidget *f) {
          auto *d = Dialogo(f);
          d->seWeeklyInterval->setValue(2);
          d->btnOk->click();
          return 99;
        });
    TnSchedulerEventEditorForm editor;
    editor.Definir(S, Evento(120));
    return editor.Executar();
  };
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Não"));
    EXPECT_EQ(mudarRegra(QStringLiteral("Reunião")), 99);
    EXPECT_EQ(Textos(respostas), QStringList({MSG_DESCARTAR}));
    EXPECT_EQ(respostas.Perguntas()[0].Botoes, QStringList({"Sim", "Não"}));
    EXPECT_EQ(Linhas(), comExcecoes);
  }
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    EXPECT_EQ(mudarRegra(QStringLiteral("RECUSAR")), 99);
    EXPECT_EQ(Textos(respostas), QStringList({MSG_DESCARTAR, "Título recusado"}));
    EXPECT_EQ(Linhas(), comExcecoes);
  }
  {
    // Subject, times of day and label keep the exceptions.
    TnRespostasRoteiro respostas;
    EXPECT_EQ(Executar(Evento(120),
                       [](QWidget *f) {
                         auto *ed = Editor(f);
                         ed->teSubject->setText(QStringLiteral("Reunião"));
                         ed->teStart->setText(QStringLiteral("08:00"));
                         ed->DefinirIndiceLabel(1);
                         ed->btnOk->click();
                         return 99;
                       }),
              nrsOk);
    EXPECT_TRUE(Textos(respostas).isEmpty());
    EXPECT_EQ(Linhas(), comExcecoes);
  }
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    EXPECT_EQ(mudarRegra(QStringLiteral("Reunião")), nrsOk);
    EXPECT_EQ(Linhas(), QStringList({"120:1::-1:Reunião:R1|W|2|1000000|0|0|0|C4", "130:0::-1:Cliente:"}));
    EXPECT_TRUE(S.ExcecoesDe(Evento(120)).isEmpty());
    EXPECT_EQ(S.GetEvents(dh("01/03/2025 00:00"), dh("01/05/2025 00:00")).size(), 5);
  }
}

// A new end alone moves no occurrence: a longer series keeps every stored
// exception without asking; a shorter one asks only when exceptions fall
// past the new end, naming how many, and drops only those ("Não" changes
// nothing); an end date that keeps them asks nothing.
TEST_P(SchedulerEditorBanco, SoOTerminoMantemExcecoesQueAindaExistem) {
  TnSchedulerEvent alterada = Ocorrencia(1);
  alterada.Titulo = QStringLiteral("Concluída");
  S.PostEvent(alterada);
  S.DeleteEvent(Ocorrencia(3));
  ASSERT_EQ(S.ExcecoesDe(Evento(120)).size(), 2);
  const QString excecao1 = QStringLiteral("131:4:120:1:Concluída:R1|W|1|1000000|0|0|0|C4");
  const QString excecao3 = QStringLiteral("132:3:120:3:Reunião:R1|W|1|1000000|0|0|0|C4");
  auto linhasCom = [&](const QString &regra, bool com3) {
    QStringList l = {QStringLiteral("120:1::-1:Reunião:") + regra, QStringLiteral("130:0::-1:Cliente:"), excecao1};
    if (com3)
      l << excecao3;
    return l;
  };
  ASSERT_EQ(Linhas(), linhasCom(QStringLiteral("R1|W|1|1000000|0|0|0|C4"), true));
  auto terminar = [this](const std::function<void(TnSchedulerRecurrenceDialog &)> &mexer) {
    TnRoteiroForms forms;
    forms
        .Depois([](QWidget *f) {
          auto *ed = Editor(f);
          ed->btnRecurrence->click();
          ed->btnOk->click();
          return 99;
        })
        .Depois([mexer](QWidget *f) {
          auto *d = Dialogo(f);
          mexer(*d);
          d->btnOk->click();
          return 99;
        });
    TnSchedulerEventEditorForm editor;
    editor.Definir(S, Evento(120));
    return editor.Executar();
  };
  auto apos = [](int n) { return [n](TnSchedulerRecurrenceDialog &d) { d.seOccurrences->setValue(n); }; };
  {
    TnRespostasRoteiro respostas;
    EXPECT_EQ(terminar(apos(6)), nrsOk);
    EXPECT_TRUE(Textos(respostas).isEmpty());
    EXPECT_EQ(Linhas(), linhasCom(QStringLiteral("R1|W|1|1000000|0|0|0|C6"), true));
  }
  const QString pergunta =
      QStringLiteral("1 ocorrência concluída ou alterada após o novo término será descartada. Deseja continuar?");
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Não"));
    EXPECT_EQ(terminar(apos(3)), 99);
    EXPECT_EQ(Textos(respostas), QStringList({pergunta}));
    EXPECT_EQ(Linhas(), linhasCom(QStringLiteral("R1|W|1|1000000|0|0|0|C6"), true));
  }
  {
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Sim"));
    EXPECT_EQ(terminar(apos(3)), nrsOk);
    EXPECT_EQ(Textos(respostas), QStringList({pergunta}));
    EXPECT_EQ(Linhas(), linhasCom(QStringLiteral("R1|W|1|1000000|0|0|0|C3"), false));
  }
  {
    // Up to Monday 10/03 the occurrence of index 1 is still there.
    TnRespostasRoteiro respostas;
    EXPECT_EQ(terminar([](TnSchedulerRecurrenceDialog &d) {
                d.rbEndBy->setChecked(true);
                d.deRangeEnd->setText(QStringLiteral("10/03/2025"));
              }),
              nrsOk);
    EXPECT_TRUE(Textos(respostas).isEmpty());
    EXPECT_EQ(Linhas(), linhasCom(QStringLiteral("R1|W|1|1000000|0|0|0|U20250310"), false));
  }
}

// The editor class of the process: a subclass set by its registration
// opens for every storage; when registrations end, in any order, the class
// they replaced comes back.
class TnEditorContado : public TnSchedulerEventEditorForm {
  Q_OBJECT
};
class TnOutroEditor : public TnSchedulerEventEditorForm {
  Q_OBJECT
};

// The class name of a form as its meta-object gives it (with this file's
// namespace).
template <class T> QString NomeDaClasse() { return QString::fromLatin1(T::staticMetaObject.className()); }

TEST(SchedulerEditorClasse, RegistroDefineEDevolveAClasse) {
  TnAgendaMemoria a, b;
  QList<TnSchedulerDBStorage *> storages;
  auto abrir = [&](TnAgendaMemoria &agenda) {
    TnRoteiroForms forms;
    forms.Depois([&](QWidget *f) {
      auto *ed = Editor(f);
      storages << ed->Storage();
      ed->btnCancel->click();
      return 99;
    });
    EXPECT_FALSE(AbrirEditorEvento(agenda.Storage, agenda.Storage.Eventos().at(1)));
    return forms.Classes.value(0);
  };
  EXPECT_EQ(SchedulerEventEditorClass().Nome, QStringLiteral("TnSchedulerEventEditorForm"));
  {
    const TnRegistroEditorEvento registro(nClasseEditorEvento<TnEditorContado>(QStringLiteral("TnEditorContado")));
    EXPECT_EQ(abrir(a), NomeDaClasse<TnEditorContado>());
    EXPECT_EQ(abrir(b), NomeDaClasse<TnEditorContado>());
    EXPECT_EQ(storages, QList<TnSchedulerDBStorage *>({&a.Storage, &b.Storage}));
  }
  EXPECT_EQ(abrir(a), QStringLiteral("TnSchedulerEventEditorForm"));

  // Out of order: the first one ends while the second is set.
  auto primeiro = std::make_unique<TnRegistroEditorEvento>(
      nClasseEditorEvento<TnEditorContado>(QStringLiteral("TnEditorContado")));
  auto segundo =
      std::make_unique<TnRegistroEditorEvento>(nClasseEditorEvento<TnOutroEditor>(QStringLiteral("TnOutroEditor")));
  primeiro.reset();
  EXPECT_EQ(abrir(b), NomeDaClasse<TnOutroEditor>());
  segundo.reset();
  EXPECT_EQ(abrir(b), QStringLiteral("TnSchedulerEventEditorForm"));
}

// Without a test shower the editor is a modal window of its own: OK there
// closes it with the result, and the appointment is written.
TEST(SchedulerEditorJanela, OkFechaAJanelaModal) {
  TnAgendaMemoria agenda;
  int r = -1;
  QString titulo;
  QTimer::singleShot(0, [&] {
    QWidget *janela = QApplication::activeModalWidget();
    auto *ed = janela ? janela->findChild<TnSchedulerEventEditorForm *>() : nullptr;
    if (!ed) {
      ADD_FAILURE() << "sem janela modal";
      if (janela)
        janela->close();
      return;
    }
    titulo = janela->windowTitle();
    QTest::keyClick(ed->teSubject, Qt::Key_Escape);
  });
  TnSchedulerEventEditorForm ed;
  ed.Definir(agenda.Storage, agenda.Storage.Eventos().at(2));
  r = ed.Executar();
  EXPECT_EQ(r, nrsCancelar);
  EXPECT_EQ(titulo, QStringLiteral("Compromisso"));
  EXPECT_FALSE(ed.isVisible());
}

// The label combo: "(Nenhum)" and the shared labels; a chosen label writes
// its colour, "(Nenhum)" the default colour, and a colour the list lacks is
// kept until the user chooses.
TEST(SchedulerEditorLabels, ComboDeMarcadores) {
  const TnSchedulerLabels &lista = nSchedulerLabels();
  ASSERT_GE(lista.Quantidade(), 3);
  for (qint64 reservada : {qint64(0x0000FFFF), qint64(0x000000FF), qint64(0x00BAED94), nLabelCorPadrao})
    EXPECT_EQ(lista.IndiceDaCor(reservada), -1) << std::hex << reservada;
  EXPECT_EQ(lista.Item(0).Legenda, QStringLiteral("Importante"));

  TnAgendaMemoria agenda;
  auto editar = [&](qint64 cor, const std::function<void(TnSchedulerEventEditorForm &)> &mexer) {
    TnSchedulerEvent e = agenda.Storage.Eventos().at(2);
    e.LabelCor = cor;
    TnSchedulerEventEditorForm ed;
    ed.Definir(agenda.Storage, e);
    ed.InitializeControls();
    EXPECT_EQ(ed.icbLabel->count(), lista.Quantidade() + 1);
    EXPECT_EQ(ed.icbLabel->itemText(0), QStringLiteral("(Nenhum)"));
    EXPECT_EQ(ed.IndiceLabel(), lista.IndiceDaCor(cor));
    EXPECT_FALSE(ed.Modificado());
    if (mexer) {
      mexer(ed);
      EXPECT_TRUE(ed.Modificado()); // the combo reports its change
    }
    ed.UpdateEventValuesFromControls();
    return ed.Evento().LabelCor;
  };
  const qint64 telefonema = lista.Item(2).Cor;
  EXPECT_EQ(editar(telefonema, {}), telefonema);
  EXPECT_EQ(editar(telefonema, [](TnSchedulerEventEditorForm &ed) { ed.DefinirIndiceLabel(-1); }), nLabelCorPadrao);
  EXPECT_EQ(editar(nLabelCorPadrao, [](TnSchedulerEventEditorForm &ed) { ed.DefinirIndiceLabel(0); }),
            lista.Item(0).Cor);
  EXPECT_EQ(editar(0x0000FFFF, {}), 0x0000FFFF); // concluded: yellow stays
  EXPECT_EQ(editar(0x0000FFFF, [](TnSchedulerEventEditorForm &ed) {
              ed.DefinirIndiceLabel(1);
              ed.DefinirIndiceLabel(-1);
            }),
            nLabelCorPadrao);

  // A label added at run time is listed; its colour is not added twice.
  TnSchedulerLabels &mutavel = nSchedulerLabels();
  const int n = mutavel.Quantidade();
  EXPECT_EQ(mutavel.Adicionar(0x00BAED94, QStringLiteral("Visita")), n);
  EXPECT_EQ(mutavel.Adicionar(0x00BAED94, QStringLiteral("Outra")), n);
  EXPECT_EQ(mutavel.Quantidade(), n + 1);
  EXPECT_EQ(editar(0x00BAED94, {}), 0x00BAED94);
  mutavel.Restaurar();
  EXPECT_EQ(mutavel.Quantidade(), n);
}

// Every rule the dialog can make is shown again as it was stored; what it
// cannot make is refused with the user's message.
TEST(SchedulerRecurrenceDialog, RegrasIdaEVolta) {
  const char *regras[] = {
      "R1|D|3|0000000|0|0|0|N",         "R1|B|1|1111100|0|0|0|C10",       "R1|W|1|0000011|0|0|0|U20251231",
      "R1|M|2|0000000|15|0|0|N",        "R1|M|1|1111100|0|5|0|C12",       "R1|M|3|1111111|0|2|0|N",
      "R1|M|1|0010000|0|3|0|N",         "R1|Y|1|0000000|29|0|2|N",        "R1|Y|2|0100000|0|2|3|C5",
      "R1|Y|1|0000011|0|1|12|U20300101"};
  for (const char *texto : regras) {
    SCOPED_TRACE(texto);
    TnSchedulerEvent e;
    e.Tipo = ntePadraoSerie;
    e.Inicio = dh("03/03/2025 09:00");
    e.Fim = dh("03/03/2025 10:00");
    e.InfoRecorrencia = QString::fromLatin1(texto);
    ASSERT_TRUE(e.Recorrencia().Conhecida());
    TnSchedulerRecurrenceDialog d(e);
    EXPECT_FALSE(d.lbUnknown->isVisibleTo(&d));
    EXPECT_EQ(d.Regra().Texto(), QString::fromLatin1(texto));
  }

  TnSchedulerEvent e;
  e.Inicio = dh("04/03/2025 10:00");
  e.Fim = dh("04/03/2025 11:00");
  struct TnCaso {
    std::function<void(TnSchedulerRecurrenceDialog &)> Mexer;
    QString Mensagem;
  };
  const TnCaso casos[] = {
      {[](TnSchedulerRecurrenceDialog &d) { d.cbDays[1]->setChecked(false); },
       QStringLiteral("Marque ao menos um dia da semana.")},
      {[](TnSchedulerRecurrenceDialog &d) {
         d.rbEndBy->setChecked(true);
         d.deRangeEnd->setText(QStringLiteral("03/03/2025"));
       },
       QStringLiteral("A data de término deve ser igual ou posterior à data de início.")},
      {[](TnSchedulerRecurrenceDialog &d) { d.deRangeStart->setText(QStringLiteral("32/01/2025")); },
       QStringLiteral("Informe uma data de início válida.")},
      {[](TnSchedulerRecurrenceDialog &d) {
         d.rbYearly->setChecked(true);
         d.seYearlyDay->setValue(30);
         d.cbYearlyMonth->setCurrentIndex(1);
       },
       QStringLiteral("A recorrência escolhida não tem nenhuma ocorrência a partir da data de início.")},
  };
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(c.Mensagem.toStdString());
    TnRespostasRoteiro respostas;
    TnSchedulerEvent alvo = e;
    TnRoteiroForms forms;
    forms.Depois([&](QWidget *f) {
      auto *d = Dialogo(f);
      EXPECT_TRUE(d->rbWeekly->isChecked()); // the start's weekday, without end
      EXPECT_TRUE(d->cbDays[1]->isChecked());
      EXPECT_TRUE(d->rbNoEnd->isChecked());
      c.Mexer(*d);
      d->btnOk->click();
      EXPECT_EQ(Textos(respostas), QStringList({c.Mensagem}));
      d->btnCancel->click();
      return 99;
    });
    EXPECT_EQ(TnSchedulerRecurrenceDialog::Editar(alvo), nrsCancelar);
    EXPECT_EQ(alvo.Tipo, ntePadrao);
  }

  // An unknown rule is shown as such and kept unless a new one is confirmed.
  TnSchedulerEvent desconhecida = e;
  desconhecida.Tipo = ntePadraoSerie;
  desconhecida.InfoRecorrencia = QStringLiteral("FREQ=WEEKLY;BYDAY=TU");
  TnRoteiroForms forms;
  forms
      .Depois([](QWidget *f) {
        auto *d = Dialogo(f);
        EXPECT_TRUE(d->lbUnknown->isVisibleTo(d));
        QTest::keyClick(d, Qt::Key_Escape);
        return 99;
      })
      .Depois([](QWidget *f) {
        Dialogo(f)->btnOk->click();
        return 99;
      });
  EXPECT_EQ(TnSchedulerRecurrenceDialog::Editar(desconhecida), nrsCancelar);
  EXPECT_EQ(desconhecida.InfoRecorrencia, QStringLiteral("FREQ=WEEKLY;BYDAY=TU"));
  EXPECT_EQ(TnSchedulerRecurrenceDialog::Editar(desconhecida), nrsOk);
  EXPECT_EQ(desconhecida.InfoRecorrencia, QStringLiteral("R1|W|1|0100000|0|0|0|N"));
}

// A monthly day of 29 to 31 skips the months without it (as the rule's
// standard has it): the dialog says so and points to the month-end rule.
TEST(SchedulerRecurrenceDialog, DicaDosDias29A31) {
  TnSchedulerEvent e;
  e.Tipo = ntePadraoSerie;
  e.Inicio = dh("31/01/2025 09:00");
  e.Fim = dh("31/01/2025 10:00");
  e.InfoRecorrencia = QStringLiteral("R1|M|1|0000000|31|0|0|N");
  TnSchedulerRecurrenceDialog d(e);
  EXPECT_EQ(d.lbMonthlyDayHint->text(),
            QStringLiteral("Meses sem este dia são pulados; para o fim de cada mês use o último dia"));
  EXPECT_TRUE(d.lbMonthlyDayHint->isVisibleTo(&d));
  for (const auto &[dia, visivel] : {std::pair{28, false}, std::pair{29, true}, std::pair{30, true}, std::pair{1, false}, std::pair{31, true}}) {
    d.seMonthlyDay->setValue(dia);
    EXPECT_EQ(d.lbMonthlyDayHint->isVisibleTo(&d), visivel) << dia;
  }
  d.rbMonthlyOrdinal->setChecked(true);
  EXPECT_FALSE(d.lbMonthlyDayHint->isVisibleTo(&d));
  d.rbMonthlyDay->setChecked(true);
  EXPECT_TRUE(d.lbMonthlyDayHint->isVisibleTo(&d));
  d.rbWeekly->setChecked(true);
  EXPECT_FALSE(d.lbMonthlyDayHint->isVisibleTo(&d));
  // The month-end rule itself has no hint.
  e.InfoRecorrencia = QStringLiteral("R1|M|1|1111111|0|5|0|N");
  TnSchedulerRecurrenceDialog fim(e);
  EXPECT_TRUE(fim.rbMonthlyOrdinal->isChecked());
  EXPECT_FALSE(fim.lbMonthlyDayHint->isVisibleTo(&fim));
}

KIV_TESTE_BANCOS(SchedulerEditorBanco);

} // namespace

} // namespace test_schedulereditor

#include "test_schedulereditor.moc"
