#pragma once
// The program's splash: the framework's splash listing the family's modules.
#include "nFrmSplashKorvane_U.h"

class TnKivSSplash : public TnFrmSplashKorvane {
  Q_OBJECT
public:
  explicit TnKivSSplash(QWidget *parent = nullptr);
  QStringList GetListaSplashItens() override;
};
