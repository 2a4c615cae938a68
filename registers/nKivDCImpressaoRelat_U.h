#pragma once
// Consultation of the printing log, partner of its register; it loads the
// period asked before it opens.
#include "nDMClientDataSet_U.h"
#include "nKivDMImpressaoRelat_U.h"
#include "nRegistro_U.h"

class TnKivDCImpressaoRelat : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCImpressaoRelat(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  static QString PegarVerificaSelecao() { return nKivSelecaoImpressaoRelat(); }

  QString ChavePrimaria() override;
  void nClientDataSetBeforeOpen(TnClientDataSet *dataSet) override;
};
