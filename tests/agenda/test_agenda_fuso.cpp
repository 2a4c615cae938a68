// The agenda with the workstation in a zone with daylight-saving changes:
// under UTC, America/Sao_Paulo (04/11/2018 00:00-00:59 did not exist) and
// Europe/Berlin (31/03/2024 02:00-02:59 did not exist) an all-day
// appointment of that day and a daily series at the skipped half hour open
// in the agenda form at their own times, are answered by the reminder
// question and listed by the reminder list, and are written back exactly
// through the register; on SQLite and PostgreSQL.
#include "nAgendaAvisos_U.h"
#include "nDMClientDataSet_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nField_U.h"
#include "nFormModal_U.h"
#include "nINIModuloCfg_U.h"
#include "nKivFMAgendaUsuario_U.h"
#include "nQuery_U.h"
#include "nScheduler_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerViewModel_U.h"
#include "nTesteAgenda.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteFuso.h"
#include "ncxSchedulerEventReminder_U.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// This file's names, apart from those of the other test files built with it.
namespace test_agenda_fuso {

namespace {

// The day each zone skips an hour on, 10:00 (a clock every zone has).
struct TnCasoFuso {
  QByteArray Zona;
  QDate Dia;
  QTime Pulada; // a half hour the zone skips that day (any for UTC)
};
const TnCasoFuso CASOS[] = {{"UTC", QDate(2018, 11, 4), QTime(0, 30)},
                            {"America/Sao_Paulo", QDate(2018, 11, 4), QTime(0, 30)},
                            {"Europe/Berlin", QDate(2024, 3, 31), QTime(2, 30)}};

class AgendaFuso : public TnTesteEscritorio {
protected:
  AgendaFuso() : TnTesteEscritorio(3, QStringLiteral("ANA"), std::nullopt) {}
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(FPasta.isValid());
    nDefinirPastaINIModuloCfg(FPasta.path());
    Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (3, 'ANA')"));
    nLimparGlobaisAgenda();
    FExibidorAnterior = nDefinirExibidorModal([this](QWidget *form) {
      if (auto *r = qobject_cast<TncxSchedulerEventReminder *>(form))
        for (int i = 0; i < r->Count(); ++i)
          Lembrados << r->Linha(i);
      return 0;
    });
  }
  void TearDown() override {
    Form.reset();
    nDefinirExibidorModal(FExibidorAnterior);
    nLimparGlobaisAgenda();
    nDefinirPastaINIModuloCfg(QString());
    TnTesteEscritorio::TearDown();
  }
  // "seq tipo início-fim índice" of every row, as read back.
  static QStringList Linhas() {
    QStringList r;
    TnResultadoSQL t = AbrirSQL(QStringLiteral(
        "select SEQAGENDA, TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, INDICERECORRENCIATAREFA, TITULOTAREFA "
        "from AGENDAUSUARIO order by SEQAGENDA"));
    for (t->First(); !t->Eof(); t->Next())
      r << QStringLiteral("%1 t%2 %3-%4 %5 %6")
               .arg(t->Fields(0)->AsInteger())
               .arg(t->Fields(1)->AsInteger())
               .arg(t->Fields(2)->AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                    t->Fields(3)->AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")))
               .arg(t->Fields(4)->AsInteger())
               .arg(t->Fields(5)->AsString());
    return r;
  }

  QTemporaryDir FPasta;
  TnPtrForm<TnKivFMAgendaUsuario> Form;
  TnExibidorModal FExibidorAnterior;
  QStringList Lembrados;
};

TEST_P(AgendaFuso, DiaComHoraPuladaAbreListaEGravaIgual) {
  for (const TnCasoFuso &c : CASOS) {
    SCOPED_TRACE(c.Zona.toStdString());
    const TnFusoTeste fuso(c.Zona);
    const TnRelogioFixo relogio(QDateTime(c.Dia, QTime(10, 0)));
    Con().Executar(QStringLiteral("delete from AGENDAUSUARIO"));
    Lembrados.clear();
    const QDateTime pulada(c.Dia, c.Pulada); // invalid where the zone skips it
    nGravarLinhaAgenda({.Seq = 1, .Inicio = QDateTime(c.Dia, QTime(0, 0)), .Fim = QDateTime(c.Dia.addDays(1), QTime(0, 0)),
                        .Titulo = QStringLiteral("Dia inteiro"), .Opcoes = 1});
    nGravarLinhaAgenda({.Seq = 2, .Inicio = pulada, .Fim = QDateTime(c.Dia, c.Pulada.addSecs(1800)), .Tipo = 1,
                        .Info = QStringLiteral("R1|D|1|0000000|0|0|0|C3"), .Titulo = QStringLiteral("Série")});
    const QString dia = c.Dia.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = c.Pulada.toString(QStringLiteral("HH:mm"));
    const QString fimHora = c.Pulada.addSecs(1800).toString(QStringLiteral("HH:mm"));
    const QString amanha = c.Dia.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    const QStringList gravadas = {QStringLiteral("1 t0 %1 00:00-%2 00:00 -1 Dia inteiro").arg(dia, amanha),
                                  QStringLiteral("2 t1 %1 %2-%1 %3 -1 Série").arg(dia, hora, fimHora)};
    ASSERT_EQ(Linhas(), gravadas);

    Form = nAbrirFormTeste<TnKivFMAgendaUsuario>(QStringLiteral("TnKivDMAgendaUsuario"));
    ASSERT_TRUE(Form);
    Form->LerPeriodo(c.Dia.addDays(-1), c.Dia.addDays(3));
    TnSchedulerDBStorage &s = *Form->cxSchedulerDBStorage();
    QStringList vistos;
    for (const TnSchedulerEvent &e : s.GetEvents(QDateTime(c.Dia, QTime(0, 0), Qt::UTC),
                                                 QDateTime(c.Dia.addDays(3), QTime(0, 0), Qt::UTC)))
      vistos << e.Titulo + QLatin1Char(' ') + e.Inicio.toString(QStringLiteral("dd/MM HH:mm")) + QLatin1Char('-') +
                    e.Fim.toString(QStringLiteral("dd/MM HH:mm"));
    auto dm = [&](int mais, const QTime &h) { return c.Dia.addDays(mais).toString(QStringLiteral("dd/MM ")) + h.toString(QStringLiteral("HH:mm")); };
    const QTime fim = c.Pulada.addSecs(1800);
    EXPECT_EQ(vistos, QStringList({QStringLiteral("Dia inteiro ") + dm(0, QTime(0, 0)) + QLatin1Char('-') + dm(1, QTime(0, 0)),
                                   QStringLiteral("Série ") + dm(0, c.Pulada) + QLatin1Char('-') + dm(0, fim),
                                   QStringLiteral("Série ") + dm(1, c.Pulada) + QLatin1Char('-') + dm(1, fim),
                                   QStringLiteral("Série ") + dm(2, c.Pulada) + QLatin1Char('-') + dm(2, fim)}));

    // The reminder question and the reminder list.
    EXPECT_TRUE(FOnPodeAvisarAgenda());
    TnRespostasRoteiro respostas;
    Form->actLembreteExecute();
    EXPECT_EQ(Lembrados, QStringList({QStringLiteral("Dia inteiro#%1 00:00").arg(amanha),
                                      QStringLiteral("Série#%1 %2").arg(dia, fimHora)}));
    EXPECT_TRUE(Textos(respostas).isEmpty()) << Textos(respostas).join('|').toStdString();

    // Written back through the register: a new subject for the all-day one,
    // the first occurrence concluded on its own.
    TnSchedulerEvent diaInteiro = s.Eventos().first();
    ASSERT_EQ(diaInteiro.Titulo, QStringLiteral("Dia inteiro"));
    diaInteiro.Titulo = QStringLiteral("Dia todo");
    // It spans the series' first occurrence: the conflict check asks.
    respostas.Responder(QStringLiteral("OK"));
    s.PostEvent(diaInteiro);
    for (const TnSchedulerEvent &e : s.GetEvents(QDateTime(c.Dia, QTime(0, 0), Qt::UTC),
                                                 QDateTime(c.Dia.addDays(1), QTime(0, 0), Qt::UTC)))
      if (e.IndiceRecorrencia == 0) {
        Form->cxScheduler()->Modelo().SelecionarDia(e.Inicio.date());
        Form->cxScheduler()->Modelo().SelecionarEvento(e);
        respostas.Responder(QStringLiteral("Ocorrência"));
        Form->ConcluirCompromisso();
        break;
      }
    EXPECT_EQ(Linhas(), QStringList({QStringLiteral("1 t0 %1 00:00-%2 00:00 -1 Dia todo").arg(dia, amanha),
                                     gravadas[1],
                                     QStringLiteral("3 t4 %1 %2-%1 %3 0 Série").arg(dia, hora, fimHora)}));
    Form.reset();
  }
}

KIV_TESTE_BANCOS(AgendaFuso);

} // namespace

} // namespace test_agenda_fuso
