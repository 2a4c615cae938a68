/*
 * Defines the register of task movements (TAREFAMOVIM): one row per task, establishment and date,
 * with its situation, an observation, and a stamp of the user and day that typed it. VALORMOVIM
 * holds the values of the task's own extra fields, each ended by "|". The task's CAMPOTAREFA text
 * defines those fields, and DefinirCampos keeps them as a parameter object. ValoresCampos and
 * SetValoresCampos use that object to read and write the values without a form. On a form,
 * VincularPainel puts a parameter panel in place of the memo editor and keeps it in step with the
 * field and the post action.
 */
#include "nKivDMTarefaMovim_U.h"

#include <QBoxLayout>
#include "nKivCampos_U.h"

#include "nAction_U.h"
#include "nClock_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormat_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFraCtrlPowerParam_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nStatusBar_U.h"
#include "nFrmVisDataSet_U.h"
#include "nMensagens_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

#include <QLayout>

namespace {

const QString CLASSE_DMTAREFAMOVIM = QStringLiteral("TnKivDMTarefaMovim");
// Ends every value in VALORMOVIM, so no value may contain it.
const QChar SEPARADOR = QLatin1Char('|');

// ORIGEMDADO: how the row came to be.
constexpr int ORIGEM_DIGITADO = 2;
// Origin 1 ("Calculado" in the field's list) is never set here; a typed row gets 2 and an imported
// one gets 3.
constexpr int ORIGEM_IMPORTADO = 3;

// A blank string such as "  " counts as empty, like null.
bool Vazio(const TnField *f) { return f->IsNull() || f->AsString().trimmed().isEmpty(); }

// The refusal of a value with the separator, naming the extra field.
QString MsgSeparador(const QString &campo) {
  // The field named in the message is whatever the caller passes: a 1-based position or a field
  // caption.
  return nFormat(nMsg(QStringLiteral("nKivSValorMovimSeparador")), {campo});
}

} // namespace

// Every value is followed by the separator: {"a","","b"} gives "a||b|", and {""} gives "|". Only
// an empty list gives "". A value containing "|" throws, naming its 1-based position.
QString nKivMontarValorMovim(const QStringList &valores) {
  QString saida;
  for (int i = 0; i < valores.size(); ++i) {
    if (valores[i].contains(SEPARADOR))
      throw EnErro(MsgSeparador(QString::number(i + 1)));
    saida += valores[i] + SEPARADOR;
  }
  return saida;
}

// The reverse of nKivMontarValorMovim. A negative quantidade returns the values as found;
// otherwise the list is padded with empty strings or cut to exactly that many.
QStringList nKivSepararValorMovim(const QString &valorMovim, int quantidade) {
  QStringList valores;
  // The guard keeps an empty text at zero values: splitting it would give one empty value.
  if (!valorMovim.isEmpty()) {
    valores = valorMovim.split(SEPARADOR);
    // The last value is ended by "|" too: nothing follows it.
    if (valorMovim.endsWith(SEPARADOR))
      valores.removeLast();
  }
  // With quantidade 3, "x|" splits to {"x",""}, loses its trailing empty value to become {"x"},
  // and is padded to {"x","",""}.
  if (quantidade >= 0) {
    while (valores.size() < quantidade)
      valores.append(QString());
    while (valores.size() > quantidade)
      valores.removeLast();
  }
  return valores;
}

