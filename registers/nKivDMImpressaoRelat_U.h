#pragma once
// The printing log (IMPRESSAORELAT): per day, client company (0: none), user,
// report and form type, the pages printed and how many times. The log
// service writes and adds up the rows; the register lets them be corrected
// or deleted, for a period asked before it loads.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Declares the IMPRESSAORELAT columns on the register or on its
// consultation, each with its definition.
void nKivCamposImpressaoRelat(TnDMClientDataSet *dm);
// The SELECT shared by the register and its consultation.
QString nKivSelectImpressaoRelat();
// The key shared by the register and its consultation.
QString nKivChaveImpressaoRelat();
// The period asked before the register or its consultation loads.
QString nKivSelecaoImpressaoRelat();
// Gives the form-type field the dictionary entry's definition again, whatever
// the class or its form set on it (label, lookup, control, range); the
// column stays required.
void nKivReaplicarTipoFormImpressao(TnDMClientDataSet *dm);

class TnKivDMImpressaoRelat : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMImpressaoRelat(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  static QString PegarVerificaSelecao() { return nKivSelecaoImpressaoRelat(); }

  QString ChavePrimaria() override;
  void nClientDataSetBeforeOpen(TnClientDataSet *dataSet) override;
};
