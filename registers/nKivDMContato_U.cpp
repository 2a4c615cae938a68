/*
 * Registers the contacts, each optionally tied to a company, establishment, partner, client or
 * person, with e-mail, observation, and instant-message and voice-over-IP addresses. The two
 * selectors drive their address fields. ConfigurarCampo enables and ConfigurarAutoRequerido
 * requires an address only when its selector is not 0, and ConfigurarAutoValor clears an address
 * whose selector is 0. On the form, the phones open as a detail whose register is kept in FDM, so
 * that a consultation by phone can place it on the chosen number. A delete is refused while
 * history entries exist; otherwise the provider deletes the contact's phones through its
 * connection and the open phone registers are refreshed afterwards.
 */
#include "nKivDMContato_U.h"
#include "nKivDCContatoComFone_U.h"

#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivCampos_U.h"
#include "nFrmVisDataSet_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"

namespace {

const QString CLASSE_DMCONTATO = QStringLiteral("TnKivDMContato");

// The contact columns: the dictionary entry each starts from and what the register sets over it.
const TnTabelaCampos &CamposContato() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOCONTATO"), {QStringLiteral("CODIGOCONTATO"), [](TnFieldDefinicao &d) {
         d.SemLookup(); // the register's own code
         d.Requerido = true;
         d.Minimo = 1;
         d.Maximo = 999999;
         d.MsgLimite = QStringLiteral("Código contato inválido!");
         d.AutoIncrementar = true;
         // Six digits matches the Maximo of 999999.
         d.Digitos = 6;
       }}},
      {QStringLiteral("NOMECONTATO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Nome");
         d.Requerido = true;
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe o nome do contato");
       }}},
      {QStringLiteral("CODIGOEMPRESA"), {QStringLiteral("CODIGOEMPRESA"), {}}},
      {QStringLiteral("CODIGOESTAB"), {QStringLiteral("CODIGOESTAB"), {}}},
      {QStringLiteral("CODIGOSOCIO"), nKivCodigoRegistro(QStringLiteral("CODIGOSOCIO"), QStringLiteral("Sócio"), 4)},
      {QStringLiteral("CODIGOCLIENTE"),
       nKivCodigoRegistro(QStringLiteral("CODIGOCLIENTE"), QStringLiteral("Cliente"), 9)},
      {QStringLiteral("CODIGOPESSOA"), nKivCodigoRegistro(QStringLiteral("CODIGOPESSOA"), QStringLiteral("Pessoa"), 9)},
      // 1000 characters in a control 100 wide.
      {QStringLiteral("EMAIL"), {QStringLiteral("EMAILCONTATO"), [](TnFieldDefinicao &d) { d.Tamanho = 100; }}},
      {QStringLiteral("OBSERVCONTATO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Observação");
         d.Hint = QStringLiteral("Informe as observações");
         d.TipoControle = ntcMemo;
       }}},
      {QStringLiteral("MSGINSTANTANEA"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Mensagem Instantânea");
         d.Hint = QStringLiteral("Informe o tipo de mensagem instantânea");
         d.Requerido = true;
         d.Padrao = 0;
         d.TipoControle = ntcComboBox;
         // The values are stored as 0..3, and only 0 disables and clears the address field.
         d.SetListaValores(QStringLiteral("Nenhum=0;MSN=1;Yahoo=2;ICQ/AIM=3"));
       }}},
      {QStringLiteral("MSGINSTANTANEAEND"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Endereço Mensagem");
         d.Hint = QStringLiteral("Informe o endereço");
         d.Tamanho = 100;
       }}},
      {QStringLiteral("VOZIP"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Voz Sobre IP");
         d.Hint = QStringLiteral("Informe voz sobre ip");
         d.Requerido = true;
         d.Padrao = 0;
         d.TipoControle = ntcComboBox;
         // As with the message selector, 0 disables and clears VOZIPEND.
         d.SetListaValores(QStringLiteral("Nenhum=0;Skype=1"));
       }}},
      {QStringLiteral("VOZIPEND"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Endereço Voz IP");
         d.Hint = QStringLiteral("informe o endereço");
         d.Tamanho = 100;
       }}},
  };
  return tabela;
}

} // namespace

