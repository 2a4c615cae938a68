#pragma once
#include <QString>
#include <QStringList>

// A statement with its named parameters (":pNome") turned into positional
// placeholders ("?"), so every driver binds them alike.
struct TnSQLParametrizado {
  QString Texto;        // the statement with "?" in place of each parameter
  QStringList Ocorrencias; // parameter name (upper case) of each "?", in order
  QStringList Nomes;    // distinct names (upper case) in order of first appearance
};

// Rewrites the named parameters of `sql`. Names are matched without regard to
// case; a name may appear several times. A ":" inside a string literal
// ('...'), a quoted identifier ("..."), a comment, or PostgreSQL's "::" cast is
// not a parameter.
TnSQLParametrizado nParametrizarSQL(const QString &sql);
