#pragma once
// What the family's two loaders of monthly cost figures share: the
// companies with a row of the loader's table of monthly totals in the
// period (within the company text), their names from EMPRESA, one value per
// month (0 for a month without a row), their averages, the fees of the end
// month (the net value of the service invoices issued in that month to the
// company's billing clients) and the totals. Each loader names its table's
// SELECT and how a row gives the value of the listing chosen.
#include "nCustoTempo_U.h"

class TnField;
class TnDataSet;

class TnFamiliaCustoMensal : public TnCarregadorCustoTempo {
  Q_OBJECT
public:
  explicit TnFamiliaCustoMensal(QObject *owner = nullptr);
  void CarregaDados() override;

protected:
  // The SELECT of the rows, its table aliased "t", with the company code
  // and the month's date (DATAUSO) first; the loader appends the period and
  // the companies.
  virtual QString SelectValores() const = 0;
  // Whether the loader lists that choice, and a row's value for it.
  virtual bool ListarValido(int listar) const = 0;
  virtual TnBCD Valor(const TnDataSet &linha) const = 0;
  // The value of a column of the row (0 for null).
  static TnBCD Campo(const TnDataSet &linha, const QString &nome);
  // `valor` with the margin of profit (a percentage) added.
  static TnBCD ComMargem(const TnBCD &valor, const TnBCD &margem);
};
