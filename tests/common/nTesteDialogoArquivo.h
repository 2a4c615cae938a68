#pragma once
// File dialogs in tests: a folder listed as the user sees it, and the POSIX
// locks this process holds on a file.
#include <QString>

class QFileDialog;

// Shows the dialog on `pasta` and waits until the folder is loaded with each
// file's type and icon. Returns false when it was not loaded in 10 s.
bool nListarPastaNoDialogo(QFileDialog *dialogo, const QString &pasta);
// The POSIX locks (/proc/locks) this process holds on the file.
int nTravasDoProcesso(const QString &arquivo);
