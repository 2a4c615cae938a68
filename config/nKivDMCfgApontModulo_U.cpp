/*
 * Implements the subdivision check list and the register of appointment-count configurations.
 * TnKivCheckListApont stores no ticks: each read parses the MODULOSUBDIVISAO text and each change
 * rewrites it. The constructor builds the fields. DepoisConfigurar, run per form, creates the
 * check list once, links it to the form's list box, sizes it and creates both details. ClickCheck
 * unticks exclusive partners, and ValidarDado refuses a record holding both codes of a pair.
 */
#include "nKivDMCfgApontModulo_U.h"
#include "nAction_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivPkPbCfgComum_U.h"
#include "nMensagens_U.h"
#include "nFraControle_U.h"
#include "nTnControle_U.h"
#include "nFrmVisDataSet_U.h"
#include <QListWidget>

// ---------------------------------------------------------------- check list

TnKivCheckListApont::TnKivCheckListApont(TnField *campo, QObject *owner) : QObject(owner), FCampo(campo) {
  // Captions and values are copied once, here, from the field's value list, and both lists share
  // one index per item.
  const TnFieldDefinicao &d = campo->Definicao();
  FTextos = d.Captions();
  FValores = d.Valores();
}

// Splits the field text on ';', drops empty and blank pieces and trims the rest; e.g. '45;
// 46;;120' gives 45, 46 and 120.
QStringList TnKivCheckListApont::Codigos() const {
  QStringList c;
  for (const QString &v : FCampo->AsString().split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!v.trimmed().isEmpty())
      c << v.trimmed();
  return c;
}

bool TnKivCheckListApont::Checked(int indice) const {
  // Reparses the field on each call. An index of -1, as IndiceDoValor returns for an unknown code,
  // is never ticked.
  return indice >= 0 && indice < Count() && Codigos().contains(FValores[indice]);
}

void TnKivCheckListApont::SetChecked(int indice, bool marcado) {
  // Returns without editing when the index is out of range or the item already has the wanted
  // state.
  if (indice < 0 || indice >= Count() || Checked(indice) == marcado)
    return;
  QStringList codigos = Codigos();
  if (marcado)
    codigos << FValores[indice];
  else
    codigos.removeAll(FValores[indice]);
  // Listed codes in list order; a code the list does not know stays, after them.
  QStringList texto;
  // Example with list values 10, 45, 46: field text '46;99', ticking 10, becomes '10;46;99'.
  for (const QString &v : std::as_const(FValores))
    if (codigos.contains(v))
      texto << v;
  for (const QString &c : std::as_const(codigos))
    if (!FValores.contains(c))
      texto << c;
  // The field's data set is taken as a TnClientDataSet. Edit runs only when no edit is in
  // progress.
  auto *ds = static_cast<TnClientDataSet *>(FCampo->DataSet());
  if (!ds->EmEdicao())
    ds->Edit();
  // Unticking the last item clears the field rather than writing an empty text.
  if (texto.isEmpty())
    FCampo->Clear();
  else
    FCampo->SetAsString(texto.join(QLatin1Char(';')));
}

// Out-of-range indices are ignored without calling the handler. The handler sees the state after
// the flip.
void TnKivCheckListApont::ClickItem(int indice) {
  if (indice < 0 || indice >= Count())
    return;
  SetChecked(indice, !Checked(indice));
  if (OnClickCheck)
    OnClickCheck(this, indice);
}

// ---------------------------------------------------------------- register

