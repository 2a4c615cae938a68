/*
 * Holds a control's value as text, or for a check list as the ticks of its items, and checks each
 * value written through SetAsString against the control's kind, throwing EnParam through Recusar
 * when it does not fit. Setters of caption, state, width, link and choices emit EstadoAlterado.
 * Each path that can change the value compares GetAsString before and after, and emits Alterado
 * only when it differs. SetTipoControle and SetItens carry over whatever still fits.
 */
#include "nTnControle_U.h"
#include "nFormat_U.h"
#include "nExcecoes_U.h"
#include "nFuncoes_U.h"
#include "npqPowerParam_U.h"
#include <QRegularExpression>
#include <QSignalBlocker>

TnFraControle::TnFraControle(TnTipoControle tipo, QObject *owner) : QObject(owner), FTipo(tipo) {}

void TnFraControle::SetTipoControle(TnTipoControle tipo) {
  if (FTipo == tipo)
    return;
  // Keep what still fits the new kind; a text that does not is dropped.
  const QString anterior = GetAsString();
  FTipo = tipo;
  FTexto.clear();
  for (TnItemLista &i : FItens)
    i.Marcado = false;
  {
    // Signals are blocked while the old value is written again, so Alterado is sent at most once,
    // below, and only when the value really changed.
    const QSignalBlocker bloqueio(this);
    // A refusal is caught here: an edit holding "x" switched to a combo whose list lacks "x" ends
    // empty instead of throwing to the caller.
    try {
      if (!anterior.isEmpty())
        SetAsString(anterior);
    } catch (const EnErro &) {
      FTexto.clear();
    }
  }
  // EstadoAlterado is always sent, because the kind itself changed.
  emit EstadoAlterado();
  if (GetAsString() != anterior)
    emit Alterado();
}

void TnFraControle::SetCaption(const QString &caption) {
  if (FCaption == caption)
    return;
  FCaption = caption;
  emit EstadoAlterado();
}

void TnFraControle::SetEnabled(bool valor) {
  if (FEnabled == valor)
    return;
  FEnabled = valor;
  emit EstadoAlterado();
}

void TnFraControle::SetReadOnly(bool valor) {
  if (FReadOnly == valor)
    return;
  FReadOnly = valor;
  emit EstadoAlterado();
}

void TnFraControle::SetVisible(bool valor) {
  if (FVisible == valor)
    return;
  FVisible = valor;
  emit EstadoAlterado();
}

void TnFraControle::SetNegrito(bool valor) {
  if (FNegrito == valor)
    return;
  FNegrito = valor;
  emit EstadoAlterado();
}

void TnFraControle::SetHint(const QString &hint) {
  if (FHint == hint)
    return;
  FHint = hint;
  emit EstadoAlterado();
}

void TnFraControle::SetLink(const QString &classe, const QString &chave, const QString &coluna) {
  if (FLinkClasse == classe && FLinkChave == chave && FLinkColuna == coluna)
    return;
  FLinkClasse = classe;
  FLinkChave = chave;
  FLinkColuna = coluna;
  emit EstadoAlterado();
}

void TnFraControle::SetLargura(int largura) {
  if (FLargura == largura)
    return;
  FLargura = largura;
  emit EstadoAlterado();
}

QString TnFraControle::NomeParaUsuario() const {
  if (FItem)
    return FItem->Caption().isEmpty() ? FItem->Alias() : FItem->Caption();
  return FCaption;
}

// Never returns; the exception carries the parameter item, which is null for a free control.
void TnFraControle::Recusar(const QString &texto) const { throw EnParam(FItem, texto); }

