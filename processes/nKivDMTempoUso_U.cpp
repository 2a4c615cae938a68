/*
 * Data module of the TEMPOUSO register. Its fields are defined first by the definitions it shares
 * with the consultation and then by its own table. An added action opens the verification of
 * hours. The module fills the user and the origin of each row, checks that the end is not before
 * the start, and checks the right to touch another user's rows on post and delete. It also wraps
 * the exit handlers of the company and activity controls and the change handlers of the hour
 * controls. When the module opens, it reads the counting configuration and only warns when
 * counting is off.
 */
#include "nKivDMTempoUso_U.h"

#include "nAction_U.h"
#include "nActRegistro_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivTempoUsoCampos_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nParams_U.h"

namespace {

const QString GCaptionDMTempoUso = QStringLiteral("Tempo Uso");
const QString GCategoriaForm = QStringLiteral("02 Movimentos\\25 Custos e Produtividade");
// Neither start nor end empty: end minus start, else the time typed stays; start 28800 (08:00:00)
// and end 30600 (08:30:00) give 1800 (00:30:00).
const QString GTempoPelasHoras = QStringLiteral(
    "IF( NOT(OR([VAZIO(HORAINICIO), VAZIO(HORAFIM)])) , SUBTRAIR (HORAFIM , [HORAINICIO]), TEMPOUSO)");
// Shown by nClientDataSetAfterOpen when the counting status is missing or "0".
const QString GConfigurarContagem = QStringLiteral(
    "Para acessar esta rotina é necessário configurar a contagem de tempo de uso. \r\n"
    "Para tal basta acessar a tela de configuração disponível na jornada da produtividade");

// Seconds since midnight, typed and shown "HH:MM:SS".
void Hora(TnFieldDefinicao &d, const QString &label) {
  d.Label = label;
  d.TipoDado = ntdSegundoParaHoras;
  d.Tamanho = 8;
}

// The register's own columns; those it shares with the consultation come
// from nKivDefinirCampoTempoUso first.
const TnTabelaCampos &CamposCadastro() {
  // Built once on the first call and shared afterwards; each entry pairs a column name with a
  // lambda that fills that column's definition.
  static const TnTabelaCampos tabela{
      {QStringLiteral("TIPOREGISTRO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Distribuição do Tempo");
         d.Hint = QStringLiteral(
             "Ao escolher uma Empresa Específica, as horas registradas serão associadas a esse cliente. Se "
             "selecionar Tempo do Meu Escritório, as horas serão consideradas atividades internas do seu "
             "escritório de contabilidade.");
         d.Requerido = true;
         d.TipoControle = ntcComboBox;
         d.SetListaValores(QStringLiteral("Tempo do Escritório Contábil=0;Tempo da Empresa Específica=1"));
       }}},
      // The office's own time carries company 0, and the control is off.
      {QStringLiteral("CODIGOEMPRESA"), {{}, [](TnFieldDefinicao &d) {
         d.SetExpressaoHabilitado(QStringLiteral("DIFERENTE( TIPOREGISTRO , 0 )"));
         d.SetExpressaoValor(QStringLiteral("IF( IGUAL ( TIPOREGISTRO , 0 ) , 0 , \"\" )"), true);
       }}},
      {QStringLiteral("CODIGOATIVIDADE"), {{}, [](TnFieldDefinicao &d) {
         d.LinkCampos = QStringLiteral("DESCRATIVIDADE;DESCRDPTOESCRIT");
       }}},
      // Set by the register, never typed.
      {QStringLiteral("ORIGEMDADO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Origem do Tempo");
         d.Hint = QStringLiteral("Exibe a origem dos tempos cadastrados");
         d.Requerido = true;
         d.TipoControle = ntcComboBox;
         d.SetListaValores(
             QStringLiteral("Contagem Automática=1;Registro Manual=2;Importação=3;Registro Editado=4"));
         d.SetExpressaoHabilitado(QStringLiteral("false"));
       }}},
      {QStringLiteral("HORAINICIO"), {{}, [](TnFieldDefinicao &d) { Hora(d, QStringLiteral("Hora Iníco (HH:MM:SS)")); }}},
      {QStringLiteral("HORAFIM"), {{}, [](TnFieldDefinicao &d) { Hora(d, QStringLiteral("Hora Fim (HH:MM:SS)")); }}},
      {QStringLiteral("DESCRICAO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição Uso");
         d.TipoControle = ntcMemo;
       }}},
  };
  return tabela;
}

