#pragma once
// The office's entry invoices (NOTAENTRESCRIT): a supplier's invoice of
// materials bought by the office, with its items (TnKivDMItemNEEscrit) as a
// grid detail. Deleting an invoice deletes its items in the same save. Its
// report lists the invoices and, under each invoice, its items.
//
// Before its form is built the register checks whether the payables'
// financial data still await that module's conversion and offers to run it
// (refused or not completed: EnErro, the form does not open). After a new
// invoice is saved, with nobody's transaction open and not in an import, the
// payables' header register ("TnHixDMHIXContaPagarCab", by name; nothing when
// it is not registered) is shown modally, maximised, inserting a payable
// filled from the invoice for the user to complete; it is freed when its form
// closes.
#include "nCriarDM_U.h"
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Declares the NOTAENTRESCRIT columns on the register or on its
// consultation, each with its definition.
void nKivCamposNotaEntrEscrit(TnDMClientDataSet *dm);
// The SELECT shared by the register and its consultation.
QString nKivSelectNotaEntrEscrit();
// The key shared by the register and its consultation.
QString nKivChaveNotaEntrEscrit();
// The selection period of the register and its consultation.
QString nKivSelecaoNotaEntrEscrit();

class TnKivDMNotaEntrEscrit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMNotaEntrEscrit(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  static QString PegarVerificaSelecao() { return nKivSelecaoNotaEntrEscrit(); }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  // The financial conversion check (VerificarConversaoFinanceiro).
  void AntesCriarForm() override;
  void DepoisConfigurar(QWidget *form) override;
  // The supplier accepts any text, resolved to a person's code.
  void ConfigurarTabela(const TnRemetente &sender) override;
  // The entry date may not be earlier than the emission date.
  void ValidarDado() override;

  void nClientDataSetBeforeOpen(TnClientDataSet *dataSet) override;
  void nClientDataSetBeforePost(TnClientDataSet *dataSet) override;
  // The accounts payable of a new invoice (see above).
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;
  // An invoice deleted takes its items with it, in the same transaction.
  void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo,
                                          bool &aplicado) override;

  // The invoices' report also prints their items ("Itens"): those of the
  // invoices listed, read when the report runs.
  QList<QPair<QString, TnDataSet *>> DataSetsRelatorio(const QString &relatorio) override;

  // Runs the payables' financial conversion when it is due, after asking;
  // EnErro with "O processo de conversão foi abortado..." when the user
  // declines or the conversion did not complete.
  void VerificarConversaoFinanceiro();
  // The financial person of the supplier (a PESSOA code), found or created.
  int BuscaCodigoPessoaFin(int codigoPessoa);

  TnField *nClientDataSetCODIGOPESSOA;
  TnField *nClientDataSetNUMERONE;
  TnField *nClientDataSetSERIENE;
  TnField *nClientDataSetDATAEMISSAONE;
  TnField *nClientDataSetDATAENTRADANE;
  TnField *nClientDataSetVALORNE;

private:
  void AbrirProcessoMultiplasContasPagar();

  // Whether the post under way is of a new invoice (set before each post).
  bool FInserindo = false;
  // The items of the last report run.
  TnPtrDM<TnDMClientDataSet> FItensRelatorio;
};
