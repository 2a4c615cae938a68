#pragma once
// Report output. A report is run by name: its definition (registered in code,
// or a default one for a name nobody registered) says which of the given
// datasets it lists, with which columns, order, group, totals and counts,
// row by row or summarised; the engine lays the rows out as a paginated
// table under the report's title and the parameters it was given (columns
// share the page's width and their texts wrap instead of being cut; a code
// with a lookup is printed with its name, see TnNomesLookup), and shows the
// pages in a preview that prints or saves a PDF. A report written in code
// (TnDMRelatorio, registered as a class under the report's name) runs
// itself and the engine lays out the parts it printed: one line per part,
// its texts in order. The report data model keeps the global values reports read
// (ExternalVar) and tells who listens how many pages each client company got
// when a report is printed.
#include "nCriarDM_U.h"
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QImage;
class QObject;
class QPainter;
class QWidget;
class TnDataSet;
class TnDM;
class TnDMRelatorio;
class TnFrmPowerParam;

// Parameter name/value pairs, in the order they are shown.
using TnParametrosRelatorio = QList<QPair<QString, QString>>;
// Datasets handed to a report, by name.
using TnDataSetsRelatorio = QList<QPair<QString, TnDataSet *>>;

struct TnColunaRelatorio {
  QString Campo;
  QString Titulo; // empty: the field's DisplayLabel
  int Largura = 0; // in characters; 0: the widest of its texts
};

// A count shown on the total lines (and on the lines of a summary): the
// rows of the group, or those whose Campo holds Valor (its stored value as
// text).
struct TnContagemRelatorio {
  QString Titulo;
  QString Campo; // empty: every row
  QString Valor;
};

// One table of the report: the rows of one dataset.
struct TnSecaoRelatorio {
  QString DataSet; // name among the given datasets; empty: the first one
  QString Titulo; // heading above the table (optional)
  QList<TnColunaRelatorio> Colunas; // empty: every visible field
  // Fields ("A;B") whose values head a group of rows; the heading and the
  // group's total line come each time one of them changes (optional).
  QString CampoGrupo;
  // The order of the rows ("A;B"), after the group's fields; empty: as the
  // dataset has them.
  QString Ordem;
  QStringList Totais; // fields summed per group and in a closing line
  QList<TnContagemRelatorio> Contagens; // columns after Colunas
  // One line per value of the columns that are neither summed nor counted,
  // with their sums and counts, instead of one line per row.
  bool Resumo = false;
};
enum TnOrientacaoRelatorio { norAutomatica = 0, norRetrato = 1, norPaisagem = 2 };

struct TnDefinicaoRelatorio {
  QString Nome;
  QString Titulo;
  // Form-type text the printing log reads (empty: the plain form).
  QString TipoFormulario;
  // Automatic: portrait unless the columns need a landscape page.
  TnOrientacaoRelatorio Orientacao = norAutomatica;
  // Empty: one table per given dataset with every visible field.
  QList<TnSecaoRelatorio> Secoes;
};

// Registry of report definitions by name (compared without regard to case).
// The registry keeps its own copies of the texts.
void nRegistrarRelatorio(const TnDefinicaoRelatorio &definicao);
void nRemoverRelatorio(const QString &nome);
bool nRelatorioRegistrado(const QString &nome);
// Registers a library's report definitions while it is open (a static
// object of the library) and removes them when it is unloaded.
class TnRegistroRelatorios {
public:
  explicit TnRegistroRelatorios(const QList<TnDefinicaoRelatorio> &definicoes);
  ~TnRegistroRelatorios();
  TnRegistroRelatorios(const TnRegistroRelatorios &) = delete;
  TnRegistroRelatorios &operator=(const TnRegistroRelatorios &) = delete;

private:
  QStringList FNomes;
};
// The registered definition, or the default one: title = the name, one table
// per given dataset. The title is what menus list.
TnDefinicaoRelatorio nDefinicaoRelatorio(const QString &nome);

// A laid-out page: texts in rectangles, in points (1/72 inch) from the page's
// top left corner.
struct TnItemPagina {
  enum TnEstilo { Titulo, Parametro, Secao, Cabecalho, Linha, Grupo, Total, Rodape, Traco };
  TnEstilo Estilo = Linha;
  QRectF Retangulo;
  QString Texto;
  int Alinhamento = 0; // Qt::Alignment
};

