#pragma once
// The plan form of the office cost consultation: rows indented by the level
// of their classification, titles in bold.
#include "nFrmConGridPlanos_U.h"

class TnKivFCCustoEscrit : public TnFrmConGridPlanos {
  Q_OBJECT
public:
  explicit TnKivFCCustoEscrit(TnDMClientDataSet *dm, QWidget *parent = nullptr);
  void FormCreate();
};
