/*
 * Sends every URL opened here through one replaceable opener, falling back to QDesktopServices
 * when none is installed, and checks web and e-mail addresses before handing them over. Each
 * refusal or failed opening shows a message through nShowMessage and returns false.
 */
#include "nPaginaInternet_U.h"
#include "nDialogos_U.h"
#include "nFormat_U.h"
#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace {
// A function-local static, built on first use and empty until nDefinirAbridorUrl installs an
// opener.
TnAbridorUrl &abridor() {
  static TnAbridorUrl a;
  return a;
}
} // namespace

TnAbridorUrl nDefinirAbridorUrl(TnAbridorUrl novo) {
  // The current opener is moved out before the new one is stored, so the caller gets back exactly
  // what was installed and can restore it later.
  TnAbridorUrl anterior = std::move(abridor());
  abridor() = std::move(novo);
  return anterior;
}

bool nAbrirUrlNoNavegador(const QUrl &url) { return abridor() ? abridor()(url) : QDesktopServices::openUrl(url); }

bool nAbrirPaginaInternet(const QString &endereco) {
  const QString texto = endereco.trimmed();
  if (texto.isEmpty()) {
    nShowMessage(QStringLiteral("Não há endereço de página para abrir."));
    return false;
  }
  // Strict mode marks malformed text invalid instead of correcting it, so a mistyped address fails
  // isValid below.
  const QUrl url(texto, QUrl::StrictMode);
  const QString esquema = url.scheme().toLower();
  if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
      url.host().isEmpty()) {
    nShowMessage(QStringLiteral("Endereço de página inválido: \"%1\". Informe um endereço que comece com "
                                "http:// ou https:// seguido do nome do site.")
                     .arg(nExibirValor(texto)));
    return false;
  }
  const bool aberta = nAbrirUrlNoNavegador(url);
  if (!aberta)
    nShowMessage(QStringLiteral("Não foi possível abrir a página %1 no navegador.")
                     .arg(nExibirValor(url.toString())));
  return aberta;
}

bool nAbrirEmail(const QString &endereco) {
  const QString texto = endereco.trimmed();
  if (texto.isEmpty()) {
    nShowMessage(QStringLiteral("Não há endereço de e-mail para abrir."));
    return false;
  }
  // Colons, slashes, backslashes and any whitespace are refused, so the text cannot bring a scheme
  // or a path of its own.
  static const QRegularExpression proibidos(QStringLiteral("[:/\\\\\\s]"));
  if (texto.contains(proibidos)) {
    nShowMessage(QStringLiteral("Endereço de e-mail inválido: \"%1\".").arg(nExibirValor(texto)));
    return false;
  }
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  // DecodedMode takes the text literally, so a "%" in it is escaped rather than read as an encoded
  // character.
  url.setPath(texto, QUrl::DecodedMode);
  const bool aberto = nAbrirUrlNoNavegador(url);
  if (!aberto)
    nShowMessage(QStringLiteral("Não foi possível abrir o e-mail para %1.").arg(nExibirValor(texto)));
  return aberto;
}
