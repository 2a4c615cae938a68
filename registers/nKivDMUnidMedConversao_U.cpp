/*
 * Implements the register of unit conversions over UNIDMEDCONVERSAO, keyed by the origin and
 * destination unit codes. nKivCamposUnidMedConversao declares the three columns with their
 * definitions for both the register and its consultation. The constructor shows the rows as a grid
 * form. The unit register attaches this one as a detail, feeding the origin from its own
 * CODIGOUNIDMED, which is why the origin column is hidden. ValidarDado first runs the base checks,
 * then rejects any factor that is not above zero, attaching the error to the factor field.
 */
#include "nKivDMUnidMedConversao_U.h"

#include "nAction_U.h"
#include "nBCD_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"

namespace {

const TnTabelaCampos &CamposUnidMedConversao() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOUNIDMEDORIG"), {QStringLiteral("CODIGOUNIDMED"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Unidade Medida Origem");
         d.Requerido = true;
         d.Oculto = true;
       }}},
      {QStringLiteral("CODIGOUNIDMEDDEST"), {QStringLiteral("CODIGOUNIDMED"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Unidade Medida Destino");
         d.Requerido = true;
       }}},
      {QStringLiteral("VALORCONVERSAO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Valor Conversão");
         d.Requerido = true;
         // A default of 0 never passes ValidarDado, which requires a factor greater than 0, so
         // every new conversion needs a value typed in before it can be saved.
         d.Padrao = 0;
         d.Hint = QStringLiteral("Informe o valor da conversão");
       }}},
  };
  return tabela;
}

} // namespace

void nKivCamposUnidMedConversao(TnDMClientDataSet *dm) {
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOUNIDMEDORIG"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOUNIDMEDDEST"));
  // Scale 9 lets a factor be as small as 0.000000001, with up to nine integer digits beside it.
  dm->Campo<TnFMTBCDField>(QStringLiteral("VALORCONVERSAO"), 18, 9)
      ->SetDisplayFormat(QStringLiteral("#,##0.#########")); // "12", "0,5": no padding zeros
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposUnidMedConversao());
}

QString nKivSelectUnidMedConversao() {
  return QStringLiteral("Select t_t.CODIGOUNIDMEDORIG,t_t.CODIGOUNIDMEDDEST,t_t.VALORCONVERSAO from UNIDMEDCONVERSAO "
                        "t_t ORDER BY t_t.CodigoUnidMedOrig,t_t. CodigoUnidMedDest");
}

TnKivDMUnidMedConversao::TnKivDMUnidMedConversao(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectUnidMedConversao());
  ds->SetCaption(QStringLiteral("Unidade Medida Conversão"));
  ds->SetCadCons(QStringLiteral("nKivDCUnidMedConversao"));
  ds->Relatorios << QStringLiteral("nKivRRUnidMedConversao");
  // Shown as a grid form, suiting its use as a detail list under the unit.
  ds->TipoForm = ntfCadGrid;
  ds->PodeAlterarChave = false;
  nKivCamposUnidMedConversao(this);
  // Same order as the SELECT: by origin, then by destination within it.
  DefAdic().Ordem = QStringLiteral("CodigoUnidMedOrig, CodigoUnidMedDest");
}

// Opened only as the detail of the unit register: no menu item and no right
// of its own.
QList<TnMenuEntrada> TnKivDMUnidMedConversao::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Unidade Medida Conversão"),
           .Categoria = QStringLiteral("01 Cadastros\\20 Almoxarifado"),
           .Indice = 10,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true}};
}

QString TnKivDMUnidMedConversao::ChavePrimaria() { return QStringLiteral("CODIGOUNIDMEDORIG;CODIGOUNIDMEDDEST"); }

// The base validation runs first. The factor is then compared as BCD with 0, so 0 and any negative
// value are refused: 0.5 passes, 0 and −2 do not.
void TnKivDMUnidMedConversao::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  TnField *valor = nClientDataSet()->FieldByName(QStringLiteral("VALORCONVERSAO"));
  if (valor->AsBCD() <= TnBCD::DeInteiro(0))
    throw EnField(valor, nMsg(QStringLiteral("nKivSValorConversaoInvalido")));
}

namespace {
// Registers the class under its name at load time so the framework can create it from that string.
TnRegistroUnidade RegistroKivDMUnidMedConversao{nClasse<TnKivDMUnidMedConversao>(QStringLiteral("TnKivDMUnidMedConversao"))};
} // namespace
