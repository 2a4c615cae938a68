/*
 * Validates classification masks and uses them to lay out, test and rebuild typed classification
 * texts; it also checks changes to a classified chart against the entries held in memory. The free
 * functions share larguras, which turns a mask into level widths and raises EnErro on an invalid
 * one. The checker gets its list from a loader (Refresh, or SetAtivar when switched on) or from
 * Carregar. The Check methods only read that list. Adicionar and SincroDeletar keep it in step
 * once a post or delete succeeds.
 */
#include "nClassificacao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include "nQuery_U.h"
#include <QStringList>
#include <Qt>

namespace {

// The longest mask accepted, counted in characters with the dots included.
constexpr int kTamanhoMaximoMascara = 30;

// True when every character is an ASCII digit. An empty text also passes, so callers test
// emptiness or width on their own.
bool soDigitos(const QString &s) {
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  return true;
}

// The mask's message, or an empty text when it is valid.
QString erroMascara(const QString &mascara) {
  if (mascara.trimmed().isEmpty())
    return QStringLiteral("Máscara não informada!");
  if (mascara.size() > kTamanhoMaximoMascara)
    return QStringLiteral("A máscara deve ter no máximo %1 caracteres!").arg(kTamanhoMaximoMascara);
  // The mask is scanned one character at a time so that the message names the first bad character
  // and its position counted from 1: "9.a9" reports "a" at position 3.
  for (int i = 0; i < mascara.size(); ++i) {
    const QChar c = mascara[i];
    if (c != QLatin1Char('9') && c != QLatin1Char('.'))
      return QStringLiteral("Máscara inválida: o caractere \"%1\" na posição %2 não é permitido; "
                            "use apenas 9 para os dígitos e ponto entre os níveis!")
          .arg(c)
          .arg(i + 1);
  }
  // Splitting at "." yields an empty piece for a leading, trailing or doubled dot, so ".9", "9."
  // and "9..9" each produce one.
  if (mascara.split(QLatin1Char('.')).contains(QString()))
    return QStringLiteral("Máscara inválida: nível vazio; cada nível deve ter ao menos um 9 "
                          "e os níveis são separados por um único ponto!");
  return QString();
}

// Widths of the mask's levels; empty for an empty mask. EnErro when invalid.
QList<int> larguras(const QString &mascara) {
  QList<int> r;
  // A blank mask returns no widths before any validation, so it never raises here and callers read
  // it as "no mask".
  if (mascara.trimmed().isEmpty())
    return r;
  ValidarMascaraPlanoContas(mascara);
  // Example: "9.99.999" gives the widths 1, 2 and 3.
  for (const QString &grupo : mascara.split(QLatin1Char('.')))
    r << grupo.size();
  return r;
}

// These compare bare key codes only; ControlarDigitoClassificacao strips the modifier bits before
// calling them.
bool ehDigito(int tecla) { return tecla >= Qt::Key_0 && tecla <= Qt::Key_9; }
bool ehSeparador(int tecla) { return tecla == Qt::Key_Period || tecla == Qt::Key_Comma; }

} // namespace

void ValidarMascaraPlanoContas(const QString &mascara) {
  const QString erro = erroMascara(mascara);
  if (!erro.isEmpty())
    throw EnErro(erro);
}

bool MascaraValida(const QString &mascara) { return erroMascara(mascara).isEmpty(); }

QString FormatarClassificacao(const QString &mascara, const QString &texto) {
  // An invalid mask raises EnErro here, before the text is touched.
  const QList<int> grupos = larguras(mascara);
  if (grupos.isEmpty())
    return texto;
  QString t = texto.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  // Example with the mask "9.99": " 1,001, " is trimmed to "1,001,", becomes "1.001.", then
  // "1.001".
  while (t.endsWith(QLatin1Char('.')))
    t.chop(1);
  // A text made only of separators ends up empty and is returned empty.
  if (t.isEmpty())
    return t;
  QStringList niveis = t.split(QLatin1Char('.'));
  // The second bound skips levels beyond the mask's last group, which keep their typed form.
  for (int i = 0; i < niveis.size() && i < grupos.size(); ++i) {
    QString &nivel = niveis[i];
    if (nivel.isEmpty() || !soDigitos(nivel))
      continue;
    const int largura = grupos[i];
    // Only leading zeros above the width are removed. In width 2, "001" becomes "01" and the
    // padding below does nothing; "123" keeps all three digits.
    while (nivel.size() > largura && nivel.startsWith(QLatin1Char('0')))
      nivel.remove(0, 1);
    // rightJustified pads but never truncates: "1" in width 2 becomes "01", and a longer level is
    // left whole.
    nivel = nivel.rightJustified(largura, QLatin1Char('0'));
  }
  return niveis.join(QLatin1Char('.'));
}

