#pragma once
// Qt's own texts in Brazilian Portuguese: the buttons and labels of the file,
// print and preview dialogs, the standard buttons of message boxes, the
// context menus of the edits. The program loads them at start-up, and so does
// a job run from the command line.
#include <QString>

// Loads Qt's Brazilian Portuguese translations (qtbase_pt_BR, from Qt's
// translations folder, or from `pasta` when given) into the running
// application. True when they are in use (also when an earlier call loaded
// them); false without an application or when the files are missing (Debian
// package qt6-translations-l10n): Qt's texts then stay in English and nothing
// else changes.
bool nCarregarTraducoesQt(const QString &pasta = QString());
// Removes what nCarregarTraducoesQt loaded (Qt's texts back in English).
void nDescarregarTraducoesQt();
