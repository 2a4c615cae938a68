/*
 * Registers the contact history and adds two behaviours to the generic register. A filter typed on
 * the date-time field is turned into a day held in FDataContatoFiltro and checked row by row in
 * nClientDataSetFilterRecord. After each post, the register reads whether the type generates a
 * cost entry and which company the contact belongs to, caching each by the type or contact code.
 * For a new entry outside a transaction it then creates the cost register by class name, appends a
 * row with the day and company, and shows it modally. BeforePost records the state so AfterPost
 * can tell an insert from an edit.
 */
#include "nKivDMContatoHistorico_U.h"
#include "nConverterValor_U.h"

#include "nAction_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormModal_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmVisDataSet_U.h"
#include "nFuncoes_U.h"
#include "nKivTextoRico_U.h"
#include "nVinculoFormDM_U.h"

#include <QScopeGuard>
#include <QTime>

namespace {

const QString CLASSE_DMCONTATOHISTORICO = QStringLiteral("TnKivDMContatoHistorico");
// The variable-cost entries, in another library: reached by name only.
const QString CLASSE_CUSTO = QStringLiteral("TnKivDMCustoEscritApont");

const TnTabelaCampos &CamposHistorico() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOCONTATO"), {QStringLiteral("CODIGOCONTATO"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("DATAHORACONTATO"), {QStringLiteral("DICDATAHORA"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Data Hora");
         d.Hint = QStringLiteral("Informa a data e hora do contato");
         d.Requerido = true;
       }}},
      {QStringLiteral("DURACAOCONTATO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Previsão Tempo em Horas (de Relógio)");
         d.Hint = QStringLiteral("Previsão do tempo que gasto em horas de relógio, ou seja, 1:30 = 90 minutos");
         d.TipoDado = ntdMinutoParaHoras;
         d.Digitos = 9;
         d.Tamanho = 9;
       }}},
      {QStringLiteral("CODIGOFORMACONTATO"), {QStringLiteral("CODIGOFORMACONTATO"), {}}},
      {QStringLiteral("CODIGOTIPOCONTATO"), {QStringLiteral("CODIGOTIPOCONTATO"), [](TnFieldDefinicao &d) {
         d.Requerido = true;
       }}},
      {QStringLiteral("CODIGOUSUARIO"), {QStringLiteral("CODIGOUSUARIO"), {}}},
      {QStringLiteral("DETALHCONTATO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Detalhe");
         d.Hint = QStringLiteral("Informe o detalhe do contato");
         d.Requerido = true;
         d.TipoControle = ntcRichEdit;
       }}},
  };
  return tabela;
}

// The day of a date typed in the filter ("05/03/2026", also with a time
// "05/03/2026 10:00"); invalid for an empty or unreadable text.
QDate DiaDoFiltro(const QString &texto) {
  // simplified() collapses runs of spaces, so "05/03/2026   10:00" splits into exactly two parts.
  // An empty text gives one empty part, which is handed to nLerData.
  const QStringList partes = texto.simplified().split(QLatin1Char(' '));
  // More than a date and a time is refused.
  if (partes.size() > 2)
    return {};
  // A second part must read as a time in H:mm or H:mm:ss form. For example "10:00" passes and
  // "10h" does not. The time is then ignored, and only the date part decides the day.
  if (partes.size() == 2 && !QTime::fromString(partes[1], QStringLiteral("H:mm")).isValid() &&
      !QTime::fromString(partes[1], QStringLiteral("H:mm:ss")).isValid())
    return {};
  return nLerData(partes[0]);
}

} // namespace

