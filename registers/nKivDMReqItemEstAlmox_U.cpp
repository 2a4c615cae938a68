/*
 * Keeps the items of a stock requisition and the variable service that each billable item
 * produces. The field table and nKivCamposReqItemEstAlmox declare the item columns, adding the
 * four billing columns only when asked. On the form, leaving the material fills the service and
 * price from the material's service and sets the office; leaving the office empty saves the item
 * and can start the next one; leaving the service reads its price. Each of these handlers caches
 * the last code it looked up. When the server applies an item, nDataSetProviderAfterUpdateRecord
 * deletes, replaces or inserts its SERVICOVARIAVEL row, found again by the key of
 * nKivChaveServicoVariavel, and leaves warnings that the post shows afterwards.
 */
#include "nKivDMReqItemEstAlmox_U.h"
#include "nConverterValor_U.h"

#include "nAction_U.h"
#include "nBCD_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivCampos_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"

#include <QApplication>
#include <cmath>

namespace {

const TnTabelaCampos &CamposReqItemEstAlmox() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("NUMEROREQEST"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Requisição");
         d.Requerido = true;
         // Nine digits, like the requisition's own number; the constructor hides this field on the
         // grid.
         d.Digitos = 9;
       }}},
      {QStringLiteral("CODIGOMATLESCRIT"), {QStringLiteral("CODIGOMATLESCRIT"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("SEQREQITEM"), {QStringLiteral("SEQSMALLINT"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("QTDEMATL"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Quantidade");
         d.Requerido = true;
         d.Hint = QStringLiteral("Informe a quantidade do material");
       }}},
      {QStringLiteral("CODIGOESCRIT"), nKivCodigoRegistro(QStringLiteral("CODIGOESCRIT"), QStringLiteral("Escritório"), 4)},
      {QStringLiteral("CODIGOSERVICOESCRIT"),
       nKivCodigoRegistro(QStringLiteral("CODIGOSERVICOESCRIT"), QStringLiteral("Serviço Escritório"), 4)},
      {QStringLiteral("CODIGOCLIENTE"), nKivCodigoRegistro(QStringLiteral("CODIGOCLIENTE"), QStringLiteral("Cliente"), 9)},
      {QStringLiteral("VALORUNITSERVVARIAVEL"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Valor Unitário");
         d.Hint = QStringLiteral("Informe o valor a ser lançado no serviço variável");
       }}},
  };
  return tabela;
}

// The billing fields, in the order they are tested and cleared.
const char *const CAMPOS_FATURAMENTO[] = {"CODIGOESCRIT", "CODIGOCLIENTE", "CODIGOSERVICOESCRIT",
                                          "VALORUNITSERVVARIAVEL"};

// A null value clears the field instead of being assigned, so a lookup that found nothing leaves
// the field empty.
void Atribuir(TnField *campo, const QVariant &valor) {
  if (nValorNulo(valor))
    campo->Clear();
  else
    campo->SetValue(valor);
}

// The decimal without the zeros that end its fraction: a product of two
// such values keeps every digit it has.
TnBCD SemZerosFinais(TnBCD v) {
  // Example: 2.500000000, held as 2500000000 at scale 9, becomes 25 at scale 1; a whole
  // 10.000000000 becomes 10 at scale 0.
  while (v.Escala() > 0 && v.Unidades() % 10 == 0)
    v = TnBCD(v.Unidades() / 10, v.Escala() - 1);
  return v;
}

// Quantity times unit value, exact. A product the decimal cannot hold (or
// the total column, 16 integer digits) is refused rather than written wrong.
TnBCD TotalServico(const TnBCD &quantidade, const TnBCD &unitario) {
  const TnBCD total = [&] {
    try {
      // Both factors are trimmed first; for 2.5 times 10 they are 25 at scale 1 and 10 at scale 0.
      return SemZerosFinais(quantidade) * SemZerosFinais(unitario);
    } catch (const EnErro &) {
      // A product past the decimal's own range: the same refusal.
      throw EnErro(nMsg(QStringLiteral("nKivSTotalServicoVariavelExcede")));
    }
  }();
  // The same product is computed in floating point to check the decimal one. For example, 2.5 × 10
  // gives 25, equal to the decimal 25.0, so it passes. An estimate of 10^16 or more, or a decimal
  // result more than 0.01 away from the estimate, is refused with the same message.
  const long double esperado = static_cast<long double>(quantidade.ToDouble()) * unitario.ToDouble();
  if (std::fabs(esperado) >= 1e16L || std::fabs(total.ToDouble() - esperado) > 0.01L)
    throw EnErro(nMsg(QStringLiteral("nKivSTotalServicoVariavelExcede")));
  return total;
}