namespace {
// The columns of a task occurrence: the dictionary entry each starts from and what the register sets over it.
const TnTabelaCampos &CamposTarefaMovim() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOEMPRESA"), nKivCodigoRequerido(QStringLiteral("CODIGOEMPRESA"))},
      {QStringLiteral("CODIGOESTAB"), nKivCodigoRequerido(QStringLiteral("CODIGOESTAB"))},
      {QStringLiteral("CODIGOTAREFA"), nKivCodigoRequerido(QStringLiteral("CODIGOTAREFA"))},
      {QStringLiteral("DATATAREFA"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Data Tarefa");
         d.Requerido = true;
         d.TipoControle = ntcData;
         d.Hint = QStringLiteral("Informe a data da tarefa");
       }}},
      {QStringLiteral("SITUACTAREFA"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Situação");
         d.Requerido = true;
         // The default "0" is "Não" in the value list, so a new occurrence starts as not
         // concluded.
         d.Padrao = QStringLiteral("0");
         d.TipoControle = ntcComboBox;
         d.SetListaValores(QStringLiteral("Não=0;Sim=1"));
         d.Hint = QStringLiteral("Informe a situação da tarefa quanto sua conclusão");
       }}},
      {QStringLiteral("VALORMOVIM"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Movimento");
         d.TipoControle = ntcPowerParam;
         d.Hint = QStringLiteral("Informe o valor do movimento");
       }}},
      {QStringLiteral("OBSERVMOVIM"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Observação");
         d.Tamanho = 50;
         d.Hint = QStringLiteral("Informe a observação do movimento");
       }}},
      {QStringLiteral("CODIGOUSUARIORESP"), {QStringLiteral("CODIGOUSUARIO"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Usuário Responsável");
         d.Digitos = 4;
       }}},
      {QStringLiteral("DATAMOVIM"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Data Movimento");
         d.Requerido = true;
         d.Oculto = true;
         // Hidden and read-only because ConfigurarAutoValor fills this field, together with
         // CODIGOUSUARIO.
         d.SomenteLeitura = true;
         d.TipoControle = ntcData;
         d.Hint = QStringLiteral("Infome a data do movimento");
       }}},
      {QStringLiteral("CODIGOUSUARIO"), {QStringLiteral("CODIGOUSUARIO"), [](TnFieldDefinicao &d) {
         d.Digitos = 4;
         d.Requerido = true;
         d.Oculto = true;
         d.SomenteLeitura = true;
       }}},
      {QStringLiteral("ORIGEMDADO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Origem Dado");
         d.Digitos = 4;
         d.Requerido = true;
         // Read-only: ConfigurarAutoValor sets it on every save.
         d.SomenteLeitura = true;
         d.TipoControle = ntcComboBox;
         d.SetListaValores(QStringLiteral("Calculado=1;Digitado=2;Importado=3"));
         d.Hint = QStringLiteral("Origem do dado");
       }}},
  };
  return tabela;
}
} // namespace

void nKivDefinirCampoTarefaMovim(TnField *campo) { nDefinirCampo(campo, CamposTarefaMovim()); }

// ---------------------------------------------------------------- class

TnKivDMTarefaMovim::TnKivDMTarefaMovim(QObject *owner)
    : TnDMClientDataSet(owner), FCampos(std::make_unique<TnpqPowerParam>()) {
  // FCampos starts as an empty parameter object, so ValoresCampos always has a Count to pad to,
  // even before any task has given definitions.
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOTAREFA,t_t.DATATAREFA,t_t.SITUACTAREFA,t_t.VALORMOVIM,"
      "t_t.OBSERVMOVIM,t_t.CODIGOUSUARIORESP,t_t.DATAMOVIM,t_t.CODIGOUSUARIO,t_t.ORIGEMDADO from TAREFAMOVIM t_t "
      "ORDER BY t_t.CODIGOEMPRESA,t_t. CODIGOESTAB,t_t. CODIGOTAREFA,t_t. DATATAREFA"));
  ds->SetCaption(QStringLiteral("Movimento de Tarefas"));
  ds->SetCadCons(QStringLiteral("nKivDCTarefaMovim"));
  ds->Relatorios << QStringLiteral("nKivRRTarefaMovimResumo") << QStringLiteral("nKivRRTarefaMovimAnalporTrf")
                 << QStringLiteral("nKivRRTarefaMovimAnalporEmp")
                 << QStringLiteral("nKivRRTarefaMovimResumoporUsuario")
                 << QStringLiteral("nKivRRTarefaMovimAnalporEmpUsuario")
                 << QStringLiteral("nKivRRTarefaMovimAnalporTrfUsuario")
                 << QStringLiteral("nKivRRDemonstrativoTrfDiversa")
                 << QStringLiteral("nKivRRDemonstrativoEmpresaPorTrf");

  nClientDataSetCODIGOEMPRESA = Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  nClientDataSetCODIGOESTAB = Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  nClientDataSetCODIGOTAREFA = Campo<TnIntegerField>(QStringLiteral("CODIGOTAREFA"));
  nClientDataSetDATATAREFA = Campo<TnDateField>(QStringLiteral("DATATAREFA"));
  nClientDataSetSITUACTAREFA = Campo<TnStringField>(QStringLiteral("SITUACTAREFA"), 1, true);
  nClientDataSetVALORMOVIM = Campo<TnMemoField>(QStringLiteral("VALORMOVIM"));
  nClientDataSetOBSERVMOVIM = Campo<TnStringField>(QStringLiteral("OBSERVMOVIM"), 50);
  nClientDataSetCODIGOUSUARIORESP = Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIORESP"));
  nClientDataSetDATAMOVIM = Campo<TnDateField>(QStringLiteral("DATAMOVIM"));
  nClientDataSetCODIGOUSUARIO = Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  nClientDataSetORIGEMDADO = Campo<TnSmallIntField>(QStringLiteral("ORIGEMDADO"));
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoTarefaMovim(ds->Fields(i));

  // A new task code loads that task's extra-field definitions.
  nClientDataSetCODIGOTAREFA->OnChange = [this](TnField *f) { nClientDataSetCODIGOTAREFAChange(f); };

  // The selection is checked against the two DATATAREFA bounds that PegarVerificaSelecao lists.
  DefAdic().VerificaSelecao = PegarVerificaSelecao();
}