TnKivDMContato::TnKivDMContato(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOCONTATO,t_t.NOMECONTATO,t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOSOCIO,"
      "t_t.CODIGOCLIENTE,t_t.CODIGOPESSOA,t_t.EMAIL,t_t.OBSERVCONTATO,t_t.MSGINSTANTANEA,t_t.MSGINSTANTANEAEND,"
      "t_t.VOZIP,t_t.VOZIPEND from CONTATO t_t ORDER BY t_t.CodigoContato"));
  ds->SetCaption(QStringLiteral("Contatos"));
  ds->SetCadCons(QStringLiteral("nKivDCContatoComFone"));
  ds->Relatorios << QStringLiteral("nKivRRContato");
  ds->PodeAlterarChave = false;

  // Pointers are kept only for the fields the hooks and overrides below read; the others are
  // reached through the table loop.
  nClientDataSetCODIGOCONTATO = Campo<TnIntegerField>(QStringLiteral("CODIGOCONTATO"));
  nClientDataSetNOMECONTATO = Campo<TnStringField>(QStringLiteral("NOMECONTATO"), 50);
  Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOSOCIO"));
  Campo<TnIntegerField>(QStringLiteral("CODIGOCLIENTE"));
  Campo<TnIntegerField>(QStringLiteral("CODIGOPESSOA"));
  nClientDataSetEMAIL = Campo<TnStringField>(QStringLiteral("EMAIL"), 1000);
  Campo<TnMemoField>(QStringLiteral("OBSERVCONTATO"));
  nClientDataSetMSGINSTANTANEA = Campo<TnSmallIntField>(QStringLiteral("MSGINSTANTANEA"));
  nClientDataSetMSGINSTANTANEAEND = Campo<TnStringField>(QStringLiteral("MSGINSTANTANEAEND"), 100);
  nClientDataSetVOZIP = Campo<TnSmallIntField>(QStringLiteral("VOZIP"));
  nClientDataSetVOZIPEND = Campo<TnStringField>(QStringLiteral("VOZIPEND"), 100);
  // The loop must follow every Campo call so each column gets its definition.
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposContato());

  // Both selectors hand the changed field to ChecarConfigurarCampo through their own handler.
  nClientDataSetMSGINSTANTANEA->OnChange = [this](TnField *f) { nClientDataSetMSGINSTANTANEADefIntChange(f); };
  nClientDataSetVOZIP->OnChange = [this](TnField *f) { nClientDataSetVOZIPDefIntChange(f); };

  DefAdic().Ordem = QStringLiteral("CodigoContato");
  DefAdic().Atributos = QStringLiteral("*");
}

QList<TnMenuEntrada> TnKivDMContato::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Contatos"),
           .Categoria = QStringLiteral("10 Cadastros\\60 Contatos"),
           .Indice = 10,
           .ShortCut = scShift + scCtrl + 'O',
           .Imagem = 174,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\30 Contatos"),
           .IndiceForm = 1}};
}

QString TnKivDMContato::ChavePrimaria() { return QStringLiteral("CODIGOCONTATO"); }

void TnKivDMContato::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  // The provider reads each row whole, memo included, on every database
  // kind, so nothing is left to fetch on demand here.
  nClientDataSet()->MsgDelete = nMsg(QStringLiteral("nKivSExclusaoContato"));
}

void TnKivDMContato::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  auto *frm = qobject_cast<TnFrmVisDataSet *>(form);
  if (!frm)
    return;
  // Automatic insertion is turned off for this register's dataset once a dataset form is
  // configured.
  nClientDataSet()->AutoInsert = false;
  // The phone detail is created once, and a later configuration keeps the first FDM.
  if (FDM)
    return;
  // The detail this form made: two contact forms open at once each follow
  // their own phones.
  QWidget *fones = frm->CriarDetalhe(QStringLiteral("TnKivDMContatoFone"), QStringLiteral("CODIGOCONTATO"));
  // FDM stays null if the detail has no visual form or its register is not a TnDMClientDataSet,
  // and DepoisConsultar then does nothing.
  if (TnFrmVisual *visual = nFrmVisualDe(fones))
    FDM = qobject_cast<TnDMClientDataSet *>(visual->DM());
}