namespace {
// Subdivisions that exclude each other.
struct TnParExclusivo {
  const char *Primeiro;
  const char *Segundo;
};
// Order in which a click unticks the partner.
const TnParExclusivo ParesClique[] = {{"45", "46"}, {"60", "61"}, {"61", "67"}, {"120", "121"}};
// Order and messages of the check before a post.
struct TnParValidacao {
  const char *Primeiro;
  const char *Segundo;
  const char *Mensagem;
};
// The same four pairs as ParesClique, with 45/46 listed as 46 then 45. The first pair found with
// both codes ticked decides the message key given to nMsg.
const TnParValidacao ParesValidacao[] = {
    {"46", "45", "nKivSCfgApontProdutoExclusivo"},
    {"60", "61", "nKivSCfgApontAtivoProcessadaExclusivo"},
    {"61", "67", "nKivSCfgApontProcessadaComplExclusivo"},
    {"120", "121", "nKivSCfgApontProtocoloExclusivo"},
};

// False for a code the list does not hold, since IndiceDoValor gives -1 and Checked rejects it.
bool marcado(const TnKivCheckListApont *lista, const QString &codigo) {
  return lista->Checked(lista->IndiceDoValor(codigo));
}

// Takes the DICSIMNAO dictionary definition first, then sets label, required flag and hint over
// it.
void simNao(TnField *campo, const QString &label, const QString &hint) {
  PegarDefinicao(campo, QStringLiteral("DICSIMNAO"));
  TnFieldDefinicao &d = campo->Definicao();
  d.Label = label;
  d.Requerido = true;
  d.Hint = hint;
}

// A multi-select link to another class by a key field, validated by the same nKivChecarSelecaoCabe
// as MODULOSUBDIVISAO.
void selecaoMultipla(TnField *campo, const QString &label, const QString &classe, const QString &chave,
                     const QString &hint) {
  TnFieldDefinicao &d = campo->Definicao();
  d.Label = label;
  d.TipoControle = ntcLink;
  d.LinkClasse = classe;
  d.LinkChave = chave;
  d.SelecaoMultipla = true;
  d.Hint = hint;
  campo->OnValidate = nKivChecarSelecaoCabe;
}
} // namespace

TnKivDMCfgApontModulo::TnKivDMCfgApontModulo(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOCFGAPONT,t_t.DESCRCFGAPONT,t_t.MODULOSUBDIVISAO,t_t.CONTARPARTDOBRADA,t_t.CONTARLCTOGER,"
      "t_t.CONSOLIDCONTACAIXA,t_t.CODIGOTIPOCALC,t_t.CODIGOTIPOCONTR,t_t.DETALHARESTAB from CFGAPONTMODULO t_t "
      "ORDER BY t_t.CodigoCfgApont"));
  ds->SetCaption(QStringLiteral("Configuração Apontamentos"));
  ds->SetCadCons(QStringLiteral("nKivDCCfgApontModulo"));
  ds->PodeAlterarChave = false;

  TnField *codigo = Campo<TnIntegerField>(QStringLiteral("CODIGOCFGAPONT"));
  PegarDefinicao(codigo, QStringLiteral("CODIGOCFGAPONT"));
  codigo->Definicao().Requerido = true;
  codigo->Definicao().AutoIncrementar = true;
  codigo->Definicao().Digitos = 9;

  TnField *descr = Campo<TnStringField>(QStringLiteral("DESCRCFGAPONT"), 50);
  descr->Definicao().Label = QStringLiteral("Descrição");
  descr->Definicao().Requerido = true;
  descr->Definicao().Hint = QStringLiteral("Informe a descrição da configuração");

  // Kept for the check list and for the exclusive-pair error. Its 120 characters bound the text of
  // the joined codes.
  FModuloSubdivisao = Campo<TnStringField>(QStringLiteral("MODULOSUBDIVISAO"), 120);
  TnFieldDefinicao &dm = FModuloSubdivisao->Definicao();
  dm.Label = QStringLiteral("Módulo/Subdivisões");
  dm.Requerido = true;
  dm.TipoControle = ntcCheckListBox;
  dm.SetListaValores(nKivListaSubdivisoes());
  dm.Hint = QStringLiteral("Informe quais os lançamentos de cada módulo que deseja contar");
  FModuloSubdivisao->OnValidate = nKivChecarSelecaoCabe;

  simNao(Campo<TnStringField>(QStringLiteral("CONTARPARTDOBRADA"), 1, true),
         QStringLiteral("Partida Dobrada Contabilidade Conta Dois"),
         QStringLiteral("Informe se partida dobrada da contabilidade conta dois"));
  simNao(Campo<TnStringField>(QStringLiteral("CONTARLCTOGER"), 1, true),
         QStringLiteral("Contar Lançamentos Gerenciais"),
         QStringLiteral("Informe se deseja contar os lançamentos gerenciais"));
  TnField *consolida = Campo<TnStringField>(QStringLiteral("CONSOLIDCONTACAIXA"), 1, true);
  simNao(consolida, QStringLiteral("Considerar Consolida Conta Caixa"),
         QStringLiteral("Informe se consolida conta caixa na geração dos apontamentos"));
  // Set after simNao so the combo box applies over the DICSIMNAO definition. The other yes/no
  // fields keep that definition's control.
  consolida->Definicao().TipoControle = ntcComboBox;
  selecaoMultipla(Campo<TnStringField>(QStringLiteral("CODIGOTIPOCALC"), 20), QStringLiteral("Tipo Cálculo"),
                  QStringLiteral("nVuqDCTipoCalculo"), QStringLiteral("CODIGOTIPOCALC"),
                  QStringLiteral("Informe o filtro do tipo de cálculo"));
  selecaoMultipla(Campo<TnStringField>(QStringLiteral("CODIGOTIPOCONTR"), 20), QStringLiteral("Tipo Contrato"),
                  QStringLiteral("nVuqDCTipoContrato"), QStringLiteral("CODIGOTIPOCONTR"),
                  QStringLiteral("Informe o filtro do tipo de contrato"));
  simNao(Campo<TnStringField>(QStringLiteral("DETALHARESTAB"), 1, true), QStringLiteral("Detalhar Filial"),
         QStringLiteral("Informe se deseja detalhar os apontamentos por filial"));

}

