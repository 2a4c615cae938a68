#pragma once
// Enumerations shared by the framework and the module libraries, and the
// handler type of an action.
#include <functional>

class TnAction;

// The handler an action runs when triggered (its OnExecute).
using TnOnExecute = std::function<void(TnAction *sender)>;

// Database kinds the connection reports. The first five keep the values
// stored configurations rely on; SQLite is the embedded default.
enum TTipoCon { FireBird = 0, Oracle = 1, MSSQL = 2, PostgreSQL = 3, OpenOdbc = 4, SQLite = 5 };

enum TnTipoObjeto {
  ntoDesconhecido = 0,
  ntoCadastro = 1,
  ntoConsulta = 2,
  ntoProcesso = 3,
  ntoRelatorio = 4,
  ntoPlanilha = 5,
  ntoConsultaPersonalizada = 6
};

enum TnTipoForm {
  ntfCadScrollBox = 0,
  ntfCadGrid = 1,
  ntfConGrid = 2,
  ntfCadPersonalizado = 3,
  ntfConPersonalizado = 4,
  ntfCadPage = 5,
  ntfCadCxGrid = 6
};

enum TnTipoControle {
  ntcEdit = 0,
  ntcComboBox = 1,
  ntcMemo = 2,
  ntcHtml = 3,
  ntcLink = 4,
  ntcLinkEdit = 5,
  ntcCheckBox = 6,
  ntcRadioGroup = 7,
  ntcData = 8,
  ntcDataHora = 9,
  ntcHora = 10,
  ntcActData = 11,
  ntcRichEdit = 12,
  ntcMesAno = 13,
  ntcSenha = 14,
  ntcPowerParam = 15,
  ntcCheckListBox = 16,
  ntcMultiplaSelecao = 17,
  ntcRichEditEditor = 18 // rich text with its formatting tool bar (ntcRichEdit: without)
};

// What the runs of a process write, as its class declares it (a static
// EscritaProcesso()): nothing; rows one at a time (the user's own rows, a
// register's save); or many rows at once (an import, a generation, a copy, a
// rewrite of a whole table). The registry's check requires every process to
// declare it.
enum class TnEscritaProcesso { NaoDeclarada, Nenhuma, Registros, EmLote };

enum TnTipoMensagem {
  ntMsgErro = 0,
  ntMsgAviso = 1,
  ntMsgAlerta = 2,
  ntMsgSucesso = 3,
  ntMsgInformacao = 4,
  ntMsgConfirmacao = 5
};

// Kind of a column in the portable schema and of a dataset field.
enum class TnTipoCampo {
  SmallInt,
  Integer,
  LargeInt,
  String,
  FMTBCD,
  Date,
  SQLTimeStamp,
  Memo,
  Float,
  DateTime,
  Boolean,
  Blob
};

// Whether values of the type are numbers (aligned right, summed, typed as digits).
constexpr bool nTipoNumerico(TnTipoCampo t) {
  return t == TnTipoCampo::SmallInt || t == TnTipoCampo::Integer || t == TnTipoCampo::LargeInt ||
         t == TnTipoCampo::FMTBCD || t == TnTipoCampo::Float;
}
