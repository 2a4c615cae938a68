/*
 * Registers the contract documents. Texto and DataContrato build field definitions, the
 * function-local table maps each column to one, and nKivCamposContratoSocial declares the columns
 * and applies the table for both the register and its consultation, which passes comTexto false to
 * leave out the rich text. The constructor sets the select, caption, consultation, report, the
 * fixed key and the order. DepoisConfigurar adds nKivCancelarAoMostrar to the base configuration.
 */
#include "nKivDMContratoSocial_U.h"

#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivCampos_U.h"
#include "nKivTextoRico_U.h"
#include "nRegistro_U.h"

namespace {
// The lambda holds the raw pointers, so label and hint must outlive the table; every call here
// passes string literals, which do.
TnDefCampo Texto(const char *label, const char *hint, int tamanho, bool requerido) {
  return {{}, [label, hint, tamanho, requerido](TnFieldDefinicao &d) {
            d.Label = QString::fromUtf8(label);
            d.Hint = QString::fromUtf8(hint);
            d.Tamanho = tamanho;
            d.Requerido = requerido;
          }};
}

// Starts from the DICDATA dictionary entry, whereas Texto starts from no entry.
TnDefCampo DataContrato(const char *label, const char *hint, bool requerido) {
  return {QStringLiteral("DICDATA"), [label, hint, requerido](TnFieldDefinicao &d) {
            d.Label = QString::fromUtf8(label);
            d.Hint = QString::fromUtf8(hint);
            d.Requerido = requerido;
          }};
}

const TnTabelaCampos &CamposContratoSocial() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOEMPRESA"), nKivCodigoRequerido(QStringLiteral("CODIGOEMPRESA"))},
      {QStringLiteral("DATACONTRATO"), DataContrato("Data", "Informe a data do contrato", true)},
      {QStringLiteral("CODIGOTIPOCONTR"), {QStringLiteral("CODIGOTIPOCONTR"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("VALORNOMINALCOTAS"), {QStringLiteral("VALORNOMINALCOTAS"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("VALORCAPITAL"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Valor Capital");
         d.Hint = QStringLiteral("Informe o valor do capital");
         d.Requerido = true;
         // New rows start with a capital of 0.
         d.Padrao = 0;
         d.Digitos = 14;
         d.Escala = 2;
       }}},
      {QStringLiteral("OBJETIVOSOCIAL"), Texto("Objetivo Social", "Informe o objetivo social", 100, true)},
      {QStringLiteral("OBSERV"), Texto("Observação", "Obeservação", 100, false)},
      {QStringLiteral("DETALHCONTRATO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Detalhe");
         d.Hint = QStringLiteral("Informe o detalhe do contrato");
         d.Requerido = true;
         // The rich edit control serves the memo, which is declared only when comTexto is true.
         d.TipoControle = ntcRichEdit;
       }}},
      {QStringLiteral("TIPOREGIST"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Tipo Registro");
         d.Hint = QStringLiteral("Informe o tipo do registro");
         d.Requerido = true;
         // A new row starts on the value 1 of the combo list below.
         d.Padrao = 1;
         d.Digitos = 1;
         d.TipoControle = ntcComboBox;
         d.SetListaValores(QStringLiteral("Junta Comercial=1;Cartório=2;OAB=3"));
       }}},
      {QStringLiteral("NUMEROREGIST"), Texto("Número Registro", "Informe o número do registro", 15, false)},
      {QStringLiteral("DATAREGIST"), DataContrato("Data Registro", "Informe a data do registro", false)},
      {QStringLiteral("OBSERVREGIST"), Texto("Observação Registro", "Observação do registro", 100, false)},
  };
  return tabela;
}
} // namespace

// With comTexto false, DETALHCONTRATO is never declared, so the loop below never reaches its table
// entry.
void nKivCamposContratoSocial(TnDMClientDataSet *dm, bool comTexto) {
  const QString valor = QStringLiteral("#,##0.00");
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  dm->Campo<TnDateField>(QStringLiteral("DATACONTRATO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOTIPOCONTR"));
  dm->Campo<TnFMTBCDField>(QStringLiteral("VALORNOMINALCOTAS"), 18, 2)->SetDisplayFormat(valor);
  dm->Campo<TnFMTBCDField>(QStringLiteral("VALORCAPITAL"), 18, 2)->SetDisplayFormat(valor);
  dm->Campo<TnStringField>(QStringLiteral("OBJETIVOSOCIAL"), 100);
  dm->Campo<TnStringField>(QStringLiteral("OBSERV"), 100);
  if (comTexto)
    nKivTextoRicoNaLista(dm->Campo<TnMemoField>(QStringLiteral("DETALHCONTRATO")));
  dm->Campo<TnSmallIntField>(QStringLiteral("TIPOREGIST"));
  dm->Campo<TnStringField>(QStringLiteral("NUMEROREGIST"), 15);
  dm->Campo<TnDateField>(QStringLiteral("DATAREGIST"));
  dm->Campo<TnStringField>(QStringLiteral("OBSERVREGIST"), 100);
  // The loop goes over the declared fields only, so table entries without a field are skipped.
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposContratoSocial());
}

TnKivDMContratoSocial::TnKivDMContratoSocial(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  // The select always includes DETALHCONTRATO, and the constructor always passes comTexto true to
  // match it.
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOEMPRESA,t_t.DATACONTRATO,t_t.CODIGOTIPOCONTR,t_t.VALORNOMINALCOTAS,t_t.VALORCAPITAL,"
      "t_t.OBJETIVOSOCIAL,t_t.OBSERV,t_t.DETALHCONTRATO,t_t.TIPOREGIST,t_t.NUMEROREGIST,t_t.DATAREGIST,"
      "t_t.OBSERVREGIST from CONTRATOSOCIAL t_t ORDER BY t_t.CodigoEmpresa,t_t. DataContrato"));
  ds->SetCaption(QStringLiteral("Contratos Sociais"));
  ds->SetCadCons(QStringLiteral("nKivDCContratoSocial"));
  ds->Relatorios << QStringLiteral("nKivRRContratoSocial");
  // The key is company and date.
  ds->PodeAlterarChave = false;
  nKivCamposContratoSocial(this, true);
  DefAdic().Ordem = QStringLiteral("CodigoEmpresa, DataContrato");
  DefAdic().Atributos = QStringLiteral("*");
}

QList<TnMenuEntrada> TnKivDMContratoSocial::EntradasMenu() {
  // Index 10 puts contracts ahead of the partners, who use 20 in the same category.
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Contratos Sociais"),
           .Categoria = QStringLiteral("20 Movimentos\\30 Contratos Sociais"),
           .Indice = 10,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\15 Contratos Sociais"),
           .IndiceForm = 10}};
}

QString TnKivDMContratoSocial::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;DATACONTRATO"); }

void TnKivDMContratoSocial::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  nKivCancelarAoMostrar(this, form);
}

namespace {
// Registers the class under its name.
TnRegistroUnidade RegistroKivDMContratoSocial{nClasse<TnKivDMContratoSocial>(QStringLiteral("TnKivDMContratoSocial"))};
} // namespace
