/*
 * Replaces each parameter token found by nTokenizarSQL with "?", copying the text between tokens
 * unchanged. It records each parameter's upper-case name once per occurrence and once per distinct
 * name.
 */
#include "nSQLParam_U.h"
#include "nLexicoSQL_U.h"
#include <QSet>

TnSQLParametrizado nParametrizarSQL(const QString &sql) {
  TnSQLParametrizado r;
  const QList<TnTokenSQL> tokens = nTokenizarSQL(sql);
  QSet<QString> vistos;
  r.Texto.reserve(sql.size());
  int copiado = 0; // text before this position is already in r.Texto
  for (const TnTokenSQL &t : tokens) {
    if (t.Tipo != TnTokenSQLTipo::Parametro)
      continue;
    r.Texto.append(QStringView(sql).mid(copiado, t.Inicio - copiado));
    r.Texto.append(QLatin1Char('?'));
    copiado = t.Inicio + t.Tamanho;
    // The token's first character is dropped, so ":pId" and ":PID" both give "PID".
    QString nome = sql.mid(t.Inicio + 1, t.Tamanho - 1).toUpper();
    if (!vistos.contains(nome)) {
      vistos.insert(nome);
      r.Nomes.append(nome);
    }
    r.Ocorrencias.append(std::move(nome));
  }
  r.Texto.append(QStringView(sql).mid(copiado));
  return r;
}
