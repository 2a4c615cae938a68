#pragma once
// Opening a web page in the desktop's default browser, and a new e-mail in
// the desktop's mail program.
#include <QString>
#include <functional>

class QUrl;

// Hands an address to whatever opens it; returns whether it was opened.
using TnAbridorUrl = std::function<bool(const QUrl &url)>;

// Installs the opener and returns the one it replaces (an empty one is the
// desktop's default browser, QDesktopServices). Tests install one that
// records what it receives; the job runner one that opens nothing.
TnAbridorUrl nDefinirAbridorUrl(TnAbridorUrl abridor);

// Hands `url` to the installed opener (or the desktop's default browser) as
// it is, without checking it: callers check what they open.
bool nAbrirUrlNoNavegador(const QUrl &url);

// Opens the page at `endereco` (blanks around it ignored) when it is an
// http or https address (the scheme in any case) with a host, read in strict
// mode: anything else (another scheme such as file: or javascript:, a file
// path, an address without a host, an empty text) is refused with a message
// (nShowMessage) and nothing is started. The address goes to the opener as a
// URL, never to a shell or a program's command line. Returns whether the
// page was opened; when the opener could not open it, a message says so.
bool nAbrirPaginaInternet(const QString &endereco);

// Opens a new e-mail to `endereco` (blanks around it ignored) through the
// same opener, as "mailto:" + the address. An empty address, or one holding
// ":", "/", a backslash or a blank, is refused with a message (nShowMessage) and
// nothing is started; the address is the URL's path only, so a "?" or "#"
// in it cannot add headers or a body to the message. Returns whether it was
// opened; when the opener could not open it, a message says so.
bool nAbrirEmail(const QString &endereco);