bool ClassificacaoCabeNaMascara(const QString &mascara, const QString &texto) {
  if (mascara.trimmed().isEmpty())
    return true;
  if (!MascaraValida(mascara))
    return false;
  // The layout first drops surplus leading zeros, so "1.001" fits "9.99" as "1.01".
  const QString formatada = FormatarClassificacao(mascara, texto);
  // A blank text, or one made only of separators, lays out empty and fits nothing.
  if (formatada.isEmpty())
    return false;
  const QList<int> grupos = larguras(mascara);
  const QStringList niveis = formatada.split(QLatin1Char('.'));
  // A text with more levels than the mask fails here: "1.01.1" against "9.99".
  if (niveis.size() > grupos.size())
    return false;
  // Each level must have exactly its group's width after padding. A wider level, such as "123" in
  // width 2, fails. So does a level holding a letter, which the layout leaves unpadded.
  for (int i = 0; i < niveis.size(); ++i)
    if (niveis[i].size() != grupos[i] || !soDigitos(niveis[i]))
      return false;
  return true;
}

QString ControlarDigitoClassificacao(int tecla, const QString &texto, const QString &mascara) {
  // Clearing the modifier bits (keypad, shift, ...) lets a keypad digit or separator compare as
  // the plain key code.
  tecla &= ~int(Qt::KeyboardModifierMask);
  if (!ehDigito(tecla) && !ehSeparador(tecla))
    return texto;
  // The mask is read only after the key test, so an invalid mask raises only for digit and
  // separator keys.
  const QList<int> grupos = larguras(mascara);
  if (grupos.isEmpty())
    return texto;
  // The text is rebuilt from nothing, starting with one empty level; indice is the level being
  // filled.
  QStringList niveis{QString()};
  for (QChar c : texto) {
    QString &atual = niveis.last();
    const int indice = niveis.size() - 1;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      // Example with the mask "9.99": for the text "112", the first "1" fills level one, the
      // second "1" opens level two, and the "2" joins it, giving "1.12".
      if (atual.size() < grupos[indice])
        atual += c;
      else if (indice + 1 < grupos.size())
        niveis << QString(c);
      // else: the last level is full; the digit is dropped
    } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
      // A separator on an empty level, or on the last level, is ignored: with "9.99", the text
      // "1.." becomes "1.".
      if (!atual.isEmpty() && indice + 1 < grupos.size()) {
        // Closing a level pads it: with "9.99.999", the text "1.1," becomes "1.01.".
        atual = atual.rightJustified(grupos[indice], QLatin1Char('0'));
        niveis << QString();
      }
    }
  }
  // A trailing "." remains when the last separator opened a new level, so typing continues in that
  // level.
  return niveis.join(QLatin1Char('.'));
}

// ---------------------------------------------------------------- checker

TnClassification::TnClassification()
    : FMsgTituloExistente(QStringLiteral("Conta existente!")),
      FMsgFaltaTituloNivelAnterior(QStringLiteral("Falta conta título no nível anterior!")),
      FMsgCom1NivelDevemSerTitulo(QStringLiteral("Contas com 1 nível devem ser título!")),
      FMsgFaltaTitulo(QStringLiteral("Falta conta título!")),
      FMsgNaoEncontrada(QStringLiteral("Conta não encontrada!")),
      FMsgAnaliticaSinteticaIgual(QStringLiteral("Classificação já existe para conta título!")),
      FMsgComSubordinadasNoPlano(QStringLiteral("Conta com subordinadas no plano!")) {}

// FAtivar is set only after Refresh returns, so a loader that raises leaves the checker off.
// Switching on with no loader keeps whatever list is already held.
void TnClassification::SetAtivar(bool valor) {
  if (valor == FAtivar)
    return;
  if (valor) {
    if (FCarregador)
      Refresh();
  } else {
    FItens.clear();
  }
  FAtivar = valor;
}

// This is a linear search on exact text. exceto leaves out one entry by its address, which is how
// CheckUpdate ignores the row being changed. The pointer returned stays valid only until FItens
// changes.
const TnClassificacaoItem *TnClassification::Buscar(const QString &classificacao,
                                                    const TnClassificacaoItem *exceto) const {
  for (const auto &item : FItens)
    if (&item != exceto && item.Classificacao == classificacao)
      return &item;
  return nullptr;
}

// The key is trimmed here to match the trimmed keys that Adicionar and Carregar store.
const TnClassificacaoItem *TnClassification::BuscarChave(const QString &chave) const {
  const QString c = chave.trimmed();
  for (const auto &item : FItens)
    if (item.Chave == c)
      return &item;
  return nullptr;
}

bool TnClassification::TemSubordinadas(const TnClassificacaoItem &item) const {
  // The dot is appended so that "1.1" counts "1.1.01" as a subordinate but not "1.10".
  const QString prefixo = item.Classificacao + QLatin1Char('.');
  for (const auto &outro : FItens)
    if (outro.Classificacao.startsWith(prefixo))
      return true;
  return false;
}

