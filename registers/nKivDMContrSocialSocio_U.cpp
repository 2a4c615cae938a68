/*
 * Registers the partners of each contract document. The constructor sets the select, caption,
 * consultation, report and a key that cannot change, then declares the columns through
 * nKivCamposContrSocialSocio, which the consultation also calls; each declared field is then
 * shaped by the function-local field table. With a visual form, DepoisConfigurar hooks the date's
 * button to nClientDataSetDATACONTRATODefIntButtonClick, which runs EscolherDataContrato. The
 * picker narrows the contract consultation to the row's company and writes the chosen date into
 * the row, after checking the fixed key.
 */
#include "nKivDMContrSocialSocio_U.h"

#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivCampos_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"
#include "nTnControle_U.h"
#include "nFraControle_U.h"

namespace {

// Class name of the consultation the date picker opens.
const QString CONSULTA_CONTRATO = QStringLiteral("TnKivDCContratoSocial");

// Built once, on the first call, and shared by every caller; nDefinirCampo looks each declared
// field up in it by name.
const TnTabelaCampos &CamposContrSocialSocio() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOEMPRESA"), nKivCodigoRequerido(QStringLiteral("CODIGOEMPRESA"))},
      {QStringLiteral("DATACONTRATO"), {QStringLiteral("DICDATA"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Data Contrato");
         d.Hint = QStringLiteral("Informe a data do contrato");
         d.Requerido = true;
         // A contract document of the company; the button is the class's
         // picker, the control stays a date.
         d.LinkClasse = QStringLiteral("nKivDCContratoSocial");
         // The two linked columns are the key of the contract documents, company then date.
         d.LinkChave = QStringLiteral("CODIGOEMPRESA;DATACONTRATO");
         d.TipoControle = ntcData;
         d.Botao = true;
       }}},
      {QStringLiteral("CODIGOSOCIO"), {{}, [](TnFieldDefinicao &d) {
         // nEntradaOuCodigo replaces the whole definition, so Requerido has to be set after it or
         // it would be lost.
         d = nEntradaOuCodigo(QStringLiteral("CODIGOSOCIO"), QStringLiteral("Sócio"), 4);
         d.Requerido = true;
       }}},
      {QStringLiteral("TIPOOPERSOCIO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Tipo Operação Sócio");
         d.Hint = QStringLiteral("Informe o tipo de operação do sócio");
         d.Requerido = true;
         d.TipoControle = ntcComboBox;
         d.SetListaValores(QStringLiteral("Inclusão=1;Alteração=2;Exclusão=3"));
       }}},
      {QStringLiteral("PERCENTCOTAS"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Percentual Quotas");
         d.Hint = QStringLiteral("Informe o percentual de quotas");
         d.Requerido = true;
         d.Digitos = 7;
         d.Escala = 2;
       }}},
      {QStringLiteral("QUANTCOTAS"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Quantidade Quotas");
         d.Hint = QStringLiteral("Informe a quantidade de quotas");
         d.Requerido = true;
         d.Digitos = 9;
         d.Escala = 3;
       }}},
  };
  return tabela;
}

} // namespace

// The order follows the three key columns, company, date and partner.
QString nKivSelectContrSocialSocio() {
  return QStringLiteral("Select t_t.CODIGOEMPRESA,t_t.DATACONTRATO,t_t.CODIGOSOCIO,t_t.TIPOOPERSOCIO,"
                        "t_t.PERCENTCOTAS,t_t.QUANTCOTAS from CONTRSOCIALSOCIO t_t ORDER BY "
                        "t_t.CodigoEmpresa,t_t. DataContrato,t_t. CodigoSocio");
}

// Every column is declared before the loop, so each field exists by the time the table is applied
// to it.
void nKivCamposContrSocialSocio(TnDMClientDataSet *dm) {
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  dm->Campo<TnDateField>(QStringLiteral("DATACONTRATO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOSOCIO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("TIPOOPERSOCIO"));
  // Precision 18 with scale 2, the same scale that the table gives PERCENTCOTAS.
  dm->Campo<TnFMTBCDField>(QStringLiteral("PERCENTCOTAS"), 18, 2)->SetDisplayFormat(QStringLiteral("#,##0.00"));
  dm->Campo<TnFMTBCDField>(QStringLiteral("QUANTCOTAS"), 18, 3)->SetDisplayFormat(QStringLiteral("#,##0.000"));
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposContrSocialSocio());
}

TnKivDMContrSocialSocio::TnKivDMContrSocialSocio(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectContrSocialSocio());
  ds->SetCaption(QStringLiteral("Contratos Sociais x Sócios"));
  ds->SetCadCons(QStringLiteral("nKivDCContrSocialSocio"));
  ds->Relatorios << QStringLiteral("nKivRRContrSocialSocio");
  // EscolherDataContrato reads this flag before it replaces the date of a stored row.
  ds->PodeAlterarChave = false;
  nKivCamposContrSocialSocio(this);
  DefAdic().Ordem = QStringLiteral("CodigoEmpresa, DataContrato, CodigoSocio");
  DefAdic().Atributos = QStringLiteral("*");
}

