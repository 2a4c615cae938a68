/*
 * The constructor sets the query and key order, and nKivCamposAtaSocio declares the fields and
 * gives each its entry from CamposAtaSocio. DepoisConfigurar fits the first visual form with the
 * move buttons, the formula button and menus filled from the static catalogue. MenuItemClick and
 * Mover are what those controls call. The two PostgreSQL hooks strip NUL characters from the
 * minute text, once when the row is posted and again for each change the provider writes. FForm
 * and the QPointer menus carry the state between configuration and the later clicks.
 */
#include "nKivDMAtaSocio_U.h"

#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmVisDataSet_U.h"
#include "nFuncoes_U.h"
#include "nKivCampos_U.h"
#include "nKivTextoRico_U.h"
#include "nMoverRegistro_U.h"
#include "nProvider_U.h"
#include "nRegistro_U.h"
#include "nRichEdit_U.h"
#include "nTnControle_U.h"
#include "nFraControle_U.h"

#include <QKeySequence>
#include <QMenu>
#include <QToolBar>

namespace {

// The rich-text column is named in one place and used for declaring the field, finding its control
// and stripping NULs.
const QString CAMPO_TEXTO = QStringLiteral("DETALHEATASOCIO");

// A function-local static is built once, on first call, and each entry maps a column to a
// dictionary name and a lambda that adjusts its definition.
const TnTabelaCampos &CamposAtaSocio() {
  static const TnTabelaCampos tabela{
      {QStringLiteral("CODIGOEMPRESA"), nKivCodigoRequerido(QStringLiteral("CODIGOEMPRESA"))},
      {QStringLiteral("DATAATASOCIO"), {QStringLiteral("DICDATAMESANO"), [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Período");
         d.Hint = QStringLiteral("Informe o período para impressão da ata");
         d.Requerido = true;
       }}},
      {QStringLiteral("SEQATASOCIO"), {QStringLiteral("SEQSMALLINT"), [](TnFieldDefinicao &d) {
         d.Hint = QStringLiteral("Informe o número da sequência para impressão da ata");
         d.Requerido = true;
         d.Digitos = 4;
       }}},
      {QStringLiteral("DESCRATASOCIO"), {{}, [](TnFieldDefinicao &d) {
         d.Label = QStringLiteral("Descrição");
         d.Hint = QStringLiteral("Informe uma descrição para identificar a ata");
         d.Requerido = true;
         d.Tamanho = 50;
       }}},
      {QStringLiteral("DETALHEATASOCIO"), {QStringLiteral("DETALHNOTAEXPLICA"), [](TnFieldDefinicao &d) {
         d.Hint = QStringLiteral("Texto da ata");
         d.Requerido = true;
         d.TipoControle = ntcRichEditEditor;
       }}},
  };
  return tabela;
}

// An item has no children, a separator has an empty caption and the flag set, and a group carries
// its children. Since Grupo() only tests for children, a group built with an empty list would act
// as a plain item.
TnItemFormula Item(const QString &caption) { return {caption, {}, false}; }
TnItemFormula Separador() { return {QString(), {}, true}; }
TnItemFormula Grupo(const QString &caption, QList<TnItemFormula> itens) { return {caption, std::move(itens), false}; }

// The company's data: groups of "@var(buxEMP;n)", numbered on from group to
// group.
QList<TnItemFormula> FormulasEmpresa() {
  // The names are UTF-8 literals, converted with fromUtf8 when the captions are built.
  const QList<std::pair<const char *, QList<const char *>>> grupos = {
      {"Razão Social",
       {"Código Empresa", "Código Estabelecimento", "Nome Empresa", "Nome Estabelecimento", "Nome Fantasia"}},
      {"Endereço",
       {"Logradouro Endereço", "Endereço", "Número Endereço", "Complemento Endereço", "Bairro",
        "Data Alteração Endereço", "Estado", "Nome Estado", "Código Município", "Nome do Município ", "Cep",
        "DDD Telefone", "Telefone", "DDD Fax", "Fax", "Caixa Postal", "Estado Caixa Postal", "Cep Caixa Postal",
        "E-mail", "Página Internet"}},
      {"Inscrições e Atividades",
       {"CNPJ/CPF/CNO", "Inscrição Federal", "Inscrição Estadual", "Inscrição Municipal", "Tipo Registro",
        "Número Registro", "Data Registro", "Observação Registro", "Código Atividade Federal", "Atividade Federal",
        "Código Natureza Jurídica", "Natureza Jurídica", "Código Atividade Estadual", "Atividade Estadual",
        "Data Inicio Atividades", "Código Atividade Municipal", "Atividade Municipal"}},
      {"Contabilidade", {"Exercício Social Inicial", "Exercício Social Final"}},
      {"Contador Fiscal",
       {"Código Contador", "Nome Contador", "CNPJ/CPF", "Inscrição Federal", "CRC", "Título Profissional"}},
      {"Contador Responsável Federal",
       {"Código Contador", "Nome Contador", "CNPJ/CPF", "Inscrição Federal", "CRC", "Título Profissional",
        "Código Sócio"}},
      {"Sócio Responsável Federal", {"Nome Sócio", "CNPJ/CPF", "Inscrição Federal", "Cargo"}},
      {"Enquadramento", {"Enquadramento Junta Comercial"}},
      {"Sócios", {"Capital Social", "Valor Nominal das Cotas"}},
  };
  QList<TnItemFormula> r;
  // n is never reset between groups, so each number is the item's place in the whole list, from 1
  // to 64. "Razão Social" takes 1–5 and "Endereço" starts at 6 with "@var(buxEMP;6) - Logradouro
  // Endereço", so inserting an item mid-list renumbers every later one.
  int n = 0;
  for (const auto &[grupo, itens] : grupos) {
    QList<TnItemFormula> g;
    for (const char *descr : itens)
      g << Item(QStringLiteral("@var(buxEMP;%1) - %2").arg(++n).arg(QString::fromUtf8(descr)));
    r << Grupo(QString::fromUtf8(grupo), g);
  }
  return r;
}

// Every item caption reads placeholder, " - ", description, which is the shape MenuItemClick
// splits at its first "-".
QList<TnItemFormula> CriarFormulas() {
  return {
      Grupo(QStringLiteral("Empresa"), FormulasEmpresa()),
      Grupo(QStringLiteral("Contábeis"),
            {Item(QStringLiteral("@var(buxSan;nConta;nMesRef;nFilial) - Valor Saldo Anterior")),
             Item(QStringLiteral("@var(buxDeb;nConta;nMesRef;nFilial) - Valor Débito")),
             Item(QStringLiteral("@var(buxCre;nConta;nMesRef;nFilial) - Valor Crédito")),
             Item(QStringLiteral("@var(buxMov;nConta;nMesRef;nFilial) - Valor Movimentação")),
             Item(QStringLiteral("@var(buxSat;nConta;nMesRef;nFilial) - Valor Saldo Atual")), Separador(),
             Item(QStringLiteral("@var(buxClas;nConta) - Classificação")),
             Item(QStringLiteral("@var(buxTipo;nConta) - Tipo Conta")),
             Item(QStringLiteral("@var(buxDesc;nConta) - Descrição")),
             Item(QStringLiteral("@var(buxDta;nMesRef) - Data entre Data Inicial e Data Final"))}),
      Grupo(QStringLiteral("Outras"),
            {Item(QStringLiteral("@var(buxSocios) - Sócios e Informações da Participação")),
             Item(QStringLiteral("@var(buxReplicacao;nClassif;nTipoValor;nMesRef;nFilial) - Replicar Contas "
                                 "Contábeis")),
             Separador(), Item(QStringLiteral("@var(qevVDataExtenso;nDataRef) - Escrever Data por Extenso")),
             Item(QStringLiteral("@var(qevVFormatZero;nValor;nCasas) - Formatar Valor com Zeros a Esquerda"))}),
  };
}

} // namespace

