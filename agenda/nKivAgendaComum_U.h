#pragma once
// What the agenda's classes share: the names of the agenda globals (values
// of the report data model, nDMDBXDataModel), the storage settings of the
// agenda table, and the conflict check of a user's appointments.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

class TnSchedulerDBStorage;

// "1": every appointment addressed to the chosen user; "2": only those the
// logged-in user sent to that user; empty before the first choice.
inline const QString gListarCompromisso = QStringLiteral("gListarCompromisso");
// The chosen user's code, as text; empty before the first choice.
inline const QString gCodigoUsuarioDest = QStringLiteral("gCodigoUsuarioDest");
// The further destination users of the appointment being saved ("5;9",
// "4..6"), from the editor's "OK" to the end of the next post.
inline const QString gInclusionCodigoUsuarioDest = QStringLiteral("gInclusionCodigoUsuarioDest");

// The value of an agenda global ("" when not set) and its change.
QString nKivGlobalAgenda(const QString &nome);
void nKivDefinirGlobalAgenda(const QString &nome, const QString &valor);

// The column mapping and custom fields of AGENDAUSUARIO, given to every
// storage of the agenda (the form's and those made without a form).
void nKivConfigurarStorageAgenda(TnSchedulerDBStorage &storage);

// The office of the connection's selection ("CodigoEscrit"); 0 when there
// is none.
int nKivCodigoEscritSelecionado();

// The stored row of an appointment: its creator and number.
struct TnKivChaveAgenda {
  int CodigoUsuarioOrig = 0;
  qint64 SeqAgenda = 0;
};

// Whether an appointment of `usuario` from `inicio` to `fim` may be kept: the
// user's open appointments (CONCLUIDA "0") that overlap the period narrowed
// by one second at each end are counted, leaving out the appointment's own
// stored row (`propria`); when any is found the user is asked to confirm,
// and "OK" keeps it. The flags say whether the appointment is new and
// whether it was concluded when it was opened; neither changes the answer.
bool VerificaEventos(const QVariant &usuario, const QDateTime &inicio, const QDateTime &fim, bool novo,
                     bool estavaConcluido, const std::optional<TnKivChaveAgenda> &propria = std::nullopt);
