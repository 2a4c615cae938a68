#pragma once
// "Custos": month by month over a period, what the company "pCodigoEmpresa"
// costs the office and how much work it causes. One row per indicator, one
// text column per calendar month of the period (named "mmyyyy", titled
// "mm/yyyy") and the monthly average ("Média", always over every month of
// the period):
//   1 the cost by time of use, 2 the cost by module appointments (each with
//     one detail row);
//   3 the pages printed and 4 the time of use (details per user);
//   5 the fiscal entries (details per kind, five rows always);
//   6 the accounting entries and 7 the active employees (one detail row).
// Every value is stored as the text shown. Nothing is written; the grids
// are read-only.
#include "nKivDPConsultaGeralTab_U.h"
#include <QDate>
#include <QList>

class TnKivDPConsultaGeralCustos : public TnKivDPConsultaGeralTab {
  Q_OBJECT
public:
  explicit TnKivDPConsultaGeralCustos(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu() { return EntradaMenu(QStringLiteral("Custos")); }

  // Both datasets defined anew for the period and filled; a code that is
  // not a whole number or a final date before the initial one is refused
  // (EnParam) with nothing read. The progress frame is freed however the
  // run ends.
  void Executar() override;

  // The month columns of the last run.
  int NumMeses() const { return FNumMeses; }

protected:
  void DeclararCamposMestre(TnDataSet *ds) override;
  // Titles the detail column after the indicator whose panel opens.
  void AntesFiltrarDetalhe(int posicao) override;

private:
  void CriarColunasMeses(const QDate &inicio, const QDate &fim);
  void CarregarCustosTempo();
  void CarregarCustosApontamento();
  void CarregarPaginasUsuario();
  void CarregarTempoUsuario();
  void CarregarLancamentosFiscais();
  void CarregarLancamentosContabeis();
  void CarregarFuncionariosAtivos();
  // The detail rows of indicator `tipo`, one per user of the statement's
  // rows: the month values of `campo` (a time of use in seconds when
  // `tempo`, a count otherwise) and their average.
  void CarregarPorUsuario(int tipo, const QString &sql, const QString &campo, bool tempo);

  // A row of indicator `tipo` in the indicators or the details: the text,
  // the month texts and the average.
  void Acrescentar(TnDataSet *ds, int tipo, const QString &texto, const QStringList &meses, const QString &media);
  // The average of a count or a cost over the months, to two places.
  double Media(double total) const;

  int FNumMeses = 0;
  int FEmpresa = 0;
  // The first day of each month column.
  QList<QDate> FMeses;
};