// In npmnKiv it gets a menu under 50 Configurações and its form under 10 Configurações. In npmnQev
// it creates no menu and skips right control.
QList<TnMenuEntrada> TnKivDMCfgApontModulo::EntradasMenu() {
  const QString caption = QStringLiteral("Configuração Apontamentos");
  return {{.Modulo = npmnKiv,
           .Caption = caption,
           .Categoria = QStringLiteral("50 Configurações"),
           .Indice = 20,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("10 Configurações"),
           .IndiceForm = 1},
          {.Modulo = npmnQev,
           .Caption = caption,
           .Categoria = QStringLiteral("10 Configurações\\40 Kiveral"),
           .Indice = 20,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true}};
}

void TnKivDMCfgApontModulo::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  auto *frm = qobject_cast<TnFrmVisDataSet *>(form);
  // Created only on the first configuration, with or without a form, and owned by this data
  // module. Because FCheckList is a QPointer, a destroyed list is made again. Only the form
  // present at creation gets its list box linked.
  if (!FCheckList) {
    FCheckList = new TnKivCheckListApont(FModuloSubdivisao, this);
    // Any handler already on the check list is saved so ClickCheck runs it first.
    FOnClickCheck = FCheckList->OnClickCheck;
    FCheckList->OnClickCheck = [this](TnKivCheckListApont *sender, int indice) { ClickCheck(sender, indice); };
    if (frm)
      LigarCheckListForm(frm);
  }
  // Every subdivision shows without scrolling.
  FCheckList->SetHeight(FCheckList->ItemHeight() * FCheckList->Count() + 9);
  // The new height reaches the form only when the list box's parent is a TnFraControleCampo.
  if (FListaForm)
    if (auto *controle = qobject_cast<TnFraControleCampo *>(FListaForm->parentWidget()))
      controle->SetAlturaLista(FCheckList->Height());

  nClientDataSet()->AutoInsert = false;
  // With a form, each detail is created through it and its data module is taken from the new form.
  // Without a form, the data modules are created alone. The QPointer checks create each detail
  // only while none is held.
  if (frm) {
    if (!FDetalheData)
      FDetalheData = DetalheDoForm(frm->CriarDetalhe(QStringLiteral("TnKivDMCfgApontModuloData"),
                                                     QStringLiteral("CodigoCfgApont")));
    if (!FDetalheDet)
      FDetalheDet = DetalheDoForm(frm->CriarDetalhe(QStringLiteral("TnKivDMCfgApontModuloDet"),
                                                    QStringLiteral("CodigoCfgApont")));
    return;
  }
  if (!FDetalheData)
    FDetalheData = CriarDetalheDM(QStringLiteral("TnKivDMCfgApontModuloData"), QStringLiteral("CodigoCfgApont"));
  if (!FDetalheDet)
    FDetalheDet = CriarDetalheDM(QStringLiteral("TnKivDMCfgApontModuloDet"), QStringLiteral("CodigoCfgApont"));
}

