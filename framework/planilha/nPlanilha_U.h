#pragma once
// The spreadsheet engine: values, formulas, the repository of functions that
// libraries add, and workbooks read from our own file format. It uses the
// core layer only; the process that runs a workbook file (TnDMPlanilha)
// lives in the app layer.
//
// ---------------------------------------------------------------- values
// A value is a number (double), a text, a boolean, empty or an error. Dates
// and times are numbers: days since 30/12/1899, the fraction being the time
// of day (45721.6041666667 is 05/03/2025 14:30). An error has a code and a
// text: 1 "#NULO!", 2 "#DIV/0!", 3 "#VALOR!", 4 "#REF!", 5 "#NOME?",
// 6 "#NÚM!", 7 "#N/D".
//
// Conversions:
//   number -> text   FloatToStr's pt-BR general form ("1,5", "1234,5", "4");
//   text -> number   the pt-BR form or the formula form ("1,5", "1.234,5" or
//                    "1.5"; blanks around ignored); anything else, the empty
//                    text included, gives #VALOR!;
//   empty            0 as a number, "" as a text, FALSO as a boolean;
//   boolean          1 or 0 as a number, "VERDADEIRO" or "FALSO" as a text;
//   number -> boolean  true unless 0; a text is not a boolean (#VALOR!).
// An error stays the error whatever it is converted to.
// Comparison: numbers by value, texts without regard to case, values of
// different kinds number < text < boolean (an empty value compares as the
// empty value of the other side's kind).
//
// ---------------------------------------------------------------- formulas
// A cell holding a text that starts with "=" is a formula; a text starting
// with "'" is a literal text without its first character ("'=x" shows "=x").
// Syntax:
//   numbers     "." as the decimal point, optional exponent: 1, 2.5, .5, 1E3
//   texts       in double quotes, "" inside for a quote: "a""b"
//   booleans    TRUE, FALSE
//   references  A1, $A$1, A$1, $A1 (columns A to XFD, rows 1 to 1048576)
//               and ranges A1:C3, all on the formula's own sheet
//   calls       NAME(arg; arg), ";" or "," between arguments; an argument
//               may be left empty (F(1;;3)); F() has no argument
//   operators   by precedence, highest first: unary - and + (so "=-2^2" is
//               4), % (postfix, divides by 100), ^, * and /, + and -,
//               & (joins texts), = <> < <= > >= (give booleans); binary
//               operators group from the left
// Names (of functions, TRUE and FALSE) are read without regard to case.
// Blanks between the parts are ignored. A formula that cannot be parsed
// shows "#NOME?", as does one nested deeper than 1,000 levels (brackets,
// calls, signs and chained operators counted). Formula text
// only ever computes values: it reaches no file, no database and no code
// other than the functions named in it.
//
// Results: an error in an operand is the result (the left one first); a
// division by zero gives #DIV/0!; a result that is not a finite number
// gives #NÚM!; an unknown function gives #NOME?; a range used where a
// single value is expected gives #VALOR!.
//
// Built-in functions (the usual spreadsheet meaning):
//   SUM, AVERAGE, MIN, MAX, COUNT, COUNTA, AND, OR   take ranges. Inside a
//        range only numbers count (booleans too for AND/OR; COUNTA counts
//        every value that is not empty); written arguments are converted.
//        AVERAGE of nothing #DIV/0!; MIN and MAX of nothing 0; AND and OR
//        of nothing #VALOR!.
//   IF(cond; then; else)   else omitted: FALSO; only the branch taken is
//        computed; IFERROR(value; alternative); NOT(value)
//   ROUND(x; digits)       half away from zero, digits may be negative
//   INT (down), ABS, MOD(a; b) (sign of b; b = 0 #DIV/0!)
//   CONCATENATE, LEN, LEFT(t; n=1), RIGHT(t; n=1), MID(t; start; n),
//   UPPER, LOWER, TRIM (blanks around removed, runs of blanks inside made
//        one), VALUE(t) (text to number as above)
//   REPT(t; n)             n truncated; #VALOR! when n is negative or the
//        result would pass 32,767 characters
//   TODAY(), NOW()         the framework's clock (nClock_U.h)
//   DATE(y; m; d)          months and days past their end roll over; a year
//        below 1900 has 1900 added; a date before 30/12/1899 #NÚM!
//   YEAR, MONTH, DAY       of a serial (a negative one #NÚM!)
// A wrong number of arguments gives #VALOR!.
//
// Recalculation computes every formula of each sheet, in the sheets' order,
// in dependency order and without recursion (a chain of any length is
// computed). The cells of a circular reference get #REF!, and the cells
// that use them get it as an operand error; the others are computed.
//
// ---------------------------------------------------------------- functions
// The repository (one per process, nPlanilhaFuncoes) holds the functions
// libraries add: Add(name, function, parameter kinds, result kind, token,
// function type), Remove(name). Names are found without regard to case; a
// function of the repository is found before a built-in of the same name,
// and removing it brings the built-in back. A library adds its functions
// when it loads and removes them when it unloads (TnRegistroFuncoesPlanilha
// does both): a formula naming a removed function gives #NOME?.
//
// Parameter kinds: one entry per declared parameter, kind 1 (a required
// value) or 3 (an optional value). A call with more arguments than declared,
// or without a required one, gives #VALOR! and the function is not called.
//
// A function receives the result object of its call and the call's token:
//   ExtractNumericParameter(value, token, i)   argument i (0-based),
//       computed: a number, a text, a boolean or an error; empty when it was
//       left empty or not written; a range gives #VALOR!;
//   GetParamsCount(token)   the number of arguments written;
//   AddValue(value)         the answer; SetError(code) answers an error.
// A function that answers nothing gives an empty value. An exception that
// escapes a function makes its cell #VALOR! and its message is reported as
// "Plan1!B2: " + message, in the workbook's list of messages (a process
// running the workbook shows them as error lines); the other cells are
// still computed.
// The owner chain: the result object's sheet (Planilha), workbook (Pasta)
// and the workbook's owner (Dono: the data module that runs it, or null for
// a workbook computed without one), and the index of the sheet being
// computed (IndicePlanilha, 0 for the first).
//
// ---------------------------------------------------------------- files
// Workbook files are UTF-8 JSON, extension ".nxs":
//   {"formato": "nKivPlanilha", "versao": 1,
//    "planilhas": [{"nome": "Plan1", "titulo": "...",
//                   "celulas": {"A1": "=1+1", "B2": 12.5, "C3": "texto", "D4": true},
//                   "formatos": {"B2": "#,##0.00"},
//                   "larguras": {"A": 30}}]}
// "nome" is required and not blank; "titulo" (default: the name),
// "celulas", "formatos" and "larguras" are optional. A cell holds a text, a
// number, a boolean or null (empty); a text follows the rules of a cell's
// text above. A format without "0" or "#" outside quoted text is a
// date-time format (FormatDateTime on the serial), any other a number mask
// (FormatFloat); a format applies to numbers only. "larguras" gives column
// widths in characters (0 to 255).
// Reading never trusts the file: a file that is not this format (other
// programs' spreadsheet files share the extension), one above 64 MB, a
// workbook without sheets, or more than 1,000,000 cells is refused with
// "Formato de planilha não suportado: " + the file's name; a bad cell
// address (outside A1:XFD1048576) with "Endereço de célula inválido: " +
// the address. Nothing is computed and the workbook is left as it was.
//
// ---------------------------------------------------------------- displayed text
// A cell's displayed text: its format when it has one and holds a number;
// otherwise numbers in the pt-BR general form, booleans "VERDADEIRO" or
// "FALSO", errors their text, texts as they are, empty "".
#include "nExcecoes_U.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QDateTime;
class QObject;

