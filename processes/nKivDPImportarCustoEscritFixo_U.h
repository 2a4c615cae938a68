#pragma once
// "Importar Custos Fixos - Contabilidade": the accounting entries of a date
// range (LCTOCTB, split over cost centres in LCTOGER) become fixed office
// costs of one competence. An entry is taken when its company and account
// name an analytic cost of the plan (CUSTOESCRIT.CODIGOEMPRESA, CONTACTB);
// a split's cost centre picks the department of the same company that
// carries it. Debits count positive, credits negative. Rows already in the
// competence are deleted first or kept, as the user answers once ("Cancelar",
// the default, ends the run with nothing done). The delete and the writing
// run in the process transaction: a failed write leaves the competence as it
// was.
#include "nDMPowerParam_U.h"
#include "nRegistro_U.h"

class TnKivDPImportarCustoEscritFixo : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPImportarCustoEscritFixo(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("CUSTOESCRITFIXO"); }

  void DataModuleCreate() override;
  void Executar() override;

private:
  // Deletes the rows of the competence and tells how many went.
  void ExcluirCompetencia(const QDate &competencia);
};