// Any answer other than nDireitoConcedido counts as denied.
bool Negado(const QString &direito) { return nDMDireitoUsuario().PegarDireito(direito) != nDireitoConcedido; }

// Whether a user code is the logged-in user's.
bool DoUsuario(const QVariant &codigo) {
  // An invalid or null code never counts as the logged-in user's.
  return codigo.isValid() && !codigo.isNull() && codigo.toInt() == nDMConexao().CodigoUsuario();
}

} // namespace

TnKivDMTempoUso::TnKivDMTempoUso(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  // The ORDER BY follows the columns of ChavePrimaria in the same order.
  ds->SetCommandText(QStringLiteral(
      "Select t_t.DATAUSO,t_t.TIPOREGISTRO,t_t.CODIGOEMPRESA,t_t.CODIGOUSUARIO,t_t.CODIGOATIVIDADE,t_t.ORIGEMDADO,"
      "t_t.HORAINICIO,t_t.HORAFIM,t_t.TEMPOUSO,t_t.DESCRICAO from TEMPOUSO t_t ORDER BY T_T.DATAUSO,"
      "T_T.CODIGOUSUARIO,T_T.CODIGOEMPRESA,T_T.CODIGOATIVIDADE,T_T.ORIGEMDADO"));
  ds->SetCaption(GCaptionDMTempoUso);
  ds->SetCadCons(QStringLiteral("nKivDCTempoUso"));
  ds->PodeAlterarChave = false;
  ds->Relatorios << QStringLiteral("nKivRRTempoUso");
  DefAdic().Ordem = QStringLiteral("DATAUSO,CODIGOUSUARIO,CODIGOEMPRESA,CODIGOATIVIDADE,ORIGEMDADO");
  DefAdic().Atributos = QStringLiteral("*");
  DefAdic().VerificaSelecao = PegarVerificaSelecao();

  nClientDataSetDATAUSO = Campo<TnDateField>(QStringLiteral("DATAUSO"));
  nClientDataSetTIPOREGISTRO = Campo<TnStringField>(QStringLiteral("TIPOREGISTRO"), 1, true);
  nClientDataSetCODIGOEMPRESA = Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  nClientDataSetCODIGOUSUARIO = Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  nClientDataSetCODIGOATIVIDADE = Campo<TnSmallIntField>(QStringLiteral("CODIGOATIVIDADE"));
  nClientDataSetORIGEMDADO = Campo<TnSmallIntField>(QStringLiteral("ORIGEMDADO"));
  nClientDataSetHORAINICIO = Campo<TnIntegerField>(QStringLiteral("HORAINICIO"));
  nClientDataSetHORAFIM = Campo<TnIntegerField>(QStringLiteral("HORAFIM"));
  nClientDataSetTEMPOUSO = Campo<TnIntegerField>(QStringLiteral("TEMPOUSO"));
  nClientDataSetDESCRICAO = Campo<TnStringField>(QStringLiteral("DESCRICAO"), 350);
  // For each field, the shared definition runs before the register table, so a property set in
  // both ends with the table's value.
  for (int i = 0; i < ds->FieldCount(); ++i) {
    nKivDefinirCampoTempoUso(ds->Fields(i));
    nDefinirCampo(ds->Fields(i), CamposCadastro());
  }

  nActionList1 = new TnActionList(this);
  nActAbrirProcesso1 = new TnActAbrirProcesso(nActionList1);
  nActAbrirProcesso1->SetName(QStringLiteral("nActAbrirProcesso1"));
  nActAbrirProcesso1->SetCategory(QStringLiteral("Actions Korvane"));
  nActAbrirProcesso1->SetCaption(QStringLiteral("Verificar Total de Horas"));
  nActAbrirProcesso1->SetImageIndex(76);
  // F1 plus five, the F6 key.
  nActAbrirProcesso1->SetShortCut(vkF1 + 5);
  nActAbrirProcesso1->SetCriarHTTP(true);
  // No right is checked before this action runs.
  nActAbrirProcesso1->SetControlaDireito(false);
  nActAbrirProcesso1->SetDadoAdicional(QStringLiteral("custom"));
  nActAbrirProcesso1->SetIndiceMegaMenu(0);
  nActAbrirProcesso1->SetEstiloWeb(QStringLiteral("btn-grid-green"));
  nActAbrirProcesso1->SetNomeClasse(QStringLiteral("TnKivDPVerificarTotalHoras"));
}

