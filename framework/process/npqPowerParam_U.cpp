/*
 * Keeps a process's parameters as a list of items. Each item wraps a control frame that holds the
 * value and its enabled, read-only and visible state, while the item keeps definition data such as
 * hint, position, dictionary entry, link and expressions. Changes flow from the frame's Alterado
 * signal through the set's Alterou, which emits ParamChange and feeds the expression engine unless
 * the load counter is raised. Values given for aliases not yet declared wait in a side map until
 * Add declares them. GravarObjeto writes the set as JSON; CriarObjeto reads it into a scratch set
 * and replaces the current items only when the whole text was valid.
 */
#include "npqPowerParam_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nExpressao_U.h"
#include "nTnControle_U.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <memory>

// The alias is copied when the error is built, so Alias() does not depend on the item pointer
// later; a null item gives an empty alias.
EnParam::EnParam(TnpqParamItem *item, const QString &mensagem)
    : EnErro(mensagem), FItem(item), FAlias(item ? item->Alias() : QString()) {}

// ---------------------------------------------------------------- item

TnpqParamItem::TnpqParamItem(TnpqPowerParam *owner, const QString &alias)
    : QObject(owner), FOwner(owner), FAlias(alias), FControle(new TnFraControle(ntcEdit, this)) {
  FControle->SetItem(this);
  // Every change reported by the frame is routed to the owning set, which decides whether to
  // announce it; FOwner is checked in case the item has no owner.
  connect(FControle, &TnFraControle::Alterado, this, [this] {
    if (FOwner)
      FOwner->Alterou(this);
  });
}

QString TnpqParamItem::Caption() const { return FControle->Caption(); }
TnpqParamItem &TnpqParamItem::SetCaption(const QString &caption) {
  FControle->SetCaption(caption);
  return *this;
}
TnpqParamItem &TnpqParamItem::SetHint(const QString &hint) {
  FHint = hint;
  return *this;
}
TnpqParamItem &TnpqParamItem::SetPosicao(int posicao) {
  FPosicao = posicao;
  return *this;
}
TnpqParamItem &TnpqParamItem::SetTipo(TnTipoParamItem tipo) {
  FTipo = tipo;
  return *this;
}
TnpqParamItem &TnpqParamItem::SetRequerido(bool valor) {
  FRequerido = valor;
  return *this;
}
bool TnpqParamItem::Habilitado() const { return FControle->Enabled(); }
TnpqParamItem &TnpqParamItem::SetHabilitado(bool valor) {
  FControle->SetEnabled(valor);
  return *this;
}
bool TnpqParamItem::SomenteLeitura() const { return FControle->ReadOnly(); }
TnpqParamItem &TnpqParamItem::SetSomenteLeitura(bool valor) {
  FControle->SetReadOnly(valor);
  return *this;
}
bool TnpqParamItem::Visivel() const { return FControle->Visible(); }
TnpqParamItem &TnpqParamItem::SetVisivel(bool valor) {
  FControle->SetVisible(valor);
  return *this;
}
TnpqParamItem &TnpqParamItem::SetPadrao(const QString &padrao) {
  FPadrao = padrao;
  // The default fills the value only when the value is empty and the default is not, so a value
  // already given, for example by CriarObjeto just before, is kept.
  if (Vazio() && !padrao.isEmpty())
    SetAsString(padrao);
  return *this;
}
TnpqParamItem &TnpqParamItem::SetDicionario(const QString &entrada) {
  FDicionario = entrada;
  // Clearing the flag lets a newly named entry apply even after an earlier entry was applied.
  FDicionarioAplicado = false;
  AplicarDicionario();
  return *this;
}