const QList<TnItemFormula> &TnKivDMAtaSocio::Formulas() {
  // Built once, on the first call, so both menus and every form read the same list.
  static const QList<TnItemFormula> formulas = CriarFormulas();
  return formulas;
}

TnKivDMAtaSocio::TnKivDMAtaSocio(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOEMPRESA,t_t. DATAATASOCIO,t_t. SEQATASOCIO,t_t. DESCRATASOCIO,"
                                    "t_t. DETALHEATASOCIO from ATASOCIO t_t ORDER BY t_t.CODIGOEMPRESA,t_t. "
                                    "DATAATASOCIO,t_t. SEQATASOCIO"));
  ds->SetCaption(QStringLiteral("Atas Sócios"));
  ds->SetCadCons(QStringLiteral("nKivDCAtaSocio"));
  ds->Relatorios << QStringLiteral("nKivRRAtaSocio");
  ds->PodeAlterarChave = false;
  // The register passes true and so includes the memo column; the shared routine leaves it out
  // when given false.
  nKivCamposAtaSocio(this, true);
  // The order and key columns repeat the query's ORDER BY and ChavePrimaria.
  DefAdic().Ordem = QStringLiteral("CODIGOEMPRESA, DATAATASOCIO, SEQATASOCIO");
  DefAdic().Atributos = QStringLiteral("CODIGOEMPRESA, DATAATASOCIO, SEQATASOCIO, DESCRATASOCIO, DETALHEATASOCIO");
}

