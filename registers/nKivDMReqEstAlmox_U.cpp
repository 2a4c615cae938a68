/*
 * Builds the stock requisition register over REQESTALMOX. The field table gives each of the four
 * columns its label, rules and hints, and nKivCamposReqEstAlmox declares the columns and applies
 * that table. The constructor then sets the query, caption, consultation, reports and date
 * selection. At creation the item register is attached as a detail linked by NUMEROREQEST. A
 * delete reaches the items in two places: on the server, before the requisition row goes, the
 * items' uninvoiced variable services and then the items are deleted; on the client, after the
 * delete, open item views reload.
 */
#include "nKivDMReqEstAlmox_U.h"

#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivCampos_U.h"
#include "nKivDMReqItemEstAlmox_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"

namespace {

const TnTabelaCampos &CamposReqEstAlmox() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("NUMEROREQEST"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Número");
         d.Requerido = true;
         // The number is generated for a new requisition, at most nine digits, and cannot be
         // changed afterwards because the constructor sets PodeAlterarChave to false.
         d.AutoIncrementar = true;
         d.Digitos = 9;
         d.Hint = QStringLiteral("Informe o número da requisição");
       }}},
      {QStringLiteral("DATAREQ"), {QStringLiteral("DICDATA"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Data");
         d.Requerido = true;
         d.Hint = QStringLiteral("Informe a data da requisição");
       }}},
      {QStringLiteral("CODIGOUSUARIO"), {QStringLiteral("CODIGOUSUARIO"), [](TnFieldDefinicao &) {}}},
      {QStringLiteral("CODIGODPTOESCRIT"),
       nKivCodigoRegistro(QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("Departamento"), 4)},
  };
  return tabela;
}

} // namespace

void nKivCamposReqEstAlmox(TnDMClientDataSet *dm) {
  dm->Campo<TnIntegerField>(QStringLiteral("NUMEROREQEST"));
  dm->Campo<TnDateField>(QStringLiteral("DATAREQ"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGODPTOESCRIT"));
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposReqEstAlmox());
}

QString nKivSelectReqEstAlmox() {
  return QStringLiteral("Select t_t.NUMEROREQEST,t_t.DATAREQ,t_t.CODIGOUSUARIO,t_t.CODIGODPTOESCRIT from REQESTALMOX "
                        "t_t ORDER BY t_t.NumeroReqEst");
}

TnKivDMReqEstAlmox::TnKivDMReqEstAlmox(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectReqEstAlmox());
  ds->SetCaption(QStringLiteral("Requisições Almoxarifado"));
  ds->SetCadCons(QStringLiteral("nKivDCReqEstAlmox"));
  ds->Relatorios << QStringLiteral("nKivRRReqEstAlmox") << QStringLiteral("nKivRRReqAlmoxBrancoCont")
                 << QStringLiteral("nKivRRReqAlmoxBrancoGraf");
  // A saved requisition keeps its number. Its items, and through a text key built from it their
  // billed rows, are tied to that number.
  ds->PodeAlterarChave = false;
  nKivCamposReqEstAlmox(this);
  DefAdic().Ordem = QStringLiteral("NumeroReqEst");
  DefAdic().VerificaSelecao = PegarVerificaSelecao();
}

QString TnKivDMReqEstAlmox::PegarVerificaSelecao() {
  // Two bounds on DATAREQ, on or after and on or before, which form the selection period used by
  // the register and its consultation.
  return QStringLiteral("DataReq_MAIORIGUAL;DataReq_MENORIGUAL");
}

QList<TnMenuEntrada> TnKivDMReqEstAlmox::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Requisições Almoxarifado"),
           .Categoria = QStringLiteral("20 Movimentos\\40 Almoxarifado"),
           .Indice = 20,
           .ShortCut = scShift + scCtrl + 'R',
           .Imagem = 177,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\20 Almoxarifado"),
           .IndiceForm = 30}};
}

QString TnKivDMReqEstAlmox::ChavePrimaria() { return QStringLiteral("NUMEROREQEST"); }

void TnKivDMReqEstAlmox::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  nClientDataSet()->MsgDelete = nMsg(QStringLiteral("nKivSExclusaoReqEstAlmox"));
  // The items open under the requisition as its detail, each item's NUMEROREQEST matching the
  // requisition's.
  AddInfoDetalhe(QStringLiteral("TnKivDMReqItemEstAlmox"), QStringLiteral("NUMEROREQEST"),
                 QStringLiteral("NUMEROREQEST"));
}

void TnKivDMReqEstAlmox::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  nClientDataSet()->AutoInsert = false;
}

void TnKivDMReqEstAlmox::nClientDataSetAfterDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterDelete(dataSet);
  // The items went with the requisition: the open item registers and
  // consultations read their rows again.
  nAtualizarInstancias(QStringLiteral("TnKivDMReqItemEstAlmox"));
  nAtualizarInstancias(QStringLiteral("TnKivDCReqItemEstAlmox"));
}

void TnKivDMReqEstAlmox::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta,
                                                            TnUpdateKind tipo, bool &aplicado) {
  TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
  // Inserts and edits need nothing here; only a delete reaches the items.
  if (tipo != ukDelete)
    return;
  TnConexaoBD &con = sender->Conexao();
  TnParams params;
  // The number comes from the old value, since a deleted row carries no new values.
  params.Add(QStringLiteral("pRequisicao")).SetAsInteger(delta.OldValue(QStringLiteral("NUMEROREQEST")).toLongLong());
  // As deleting each item: an item without all its billing fields bills
  // nothing and has nothing to take back.
  auto itens = nAbrir(con,
                      QStringLiteral("select NUMEROREQEST, CODIGOMATLESCRIT, SEQREQITEM from REQITEMESTALMOX where "
                                     "NUMEROREQEST = :pRequisicao and CODIGOESCRIT is not null and CODIGOCLIENTE is "
                                     "not null and CODIGOSERVICOESCRIT is not null and VALORUNITSERVVARIAVEL is not "
                                     "null"),
                      params);
  // Columns 0 to 2 are requisition, material and sequence, the order nKivChaveServicoVariavel
  // takes. Each billed row is found by that key, and only a row not yet on a service invoice is
  // deleted.
  for (itens->First(); !itens->Eof(); itens->Next())
    nKivExcluirServicoVariavel(con, nKivChaveServicoVariavel(itens->Fields(0)->AsLargeInt(),
                                                             itens->Fields(1)->AsLargeInt(),
                                                             itens->Fields(2)->AsLargeInt()));
  // Every item goes, billed or not, and only after the loop, because the loop reads the items and
  // they must still exist while it runs.
  con.Executar(QStringLiteral("delete from REQITEMESTALMOX where NUMEROREQEST = :pRequisicao"), params);
}

namespace {
// Registered under its class name during static initialisation. AddInfoDetalhe and
// nAtualizarInstancias name registers by such strings.
TnRegistroUnidade RegistroKivDMReqEstAlmox{nClasse<TnKivDMReqEstAlmox>(QStringLiteral("TnKivDMReqEstAlmox"))};
} // namespace