// Prepared once per connection by nDataSetProviderAfterUpdateRecord and run once per billed item.
// NUMERONS and SERIENS are left null, which is what nKivExcluirServicoVariavel later needs in
// order to delete the row.
const QString SQL_INSERIR_SERVICO_VARIAVEL = QStringLiteral(
    "insert into SERVICOVARIAVEL (CODIGOESCRIT, CODIGOCLIENTE, CODIGOSERVICOESCRIT, DATASERVVAR, SEQSERVVAR, "
    "NUMERONS, SERIENS, QTDADESERVVAR, VALORUNITSERVVAR, VALORTOTALSERVVAR, OBSERVSERVVAR, CODIGOUSUARIO, "
    "ORIGEMDADO, DATAHORALCTO) values (:pCODIGOESCRIT, :pCODIGOCLIENTE, :pCODIGOSERVICOESCRIT, :pDATASERVVAR, "
    ":pSEQSERVVAR, :pNUMERONS, :pSERIENS, :pQTDADESERVVAR, :pVALORUNITSERVVAR, :pVALORTOTALSERVVAR, "
    ":pOBSERVSERVVAR, :pCODIGOUSUARIO, :pORIGEMDADO, :pDATAHORALCTO)");

} // namespace

void nKivCamposReqItemEstAlmox(TnDMClientDataSet *dm, bool faturamento) {
  dm->Campo<TnIntegerField>(QStringLiteral("NUMEROREQEST"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOMATLESCRIT"));
  dm->Campo<TnSmallIntField>(QStringLiteral("SEQREQITEM"));
  // To the field's nine decimals, without the zeros after the last significant
  // one ("12", "2,5").
  dm->Campo<TnFMTBCDField>(QStringLiteral("QTDEMATL"), 18, 9)->SetDisplayFormat(QStringLiteral("#,##0.#########"));
  // Only with faturamento do the office, service, client and unit value columns exist; the
  // definition loop below then touches only the columns declared.
  if (faturamento) {
    dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOESCRIT"));
    dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOSERVICOESCRIT"));
    dm->Campo<TnIntegerField>(QStringLiteral("CODIGOCLIENTE"));
    // Nine decimals are kept and two are shown.
    dm->Campo<TnFMTBCDField>(QStringLiteral("VALORUNITSERVVARIAVEL"), 18, 9)
        ->SetDisplayFormat(QStringLiteral("#,##0.00"));
  }
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposReqItemEstAlmox());
}

QString nKivSelectReqItemEstAlmox() {
  return QStringLiteral("Select t_t.NUMEROREQEST,t_t.CODIGOMATLESCRIT,t_t.SEQREQITEM,t_t.QTDEMATL,t_t.CODIGOESCRIT,"
                        "t_t.CODIGOSERVICOESCRIT,t_t.CODIGOCLIENTE,t_t.VALORUNITSERVVARIAVEL from REQITEMESTALMOX t_t "
                        "ORDER BY t_t.NumeroReqEst,t_t. CodigoMatlEscrit,t_t. SeqReqItem");
}

QString nKivChaveServicoVariavel(qint64 requisicao, qint64 material, qint64 sequencia) {
  // Example: requisition 12, material 7 and sequence 1 give "CR001200070001". A part longer than
  // four digits keeps all of its digits, so the key grows.
  const auto parte = [](qint64 n) { return QString::number(n).rightJustified(4, QLatin1Char('0')); };
  return QStringLiteral("CR") + parte(requisicao) + parte(material) + parte(sequencia);
}

int nKivExcluirServicoVariavel(TnConexaoBD &con, const QString &chave) {
  TnParams params;
  params.Add(QStringLiteral("pOBSERVSERVVAR")).SetAsString(chave);
  // Only a row with no service invoice number and series is deleted; one already on an invoice
  // stays. Callers take the int that Executar returns as the number of rows deleted, zero when
  // none was.
  return con.Executar(QStringLiteral("delete from SERVICOVARIAVEL where OBSERVSERVVAR = :pOBSERVSERVVAR and SERIENS "
                                     "is null and NUMERONS is null"),
                      params);
}

TnKivDMReqItemEstAlmox::TnKivDMReqItemEstAlmox(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectReqItemEstAlmox());
  ds->SetCaption(QStringLiteral("Requisição Item Estoque"));
  ds->SetCadCons(QStringLiteral("nKivDCReqItemEstAlmox"));
  ds->Relatorios << QStringLiteral("nKivRRReqItemEstAlmox");
  // Shown as a grid: the items are edited in rows under the requisition.
  ds->TipoForm = ntfCadGrid;
  // The item key cannot change once inserted, so the old delta values name the same
  // SERVICOVARIAVEL key as the new ones.
  ds->PodeAlterarChave = false;
  // Declares all columns, billing ones included, because the field pointers below need them.
  nKivCamposReqItemEstAlmox(this, true);
  nClientDataSetNUMEROREQEST = ds->FieldByName(QStringLiteral("NUMEROREQEST"));
  nClientDataSetCODIGOMATLESCRIT = ds->FieldByName(QStringLiteral("CODIGOMATLESCRIT"));
  nClientDataSetSEQREQITEM = ds->FieldByName(QStringLiteral("SEQREQITEM"));
  nClientDataSetQTDEMATL = ds->FieldByName(QStringLiteral("QTDEMATL"));
  nClientDataSetCODIGOESCRIT = ds->FieldByName(QStringLiteral("CODIGOESCRIT"));
  nClientDataSetCODIGOSERVICOESCRIT = ds->FieldByName(QStringLiteral("CODIGOSERVICOESCRIT"));
  nClientDataSetCODIGOCLIENTE = ds->FieldByName(QStringLiteral("CODIGOCLIENTE"));
  nClientDataSetVALORUNITSERVVARIAVEL = ds->FieldByName(QStringLiteral("VALORUNITSERVVARIAVEL"));
  // The requisition on screen is the master: its number is not shown.
  nClientDataSetNUMEROREQEST->Definicao().Oculto = true;
}