struct TnPaginaRelatorio {
  // A cell's text that does not fit its width is wrapped: its lines are
  // joined by "\n" in Texto.
  QList<TnItemPagina> Itens;
  // Client companies (CODIGOEMPRESA as text) whose rows are on the page.
  QStringList Empresas;
  // The page's text: items of one line joined by tabs, lines by "\n" (the
  // lines of a wrapped cell joined by a blank).
  QString Texto() const;
};

class TnRelatorio {
public:
  // Lays the report out at once; the datasets are read then (each is walked
  // from its first row and left on the row it was on).
  TnRelatorio(const TnDefinicaoRelatorio &definicao, const TnDataSetsRelatorio &dataSets,
              const TnParametrosRelatorio &parametros);
  ~TnRelatorio();
  TnRelatorio(const TnRelatorio &) = delete;
  TnRelatorio &operator=(const TnRelatorio &) = delete;

  const TnDefinicaoRelatorio &Definicao() const { return FDefinicao; }
  bool Paisagem() const { return FPaisagem; }
  QSizeF TamanhoPagina() const; // A4, in points
  int PageCount() const { return FPaginas.size(); }
  const TnPaginaRelatorio &Pagina(int i) const { return FPaginas.at(i); }
  QStringList TextosPaginas() const;

  // Pages printed per client company, for pages primeira..ultima (1-based;
  // ultima 0: to the end). A page counts once for each company with rows on
  // it; a page without rows counts for the company of the rows before it,
  // or for "" when there is none (no CODIGOEMPRESA in the data).
  QMap<QString, int> PaginasPorEmpresa(int primeira = 1, int ultima = 0) const;

  // Paints page i on a painter whose device is a whole page (no margins).
  void Desenhar(QPainter &painter, int pagina) const;
  // Writes the pages to a PDF file; throws EnErro when the file cannot be
  // written.
  void GerarPdf(const QString &caminho) const;
  // Page i as an image at a resolution (dots per inch), white background.
  QImage Imagem(int pagina, int dpi = 96) const;

private:
  struct TnMontagem;
  void Montar(const TnDataSetsRelatorio &dataSets, const TnParametrosRelatorio &parametros);

  TnDefinicaoRelatorio FDefinicao;
  bool FPaisagem = false;
  QList<TnPaginaRelatorio> FPaginas;
};

// A print of a report, as the after-print event tells it.
struct TnImpressaoRelatorio {
  QString NomeRelatorio;
  // The report object: "Rel" + the definition's name ("RelnKivRRContato").
  QString NomeComponente;
  QString TipoFormulario;
  QObject *Dono = nullptr; // the data module that ran the report, when given
  QString Impressora; // printer name ("PDF" for a PDF file)
  QString Porta; // "FILE:" for a file
  bool ModoCaracter = false;
  int Copias = 1;
  int PrimeiraPagina = 1;
  int UltimaPagina = 0;
  // Client company (CODIGOEMPRESA as text, "" for none) -> pages printed.
  QMap<QString, int> PaginasPorEmpresa;
};
using TnEventoDepoisImprimir = std::function<void(const TnImpressaoRelatorio &impressao)>;
// Fills a choice list of a report definition: one line per choice, and the
// text that separates a line's key from its description ("4 - A4", " - ").
using TnEventoListaRelatorio = std::function<void(QStringList &linhas, QString &separador)>;
// What a choice-list event gave.
struct TnListaRelatorio {
  QStringList Linhas;
  QString Separador;
};

// The report data model: global values and print events.
class TnDMDBXDataModel {
public:
  // A global value by name (without regard to case); "" when not set.
  QString ExternalVar(const QString &nome) const;
  void SetExternalVar(const QString &nome, const QString &valor);
  // The values as "name=value" lines.
  QStringList Variaveis() const;
  void LimparVariaveis();

  // Raised after a report was printed or saved (exceptions of the handler
  // reach the caller of the print).
  TnEventoDepoisImprimir OnAfterPrint;
  void DepoisImprimir(const TnImpressaoRelatorio &impressao);

