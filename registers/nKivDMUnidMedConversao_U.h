#pragma once
// Conversions between units of measure (UNIDMEDCONVERSAO): one unit of the
// origin is VALORCONVERSAO units of the destination, a factor always
// greater than 0. Only the direction stored is used. A grid detail of the
// unit register, whose unit is the origin.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Declares the UNIDMEDCONVERSAO columns on the register or on its
// consultation, each with its definition.
void nKivCamposUnidMedConversao(TnDMClientDataSet *dm);
// The SELECT shared by the register and its consultation.
QString nKivSelectUnidMedConversao();

class TnKivDMUnidMedConversao : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMUnidMedConversao(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  // A factor of 0 or less is refused on VALORCONVERSAO.
  void ValidarDado() override;
};
