/*
 * Data module over CONTROLEMODULO. Its query text is the shared KKivSelectControleModulo constant,
 * and its fields are created by nKivDefinirCamposControleModulo. The constructor looks those
 * fields up by name only after that helper has run. DataModuleCreate drops the reports under
 * npmnQev and relaxes the automatic count for imports. ConfigurarAutoValor moves a competence to
 * the first of its month. For imports, it also fills null counts with 0 on a record-level call.
 */
#include "nKivDMControleModulo_U.h"

#include "nFieldDefinicao_U.h"
#include "nKivControleModuloCampos_U.h"

#include <QDate>

namespace {
const QString GCaptionDMControleModulo = QStringLiteral("Apontamentos Módulos");
} // namespace

TnKivDMControleModulo::TnKivDMControleModulo(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QString::fromLatin1(KKivSelectControleModulo));
  ds->SetCaption(GCaptionDMControleModulo);
  ds->SetCadCons(QStringLiteral("nKivDCControleModulo"));
  ds->PodeAlterarChave = false;
  ds->Relatorios << QStringLiteral("nKivRRControleCustoModuloAnal") << QStringLiteral("nKivRRControleCustoModuloSint")
                 << QStringLiteral("nKivRRControleCustoEmpresaAnal")
                 << QStringLiteral("nKivRRControleCustoEmpresaSint");
  DefAdic().Ordem = QStringLiteral("CompetControle, CodigoEmpresa, CodigoModulo");
  DefAdic().Atributos = QStringLiteral("CompetControle, CodigoEmpresa, CodigoModulo, QtdadeDigit, QtdadeImport, "
                                       "QtdadeAutom");
  // The selection check comes from the static PegarVerificaSelecao, so the instance and the static
  // share one string.
  DefAdic().VerificaSelecao = PegarVerificaSelecao();
  // The field helper must run before the FieldByName lookups below, which depend on those columns
  // existing.
  nKivDefinirCamposControleModulo(this);
  nClientDataSetCOMPETCONTROLE = ds->FieldByName(QStringLiteral("COMPETCONTROLE"));
  nClientDataSetQTDADEDIGIT = ds->FieldByName(QStringLiteral("QTDADEDIGIT"));
  nClientDataSetQTDADEIMPORT = ds->FieldByName(QStringLiteral("QTDADEIMPORT"));
  nClientDataSetQTDADEAUTOM = ds->FieldByName(QStringLiteral("QTDADEAUTOM"));
}

QList<TnMenuEntrada> TnKivDMControleModulo::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDMControleModulo,
           .Categoria = QStringLiteral("Cadastros\\25 Custos e Produtividade"),
           .Indice = 20,
           .Separador = true,
           .CriarMenu = false,
           .CriarHTTP = false,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SoSemAnterior = true,
           .Caption = GCaptionDMControleModulo,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 50,
           .Separador = true,
           .CriarMenu = true,
           .CriarHTTP = true,
           .IgnorarAbreFecha = true,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\25 Custos e Produtividade"),
           .IndiceForm = 20}};
}

QString TnKivDMControleModulo::PegarVerificaSelecao() {
  return QStringLiteral("CompetControle_MAIORIGUAL;CompetControle_MENORIGUAL");
}

QString TnKivDMControleModulo::ChavePrimaria() {
  return QStringLiteral("COMPETCONTROLE;CODIGOEMPRESA;CODIGOMODULO");
}

void TnKivDMControleModulo::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  // The sibling module has none of these reports.
  if (PegarModuloAtual() == npmnQev)
    nClientDataSet()->Relatorios.clear();
  // The import file carries no automatic count.
  if (Importacao()) {
    // Both the definition and the field's required flag are cleared, so neither check rejects an
    // empty count.
    nClientDataSetQTDADEAUTOM->Definicao().Requerido = false;
    nClientDataSetQTDADEAUTOM->SetRequired(false);
  }
}

void TnKivDMControleModulo::ConfigurarAutoValor(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  // Outside an edit or insert, nothing is written.
  if (!nClientDataSet()->EmEdicao())
    return;
  // This acts only when the sender covers the competence and it holds a value.
  if (sender.Cobre(nClientDataSetCOMPETCONTROLE) && !nClientDataSetCOMPETCONTROLE->IsNull()) {
    const QDate data = nClientDataSetCOMPETCONTROLE->AsDate();
    // For example, day 17 of a month becomes day 1 of the same month and year. An invalid date, or
    // a day already at 1, is not rewritten.
    if (data.isValid() && data.day() != 1)
      nClientDataSetCOMPETCONTROLE->SetAsDate(QDate(data.year(), data.month(), 1));
  }
  // Only a record-level call during an import fills the counts. Values already present are kept.
  if (Importacao() && sender.Registro())
    for (TnField *f : {nClientDataSetQTDADEDIGIT, nClientDataSetQTDADEIMPORT, nClientDataSetQTDADEAUTOM})
      if (f->IsNull())
        f->SetAsInteger(0);
}

namespace {
TnRegistroUnidade GRegistroKivDMControleModulo{nClasse<TnKivDMControleModulo>(QStringLiteral("TnKivDMControleModulo"))};
} // namespace
