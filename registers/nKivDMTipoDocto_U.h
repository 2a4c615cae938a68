#pragma once
// Document types (TIPODOCTO): what a public office issues, the days it takes
// to issue it, the days it stays valid and the office's web page. A type that
// an establishment needs cannot be deleted.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Declares the TIPODOCTO columns on the register or on its consultation, each
// with its definition.
void nKivCamposTipoDocto(TnDMClientDataSet *dm);
// The SELECT shared by the register and its consultation.
QString nKivSelectTipoDocto();

class TnKivDMTipoDocto : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMTipoDocto(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  // A type that an establishment needs (DOCTOESTAB) is refused before the
  // delete (nKivSTipoDoctoEmUso).
  void nClientDataSetBeforeDelete(TnClientDataSet *dataSet) override;
};
