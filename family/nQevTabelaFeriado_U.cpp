/*
 * Defines the holiday-table register and its consultation, both reading code and description from
 * TABELAFERIADO, and registers both classes by name. A file-scope object adds a dictionary entry
 * for CODIGOTABFERIADO when the library's statics are built and removes it when they are
 * destroyed. That entry makes the field a link edit that looks tables up in "nQevDCTabelaFeriado".
 * Each data module names the other through SetCadCons.
 */
#include "nQevTabelaFeriado_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nQevComum_U.h"

namespace {
const QString GCaption = QStringLiteral("Tabelas de Feriados");

// Shared by both classes; consulta is passed on to nQevCamposCodigoDescricao, which alone decides
// how the fields differ between register and consultation.
void camposQevTabelaFeriado(TnDMClientDataSet *dm, bool consulta) {
  TnField *codigo = dm->Campo<TnIntegerField>(QStringLiteral("CODIGOTABFERIADO"));
  TnField *descr = dm->Campo<TnStringField>(QStringLiteral("DESCRTABELAFERIADO"), 40);
  nQevCamposCodigoDescricao(codigo, QStringLiteral("Informe o código da tabela de feriados"), 8, consulta, descr,
                            QStringLiteral("Descrição"), QStringLiteral("Informe a descrição da tabela de feriados"));
}

// The field that names a holiday table, picked in the consultation.
struct TnDicionarioTabelaFeriado {
  // Built with the library's statics and destroyed with them, so the "nFamilia.feriados" entry
  // lasts exactly as long as this code is loaded.
  TnDicionarioTabelaFeriado() {
    TnFieldDefinicao d;
    d.Label = QStringLiteral("Tabela de Feriados");
    d.Hint = QStringLiteral("Informe a tabela de feriados (F3 consulta)");
    d.TipoControle = ntcLinkEdit;
    d.LinkClasse = QStringLiteral("nQevDCTabelaFeriado");
    d.LinkChave = QStringLiteral("CODIGOTABFERIADO");
    d.LinkCampos = QStringLiteral("DESCRTABELAFERIADO");
    // Digits only, with Digitos and Tamanho both 8.
    d.CaracteresPermitidos = QStringLiteral("0-9");
    d.Digitos = 8;
    d.Tamanho = 8;
    nRegistrarDicionario(QStringLiteral("nFamilia.feriados"), {{QStringLiteral("CODIGOTABFERIADO"), d}});
  }
  ~TnDicionarioTabelaFeriado() { nRemoverDicionario(QStringLiteral("nFamilia.feriados")); }
} GDicionario;
} // namespace

TnQevDMTabelaFeriado::TnQevDMTabelaFeriado(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOTABFERIADO,t_t.DESCRTABELAFERIADO from TABELAFERIADO t_t "
                                    "ORDER BY t_t.CODIGOTABFERIADO"));
  ds->SetCaption(GCaption);
  // The register points to the consultation, and the consultation below points back to the
  // register.
  ds->SetCadCons(QStringLiteral("nQevDCTabelaFeriado"));
  ds->MsgDelete = QStringLiteral("Confirma a exclusão da tabela de feriados?");
  camposQevTabelaFeriado(this, false);
}

QList<TnMenuEntrada> TnQevDMTabelaFeriado::EntradasMenu() { return {nQevEntradaMenu(GCaption, 25)}; }

TnQevDCTabelaFeriado::TnQevDCTabelaFeriado(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("select CODIGOTABFERIADO, DESCRTABELAFERIADO from TABELAFERIADO "
                                    "ORDER BY CODIGOTABFERIADO"));
  ds->SetCaption(GCaption);
  ds->SetCadCons(QStringLiteral("nQevDMTabelaFeriado"));
  ds->TipoForm = ntfConGrid;
  // The consultation keeps no change log, is shown as a grid, and offers two indexes, by code and
  // by description.
  ds->SetLogChanges(false);
  camposQevTabelaFeriado(this, true);
  nDefinirIndices(this, {QStringLiteral("Código=CODIGOTABFERIADO"), QStringLiteral("Descrição=DESCRTABELAFERIADO")});
}

namespace {
// Registers both classes under their own class names.
TnRegistroUnidade RegistroQevTabelaFeriado{nClasse<TnQevDMTabelaFeriado>(QStringLiteral("TnQevDMTabelaFeriado")),
                           nClasse<TnQevDCTabelaFeriado>(QStringLiteral("TnQevDCTabelaFeriado"))};
} // namespace