void nKivCamposAtaSocio(TnDMClientDataSet *dm, bool comTexto) {
  dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  dm->Campo<TnDateField>(QStringLiteral("DATAATASOCIO"));
  dm->Campo<TnSmallIntField>(QStringLiteral("SEQATASOCIO"));
  dm->Campo<TnStringField>(QStringLiteral("DESCRATASOCIO"), 50);
  // The memo is declared only with comTexto; the loop below covers whatever was declared, so the
  // table's text entry goes unused without it.
  if (comTexto)
    nKivTextoRicoNaLista(dm->Campo<TnMemoField>(CAMPO_TEXTO));
  TnClientDataSet *ds = dm->nClientDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    nDefinirCampo(ds->Fields(i), CamposAtaSocio());
}

QList<TnMenuEntrada> TnKivDMAtaSocio::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Atas Reuniões dos Sócios"),
           .Categoria = QStringLiteral("10 Cadastros\\70 Controle de Atas"),
           .Indice = 10,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("01 Cadastros\\100 Controle de Atas"),
           .IndiceForm = 1}};
}

QString TnKivDMAtaSocio::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;DATAATASOCIO;SEQATASOCIO"); }

// Each getter reads a QPointer, so it returns null until DepoisConfigurar creates the object and
// null again after that object is deleted.
QMenu *TnKivDMAtaSocio::nPopupMenu() const { return FPopupMenu; }
QMenu *TnKivDMAtaSocio::nPopupMenuMemo() const { return FPopupMenuMemo; }
TnAction *TnKivDMAtaSocio::ToolButtonFormulas() const { return FToolButton; }

void TnKivDMAtaSocio::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  auto *visual = qobject_cast<TnFrmVisDataSet *>(form);
  // Only the first TnFrmVisDataSet form is fitted, and any other form gets just the base
  // configuration. Because FForm is a QPointer, a new form is fitted again once the previous one
  // is destroyed.
  if (!visual || FForm)
    return;
  FForm = visual;
  // mover yields one handler per direction, and each runs Mover through the form's Executar.
  auto mover = [this, visual](const QString &direcao) {
    return [this, visual, direcao](TnAction *) { visual->Executar([this, direcao] { Mover(direcao); }); };
  };
  // The names are the actions'; the buttons read as words.
  visual
      ->CriarToolButton(QStringLiteral("MoverAcima"), QStringLiteral("Reordenar sequência, mover ata para cima"), 153,
                        mover(QStringLiteral("acima")), scCtrl + vkUp, true)
      ->SetCaption(QStringLiteral("Mover Acima"));
  visual
      ->CriarToolButton(QStringLiteral("MoverAbaixo"), QStringLiteral("Reordenar sequência, mover ata para baixo"),
                        154, mover(QStringLiteral("abaixo")), scCtrl + vkDown, false)
      ->SetCaption(QStringLiteral("Mover Abaixo"));
  // vkF1 + 5 is the key the header documents as F6.
  FToolButton = visual->CriarToolButton(
      QStringLiteral("Formulas"), QStringLiteral("Adicionar fórmulas"), 7,
      [this, visual](TnAction *) {
        visual->CheckMenuDropdown(FToolButton);
        // A form too narrow for the whole tool bar hides the button: the
        // catalogue drops down under the tool bar then.
        if (FPopupMenu && !FPopupMenu->isVisible()) {
          QToolBar *barra = visual->nToolBar();
          // The menu opens at the tool bar's bottom-left corner, mapped to screen coordinates.
          FPopupMenu->popup(barra->mapToGlobal(QPoint(0, barra->height())));
        }
      },
      vkF1 + 5, true);
  FToolButton->SetCaption(QStringLiteral("Fórmulas"));

  // The catalogue, once in each menu; the menus live with the form.
  auto preencher = [this](QMenu *menu) {
    // The std::function lets the lambda call itself for nested groups. It captures by reference,
    // so it is valid only while preencher runs.
    std::function<void(QMenu *, const QList<TnItemFormula> &)> adicionar = [&](QMenu *m,
                                                                              const QList<TnItemFormula> &itens) {
      for (const TnItemFormula &item : itens) {
        if (item.Separador)
          m->addSeparator();
        else if (item.Grupo())
          adicionar(m->addMenu(item.Caption), item.Itens);
        else
          m->addAction(item.Caption, this, [this, caption = item.Caption] { MenuItemClick(caption); });
      }
    };
    adicionar(menu, Formulas());
  };
  // Parented to the form, the menu is deleted with it, and the QPointer then reads null.
  FPopupMenu = new QMenu(visual);
  FPopupMenu->setObjectName(QStringLiteral("nPopupMenu"));
  preencher(FPopupMenu);
  visual->DefinirMenuDropdown(FToolButton, FPopupMenu);

  // Without a text control, or with an editor that is not a TnRichEdit, the memo menu is never
  // built and FPopupMenuMemo stays null; the buttons above remain.
  TnFraControleCampo *controle = visual->EdFindFieldControl(CAMPO_TEXTO);
  auto *rich = controle ? qobject_cast<TnRichEdit *>(controle->Editor()) : nullptr;
  if (!rich)
    return;
  FPopupMenuMemo = new QMenu(visual);
  FPopupMenuMemo->setObjectName(QStringLiteral("nPopupMenuMemo"));
  preencher(FPopupMenuMemo);
  QMenu *m = FPopupMenuMemo;
  // The edit actions follow the catalogue because this menu replaces the editor's own context
  // menu.
  m->addSeparator();
  m->addAction(QStringLiteral("Desfazer"), QKeySequence::Undo, rich, &TnRichEdit::Desfazer);
  m->addSeparator();
  m->addAction(QStringLiteral("Recortar"), QKeySequence::Cut, rich, &TnRichEdit::Recortar);
  m->addAction(QStringLiteral("Copiar"), QKeySequence::Copy, rich, &TnRichEdit::Copiar);
  m->addAction(QStringLiteral("Colar"), QKeySequence::Paste, rich, &TnRichEdit::Colar);
  m->addSeparator();
  m->addAction(QStringLiteral("Selecionar tudo"), QKeySequence::SelectAll, rich, &TnRichEdit::SelecionarTudo);
  rich->SetMenuContexto(FPopupMenuMemo);
}

