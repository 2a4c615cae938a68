/*
 * Register of office departments whose cost shares must add up to 100 at most. The constructor
 * sets the select and links it to the consultation, a report and a key that cannot be changed. It
 * also defines the fields: a numbered key, a required description, a share between 0.00 and
 * 100.00, and the company, cost centre and module. ValidarDado checks a post against the other
 * shares stored in the database. With a form, DepoisConfigurar adds a read-only total under the
 * grid, and CalcularTotal refreshes it after each post and delete. FPercent lives only from
 * DepoisConfigurar until DoFormDestroy.
 */
#include "nKivDMDepartamentoEscrit_U.h"

#include "nAction_U.h"
#include "nDataSet_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nTnControle_U.h"
#include <QComboBox>
#include <QHBoxLayout>

namespace {

const QString GCaptionDMDepartamentoEscrit = QStringLiteral("Departamentos Escritório");
const QString GFormatoPercentual = QStringLiteral("##0.00");
// The most the shares of all departments may add up to: 100.00.
const TnBCD GLimite(10000, 2);

} // namespace

TnKivDMDepartamentoEscrit::TnKivDMDepartamentoEscrit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGODPTOESCRIT,t_t.DESCRDPTOESCRIT,t_t.PERCENTUALRATEIO,t_t.CODIGOEMPRESA,"
      "t_t.CODIGOCENTROCUSTO,t_t.CODIGOMODULO from DEPARTAMENTOESCRIT t_t ORDER BY t_t.CodigoDptoEscrit"));
  ds->SetCaption(GCaptionDMDepartamentoEscrit);
  ds->SetCadCons(QStringLiteral("nKivDCDepartamentoEscrit"));
  // Once a department is posted its code is fixed. ValidarDado's use of the old code on an edit
  // depends on that.
  ds->PodeAlterarChave = false;
  ds->Relatorios << QStringLiteral("nKivRRDepartamentoEscrit");
  DefAdic().Ordem = QStringLiteral("CodigoDptoEscrit");
  DefAdic().Pacote = QStringLiteral("PbDpE");

  nClientDataSetCODIGODPTOESCRIT = Campo<TnSmallIntField>(QStringLiteral("CODIGODPTOESCRIT"));
  PegarDefinicao(nClientDataSetCODIGODPTOESCRIT, QStringLiteral("CODIGODPTOESCRIT"));
  {
    TnFieldDefinicao &d = nClientDataSetCODIGODPTOESCRIT->Definicao();
    d.SemLookup(); // the register's own key, numbered here
    d.Requerido = true;
    // New rows get the next code; the user does not type it.
    d.AutoIncrementar = true;
    d.Digitos = 4;
    d.Tamanho = 4;
  }

  nClientDataSetDESCRDPTOESCRIT = Campo<TnStringField>(QStringLiteral("DESCRDPTOESCRIT"), 50);
  {
    TnFieldDefinicao &d = nClientDataSetDESCRDPTOESCRIT->Definicao();
    d.Label = QStringLiteral("Descrição");
    d.Requerido = true;
    d.Hint = QStringLiteral("Informe a descrição do departamento");
  }

  nClientDataSetPERCENTUALRATEIO = Campo<TnFMTBCDField>(QStringLiteral("PERCENTUALRATEIO"), 18, 2);
  nClientDataSetPERCENTUALRATEIO->SetDisplayFormat(GFormatoPercentual);
  {
    TnFieldDefinicao &d = nClientDataSetPERCENTUALRATEIO->Definicao();
    d.Label = QStringLiteral("Percentual Rateio");
    d.Requerido = true;
    d.Tamanho = 7;
    d.Escala = 2;
    d.Hint = QStringLiteral("Informe o percentual de rateio");
    // A share is a part of the whole: a negative one would leave room for
    // more than 100 in the others.
    d.Minimo = QVariant::fromValue(TnBCD(0, 2));
    // The field alone also refuses any single share above 100.00, before the sum check in
    // ValidarDado runs.
    d.Maximo = QVariant::fromValue(GLimite);
  }

  nClientDataSetCODIGOEMPRESA = Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  PegarDefinicao(nClientDataSetCODIGOEMPRESA, QStringLiteral("CODIGOEMPRESA"));
  nClientDataSetCODIGOEMPRESA->Definicao().Digitos = 4;
  nClientDataSetCODIGOEMPRESA->Definicao().Tamanho = 4;

  nClientDataSetCODIGOCENTROCUSTO = Campo<TnLargeIntField>(QStringLiteral("CODIGOCENTROCUSTO"));
  PegarDefinicao(nClientDataSetCODIGOCENTROCUSTO, QStringLiteral("CODIGOCENTROCUSTO"));
  nClientDataSetCODIGOCENTROCUSTO->Definicao().Digitos = 10;
  nClientDataSetCODIGOCENTROCUSTO->Definicao().Tamanho = 10;

  nClientDataSetCODIGOMODULO = Campo<TnSmallIntField>(QStringLiteral("CODIGOMODULO"));
  {
    TnFieldDefinicao &d = nClientDataSetCODIGOMODULO->Definicao();
    d.Dicionario = QStringLiteral("CODIGOMODULO");
    d.Label = QStringLiteral("Módulo");
    d.TipoControle = ntcComboBox;
    // The module a department is tied to, stored as its ordinal + 1.
    d.SetListaValores(nListaValoresModulos(1));
    d.Padrao = -1;
  }
}