void nKivCamposContatoHistorico(TnDMClientDataSet *dm, bool comDetalhe) {
  dm->Campo<TnIntegerField>(QStringLiteral("CODIGOCONTATO"));
  dm->Campo<TnSQLTimeStampField>(QStringLiteral("DATAHORACONTATO"));
  // The consultation passes false, so its dataset has no duration or detail column, and the
  // definition loop below meets only the fields actually declared.
  if (comDetalhe)
    dm->Campo<TnIntegerField>(QStringLiteral("DURACAOCONTATO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOFORMACONTATO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOTIPOCONTATO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  if (comDetalhe)
    nKivTextoRicoNaLista(dm->Campo<TnMemoField>(QStringLiteral("DETALHCONTATO")));
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposHistorico());
}

TnKivDMContatoHistorico::TnKivDMContatoHistorico(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOCONTATO,t_t.DATAHORACONTATO,t_t.DURACAOCONTATO,t_t.CODIGOFORMACONTATO,"
      "t_t.CODIGOTIPOCONTATO,t_t.CODIGOUSUARIO,t_t.DETALHCONTATO from CONTATOHISTORICO t_t ORDER BY "
      "t_t.CodigoContato,t_t.DataHoraContato"));
  ds->SetCaption(QStringLiteral("Históricos Contatos"));
  ds->SetCadCons(QStringLiteral("nKivDCContatoHistorico"));
  ds->Relatorios << QStringLiteral("nKivRRContatoHistorico");
  ds->PodeAlterarChave = false;
  nKivCamposContatoHistorico(this, true);
  // The field pointers are read after declaration. DURACAOCONTATO and DETALHCONTATO exist here
  // because true was passed above.
  nClientDataSetCODIGOCONTATO = ds->FieldByName(QStringLiteral("CODIGOCONTATO"));
  nClientDataSetDATAHORACONTATO = ds->FieldByName(QStringLiteral("DATAHORACONTATO"));
  nClientDataSetDURACAOCONTATO = ds->FieldByName(QStringLiteral("DURACAOCONTATO"));
  nClientDataSetCODIGOFORMACONTATO = ds->FieldByName(QStringLiteral("CODIGOFORMACONTATO"));
  nClientDataSetCODIGOTIPOCONTATO = ds->FieldByName(QStringLiteral("CODIGOTIPOCONTATO"));
  nClientDataSetCODIGOUSUARIO = ds->FieldByName(QStringLiteral("CODIGOUSUARIO"));
  nClientDataSetDETALHCONTATO = ds->FieldByName(QStringLiteral("DETALHCONTATO"));
  DefAdic().Ordem = QStringLiteral("CodigoContato, DataHoraContato");
  DefAdic().Atributos = QStringLiteral("*");
}

QList<TnMenuEntrada> TnKivDMContatoHistorico::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Históricos Contatos"),
           .Categoria = QStringLiteral("20 Movimentos\\60 Contatos"),
           .Indice = 10,
           .ShortCut = scShift + scCtrl + 'H',
           .Imagem = 175,
           .CriarHTTP = false,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\25 Contatos"),
           .IndiceForm = 10}};
}

QString TnKivDMContatoHistorico::ChavePrimaria() { return QStringLiteral("CODIGOCONTATO;DATAHORACONTATO"); }

// ---------------------------------------------------------------- day filter

bool TnKivDMContatoHistorico::DoMontarFiltro(TnField *campo, const QString &texto) {
  // The inherited call runs for every field, including the date, whose result is then dropped.
  const bool herdado = TnDMClientDataSet::DoMontarFiltro(campo, texto);
  if (campo != nClientDataSetDATAHORACONTATO)
    return herdado;
  // Asked with an empty text when the field has no condition: filtering
  // again without a date shows every day.
  FDataContatoFiltro = DiaDoFiltro(texto);
  return false;
}

void TnKivDMContatoHistorico::nClientDataSetFilterRecord(TnDataSet *dataSet, bool &accept) {
  TnDMClientDataSet::nClientDataSetFilterRecord(dataSet, accept);
  // Only rows the inherited filter kept are checked. The time of day is discarded, so 05/03/2026
  // 23:59 matches a filter of 05/03/2026.
  if (accept && FDataContatoFiltro.isValid())
    accept = dataSet->FieldByName(QStringLiteral("DATAHORACONTATO"))->AsDateTime().date() == FDataContatoFiltro;
}

// ---------------------------------------------------------------- cost entry

void TnKivDMContatoHistorico::LimparChaveConfig() {
  TnDMClientDataSet::LimparChaveConfig();
  // Emptying both cache keys forces the next post to read the type's flag and the contact's
  // company again.
  FChaveConfig.clear();
  FChaveEmpresa.clear();
}

void TnKivDMContatoHistorico::nClientDataSetAfterInsert(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterInsert(dataSet);
  // A new entry reads its type and contact again.
  LimparChaveConfig();
}

void TnKivDMContatoHistorico::nClientDataSetBeforePost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforePost(dataSet);
  // The state is kept for AfterPost, which opens a cost entry only after an insert.
  FDataSetState = dataSet->State();
}

