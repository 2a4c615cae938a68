#pragma once
// The contact history (table CONTATOHISTORICO): each contact with a contact
// of the office, when, how long (minutes typed and shown as hours), by which
// form and of which type, with a user of the system, and a rich-text detail.
//
// A new entry whose type of contact has GERARAPONTCUSTO "1", for a contact
// tied to a company, opens once it is stored a new variable-cost entry of
// that company for the day of the contact: the register named
// "TnKivDMCustoEscritApont", created by name (nothing when it is not
// registered), opened without rows, with one row appended, shown modally and
// freed when its form closes. Nothing is shown while a transaction is open.
//
// The date typed in the filter of "Data Hora" selects the entries of that
// day, whatever their time; it is filtered here, not in the database.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QDate>
#include <QPointer>

// The columns of the history with their definitions, declared alike by the
// register and its consultation (which leaves the duration and the detail
// out).
void nKivCamposContatoHistorico(TnDMClientDataSet *dm, bool comDetalhe);

class TnKivDMContatoHistorico : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMContatoHistorico(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;

  // "DATAHORACONTATO" is filtered by its day here (false); the other fields
  // as the form does.
  bool DoMontarFiltro(TnField *campo, const QString &texto) override;
  void nClientDataSetFilterRecord(TnDataSet *dataSet, bool &accept) override;
  void LimparChaveConfig() override;

  void nClientDataSetAfterInsert(TnClientDataSet *dataSet) override;
  void nClientDataSetBeforePost(TnClientDataSet *dataSet) override;
  // The cost-entry step (see above).
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;

  // The day the filter keeps (invalid: none).
  QDate DataContatoFiltro() const { return FDataContatoFiltro; }
  // The cost register of the entry being completed; null once its form is
  // gone.
  TnDMClientDataSet *DMCustoEscritApont() const { return FDMCustoEscritApont; }

  TnField *nClientDataSetCODIGOCONTATO;
  TnField *nClientDataSetDATAHORACONTATO;
  TnField *nClientDataSetDURACAOCONTATO;
  TnField *nClientDataSetCODIGOFORMACONTATO;
  TnField *nClientDataSetCODIGOTIPOCONTATO;
  TnField *nClientDataSetCODIGOUSUARIO;
  TnField *nClientDataSetDETALHCONTATO;

private:
  void AbrirApontamentoCusto();

  // GERARAPONTCUSTO of the type whose code is FChaveConfig.
  QVariant FGerarApont;
  QString FChaveConfig;
  // CODIGOEMPRESA of the contact whose code is FChaveEmpresa.
  QVariant FCodigoEmpresa;
  QString FChaveEmpresa;
  TnEstadoDataSet FDataSetState = dsBrowse;
  QPointer<TnDMClientDataSet> FDMCustoEscritApont;
  // The post handler of the cost form, wrapped while the form is shown.
  TnOnExecute FOnSalvar;
  QDate FDataContatoFiltro;
};
