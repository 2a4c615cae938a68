#pragma once
// The items of the office's entry invoices (ITEMNEESCRIT), the grid detail of
// the invoice register: per material, the unit it was bought in, the
// quantity, the unit value and the total, and the quantity converted into
// the material's own unit.
//
// The class computes, for the whole record (also right before the
// validation of a post): the total (quantity × unit value, exact, rounded
// half away from zero to cents), read-only for the user; the converted
// quantity (the quantity itself in the material's unit, otherwise times the
// factor from the item's unit to the material's; an item without that
// factor, or of a material that does not exist, is refused with EnErro); and
// the entry time of an item that has none.
//
// On a form, a display-only "Total Itens" under the grid shows the sum of the
// current invoice's item totals: recomputed after an item is posted or
// deleted and when another invoice becomes current, empty while the invoice
// is being inserted.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QPointer>
#include <optional>

class TnFraControle;

// Declares the ITEMNEESCRIT columns on the register or on its consultation,
// each with its definition.
void nKivCamposItemNEEscrit(TnDMClientDataSet *dm);
// The SELECT shared by the register and its consultation.
QString nKivSelectItemNEEscrit();
// The key shared by the register and its consultation.
QString nKivChaveItemNEEscrit();

class TnKivDMItemNEEscrit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMItemNEEscrit(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  // Total, converted quantity and entry time (see above).
  void ConfigurarAutoValor(const TnRemetente &sender) override;
  // On a register form: the total column is not typed, and "Total Itens" is
  // added under the grid.
  void DepoisConfigurar(QWidget *form) override;
  void DoFormDestroy(QWidget *form) override;

  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterDelete(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterScroll(TnClientDataSet *dataSet) override;

  // The sum of the item totals shown in "Total Itens"; only with a form,
  // not while an item is being inserted.
  void AtualizarTotalItens();
  // The text of "Total Itens" (empty without a form).
  QString TextoTotalItens() const;

  TnField *nClientDataSetCODIGOPESSOA;
  TnField *nClientDataSetNUMERONE;
  TnField *nClientDataSetSERIENE;
  TnField *nClientDataSetCODIGOMATLESCRIT;
  TnField *nClientDataSetCODIGOUNIDMED;
  TnField *nClientDataSetVALORUNITMATL;
  TnField *nClientDataSetQTDEMATL;
  TnField *nClientDataSetTOTALMATL;
  TnField *nClientDataSetQTDEMATLCONV;
  TnField *nClientDataSetDATAHORALCTO;

private:
  // The invoice on screen changed (or its state): recompute or clear.
  void VerificarNotaAtual();
  // The key of the invoice whose items are shown: the master's current row,
  // or the current item's when there is no master.
  QString ChaveNotaAtual() const;

  QPointer<TnFraControle> FTotalItem;
  // The invoice whose total was computed last (none: compute again).
  std::optional<QString> FChaveNota;
};