QList<TnMenuEntrada> TnKivDMDepartamentoEscrit::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDMDepartamentoEscrit,
           .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
           .Indice = 6,
           .Separador = true,
           .CriarMenu = false,
           .CriarHTTP = false,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .Caption = GCaptionDMDepartamentoEscrit,
           .Categoria = QStringLiteral("10 Cadastros\\50 Custos e Produtividade"),
           .Indice = 30,
           .Separador = true,
           .CriarHTTP = false,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\25 Custos e Produtividade"),
           .IndiceForm = 6},
          {.Modulo = npmnYod,
           .Caption = GCaptionDMDepartamentoEscrit,
           .Categoria = QStringLiteral("01 Cadastros\\02 Escritório"),
           .Indice = 1,
           .Separador = true,
           .MenuForm = true}};
}

QString TnKivDMDepartamentoEscrit::ChavePrimaria() { return QStringLiteral("CODIGODPTOESCRIT"); }

TnFraControle *TnKivDMDepartamentoEscrit::Percent() const { return FPercent.data(); }

// Formats FTotal with "##0.00", the same pattern as the share field.
QString TnKivDMDepartamentoEscrit::TextoTotal() const { return FormatFloat(GFormatoPercentual, FTotal); }

// Reads every stored share and sums them on the client. A valid, non-null key adds a "<>" filter
// that leaves that department out. An empty table gives 0.00.
TnBCD TnKivDMDepartamentoEscrit::TotalOutrosDepartamentos(const QVariant &chave) const {
  TnParams params;
  QString sql = QStringLiteral("select PERCENTUALRATEIO from DEPARTAMENTOESCRIT");
  // An invalid or Null key means no filter, so the sum covers all departments.
  if (chave.isValid() && !chave.isNull()) {
    sql += QStringLiteral(" where CODIGODPTOESCRIT <> :pCodigoDptoEscrit");
    params.Add(QStringLiteral("pCodigoDptoEscrit")).SetAsInteger(chave.toLongLong());
  }
  TnResultadoSQL linhas = AbrirSQL(sql, params);
  // The scale of 2 matches the column, so a sum such as 33.33 + 66.67 stays exactly 100.00.
  TnBCD total(0, 2);
  for (linhas->First(); !linhas->Eof(); linhas->Next())
    total += TnBCD::DeVariant(linhas->FieldByName(QStringLiteral("PERCENTUALRATEIO"))->Value(), 2);
  return total;
}

// Runs the base checks first, then adds the sum rule. Example: the other departments store 60.00.
// A share of 40.00 reaches exactly 100.00 and passes. A share of 45.00 reaches 105.00, and the
// post fails with "60.00" as the message argument.
void TnKivDMDepartamentoEscrit::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  TnField *percentual = nClientDataSetPERCENTUALRATEIO;
  const TnBCD novo = TnBCD::DeVariant(percentual->Value(), 2);
  // Every other department as stored, with or without the form: rows another
  // workstation wrote and rows a filter of the grid hides count too. A new
  // department has no stored row to leave out.
  const QVariant chave =
      nClientDataSet()->State() == dsEdit ? nClientDataSetCODIGODPTOESCRIT->OldValue() : QVariant();
  const TnBCD outros = TotalOutrosDepartamentos(chave);
  if (outros + novo > GLimite)
    throw EnField(percentual, nMsg(QStringLiteral("nKivSPercentualRateioInvalido")),
                  {FormatFloat(GFormatoPercentual, outros)});
}

