#pragma once
// Fixed office costs (table CUSTOESCRITFIXO): per month (competence, stored
// as its first day) and analytic cost of the plan, one or more values
// numbered within them (SEQCUSTO), each optionally with the department that
// carries it. A value may be negative (credits). Loaded for the selection
// period of competences the user picks.
//
// Leaving the cost field brings the plan's department and, when the plan has
// one, the plan's value over what was typed; a code the plan lacks changes
// nothing there and is refused at post, as is a synthetic cost.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// What the register and its consultation share: the SELECT, the caption,
// the key, the selection period and the fields with their definitions and
// display formats.
void nKivPrepararCustoEscritFixo(TnDMClientDataSet *dm);
QString nKivChaveCustoEscritFixo();
QString nKivSelecaoCustoEscritFixo();

class TnKivDMCustoEscritFixo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMCustoEscritFixo(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static QString PegarVerificaSelecao();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DepoisConfigurar(QWidget *form) override;
  void ConfigurarAutoValor(const TnRemetente &sender) override;
  void ValidarDado() override;

  // Leaving the cost field (bound to its control on the form); nothing
  // happens while the row is not being inserted or edited.
  void nClientDataSetCODIGOCUSTOESCRITDefIntExit();

  TnField *nClientDataSetCOMPETCUSTO;
  TnField *nClientDataSetCODIGOCUSTOESCRIT;
  TnField *nClientDataSetSEQCUSTO;
  TnField *nClientDataSetCODIGODPTOESCRIT;
  TnField *nClientDataSetVALORCUSTO;
};
