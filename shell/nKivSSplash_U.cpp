#include "nKivSSplash_U.h"

TnKivSSplash::TnKivSSplash(QWidget *parent) : TnFrmSplashKorvane(parent) {
  setObjectName(QStringLiteral("nKivSSplash"));
}

// The family's modules, by the names the framework gives them.
QStringList TnKivSSplash::GetListaSplashItens() {
  return QStringLiteral("Qev;Bux;Vuq;Xoj;Qax;Kiv;Wix;Vug;Hix").split(QLatin1Char(';'));
}