void TnClassification::Checar(const QString &classificacaoEntrada, int tipo,
                              const TnClassificacaoItem *proprio) const {
  const QString classificacao = classificacaoEntrada.trimmed();
  // Any non-zero type is analytic; 0 is a title.
  const bool analitica = tipo != 0;
  if (const TnClassificacaoItem *igual = Buscar(classificacao, proprio))
    throw EnClassificacao(igual->Tipo == 0 && analitica ? FMsgAnaliticaSinteticaIgual
                                                        : FMsgTituloExistente);
  // Example: the last dot of "1.01.003" is at index 4, so its parent is "1.01". "1" has no dot and
  // is a first-level entry.
  const int ultimoPonto = classificacao.lastIndexOf(QLatin1Char('.'));
  if (ultimoPonto < 0) {
    if (analitica && !FPrimeiroNivelAnalitico)
      throw EnClassificacao(FMsgCom1NivelDevemSerTitulo);
    return;
  }
  const TnClassificacaoItem *pai = Buscar(classificacao.left(ultimoPonto), proprio);
  if (!pai)
    throw EnClassificacao(FMsgFaltaTituloNivelAnterior);
  // A parent that exists but is analytic (Tipo not 0) cannot hold subordinates.
  if (pai->Tipo != 0)
    throw EnClassificacao(FMsgFaltaTitulo);
}

void TnClassification::CheckInsert(const QString &classificacao, int tipo) const {
  if (!FAtivar)
    return;
  Checar(classificacao, tipo, nullptr);
}

void TnClassification::CheckUpdate(const QString &classificacao, int tipo,
                                   const QString &chave) const {
  if (!FAtivar)
    return;
  // The own entry is found by key rather than by classification, since the classification may be
  // the thing that changes.
  const TnClassificacaoItem *proprio = BuscarChave(chave);
  if (!proprio)
    throw EnClassificacao(FMsgNaoEncontrada);
  // Both sides are trimmed, so blanks added around the text do not count as a change.
  const bool mudaClassificacao = proprio->Classificacao != classificacao.trimmed();
  const bool viraAnalitica = proprio->Tipo == 0 && tipo != 0;
  if ((mudaClassificacao || viraAnalitica) && TemSubordinadas(*proprio))
    throw EnClassificacao(FMsgComSubordinadasNoPlano);
  Checar(classificacao, tipo, proprio);
}

void TnClassification::CheckDelete(const QString &chave) const {
  if (!FAtivar)
    return;
  const TnClassificacaoItem *item = BuscarChave(chave);
  if (!item)
    throw EnClassificacao(FMsgNaoEncontrada);
  if (TemSubordinadas(*item))
    throw EnClassificacao(FMsgComSubordinadasNoPlano);
}

// Both texts are trimmed, as in Carregar, so later lookups compare alike. An existing key is
// overwritten where it stands, keeping its position.
void TnClassification::Adicionar(const QString &classificacao, const QString &chave, int tipo) {
  TnClassificacaoItem novo{classificacao.trimmed(), chave.trimmed(), tipo};
  for (auto &item : FItens) {
    if (item.Chave == novo.Chave) {
      item = novo;
      return;
    }
  }
  FItens.append(novo);
}

void TnClassification::SincroDeletar(const QString &chave) {
  const QString c = chave.trimmed();
  // Every entry with that key is removed; Carregar may load more than one.
  FItens.removeIf([&](const TnClassificacaoItem &item) { return item.Chave == c; });
}

void TnClassification::Refresh() {
  if (!FCarregador)
    throw EnErro(QStringLiteral("Classificação da tabela %1: carregador não definido.").arg(FNomeTabela));
  // The loader receives the checker itself, so it can read the table and column names set on it.
  Carregar(FCarregador(*this));
}

void TnClassification::Carregar(const QList<TnClassificacaoItem> &itens) {
  // The list is replaced, not merged. Classifications and keys are trimmed here, so keys stored
  // with blanks still match.
  FItens.clear();
  FItens.reserve(itens.size());
  for (const auto &item : itens)
    FItens.append({item.Classificacao.trimmed(), item.Chave.trimmed(), item.Tipo});
}

QList<TnClassificacaoItem> TnClassification::CarregarDaTabela(const TnClassification &c) {
  // The names are placed into the SQL text rather than bound as parameters, so each one is
  // validated as an identifier first.
  nValidarIdentificador(c.Classificacao());
  nValidarIdentificador(c.ChaveLocal());
  nValidarIdentificador(c.TipoConta());
  nValidarIdentificador(c.NomeTabela());
  QList<TnClassificacaoItem> itens;
  TnResultadoSQL r = AbrirSQL(QStringLiteral("select %1, %2, %3 from %4")
                                  .arg(c.Classificacao(), c.ChaveLocal(), c.TipoConta(), c.NomeTabela()));
  // The type column is reduced by one: 1 (synthetic) becomes 0 and 2 (analytic) becomes 1. The key
  // is trimmed later, when Refresh hands the list to Carregar.
  for (r->First(); !r->Eof(); r->Next())
    itens << TnClassificacaoItem{r->Fields(0)->AsString().trimmed(), r->Fields(1)->AsString(),
                                 r->Fields(2)->AsInteger() - 1};
  return itens;
}
