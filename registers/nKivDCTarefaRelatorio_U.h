#pragma once
// Consultation of the task chart in classification order, with filters; the
// synthetic titles stay visible while the rows are filtered.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

class TnKivDCTarefaRelatorio : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCTarefaRelatorio(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  QWidget *CriarForm(QWidget *parent = nullptr) override;
  void AntesConfigurar(QWidget *form) override;
};
