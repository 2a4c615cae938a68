#pragma once
// The document types each client establishment needs (DOCTOESTAB). The
// foreign keys refuse an establishment or a type that does not exist.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDMDoctoEstab : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMDoctoEstab(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  // The key, shared with the consultation.
  static QString Chave();

  QString ChavePrimaria() override;
};