void TnKivDMContato::ConfigurarCampo(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarCampo(sender);
  // This applies only when the sender covers the selector. For example, MSGINSTANTANEA 2 enables
  // the address and 0 disables it.
  if (sender.Cobre(nClientDataSetMSGINSTANTANEA))
    EdEnabledField(nClientDataSetMSGINSTANTANEAEND, nClientDataSetMSGINSTANTANEA->AsInteger() != 0);
  if (sender.Cobre(nClientDataSetVOZIP))
    EdEnabledField(nClientDataSetVOZIPEND, nClientDataSetVOZIP->AsInteger() != 0);
}

void TnKivDMContato::ConfigurarAutoRequerido(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoRequerido(sender);
  if (sender.Cobre(nClientDataSetMSGINSTANTANEA))
    EdRequiredField(nClientDataSetMSGINSTANTANEAEND, nClientDataSetMSGINSTANTANEA->AsInteger() != 0);
  if (sender.Cobre(nClientDataSetVOZIP))
    EdRequiredField(nClientDataSetVOZIPEND, nClientDataSetVOZIP->AsInteger() != 0);
}

void TnKivDMContato::ConfigurarAutoValor(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  if (!sender.Registro())
    return;
  // Example: switching VoIP from Skype (1) to Nenhum (0) and posting clears VOZIPEND, so a
  // disabled address is not stored.
  if (nClientDataSetMSGINSTANTANEA->AsInteger() == 0 && !nClientDataSetMSGINSTANTANEAEND->IsNull())
    nClientDataSetMSGINSTANTANEAEND->Clear();
  if (nClientDataSetVOZIP->AsInteger() == 0 && !nClientDataSetVOZIPEND->IsNull())
    nClientDataSetVOZIPEND->Clear();
}

void TnKivDMContato::DepoisConsultar(TnDMClientDataSet *consulta) {
  TnDMClientDataSet::DepoisConsultar(consulta);
  auto *comFone = qobject_cast<TnKivDCContatoComFone *>(consulta);
  if (!FDM || !comFone)
    return;
  // This places the phone grid on the number chosen in the consultation, using the DDD, number and
  // extension the consultation holds.
  FDM->nClientDataSet()->Locate(QStringLiteral("DDD;FONE;RAMAL"),
                                QVariantList{comFone->FDDD, comFone->FFone, comFone->FRamal});
}

void TnKivDMContato::nClientDataSetBeforeDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforeDelete(dataSet);
  // Any history row for this code stops the delete with the message, since the history is not
  // removed with the contact.
  if (nDMSQLDataSet().PegarTemRegistro(QStringLiteral("CONTATOHISTORICO"), QStringLiteral("CODIGOCONTATO"),
                                       QStringLiteral("CODIGOCONTATO = :pContato"),
                                       TnParams{{QStringLiteral("pContato"), nClientDataSetCODIGOCONTATO->Value()}}))
    throw EnErro(nMsg(QStringLiteral("nKivSContatoComHistorico")));
}

void TnKivDMContato::nClientDataSetAfterDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterDelete(dataSet);
  // The phones went with the contact: the phone registers and consultations
  // open read their rows again (a phone being typed is left alone).
  nAtualizarInstancias(QStringLiteral("TnKivDMContatoFone"));
  nAtualizarInstancias(QStringLiteral("TnKivDCContatoFone"));
}

void TnKivDMContato::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta,
                                                        TnUpdateKind tipo, bool &aplicado) {
  TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
  // Only deletes go further; inserts and updates leave the phones untouched.
  if (tipo != ukDelete)
    return;
  // The old code is taken from the delta because a deleted row carries only old values. The phones
  // are removed through the provider's own connection before the contact row's update is applied.
  sender->Conexao().Executar(QStringLiteral("delete from CONTATOFONE where CODIGOCONTATO = :pContato"),
                             TnParams{{QStringLiteral("pContato"), delta.OldValue(QStringLiteral("CODIGOCONTATO"))}});
}

void TnKivDMContato::nClientDataSetMSGINSTANTANEADefIntChange(TnField *campo) { ChecarConfigurarCampo(campo); }
void TnKivDMContato::nClientDataSetVOZIPDefIntChange(TnField *campo) { ChecarConfigurarCampo(campo); }

namespace {
TnRegistroUnidade RegistroKivDMContato{nClasse<TnKivDMContato>(CLASSE_DMCONTATO)};
} // namespace