TnKivDMTempoUso::~TnKivDMTempoUso() = default;

QList<TnMenuEntrada> TnKivDMTempoUso::EntradasMenu() {
  // Two entries: npmnQev with no menu item, and npmnKiv marked SoSemAnterior, with a form menu
  // under GCategoriaForm.
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDMTempoUso,
           .Categoria = GCategoriaForm,
           .Indice = 40,
           .ShortCut = scShift + scCtrl + 'U',
           .Imagem = 181,
           .Separador = true,
           .CriarMenu = false,
           .CriarHTTP = true,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SoSemAnterior = true,
           .Caption = GCaptionDMTempoUso,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 100,
           .ShortCut = scShift + scCtrl + 'U',
           .Imagem = 181,
           .Separador = true,
           .CriarHTTP = false,
           .MenuForm = true,
           .CategoriaForm = GCategoriaForm,
           .IndiceForm = 40}};
}

QString TnKivDMTempoUso::PegarVerificaSelecao() { return nKivSelecaoTempoUso(); }

QString TnKivDMTempoUso::ChavePrimaria() {
  return QStringLiteral("DATAUSO;CODIGOUSUARIO;CODIGOEMPRESA;CODIGOATIVIDADE;ORIGEMDADO");
}

void TnKivDMTempoUso::DataModuleCreate() {
  SetPerfCadNaoTrazNadaManual(nmfDemanda);
  TnDMClientDataSet::DataModuleCreate();
}

void TnKivDMTempoUso::PrepararSQL() {
  TnDMClientDataSet::PrepararSQL();
  // Runs after the inherited preparation, so the own-rows restriction is added to the SQL that
  // preparation built.
  nKivRestringirTempoUsoAoUsuario(this);
}

// A typed row is origin 2; a counted row being changed becomes 4; the other
// origins stay. Runs only while a record is inserted or edited: a counted
// row opened and left as it was is not written.
void TnKivDMTempoUso::ConfigurarAutoValor(const TnRemetente &sender) {
  // The inherited auto values are filled first; with no record in the sender, nothing more is
  // done.
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  if (!sender.Registro())
    return;
  TnClientDataSet *ds = nClientDataSet();
  // Every inserted row ends with origin 2, whatever value it had: null, 1 or 3 all become 2.
  if (ds->State() == dsInsert) {
    if (nClientDataSetORIGEMDADO->IsNull() || nClientDataSetORIGEMDADO->AsInteger() != 2)
      nClientDataSetORIGEMDADO->SetValue(2);
  } else if (ds->State() == dsEdit && !nClientDataSetORIGEMDADO->IsNull() &&
             nClientDataSetORIGEMDADO->AsInteger() == 1) {
    nClientDataSetORIGEMDADO->SetValue(4);
  }
}