// Defined here, where the included npqPowerParam_U.h makes the type owned by FCampos complete.
TnKivDMTarefaMovim::~TnKivDMTarefaMovim() = default;

QString TnKivDMTarefaMovim::PegarVerificaSelecao() {
  return QStringLiteral("DataTarefa_MAIORIGUAL;DataTarefa_MENORIGUAL");
}

QList<TnMenuEntrada> TnKivDMTarefaMovim::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Movimento de Tarefas"),
           .Categoria = QStringLiteral("20 Movimentos\\10 Tarefas"),
           .Indice = 10,
           .ShortCut = scShift + scCtrl + 'M',
           .Imagem = 169,
           .Separador = true,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos\\05 Tarefas")}};
}

QString TnKivDMTarefaMovim::ChavePrimaria() {
  return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTAREFA;DATATAREFA");
}

void TnKivDMTarefaMovim::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  // The provider reads each row whole, memo included, on every database
  // kind, so nothing is left to fetch on demand here.
}

TnFraCtrlPowerParam *TnKivDMTarefaMovim::CtrlHistorico() const { return FCtrlHistorico; }

// ---------------------------------------------------------------- extra fields

QString TnKivDMTarefaMovim::PegarCampoTarefa() {
  // No task gives no definitions, and no query is run.
  if (Vazio(nClientDataSetCODIGOTAREFA))
    return QString();
  const QVariant v = nDMSQLDataSet().PegarValorCampo(
      QStringLiteral("TAREFA"), QStringLiteral("CAMPOTAREFA"), QStringLiteral("CODIGOTAREFA = :pCodigoTarefa"),
      TnParams{{QStringLiteral("pCodigoTarefa"), nClientDataSetCODIGOTAREFA->AsLargeInt()}});
  // A missing task and a null CAMPOTAREFA both give an empty string.
  return v.isValid() && !v.isNull() ? v.toString() : QString();
}

void TnKivDMTarefaMovim::GetHistoricoTarefa(QObject *, QString &texto) {
  // Without a task, texto is left as the caller passed it.
  if (!Vazio(nClientDataSetCODIGOTAREFA))
    texto = PegarCampoTarefa();
}

// The definitions in use: the panel's and the data module's own copy, which
// gives the values their places without a form.
void TnKivDMTarefaMovim::DefinirCampos(const QString &definicoes) {
  // Blank definitions change nothing: the previous object and the panel's definitions stay in
  // place.
  if (definicoes.trimmed().isEmpty())
    return;
  // The panel gets the text even when it equals FDefinicoes, because the panel may have been bound
  // after the last change.
  if (FCtrlHistorico)
    FCtrlHistorico->SetHistorio(definicoes);
  if (definicoes == FDefinicoes)
    return;
  // The new object is built before the swap, so if CriarObjeto throws, FCampos and FDefinicoes
  // keep their old values.
  auto campos = std::make_unique<TnpqPowerParam>();
  campos->CriarObjeto(definicoes);
  FCampos = std::move(campos);
  FDefinicoes = definicoes;
}

void TnKivDMTarefaMovim::nClientDataSetCODIGOTAREFAChange(TnField *) {
  // Imported rows do not reload definitions on each change of the task code.
  if (Importacao() || Vazio(nClientDataSetCODIGOTAREFA))
    return;
  // A task without definitions leaves the previous ones in place.
  DefinirCampos(PegarCampoTarefa());
}

