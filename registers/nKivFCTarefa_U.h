#pragma once
// The code-plan form of the task consultation: rows indented by the level of
// their classification, titles in bold.
#include "nFrmConGridPlanos_U.h"

class TnKivFCTarefa : public TnFrmConGridPlanos {
  Q_OBJECT
public:
  explicit TnKivFCTarefa(TnDMClientDataSet *dm, QWidget *parent = nullptr);
  void FormCreate();
};
