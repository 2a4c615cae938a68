/*
 * Registers issued documents and, while a new one is typed on a form, can add a new request for
 * it. Three extra controls are created after NUMERODOCTO's control; they appear after an insert
 * and are hidden again after a cancel or a post. Entering the request or due date proposes a value
 * from DOCTOSOLIC or TIPODOCTO. ValidarDado checks the dates and, for a form insert with a new
 * request wanted, stores FNovaSolicitacao; once the provider has inserted the document's row,
 * nDataSetProviderAfterUpdateRecord takes that value and writes the request with SQL_SOLIC.
 */
#include "nKivDMDoctoEmit_U.h"
#include "nKivCamposDocto_U.h"

#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nMensagens_U.h"
#include "nProvider_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"

namespace {

// The new request of a document, written after the document's row.
const QString SQL_SOLIC = QStringLiteral(
    " insert into DOCTOSOLIC ( CODIGOEMPRESA ,CODIGOESTAB ,CODIGOTIPODOCTO ,DATASOLICDOCTO ,OBSERVSOLIC ,SOLICITADO "
    ")  values ( :pCodigoEmpresa ,:pCodigoEstab ,:pCodigoTipoDocto ,:pDataSolicDocto ,:pObeservSolic ,:pSolicitado );");

} // namespace

// The field pointers are read after nKivCamposDoctoEmit, so the fields already exist.
TnKivDMDoctoEmit::TnKivDMDoctoEmit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectDoctoEmit());
  ds->SetCaption(QStringLiteral("Documentos Emitidos"));
  ds->SetCadCons(QStringLiteral("nKivDCDoctoEmit"));
  ds->Relatorios << QStringLiteral("nKivRRDoctoEstabEmit") << QStringLiteral("nKivRREstabDoctoEmit")
                 << QStringLiteral("nKivRRDoctoEstabVenc") << QStringLiteral("nKivRREstabDoctoVenc");
  ds->PodeAlterarChave = false;
  nKivCamposDoctoEmit(this);
  nClientDataSetCODIGOEMPRESA = ds->FieldByName(QStringLiteral("CODIGOEMPRESA"));
  nClientDataSetCODIGOESTAB = ds->FieldByName(QStringLiteral("CODIGOESTAB"));
  nClientDataSetCODIGOTIPODOCTO = ds->FieldByName(QStringLiteral("CODIGOTIPODOCTO"));
  nClientDataSetDATAEMISSAODOCTO = ds->FieldByName(QStringLiteral("DATAEMISSAODOCTO"));
  nClientDataSetDATASOLICDOCTO = ds->FieldByName(QStringLiteral("DATASOLICDOCTO"));
  nClientDataSetDATAVCTODOCTO = ds->FieldByName(QStringLiteral("DATAVCTODOCTO"));
  nClientDataSetNUMERODOCTO = ds->FieldByName(QStringLiteral("NUMERODOCTO"));
  // Uses the two issue-date bounds from PegarVerificaSelecao.
  DefAdic().VerificaSelecao = PegarVerificaSelecao();
}

TnKivDMDoctoEmit::~TnKivDMDoctoEmit() = default;

QString TnKivDMDoctoEmit::PegarVerificaSelecao() {
  return QStringLiteral("DataEmissaoDocto_MAIORIGUAL;DataEmissaoDocto_MENORIGUAL");
}

QList<TnMenuEntrada> TnKivDMDoctoEmit::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Documentos Emitidos"),
           .Categoria = QStringLiteral("20 Movimentos\\20 Documentos"),
           .Indice = 20,
           .ShortCut = scShift + scCtrl + vkF1 + 7,
           .Imagem = 172,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\10 Documentos"),
           .IndiceForm = 45}};
}

// Four columns, company, establishment, type and issue date; ChavePrimaria returns the same
// string.
QString TnKivDMDoctoEmit::Chave() {
  return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTIPODOCTO;DATAEMISSAODOCTO");
}

