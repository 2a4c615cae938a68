/*
 * Sets up the register of document requests and its web-page action. The constructor loads the
 * shared SELECT and column set and asks for a request-date range. DepoisConfigurar adds a tool
 * button only on a TnFrmVisual form, and that button runs AbrirPaginaTipoDocto, which reads the
 * type's PAGINAINTERNET column and passes it through nKivEnderecoPaginaDocto before opening it.
 */
#include "nKivDMDoctoSolic_U.h"
#include "nKivCamposDocto_U.h"

#include "nAction_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDialogos_U.h"
#include "nFrmVisual_U.h"
#include "nMensagens_U.h"
#include "nPaginaInternet_U.h"
#include "nRegistro_U.h"

QString nKivEnderecoPaginaDocto(const QString &pagina) {
  const QString texto = pagina.trimmed();
  if (texto.isEmpty())
    return QString();
  if (texto.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
      texto.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    return texto;
  return QStringLiteral("http://") + texto;
}

TnKivDMDoctoSolic::TnKivDMDoctoSolic(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectDoctoSolic());
  ds->SetCaption(QStringLiteral("Solicitações Documentos"));
  ds->SetCadCons(QStringLiteral("nKivDCDoctoSolic"));
  ds->Relatorios << QStringLiteral("nKivRRDoctoEstabSolicPendente")
                 << QStringLiteral("nKivRREstabDoctoSolicPendente");
  ds->PodeAlterarChave = false;
  nKivCamposDoctoSolic(this);
  DefAdic().VerificaSelecao = PegarVerificaSelecao();
}

QString TnKivDMDoctoSolic::PegarVerificaSelecao() {
  return QStringLiteral("DataSolicDocto_MAIORIGUAL;DataSolicDocto_MENORIGUAL");
}

QList<TnMenuEntrada> TnKivDMDoctoSolic::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Solicitações Documentos"),
           .Categoria = QStringLiteral("20 Movimentos\\20 Documentos"),
           .Indice = 10,
           .ShortCut = scShift + scCtrl + vkF1 + 6,
           .Imagem = 171,
           .Separador = true,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\10 Documentos"),
           .IndiceForm = 40}};
}

QString TnKivDMDoctoSolic::Chave() {
  return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTIPODOCTO;DATASOLICDOCTO");
}

QString TnKivDMDoctoSolic::ChavePrimaria() { return Chave(); }

void TnKivDMDoctoSolic::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // Other form kinds keep only what the base class configured.
  auto *visual = qobject_cast<TnFrmVisual *>(form);
  if (!visual)
    return;
  visual->CriarToolButton(
      QStringLiteral("HomePage"), QStringLiteral("Abrir site com navegador padrão"), 125,
      [this, visual](TnAction *) { visual->Executar([this] { AbrirPaginaTipoDocto(); }); }, vkF1 + 5);
}

void TnKivDMDoctoSolic::AbrirPaginaTipoDocto() {
  TnField *tipo = nClientDataSet()->FieldByName(QStringLiteral("CODIGOTIPODOCTO"));
  // Checked first: without a type there is no row to look up, and the user is told why nothing
  // opens.
  if (tipo->IsNull()) {
    nShowMessage(nMsg(QStringLiteral("nKivSPaginaInternet")));
    return;
  }
  const QVariant pagina = nDMSQLDataSet().PegarValorCampo(
      QStringLiteral("TIPODOCTO"), QStringLiteral("PAGINAINTERNET"), QStringLiteral("CODIGOTIPODOCTO = :pCodigoTipoDocto"),
      TnParams{{QStringLiteral("pCodigoTipoDocto"), tipo->AsInteger()}});
  // A null column and a text of blanks both end here as an empty address; then nothing opens and
  // no message appears.
  const QString endereco = pagina.isNull() ? QString() : nKivEnderecoPaginaDocto(pagina.toString());
  if (endereco.isEmpty())
    return;
  nAbrirPaginaInternet(endereco);
}

namespace {
TnRegistroUnidade RegistroKivDMDoctoSolic{nClasse<TnKivDMDoctoSolic>(QStringLiteral("TnKivDMDoctoSolic"))};
} // namespace
