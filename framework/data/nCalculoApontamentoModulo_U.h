#pragma once
// The counting of module appointments, as the module's processes reach it:
// the family's library registers a class derived from this one, which a
// process creates by its class name (CriarDM, nComoDM) and runs with the
// values below. What it counts and where it reads it is that class's.
#include "nDM_U.h"
#include <QDateTime>
#include <QString>

class TnClientDataSet;
class TnDataSet;

// The values of one count, in the order the calculation hands them over.
struct TnParamApontamentoModulo {
  // The dataset to fill; its fields are defined by the count.
  TnClientDataSet *DataSet = nullptr;
  // The period: from the day of the start to the day of the end, both whole.
  QDateTime DataInicial;
  QDateTime DataFinal;
  // 1 company and subdivision, 2 subdivision, 3 company, user and
  // subdivision, 4 user and subdivision; any other value as 1.
  int Quebra = 1;
  // The subdivisions counted: codes separated by ";".
  QString ModuloSubDivisao;
  bool DetalharEstab = false;
  bool ConsolidaContaCaixa = false;
  bool ContarLctoGer = false;
  bool ContarPartDobrada = false;
  // Payroll calculation and contract types ("" = every type).
  QString CodigoTipoCalc;
  QString CodigoTipoContr;
  bool CarregarServicoEscrit = false;
  bool Importados = true;
  bool Digitados = true;
  bool Automaticos = true;
  // Companies, establishments and users included ("" = all).
  QString InclusionEmpresa;
  QString InclusionEstab;
  QString InclusionUsuario;
  // The configuration's rows: per module, the date that places an entry
  // (CODIGOMODULO, AVALIARDATA); per subdivision, the office service it is
  // billed as (MODULOSUBDIVISAO, CODIGOSERVICOESCRIT). Null: no rows.
  TnDataSet *CfgApontData = nullptr;
  TnDataSet *CfgApontDet = nullptr;
};

class TnCalculoApontamentoModulo : public TnDM {
  Q_OBJECT
public:
  explicit TnCalculoApontamentoModulo(QObject *owner = nullptr);
  ~TnCalculoApontamentoModulo() override;
  // Defines the dataset's fields, fills it with one row per counted group
  // and returns the codes of the modules counted, ascending, joined by ";"
  // ("" when nothing was counted). Refusals raise EnErro.
  virtual QString Executar(const TnParamApontamentoModulo &param) = 0;
};