QString TnKivDMDoctoEmit::ChavePrimaria() { return Chave(); }

// Each returns null until the number's control is created, and again after DoFormDestroy.
TnFraControle *TnKivDMDoctoEmit::GerarSolic() const { return FGerarSolic; }
TnFraControle *TnKivDMDoctoEmit::DataSolic() const { return FDataSolic; }
TnFraControle *TnKivDMDoctoEmit::GerarSolicSimNao() const { return FGerarSolicSimNao; }

bool TnKivDMDoctoEmit::Editando() const { return nClientDataSet()->EmEdicao(); }

// Reads one column of the row's document type, or returns null when the row has no type.
QVariant TnKivDMDoctoEmit::ValorDoTipo(const QString &coluna) const {
  if (nClientDataSetCODIGOTIPODOCTO->IsNull())
    return QVariant();
  return nDMSQLDataSet().PegarValorCampo(
      QStringLiteral("TIPODOCTO"), coluna, QStringLiteral("CODIGOTIPODOCTO = :pCodigoTipoDocto"),
      TnParams{{QStringLiteral("pCodigoTipoDocto"), nClientDataSetCODIGOTIPODOCTO->AsInteger()}});
}

// ---------------------------------------------------------------- proposals

void TnKivDMDoctoEmit::nClientDataSetDATASOLICDOCTODefIntEnter() {
  // Proposes a value only while editing, with the three codes and the issue date set and no
  // request date yet, so a date already typed is never replaced.
  if (!Editando() || nClientDataSetCODIGOEMPRESA->IsNull() || nClientDataSetCODIGOESTAB->IsNull() ||
      nClientDataSetCODIGOTIPODOCTO->IsNull() || !nClientDataSetDATASOLICDOCTO->IsNull() ||
      nClientDataSetDATAEMISSAODOCTO->IsNull())
    return;
  // The latest request of the same document placed on or before the issue.
  TnParams params;
  params.Add(QStringLiteral("pCodigoEmpresa")).SetAsSmallInt(nClientDataSetCODIGOEMPRESA->AsInteger());
  params.Add(QStringLiteral("pCodigoEstab")).SetAsSmallInt(nClientDataSetCODIGOESTAB->AsInteger());
  params.Add(QStringLiteral("pCodigoTipoDocto")).SetAsSmallInt(nClientDataSetCODIGOTIPODOCTO->AsInteger());
  params.Add(QStringLiteral("pDataEmissaoDocto")).SetAsDate(nClientDataSetDATAEMISSAODOCTO->AsDate());
  // Only requests marked as placed count.
  params.Add(QStringLiteral("pSolicitado")).SetAsString(QStringLiteral("1"));
  auto r = nAbrir(nDMConexao().nSQLConnection(),
                  QStringLiteral("select max(DATASOLICDOCTO) from DOCTOSOLIC where CODIGOEMPRESA = :pCodigoEmpresa "
                                 "and CODIGOESTAB = :pCodigoEstab and CODIGOTIPODOCTO = :pCodigoTipoDocto "
                                 "and DATASOLICDOCTO <= :pDataEmissaoDocto and SOLICITADO = :pSolicitado"),
                  params);
  // With no matching request, the field stays empty.
  if (r->IsEmpty() || r->Fields(0)->IsNull())
    return;
  // The max() result is converted to a date before it is stored.
  nClientDataSetDATASOLICDOCTO->SetValue(TnField::ConverterPara(TnTipoCampo::Date, r->Fields(0)->Value(), 0));
}

void TnKivDMDoctoEmit::nClientDataSetDATAVCTODOCTODefIntEnter() {
  // Unlike the request date, a due date already present is overwritten on each entry.
  if (!Editando() || nClientDataSetCODIGOTIPODOCTO->IsNull() || nClientDataSetDATAEMISSAODOCTO->IsNull())
    return;
  const QVariant dias = ValorDoTipo(QStringLiteral("DIASVALIDADE"));
  if (dias.isNull())
    return;
  // Issue date plus the type's DIASVALIDADE; for example, 30 days gives a due date 30 days after
  // issue.
  nClientDataSetDATAVCTODOCTO->SetAsDate(nClientDataSetDATAEMISSAODOCTO->AsDate().addDays(dias.toLongLong()));
}

