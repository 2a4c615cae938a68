#pragma once
#include "nExcecoes_U.h"
#include <QList>
#include <QString>
#include <functional>

// Hierarchical classifications ("1.01.003") laid out by a mask, and the
// checker that keeps a chart of classified entries consistent.
//
// The mask
//   Groups of "9" separated by "."; each group is one level and its length is
//   the level's width ("9.99.999": three levels of 1, 2 and 3 digits). At most
//   30 characters, no empty group ("9..9", ".9", "9." are refused), no
//   character other than "9" and ".".
//
// Laying out a text (FormatarClassificacao)
//   - An empty (or blank) mask returns the text unchanged.
//   - The text is trimmed; a "," is read as "."; separators at the end are
//     dropped ("1." is "1").
//   - Levels are split at "."; each level of digits is right-aligned with
//     zeros to its group's width ("9.99": "1.1" -> "1.01").
//   - Nothing is ever cut, so that a text that does not fit stays visibly
//     different and can be refused (ClassificacaoCabeNaMascara):
//       * a level wider than its group loses only leading zeros down to the
//         width ("001" in a 2-digit group is "01", "123" stays "123");
//       * levels beyond the mask's last group are kept as typed;
//       * an empty level in the middle stays empty ("1..2" -> "1..002");
//       * a level holding anything but digits (a letter, a blank) is kept
//         exactly as it stands, without padding.
//   - An invalid mask raises EnErro with the mask's message.
//
// Typing (ControlarDigitoClassificacao)
//   Called after a key was typed at the end of the text (key-up), with the
//   edit's text that already holds the key. Only the digit keys and the
//   separator keys act; any other key returns the text unchanged. The text is
//   rebuilt from left to right:
//     * a digit fills the current level; when the level is full the digit
//       opens the next level (a "." is put in), and on the last level a digit
//       that does not fit is dropped;
//     * a separator ("." or ",", also from the keypad) closes the current
//       level, padding it with zeros to its width ("1.1," -> "1.01."); a
//       separator on an empty level or after the last level is dropped;
//     * any other character is dropped (the field accepts only 0-9 , .).
//   The key is a Qt key code (QKeyEvent::key(), modifier bits allowed): the
//   keypad digits and the keypad decimal key come as Key_0..Key_9 and
//   Key_Period / Key_Comma with the keypad modifier, which is how the ABNT
//   keypad separator arrives too. An empty mask returns the text unchanged;
//   an invalid mask raises EnErro.

// Raises EnErro with a Portuguese message when the mask is blank, longer than
// 30 characters, holds a character other than "9" and ".", or has an empty
// group; returns normally when it is valid.
void ValidarMascaraPlanoContas(const QString &mascara);
// The same test, without raising.
bool MascaraValida(const QString &mascara);

QString FormatarClassificacao(const QString &mascara, const QString &texto);

// Whether the text, laid out by the mask, has at most the mask's number of
// levels and every level is made of exactly its group's width in digits
// (after dropping surplus leading zeros). An empty mask accepts any text; an
// invalid mask or an empty text fits nothing.
bool ClassificacaoCabeNaMascara(const QString &mascara, const QString &texto);

QString ControlarDigitoClassificacao(int tecla, const QString &texto, const QString &mascara);

// A refusal of the classification checker; carries one of its Msg... texts.
class EnClassificacao : public EnErro {
public:
  using EnErro::EnErro;
};

// One entry of a classified chart. Tipo: 0 synthetic (a title), 1 analytic;
// that is the table's type column minus one (1 synthetic, 2 analytic).
struct TnClassificacaoItem {
  QString Classificacao;
  QString Chave;
  int Tipo = 0;
};

// The checker of a classified chart (task chart, office cost plan). It keeps
// the chart's entries in memory and refuses, with EnClassificacao, an insert,
// change or delete that would break the hierarchy. Classifications are
// compared as laid-out texts (trimmed); levels are split at ".".
//
// Rules (CheckInsert and CheckUpdate, in this order):
//   1. CheckUpdate only: the own key is not in the list -> MsgNaoEncontrada.
//   2. CheckUpdate only: the entry has subordinates (entries whose
//      classification begins with its own + ".") and either its
//      classification changes or it turns analytic -> MsgComSubordinadasNoPlano.
//   3. Another entry has the same classification: when that entry is a title
//      and the new one analytic -> MsgAnaliticaSinteticaIgual, otherwise
//      -> MsgTituloExistente.
//   4. A one-level classification must be a title (unless
//      PrimeiroNivelAnalitico) -> MsgCom1NivelDevemSerTitulo.
//   5. Otherwise the previous level (the classification without its last
//      level) must exist -> MsgFaltaTituloNivelAnterior, and be a title
//      -> MsgFaltaTitulo.
//   CheckUpdate leaves the own entry out of rules 3 and 5.
// CheckDelete(key): unknown key -> MsgNaoEncontrada; an entry with
// subordinates -> MsgComSubordinadasNoPlano.
// While Ativar is false the checks accept everything.
//
// Loading: Refresh replaces the list with what the loader set by
// SetCarregador returns; switching Ativar on runs Refresh when a loader is
// set, switching it off empties the list. A register plugs in the default
// loader, CarregarDaTabela. Carregar fills the list directly (tests).
// PrimeiroNivel1 is kept with the other settings of a chart; no rule of this
// checker depends on it.
class TnClassification {
public:
  using TnCarregador = std::function<QList<TnClassificacaoItem>(const TnClassification &)>;