QString TnFraControle::Normalizar(const QString &texto) const {
  const QString t = texto.trimmed();
  if (t.isEmpty())
    return QString();
  // A blank text returns a null string, so the value is cleared instead of refused.
  if (EhData(FTipo)) {
    QDate d = nLerData(t);
    if (!d.isValid())
      Recusar(QStringLiteral("Data inválida em \"%1\": \"%2\". Informe a data como dd/mm/aaaa.")
                  .arg(NomeParaUsuario(), nExibirValor(t)));
    return d.toString(QStringLiteral("dd/MM/yyyy"));
  }
  if (FTipo == ntcMesAno) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{4})$"));
    QRegularExpressionMatch m = re.match(t);
    // "3/2024" matches the pattern, giving the first day of March 2024, which is stored as
    // "03/2024"; text not matching the pattern is tried as a full date.
    QDate d = m.hasMatch() ? QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1) : nLerData(t);
    if (!d.isValid())
      Recusar(QStringLiteral("Mês inválido em \"%1\": \"%2\". Informe o mês como mm/aaaa.")
                  .arg(NomeParaUsuario(), nExibirValor(t)));
    return d.toString(QStringLiteral("MM/yyyy"));
  }
  // Other kinds keep the text as given, blanks included.
  return texto;
}

QString TnFraControle::GetAsString() const {
  // A check list has no text of its own: its value is rebuilt from the ticks in list order, so
  // FTexto plays no part.
  if (FTipo == ntcCheckListBox)
    return Marcados().join(QLatin1Char(';'));
  return FTexto;
}

qint64 TnFraControle::GetAsInteger() const {
  const QString t = GetAsString().trimmed();
  if (t.isEmpty())
    return 0;
  bool ok = false;
  // Fails on text such as "12a" or on a number beyond the qint64 range, and either case is
  // refused.
  qint64 v = t.toLongLong(&ok);
  if (!ok)
    Recusar(QStringLiteral("O valor \"%1\" de \"%2\" não é um número inteiro.").arg(nExibirValor(t), NomeParaUsuario()));
  return v;
}

QDate TnFraControle::GetAsDate() const {
  const QString t = GetAsString().trimmed();
  if (t.isEmpty())
    return QDate();
  QDate d;
  if (FTipo == ntcMesAno) {
    // A month is stored as "MM/yyyy", so day 01 is prefixed and the result is the first day of
    // that month.
    d = nLerData(QStringLiteral("01/") + t);
  } else {
    d = nLerData(t);
  }
  if (!d.isValid())
    Recusar(QStringLiteral("O valor \"%1\" de \"%2\" não é uma data.").arg(nExibirValor(t), NomeParaUsuario()));
  return d;
}