enum TnErroPlanilha {
  nepNulo = 1,
  nepDivZero = 2,
  nepValor = 3,
  nepRef = 4,
  nepNome = 5,
  nepNum = 6,
  nepND = 7
};
// The text of an error code ("#VALOR!"); "#VALOR!" for an unknown code.
QString nTextoErroPlanilha(int codigo);

// A value that cannot be converted to what was asked (AsNumero, AsTexto):
// carries the error code.
class EnErroPlanilha : public EnErro {
public:
  EnErroPlanilha(int codigo, const QString &mensagem) : EnErro(mensagem), FCodigo(codigo) {}
  int Codigo() const { return FCodigo; }

private:
  int FCodigo;
};

class TnValorPlanilha {
public:
  enum TnTipo { tvVazio, tvNumero, tvTexto, tvLogico, tvErro };
  TnValorPlanilha() = default;
  TnValorPlanilha(double numero) : FTipo(tvNumero), FNumero(numero) {}
  TnValorPlanilha(int numero) : FTipo(tvNumero), FNumero(numero) {}
  TnValorPlanilha(const QString &texto) : FTipo(tvTexto), FTexto(texto) {}
  TnValorPlanilha(const char *texto) : FTipo(tvTexto), FTexto(QString::fromUtf8(texto)) {}
  static TnValorPlanilha DeLogico(bool valor);
  static TnValorPlanilha DeErro(int codigo);

  TnTipo Tipo() const { return FTipo; }
  bool EhVazio() const { return FTipo == tvVazio; }
  bool EhErro() const { return FTipo == tvErro; }
  // The stored value of each kind (0, "", false, 0 for the other kinds).
  double Numero() const { return FTipo == tvNumero ? FNumero : 0; }
  const QString &TextoBruto() const { return FTexto; }
  bool Logico() const { return FTipo == tvLogico && FNumero != 0; }
  int CodigoErro() const { return FTipo == tvErro ? int(FNumero) : 0; }