bool TnpqParamItem::AplicarDicionario() {
  // Returns false without side effects when the entry is already applied or none is named, so
  // configuration can call it again freely.
  if (FDicionarioAplicado || FDicionario.isEmpty())
    return false;
  const TnFieldDefinicao *d = nEntradaDicionario(FDicionario);
  // An entry not yet found leaves the flag false, so a later call can still apply it once the
  // entry exists.
  if (!d)
    return false;
  FDicionarioAplicado = true;
  FControle->SetTipoControle(d->TipoControle);
  if (!d->ListaValores.isEmpty())
    FControle->SetListaValores(d->ListaValores.join(QLatin1Char(';')));
  // A link set on the item wins; the entry's link is taken only when the item has none, and its
  // field is the last ';'-separated piece of the key, "A;B" giving "B".
  if (FClasseLink.isEmpty() && !d->LinkClasse.isEmpty()) {
    FClasseLink = d->LinkClasse;
    FCampoLink = d->LinkChave.section(QLatin1Char(';'), -1);
  }
  // The entry can turn multiple selection on but never turns it off.
  if (FMultiplaSelecao == false && d->SelecaoMultipla)
    FMultiplaSelecao = true;
  // Label and hint fill only what the item left empty, so captions and hints set on the item
  // override the dictionary.
  if (Caption().isEmpty() && !d->Label.isEmpty())
    SetCaption(d->Label);
  if (FHint.isEmpty())
    FHint = d->Hint;
  return true;
}
TnTipoControle TnpqParamItem::TipoControle() const { return FControle->TipoControle(); }
TnpqParamItem &TnpqParamItem::SetTipoControle(TnTipoControle tipo) {
  FControle->SetTipoControle(tipo);
  return *this;
}
QString TnpqParamItem::ListaValores() const { return FControle->ListaValores(); }
TnpqParamItem &TnpqParamItem::SetListaValores(const QString &lista) {
  FControle->SetListaValores(lista);
  return *this;
}
TnpqParamItem &TnpqParamItem::SetLink(const QString &classe, const QString &campo) {
  FClasseLink = classe;
  FCampoLink = campo;
  return *this;
}
TnpqParamItem &TnpqParamItem::SetMultiplaSelecao(bool valor) {
  FMultiplaSelecao = valor;
  return *this;
}

TnpqParamItem &TnpqParamItem::SetColunas(int colunas) {
  // Negative counts clamp to 0, which means a whole row: -3 becomes 0.
  FColunas = std::max(0, colunas);
  return *this;
}

TnpqParamItem &TnpqParamItem::SetTituloSeparador(const QString &titulo) {
  FTituloSeparador = titulo;
  return *this;
}

TnpqParamItem &TnpqParamItem::SetExpressaoHabilitado(const QString &texto) {
  // The new enabling text is passed with the current value expression and forcing, so only the
  // enabling part changes.
  DefinirExpressoes(texto, FExpressaoValor, FValorForcado);
  // Once expressions are active the new one is evaluated at once; before that, AtivarExpressoes
  // compiles and evaluates everything in one pass.
  if (FOwner && FOwner->FExpressoesAtivas)
    FOwner->FExpressoes->AvaliarHabilitado(FAlias);
  return *this;
}

TnpqParamItem &TnpqParamItem::SetExpressaoValor(const QString &texto, bool forcado) {
  // The current enabling text is kept and only the value expression and its forcing change.
  DefinirExpressoes(FExpressaoHabilitado, texto, forcado);
  if (FOwner && FOwner->FExpressoesAtivas)
    FOwner->FExpressoes->AvaliarValor(FAlias);
  return *this;
}

void TnpqParamItem::DefinirExpressoes(const QString &habilitado, const QString &valor, bool forcado) {
  // The engine is updated before the fields are assigned, so if Definir raises, the item keeps its
  // previous expressions and stays in step with the engine.
  if (FOwner && FOwner->FExpressoesAtivas)
    FOwner->FExpressoes->Definir(FAlias, habilitado, valor, forcado);
  FExpressaoHabilitado = habilitado;
  FExpressaoValor = valor;
  FValorForcado = forcado;
}

