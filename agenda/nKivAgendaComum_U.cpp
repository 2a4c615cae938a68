/*
 * Keeps the agenda's shared state and settings in one place. The agenda globals are read and
 * written as external variables of the data model that nDMDBXDataModel() returns, so every form
 * and register of the agenda sees the same values. nKivConfigurarStorageAgenda gives a scheduler
 * storage the column names of AGENDAUSUARIO. nKivCodigoEscritSelecionado reads the office from the
 * connection's selection. VerificaEventos counts the destination user's open appointments over a
 * period and, on a clash, asks whether to go on.
 */
#include "nKivAgendaComum_U.h"

#include "nConverterValor_U.h"
#include "nDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nField_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nRelatorio_U.h"
#include "nSchedulerDBStorage_U.h"

QString nKivGlobalAgenda(const QString &nome) { return nDMDBXDataModel().ExternalVar(nome); }

void nKivDefinirGlobalAgenda(const QString &nome, const QString &valor) {
  nDMDBXDataModel().SetExternalVar(nome, valor);
}

// Each scheduler property is bound to the AGENDAUSUARIO column that holds it, and the storage
// reads and writes appointments through these names. A name changed here must still match the
// table and the register's select.
void nKivConfigurarStorageAgenda(TnSchedulerDBStorage &storage) {
  TnMapeamentoScheduler &m = storage.Mapeamento;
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
  // These are further columns the storage carries with each appointment besides the mapped
  // properties.
  storage.CamposPersonalizados = {QStringLiteral("CODIGOUSUARIODEST"), QStringLiteral("CODIGOUSUARIOORIG"),
                                  QStringLiteral("CONCLUIDA"),         QStringLiteral("CODIGOCONTATO"),
                                  QStringLiteral("MULTIPLA"),          QStringLiteral("TIPOGRUPOPESSOA"),
                                  QStringLiteral("CODIGOPESSOAFIN"),   QStringLiteral("CODIGOESCRIT"),
                                  QStringLiteral("CODIGOIMOVEL")};
}

int nKivCodigoEscritSelecionado() {
  bool ok = false;
  // The text is trimmed before conversion, so " 12 " gives 12. An empty, missing or non-numeric
  // value fails the conversion and yields 0.
  const int escrit = nDMConexao().Selecao().Valor(QStringLiteral("CodigoEscrit")).toString().trimmed().toInt(&ok);
  return ok ? escrit : 0;
}

bool VerificaEventos(const QVariant &usuario, const QDateTime &inicio, const QDateTime &fim, bool, bool,
                     const std::optional<TnKivChaveAgenda> &propria) {
  // The scheduler's times are wall-clock values; the table holds them so.
  auto relogio = [](const QDateTime &d) { return nDataHoraParede(d); };
  TnParams params;
  params.Add(QStringLiteral("pUsuario")).SetAsInteger(usuario.toLongLong());
  // Narrowing by one second at each end keeps back-to-back appointments apart. Take an existing
  // 09:00–10:00 and a new 10:00–11:00: the bounds become 10:00:01 and 10:59:59, the existing start
  // and end fall outside them and it does not span them, so no clash is found.
  params.Add(QStringLiteral("pInicio")).SetAsDateTime(relogio(inicio).addSecs(1));
  params.Add(QStringLiteral("pFim")).SetAsDateTime(relogio(fim).addSecs(-1));
  params.Add(QStringLiteral("pConcluida")).SetAsString(QStringLiteral("0"));
  // The three tests catch a row that starts inside the period, one that ends inside it, and one
  // that starts before it and ends after it.
  QString sql = QStringLiteral(
      "select us.NOMEUSUARIOCOMPL, count(a.CODIGOUSUARIODEST) from AGENDAUSUARIO a "
      "inner join USUARIO us on us.CODIGOUSUARIO = a.CODIGOUSUARIODEST "
      "where a.CODIGOUSUARIODEST = :pUsuario "
      "and ((a.DATAHORAINICIO between :pInicio and :pFim) or (a.DATAHORAFIM between :pInicio and :pFim) "
      "or (a.DATAHORAINICIO < :pInicio and a.DATAHORAFIM > :pFim)) "
      "and a.CONCLUIDA = :pConcluida");
  // When a stored appointment is edited, its own row is left out; otherwise it would always clash
  // with itself.
  if (propria) {
    sql += QStringLiteral(" and not (a.CODIGOUSUARIOORIG = :pOrig and a.SEQAGENDA = :pSeq)");
    params.Add(QStringLiteral("pOrig")).SetAsInteger(propria->CodigoUsuarioOrig);
    params.Add(QStringLiteral("pSeq")).SetAsInteger(propria->SeqAgenda);
  }
  // With one destination user the grouping yields at most one row: that user's full name and the
  // count of clashing appointments.
  sql += QStringLiteral(" group by us.NOMEUSUARIOCOMPL");
  TnResultadoSQL linhas = AbrirSQL(sql, params);
  // No row, or a zero count, means nothing overlaps, so the appointment is kept without asking.
  if (linhas->IsEmpty() || linhas->Fields(1)->AsInteger() <= 0)
    return true;
  const QString nome = linhas->Fields(0)->AsString();
  // The dialog names the user. The result is true only when it returns 0, the position of "OK" in
  // the button list.
  return nMessageDlg(QStringLiteral("O usuário ") + nome +
                         QStringLiteral(" já tem compromissos agendados neste mesmo período! ") +
                         QStringLiteral("Confirma o compromisso?"),
                     mtConfirmation, {QStringLiteral("OK"), QStringLiteral("Cancelar")}, 1, 0, 0, 1) == 0;
}
