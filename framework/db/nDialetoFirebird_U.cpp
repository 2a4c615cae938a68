/*
 * Classifies Firebird errors into the program's kinds. It checks the numeric native code first and
 * then the message text when the code is missing, is not a number or is not listed. Column types
 * differ from the base dialect only for Memo.
 */
#include "nDialetoFirebird_U.h"
#include <QSqlError>

TnErroBancoTipo TnDialetoFirebird::Classificar(const QSqlError &erro) const {
  bool ok = false;
  // A code that is not a number leaves `ok` false, and the message text decides.
  const qint64 gds = erro.nativeErrorCode().trimmed().toLongLong(&ok);
  if (ok) {
    if (gds == 335544665 || gds == 335544349) // unique_key_violation, no_dup
      return neKeyViolation;
    if (gds == 335544466 || gds == 335544838 || gds == 335544839) // foreign_key and its targets
      return neForeignKeyViolation;
  }
  // Joins the database text and the driver text so the phrase may come from either. Case is
  // ignored.
  const QString msg = erro.databaseText() + QLatin1Char(' ') + erro.driverText();
  if (msg.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint"),
                   Qt::CaseInsensitive) ||
      msg.contains(QLatin1String("attempt to store duplicate value"), Qt::CaseInsensitive))
    return neKeyViolation;
  if (msg.contains(QLatin1String("violation of FOREIGN KEY constraint"), Qt::CaseInsensitive))
    return neForeignKeyViolation;
  return neOutro;
}

QString TnDialetoFirebird::TipoColuna(TnTipoCampo tipo, int tamanho, int escala) const {
  if (tipo == TnTipoCampo::Memo)
    return QStringLiteral("BLOB SUB_TYPE TEXT");
  // Every other type takes the base dialect's column type.
  return TnDialeto::TipoColuna(tipo, tamanho, escala);
}