QString TnpqParamItem::GetAsString() const { return FControle->GetAsString(); }
qint64 TnpqParamItem::GetAsInteger() const { return FControle->GetAsInteger(); }
QDate TnpqParamItem::GetAsDate() const { return FControle->GetAsDate(); }
void TnpqParamItem::SetAsString(const QString &texto) { FControle->SetAsString(texto); }
void TnpqParamItem::SetAsInteger(qint64 valor) { FControle->SetAsInteger(valor); }
void TnpqParamItem::SetAsDate(const QDate &data) { FControle->SetAsDate(data); }
bool TnpqParamItem::Vazio() const { return FControle->Vazio(); }

// ---------------------------------------------------------------- set

TnpqPowerParam::TnpqPowerParam(QObject *owner) : QObject(owner) {
  // The expression engine reaches parameters only through these callbacks, all by alias; Existe
  // uses FindParam and never raises, while Valor, Vazio and Atribuir go through Param, which
  // raises EnErro for an unknown alias.
  TnConjuntoExpressoes::TnAcesso acesso;
  acesso.TipoItem = QStringLiteral("parâmetro");
  acesso.Existe = [this](const QString &alias) { return FindParam(alias) != nullptr; };
  acesso.Valor = [this](const QString &alias) { return QVariant(Param(alias)->GetAsString()); };
  acesso.Vazio = [this](const QString &alias) { return Param(alias)->Vazio(); };
  acesso.Habilitar = [this](const QString &alias, bool v) { EdEnabledField(alias, v); };
  acesso.Atribuir = [this](const QString &alias, const QVariant &v) {
    // An assigned value is turned into text by TnExpressao::ComoTexto and stored through the
    // item's SetAsString like any other value.
    Param(alias)->SetAsString(TnExpressao::ComoTexto(v));
  };
  FExpressoes = std::make_unique<TnConjuntoExpressoes>(std::move(acesso));
}

// Raising the load counter makes Alterou ignore change signals from items and frames while the set
// is torn down.
TnpqPowerParam::~TnpqPowerParam() { FCarregando = 1; }

TnpqParamItem &TnpqPowerParam::Add(const QString &alias) {
  // The alias is trimmed before any check, so " pA " declares "pA".
  const QString a = alias.trimmed();
  if (a.isEmpty())
    throw EnErro(QStringLiteral("Parâmetro sem alias."));
  if (FindParam(a))
    throw EnErro(QStringLiteral("O parâmetro \"%1\" já foi declarado.").arg(a));
  auto *item = new TnpqParamItem(this, a);
  FItens.append(item);
  // A value handed over before the item was declared becomes its value.
  auto it = FNaoDeclarados.find(a.toUpper());
  // A value stored earlier by SetValues under the upper-case alias moves into the new item; the
  // counter is raised so this emits no ParamChange and feeds no expression, and the catch restores
  // it if the frame refuses the value.
  if (it != FNaoDeclarados.end()) {
    const QString valor = it.value().second;
    FNaoDeclarados.erase(it);
    ++FCarregando;
    try {
      item->SetAsString(valor);
    } catch (...) {
      --FCarregando;
      throw;
    }
    --FCarregando;
  }
  emit ItensAlterados();
  return *item;
}

QList<TnpqParamItem *> TnpqPowerParam::ItensOrdenados() const {
  // A copy is stable-sorted so items with equal positions keep declaration order: A(0), B(-1),
  // C(0) give B, A, C.
  QList<TnpqParamItem *> saida = FItens;
  std::stable_sort(saida.begin(), saida.end(),
                   [](TnpqParamItem *a, TnpqParamItem *b) { return a->Posicao() < b->Posicao(); });
  return saida;
}

TnpqParamItem *TnpqPowerParam::FindParam(const QString &alias) const {
  // Linear scan that trims the searched alias and ignores case, so " PA" finds "pA".
  for (TnpqParamItem *i : FItens)
    if (i->Alias().compare(alias.trimmed(), Qt::CaseInsensitive) == 0)
      return i;
  return nullptr;
}