QList<TnMenuEntrada> TnKivDMContrSocialSocio::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Contratos Sociais x Sócios"),
           .Categoria = QStringLiteral("20 Movimentos\\30 Contratos Sociais"),
           .Indice = 20,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\15 Contratos Sociais"),
           .IndiceForm = 20}};
}

QString TnKivDMContrSocialSocio::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;DATACONTRATO;CODIGOSOCIO"); }

void TnKivDMContrSocialSocio::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // Only a TnFrmVisDataSet gets the button event; any other form gets the base configuration
  // alone.
  if (auto *visual = qobject_cast<TnFrmVisDataSet *>(form))
    visual->SetEventoCampo(QStringLiteral("DATACONTRATO"), QStringLiteral("OnButtonClick"),
                           [this](TnFraControleCampo *sender) { nClientDataSetDATACONTRATODefIntButtonClick(sender); });
}

void TnKivDMContrSocialSocio::nClientDataSetDATACONTRATODefIntButtonClick(TnFraControleCampo *sender) {
  // The sender's window parents the consultation; with no sender, the consultation opens with no
  // parent.
  QWidget *pai = sender ? sender->window() : nullptr;
  TnFrmVisual *visual = nFrmVisualDe(sender);
  // The picker's return value is dropped on both paths.
  if (visual)
    visual->Executar([this, pai] { EscolherDataContrato(pai); });
  else
    EscolherDataContrato(pai);
}

bool TnKivDMContrSocialSocio::EscolherDataContrato(QWidget *pai) {
  TnClientDataSet *ds = nClientDataSet();
  TnField *empresa = ds->FieldByName(QStringLiteral("CODIGOEMPRESA"));
  TnField *data = ds->FieldByName(QStringLiteral("DATACONTRATO"));
  TnPrepararConsulta preparar;
  // With no company on the row, preparar stays empty and every contract document is listed.
  if (!empresa->IsNull())
    preparar = [codigo = empresa->AsInteger()](TnDMClientDataSet *consulta) {
      TnClientDataSet *c = consulta->nClientDataSet();
      c->OnFilterRecord = [codigo](TnDataSet *linha) {
        return linha->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger() == codigo;
      };
      c->SetFiltered(true);
    };
  const QVariantList escolha =
      nEscolherNaConsulta(CONSULTA_CONTRATO, QStringLiteral("CODIGOEMPRESA;DATACONTRATO"), pai, preparar);
  // A pick returns two values, company and date, in the order of the column list; any other size,
  // such as giving up, changes nothing.
  if (escolha.size() != 2)
    return false;
  // Only the date is written; the picked document's company is not copied into the row.
  const QDate escolhida = escolha[1].toDate();
  // A stored row keeps its key: another date is refused before the row is
  // touched.
  const bool gravada = ds->State() != dsInsert && !ds->IsEmpty() && !data->IsNull();
  // Picking the same date as the stored one passes this check and only rewrites the same value.
  if (gravada && !ds->PodeAlterarChave && data->AsDate() != escolhida)
    throw EnField(data, nMsg(QStringLiteral("nSChaveNaoAlteravel")), {data->DisplayLabel()});
  // A row already being edited keeps its state; otherwise a row without a date is inserted and one
  // with a date is edited.
  if (!ds->EmEdicao()) {
    if (data->IsNull())
      ds->Insert();
    else
      ds->Edit();
  }
  data->SetValue(escolhida);
  return true;
}

namespace {
// Registers the class under its name.
TnRegistroUnidade RegistroKivDMContrSocialSocio{nClasse<TnKivDMContrSocialSocio>(QStringLiteral("TnKivDMContrSocialSocio"))};
} // namespace