void TnKivDMAtaSocio::MenuItemClick(const QString &caption) {
  QString resto = caption;
  // Only the first "-" counts. "@var(buxSan;nConta;nMesRef;nFilial) - Valor Saldo Anterior" yields
  // the placeholder alone, so hyphens in descriptions such as "E-mail" do no harm, but a "-"
  // inside a placeholder would cut it short.
  QString formula = PegarProximoToken(resto, QStringLiteral("-")).trimmed();
  formula.remove(QLatin1Char('&'));
  if (formula.isEmpty())
    return;
  TnClientDataSet *ds = nClientDataSet();
  // The row goes into edit before the form check, so the inserted text lands in a record being
  // edited.
  if (!ds->EmEdicao())
    ds->Edit();
  if (!FForm)
    return;
  if (TnFraControleCampo *controle = FForm->EdFindFieldControl(CAMPO_TEXTO))
    controle->InserirTexto(formula);
}

bool TnKivDMAtaSocio::Mover(const QString &direcao) {
  TnClientDataSet *ds = nClientDataSet();
  // The check comes before MoverRegistro, so unposted changes are never mixed with the reordering.
  if (ds->EmEdicao())
    throw EnErro(QStringLiteral("É necessário gravar o registro antes."));
  return MoverRegistro(direcao, ds, QStringLiteral("DATAATASOCIO"));
}

namespace {
// The text without NUL characters; false when it had none.
bool SemNul(QVariant &valor) {
  // A null value is left as it is and reports false, so it never turns into an empty string.
  if (valor.isNull())
    return false;
  QString texto = valor.toString();
  if (!texto.contains(QChar(0)))
    return false;
  // Example: "ab\0c" becomes "abc"; remove changes texto, which then replaces valor.
  valor = texto.remove(QChar(0));
  return true;
}
} // namespace

void TnKivDMAtaSocio::nClientDataSetBeforePost(TnClientDataSet *dataSet) {
  // The base hook runs first, and the NUL stripping follows it.
  TnDMClientDataSet::nClientDataSetBeforePost(dataSet);
  // The row kept on screen holds the text as it is stored, so that a later
  // change of it finds the stored row.
  if (nDataSetProvider()->Conexao().PegarTipoCon() != PostgreSQL)
    return;
  TnField *texto = dataSet->FieldByName(CAMPO_TEXTO);
  QVariant valor = texto->Value();
  // The field is written only when something was removed, so an unchanged text is not set again.
  if (SemNul(valor))
    texto->SetValue(valor);
}

void TnKivDMAtaSocio::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta,
                                                         TnUpdateKind tipo, bool &aplicado) {
  TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
  // Deletes write no text, so only inserts and updates are cleaned.
  if (tipo == ukDelete || sender->Conexao().PegarTipoCon() != PostgreSQL)
    return;
  const int i = delta.Indice(CAMPO_TEXTO);
  // The bounds test skips the change when the column's index is negative or beyond the new values.
  if (i >= 0 && i < delta.Novos.size())
    SemNul(delta.Novos[i]);
}

namespace {
// Pairs the register class with its name string at static initialization.
TnRegistroUnidade RegistroKivDMAtaSocio{nClasse<TnKivDMAtaSocio>(QStringLiteral("TnKivDMAtaSocio"))};
} // namespace