QStringList TnKivDMTarefaMovim::ValoresCampos() {
  // As the panel does when it shows a row: the row's task gives the
  // definitions, unless it has none.
  QString definicoes;
  // definicoes starts empty, so a row without a task reaches DefinirCampos blank and keeps the
  // current definitions.
  GetHistoricoTarefa(this, definicoes);
  DefinirCampos(definicoes);
  // The result always has exactly as many values as there are definitions, padded or cut.
  return nKivSepararValorMovim(nClientDataSetVALORMOVIM->AsString(), FCampos->Count());
}

void TnKivDMTarefaMovim::SetValoresCampos(const QStringList &valores) {
  for (int i = 0; i < valores.size(); ++i)
    if (valores[i].contains(SEPARADOR)) {
      // A position beyond the definitions is named by its 1-based number; a defined one by its
      // caption, or by its alias when it has no caption.
      const TnpqParamItem *item = i < FCampos->Count() ? FCampos->Items(i) : nullptr;
      const QString nome = !item                     ? QString::number(i + 1)
                           : item->Caption().isEmpty() ? item->Alias()
                                                       : item->Caption();
      // Checked here, before nKivMontarValorMovim, so the error is raised on VALORMOVIM and names
      // the extra field rather than its position.
      throw EnField(nClientDataSetVALORMOVIM, nMsg(QStringLiteral("nKivSValorMovimSeparador")), {nome});
    }
  const QString texto = nKivMontarValorMovim(valores);
  // Only an empty list clears the field; a list of empty strings is stored as separators, for
  // example "||".
  if (texto.isEmpty())
    nClientDataSetVALORMOVIM->Clear();
  else
    nClientDataSetVALORMOVIM->SetValue(texto);
}

// ---------------------------------------------------------------- protocol

void TnKivDMTarefaMovim::MostrarAlteracao() {
  // Without a stored form, or while importing, the user and date stamp is not shown.
  if (!Importacao() && PodeConfigurarVisual() && FForm)
    FormatarNomeDataCadastro(nClientDataSetCODIGOUSUARIO, nClientDataSetDATAMOVIM, FForm);
}

void TnKivDMTarefaMovim::DepoisConfigurar(QWidget *form) {
  // Without the inherited call.
  FForm = form;
  // Binding the panel comes before loading definitions, so FCtrlHistorico exists for the calls
  // below.
  VincularPainel(form);
  if (FCtrlHistorico && !Vazio(nClientDataSetCODIGOTAREFA))
    DefinirCampos(PegarCampoTarefa());
  if (FCtrlHistorico)
    FCtrlHistorico->LerCampo();
  if (auto *visual = nFrmVisualDe(form)) {
    // Adds a 300-wide status panel and sets panel 1 to that width, where the stamp shown by
    // MostrarAlteracao appears.
    visual->AdicionarPanelStatus(300);
    visual->nStatusBar()->SetLarguraPanel(1, 300);
    // A saved row shows its new stamp.
    connect(this, &TnDMClientDataSet::RegistroAlterado, visual, [this] {
      if (!nClientDataSet()->EmEdicao())
        MostrarAlteracao();
    });
  }
  MostrarAlteracao();
}

void TnKivDMTarefaMovim::ConfigurarCampo(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarCampo(sender);
  MostrarAlteracao();
  // While editing, both the stamping user and the responsible user are set to the logged-in user,
  // replacing any responsible user already on the row.
  if (nClientDataSet()->EmEdicao()) {
    const int usuario = nDMConexao().CodigoUsuario();
    nClientDataSetCODIGOUSUARIO->SetValue(usuario);
    nClientDataSetCODIGOUSUARIORESP->SetValue(usuario);
  }
}

void TnKivDMTarefaMovim::ConfigurarAutoValor(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  // The stamp is renewed on insert or when something changed; an unchanged edit keeps the old date
  // and user.
  if (nClientDataSet()->State() == dsInsert || HouveAlteracoes()) {
    // The column keeps the day.
    nClientDataSetDATAMOVIM->SetValue(Now().date());
    nClientDataSetCODIGOUSUARIO->SetValue(nDMConexao().CodigoUsuario());
  }
  // Set on every call, so a typed change to an imported row makes it typed (2).
  nClientDataSetORIGEMDADO->SetValue(Importacao() ? ORIGEM_IMPORTADO : ORIGEM_DIGITADO);
}