TnpqParamItem *TnpqPowerParam::Param(const QString &alias) const {
  TnpqParamItem *i = FindParam(alias);
  // Unlike FindParam, a missing alias is an error here.
  if (!i)
    throw EnErro(QStringLiteral("O parâmetro \"%1\" não existe.").arg(alias));
  return i;
}

void TnpqPowerParam::AtivarExpressoes() {
  // Expressions are switched off while the engine is refilled, so item setters neither redefine
  // nor evaluate during the rebuild, and a Definir that raises leaves the set inactive.
  FExpressoesAtivas = false;
  FExpressoes->Limpar();
  for (TnpqParamItem *i : FItens)
    FExpressoes->Definir(i->Alias(), i->FExpressaoHabilitado, i->FExpressaoValor, i->FValorForcado);
  FExpressoesAtivas = true;
  FExpressoes->AvaliarHabilitados();
  FExpressoes->AvaliarValores();
}

void TnpqPowerParam::DeleteParams() {
  // The engine is cleared first, so no expression still names an item about to be deleted.
  FExpressoes->Limpar();
  QList<TnpqParamItem *> itens;
  // The list is swapped out before deleting, so Count and FindParam already see an empty set while
  // items are destroyed.
  itens.swap(FItens);
  FNaoDeclarados.clear();
  for (TnpqParamItem *i : itens)
    delete i;
  emit ItensAlterados();
}

QString TnpqPowerParam::GetValues(const QString &alias) const {
  if (TnpqParamItem *i = FindParam(alias))
    return i->GetAsString();
  // Undeclared keys are trimmed upper-case aliases; a missing key yields a default pair, so the
  // result is an empty string.
  return FNaoDeclarados.value(alias.trimmed().toUpper()).second;
}

void TnpqPowerParam::SetValues(const QString &alias, const QString &texto) {
  if (TnpqParamItem *i = FindParam(alias)) {
    i->SetAsString(texto);
    return;
  }
  // Undeclared values keep the alias spelling first given: SetValues("rModulos","1") then
  // SetValues("RMODULOS","2") stores ("rModulos","2").
  const QString a = alias.trimmed();
  if (a.isEmpty())
    throw EnErro(QStringLiteral("Parâmetro sem alias."));
  auto it = FNaoDeclarados.find(a.toUpper());
  if (it == FNaoDeclarados.end())
    FNaoDeclarados.insert(a.toUpper(), {a, texto});
  else
    it.value().second = texto;
}

QMap<QString, QString> TnpqPowerParam::ValoresNaoDeclarados() const {
  QMap<QString, QString> saida;
  // The result is keyed, and so ordered, by the stored spelling rather than the upper-case key.
  for (const auto &p : FNaoDeclarados)
    saida.insert(p.first, p.second);
  return saida;
}

TnFraControle *TnpqPowerParam::EdFindFieldControl(const QString &alias) const {
  TnpqParamItem *i = FindParam(alias);
  // Gives null for an undeclared alias instead of raising as Param does.
  return i ? i->Controle() : nullptr;
}

void TnpqPowerParam::EdEnabledField(const QString &alias, bool valor) { Param(alias)->SetHabilitado(valor); }

void TnpqPowerParam::EdRequiredField(const QString &alias, bool valor) { Param(alias)->SetRequerido(valor); }

void TnpqPowerParam::ChecarRequeridos() const {
  // Items are checked in position order; disabled items are never refused, and the message prefers
  // the caption over the alias.
  for (TnpqParamItem *i : ItensOrdenados())
    if (i->Requerido() && i->Habilitado() && i->Vazio())
      throw EnParam(i, QStringLiteral("Informe o parâmetro \"%1\".")
                           .arg(i->Caption().isEmpty() ? i->Alias() : i->Caption()));
}

void TnpqPowerParam::Sair(TnpqParamItem *item, int tecla) { emit ParamExit(item, tecla); }

