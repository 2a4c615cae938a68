#pragma once
// The library's spreadsheet formula functions. When the library is opened
// (once, however often) they are added to the engine's repository
// (nPlanilha_U.h), in this order, each with result kind 0 and function
// type 0; when it is unloaded they are removed. Their names are message
// constants of the library.
//
//   name               token  parameters
//   "gerEMP"           2054   two optional values
//   "gerPAG"           2059   none
//   "FORMATARDATAHORA" 2060   two optional values: date-time, format
//   "FMTNUM"           2075   two optional values: number, mask
//   "REPT"             2061   two optional values: text, count
//
// gerEMP and gerPAG: the spreadsheet data module running the workbook
// (PegarDM) answers through EmpresaFuncao / PaginaFuncao, whose errors reach
// the engine (the cell is #VALOR! and the message is reported). Without one
// they answer "Emp(" + argument 0 as text + ")" and "Pag()".
// FORMATARDATAHORA: argument 0 as a date serial formatted by FormatDateTime
// with argument 1 (an empty format when it is not given: "c").
// FMTNUM: argument 0 formatted by FormatFloat with argument 1, each "9" of it
// read as "#" (an empty mask when it is not given).
// REPT: argument 0 as text repeated argument 1 times, the count rounded to
// the nearest whole number with halves to even (0 when not given); empty for
// a count of 0 or less; a result above 32,767 characters is #VALOR!, found
// before anything is built.
// Numbers used as texts take the pt-BR general form ("12", "1,5"). An
// argument holding an error answers that error; any other failure in the
// three formatters and in the two answers without a data module answers
// #VALOR! (error 3) without a message.
class QObject;
class TnDMPlanilha;
class TnResultadoFormula;

// The spreadsheet data module that runs the formula's workbook (its owner);
// null when the workbook has no owner. An owner of another kind raises; any
// error raised here carries " PegarDM" at the end of its message.
TnDMPlanilha *PegarDM(TnResultadoFormula *resultado);
