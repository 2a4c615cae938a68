/*
 * Sets up the time-of-use consultation over TEMPOUSO. The constructor creates six fields and gives
 * each the shared definition from nKivDefinirCampoTempoUso, then this consultation's overrides
 * from CamposConsulta. After the inherited setup, DataModuleCreate lowers to 0 the minimum of the
 * company, activity and user codes. PrepararSQL appends the condition of
 * nKivRestringirTempoUsoAoUsuario after the inherited SQL is prepared. EntradasMenu returns two
 * entries, one for npmnKiv and one for npmnQev.
 */
#include "nKivDCTempoUso_U.h"

#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivTempoUsoCampos_U.h"

namespace {

const QString GCaptionDCTempoUso = QStringLiteral("Tempo Uso");
const QString GCategoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\00 Consultas");

const TnTabelaCampos &CamposConsulta() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOATIVIDADE"), {{}, [](TnFieldDefinicao &d) {
         // Only the linked field is set here; everything else for this column comes from the
         // shared definition.
         d.LinkCampos = QStringLiteral("DESCRATIVIDADE");
       }}},
      {QStringLiteral("ORIGEMDADO"), {QStringLiteral("ORIGEMDADO"), [](TnFieldDefinicao &d) {
         d.Hint = QStringLiteral("Informe a origem dos dados");
         d.Requerido = true;
         d.Oculto = true;
       }}},
  };
  return tabela;
}

} // namespace

TnKivDCTempoUso::TnKivDCTempoUso(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.DATAUSO,t_t.CODIGOEMPRESA,t_t.CODIGOUSUARIO,t_t.CODIGOATIVIDADE,t_t.ORIGEMDADO,t_t.TEMPOUSO from "
      "TEMPOUSO t_t ORDER BY t_t.DATAUSO,t_t.CODIGOUSUARIO,t_t.CODIGOEMPRESA,t_t.CODIGOATIVIDADE,t_t.ORIGEMDADO"));
  ds->SetCaption(GCaptionDCTempoUso);
  ds->SetCadCons(QStringLiteral("nKivDMTempoUso"));
  ds->TipoForm = ntfConGrid;
  // A consultation shows rows; it writes nothing.
  ds->SetLogChanges(false);
  DefAdic().Atributos = QStringLiteral("DATAUSO,CODIGOEMPRESA,CODIGOUSUARIO,CODIGOATIVIDADE,ORIGEMDADO,TEMPOUSO");
  DefAdic().VerificaSelecao = PegarVerificaSelecao();
  DefAdic().Pacote = QStringLiteral("Pb");

  nClientDataSetDATAUSO = Campo<TnDateField>(QStringLiteral("DATAUSO"));
  nClientDataSetCODIGOEMPRESA = Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  nClientDataSetCODIGOUSUARIO = Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  nClientDataSetCODIGOATIVIDADE = Campo<TnSmallIntField>(QStringLiteral("CODIGOATIVIDADE"));
  nClientDataSetORIGEMDADO = Campo<TnSmallIntField>(QStringLiteral("ORIGEMDADO"));
  nClientDataSetTEMPOUSO = Campo<TnIntegerField>(QStringLiteral("TEMPOUSO"));
  for (int i = 0; i < ds->FieldCount(); ++i) {
    // The shared definition comes first and the table second, so for CODIGOATIVIDADE and
    // ORIGEMDADO the table's settings are applied last.
    nKivDefinirCampoTempoUso(ds->Fields(i));
    nDefinirCampo(ds->Fields(i), CamposConsulta());
  }
}

QList<TnMenuEntrada> TnKivDCTempoUso::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = GCaptionDCTempoUso,
           .Categoria = GCategoria,
           .Indice = 130,
           .CriarMenu = false,
           .CriarHTTP = false,
           .ControlaDireito = false,
           .MenuForm = true},
          // Served only for npmnQev: its open and close are not checked.
          {.Modulo = npmnQev,
           .SoSemAnterior = true,
           .Caption = GCaptionDCTempoUso,
           .Categoria = GCategoria,
           .Indice = 130,
           .CriarMenu = false,
           .CriarHTTP = false,
           .IgnorarAbreFecha = true,
           .ControlaDireito = false}};
}

QString TnKivDCTempoUso::PegarVerificaSelecao() { return nKivSelecaoTempoUso(); }

QString TnKivDCTempoUso::ChavePrimaria() {
  // Five columns, separated by semicolons, in the same order as the SELECT's ORDER BY.
  return QStringLiteral("DATAUSO;CODIGOUSUARIO;CODIGOEMPRESA;CODIGOATIVIDADE;ORIGEMDADO");
}

void TnKivDCTempoUso::DataModuleCreate() {
  // The inherited setup runs first, so the minimum of 0 is the last value set.
  TnDMClientDataSet::DataModuleCreate();
  // Rows of the office's own time, of no activity or of no user carry 0.
  for (TnField *f : {nClientDataSetCODIGOEMPRESA, nClientDataSetCODIGOATIVIDADE, nClientDataSetCODIGOUSUARIO})
    f->Definicao().Minimo = 0;
}

void TnKivDCTempoUso::PrepararSQL() {
  TnDMClientDataSet::PrepararSQL();
  nKivRestringirTempoUsoAoUsuario(this);
}

namespace {
TnRegistroUnidade GRegistroKivDCTempoUso{nClasse<TnKivDCTempoUso>(QStringLiteral("TnKivDCTempoUso"))};
} // namespace