void TnKivDMTempoUso::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  // An import, or a user granted AlterarTempoUsoOutroUsuario, skips the check.
  if (!Importacao() && Negado(QStringLiteral("AlterarTempoUsoOutroUsuario"))) {
    TnField *f = nClientDataSetCODIGOUSUARIO;
    // Nor can a stored row of another user be taken over.
    const bool outroAntes = nClientDataSet()->State() == dsEdit && !DoUsuario(f->OldValue());
    if (!DoUsuario(f->Value()) || outroAntes)
      throw EnField(f, nMsg(QStringLiteral("nKivSUsuarioAlteracao")));
  }
}

void TnKivDMTempoUso::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  if (auto *visual = qobject_cast<TnFrmVisual *>(form)) {
    // Enabled only once the verification of hours is registered.
    nActAbrirProcesso1->Atualizar();
    visual->CriarToolButton(nActAbrirProcesso1, 100);
  }
  auto *frm = qobject_cast<TnFrmVisDataSet *>(form);
  if (frm) {
    if (TnFraControleCampo *c = frm->EdFindFieldControl(QStringLiteral("CODIGOEMPRESA"))) {
      // The control's previous exit handler is kept, and the new one calls it through SairCodigo.
      FOnExitEmpresa = c->Evento(QStringLiteral("OnExit"));
      c->SetEvento(QStringLiteral("OnExit"), [this](TnFraControleCampo *s) {
        SairCodigo(nClientDataSetCODIGOEMPRESA, FOnExitEmpresa, s);
      });
    }
    // The user's control has no exit handler.
    if (TnFraControleCampo *c = frm->EdFindFieldControl(QStringLiteral("CODIGOUSUARIO"))) {
      FOnExitUsuario = c->Evento(QStringLiteral("OnExit"));
      c->SetEvento(QStringLiteral("OnExit"), {});
    }
    if (TnFraControleCampo *c = frm->EdFindFieldControl(QStringLiteral("CODIGOATIVIDADE"))) {
      FOnExitAtividade = c->Evento(QStringLiteral("OnExit"));
      c->SetEvento(QStringLiteral("OnExit"), [this](TnFraControleCampo *s) {
        SairCodigo(nClientDataSetCODIGOATIVIDADE, FOnExitAtividade, s);
      });
    }
  }
  // In the HTTP executable, the hour handlers are not wrapped, and the time-of-use value
  // expression below is not set either.
  if (EhHttpExe())
    return;
  if (frm) {
    if (TnFraControleCampo *c = frm->EdFindFieldControl(QStringLiteral("HORAINICIO"))) {
      FOnChangeHoraInicio = c->Evento(QStringLiteral("OnChange"));
      c->SetEvento(QStringLiteral("OnChange"),
                   [this](TnFraControleCampo *s) { AlterarHora(FOnChangeHoraInicio, s); });
    }
    if (TnFraControleCampo *c = frm->EdFindFieldControl(QStringLiteral("HORAFIM"))) {
      FOnChangeHoraFim = c->Evento(QStringLiteral("OnChange"));
      c->SetEvento(QStringLiteral("OnChange"), [this](TnFraControleCampo *s) { AlterarHora(FOnChangeHoraFim, s); });
    }
  }
  // End minus start when both are there, else the time typed (assigned only
  // while the time of use is empty).
  nClientDataSetTEMPOUSO->Definicao().SetExpressaoValor(GTempoPelasHoras, false);
}

void TnKivDMTempoUso::SairCodigo(TnField *campo, const TnEvento &anterior, TnFraControleCampo *sender) {
  // The distribution is saved before the previous handler runs, because that handler may change
  // it.
  FTipoRegistro = nClientDataSetTIPOREGISTRO->AsString();
  // A null code or code 0, the office's own company, does not run the previous handler.
  if (!campo->IsNull() && campo->AsInteger() != 0 && anterior)
    anterior(sender);
  if (nClientDataSetTIPOREGISTRO->AsString() == FTipoRegistro)
    return;
  // A distribution that was empty is restored by clearing the field rather than by storing an
  // empty string.
  if (FTipoRegistro.isEmpty())
    nClientDataSetTIPOREGISTRO->Clear();
  else
    nClientDataSetTIPOREGISTRO->SetAsString(FTipoRegistro);
}

