#pragma once
// Documents issued to an establishment (DOCTOEMIT): issue date, the request
// they answer, due date and protocol number. While a document is typed the
// register proposes the request date (the latest placed request of the same
// document on or before the issue date) and the due date (issue date plus
// the type's days of validity), checks the order of the dates and, on the
// form, can record at once the next request of the same document: three free
// controls after the protocol ("Gerar Nova Solicitação", "Data Nova
// Solicitação", "Gerar Como Solicitado"), shown only while a new document is
// typed. That request is written in the same transaction as the document,
// after its row; a request of the same key already there is left as it is,
// any other refusal fails the whole save.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QDate>
#include <QPointer>
#include <optional>

class TnFraControle;

class TnKivDMDoctoEmit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMDoctoEmit(QObject *owner = nullptr);
  ~TnKivDMDoctoEmit() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  static QString PegarVerificaSelecao();
  // The key, shared with the consultation.
  static QString Chave();

  QString ChavePrimaria() override;
  // On a register form: the proposals bound to entering the request date
  // and the due date.
  void DepoisConfigurar(QWidget *form) override;
  // After the control of NUMERODOCTO: the new-request controls.
  void DepoisCriarControle(TnField *campo, TnFrmVisDataSet *form) override;
  // The whole record's configuration puts the new-request controls back to
  // their start: no date (caption in bold), "Gerar Nova Solicitação" "1",
  // "Gerar Como Solicitado" "0"; while inserting, the date and "Gerar Como
  // Solicitado" enabled.
  void ConfigurarCampo(const TnRemetente &sender) override;
  // The order of the dates (an empty request date counts as the earliest
  // date), then, on the form while inserting with "Gerar Nova Solicitação"
  // "1", the new request's date: required, and kept for the save.
  void ValidarDado() override;
  void nClientDataSetAfterInsert(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterCancel(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;
  // After the document's row is inserted: the new request kept by ValidarDado.
  void nDataSetProviderAfterUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo) override;
  void DoFormDestroy(QWidget *form) override;

  // Proposals, also callable without a form (see the class comment).
  void nClientDataSetDATASOLICDOCTODefIntEnter();
  void nClientDataSetDATAVCTODOCTODefIntEnter();
  // Builds the new-request controls after the protocol's control.
  void nClientDataSetNUMERODOCTODefIntDepoisConfigurar(TnFrmVisDataSet *form);
  // "Gerar Nova Solicitação" changed: "1" enables the date (caption in bold)
  // and "Gerar Como Solicitado", anything else disables both.
  void ControlChange(TnFraControle *sender);
  // Entering an empty "Data Nova Solicitação" with a due date: the due date
  // less the type's days to issue.
  void ControlEnter(TnFraControle *sender);

  // The new-request controls (null without a form, or once it is gone).
  TnFraControle *GerarSolic() const;
  TnFraControle *DataSolic() const;
  TnFraControle *GerarSolicSimNao() const;

  TnField *nClientDataSetCODIGOEMPRESA;
  TnField *nClientDataSetCODIGOESTAB;
  TnField *nClientDataSetCODIGOTIPODOCTO;
  TnField *nClientDataSetDATAEMISSAODOCTO;
  TnField *nClientDataSetDATASOLICDOCTO;
  TnField *nClientDataSetDATAVCTODOCTO;
  TnField *nClientDataSetNUMERODOCTO;

private:
  // The request a new document's save writes after the document's row.
  struct TnNovaSolicitacao {
    QVariant Empresa;
    QVariant Estab;
    QVariant Tipo;
    QDate Data;
    QString Solicitado;
  };
  void MostrarControles(bool mostrar);
  bool Editando() const;
  // A value the type of the current row gives (DIASVALIDADE,
  // DIASEMISSAODOCTO); Null without type or value.
  QVariant ValorDoTipo(const QString &coluna) const;

  QPointer<TnFraControle> FGerarSolic;
  QPointer<TnFraControle> FDataSolic;
  QPointer<TnFraControle> FGerarSolicSimNao;
  std::optional<TnNovaSolicitacao> FNovaSolicitacao;
};
