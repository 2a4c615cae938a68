#pragma once
// A scheduler storage over an in-memory dataset with the columns of the
// agenda's appointments, holding a small week of March 2025: a weekly series
// since Monday 06/01/2025 with one occurrence moved, an all-day appointment
// and two appointments that start together. Also the test register's table
// and a scripted shower of the modal forms (editors and dialogs).
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include "nFormModal_U.h"
#include "nQuery_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nTesteBanco.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

// Wall-clock times, as the storage gives them to the scheduler.
inline QDateTime dh(const char *texto) {
  const QDateTime t = QDateTime::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy HH:mm"));
  return QDateTime(t.date(), t.time(), Qt::UTC);
}

// Maps every part of an appointment to the agenda's columns.
inline void nMapearAgenda(TnSchedulerDBStorage &s) {
  TnMapeamentoScheduler &m = s.Mapeamento;
  m.Caption = QStringLiteral("TITULOTAREFA");
  m.EventType = QStringLiteral("TIPOTAREFA");
  m.Finish = QStringLiteral("DATAHORAFIM");
  m.ID = QStringLiteral("SEQAGENDA");
  m.LabelColor = QStringLiteral("LABELCOR");
  m.Location = QStringLiteral("LOCALIZACAOTAREFA");
  m.Message = QStringLiteral("MENSAGEMTAREFA");
  m.Options = QStringLiteral("OPCAOTAREFA");
  m.ParentID = QStringLiteral("SEQAGENDAPAI");
  m.RecurrenceIndex = QStringLiteral("INDICERECORRENCIATAREFA");
  m.RecurrenceInfo = QStringLiteral("INFORECORRENCIATAREFA");
  m.ResourceID = QStringLiteral("IDRECURSO");
  m.Start = QStringLiteral("DATAHORAINICIO");
  m.State = QStringLiteral("ESTADOTAREFA");
}

// The table of the test register of appointments (TnTstDMAgenda, registered
// by the storage tests), with the columns of the agenda's appointments,
// holding a weekly series of four Mondays from 03/03/2025 09:00 (ID 120).
inline void nCriarAgendaTeste(TnConexaoBD &con) {
  con.Executar(QStringLiteral(
      "create table AGENDATESTE (SEQAGENDA INTEGER NOT NULL PRIMARY KEY, SEQAGENDAPAI INTEGER, "
      "TIPOTAREFA SMALLINT, DATAHORAINICIO TIMESTAMP, DATAHORAFIM TIMESTAMP, OPCAOTAREFA INTEGER, "
      "TITULOTAREFA VARCHAR(100), INDICERECORRENCIATAREFA INTEGER, INFORECORRENCIATAREFA VARCHAR(60), "
      "IDRECURSO INTEGER, LOCALIZACAOTAREFA VARCHAR(100), MENSAGEMTAREFA VARCHAR(500), ESTADOTAREFA INTEGER, "
      "LABELCOR INTEGER, CONCLUIDA SMALLINT, CODIGOESCRIT INTEGER)"));
  con.Executar(QStringLiteral(
      "insert into AGENDATESTE (SEQAGENDA, TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, OPCAOTAREFA, TITULOTAREFA, "
      "INDICERECORRENCIATAREFA, INFORECORRENCIATAREFA, ESTADOTAREFA, LABELCOR, CONCLUIDA) values "
      "(120, 1, :i, :f, 0, 'Reunião', -1, 'R1|W|1|1000000|0|0|0|C4', 2, 536870912, 0)"),
      QVariantList{QDateTime(QDate(2025, 3, 3), QTime(9, 0)), QDateTime(QDate(2025, 3, 3), QTime(10, 0))});
}

// A test on both databases over the test register's table, created with
// the weekly series 120 before each test.
class TnTesteAgendaBanco : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    nCriarAgendaTeste(Con());
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
};

// A single appointment in the test register's table (busy, no label, open).
inline void nIncluirCompromissoTeste(TnConexaoBD &con, int seq, const QString &titulo, const QDateTime &inicio,
                                     const QDateTime &fim) {
  con.Executar(QStringLiteral(
      "insert into AGENDATESTE (SEQAGENDA, TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, OPCAOTAREFA, TITULOTAREFA, "
      "INDICERECORRENCIATAREFA, ESTADOTAREFA, LABELCOR, CONCLUIDA) values (:s, 0, :i, :f, 0, :t, -1, 2, 536870912, 0)"),
      QVariantList{seq, inicio, fim, titulo});
}

// "seq:tipo:pai:indice:titulo" of every row of the test register's table,
// by SEQAGENDA, each followed by ":" and the extra columns given (those
// named DATAHORA... as dd/MM HH:mm).
inline QStringList nLinhasAgendaTeste(const QStringList &extras = {}) {
  QStringList colunas{QStringLiteral("SEQAGENDA"), QStringLiteral("TIPOTAREFA"), QStringLiteral("SEQAGENDAPAI"),
                      QStringLiteral("INDICERECORRENCIATAREFA"), QStringLiteral("TITULOTAREFA")};
  colunas += extras;
  QStringList s;
  auto r = AbrirSQL(QStringLiteral("select %1 from AGENDATESTE order by SEQAGENDA").arg(colunas.join(QStringLiteral(", "))));
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList valores;
    for (int i = 0; i < colunas.size(); ++i)
      valores << (colunas[i].startsWith(QLatin1String("DATAHORA"))
                      ? r->Fields(i)->AsDateTime().toString(QStringLiteral("dd/MM HH:mm"))
                      : r->Fields(i)->AsString());
    s << valores.join(QLatin1Char(':'));
  }
  return s;
}

