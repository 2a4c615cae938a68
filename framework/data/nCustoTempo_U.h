#pragma once
// The monthly cost figures of the client companies, as the module's monthly
// follow-up consultations reach them: the family's library registers its
// loaders (classes derived from TnCarregadorCustoTempo) by name; a
// consultation creates one (CriarDM, nComoDM), gives it the period, the
// listing, the companies and the order, runs CarregaDados and lays what was
// loaded out (MontarDemonstrativo). A report finds the loaded data of a
// consultation through the loader's opaque handle (nHandle_U) and lays them
// out the same way. What a loader reads and how it computes is the loader's.
#include "nBCD_U.h"
#include "nDM_U.h"
#include <QDate>
#include <QList>
#include <QString>

class TnDataSet;

// What the months hold.
enum TnListarCustoTempo {
  nlcHoras = 0,
  nlcCustoFixo = 1,
  nlcCustoFixoMargem = 2,
  nlcFixoVariavel = 3,
  nlcFixoVariavelMargem = 4
};
// The order of the companies.
enum TnOrdenarCustoTempo { nocEmpresa = 0, nocNome = 1 };

// One month of a company: its first day and its value (minutes with their
// fraction when hours are listed, an amount otherwise).
struct TnMesCustoTempo {
  QDate Mes;
  TnBCD Valor;
};

// One company: its months in month order from the start month, exactly
// NumMeses of them, their average and the fees of the end month.
struct TnCustoTempoEmpresa {
  int CodigoEmpresa = 0;
  QString NomeEmpresa;
  TnBCD Honorarios;
  QList<TnMesCustoTempo> Meses;
  TnBCD Media;
};

class TnCarregadorCustoTempo : public TnDM {
  Q_OBJECT
public:
  explicit TnCarregadorCustoTempo(QObject *owner = nullptr);
  ~TnCarregadorCustoTempo() override;

  // What to load. The dates are taken by their months (start month to end
  // month, both whole); the company text is an inclusion text of codes and
  // ranges ("" = every company).
  void SetDataInicial(const QDate &data) { FDataInicial = data; }
  void SetDataFinal(const QDate &data) { FDataFinal = data; }
  void SetListar(int listar) { FListar = listar; }
  void SetCodigoEmpresa(const QString &texto) { FCodigoEmpresa = texto; }
  void SetOrdenar(int ordenar) { FOrdenar = ordenar; }
  QDate DataInicial() const { return FDataInicial; }
  QDate DataFinal() const { return FDataFinal; }
  int Listar() const { return FListar; }
  const QString &CodigoEmpresa() const { return FCodigoEmpresa; }
  int Ordenar() const { return FOrdenar; }

  // Loads the companies, their months, averages and fees, and the totals,
  // replacing what an earlier load left. A company text that is not codes
  // and ranges, or a listing the loader does not know, raises EnErro before
  // anything is read.
  virtual void CarregaDados() = 0;
  // Whether the months hold minutes (shown as hours) rather than amounts.
  virtual bool ListaHoras() const { return false; }

  // What the last load gave.
  int NumMeses() const { return FNumMeses; }
  const QList<TnCustoTempoEmpresa> &Empresas() const { return FEmpresas; }
  // Per month, the sum over the companies; and the sum of their fees.
  const QList<TnBCD> &TotaisMes() const { return FTotaisMes; }
  const TnBCD &TotalHonorarios() const { return FTotalHonorarios; }

  // The loaded data as the follow-up grid shows them, in `ds` (closed,
  // its fields cleared and defined anew, then opened): CODIGOEMPRESA,
  // NOMEEMPRESA, one column per month named "mmyyyy" and labelled
  // "mm/yyyy", MEDIA ("Média") and HONORARIOS ("Hon. mm/yyyy" of the end
  // month); one row per company, then, when there is any, the "TOTAL" row
  // with an empty CODIGOEMPRESA and the average of the monthly totals.
  // Amounts are decimals of two places; hours are texts of 10, right-aligned.
  void MontarDemonstrativo(TnDataSet *ds) const;
  // Minutes as the grid shows them: "00:00" below one whole minute,
  // otherwise the whole minutes as "%hh:%mm".
  static QString TextoHoras(const TnBCD &minutos);
  // A month column's name ("112019") and label ("11/2019").
  static QString NomeColunaMes(const QDate &mes);
  static QString RotuloMes(const QDate &mes);

protected:
  // Filled by CarregaDados.
  int FNumMeses = 0;
  QList<TnCustoTempoEmpresa> FEmpresas;
  QList<TnBCD> FTotaisMes;
  TnBCD FTotalHonorarios;

private:
  QDate FDataInicial;
  QDate FDataFinal;
  int FListar = 0;
  QString FCodigoEmpresa;
  int FOrdenar = 0;
};