  TnClassification();

  const QString &NomeTabela() const { return FNomeTabela; }
  void SetNomeTabela(const QString &valor) { FNomeTabela = valor; }
  const QString &Classificacao() const { return FClassificacao; }
  void SetClassificacao(const QString &valor) { FClassificacao = valor; }
  const QString &TipoConta() const { return FTipoConta; }
  void SetTipoConta(const QString &valor) { FTipoConta = valor; }
  const QString &ChaveLocal() const { return FChaveLocal; }
  void SetChaveLocal(const QString &valor) { FChaveLocal = valor; }
  bool PrimeiroNivel1() const { return FPrimeiroNivel1; }
  void SetPrimeiroNivel1(bool valor) { FPrimeiroNivel1 = valor; }
  bool PrimeiroNivelAnalitico() const { return FPrimeiroNivelAnalitico; }
  void SetPrimeiroNivelAnalitico(bool valor) { FPrimeiroNivelAnalitico = valor; }
  bool Ativar() const { return FAtivar; }
  void SetAtivar(bool valor);

  const QString &MsgTituloExistente() const { return FMsgTituloExistente; }
  void SetMsgTituloExistente(const QString &valor) { FMsgTituloExistente = valor; }
  const QString &MsgFaltaTituloNivelAnterior() const { return FMsgFaltaTituloNivelAnterior; }
  void SetMsgFaltaTituloNivelAnterior(const QString &valor) { FMsgFaltaTituloNivelAnterior = valor; }
  const QString &MsgCom1NivelDevemSerTitulo() const { return FMsgCom1NivelDevemSerTitulo; }
  void SetMsgCom1NivelDevemSerTitulo(const QString &valor) { FMsgCom1NivelDevemSerTitulo = valor; }
  const QString &MsgFaltaTitulo() const { return FMsgFaltaTitulo; }
  void SetMsgFaltaTitulo(const QString &valor) { FMsgFaltaTitulo = valor; }
  const QString &MsgNaoEncontrada() const { return FMsgNaoEncontrada; }
  void SetMsgNaoEncontrada(const QString &valor) { FMsgNaoEncontrada = valor; }
  const QString &MsgAnaliticaSinteticaIgual() const { return FMsgAnaliticaSinteticaIgual; }
  void SetMsgAnaliticaSinteticaIgual(const QString &valor) { FMsgAnaliticaSinteticaIgual = valor; }
  const QString &MsgComSubordinadasNoPlano() const { return FMsgComSubordinadasNoPlano; }
  void SetMsgComSubordinadasNoPlano(const QString &valor) { FMsgComSubordinadasNoPlano = valor; }

  void SetCarregador(TnCarregador carregador) { FCarregador = std::move(carregador); }
  // The default loader: runs "select <Classificacao>, <ChaveLocal>,
  // <TipoConta> from <NomeTabela>" through the framework's SQL (each name must
  // be a plain identifier) and returns each row with the classification
  // trimmed, the key as text and the type already minus one.
  static QList<TnClassificacaoItem> CarregarDaTabela(const TnClassification &c);

  void CheckInsert(const QString &classificacao, int tipo) const;
  void CheckUpdate(const QString &classificacao, int tipo, const QString &chave) const;
  void CheckDelete(const QString &chave) const;

  // After a post: adds the entry, or replaces the one with the same key.
  void Adicionar(const QString &classificacao, const QString &chave, int tipo);
  // After a delete: drops the entry with that key (nothing when absent).
  void SincroDeletar(const QString &chave);
  // Reloads the list through the loader; EnErro when no loader is set.
  void Refresh();
  void Carregar(const QList<TnClassificacaoItem> &itens);
  const QList<TnClassificacaoItem> &Itens() const { return FItens; }

private:
  void Checar(const QString &classificacao, int tipo, const TnClassificacaoItem *proprio) const;
  const TnClassificacaoItem *Buscar(const QString &classificacao,
                                    const TnClassificacaoItem *exceto) const;
  const TnClassificacaoItem *BuscarChave(const QString &chave) const;
  bool TemSubordinadas(const TnClassificacaoItem &item) const;

  QString FNomeTabela, FClassificacao, FTipoConta, FChaveLocal;
  bool FPrimeiroNivel1 = false;
  bool FPrimeiroNivelAnalitico = false;
  bool FAtivar = false;
  QString FMsgTituloExistente, FMsgFaltaTituloNivelAnterior, FMsgCom1NivelDevemSerTitulo,
      FMsgFaltaTitulo, FMsgNaoEncontrada, FMsgAnaliticaSinteticaIgual, FMsgComSubordinadasNoPlano;
  TnCarregador FCarregador;
  QList<TnClassificacaoItem> FItens;
};