// Runs once the entry is stored (a refused write raises before this).
void TnKivDMContatoHistorico::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  const QString tipo = nClientDataSetCODIGOTIPOCONTATO->AsString();
  // The flag is read from CONTATOTIPO only when the type differs from the cached one. For example,
  // two posts of type 3 in a row cost one query.
  if (tipo != FChaveConfig) {
    FGerarApont = nDMSQLDataSet().PegarValorCampo(
        QStringLiteral("CONTATOTIPO"), QStringLiteral("GERARAPONTCUSTO"), QStringLiteral("CODIGOTIPOCONTATO = :pTipo"),
        TnParams{{QStringLiteral("pTipo"), nClientDataSetCODIGOTIPOCONTATO->Value()}});
    FChaveConfig = tipo;
  }
  const QString contato = nClientDataSetCODIGOCONTATO->AsString();
  // Likewise, the company is read from CONTATO only when the contact code changed since the last
  // read.
  if (contato != FChaveEmpresa) {
    FCodigoEmpresa = nDMSQLDataSet().PegarValorCampo(
        QStringLiteral("CONTATO"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOCONTATO = :pContato"),
        TnParams{{QStringLiteral("pContato"), nClientDataSetCODIGOCONTATO->Value()}});
    FChaveEmpresa = contato;
  }
  // An edited entry never opens a cost entry; a type deleted reads Null.
  if (FDataSetState != dsInsert || nValorNulo(FGerarApont) || FGerarApont.toString().trimmed() != QLatin1String("1") ||
      nValorNulo(FCodigoEmpresa))
    return;
  // Entries written inside a caller's own work show nothing.
  if (nDMConexao().InTransaction())
    return;
  // This is reached only for a stored insert, outside a transaction, whose type flag trims to "1"
  // and whose contact has a company.
  AbrirApontamentoCusto();
}

void TnKivDMContatoHistorico::AbrirApontamentoCusto() {
  // No right is asked: the register is created by name, not from its action.
  TnPtrDM<TnDMClientDataSet> dm =
      nComoDM<TnDMClientDataSet>(CriarDM(CLASSE_CUSTO, nullptr, QStringLiteral("_CadastroAux")));
  if (!dm)
    return; // the cost library is not there: the history entry stands alone
  // The field is a QPointer, so DMCustoEscritApont reads null once this register is destroyed.
  FDMCustoEscritApont = dm.get();
  TnClientDataSet *ds = dm->nClientDataSet();
  // Only the appended row matters: no stored row is read and the user's
  // selection period is neither asked nor changed.
  dm->AbrirSemRegistros();
  QWidget *form = nCriarFormDM(dm.get());
  if (!form)
    return;
  // Ownership of the register moves into nVincularFormDM; only ds and FDMCustoEscritApont are used
  // afterwards.
  nVincularFormDM(form, std::move(dm));
  // On every way out, including an exception in the steps below, the wrapped handler is dropped
  // and the form freed. On the normal path that happens after nShowModal returns.
  const auto liberar = qScopeGuard([this, form] {
    FOnSalvar = {};
    nLiberarForm(form);
  });

  // A dataset form inserts through its own Incluir; any other form gets a row appended directly.
  auto *cad = qobject_cast<TnFrmVisDataSet *>(form);
  if (cad)
    cad->Incluir();
  else
    ds->Append();
  // DATACUSTO takes only the day of the contact. The company comes from the value cached in
  // AfterPost, for example a variant "12" gives 12.
  ds->FieldByName(QStringLiteral("DATACUSTO"))->SetValue(nClientDataSetDATAHORACONTATO->AsDateTime().date());
  ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(FCodigoEmpresa.toInt());
  if (cad)
    cad->CarregarControles();
  if (auto *visual = qobject_cast<TnFrmVisual *>(form)) {
    // A post that went through closes the form with 1; a refused one leaves
    // it open with its message.
    FOnSalvar = visual->SubstituirHandler(QStringLiteral("actDataSetPost"), [this, form, ds](TnAction *sender) {
      if (FOnSalvar)
        FOnSalvar(sender);
      if (!ds->EmEdicao())
        nDefinirModalResult(form, 1);
    });
  }
  nShowModal(form);
}

namespace {
TnRegistroUnidade RegistroKivDMContatoHistorico{nClasse<TnKivDMContatoHistorico>(CLASSE_DMCONTATOHISTORICO)};
} // namespace