void TnKivDMTarefaMovim::ValidarDado() {
  // The task's type and its assignment to the establishment are not checked
  // here: movements of any task may be typed.
  TnDMClientDataSet::ValidarDado();
}

// ---------------------------------------------------------------- form

// The parameter panel of VALORMOVIM in place of the field's plain control:
// it shows the extra fields of the row's task and writes their value list
// into the field as the user changes them.
void TnKivDMTarefaMovim::VincularPainel(QWidget *form) {
  // Forms that are not record forms get no panel, and FCtrlHistorico keeps its previous value.
  auto *cad = qobject_cast<TnFrmVisDataSet *>(nFrmVisualDe(form));
  if (!cad)
    return;
  TnFraControleCampo *controle = cad->EdFindFieldControl(QStringLiteral("VALORMOVIM"));
  if (!controle)
    return;
  // A panel from an earlier configure is reused, so configuring the form again does not stack
  // panels.
  TnFraCtrlPowerParam *painel = controle->findChild<TnFraCtrlPowerParam *>();
  if (!painel) {
    painel = new TnFraCtrlPowerParam(controle);
    painel->setObjectName(QStringLiteral("FCtrlHistorico"));
    if (QWidget *editor = controle->Editor()) {
      // The memo editor is hidden and disabled, so only the panel edits VALORMOVIM.
      editor->hide();
      editor->setEnabled(false);
    }
    // In the editor's place, beside its label (not after the message space
    // at the line's far end).
    if (auto *linha = qobject_cast<QBoxLayout *>(controle->layout()))
      linha->insertWidget(qMax(0, linha->indexOf(controle->Editor())), painel, 2);
    else if (QLayout *lay = controle->layout())
      lay->addWidget(painel);
    painel->setMinimumHeight(120);
    painel->SetTextoVazio(QStringLiteral("Sem campos de movimento: eles são os da tarefa informada "
                                         "(\"Detalhe Tarefa\" no Cadastro de Tarefas)."));
  }
  FCtrlHistorico = painel;
  painel->SetCampo(nClientDataSetVALORMOVIM);
  // The panel gets its definitions from the row's task through GetHistoricoTarefa.
  painel->SetOnGetHistorico([this](QObject *sender, QString &texto) { GetHistoricoTarefa(sender, texto); });

  // The row's values (and its task's definitions) each time the row changes.
  auto gravando = std::make_shared<bool>(false);
  connect(this, &TnDMClientDataSet::RegistroAlterado, painel, [this, painel, gravando] {
    if (*gravando || !painel->Campo())
      return;
    painel->LerCampo();
    // The definitions the panel has just read become the data module's, so ValoresCampos and the
    // panel use the same definitions.
    DefinirCampos(painel->Historio());
  });
  // A value the user changed goes into the field at once; the register
  // enters edit first, as for any other control.
  connect(painel, &TnFraCtrlPowerParam::ValorAlterado, cad, [this, cad, controle, painel, gravando] {
    if (*gravando)
      return;
    *gravando = true;
    // Executar returns whether the call succeeded; that result is used below for the post.
    cad->Executar([&] {
      TnClientDataSet *ds = nClientDataSet();
      if (!ds->EmEdicao()) {
        // The control's own start-edit handler is preferred, so the register enters edit as it
        // does for a typed field.
        if (controle->OnIniciarEdicao)
          controle->OnIniciarEdicao();
        else
          ds->Edit();
      }
      painel->GravarCampo();
    });
    *gravando = false;
  });
  // Saving sends what is still typed in the panel first.
  auto gravar = std::make_shared<TnOnExecute>();
  // If the panel is destroyed, saving skips it and only runs the previous post.
  QPointer<TnFraCtrlPowerParam> alvo = painel;
  *gravar = cad->SubstituirHandler(QStringLiteral("actDataSetPost"), [this, cad, alvo, gravar](TnAction *sender) {
    // When saving the panel's typed values fails, the record is not posted.
    if (alvo && !cad->Executar([alvo] { alvo->Painel()->Salvar(); }))
      return;
    // There may be no previous handler to call.
    if (*gravar)
      (*gravar)(sender);
  });
}

namespace {
// Registers the class under CLASSE_DMTAREFAMOVIM during static initialization.
TnRegistroUnidade RegistroKivDMTarefaMovim{nClasse<TnKivDMTarefaMovim>(CLASSE_DMTAREFAMOVIM)};
} // namespace