// ---------------------------------------------------------------- form

void TnKivDMDoctoEmit::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  auto *frm = qobject_cast<TnFrmVisDataSet *>(form);
  if (!frm)
    return;
  // The control entered shows the proposal at once.
  frm->SetEventoCampo(QStringLiteral("DATASOLICDOCTO"), QStringLiteral("OnEnter"), [this](TnFraControleCampo *c) {
    nClientDataSetDATASOLICDOCTODefIntEnter();
    // Carregar reloads the control, so the value just proposed appears in it.
    c->Carregar();
  });
  frm->SetEventoCampo(QStringLiteral("DATAVCTODOCTO"), QStringLiteral("OnEnter"), [this](TnFraControleCampo *c) {
    nClientDataSetDATAVCTODOCTODefIntEnter();
    c->Carregar();
  });
}

void TnKivDMDoctoEmit::DepoisCriarControle(TnField *campo, TnFrmVisDataSet *form) {
  TnDMClientDataSet::DepoisCriarControle(campo, form);
  // Only the number's control gets the three extra controls.
  if (campo == nClientDataSetNUMERODOCTO)
    nClientDataSetNUMERODOCTODefIntDepoisConfigurar(form);
}

void TnKivDMDoctoEmit::nClientDataSetNUMERODOCTODefIntDepoisConfigurar(TnFrmVisDataSet *form) {
  // The request date and "Gerar Como Solicitado" are sized to the issue date's width; "Gerar Nova
  // Solicitação" uses the number's width.
  const int larguraData = nClientDataSetDATAEMISSAODOCTO->DisplayWidth();
  FGerarSolic = form->CriarControlsFraFieldsApos(nClientDataSetNUMERODOCTO, QStringLiteral("Gerar Nova Solicitação"),
                                                 ntcComboBox, TnTipoCampo::SmallInt,
                                                 nClientDataSetNUMERODOCTO->DisplayWidth());
  FGerarSolic->SetHint(QStringLiteral("Informe se deseja gerar nova solicitação para documento"));
  FGerarSolic->AddItem(QStringLiteral("1"), QStringLiteral("Sim"));
  FGerarSolic->AddItem(QStringLiteral("0"), QStringLiteral("Não"));
  // Defaults to Sim, so a new request is produced unless the user turns it off.
  FGerarSolic->SetAsString(QStringLiteral("1"));
  FGerarSolic->OnChange = [this](TnFraControle *sender) { ControlChange(sender); };

  FDataSolic = form->CriarControlsFraFieldsApos(nClientDataSetNUMERODOCTO, QStringLiteral("Data Nova Solicitação"),
                                                ntcData, TnTipoCampo::Date, larguraData);
  FDataSolic->SetHint(QStringLiteral("Informe a data da nova solicitação"));
  FDataSolic->SetNegrito(true);
  FDataSolic->OnEnter = [this](TnFraControle *sender) { ControlEnter(sender); };

  FGerarSolicSimNao =
      form->CriarControlsFraFieldsApos(nClientDataSetNUMERODOCTO, QStringLiteral("Gerar Como Solicitado"),
                                       ntcComboBox, TnTipoCampo::SmallInt, larguraData);
  FGerarSolicSimNao->SetHint(QStringLiteral("Informe se deseja gerar o documento como solicitado"));
  FGerarSolicSimNao->AddItem(QStringLiteral("0"), QStringLiteral("Não"));
  FGerarSolicSimNao->AddItem(QStringLiteral("1"), QStringLiteral("Sim"));
  // Defaults to Não, so the new request is stored as not yet placed.
  FGerarSolicSimNao->SetAsString(QStringLiteral("0"));

  // Shown only while a new document is typed (nClientDataSetAfterInsert).
  MostrarControles(false);
}

