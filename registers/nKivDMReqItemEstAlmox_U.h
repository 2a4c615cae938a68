#pragma once
// Items of a stock requisition (REQITEMESTALMOX): a material and its
// quantity in the material's own unit, numbered within the requisition and
// material. A grid detail of the requisition register.
//
// A material linked to an office service can be charged to a client: the
// item then carries the office, the service, the client and a unit value
// (the billing fields, enabled only for such a material), and each save of
// the item writes, in the same transaction as the item, the row of variable
// services to bill (SERVICOVARIAVEL) whose OBSERVSERVVAR is the item's
// billing key. Changing the item replaces its billed row; deleting it, or
// clearing one of its billing fields, removes it; a row the billing module
// already put on a service invoice is never touched, and an item whose row
// was invoiced is not billed again (the user is told after the save).
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <memory>

class TnConexaoBD;
class TnFrmVisDataSet;
class TnQuery;

// Declares the REQITEMESTALMOX columns on the register (with the billing
// fields) or on its consultation (the first four only), each with its
// definition.
void nKivCamposReqItemEstAlmox(TnDMClientDataSet *dm, bool faturamento);
// The SELECT of the register.
QString nKivSelectReqItemEstAlmox();

// The billing key of a requisition item: "CR" followed by the requisition
// number, the material code and the item's sequence, each with at least four
// digits (zero-padded on the left, never cut), without separator.
QString nKivChaveServicoVariavel(qint64 requisicao, qint64 material, qint64 sequencia);
// Deletes, on `con`, the billed row of that key not yet invoiced (NUMERONS
// and SERIENS both empty); returns the rows deleted.
int nKivExcluirServicoVariavel(TnConexaoBD &con, const QString &chave);

class TnKivDMReqItemEstAlmox : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMReqItemEstAlmox(QObject *owner = nullptr);
  ~TnKivDMReqItemEstAlmox() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  // On the item form: the enter and exit handlers of the fields.
  void DepoisConfigurar(QWidget *form) override;
  // With a material, the billing fields are enabled when it has a service;
  // without one they stay disabled.
  void ConfigurarCampo(const TnRemetente &sender) override;
  // While the office, the service or the unit value is empty, the enabled
  // billing fields are cleared (office, service, client, unit value).
  void ConfigurarAutoValor(const TnRemetente &sender) override;
  // Without a client the office is cleared; a client that has the service
  // by contract is refused (nWixSClienteServicoEscrit).
  void ValidarDado() override;
  void LimparChaveConfig() override;

  // The row back in view after a cancel shows its own billing fields.
  void nClientDataSetAfterCancel(TnClientDataSet *dataSet) override;
  void nClientDataSetBeforePost(TnClientDataSet *dataSet) override;
  // Shows the notices of the save (AvisosGravacao) when the register has a
  // form and the connection's messages are on.
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;
  // The billing of each item row written, in the transaction of the write.
  void nDataSetProviderAfterUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo) override;

  void HabilitarCamposServico(bool habilitar);
  // The service of the current material (Null without one).
  QVariant PegarServicoMaterial();
  // The unit value of `servico`, read only while a record is inserted or
  // edited (Null otherwise, or without such a service).
  QVariant PegarValorServico(const QVariant &servico);

  // Field handlers, bound on the item form ("OnEnter" / "OnExit" of the
  // record panel) and callable without a form.
  void nClientDataSetCODIGOMATLESCRITDefIntExit();
  void nClientDataSetCODIGOESCRITDefIntEnter();
  // Leaving the office empty while a record is inserted or edited saves the
  // item: on `form` through its post, with the focus on its first control
  // and, when the item was being inserted on entering the field, a new item
  // started; without a form the dataset is posted (and a new row appended).
  void nClientDataSetCODIGOESCRITDefIntExit(TnFrmVisDataSet *form = nullptr);
  void nClientDataSetCODIGOSERVICOESCRITDefIntExit();

  // The notices of the last save (emptied at each before-post): the item
  // whose billed row was already invoiced.
  const QStringList &AvisosGravacao() const { return FAvisos; }

  TnField *nClientDataSetNUMEROREQEST;
  TnField *nClientDataSetCODIGOMATLESCRIT;
  TnField *nClientDataSetSEQREQITEM;
  TnField *nClientDataSetQTDEMATL;
  TnField *nClientDataSetCODIGOESCRIT;
  TnField *nClientDataSetCODIGOSERVICOESCRIT;
  TnField *nClientDataSetCODIGOCLIENTE;
  TnField *nClientDataSetVALORUNITSERVVARIAVEL;

private:
  // The requisition date of the item's requisition: the master's when it
  // stands on that requisition, else read on `con`.
  QVariant DataRequisicao(TnConexaoBD &con, const QVariant &requisicao);
  // Fills the service and its value found for the item and the office 1.
  void PreencherServico(const QVariant &servico, const QVariant &valor);

  TnEstadoDataSet FCdsState = dsInactive;
  QVariant FCodigoServicoMatlEscrit;
  QVariant FValorServicoMatlEscrit;
  QVariant FCodigoServicoCodigoEscrit;
  QVariant FValorServicoCodigoEscrit;
  QVariant FValorServicoVariavel;
  QString FChaveConfig;
  QString FChaveCodigoEscrit;
  QString FChaveCodigoServicoEscrit;
  QStringList FAvisos;
  // The insert of the billed rows, prepared once on the connection it was
  // made for.
  std::unique_ptr<TnQuery> FInserirServicoVariavel;
  TnConexaoBD *FConexaoInsercao = nullptr;
};
