#pragma once
// "nKivRRTabelaCustos" (costs by module appointments), the family's report
// the cost computation by appointments runs once a month. It runs the cost
// analysis in company mode with the time of use and pages handed over and
// prints, per company of the month's fixed shares or variable costs (in
// code order, those of "PCODIGOEMPRESA"):
//   8   "fixovariavel" "Empresa: 0003 - ALFA";
//   17  "título" "Custos por Apontamentos - Período: MM/AAAA", "D91" "Tempo de
//       Uso", "D92" the company's time of use "hh:mm";
//   17  the same title, "D91" "Impressão Relatório - Quantidade Páginas",
//       "D92" its pages;
//   22  per department: "Departamento" its description, "CustoDpto" the
//       company's fixed share there plus its variable cost there;
//   23  "Total Custos Fixos da Empresa" F, the sum of its fixed shares;
//   23  "Total Custos Fixos/Variáveis" F + V, V the sum of its variable costs.
// "PCOMPLEXIDADE" (the captions' reading): "3" (Acrescer Total Custo) a
// company's amounts times its complexity (1 without configuration); "2"
// (Fechar Total Custo) the same, then scaled so that over all the month's
// companies the fixed amounts still add up to the plain fixed total and the
// variable ones to the plain variable total; otherwise plain. The company
// selection narrows what is printed, never the sums.
//
// A month without module appointments shares none of its fixed cost: the
// report warns (TextoSemApontamento) and leaves the amount in the hidden
// "PFIXOSEMAPONTAMENTO" ("" otherwise).
#include "nKivRRCusto_U.h"
#include <QDate>

class TnKivRRTabelaCustos : public TnKivRRCusto {
  Q_OBJECT
public:
  explicit TnKivRRTabelaCustos(QObject *owner = nullptr);
  ~TnKivRRTabelaCustos() override;
  void Executar() override;
  // "Nenhum apontamento de módulos em MM/AAAA: custo fixo de X não
  // distribuído".
  static QString TextoSemApontamento(const QDate &mes, const QString &custoFixo);
};
