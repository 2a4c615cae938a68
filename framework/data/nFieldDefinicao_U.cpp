/*
 * Implements how TnFieldDefinicao reads its "Caption=value" list and its allowed-character
 * pattern, how it sets expressions with a rollback when the dataset refuses them, and how it
 * applies its flags to a field. It also has the factory that picks a field class from a column
 * type.
 */
#include "nFieldDefinicao_U.h"
#include "nDataSet_U.h"

void TnFieldDefinicao::SetListaValores(const QString &itens) {
  // Empty items are dropped, so "A=1;;B=2" gives two items; each item is kept whole, including its
  // '='.
  ListaValores = itens.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// A value is everything after the first '=' ("A=b=c" gives "b=c"); an item with no '=' gives an
// empty value. Captions take the text before the first '=', or the whole item.
QStringList TnFieldDefinicao::Valores() const {
  QStringList s;
  for (const QString &i : ListaValores)
    s << i.section(QLatin1Char('='), 1);
  return s;
}

QStringList TnFieldDefinicao::Captions() const {
  QStringList s;
  for (const QString &i : ListaValores)
    s << i.section(QLatin1Char('='), 0, 0);
  return s;
}

// When several items share a value, the first one wins.
QString TnFieldDefinicao::CaptionDoValor(const QString &valor) const {
  for (const QString &i : ListaValores)
    if (i.section(QLatin1Char('='), 1) == valor)
      return i.section(QLatin1Char('='), 0, 0);
  return QString();
}

QString TnFieldDefinicao::CaptionsDaSelecao(const QString &valores) const {
  QStringList captions;
  for (const QString &v : valores.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    QString c = CaptionDoValor(v.trimmed());
    // A value that is not listed keeps its trimmed text and is never cut; only listed captions are
    // cut to LetrasCaption.
    if (c.isEmpty())
      c = v.trimmed();
    else if (LetrasCaption > 0)
      c = c.left(LetrasCaption);
    captions << c;
  }
  return captions.join(QStringLiteral(", "));
}

// Captions are checked first and case-insensitively, then values exactly. With the list "1=2;2=1",
// the text "1" matches a caption and gives "2".
bool TnFieldDefinicao::ValorDoTexto(const QString &texto, QString &valor) const {
  for (const QString &i : ListaValores)
    if (i.section(QLatin1Char('='), 0, 0).compare(texto, Qt::CaseInsensitive) == 0) {
      valor = i.section(QLatin1Char('='), 1);
      return true;
    }
  for (const QString &i : ListaValores)
    if (i.section(QLatin1Char('='), 1) == texto) {
      valor = texto;
      return true;
    }
  return false;
}

bool TnFieldDefinicao::CaractereAceito(QChar c) const {
  if (CaracteresPermitidos.isEmpty())
    return true;
  const QString &p = CaracteresPermitidos;
  for (int i = 0; i < p.size(); ++i) {
    // A character followed by '-' and one more character is a range. For "0-9,.", index 0 covers
    // '0'..'9', then ',' and '.' are single characters. A trailing '-' is literal. The comparison
    // uses UTF-16 code units.
    if (i + 2 < p.size() && p[i + 1] == QLatin1Char('-')) {
      if (c >= p[i] && c <= p[i + 2])
        return true;
      i += 2;
      continue;
    }
    if (c == p[i])
      return true;
  }
  return false;
}

int TnFieldDefinicao::PrimeiroRecusado(const QString &texto) const {
  for (int i = 0; i < texto.size(); ++i)
    if (!CaractereAceito(texto[i]))
      return i;
  return -1;
}

void TnFieldDefinicao::SetExpressaoHabilitado(const QString &texto) {
  // Each setter passes the other two current values, so only its own part changes.
  DefinirExpressoes(texto, FExpressaoValor, FValorForcado);
}

void TnFieldDefinicao::SetExpressaoValor(const QString &texto, bool forcado) {
  DefinirExpressoes(FExpressaoHabilitado, texto, forcado);
}

void TnFieldDefinicao::DefinirExpressoes(const QString &habilitado, const QString &valor, bool forcado) {
  const QString habilitadoAntes = FExpressaoHabilitado, valorAntes = FExpressaoValor;
  const bool forcadoAntes = FValorForcado;
  // The new values are stored before ExpressaoAlterada so that the dataset compiles them. If it
  // throws, all three are restored and the error is rethrown. Without a field or an open dataset,
  // the values are simply kept.
  FExpressaoHabilitado = habilitado;
  FExpressaoValor = valor;
  FValorForcado = forcado;
  TnField *campo = FDono.Campo;
  if (!campo || !campo->DataSet())
    return;
  try {
    campo->DataSet()->ExpressaoAlterada(campo);
  } catch (...) {
    FExpressaoHabilitado = habilitadoAntes;
    FExpressaoValor = valorAntes;
    FValorForcado = forcadoAntes;
    throw;
  }
}

void TnFieldDefinicao::SemLookup() {
  TipoControle = ntcEdit;
  LinkClasse.clear();
  LinkChave.clear();
  LinkCampos.clear();
}

void TnFieldDefinicao::AplicarEm(TnField *campo) const {
  if (!Label.isEmpty())
    campo->SetDisplayLabel(Label);
  if (Requerido)
    campo->SetRequired(true);
  if (Oculto)
    campo->SetVisible(false);
  if (SomenteLeitura)
    campo->SetReadOnly(true);
  if (Tamanho > 0)
    campo->SetDisplayWidth(Tamanho);
}

std::unique_ptr<TnField> nNovoCampo(TnDataSet *ds, const QString &nome, TnTipoCampo tipo, int tamanho,
                                    int escala) {
  switch (tipo) {
  case TnTipoCampo::SmallInt:
    return std::make_unique<TnSmallIntField>(ds, nome);
  case TnTipoCampo::Integer:
    return std::make_unique<TnIntegerField>(ds, nome);
  case TnTipoCampo::LargeInt:
    return std::make_unique<TnLargeIntField>(ds, nome);
  case TnTipoCampo::String:
    return std::make_unique<TnStringField>(ds, nome, tamanho);
  case TnTipoCampo::FMTBCD:
    // A size of 0 or less gives FMTBCD a precision of 18; the classes for the other typed columns
    // ignore tamanho and escala, and any type not listed falls back to a plain TnField.
    return std::make_unique<TnFMTBCDField>(ds, nome, tamanho > 0 ? tamanho : 18, escala);
  case TnTipoCampo::Date:
    return std::make_unique<TnDateField>(ds, nome);
  case TnTipoCampo::SQLTimeStamp:
    return std::make_unique<TnSQLTimeStampField>(ds, nome);
  case TnTipoCampo::Memo:
    return std::make_unique<TnMemoField>(ds, nome);
  case TnTipoCampo::Float:
    return std::make_unique<TnFloatField>(ds, nome);
  case TnTipoCampo::DateTime:
    return std::make_unique<TnDateTimeField>(ds, nome);
  default:
    return std::make_unique<TnField>(ds, nome, tipo, tamanho, escala);
  }
}
