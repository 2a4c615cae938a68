#pragma once
// The spreadsheet process: runs a workbook file (nPlanilha_U.h) and shows,
// prints or saves its computed sheets. Registered by the framework as
// "TnDMPlanilha" (a process, with no menu action of its own: a module opens
// it by name, or a job runs it).
//
// Parameters:
//   pArquivo        "Arquivo", required: the workbook file (.nxs). A missing
//                   or unreadable file, or one refused by the reader, is
//                   refused with EnParam on it.
//   pCodigoEmpresa  "Empresa": default the report data model's
//                   gCodigoEmpresa; a value that is not a whole number is
//                   refused ("Código da empresa inválido!"); empty: no
//                   company.
//   pPaginaInicial  "Página Inicial": default 1, a whole number.
//   pSaida          optional: a ".csv" or ".pdf" file to write; any other
//                   extension is refused before anything is read.
//
// Executar loads and computes the workbook (the data module is the
// workbook's owner), adds a message line of kind 0 for each message of the
// calculation, and shows each sheet in a result tab named after it: a
// column "Linha" with the row number and one text column per column letter
// from A to the sheet's last used column, one row per sheet row from 1 to
// its last used row, holding the displayed texts. A sheet whose grid passes
// 2,000,000 cells is refused (nothing written).
//
// pSaida: a CSV file is UTF-8, ";" between cells, a line feed after each
// line, the sheet's grid as in its tab without the row number; a field
// holding ";", a double quote or a line break is enclosed in double quotes
// with its quotes doubled. The first sheet goes to pSaida, sheet n (n >= 2)
// to the same path with "_n" before the extension (out.csv, out_2.csv).
// The files are written only when every one of them could be: a failed
// run writes nothing. A PDF goes through the report output (report
// "TnDMPlanilha"), one table per sheet under the sheet's title.
#include "nDMPowerParamTab_U.h"
#include "nTipos_U.h"
#include <memory>

class TnDataSet;
class TnPastaPlanilha;
class TnResultadoFormula;
class TnTokenPlanilha;

class TnDMPlanilha : public TnDMPowerParamTab {
  Q_OBJECT
public:
  explicit TnDMPlanilha(QObject *owner = nullptr);
  ~TnDMPlanilha() override;

  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }

  void ValidarDado() override;
  void Executar() override;

  // The workbook of the last run (null before the first one).
  TnPastaPlanilha *Pasta() const { return FPasta.get(); }

  // Formula functions of the workbook it runs (reached through the owner
  // chain of the formula's result object):
  // EmpresaFuncao: argument 0, when given, names a column of EMPRESA; the
  // company's row (pCodigoEmpresa, bound) is read once per run and the
  // column is taken from it by name: an unknown column raises "Campo de
  // empresa desconhecido: " + the name. No argument: the company code. No
  // such company (or none given): an empty text.
  void EmpresaFuncao(TnResultadoFormula *resultado, TnTokenPlanilha *token);
  // PaginaFuncao: pPaginaInicial plus the index of the sheet being computed.
  void PaginaFuncao(TnResultadoFormula *resultado, TnTokenPlanilha *token);

private:
  void Gravar(const QString &saida);
  std::unique_ptr<TnPastaPlanilha> FPasta;
  std::unique_ptr<TnDataSet> FEmpresa;
  bool FEmpresaLida = false;
};