class TnAgendaMemoria {
public:
  TnDataSet Dados;
  TnSchedulerDBStorage Storage;

  TnAgendaMemoria() {
    Dados.AddField(QStringLiteral("SEQAGENDA"), TnTipoCampo::Integer);
    Dados.AddField(QStringLiteral("SEQAGENDAPAI"), TnTipoCampo::Integer);
    Dados.AddField(QStringLiteral("TIPOTAREFA"), TnTipoCampo::SmallInt);
    Dados.AddField(QStringLiteral("DATAHORAINICIO"), TnTipoCampo::SQLTimeStamp);
    Dados.AddField(QStringLiteral("DATAHORAFIM"), TnTipoCampo::SQLTimeStamp);
    Dados.AddField(QStringLiteral("OPCAOTAREFA"), TnTipoCampo::Integer);
    Dados.AddField(QStringLiteral("TITULOTAREFA"), TnTipoCampo::String, 100);
    Dados.AddField(QStringLiteral("INDICERECORRENCIATAREFA"), TnTipoCampo::Integer);
    Dados.AddField(QStringLiteral("INFORECORRENCIATAREFA"), TnTipoCampo::String, 60);
    Dados.AddField(QStringLiteral("IDRECURSO"), TnTipoCampo::Integer);
    Dados.AddField(QStringLiteral("LOCALIZACAOTAREFA"), TnTipoCampo::String, 100);
    Dados.AddField(QStringLiteral("MENSAGEMTAREFA"), TnTipoCampo::String, 500);
    Dados.AddField(QStringLiteral("ESTADOTAREFA"), TnTipoCampo::Integer);
    Dados.AddField(QStringLiteral("LABELCOR"), TnTipoCampo::Integer);
    Dados.AddField(QStringLiteral("CONCLUIDA"), TnTipoCampo::SmallInt);
    Incluir(10, ntePadraoSerie, "06/01/2025 09:00", "06/01/2025 10:00", "Reunião semanal", "Sala 2",
            QStringLiteral("R1|W|1|1000000|0|0|0|N"));
    Incluir(20, ntePadrao, "19/03/2025 00:00", "20/03/2025 00:00", "Feriado", "", {}, 0x0080FF80, nopDiaInteiro);
    Incluir(21, ntePadrao, "19/03/2025 10:00", "19/03/2025 11:00", "Cliente", "Escritório", {}, 0x008080FF);
    Incluir(22, ntePadrao, "19/03/2025 10:00", "19/03/2025 10:30", "Revisão");
    // Occurrence 9 of the series (10/03) moved to Tuesday afternoon.
    Incluir(23, nteOcorrenciaAlterada, "11/03/2025 15:00", "11/03/2025 16:00", "Reunião adiada", "Sala 3", {},
            nLabelCorPadrao, 0, 10, 9);
    Dados.Open();
    nMapearAgenda(Storage);
    Storage.CamposPersonalizados = {QStringLiteral("CONCLUIDA")};
    Storage.DefinirFonte(&Dados);
  }

  // Appends a row; the storage sees it at its next Refresh.
  void Incluir(int id, int tipo, const char *inicio, const char *fim, const QString &titulo,
               const QString &local = {}, const QString &regra = {}, qint64 label = nLabelCorPadrao,
               int opcoes = 0, const QVariant &pai = {}, int indice = -1) {
    auto local_ = [](const char *t) {
      const QDateTime u = dh(t);
      return QVariant(QDateTime(u.date(), u.time()));
    };
    Dados.AppendRow(TnRegistro{id, pai, tipo, local_(inicio), local_(fim), opcoes, titulo,
                               indice < 0 ? QVariant() : QVariant(indice), regra.isEmpty() ? QVariant() : regra,
                               QVariant(), local, QString(), nesOcupado, label, 0});
  }
  // Moves the row of that ID (the rows are read again in their order).
  void Mover(int id, const char *inicio, const char *fim) {
    QList<TnRegistro> linhas;
    for (int i = 0; i < Dados.RecordCount(); ++i) {
      TnRegistro r;
      for (int c = 0; c < Dados.FieldCount(); ++c)
        r.append(Dados.ValorNaLinha(i, Dados.Fields(c)));
      if (r.at(0).toInt() == id) {
        r[3] = QDateTime(dh(inicio).date(), dh(inicio).time());
        r[4] = QDateTime(dh(fim).date(), dh(fim).time());
      }
      linhas.append(r);
    }
    Dados.EmptyDataSet();
    for (const TnRegistro &r : std::as_const(linhas))
      Dados.AppendRow(r);
    Dados.Open();
  }
};

// What the forms shown do, in the order they are shown. A step returns what
// the form gives when it sets no modal result: 99 says it was left open.
class TnRoteiroForms {
public:
  using TnPasso = std::function<int(QWidget *form)>;
  TnRoteiroForms() : FAnterior(nDefinirExibidorModal([this](QWidget *f) { return Exibir(f); })) {}
  ~TnRoteiroForms() {
    nDefinirExibidorModal(std::move(FAnterior));
    EXPECT_TRUE(FPassos.isEmpty()) << "formulários não exibidos: " << FPassos.size();
  }
  TnRoteiroForms &Depois(TnPasso passo) {
    FPassos.append(std::move(passo));
    return *this;
  }
  QStringList Classes; // of every form shown

private:
  int Exibir(QWidget *form) {
    Classes << QString::fromLatin1(form->metaObject()->className());
    if (FPassos.isEmpty()) {
      ADD_FAILURE() << "formulário inesperado: " << form->metaObject()->className();
      return 0;
    }
    return FPassos.takeFirst()(form);
  }
  QList<TnPasso> FPassos;
  TnExibidorModal FAnterior;
};
