#pragma once
// The program's help pages: files of the help folder ("ajuda" in the
// program's folder) opened in the desktop's browser.
#include <QString>

// The help folder.
QString nPastaAjuda();
// Opens the help page `pagina` ("nKivDMTempoUso.htm") through the browser
// opener (nDefinirAbridorUrl replaces it). The name is reduced to a file name
// (folder parts dropped), and only a file that lies inside the help folder
// (links resolved) is opened; an empty name, a missing page or one outside
// the folder shows "Página de ajuda não encontrada: " + the name. Returns
// whether the page was opened.
bool MostrarAjuda(const QString &pagina);
