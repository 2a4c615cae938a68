#pragma once
// Actions for the user's files (reports, spreadsheets, processes) found in
// the configured folders.
#include "nModulo_U.h"
#include "nTipos_U.h"
#include <QString>

class TnActionList;

// The module a file belongs to by its base name: the module whose prefix (its
// enumerator name without "npm": "nKiv" for npmnKiv) begins it, case
// ignored; the running module when no prefix does.
TnPerModulo nModuloDoArquivo(const QString &nomeBase);
// "act" + the base name reduced to letters without accents, digits and "_"
// (any other character becomes "_"): "Relatório Mensal" → "actRelatorio_Mensal".
QString nNomeActionArquivo(const QString &nomeBase);

// Creates in `lista` one action per distinct base name (case ignored) of the
// files with one of the extensions (case ignored; an empty one is none) in
// the folders `pastas` ("main|user"; not their subfolders), for each module
// of `modulos` the file belongs to. A file in several folders counts once:
// the last folder's copy (the user's) first. The action: Name as
// nNomeActionArquivo, Caption the base name, Category `categoria`, the
// module, the image and the handler given. Missing folders give no actions.
// Files are only listed, never opened. The last argument is accepted for
// callers that pass it and not used. Returns how many actions were created.
int GerarActionPower(const QString &pastas, TnActionList *lista, const TnOnExecute &handler,
                     const TnPerModulos &modulos, int imagem, const QString &categoria, const QString &extensao1,
                     const QString &extensao2, const QString &extensao3 = QString(), bool = true);
