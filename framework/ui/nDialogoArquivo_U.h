#pragma once
// The program's file dialogs.
//
// Qt's stock file dialog finds the type and icon of a file whose name does
// not tell them by reading the file's first bytes. Reading the SQLite
// database that way, through a descriptor of its own, releases the locks the
// program holds on it (see nConexaoBD_U.h), and what the program saves
// afterwards can be lost. So every file dialog of the program is made by
// nCriarDialogoArquivo (or shown by nEscolherArquivo, which uses it):
//  - Qt's own dialog, never the platform's (a platform dialog may read the
//    files it lists inside this process);
//  - types and icons decided by the file's name only; no file it lists is
//    ever opened;
//  - it starts in the user's documents folder, never in the program's or the
//    database's folder.
// File choosers added later use these functions too; QFileDialog is not
// used directly anywhere else.
class QFileDialog;
class QString;
class QWidget;

enum class TnModoDialogoArquivo { Abrir, Salvar };

// A file dialog as described above, not yet shown. `filtro` as Qt's name
// filters ("PDF (*.pdf)"); `nomeSugerido` is the file name offered when
// saving. The caller owns the dialog (it is a child of `parent` when given).
QFileDialog *nCriarDialogoArquivo(QWidget *parent, const QString &titulo, TnModoDialogoArquivo modo,
                                  const QString &filtro, const QString &nomeSugerido);
// Shows such a dialog and returns the chosen file, or "" when cancelled.
QString nEscolherArquivo(QWidget *parent, const QString &titulo, TnModoDialogoArquivo modo,
                         const QString &filtro, const QString &nomeSugerido);
// Where file dialogs start: the user's documents folder, or the home folder
// when there is none.
QString nPastaInicialDialogos();
// For the dialogs Qt opens by itself (the print dialog's "print to file"
// chooser, the print preview's PDF export): from the call on, every file
// dialog the application shows is Qt's own and decides types and icons by
// name. The program calls it once at its start; calling it again is
// harmless.
void nProtegerDialogosArquivo();