TnKivDMReqItemEstAlmox::~TnKivDMReqItemEstAlmox() = default;

// Opened only as the detail of the requisition register: no menu item, a
// right of its own.
QList<TnMenuEntrada> TnKivDMReqItemEstAlmox::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Requisição Item Estoque"),
           .Categoria = QStringLiteral("02 Movimentos\\20 Almoxarifado"),
           .Indice = 40,
           .CriarMenu = false,
           .MenuForm = true}};
}

QString TnKivDMReqItemEstAlmox::ChavePrimaria() { return QStringLiteral("NUMEROREQEST;CODIGOMATLESCRIT;SEQREQITEM"); }

void TnKivDMReqItemEstAlmox::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  nClientDataSet()->MsgDelete = nMsg(QStringLiteral("nKivSExclusaoReqItemEstAlmox"));
  // The billing fields start disabled. Leaving a material that has a service, or ConfigurarCampo
  // for such a material, enables them.
  HabilitarCamposServico(false);
}

void TnKivDMReqItemEstAlmox::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  auto *frm = qobject_cast<TnFrmVisDataSet *>(form);
  if (!frm)
    return;
  // Each handler's error is shown by the form; the focus goes on. The
  // controls then show what the handler set. A control is left when the
  // focus goes to another control of the same window: the focus a control
  // loses to a message, to another program or to its window being closed
  // runs no exit handler.
  const auto evento = [frm](const char *campo, const char *nome, std::function<void()> handler) {
    // Only exit handlers are filtered by where the focus went; enter handlers always run.
    const bool saida = qstrcmp(nome, "OnExit") == 0;
    frm->SetEventoCampo(QString::fromLatin1(campo), QString::fromLatin1(nome),
                        [frm, handler, saida](TnFraControleCampo *) {
                          const QWidget *foco = QApplication::focusWidget();
                          if (saida && (!foco || foco->window() != frm->window()))
                            return;
                          frm->Executar(handler);
                          frm->CarregarControles(false);
                        });
  };
  // The material's exit fills the billing on inserts. The office's enter records the dataset
  // state, which the office's exit reads to decide whether to start a new item. The service's exit
  // reads the price.
  evento("CODIGOMATLESCRIT", "OnExit", [this] { nClientDataSetCODIGOMATLESCRITDefIntExit(); });
  evento("CODIGOESCRIT", "OnEnter", [this] { nClientDataSetCODIGOESCRITDefIntEnter(); });
  evento("CODIGOESCRIT", "OnExit", [this, frm] { nClientDataSetCODIGOESCRITDefIntExit(frm); });
  evento("CODIGOSERVICOESCRIT", "OnExit", [this] { nClientDataSetCODIGOSERVICOESCRITDefIntExit(); });
}

