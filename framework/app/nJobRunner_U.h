#pragma once
// The command-line job runner: runs a registered process without its form,
// with the same validation, transaction and messages as on the form.
//
//   nKiv --banco DB --inicializar --usuario NOME
//       creates or converts the database and, when it has no user yet,
//       creates the first user NOME (administrator) with the password of the
//       environment variable KIV_SENHA; refused when users exist.
//   nKiv --banco DB --usuario NOME --executar CLASSE [--param alias=valor ...]
//       opens the module libraries and checks, before the database is
//       touched, that CLASSE is a process that can run as a job and that
//       every alias is one it declares, given once, and not one whose value
//       the process reads from the database; then logs in as NOME (password
//       from KIV_SENHA, checked as at login; the user's rights apply),
//       converts the database, fills the parameters (dates typed
//       "dd/mm/aaaa" or "ddmmaaaa"), runs ValidarDado and Executar in the
//       process transaction and prints the message list, one
//       "kind<TAB>text" line per message (kind: the number of
//       TnTipoMensagem), on standard output: every line of the run, in
//       order, whatever the outcome. A message the process shows as an
//       error (mtError) is an error line.
//       With --exportar PASTA, a good run then writes into PASTA (created
//       when missing) each declared result of the process
//       (TnDMPower::Resultados) as <name>.csv (characters other than
//       letters, digits, "_" and "-" as "_") and its parameters after the
//       run as parametros.csv ("alias;valor": of each parameter set, the
//       main one first, the declared ones in position order, then the
//       undeclared values). CSV: UTF-8, ";" separated, a
//       line of field names, the rows as the dataset shows them, numbers
//       with "." and the field's decimals, dates "AAAA-MM-DD", date-times
//       "AAAA-MM-DD HH:MM:SS", Null empty, a value with ";", a quote or a
//       line break quoted. Files of the same name are replaced; a failed
//       run writes nothing; a failed export ends with 1 (the run stays).
//   nKiv --listar      the registered processes and their parameters
//                      (alias, caption, kind, and whether the value is read
//                      from the database at run time), from the classes
//                      alone: no database is needed nor read
//   nKiv --help        the options
//
// DB is a SQLite file path or "postgresql://host[:port]/database?user=NAME"
// (the password through the driver's usual means, never on the command
// line). Without --banco the configured connection is used. Only
// --inicializar creates a database; the other options refuse one that is
// not there ("Banco de dados não encontrado: ...") and create nothing.
// A job's transactions begin as writers: a job that meets another one
// writing waits for it, up to the connection's busy timeout.
//
// Exit codes: 0 success (also a run that had nothing to do); 1 the process
// refused its parameters or failed (the message on standard error, nothing
// committed), or it ended with an error line among its messages
// (TnDMPower::Falhou: what those lines refuse was not written), or the
// conversion failed; 2 wrong usage (an unknown option, class or alias, a repeated
// alias, a process that cannot run as a job), a database that cannot be
// opened or is not there, a failed login, a class the user has no right to,
// or --inicializar on a database that has users; 3 the database stayed in
// use by another run past the busy timeout (nothing written; try again).
//
// Values echoed in messages have their control characters escaped and are
// cut at a readable length; every line written has its control characters
// escaped.
//
// Questions a process asks take their default answer and are logged in its
// message list; the progress is printed on standard error. A job shows no
// optional information message of a register (the connection's
// ExibirMensagens is off) and opens no web page.
//
// The program's main calls nExecutarLinhaComando(argc, argv, tratado) first,
// before it creates its QApplication, and ends with the code returned when
// `tratado` is true.
#include <QStringList>

class QTextStream;

// Runs the options of the command line (argv[0] is the program). `tratado`
// tells the caller whether the options were a job (--inicializar,
// --executar, --listar, --help, or a wrong usage): then the program ends with
// the returned code. Otherwise (no option, or --banco alone) nothing ran, the
// result is 0 and the desktop program starts; --banco then chose its
// database (nDefinirConexaoProjeto). For a job, without an application
// object, it creates a QApplication for the time of the call, on the
// offscreen platform unless QT_QPA_PLATFORM names one: a job needs no
// screen.
int nExecutarLinhaComando(int argc, char **argv, bool &tratado);
// The same for the arguments after the program's name, writing on the
// streams given.
int nExecutarLinhaComando(const QStringList &argumentos, bool &tratado, QTextStream &saida,
                          QTextStream &erro);
// The text of --help.
QString nAjudaLinhaComando();
