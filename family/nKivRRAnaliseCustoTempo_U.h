#pragma once
// "nKivRRAnaliseCustoTempo" (costs by time of use), the family's report the
// cost computation by time runs once a month. F is the month's fixed total
// of the cost analysis (department mode); T a company's seconds of time of
// use in the month (TEMPOUSO); m its profit margin (CFGEMPRESAKIV, 0 without
// a row). Printed, in code order: the companies other than 0 with T > 0
// that EMPRESA has and "PCODIGOEMPRESA" takes, each as
//   8   "RD01" "0003 - ALFA";
//   16  "RD83" "Total: ", "RD84" T as "hh:mm", "RD81" its cost, "RD82" the
//       cost × (1 + m / 100).
// The cost is F × T / D, D by "PRATEIOHORAS": 1 the time of everyone (the
// office's own company 0 and codes EMPRESA lacks included); 2 the time of
// the client companies (those EMPRESA has, 0 apart); 3 the time of the
// client companies whose margin is above 0 (a company with m = 0 costs 0).
// A zero divisor gives 0; the company selection never changes D.
#include "nKivRRCusto_U.h"

class TnKivRRAnaliseCustoTempo : public TnKivRRCusto {
  Q_OBJECT
public:
  explicit TnKivRRAnaliseCustoTempo(QObject *owner = nullptr);
  ~TnKivRRAnaliseCustoTempo() override;
  // "PRATEIOHORAS" must be 1, 2 or 3.
  void ValidarDado() override;
  void Executar() override;
};