void TnFraControle::SetAsString(const QString &texto) {
  const QString anterior = GetAsString();
  if (FTipo == ntcCheckListBox) {
    QStringList valores;
    // Blank entries are dropped: " a; ;b" gives "a" and "b".
    for (const QString &v : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      if (!v.trimmed().isEmpty())
        valores.append(v.trimmed());
    // Every value is checked before any tick changes, so a refused list leaves the ticks as they
    // were.
    for (const QString &v : valores) {
      bool existe = false;
      for (const TnItemLista &i : FItens)
        existe = existe || i.Valor == v;
      if (!existe)
        Recusar(QStringLiteral("O valor \"%1\" não está na lista de \"%2\".").arg(nExibirValor(v), NomeParaUsuario()));
    }
    for (TnItemLista &i : FItens)
      i.Marcado = valores.contains(i.Valor);
  } else if (FTipo == ntcComboBox && !FItens.isEmpty() && !texto.trimmed().isEmpty()) {
    const QString v = texto.trimmed();
    bool existe = false;
    for (const TnItemLista &i : FItens)
      existe = existe || i.Valor == v;
    if (!existe)
      Recusar(QStringLiteral("O valor \"%1\" não está na lista de \"%2\".").arg(nExibirValor(v), NomeParaUsuario()));
    FTexto = v;
  } else {
    FTexto = Normalizar(texto);
  }
  if (GetAsString() != anterior)
    emit Alterado();
}

void TnFraControle::SetAsDate(const QDate &data) {
  if (!data.isValid())
    SetAsString(QString());
  else if (FTipo == ntcMesAno)
    SetAsString(data.toString(QStringLiteral("MM/yyyy")));
  else
    SetAsString(data.toString(QStringLiteral("dd/MM/yyyy")));
}

void TnFraControle::SetListaValores(const QString &lista) {
  QList<TnItemLista> itens;
  // The text is split at the first "=": "A=1" gives caption "A" and value "1", "B" is its own
  // value, and "a=b=c" gives value "b=c".
  for (const QString &entrada : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    int igual = entrada.indexOf(QLatin1Char('='));
    TnItemLista i;
    i.Texto = igual < 0 ? entrada : entrada.left(igual);
    i.Valor = igual < 0 ? entrada : entrada.mid(igual + 1);
    itens.append(i);
  }
  SetItens(itens);
}

QString TnFraControle::ListaValores() const {
  QStringList saida;
  for (const TnItemLista &i : FItens)
    saida.append(i.Texto == i.Valor ? i.Valor : i.Texto + QLatin1Char('=') + i.Valor);
  return saida.join(QLatin1Char(';'));
}

void TnFraControle::SetItens(const QList<TnItemLista> &itens) {
  const QString anterior = GetAsString();
  // Ticks and the chosen value survive for the values still listed.
  const QStringList marcados = Marcados();
  FItens = itens;
  if (FTipo == ntcCheckListBox) {
    for (TnItemLista &i : FItens)
      i.Marcado = i.Marcado || marcados.contains(i.Valor);
  } else if (FTipo == ntcComboBox && !FTexto.isEmpty() && !FItens.isEmpty()) {
    bool existe = false;
    for (const TnItemLista &i : FItens)
      existe = existe || i.Valor == FTexto;
    if (!existe)
      FTexto.clear();
  }
  emit EstadoAlterado();
  if (GetAsString() != anterior)
    emit Alterado();
}

void TnFraControle::AddItem(const QString &valor, const QString &texto, bool marcado) {
  // Duplicates are not checked; only a ticked item added to a check list changes the value.
  FItens.append(TnItemLista{texto, valor, marcado});
  emit EstadoAlterado();
  if (marcado && FTipo == ntcCheckListBox)
    emit Alterado();
}

void TnFraControle::LimparItens() {
  if (FItens.isEmpty())
    return;
  const QString anterior = GetAsString();
  FItens.clear();
  // Only a combo's text depends on its items; other kinds keep their text.
  if (FTipo == ntcComboBox)
    FTexto.clear();
  emit EstadoAlterado();
  if (GetAsString() != anterior)
    emit Alterado();
}

void TnFraControle::SetMarcado(int indice, bool marcado) {
  // An index out of range is ignored silently, and only Alterado is sent, since the list itself is
  // unchanged.
  if (indice < 0 || indice >= FItens.size() || FItens[indice].Marcado == marcado)
    return;
  FItens[indice].Marcado = marcado;
  emit Alterado();
}

void TnFraControle::MarcarTodos(bool marcado) {
  bool mudou = false;
  for (TnItemLista &i : FItens) {
    // The comparison runs before the assignment, so mudou records whether any tick actually
    // flipped.
    mudou = mudou || i.Marcado != marcado;
    i.Marcado = marcado;
  }
  if (mudou)
    emit Alterado();
}

QStringList TnFraControle::Marcados() const {
  QStringList saida;
  for (const TnItemLista &i : FItens)
    if (i.Marcado)
      saida.append(i.Valor);
  return saida;
}

QStringList TnFraControle::Desmarcados() const {
  QStringList saida;
  for (const TnItemLista &i : FItens)
    if (!i.Marcado)
      saida.append(i.Valor);
  return saida;
}

// The control has no parameter item, so refusals name it by its caption.
TnFraControle *CriarControlsFraFields(const QString &caption, TnTipoControle tipo, QObject *owner) {
  auto *c = new TnFraControle(tipo, owner);
  c->SetCaption(caption);
  return c;
}