void TnKivDMReqItemEstAlmox::HabilitarCamposServico(bool habilitar) {
  // All four are enabled or disabled together, in CAMPOS_FATURAMENTO order.
  for (const char *campo : CAMPOS_FATURAMENTO)
    EdEnabledField(QString::fromLatin1(campo), habilitar);
}

QVariant TnKivDMReqItemEstAlmox::PegarServicoMaterial() {
  // With no material there is no lookup, and the result is null.
  if (nClientDataSetCODIGOMATLESCRIT->IsNull())
    return {};
  const QVariant servico = nDMSQLDataSet().PegarValorCampo(
      QStringLiteral("MATLESCRIT"), QStringLiteral("CODIGOSERVICOESCRIT"), QStringLiteral("CODIGOMATLESCRIT = :pMaterial"),
      TnParams{{QStringLiteral("pMaterial"), nClientDataSetCODIGOMATLESCRIT->AsInteger()}});
  // A material whose service column is empty gives an invalid QVariant, the same as no material,
  // so callers test a single condition.
  return nValorNulo(servico) ? QVariant() : servico;
}

QVariant TnKivDMReqItemEstAlmox::PegarValorServico(const QVariant &servico) {
  // Null outside an edit or insert and for a null service. Otherwise it is the service's price
  // from SERVICOESCRIT, or null when the service has none.
  if (!nClientDataSet()->EmEdicao() || nValorNulo(servico))
    return {};
  const QVariant valor = nDMSQLDataSet().PegarValorCampo(
      QStringLiteral("SERVICOESCRIT"), QStringLiteral("VALORSERVICOESCRIT"),
      QStringLiteral("CODIGOSERVICOESCRIT = :pServico"), TnParams{{QStringLiteral("pServico"), servico.toLongLong()}});
  return nValorNulo(valor) ? QVariant() : valor;
}

void TnKivDMReqItemEstAlmox::ConfigurarCampo(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarCampo(sender);
  // Only a configuration that covers the material field changes whether the billing fields are
  // enabled.
  if (!sender.Cobre(nClientDataSetCODIGOMATLESCRIT))
    return;
  // Enabled only for a material whose MATLESCRIT row names a service.
  HabilitarCamposServico(!nClientDataSetCODIGOMATLESCRIT->IsNull() && !nValorNulo(PegarServicoMaterial()));
}

void TnKivDMReqItemEstAlmox::ConfigurarAutoValor(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  // A complete billing (office, service and unit value) is kept as it is; the client is not part
  // of this test.
  if (!nClientDataSetCODIGOESCRIT->IsNull() && !nClientDataSetCODIGOSERVICOESCRIT->IsNull() &&
      !nClientDataSetVALORUNITSERVVARIAVEL->IsNull())
    return;
  // Otherwise each billing field that is enabled and filled is cleared, the client included, so no
  // partial billing remains. Disabled fields keep their values.
  for (TnField *campo : {nClientDataSetCODIGOESCRIT, nClientDataSetCODIGOSERVICOESCRIT, nClientDataSetCODIGOCLIENTE,
                         nClientDataSetVALORUNITSERVVARIAVEL})
    if (EstadoCampo(campo->FieldName()).Enabled && !campo->IsNull())
      campo->Clear();
}