void TnKivDMTempoUso::AlterarHora(const TnEvento &anterior, TnFraControleCampo *sender) {
  // Clearing only while editing and when the time is positive; e.g. a time of 1800 is cleared when
  // HORAFIM changes, so the value expression puts in the new end minus start.
  if (nClientDataSet()->EmEdicao() && !nClientDataSetTEMPOUSO->IsNull() && nClientDataSetTEMPOUSO->AsLargeInt() > 0)
    nClientDataSetTEMPOUSO->Clear();
  if (anterior)
    anterior(sender);
}

void TnKivDMTempoUso::nClientDataSetAfterOpen(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterOpen(dataSet);
  // Digits and the colon only, for the three "HH:MM:SS" fields; this is set again at each open.
  for (TnField *f : {nClientDataSetTEMPOUSO, nClientDataSetHORAINICIO, nClientDataSetHORAFIM})
    f->Definicao().CaracteresPermitidos = QStringLiteral("0-9:");
  if (Importacao())
    return;
  // Reads STATUS from the CFGCONTAGEMTEMPO row whose CHAVE is "1".
  const QVariant status = nDMSQLDataSet().PegarValorCampo(
      QStringLiteral("CFGCONTAGEMTEMPO"), QStringLiteral("STATUS"), QStringLiteral("CHAVE = :pChave"),
      TnParams{{QStringLiteral("pChave"), QStringLiteral("1")}});
  // A missing row, a null value or "0" (after trimming) only shows the configuration message, and
  // the open goes on.
  if (!status.isValid() || status.isNull() || status.toString().trimmed() == QStringLiteral("0"))
    nShowMessageConfig(QStringLiteral("TnKivDMCFGContagemTempo"), QStringLiteral("Custo e Produtividade"),
                       GConfigurarContagem, true);
}

void TnKivDMTempoUso::nClientDataSetAfterInsert(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterInsert(dataSet);
  // A new row always starts as the logged-in user's; ValidarDado compares against this value.
  nClientDataSetCODIGOUSUARIO->SetValue(nDMConexao().CodigoUsuario());
}

void TnKivDMTempoUso::nClientDataSetBeforePost(TnClientDataSet *dataSet) {
  // Before the checks of the fields: an end before the start is the error,
  // not the negative time of use it gives.
  if (!nClientDataSetHORAINICIO->IsNull() && !nClientDataSetHORAFIM->IsNull() &&
      nClientDataSetHORAFIM->AsLargeInt() < nClientDataSetHORAINICIO->AsLargeInt())
    throw EnField(nClientDataSetHORAFIM, nMsg(QStringLiteral("nKivSHoraFimMenorInicio")));
  // Company 0 is forced after the inherited checks, so for office time it holds whatever was
  // typed.
  TnDMClientDataSet::nClientDataSetBeforePost(dataSet);
  // The office's own time is charged to company 0.
  if (nClientDataSetTIPOREGISTRO->AsString() == QStringLiteral("0"))
    nClientDataSetCODIGOEMPRESA->SetValue(0);
}

void TnKivDMTempoUso::nClientDataSetBeforeDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforeDelete(dataSet);
  // An import, or a user holding the right, may delete any row.
  if (Importacao() || !Negado(QStringLiteral("AlterarTempoUsoOutroUsuario")))
    return;
  // A row whose user code is null is refused too, as DoUsuario never matches null.
  if (!DoUsuario(nClientDataSetCODIGOUSUARIO->Value()))
    throw EnField(nClientDataSetCODIGOUSUARIO, nMsg(QStringLiteral("nKivSUsuarioAlteracao")));
}

namespace {
// Registers the class under its name during static initialization.
TnRegistroUnidade GRegistroKivDMTempoUso{nClasse<TnKivDMTempoUso>(QStringLiteral("TnKivDMTempoUso"))};
} // namespace
