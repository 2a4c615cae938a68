#pragma once
// The operation log: a text file, operacoes.log, in the user's data folder
// (where the embedded database lives), one line per entry:
//
//   dd/mm/yyyy hh:nn:ss<TAB>user code<TAB>sender's class<TAB>kind<TAB>text
//
// with the text's line breaks and tabs written as "\r", "\n" and "\t", and
// the user-info and password options of any connection address in it
// masked. Writing never raises and never touches the database, so an entry
// is neither lost in a rollback nor kept waiting for a lock.
#include <QString>

class QObject;

enum TnTipoLogOperacao { nloExcecao = 0, nloInformacao = 1 };

// Appends one entry. The sender's class is a data module's registered class
// name, else its C++ class name ("" without a sender). The flag and the two
// numbers are accepted for callers that pass them and not written.
void LogDB(const QObject *sender, bool, int, const QString &texto, TnTipoLogOperacao tipo, int);

// The log file's folder: by default the user's data folder; tests point it
// elsewhere (an empty text restores the default).
void nDefinirPastaLogOperacao(const QString &pasta);
// The file entries are appended to.
QString nArquivoLogOperacao();