// Without a visual side there is no control to update, so nothing is computed and FTotal keeps its
// last value.
void TnKivDMDepartamentoEscrit::CalcularTotal() {
  if (!PodeConfigurarVisual())
    return;
  TnClientDataSet *ds = nClientDataSet();
  // The total is reset before the query. If the query throws, the guard still shows 0.00 rather
  // than an older value.
  FTotal = TnBCD(0, 2);
  // DisableControls must be paired with EnableControls; the guard's destructor makes that call on
  // return and on an exception.
  ds->DisableControls();
  // Whatever happens, the control shows the total reached and the form
  // follows the dataset again.
  struct TnAoTerminar {
    TnKivDMDepartamentoEscrit *DM;
    ~TnAoTerminar() {
      DM->nClientDataSet()->EnableControls();
      // FPercent is a QPointer, so this check also covers a control that has already been
      // destroyed.
      if (DM->FPercent)
        DM->FPercent->SetAsString(DM->TextoTotal());
      // The signal fires even without the control, so listeners get the new text either way.
      emit DM->TotalAlterado(DM->TextoTotal());
    }
  } aoTerminar{this};
  // Every department as stored (the grid may be filtered); the current row
  // stays where it is.
  FTotal = TotalOutrosDepartamentos(QVariant());
}

// The base runs first, so the form's field controls exist before they are looked up.
void TnKivDMDepartamentoEscrit::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  auto *frm = qobject_cast<TnFrmVisDataSet *>(form);
  // The whole module list drops down at once.
  if (TnFraControleCampo *modulo = frm ? frm->EdFindFieldControl(QStringLiteral("CODIGOMODULO")) : nullptr)
    if (auto *combo = qobject_cast<QComboBox *>(modulo->Editor()))
      combo->setMaxVisibleItems(combo->count());
  // The total under the grid, on a panel of its own at the bottom of the form.
  delete FPercent.data();
  QWidget *painel = nullptr;
  // Without a TnFrmVisDataSet there is no panel, and the control is created with a null parent.
  if (frm) {
    painel = new QWidget(frm->Corpo());
    painel->setObjectName(QStringLiteral("nPanelPercentual"));
    painel->setFixedHeight(28);
    auto *layout = new QHBoxLayout(painel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frm->LayoutCorpo()->addWidget(painel);
  }
  FPercent = ::CriarControlsFraFields(QStringLiteral("Percentual Cadastrado"), ntcEdit, TnTipoCampo::Float, 7, this,
                                      painel);
  // The control only displays the total; editing shares happens in the grid.
  FPercent->SetReadOnly(true);
  if (TnFraControleLivre *controle = nWidgetDoControle(FPercent)) {
    controle->Editor()->setFocusPolicy(Qt::NoFocus);
    // Fixes the width at the size hint so the layout does not stretch the control across the
    // panel.
    controle->setFixedWidth(controle->sizeHint().width());
  }
  // Fills the new control at once instead of waiting for the first post or delete.
  CalcularTotal();
}

void TnKivDMDepartamentoEscrit::DoFormDestroy(QWidget *form) {
  TnDMClientDataSet::DoFormDestroy(form);
  // The control is deleted with the form and the pointer is cleared, so Percent() returns null
  // while there is no form.
  delete FPercent.data();
  FPercent = nullptr;
}

// The total is recomputed after a post, once the row is stored, so the sum includes the new share.
void TnKivDMDepartamentoEscrit::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  CalcularTotal();
}

// After a delete, the removed share drops out of the total.
void TnKivDMDepartamentoEscrit::nClientDataSetAfterDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterDelete(dataSet);
  CalcularTotal();
}

namespace {
// Registers the class under its name when the unit loads.
TnRegistroUnidade GRegistroKivDMDepartamentoEscrit{nClasse<TnKivDMDepartamentoEscrit>(QStringLiteral("TnKivDMDepartamentoEscrit"))};
} // namespace
