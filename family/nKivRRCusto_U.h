#pragma once
// What the family's two cost reports share ("nKivRRTabelaCustos" and
// "nKivRRAnaliseCustoTempo", reports written in code): the month
// ("PCOMPET"), the company selection ("PCODIGOEMPRESA", codes and ranges,
// refused before anything is read when it is anything else), the run of the
// cost analysis by class name (this report's handle in "pReport", its
// results read by name), the texts of the printed lines and the one
// message line per run ("Empresas: N - Custo fixo: X").
//
// Amounts are exact decimals: a quotient is kept to TnBCD::EscalaMaxima
// places and every printed amount is rounded once, to cents, half away from
// zero, from the value it comes from ("#,##0.00" in the user's format).
// The shares of an amount close on it (nRatear). A company's code is
// printed in four digits: a company above 9999 is not
// printed, and a message line names it.
#include "nBCD_U.h"
#include "nDMRelatorio_U.h"
#include "nFilterInterval_U.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class TnDataSet;
class TnField;

class TnKivRRCusto : public TnDMRelatorio {
  Q_OBJECT
public:
  explicit TnKivRRCusto(QObject *owner = nullptr);
  ~TnKivRRCusto() override;

  // "PCODIGOEMPRESA" must be codes and ranges.
  void ValidarDado() override;

  // Fields read from the analysis and the database: a code (0 for Null),
  // an amount (0 for Null).
  static int Codigo(const TnField *campo);
  static TnBCD Decimal(const TnField *campo);

protected:
  // Declares a parameter the report takes and only passes on (or ignores):
  // hidden, kept as given.
  void Oculto(const QString &alias);
  // Declares "PCODIGOEMPRESA" and "PCOMPET", after the other parameters.
  void DeclararEmpresaECompetencia();

  // The month of the run: its first and last day.
  QDate Inicio() const { return FInicio; }
  QDate Fim() const { return FFim; }
  // Reads the month; called first by Executar.
  void LerCompetencia();
  // Whether the selection takes the company (no selection: every one).
  bool Escolhida(int empresa) const;
  // Whether the company's code fits the lines; when not, a message line
  // names it.
  bool CabeNaLinha(int empresa);

  // Runs the cost analysis for the month with the values given (after
  // "pCompet"), this report handed over in "pReport". Raises EnErro when
  // the analysis is not registered (its library not loaded).
  TnPtrDM<TnDMPowerParam> RodarAnalise(const QList<QPair<QString, QString>> &valores);
  // The month's fixed total the analysis gives ("pTotalCustoFixo").
  static TnBCD CustoFixoMes(const TnDMPowerParam *analise);
  // The message lines of the run: the analysis's own (costs left out of
  // the split, each named), then the summary, with the fixed cost that no
  // department took beside the total when there is any.
  void Resumo(int impressas, const TnBCD &custoFixo, const TnDMPowerParam *analise);

  // Texts of the lines: the code in four digits, seconds as "hh:mm:ss" (the
  // seconds the shares used), an amount as "#,##0.00" (refused, named,
  // beyond the 16 integer digits of a money column).
  static QString Codigo4(int empresa);
  static QString HorasSegundos(qint64 segundos);
  static QString Valor(const TnBCD &valor);
  // The value of a pass-through parameter, or `padrao` when it is blank.
  QString ParamOu(const QString &alias, const QString &padrao) const;

  static constexpr int ESCALA = TnBCD::EscalaMaxima;

private:
  TnInclusao FEmpresas;
  QDate FInicio;
  QDate FFim;
};
