#pragma once
// The office's materials (MATLESCRIT), each kept in a unit of measure of its
// own, with its minimum and maximum stock and the office service billed when
// it is requisitioned for a client.
//
// Changing the unit of a material re-scales the quantities its invoice and
// requisition items hold in the material's unit (the invoice items'
// converted quantity and the requisition items' quantity; an invoice item's
// quantity in the unit it was bought in stays): each is divided by the
// factor from the new unit to the old one. The validation refuses, before
// anything is written, a change without that factor for a material with
// items; the quantities are re-scaled with the material's row, in the same
// transaction, once per change saved: a save that fails leaves them as they
// were.
#include "nBCD_U.h"
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <optional>

// Declares the MATLESCRIT columns on the register or on its consultation,
// each with its definition.
void nKivCamposMatlEscrit(TnDMClientDataSet *dm);
// The SELECT shared by the register and its consultation.
QString nKivSelectMatlEscrit();
// The factor from unit `origem` to unit `destino` as stored (only that
// direction: one `origem` is that many `destino`); none without a row, or
// with a factor of 0 or less (left by older data).
std::optional<TnBCD> nKivFatorConversao(const QVariant &origem, const QVariant &destino);

class TnKivDMMatlEscrit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMMatlEscrit(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  // A change of unit: refused (EnErro) without a conversion from the new unit
  // to the old one when the material has items; with one, the user is told
  // (with a form and the connection's messages on) that the quantities will
  // be converted.
  void ValidarDado() override;

  // Refused (EnErro) while an invoice or requisition item uses the material.
  void nClientDataSetBeforeDelete(TnClientDataSet *dataSet) override;
  // The re-scaling of the items' quantities when the row written changed
  // the unit.
  void nDataSetProviderAfterUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo) override;

  TnField *nClientDataSetCODIGOMATLESCRIT;
  TnField *nClientDataSetCODIGOUNIDMED;
};