// Null when the widget is not a TnFrmVisDataSet, which leaves the detail pointer empty so a later
// configuration tries again.
TnDMClientDataSet *TnKivDMCfgApontModulo::DetalheDoForm(QWidget *form) {
  auto *frm = qobject_cast<TnFrmVisDataSet *>(form);
  return frm ? frm->DMCad() : nullptr;
}

// Returns unlinked when the form has no MODULOSUBDIVISAO control or its editor is not a
// QListWidget. FListaForm then stays null and the height is not passed on.
void TnKivDMCfgApontModulo::LigarCheckListForm(TnFrmVisDataSet *frm) {
  TnFraControleCampo *controle = frm->EdFindFieldControl(QStringLiteral("MODULOSUBDIVISAO"));
  auto *lista = controle ? qobject_cast<QListWidget *>(controle->Editor()) : nullptr;
  if (!lista)
    return;
  FListaForm = lista;
  if (lista->count() > 0)
    FCheckList->SetItemHeight(lista->sizeHintForRow(0));
  // The control has written the ticks into the field; the clicked item is
  // the list's current one. The partners unticked by ClickCheck show again.
  connect(controle, &TnFraControleCampo::Gravado, this, [this](TnFraControleCampo *sender) {
    if (!FCheckList || !FListaForm)
      return;
    const int indice = FListaForm->currentRow();
    // -1 means the list box has no current row, so there is no clicked item.
    if (indice < 0)
      return;
    // The field already holds the new ticks, so ClickCheck reads the item's state after the click.
    ClickCheck(FCheckList, indice);
    sender->Carregar();
  });
}

void TnKivDMCfgApontModulo::ClickCheck(TnKivCheckListApont *sender, int indice) {
  if (FOnClickCheck)
    FOnClickCheck(sender, indice);
  const QString clicado = sender->Valor(indice);
  const bool agoraMarcado = sender->Checked(indice);
  // A ticked item unticks its partner; unticking changes nothing else.
  for (const TnParExclusivo &par : ParesClique) {
    // A pair matches on either side. Ticking 61 unticks 60 through the first pair and 67 through
    // the second, while ticking 60 unticks only 61. SetChecked calls no handler, so the unticking
    // does not cascade.
    const QString primeiro = QString::fromLatin1(par.Primeiro), segundo = QString::fromLatin1(par.Segundo);
    if (clicado == primeiro && agoraMarcado)
      sender->SetChecked(sender->IndiceDoValor(segundo), false);
    else if (clicado == segundo && agoraMarcado)
      sender->SetChecked(sender->IndiceDoValor(primeiro), false);
  }
}

void TnKivDMCfgApontModulo::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  // Only a record edited on its form is checked.
  if (!FCheckList)
    return;
  // FCheckList exists once DepoisConfigurar has run, form or not. Pairs are tried in table order;
  // e.g. 60, 61 and 67 all ticked fail on the 60/61 pair.
  for (const TnParValidacao &par : ParesValidacao)
    if (marcado(FCheckList, QString::fromLatin1(par.Primeiro)) &&
        marcado(FCheckList, QString::fromLatin1(par.Segundo)))
      throw EnField(FModuloSubdivisao, nMsg(QString::fromLatin1(par.Mensagem)));
}

namespace {
TnRegistroUnidade RegistroKivDMCfgApontModulo{nClasse<TnKivDMCfgApontModulo>(QStringLiteral("TnKivDMCfgApontModulo"))};
} // namespace
