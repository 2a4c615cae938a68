/*
 * Binds the given values in order as parameters named p0, p1 and so on, then opens the query once.
 * It walks the result from First to Eof and joins each row's columns with '/'. Valor chooses each
 * column's text by the field's type, so the same value prints the same way on every database.
 */
#include "nTesteLinhas.h"
#include "nBCD_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include <QDate>

namespace {
QString Valor(const TnField *campo) {
  if (campo->IsNull())
    return QStringLiteral("-");
  if (campo->Tipo() == TnTipoCampo::Date)
    return campo->AsDate().toString(Qt::ISODate);
  // Float fields are also read through TnBCD, so binary and decimal numbers print the same way.
  if (campo->Tipo() == TnTipoCampo::FMTBCD || campo->Tipo() == TnTipoCampo::Float) {
    QString t = TnBCD::DeVariant(campo->Value()).ToString();
    // Zeros are trimmed only after a decimal point: "1500" stays, "37.500" becomes "37.5", and
    // "7.00" becomes "7." and then "7".
    if (t.contains(QLatin1Char('.'))) {
      while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
      if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    }
    return t;
  }
  return campo->AsString();
}
} // namespace

QStringList nLinhasSQL(const QString &sql, const QVariantList &valores) {
  TnParams params;
  for (int i = 0; i < valores.size(); ++i)
    params.Add(QStringLiteral("p%1").arg(i)).SetValue(valores[i]);
  QStringList saida;
  auto r = AbrirSQL(sql, params);
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList colunas;
    for (int c = 0; c < r->FieldCount(); ++c)
      colunas << Valor(r->Fields(c));
    saida << colunas.join(QLatin1Char('/'));
  }
  return saida;
}
