#pragma once
// What the two monthly cost follow-up consultations share ("Análise Custos
// Tempo - Acompanhamento Mensal" and "Demonstrativo de Custos -
// Acompanhamento Mensal"): for a period of months, one row per client
// company with a column per month, the average and the fees of the end
// month, and a "TOTAL" row, in the result tab "Demonstrativo". The figures
// come from a loader of the family's library, created by its class name
// for each run; the loaded data stay until the next run or the
// consultation's end, and a report finds them through their opaque handle
// ("pDados"). The twins differ in caption, listing choices, loader and
// report, and in the cost computation whose stored figures they show: a
// run that finds no company tells which computation fills the grid.
#include "nCustoTempo_U.h"
#include "nDMPowerParamTab_U.h"
#include "nTipos_U.h"
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class TnDBGrid;
class TnDataSet;
class TnFrmPowerParam;

class TnKivConsultaAcompMensal : public TnDMPowerParamTab {
  Q_OBJECT
public:
  ~TnKivConsultaAcompMensal() override;

  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }

  QString GetFormClass() const override { return FDef.Form; }
  void DataModuleCreate() override;
  void ValidarDado() override;
  void Executar() override;
  void DepoisConfigurar(QWidget *form) override;

  // The report that prints the consultation, and the print (tool button
  // "Imprimir Dados da Consulta", F6): the report run with ParesRelatorio.
  QStringList PegarRelatorios() const { return {FDef.Relatorio}; }
  void actExibirRelatorioCustos();
  // What the report gets, in order: "ReportCst", the period as
  // "dd/MM/yyyy", the listing, the companies, the order and "pDados", the
  // handle of the loaded data ("" before any run).
  QList<QPair<QString, QString>> ParesRelatorio() const;

  // The result tab's dataset (null before the tab exists), the form's grid
  // (null without a form) and the data of the last run (null before one).
  TnDataSet *nClientDataSet() const;
  TnDBGrid *FDBGridEH() const;
  TnCarregadorCustoTempo *ListaDados() const { return FListaDados.get(); }
  const QString &HandleDados() const { return FHandle; }

  // The run's values, as ValidarDado read them.
  const QDateTime &DataInicial() const { return FDataInicial; }
  const QDateTime &DataFinal() const { return FDataFinal; }
  int NumMeses() const { return FNumMeses; }

protected:
  struct TnDefinicaoConsulta {
    QString Caption;
    QString ListaListar; // the "Listar" choices ("Horas=0;...")
    QString Carregador;  // the loader's registered class
    QString Relatorio;
    QString Form;
    QString Processo; // the menu caption of the computation that stores the figures
  };
  TnKivConsultaAcompMensal(const TnDefinicaoConsulta &definicao, QObject *owner);
  // The menu entry of a twin: "30 Consultas", image 100, this module only.
  static QList<TnMenuEntrada> Entrada(const QString &caption, int indice);

private:
  void CriarTabDemonstrativo();
  void LiberarDados();

  TnDefinicaoConsulta FDef;
  TnTabResultado *FTab = nullptr;
  QPointer<TnDBGrid> FGrid;
  QPointer<TnFrmPowerParam> FForm;
  TnPtrDM<TnCarregadorCustoTempo> FListaDados;
  QString FHandle;
  int FNumMeses = 0;
  QDateTime FDataInicial;
  QDateTime FDataFinal;
  int FListar = 0;
  QString FCodigoEmpresa;
  int FOrdenar = 0;
};