void TnKivDMReqItemEstAlmox::ValidarDado() {
  // With no client the office is cleared too, and the item will not bill, because the server side
  // needs all four billing fields.
  if (nClientDataSetCODIGOCLIENTE->IsNull()) {
    nClientDataSetCODIGOESCRIT->Clear();
  } else if (!nClientDataSetCODIGOSERVICOESCRIT->IsNull() &&
             nDMSQLDataSet().PegarTemRegistro(
                 QStringLiteral("CLIENTESERVICOESCRIT"), QStringLiteral("CODIGOCLIENTE"),
                 QStringLiteral("CODIGOCLIENTE = :pCliente and CODIGOSERVICOESCRIT = :pServico"),
                 TnParams{{QStringLiteral("pCliente"), nClientDataSetCODIGOCLIENTE->AsInteger()},
                          {QStringLiteral("pServico"), nClientDataSetCODIGOSERVICOESCRIT->AsInteger()}})) {
    throw EnErro(nMsg(QStringLiteral("nWixSClienteServicoEscrit")));
  }
  TnDMClientDataSet::ValidarDado();
}

void TnKivDMReqItemEstAlmox::LimparChaveConfig() {
  TnDMClientDataSet::LimparChaveConfig();
  // Emptied so that the next exit of the material, office or service looks its code up again
  // instead of reusing the cached service and price.
  FChaveConfig.clear();
  FChaveCodigoEscrit.clear();
  FChaveCodigoServicoEscrit.clear();
}

void TnKivDMReqItemEstAlmox::PreencherServico(const QVariant &servico, const QVariant &valor) {
  HabilitarCamposServico(true);
  Atribuir(nClientDataSetCODIGOSERVICOESCRIT, servico);
  Atribuir(nClientDataSetVALORUNITSERVVARIAVEL, valor);
}

void TnKivDMReqItemEstAlmox::nClientDataSetCODIGOMATLESCRITDefIntExit() {
  // Runs only while inserting with a material filled. Once inserted, the material is part of the
  // key, which cannot be changed.
  if (nClientDataSet()->State() != dsInsert || nClientDataSetCODIGOMATLESCRIT->IsNull())
    return;
  const QString texto = nClientDataSetCODIGOMATLESCRIT->AsString();
  // The material's text is the cache key, so leaving the same material again reuses the service
  // and price read the first time. Example: material 7 with service 3 priced 10.00 fills in
  // service 3 and 10.00. If the user edits the value to 12 and leaves material 7 again, 10.00
  // comes back.
  if (texto != FChaveConfig) {
    FCodigoServicoMatlEscrit = PegarServicoMaterial();
    if (!nValorNulo(FCodigoServicoMatlEscrit)) {
      PreencherServico(FCodigoServicoMatlEscrit, PegarValorServico(FCodigoServicoMatlEscrit));
      // Kept as it was written to the field, so a null price stays null on reuse.
      FValorServicoMatlEscrit = nClientDataSetVALORUNITSERVVARIAVEL->Value();
    }
    FChaveConfig = texto;
  } else if (!nValorNulo(FCodigoServicoMatlEscrit)) {
    PreencherServico(FCodigoServicoMatlEscrit, FValorServicoMatlEscrit);
  }
  if (nValorNulo(FCodigoServicoMatlEscrit)) {
    // A material without service bills nothing: what another material had
    // filled in goes with its fields.
    for (const char *campo : CAMPOS_FATURAMENTO)
      nClientDataSet()->FieldByName(QString::fromLatin1(campo))->Clear();
    HabilitarCamposServico(false);
    return;
  }
  // A material with a service sets the office to 1; the client is still to be given.
  nClientDataSetCODIGOESCRIT->SetValue(1);
}

// Remembered on entry because, by the time the office's exit has posted the record, the state is
// no longer insert.
void TnKivDMReqItemEstAlmox::nClientDataSetCODIGOESCRITDefIntEnter() { FCdsState = nClientDataSet()->State(); }

