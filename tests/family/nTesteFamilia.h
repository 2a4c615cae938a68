#pragma once
// Support of the family's tests: the program's connection and the rows of a
// query as text.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nQuery_U.h"
#include <QStringList>

inline TnConexaoBD &nConTeste() { return nDMConexao().nSQLConnection(); }

// The rows of a query, each as its columns' text joined by "|" (a null as
// an empty text).
inline QStringList nLinhasTeste(const QString &sql) {
  QStringList s;
  auto r = nAbrir(nConTeste(), sql);
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList campos;
    for (int i = 0; i < r->FieldCount(); ++i)
      campos << r->Fields(i)->AsString();
    s << campos.join(QLatin1Char('|'));
  }
  return s;
}
