#pragma once
// The contacts (table CONTATO): people the office deals with, each optionally
// tied to a client company, one of its establishments, a partner of the
// company, a client or a person, with an e-mail, an instant-messenger and a
// voice-over-IP address (the kinds are labels only) and any number of phones,
// kept on the contact's form by the phone register. Picking a contact in its
// consultation means picking one of its phones: the form's phone grid then
// stands on that phone.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QPointer>

class TnKivDMContato : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMContato(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  // With a form: no automatic insert, the phone register on the form.
  void DepoisConfigurar(QWidget *form) override;
  // An address is enabled and required exactly when its kind is not 0; the
  // whole record's configuration clears the address of a kind 0.
  void ConfigurarCampo(const TnRemetente &sender) override;
  void ConfigurarAutoRequerido(const TnRemetente &sender) override;
  void ConfigurarAutoValor(const TnRemetente &sender) override;
  // The phone picked in the consultation with phones becomes the current
  // phone of the form's phone grid.
  void DepoisConsultar(TnDMClientDataSet *consulta) override;

  // A contact with history entries is refused (nKivSContatoComHistorico)
  // before anything is deleted.
  void nClientDataSetBeforeDelete(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterDelete(TnClientDataSet *dataSet) override;
  // A contact deleted takes its phones with it, in the same transaction.
  void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo,
                                          bool &aplicado) override;

  void nClientDataSetMSGINSTANTANEADefIntChange(TnField *campo);
  void nClientDataSetVOZIPDefIntChange(TnField *campo);

  // The phone register this module's form created (null without a form, or
  // once the form is gone).
  TnDMClientDataSet *DetalheFones() const { return FDM; }

  TnField *nClientDataSetCODIGOCONTATO;
  TnField *nClientDataSetNOMECONTATO;
  TnField *nClientDataSetEMAIL;
  TnField *nClientDataSetMSGINSTANTANEA;
  TnField *nClientDataSetMSGINSTANTANEAEND;
  TnField *nClientDataSetVOZIP;
  TnField *nClientDataSetVOZIPEND;

private:
  QPointer<TnDMClientDataSet> FDM;
};