void TnpqPowerParam::Alterou(TnpqParamItem *item) {
  // While the counter is non-zero, such as when adopting an undeclared value, building a scratch
  // set or being destroyed, changes stay silent: no ParamChange and no expression update.
  if (FCarregando != 0)
    return;
  emit ParamChange(item);
  if (FExpressoesAtivas)
    FExpressoes->Alterou(item->Alias(), true);
}

// ---------------------------------------------------------------- object text

namespace {
// The only class names written into the object text and accepted back from it.
const QString KClasseItem = QStringLiteral("TnpqParamItem");
const QString KClasseSet = QStringLiteral("TnpqPowerParam");

[[noreturn]] void invalido(const QString &motivo) {
  throw EnErro(QStringLiteral("Texto de parâmetros inválido: %1").arg(motivo));
}

// Absent or null gives an empty string, and a number is accepted with up to 17 significant digits,
// so 42 gives "42"; a bool, array or object raises.
QString texto(const QJsonObject &o, const QString &chave, const QString &onde) {
  QJsonValue v = o.value(chave);
  if (v.isUndefined() || v.isNull())
    return QString();
  if (v.isString())
    return v.toString();
  if (v.isDouble())
    return QString::number(v.toDouble(), 'g', 17);
  invalido(QStringLiteral("%1: \"%2\" não é um texto.").arg(onde, chave));
}

// Absent or null falls back to the default; only a JSON bool is accepted.
bool logico(const QJsonObject &o, const QString &chave, bool padrao, const QString &onde) {
  QJsonValue v = o.value(chave);
  if (v.isUndefined() || v.isNull())
    return padrao;
  if (!v.isBool())
    invalido(QStringLiteral("%1: \"%2\" não é verdadeiro/falso.").arg(onde, chave));
  return v.toBool();
}

int inteiro(const QJsonObject &o, const QString &chave, int padrao, int minimo, int maximo,
            const QString &onde) {
  QJsonValue v = o.value(chave);
  if (v.isUndefined() || v.isNull())
    return padrao;
  // A non-number reads as -1e300 but fails the isDouble test anyway; a fraction such as 2.5 fails
  // the integer comparison, and values outside minimo..maximo are refused.
  double d = v.toDouble(-1e300);
  if (!v.isDouble() || d != static_cast<int>(d) || d < minimo || d > maximo)
    invalido(QStringLiteral("%1: \"%2\" fora do permitido.").arg(onde, chave));
  return static_cast<int>(d);
}

void checarClasse(const QJsonObject &o, const QString &esperada, const QString &onde) {
  // A missing "Classe" is accepted; when present it must be a string equal to the expected class.
  if (!o.contains(QStringLiteral("Classe")))
    return;
  QJsonValue v = o.value(QStringLiteral("Classe"));
  if (!v.isString() || v.toString() != esperada)
    invalido(QStringLiteral("%1: a classe \"%2\" não é permitida aqui (só %3).")
                 .arg(onde, v.isString() ? v.toString() : QStringLiteral("?"), esperada));
}
} // namespace

