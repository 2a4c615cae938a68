#pragma once
#include <QList>
#include <QString>
#include <QStringView>

// The pieces of an SQL text, as far as the framework needs to tell them apart:
// what is text or comment (never touched) and what is code.
enum class TnTokenSQLTipo : unsigned char {
  Espaco,        // blanks and line breaks
  Comentario,    // -- ... or /* ... */
  Literal,       // '...', E'...' or $tag$...$tag$
  Identificador, // "quoted identifier"
  Palavra,       // keyword or plain identifier
  Numero,
  Parametro,     // :name (the name is [A-Za-z_][A-Za-z0-9_]*)
  Simbolo        // one character, or "::" / "||"
};

struct TnTokenSQL {
  TnTokenSQLTipo Tipo;
  int Inicio;
  int Tamanho;
};

// Splits `sql` into tokens, in one pass. An unterminated literal or comment
// runs to the end of the text.
QList<TnTokenSQL> nTokenizarSQL(const QString &sql);

inline QStringView nTextoToken(const QString &sql, const TnTokenSQL &t) {
  return QStringView(sql).mid(t.Inicio, t.Tamanho);
}