// Null controls, such as before creation or after the form is destroyed, are skipped.
void TnKivDMDoctoEmit::MostrarControles(bool mostrar) {
  for (TnFraControle *c : {FGerarSolic.data(), FDataSolic.data(), FGerarSolicSimNao.data()})
    if (c) {
      c->SetVisible(mostrar);
      c->SetEnabled(mostrar);
    }
}

// Setting Não disables both the request date and "Gerar Como Solicitado"; ValidarDado then
// produces no request because the date control is disabled.
void TnKivDMDoctoEmit::ControlChange(TnFraControle *) {
  if (!FGerarSolic)
    return;
  const bool gerar = FGerarSolic->GetAsString() == QLatin1String("1");
  if (FDataSolic) {
    FDataSolic->SetEnabled(gerar);
    FDataSolic->SetNegrito(gerar);
  }
  if (FGerarSolicSimNao)
    FGerarSolicSimNao->SetEnabled(gerar);
}

void TnKivDMDoctoEmit::ControlEnter(TnFraControle *) {
  // Fills in only an empty date control, while editing and with a due date set: the due date minus
  // the type's DIASEMISSAODOCTO days.
  if (!FDataSolic || !FDataSolic->Vazio() || !Editando() || nClientDataSetDATAVCTODOCTO->IsNull())
    return;
  const QVariant dias = ValorDoTipo(QStringLiteral("DIASEMISSAODOCTO"));
  if (dias.isNull())
    return;
  FDataSolic->SetAsDate(nClientDataSetDATAVCTODOCTO->AsDate().addDays(-dias.toLongLong()));
}

// Only the configuration of the whole record resets the three controls to their defaults; they are
// enabled only while inserting, and otherwise their enabled state is left unchanged.
void TnKivDMDoctoEmit::ConfigurarCampo(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarCampo(sender);
  if (!sender.Registro())
    return;
  const bool inserindo = nClientDataSet()->State() == dsInsert;
  if (FDataSolic) {
    FDataSolic->SetAsString(QString());
    FDataSolic->SetNegrito(true);
    if (inserindo)
      FDataSolic->SetEnabled(true);
  }
  if (FGerarSolic)
    FGerarSolic->SetAsString(QStringLiteral("1"));
  if (FGerarSolicSimNao) {
    FGerarSolicSimNao->SetAsString(QStringLiteral("0"));
    if (inserindo)
      FGerarSolicSimNao->SetEnabled(true);
  }
}

void TnKivDMDoctoEmit::nClientDataSetAfterInsert(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterInsert(dataSet);
  MostrarControles(true);
}

void TnKivDMDoctoEmit::nClientDataSetAfterCancel(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterCancel(dataSet);
  // A request prepared by an earlier validation is dropped with the cancelled row.
  FNovaSolicitacao.reset();
  MostrarControles(false);
}

void TnKivDMDoctoEmit::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  // Saved: the request went with the document.
  FNovaSolicitacao.reset();
  if (FDataSolic)
    FDataSolic->SetAsString(QString());
  MostrarControles(false);
}

void TnKivDMDoctoEmit::DoFormDestroy(QWidget *form) {
  TnDMClientDataSet::DoFormDestroy(form);
  // Clears the controls' pointers so that later calls see no controls.
  FGerarSolic = nullptr;
  FDataSolic = nullptr;
  FGerarSolicSimNao = nullptr;
}

// ---------------------------------------------------------------- saving