  // Conversions (header above): a value of the kind asked, or an error.
  TnValorPlanilha ParaNumero() const;
  TnValorPlanilha ParaTexto() const;
  TnValorPlanilha ParaLogico() const;
  // The same, raising EnErroPlanilha when the result is an error.
  double AsNumero() const;
  QString AsTexto() const;
  bool AsLogico() const;

  // The displayed text without a format.
  QString TextoExibido() const;

  bool operator==(const TnValorPlanilha &o) const;

private:
  TnTipo FTipo = tvVazio;
  double FNumero = 0;
  QString FTexto;
};

// <0, 0, >0 as a is below, equal to or above b (errors are not compared:
// the caller answers the error first).
int nCompararValoresPlanilha(const TnValorPlanilha &a, const TnValorPlanilha &b);

// Date serials: days since 30/12/1899, the fraction the time of day (to the
// millisecond). An invalid date-time gives 0; a serial outside the years 1
// to 9999 an invalid date-time.
double nSerialDeDataHora(const QDateTime &valor);
QDateTime nDataHoraDeSerial(double serial);

// Cell addresses: "B2" is row 2, column 2. Columns are 1 to 16384 (A to
// XFD), rows 1 to 1048576. nLerEnderecoPlanilha reads letters (any case)
// and digits only, no "$"; false when the text is not an address in range.
// The longest text a formula gives (REPT, "&").
constexpr int nMaxTextoPlanilha = 32767;
constexpr int nMaxLinhasPlanilha = 1048576;
constexpr int nMaxColunasPlanilha = 16384;
bool nLerEnderecoPlanilha(const QString &endereco, int &linha, int &coluna);
QString nEnderecoPlanilha(int linha, int coluna);
QString nLetrasColunaPlanilha(int coluna);
// The column of "A".."XFD" (any case); 0 when it is not one.
int nColunaDeLetrasPlanilha(const QString &letras);
// Whether a format is a date-time format (no "0" or "#" outside quotes).
bool nFormatoDataHoraPlanilha(const QString &formato);
// A value shown by a format (displayed text rules above).
QString nTextoFormatadoPlanilha(const TnValorPlanilha &valor, const QString &formato);

// ---------------------------------------------------------------- call interface

class TnPlanilha;
class TnPastaPlanilha;
// The arguments of one call (opaque to functions).
class TnTokenPlanilha;

class TnResultadoFormula {
public:
  // Argument `indice` of the call, computed (see the header).
  void ExtractNumericParameter(TnValorPlanilha &valor, TnTokenPlanilha *token, int indice);
  int GetParamsCount(TnTokenPlanilha *token) const;
  void AddValue(const TnValorPlanilha &valor) { FValor = valor; }
  void SetError(int codigo) { FValor = TnValorPlanilha::DeErro(codigo); }
  const TnValorPlanilha &Valor() const { return FValor; }

  // The owner chain.
  TnPlanilha *Planilha() const { return FPlanilha; }
  TnPastaPlanilha *Pasta() const;
  QObject *Dono() const;
  int IndicePlanilha() const;
  // The address of the cell being computed ("B2").
  QString Celula() const;

private:
  friend class TnAvaliadorPlanilha;
  TnResultadoFormula(TnPlanilha *planilha, int linha, int coluna)
      : FPlanilha(planilha), FLinha(linha), FColuna(coluna) {}
  TnPlanilha *FPlanilha;
  int FLinha;
  int FColuna;
  TnValorPlanilha FValor;
};

using TnFuncaoPlanilha = std::function<void(TnResultadoFormula *resultado, TnTokenPlanilha *token)>;

// Parameter kinds of a function (see the header).
enum TnTipoParametroPlanilha { ntpPlanilhaValor = 1, ntpPlanilhaOpcional = 3 };
using TnParametrosFuncaoPlanilha = QList<int>;

struct TnFuncaoRegistradaPlanilha {
  QString Nome;
  TnFuncaoPlanilha Funcao;
  TnParametrosFuncaoPlanilha Parametros;
  int TipoResultado = 0;
  int Token = 0;
  int TipoFuncao = 0;
};