  // The choices of a definition's form type and of its activity. Each event
  // holds one handler (an empty function clears it); without one the list
  // is empty and so is the separator. Exceptions of the handler reach the
  // caller.
  TnEventoListaRelatorio OnGetTipoRelatorio;
  TnEventoListaRelatorio OnGetAtividade;
  TnListaRelatorio ListarTiposRelatorio() const;
  TnListaRelatorio ListarAtividades() const;

private:
  QList<QPair<QString, QString>> FVariaveis;
};
TnDMDBXDataModel &nDMDBXDataModel();

struct TnOpcoesRelatorio {
  // The data listed; empty: the datasets of Dono (see nDataSetsDe).
  TnDataSetsRelatorio DataSets;
  // The data module that runs the report (registers, processes).
  TnDM *Dono = nullptr;
  // When set, the PDF is written there and nothing is shown.
  QString ArquivoPdf;
  // Without a PDF file: preview (true) or print on the default printer.
  bool Visualizar = true;
  QWidget *Parent = nullptr;
  // Runs the report and shows, prints and writes nothing: a report written
  // in code prints its parts for its listeners. Also so without a screen
  // (no graphical application, or a job).
  bool SemSaida = false;
  // For a report written in code: the print handler installed on it, with
  // its owner (TnDMRelatorio::SetOnImprimir).
  QObject *DonoImpressao = nullptr;
  std::function<void(TnDMRelatorio *relatorio, int tipo)> OnImprimir;
};

// Runs a report by name; returns its number of pages (0 when nothing was
// laid out). Throws EnErro when there are no data to list. For a report
// written in code the parameters fill its parameters (aliases compared
// without regard to case; a name it does not declare is kept as a hidden
// value), it runs, and its parts are laid out under its title and the
// values of its visible parameters.
int ShowReport(const QString &nome, const TnOpcoesRelatorio &opcoes, const TnParametrosRelatorio &parametros = {});
// The pages ShowReport would show, laid out and not shown (a report
// written in code runs to print its parts); null with SemSaida or without
// a screen.
std::unique_ptr<TnRelatorio> nMontarRelatorio(const QString &nome, const TnOpcoesRelatorio &opcoes,
                                              const TnParametrosRelatorio &parametros = {});

// Whether the report registered under that name is written in code.
bool nRelatorioEmCodigo(const QString &nome);

// A report written in code, held by its caller, who sets its parameters
// (TnDMRelatorio::SetarValor), installs its print handler and runs it as
// often as it likes; the report and its form go with the holder.
class TnRelatorioAberto {
public:
  TnRelatorioAberto(TnPtrDM<TnDMRelatorio> relatorio, TnFrmPowerParam *form);
  ~TnRelatorioAberto();
  TnRelatorioAberto(const TnRelatorioAberto &) = delete;
  TnRelatorioAberto &operator=(const TnRelatorioAberto &) = delete;

  TnDMRelatorio *Relatorio() const { return FRelatorio.get(); }
  // The report's parameter form; null without a screen.
  TnFrmPowerParam *Form() const;
  // One run: the form's run action (a failure is shown on the form, and
  // then raises EAbort), or, without a form, TnDMRelatorio::ExecutarRelatorio
  // (a failure raises). The parts are heard; nothing is laid out.
  void Executar();

private:
  TnPtrDM<TnDMRelatorio> FRelatorio;
  QPointer<TnFrmPowerParam> FForm; // may go with its parent first
};
// Opens a report written in code without running it: its parameters filled
// from the pairs, with its form when `comForm` says so (by default when
// there is a screen). Raises EnErro when no report written in code has that
// name.
std::unique_ptr<TnRelatorioAberto> nAbrirRelatorio(const QString &nome, const TnParametrosRelatorio &pares = {},
                                                   QWidget *parent = nullptr, std::optional<bool> comForm = {});
// Headless: writes the report to a PDF file; returns its number of pages.
int nGerarRelatorioPdf(const QString &nome, const TnDataSetsRelatorio &dataSets,
                       const TnParametrosRelatorio &parametros, const QString &caminho);
// The datasets of a data module: a register's or consultation's client
// dataset ("nClientDataSet") and what the class adds for the report named
// (TnDMClientDataSet::DataSetsRelatorio), a process's results
// (TnDMPower::Resultados: its named results and its result tabs, by caption).
TnDataSetsRelatorio nDataSetsDe(TnDM *dm, const QString &relatorio = {});
