/*
 * Sets up the grid consultation of printed form types over TIPOFORMULARIO. Three fields are
 * created, then each takes its row of the CamposTipoFormulario table, built once as a
 * function-local static, and the cost field finally gets a four-decimal display format. Key
 * changes are refused through PodeAlterarChave. Rows are ordered by code, with a second index on
 * the description.
 */
#include "nKivDCTipoFormulario_U.h"

#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"

namespace {

const QString GCaptionDCTipoFormulario = QStringLiteral("Tipos de Formulários");

const TnTabelaCampos &CamposTipoFormulario() {
  static const TnTabelaCampos tabela{
      // The entry belongs to the registers' library: a plain code while it
      // is not loaded.
      {QStringLiteral("CODIGOTIPOFORM"), {{}, [](TnFieldDefinicao &d) {
         // Replaces the whole definition, so it must stay before the settings below. The limits 1
         // to 9999 fit the four digits passed: 10000 would need five and falls outside.
         d = nEntradaOuCodigo(QStringLiteral("CODIGOTIPOFORM"), QStringLiteral("Tipo Formulário"), 4);
         d.SemLookup(); // the listed type's own code
         d.Requerido = true;
         d.Minimo = 1;
         d.Maximo = 9999;
         d.MsgLimite = QStringLiteral("Código do tipo de formulário inválido!");
       }}},
      {QStringLiteral("DESCRTIPOFORM"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Descrição do tipo de formulário");
       }}},
      {QStringLiteral("VALORCUSTO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Custo Página");
         d.Requerido = true;
         d.Tamanho = 19;
         d.Escala = 4;
         d.Hint = QStringLiteral("Custo de cada página de formulário");
       }}},
  };
  return tabela;
}

} // namespace

TnKivDCTipoFormulario::TnKivDCTipoFormulario(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOTIPOFORM,t_t.DESCRTIPOFORM,t_t.VALORCUSTO from TIPOFORMULARIO "
                                    "t_t ORDER BY t_t.CodigoTipoForm"));
  ds->SetCaption(GCaptionDCTipoFormulario);
  ds->SetCadCons(QStringLiteral("nKivDMTipoFormulario"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  ds->PodeAlterarChave = false;
  DefAdic().Ordem = QStringLiteral("CodigoTipoForm");
  DefAdic().Atributos = QStringLiteral("*");
  DefAdic().Pacote = QStringLiteral("Pb");

  nClientDataSetCODIGOTIPOFORM = Campo<TnSmallIntField>(QStringLiteral("CODIGOTIPOFORM"));
  nClientDataSetDESCRTIPOFORM = Campo<TnStringField>(QStringLiteral("DESCRTIPOFORM"), 50);
  nClientDataSetVALORCUSTO = Campo<TnFMTBCDField>(QStringLiteral("VALORCUSTO"), 18, 4);
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposTipoFormulario());
  // Set after the table definitions, so it is the last display setting. It shows four decimals as
  // in the field's scale: e.g. 2.5 shows as 2.5000.
  nClientDataSetVALORCUSTO->SetDisplayFormat(QStringLiteral("#0.0000"));

  // Listed by code (the SELECT's order); searched by description.
  nDefinirIndices(this, {GCaptionDCTipoFormulario + QStringLiteral("=CODIGOTIPOFORM"), QStringLiteral("Descrição=DESCRTIPOFORM")});
}

QList<TnMenuEntrada> TnKivDCTipoFormulario::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .OuPara = {npmnQev, npmnFub, npmnXWB},
           .Caption = GCaptionDCTipoFormulario,
           .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"),
           .Indice = 130,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true}};
}

QString TnKivDCTipoFormulario::ChavePrimaria() { return QStringLiteral("CODIGOTIPOFORM"); }

namespace {
TnRegistroUnidade GRegistroKivDCTipoFormulario{nClasse<TnKivDCTipoFormulario>(QStringLiteral("TnKivDCTipoFormulario"))};
} // namespace