void TnKivDMReqItemEstAlmox::nClientDataSetCODIGOESCRITDefIntExit(TnFrmVisDataSet *form) {
  TnClientDataSet *ds = nClientDataSet();
  if (!ds->EmEdicao())
    return;
  // On an edit, the material's service and price are read again and cached by the office's text;
  // inserts were already filled by the material's exit.
  if (ds->State() == dsEdit) {
    const QString texto = nClientDataSetCODIGOESCRIT->AsString();
    if (texto != FChaveCodigoEscrit) {
      FCodigoServicoCodigoEscrit = PegarServicoMaterial();
      if (!nValorNulo(FCodigoServicoCodigoEscrit)) {
        PreencherServico(FCodigoServicoCodigoEscrit, PegarValorServico(FCodigoServicoCodigoEscrit));
        FValorServicoCodigoEscrit = nClientDataSetVALORUNITSERVVARIAVEL->Value();
      }
      FChaveCodigoEscrit = texto;
    } else if (!nValorNulo(FCodigoServicoCodigoEscrit)) {
      PreencherServico(FCodigoServicoCodigoEscrit, FValorServicoCodigoEscrit);
    }
    if (nValorNulo(FCodigoServicoCodigoEscrit))
      HabilitarCamposServico(false);
  }
  if (!nClientDataSetCODIGOESCRIT->IsNull())
    return;
  // No office: the item is finished without billing.
  const bool inserindo = FCdsState == dsInsert;
  if (form) {
    // Saved through the form when there is one, so that the form's own save runs; otherwise the
    // dataset posts directly.
    form->Gravar();
  } else {
    ds->Post();
  }
  // The focus goes to the first data field that is visible and enabled.
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TnField *campo = ds->Fields(i);
    const TnFieldDefinicao *d = campo->DefinicaoSeHouver();
    if (campo->FieldKind() == fkData && !(d && d->Oculto) && EstadoCampo(campo->FieldName()).Enabled) {
      EdFocusField(campo);
      break;
    }
  }
  // Only an item that was being inserted is followed by a new blank one; an edited item stays on
  // its row. For example, a new item saved by emptying its office opens another new item.
  if (!inserindo)
    return;
  if (form)
    form->Incluir();
  else
    ds->Append();
}

void TnKivDMReqItemEstAlmox::nClientDataSetCODIGOSERVICOESCRITDefIntExit() {
  // Nothing happens for a row being browsed or an empty service.
  if (!nClientDataSet()->EmEdicao() || nClientDataSetCODIGOSERVICOESCRIT->IsNull())
    return;
  const QString texto = nClientDataSetCODIGOSERVICOESCRIT->AsString();
  // Cached by the service's text, as in the material's exit: the same service restores its first
  // price, and another service reads its own.
  if (texto != FChaveCodigoServicoEscrit) {
    Atribuir(nClientDataSetVALORUNITSERVVARIAVEL, PegarValorServico(nClientDataSetCODIGOSERVICOESCRIT->Value()));
    FValorServicoVariavel = nClientDataSetVALORUNITSERVVARIAVEL->Value();
    FChaveCodigoServicoEscrit = texto;
  } else {
    Atribuir(nClientDataSetVALORUNITSERVVARIAVEL, FValorServicoVariavel);
  }
}

void TnKivDMReqItemEstAlmox::nClientDataSetAfterCancel(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterCancel(dataSet);
  // The field configuration is checked again for the record left on screen after the cancel.
  ChecarConfigurarCampo(dataSet);
}

void TnKivDMReqItemEstAlmox::nClientDataSetBeforePost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforePost(dataSet);
  // Each post starts with no warnings; nDataSetProviderAfterUpdateRecord adds to them and
  // AfterPost shows them.
  FAvisos.clear();
}

void TnKivDMReqItemEstAlmox::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  // Without a visual form, or with messages turned off, the warnings are not shown; the next
  // BeforePost clears them.
  if (!PodeConfigurarVisual() || !nDMConexao().ExibirMensagens())
    return;
  for (const QString &aviso : std::as_const(FAvisos))
    nShowMessage(aviso);
}