void TnKivDMDoctoEmit::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  // Cleared first, so a validation that throws leaves no request from an earlier attempt.
  FNovaSolicitacao.reset();
  // An empty request date counts as the earliest date.
  const QDate emissao = nClientDataSetDATAEMISSAODOCTO->AsDate();
  const QDate solic = nClientDataSetDATASOLICDOCTO->IsNull() ? QDate() : nClientDataSetDATASOLICDOCTO->AsDate();
  const QDate vcto = nClientDataSetDATAVCTODOCTO->AsDate();
  // An invalid QDate skips each check. The request may not come after the issue, and the due date
  // must come after the request and not before the issue; a due date on the issue day is accepted
  // unless the request is on that day too.
  if (solic.isValid() && emissao.isValid() && solic > emissao)
    throw EnField(nClientDataSetDATAEMISSAODOCTO, nMsg(QStringLiteral("nKivSDataEmissaoInvalida")));
  if (solic.isValid() && vcto.isValid() && vcto <= solic)
    throw EnField(nClientDataSetDATAVCTODOCTO, nMsg(QStringLiteral("nKivSDataVencimentoMenorSolic")));
  if (vcto.isValid() && emissao.isValid() && vcto < emissao)
    throw EnField(nClientDataSetDATAVCTODOCTO, nMsg(QStringLiteral("nKivSDataVencimentoMenorEmissao")));

  // A new request with the document typed on the form.
  if (!PodeConfigurarVisual() || nClientDataSet()->State() != dsInsert || !FGerarSolic || !FDataSolic ||
      FGerarSolic->GetAsString() != QLatin1String("1") || !FDataSolic->Enabled())
    return;
  // An empty or invalid date puts the focus on the control before the error is raised.
  if (FDataSolic->Vazio() || !FDataSolic->GetAsDate().isValid()) {
    FDataSolic->SetFoco();
    throw EnErro(nMsg(QStringLiteral("nKivSCampoDataNovaSolicNulo")));
  }
  // "Gerar Como Solicitado" left without a choice: a request not yet placed.
  QString solicitado = FGerarSolicSimNao ? FGerarSolicSimNao->GetAsString() : QString();
  if (solicitado.isEmpty())
    solicitado = QStringLiteral("0");
  // The row's values are kept here until the provider has inserted the document's row.
  FNovaSolicitacao = TnNovaSolicitacao{nClientDataSetCODIGOEMPRESA->Value(), nClientDataSetCODIGOESTAB->Value(),
                                       nClientDataSetCODIGOTIPODOCTO->Value(), FDataSolic->GetAsDate(), solicitado};
}

void TnKivDMDoctoEmit::nDataSetProviderAfterUpdateRecord(TnDataSetProvider *sender, TnDelta &delta,
                                                         TnUpdateKind tipo) {
  TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
  // Only an insert with a prepared request goes on.
  if (tipo != ukInsert || !FNovaSolicitacao)
    return;
  // std::exchange clears the member before the SQL runs, so a failure cannot leave the request to
  // be written by a later save.
  const TnNovaSolicitacao s = *std::exchange(FNovaSolicitacao, std::nullopt);
  TnParams params;
  params.Add(QStringLiteral("pCodigoEmpresa")).SetAsSmallInt(s.Empresa.toInt());
  params.Add(QStringLiteral("pCodigoEstab")).SetAsSmallInt(s.Estab.toInt());
  params.Add(QStringLiteral("pCodigoTipoDocto")).SetAsSmallInt(s.Tipo.toInt());
  params.Add(QStringLiteral("pDataSolicDocto")).SetAsDate(s.Data);
  params.Add(QStringLiteral("pObeservSolic")).SetAsString(QStringLiteral(""));
  params.Add(QStringLiteral("pSolicitado")).SetAsString(s.Solicitado);
  // A request of that document and date already there stays as it is; any
  // other refusal undoes the document's save too.
  const TnResultadoTolerante r = nDMConexao().nSQLConnection().ExecutarTolerante(SQL_SOLIC, params);
  if (r == TnResultadoTolerante::ChaveEstrangeira)
    throw EnErro(nMsg(QStringLiteral("nKivSSolicitacaoRecusada")));
}

namespace {
// Registers the class under its name.
TnRegistroUnidade RegistroKivDMDoctoEmit{nClasse<TnKivDMDoctoEmit>(QStringLiteral("TnKivDMDoctoEmit"))};
} // namespace
