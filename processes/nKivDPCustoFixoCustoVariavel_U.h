#pragma once
// "Custos Fixos Custos Variáveis": for one month, how the office's fixed and
// variable costs fall on its departments (and, when asked, on the client
// companies), handed to the report that runs the process. Nothing is
// written to the database: the results are the nineteen datasets below,
// the result parameters and, when asked, the time-of-use and printed-pages
// sets whose handles go into "cdsTempoUso" and "cdsImpressaoRelat".
//
// Amounts are exact decimals. A cost without department is split by its own
// allocation rows (the last row closes the split) or, without any, by the
// departments' percentages (the last department above 0 % closes it). Each
// run starts from empty results, so running it again gives the same rows.
//
// The report hands its handle over in "pReport" and hears the progress of
// each phase; any other text there runs the process without progress.
#include "nClientDataSet_U.h"
#include "nDMPowerParam_U.h"
#include "nFilterInterval_U.h"
#include "nRegistro_U.h"
#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <memory>

class TnDMRelatorio;

class TnKivDPCustoFixoCustoVariavel : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPCustoFixoCustoVariavel(QObject *owner = nullptr);
  ~TnKivDPCustoFixoCustoVariavel() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }

  // The levels of a classification: 1 + the number of "." in it.
  static int CountLevels(const QString &classificacao);

  void DataModuleDestroy() override;
  // "pCodigoEmpresa" must be codes and ranges.
  void ValidarDado() override;
  void Executar() override;

  // The result datasets, each declared as a result under its own name.
  TnClientDataSet cdsCustoFixo;
  TnClientDataSet cdsDptoFixo;
  TnClientDataSet cdsCustoVariavel;
  TnClientDataSet cdsDptoVariavel;
  TnClientDataSet cdsCustoVariavelEmp;
  TnClientDataSet cdsCustoEscritFixo;
  TnClientDataSet cdsCustoEscritVariavel;
  TnClientDataSet cdsCustoFixoClassif;
  TnClientDataSet cdsCustoDptoTotalFixo;
  TnClientDataSet cdsCustoVariavelClassif;
  TnClientDataSet cdsCustoDptoTotalVariavel;
  TnClientDataSet cdsModulo;
  TnClientDataSet cdsCustoDptoConModFixo;
  TnClientDataSet cdsCustoDptoConModVariavel;
  TnClientDataSet cdsCustoDptoConModVariavelEmp;
  TnClientDataSet cdsCustoDptoConModFixoEmp;
  TnClientDataSet cdsModuloEmp;
  TnClientDataSet cdsEmpresaDptoFixo;
  TnClientDataSet cdsEmpresaDptoVariavel;

  // The handed-over time-of-use and printed-pages sets of the last run
  // (null when none was asked for).
  TnDataSet *curTempoUso() const { return FTempoUso.get(); }
  TnDataSet *curImpressaoRelat() const { return FImpressaoRelat.get(); }

  // A cost of the plan, a department, an allocation row.
  struct TnCusto {
    QString Descr;
    int Tipo = 0;
    QString Classif;
  };
  struct TnDepartamento {
    int Codigo = 0;
    QString Descr;
    TnBCD Percentual;
  };
  struct TnRateio {
    int Departamento = 0;
    TnBCD Percentual;
  };
  // (department, cost) → amount; (company, department) → amount.
  using TnSomaDptoCusto = QMap<QPair<int, int>, TnBCD>;

private:
  // Progress of the phase in hand, on the report when there is one.
  void IniciarFase(int total);
  void Avancar();
  // Empties every result and frees the previous hand-over.
  void Limpar();
  void LiberarEntrega();
  void LerFontes();
  // Splits V of cost C (department D, 0 for none) by the rule of the run and
  // adds each share to `soma`; false when no department takes it (no
  // allocation rows and no department above 0 %): nothing is added.
  bool Ratear(int custo, int dpto, const TnBCD &valor, TnSomaDptoCusto &soma) const;
  // The message naming a cost left out of the split, with its amount.
  void NaoDistribuido(int custo, const TnBCD &valor);
  // Writes the (department, cost) sums into a cost-and-department dataset,
  // then its per-cost and per-department totals; the grand total.
  TnBCD GravarCustos(const TnSomaDptoCusto &soma, TnClientDataSet &porCustoDpto, TnClientDataSet &porCusto,
                     TnClientDataSet &porDpto);
  // Company mode: the company's variable costs, their sums per cost and
  // department, and per company and department.
  void VariaveisPorEmpresa();
  // The complexity factor of each configured company.
  void LerComplexidade();
  // Adds the weighted value to each company row of `ds` (value in field 1,
  // weighted in 2, factor in 3) and returns the total of the weighted
  // values.
  TnBCD AplicarComplexidade(TnClientDataSet &ds);
  void ModuloPorEmpresa();
  void FixoPorEmpresa();
  // The plan's titles as classified source rows (value 0, no department).
  void AcrescentarTitulos(TnClientDataSet &fonte);
  // Rolls the classified source rows up into `destino`, for the whole
  // office or per department of `dptos`.
  void Totalizar(TnClientDataSet &fonte, TnClientDataSet &destino, TnClientDataSet &dptos);
  // The quantity expression of the entry counts ("1", "2", "3" ticked).
  QString ExpressaoQuantidade(bool porEmpresa) const;
  void ContarLancamentos();
  // One row per department of `porDpto`: its cost, entries, cost per entry.
  void CustoPorLancamento(TnClientDataSet &porDpto, TnClientDataSet &destino);
  void CustosFixos();
  void CustosVariaveisDepartamento();
  // Company mode (company shares and complexity), and the classified views
  // (when ordered by classification).
  void CustosVariaveisEmpresa();
  void ClassificadoFixo();
  void ClassificadoVariavel();
  void Entregar();
  void FiltrarEmpresas();

  QString DescrCusto(int custo) const {
    const auto c = FPlano.constFind(custo);
    return c == FPlano.constEnd() ? QString() : c->Descr;
  }
  QString DescrDpto(int dpto) const { return FDescrDpto.value(dpto); }

  int AItemAtual = 0;
  int ATotalItem = 0;
  TnDMRelatorio *AReport = nullptr;

  QDate FCompet;
  QDate FFimMes;
  bool FPorEmpresa = false;
  TnInclusao FEmpresas;

  QHash<int, TnCusto> FPlano;
  QList<int> FOrdemPlano;
  QList<TnDepartamento> FDepartamentos;
  QHash<int, QString> FDescrDpto;
  QHash<int, QList<TnRateio>> FRateios;
  QHash<int, QString> FNomeEmpresa;
  // Entries per department (department mode: the count query; company
  // mode: the sums of the per-company rows).
  QMap<int, TnBCD> FLancamentos;
  // Company mode: one row per company and module appointment.
  struct TnLancamentoEmpresa {
    int Empresa = 0;
    int Departamento = 0;
    TnBCD Quantidade;
  };
  QList<TnLancamentoEmpresa> FLancamentosEmpresa;
  TnBCD FTotalLancamento;
  // Company mode: entries per company, the companies in the order the fixed
  // shares first met them, the complexity factors.
  QMap<int, TnBCD> FModuloEmpresa;
  bool FComplexidade = false;
  QHash<int, TnBCD> FFatorComplexidade;
  // The fixed source rows (cost, department) and the split they gave.
  QList<QPair<int, int>> FFixosFonte;
  TnSomaDptoCusto FSomaFixo;

  std::unique_ptr<TnDataSet> FTempoUso;
  std::unique_ptr<TnDataSet> FImpressaoRelat;
  QString FHandleTempo;
  QString FHandleImpressao;
};
