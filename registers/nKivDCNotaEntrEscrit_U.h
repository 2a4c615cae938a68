#pragma once
// Consultation of the office's entry invoices, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCNotaEntrEscrit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCNotaEntrEscrit(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  // The invoices entered in the selection period.
  static QString PegarVerificaSelecao();

  QString ChavePrimaria() override;
};