QVariant TnKivDMReqItemEstAlmox::DataRequisicao(TnConexaoBD &con, const QVariant &requisicao) {
  // When the master is open on the same requisition, its record gives the date without a query.
  if (TnDMClientDataSet *mestre = Mestre()) {
    TnClientDataSet *m = mestre->nClientDataSet();
    TnField *numero = m->FindField(QStringLiteral("NUMEROREQEST"));
    TnField *data = m->FindField(QStringLiteral("DATAREQ"));
    if (m->Active() && numero && data && !numero->IsNull() && numero->AsLargeInt() == requisicao.toLongLong())
      return data->Value();
  }
  TnParams params;
  params.Add(QStringLiteral("pRequisicao")).SetAsInteger(requisicao.toLongLong());
  auto r = nAbrir(con, QStringLiteral("select DATAREQ from REQESTALMOX where NUMEROREQEST = :pRequisicao"), params);
  // A requisition that is not found gives a null date.
  return r->IsEmpty() ? QVariant() : r->Fields(0)->Value();
}

void TnKivDMReqItemEstAlmox::nDataSetProviderAfterUpdateRecord(TnDataSetProvider *sender, TnDelta &delta,
                                                               TnUpdateKind tipo) {
  TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
  TnConexaoBD &con = sender->Conexao();
  // The item's key as it was read (its values for a new item).
  const auto lido = [&](const char *campo) {
    const QString nome = QString::fromLatin1(campo);
    // Old values for modify and delete; because the key cannot change, they name the same row.
    return tipo == ukInsert ? delta.NewValue(nome) : delta.OldValue(nome);
  };
  const QVariant requisicao = lido("NUMEROREQEST");
  const QString chave = nKivChaveServicoVariavel(requisicao.toLongLong(), lido("CODIGOMATLESCRIT").toLongLong(),
                                                 lido("SEQREQITEM").toLongLong());
  // A billing field cleared: the billed charge goes with the item's billing.
  if (tipo == ukModify)
    for (const char *campo : CAMPOS_FATURAMENTO) {
      const QString nome = QString::fromLatin1(campo);
      // A billing field emptied by this edit removes the uninvoiced charge and ends here, with
      // nothing inserted again.
      if (delta.Alterado(nome) && nValorNulo(delta.NewValue(nome))) {
        nKivExcluirServicoVariavel(con, chave);
        return;
      }
    }
  const QVariant escritorio = PegarValorDelta(delta, QStringLiteral("CODIGOESCRIT"));
  const QVariant cliente = PegarValorDelta(delta, QStringLiteral("CODIGOCLIENTE"));
  const QVariant servico = PegarValorDelta(delta, QStringLiteral("CODIGOSERVICOESCRIT"));
  const QVariant valorUnitario = PegarValorDelta(delta, QStringLiteral("VALORUNITSERVVARIAVEL"));
  // If any billing field is null, the item bills nothing and a delete has no charge to remove.
  if (nValorNulo(escritorio) || nValorNulo(cliente) || nValorNulo(servico) || nValorNulo(valorUnitario))
    return;
  if (tipo != ukInsert) {
    // Modify and delete first drop the item's charge that is not yet invoiced; a delete ends
    // there.
    const int excluidos = nKivExcluirServicoVariavel(con, chave);
    if (tipo == ukDelete)
      return;
    // Already on a service invoice: the client is not billed twice.
    TnParams params;
    params.Add(QStringLiteral("pOBSERVSERVVAR")).SetAsString(chave);
    // Example: editing the quantity of item 12, 7, 1 deletes its open charge (one row) and inserts
    // it again below with the new quantity. If the charge already carries NUMERONS, the delete
    // finds nothing, the select finds the row, and only the warning remains.
    if (excluidos == 0 &&
        !nAbrir(con, QStringLiteral("select SEQSERVVAR from SERVICOVARIAVEL where OBSERVSERVVAR = :pOBSERVSERVVAR"),
                params)
             ->IsEmpty()) {
      FAvisos << nMsg(QStringLiteral("nKivSServicoVariavelFaturado"));
      return;
    }
  }
  // The charge is dated with the requisition's date.
  const QVariant data = DataRequisicao(con, requisicao);
  TnParams chaveServico;
  chaveServico.Add(QStringLiteral("pEscrit")).SetAsInteger(escritorio.toLongLong());
  chaveServico.Add(QStringLiteral("pCliente")).SetAsInteger(cliente.toLongLong());
  chaveServico.Add(QStringLiteral("pServico")).SetAsInteger(servico.toLongLong());
  chaveServico.Add(QStringLiteral("pData")).SetAsDate(data.toDate());
  // The next SEQSERVVAR among the rows with the same office, client, service and date.
  const qint64 sequencia = nDMSQLDataSet().PegarProximoCodigo(
      QStringLiteral("SERVICOVARIAVEL"), QStringLiteral("SEQSERVVAR"),
      QStringLiteral(" CODIGOESCRIT = :pEscrit and CODIGOCLIENTE = :pCliente and CODIGOSERVICOESCRIT = :pServico and "
                     "DATASERVVAR = :pData"),
      0, 1, chaveServico);

  // The insert is prepared once and reused. A different connection gets a newly prepared query,
  // and the unique_ptr releases the old one.
  if (!FInserirServicoVariavel || FConexaoInsercao != &con) {
    FInserirServicoVariavel = std::make_unique<TnQuery>(&con);
    FInserirServicoVariavel->SetSQL(SQL_INSERIR_SERVICO_VARIAVEL);
    FInserirServicoVariavel->Prepare();
    FConexaoInsercao = &con;
  }
  TnQuery &q = *FInserirServicoVariavel;
  // Both at nine decimals, the scale of the item's columns, before TotalServico multiplies them.
  const TnBCD quantidade = TnBCD::DeVariant(PegarValorDelta(delta, QStringLiteral("QTDEMATL")), 9);
  const TnBCD unitario = TnBCD::DeVariant(valorUnitario, 9);
  q.ParamByName(QStringLiteral("pCODIGOESCRIT")).SetAsInteger(escritorio.toLongLong());
  q.ParamByName(QStringLiteral("pCODIGOCLIENTE")).SetAsInteger(cliente.toLongLong());
  q.ParamByName(QStringLiteral("pCODIGOSERVICOESCRIT")).SetAsInteger(servico.toLongLong());
  q.ParamByName(QStringLiteral("pDATASERVVAR")).SetAsDate(data.toDate());
  q.ParamByName(QStringLiteral("pSEQSERVVAR")).SetAsInteger(sequencia);
  // A null invoice number and series mark the charge as open, which lets later edits and deletes
  // of the item remove it.
  q.ParamByName(QStringLiteral("pNUMERONS")).Clear(TnTipoCampo::Integer);
  q.ParamByName(QStringLiteral("pSERIENS")).Clear(TnTipoCampo::String);
  q.ParamByName(QStringLiteral("pQTDADESERVVAR")).SetAsBCD(quantidade);
  q.ParamByName(QStringLiteral("pVALORUNITSERVVAR")).SetAsBCD(unitario);
  // TotalServico throws EnErro for a total that does not fit, and then no row is inserted.
  q.ParamByName(QStringLiteral("pVALORTOTALSERVVAR")).SetAsBCD(TotalServico(quantidade, unitario));
  // The item key, by which later updates and the requisition's delete find this row.
  q.ParamByName(QStringLiteral("pOBSERVSERVVAR")).SetAsString(chave);
  q.ParamByName(QStringLiteral("pCODIGOUSUARIO")).SetAsInteger(nDMConexao().CodigoUsuario());
  q.ParamByName(QStringLiteral("pORIGEMDADO")).SetAsInteger(1);
  q.ParamByName(QStringLiteral("pDATAHORALCTO")).SetAsDateTime(Now());
  q.ExecSQL();
}

namespace {
// Registered under its class name during static initialisation. The requisition register uses that
// name for its detail and when reloading open instances.
TnRegistroUnidade RegistroKivDMReqItemEstAlmox{nClasse<TnKivDMReqItemEstAlmox>(QStringLiteral("TnKivDMReqItemEstAlmox"))};
} // namespace