QString TnpqPowerParam::GravarObjeto() const {
  QJsonArray itens;
  // Items are written in declaration order with their current value last, and optional keys are
  // left out when empty.
  for (TnpqParamItem *i : FItens) {
    QJsonObject o;
    o.insert(QStringLiteral("Classe"), KClasseItem);
    o.insert(QStringLiteral("Alias"), i->Alias());
    o.insert(QStringLiteral("Caption"), i->Caption());
    if (!i->Hint().isEmpty())
      o.insert(QStringLiteral("Hint"), i->Hint());
    o.insert(QStringLiteral("Posicao"), i->Posicao());
    o.insert(QStringLiteral("Tipo"), int(i->Tipo()));
    o.insert(QStringLiteral("Requerido"), i->Requerido());
    o.insert(QStringLiteral("Habilitado"), i->Habilitado());
    o.insert(QStringLiteral("SomenteLeitura"), i->SomenteLeitura());
    o.insert(QStringLiteral("Visivel"), i->Visivel());
    if (!i->Padrao().isEmpty())
      o.insert(QStringLiteral("Padrao"), i->Padrao());
    if (!i->Dicionario().isEmpty())
      o.insert(QStringLiteral("Dicionario"), i->Dicionario());
    o.insert(QStringLiteral("TipoControle"), int(i->TipoControle()));
    // The value list is written as Texto/Valor objects taken from the frame's item list, not as
    // the "Caption=valor" text.
    if (!i->Controle()->Itens().isEmpty()) {
      QJsonArray lista;
      for (const TnItemLista &l : i->Controle()->Itens())
        lista.append(QJsonObject{{QStringLiteral("Texto"), l.Texto}, {QStringLiteral("Valor"), l.Valor}});
      o.insert(QStringLiteral("ListaValores"), lista);
    }
    if (!i->ClasseLink().isEmpty()) {
      o.insert(QStringLiteral("ClasseLink"), i->ClasseLink());
      o.insert(QStringLiteral("CampoLink"), i->CampoLink());
    }
    if (i->MultiplaSelecao())
      o.insert(QStringLiteral("MultiplaSelecao"), true);
    o.insert(QStringLiteral("Valor"), i->GetAsString());
    itens.append(o);
  }
  QJsonObject raiz;
  raiz.insert(QStringLiteral("Classe"), KClasseSet);
  raiz.insert(QStringLiteral("Caption"), FCaption);
  raiz.insert(QStringLiteral("Itens"), itens);
  // The whole set is one compact JSON line.
  return QString::fromUtf8(QJsonDocument(raiz).toJson(QJsonDocument::Compact));
}