// The repository of functions added by libraries.
class TnPlanilhaFuncoes {
public:
  // Adds a function; an empty name or a function without a body raises
  // EnErro. A name added again hides the earlier one until it is removed.
  void Add(const QString &nome, const TnFuncaoPlanilha &funcao, const TnParametrosFuncaoPlanilha &parametros,
           int tipoResultado, int token, int tipoFuncao);
  // Removes the latest function of that name; false when there is none.
  bool Remove(const QString &nome);
  // A copy of the function of that name (without regard to case), or an
  // entry with no Funcao when there is none.
  TnFuncaoRegistradaPlanilha Find(const QString &nome) const;
  int Count() const { return FFuncoes.size(); }
  // The functions in the order they were added, names as given.
  const TnFuncaoRegistradaPlanilha &Items(int i) const { return FFuncoes[i]; }

private:
  QList<TnFuncaoRegistradaPlanilha> FFuncoes;
};
TnPlanilhaFuncoes &nPlanilhaFuncoes();
// Whether a built-in function of that name exists.
bool nFuncaoInternaPlanilha(const QString &nome);

// Adds a library's functions while the library is open (a static object of
// the library) and removes them when it unloads.
class TnRegistroFuncoesPlanilha {
public:
  TnRegistroFuncoesPlanilha(std::initializer_list<TnFuncaoRegistradaPlanilha> funcoes);
  ~TnRegistroFuncoesPlanilha();
  TnRegistroFuncoesPlanilha(const TnRegistroFuncoesPlanilha &) = delete;
  TnRegistroFuncoesPlanilha &operator=(const TnRegistroFuncoesPlanilha &) = delete;

private:
  QStringList FNomes;
};

// ---------------------------------------------------------------- workbook

class TnPlanilha {
public:
  ~TnPlanilha();
  TnPlanilha(const TnPlanilha &) = delete;
  TnPlanilha &operator=(const TnPlanilha &) = delete;

  const QString &Nome() const { return FNome; }
  const QString &Titulo() const { return FTitulo; }
  void SetTitulo(const QString &titulo) { FTitulo = titulo; }
  int Indice() const;
  TnPastaPlanilha *Pasta() const { return FPasta; }

  // A cell's content: a number, a boolean, empty, or a text (a formula when
  // it starts with "="; "'" starts a literal text). Rows and columns count
  // from 1; an address out of range raises EnErro.
  void SetCelula(const QString &endereco, const TnValorPlanilha &conteudo);
  void SetCelula(int linha, int coluna, const TnValorPlanilha &conteudo);
  // The content as it was given.
  TnValorPlanilha Conteudo(const QString &endereco) const;
  // The computed value and the displayed text; the workbook is computed
  // again first when a content changed since it was last computed.
  TnValorPlanilha Valor(const QString &endereco);
  TnValorPlanilha Valor(int linha, int coluna);
  QString Texto(const QString &endereco);
  QString Texto(int linha, int coluna);

  void SetFormato(const QString &endereco, const QString &formato);
  QString Formato(const QString &endereco) const;
  // Column widths in characters; 0: not set.
  void SetLargura(int coluna, int largura);
  int Largura(int coluna) const;

  // The last row and column holding a content (0 when the sheet is empty).
  int UltimaLinha() const;
  int UltimaColuna() const;
  int QuantidadeCelulas() const;

private:
  friend class TnPastaPlanilha;
  friend class TnAvaliadorPlanilha;
  friend class TnResultadoFormula;
  struct TnDados;
  TnPlanilha(TnPastaPlanilha *pasta, const QString &nome);
  void Calcular();
  TnPastaPlanilha *FPasta;
  QString FNome;
  QString FTitulo;
  std::unique_ptr<TnDados> FDados;
};

class TnPastaPlanilha {
public:
  explicit TnPastaPlanilha(QObject *dono = nullptr);
  ~TnPastaPlanilha();
  TnPastaPlanilha(const TnPastaPlanilha &) = delete;
  TnPastaPlanilha &operator=(const TnPastaPlanilha &) = delete;

  QObject *Dono() const { return FDono; }
  TnPlanilha *AdicionarPlanilha(const QString &nome);
  int Count() const { return int(FPlanilhas.size()); }
  TnPlanilha *Planilhas(int i) const { return FPlanilhas[size_t(i)].get(); }

  // Computes every sheet (header above) and replaces the list of messages.
  void Calcular();
  bool Calculada() const { return !FAlterada; }
  // The index of the sheet being computed (-1 outside a calculation).
  int IndiceCalculo() const { return FIndiceCalculo; }
  const QStringList &Mensagens() const { return FMensagens; }

  // Reads a workbook file (header above), replacing the sheets; raises
  // EnErro when the file is missing, unreadable or refused.
  void Carregar(const QString &caminho);
  // The same from the file's bytes; `nomeArquivo` names it in messages.
  void CarregarDeBytes(const QByteArray &bytes, const QString &nomeArquivo);

private:
  friend class TnPlanilha;
  friend class TnAvaliadorPlanilha;
  QObject *FDono;
  std::vector<std::unique_ptr<TnPlanilha>> FPlanilhas;
  QStringList FMensagens;
  bool FAlterada = true;
  int FIndiceCalculo = -1;
};