void TnpqPowerParam::CriarObjeto(const QString &textoObjeto) {
  QJsonParseError erro;
  QJsonDocument doc = QJsonDocument::fromJson(textoObjeto.toUtf8(), &erro);
  if (erro.error != QJsonParseError::NoError)
    invalido(QStringLiteral("%1 (posição %2).").arg(erro.errorString()).arg(erro.offset));
  if (!doc.isObject())
    invalido(QStringLiteral("não é um conjunto de parâmetros."));
  const QJsonObject raiz = doc.object();
  checarClasse(raiz, KClasseSet, QStringLiteral("conjunto"));
  const QJsonValue itensJson = raiz.value(QStringLiteral("Itens"));
  // Only "Itens" is required at the top level; a missing caption reads as empty.
  if (!itensJson.isArray())
    invalido(QStringLiteral("falta a lista \"Itens\"."));

  // Everything is built on a scratch set first; the set changes only when
  // the whole text was read.
  TnpqPowerParam novo;
  // The scratch set's counter stays raised and its expressions never activate, so reading values
  // fires nothing; if any check raises, the scratch set and its child items are destroyed and this
  // set is untouched.
  novo.FCarregando = 1;
  novo.SetCaption(texto(raiz, QStringLiteral("Caption"), QStringLiteral("conjunto")));
  const QJsonArray itens = itensJson.toArray();
  for (int n = 0; n < itens.size(); ++n) {
    QString onde = QStringLiteral("item %1").arg(n + 1);
    if (!itens[n].isObject())
      invalido(onde + QStringLiteral(": não é um item de parâmetro."));
    const QJsonObject o = itens[n].toObject();
    checarClasse(o, KClasseItem, onde);
    const QString alias = texto(o, QStringLiteral("Alias"), onde).trimmed();
    if (alias.isEmpty())
      invalido(onde + QStringLiteral(": sem alias."));
    // From here on, messages name the item by alias instead of by its place in the list.
    onde = QStringLiteral("item \"%1\"").arg(alias);
    // Repeats are found without regard to case, so "pA" after "PA" is reported as invalid text
    // before Add could raise its own error.
    if (novo.FindParam(alias))
      invalido(onde + QStringLiteral(": alias repetido."));
    TnpqParamItem &i = novo.Add(alias);
    // Each missing key takes the item's usual default: enabled and visible true, required,
    // read-only and multiple selection false; the position must lie within -1000000..1000000 and
    // the kind between ntpUsuario and ntpOculto.
    i.SetCaption(texto(o, QStringLiteral("Caption"), onde))
        .SetHint(texto(o, QStringLiteral("Hint"), onde))
        .SetPosicao(inteiro(o, QStringLiteral("Posicao"), 0, -1000000, 1000000, onde))
        .SetTipo(TnTipoParamItem(inteiro(o, QStringLiteral("Tipo"), ntpUsuario, ntpUsuario, ntpOculto, onde)))
        .SetRequerido(logico(o, QStringLiteral("Requerido"), false, onde))
        .SetHabilitado(logico(o, QStringLiteral("Habilitado"), true, onde))
        .SetSomenteLeitura(logico(o, QStringLiteral("SomenteLeitura"), false, onde))
        .SetVisivel(logico(o, QStringLiteral("Visivel"), true, onde))
        .SetLink(texto(o, QStringLiteral("ClasseLink"), onde), texto(o, QStringLiteral("CampoLink"), onde))
        .SetMultiplaSelecao(logico(o, QStringLiteral("MultiplaSelecao"), false, onde));
    // The text already carries what the entry gave (kind, list, caption).
    i.FDicionario = texto(o, QStringLiteral("Dicionario"), onde);
    // Marking the entry as applied keeps AplicarDicionario from overwriting the control kind, list
    // and caption read from the text.
    i.FDicionarioAplicado = true;
    // A missing TipoControle keeps the frame's current kind.
    i.SetTipoControle(
        TnTipoControle(inteiro(o, QStringLiteral("TipoControle"), i.TipoControle(), ntcEdit, ntcMultiplaSelecao, onde)));
    const QJsonValue lista = o.value(QStringLiteral("ListaValores"));
    // ListaValores is accepted both as "Caption=valor;..." text and as the array GravarObjeto
    // writes, with the third member of each choice set to false.
    if (lista.isString()) {
      i.SetListaValores(lista.toString());
    } else if (lista.isArray()) {
      QList<TnItemLista> escolhas;
      for (const QJsonValue &e : lista.toArray()) {
        if (!e.isObject())
          invalido(onde + QStringLiteral(": \"ListaValores\" com entrada inválida."));
        const QJsonObject eo = e.toObject();
        escolhas.append(TnItemLista{texto(eo, QStringLiteral("Texto"), onde), texto(eo, QStringLiteral("Valor"), onde),
                                    false});
      }
      i.Controle()->SetItens(escolhas);
    } else if (!lista.isUndefined() && !lista.isNull()) {
      invalido(onde + QStringLiteral(": \"ListaValores\" inválida."));
    }
    // The value is set before the default, so SetPadrao, which fills only an empty value, never
    // overrides a stored value; with no stored value the default becomes the value.
    try {
      const QString padrao = texto(o, QStringLiteral("Padrao"), onde);
      i.SetAsString(texto(o, QStringLiteral("Valor"), onde));
      i.SetPadrao(padrao);
    } catch (const EnParam &e) {
      invalido(onde + QStringLiteral(": ") + e.Mensagem());
    }
  }

  // Adopt the items read.
  DeleteParams();
  FCaption = novo.FCaption;
  QList<TnpqParamItem *> lidos;
  lidos.swap(novo.FItens);
  for (TnpqParamItem *i : lidos) {
    i->setParent(this);
    i->FOwner = this;
    FItens.append(i);
  }
  emit ItensAlterados();
}

void TnpqPowerParam::SetExibirNoForm(bool valor) {
  // An unchanged value emits nothing, so panels rebuild only on a real change.
  if (FExibirNoForm == valor)
    return;
  FExibirNoForm = valor;
  // The panels showing the set build their controls again.
  emit ItensAlterados();
}
