/*
 * Reads a typed selection of codes and ranges and turns it into an SQL condition appended to a
 * WHERE text, or into a TnInclusao for tests in memory. separar splits the text into trimmed
 * pieces at ";" and the first "..". numero, validarColuna and the start-after-end check throw
 * EnErro before the output text is touched. aceitaCondicao then decides whether " AND " must come
 * before the new condition. The short FilterInterval overload only supplies the dialect of the
 * program's connection.
 */
#include "nFilterInterval_U.h"
#include "nDMConexao_U.h"
#include "nDialeto_U.h"
#include "nExcecoes_U.h"
#include "nFormat_U.h"
#include <QRegularExpression>
#include <QStringList>

namespace {
// The column name is spliced into the SQL text as written, so only dotted identifiers pass:
// "T.CODIGO" is accepted, "CODIGO)" or "1X" throws.
void validarColuna(const QString &coluna) {
  static const QRegularExpression re(
      QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
  if (!re.match(coluna).hasMatch())
    throw EnErro(QStringLiteral("Nome de coluna inválido no filtro: \"%1\".").arg(nExibirValor(coluna)));
}

// ok stays false when the pattern fails, so one throw covers text that is not a whole number and
// digits beyond the qint64 range, such as a 20-digit code.
qint64 numero(const QString &peca, const QString &texto) {
  static const QRegularExpression re(QStringLiteral("^-?[0-9]+$"));
  bool ok = false;
  qint64 n = 0;
  if (re.match(texto).hasMatch())
    n = texto.toLongLong(&ok);
  if (!ok)
    throw EnErro(QStringLiteral("Valor inválido na seleção: \"%1\". Informe números inteiros "
                                "separados por \";\" e intervalos como 5..9.")
                     .arg(nExibirValor(peca)));
  return n;
}

// Whether a condition may follow `saida` directly (nothing before it, or a
// connective / opening parenthesis at its end).
bool aceitaCondicao(const QString &saida) {
  // Trailing blanks are skipped, then the last run of letters, digits and "_" is taken as one
  // word, so "WHERE  " accepts, "A = 1" does not, and "BRAND" is not taken for AND.
  int fim = saida.size();
  while (fim > 0 && saida[fim - 1].isSpace())
    --fim;
  if (fim == 0 || saida[fim - 1] == QLatin1Char('('))
    return true;
  int ini = fim;
  while (ini > 0 && (saida[ini - 1].isLetterOrNumber() || saida[ini - 1] == QLatin1Char('_')))
    --ini;
  QStringView palavra = QStringView(saida).mid(ini, fim - ini);
  for (const char *p : {"WHERE", "AND", "OR"})
    if (palavra.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// A piece of an inclusion text: a single value (Fim empty) or a range.
struct TnPeca {
  // Peca keeps the whole trimmed piece so that messages quote what the user typed, e.g. "5 .. 9"
  // rather than its ends.
  QString Ini, Fim, Peca;
  bool Faixa() const { return !Fim.isEmpty(); }
};

// The pieces in order, trimmed, blank ones left out; a range missing an end,
// or numeric with a second "..", is refused when it is reached.
QList<TnPeca> separar(const QString &inclusao, bool numerico) {
  QList<TnPeca> pecas;
  for (const QString &bruta : inclusao.split(QLatin1Char(';'))) {
    const QString peca = bruta.trimmed();
    if (peca.isEmpty())
      continue;
    // Only the first ".." splits: in text mode "a..b..c" becomes a range from "a" to "b..c", while
    // the numeric mode refuses it below.
    const int sep = peca.indexOf(QLatin1String(".."));
    if (sep < 0) {
      pecas.append({peca, QString(), peca});
      continue;
    }
    const QString ini = peca.left(sep).trimmed();
    const QString fim = peca.mid(sep + 2).trimmed();
    if (ini.isEmpty() || fim.isEmpty() || (numerico && fim.contains(QLatin1String(".."))))
      throw EnErro(QStringLiteral("Intervalo inválido na seleção: \"%1\". Informe o início e o "
                                  "fim, como 5..9.")
                       .arg(nExibirValor(peca)));
    pecas.append({ini, fim, peca});
  }
  return pecas;
}

[[noreturn]] void inicioMaior(const QString &peca) {
  throw EnErro(QStringLiteral("Intervalo inválido na seleção: \"%1\". O início é maior que o "
                              "fim.")
                   .arg(nExibirValor(peca)));
}
} // namespace

bool TnInclusao::Contem(qint64 valor) const {
  if (Valores.contains(valor))
    return true;
  for (const auto &f : Intervalos)
    if (valor >= f.first && valor <= f.second)
      return true;
  return false;
}

TnInclusao nLerInclusao(const QString &inclusao) {
  TnInclusao r;
  for (const TnPeca &p : separar(inclusao, true)) {
    if (!p.Faixa()) {
      r.Valores.append(numero(p.Peca, p.Ini));
      continue;
    }
    // Equal ends are allowed ("5..5" selects only 5); "9..5" is refused naming that piece.
    const qint64 a = numero(p.Peca, p.Ini), b = numero(p.Peca, p.Fim);
    if (a > b)
      inicioMaior(p.Peca);
    r.Intervalos.append({a, b});
  }
  return r;
}

// Every step that can throw runs before `saida` is changed, so a refusal leaves the caller's text
// as it was.
void FilterInterval(QString &saida, const QString &coluna, const QString &inclusao, bool numerico,
                    const TnDialeto &dialeto) {
  validarColuna(coluna);
  QStringList valores;
  QStringList intervalos;
  const auto intervalo = [&](const QString &a, const QString &b) {
    intervalos.append(QStringLiteral("%1 BETWEEN %2 AND %3").arg(coluna, a, b));
  };
  if (numerico) {
    const TnInclusao lida = nLerInclusao(inclusao);
    for (qint64 v : lida.Valores)
      valores.append(dialeto.Literal(v, TnTipoCampo::LargeInt));
    for (const auto &f : lida.Intervalos)
      intervalo(dialeto.Literal(f.first, TnTipoCampo::LargeInt), dialeto.Literal(f.second, TnTipoCampo::LargeInt));
  } else {
    for (const TnPeca &p : separar(inclusao, false)) {
      if (!p.Faixa()) {
        valores.append(dialeto.Literal(p.Ini, TnTipoCampo::String));
        continue;
      }
      // QString::compare orders by UTF-16 code units, case-sensitively, which may differ from the
      // database's collation used by BETWEEN.
      if (QString::compare(p.Ini, p.Fim) > 0)
        inicioMaior(p.Peca);
      intervalo(dialeto.Literal(p.Ini, TnTipoCampo::String), dialeto.Literal(p.Fim, TnTipoCampo::String));
    }
  }
  if (valores.isEmpty() && intervalos.isEmpty())
    return;
  QStringList partes;
  // One value is written with "=" and several with IN. The ranges follow as OR terms, so "2..4"
  // alone gives "(COL BETWEEN 2 AND 4)".
  if (valores.size() == 1)
    partes.append(QStringLiteral("%1 = %2").arg(coluna, valores.first()));
  else if (valores.size() > 1)
    partes.append(QStringLiteral("%1 IN (%2)").arg(coluna, valores.join(QLatin1Char(','))));
  partes.append(intervalos);
  const QString condicao = QLatin1Char('(') + partes.join(QLatin1String(" OR ")) + QLatin1Char(')');
  // "WHERE" gets one blank before the condition, "(" or an empty text get none, and "A = 1" gets "
  // AND ".
  if (!aceitaCondicao(saida))
    saida += QLatin1String(" AND ");
  else if (!saida.isEmpty() && !saida.back().isSpace() && saida.back() != QLatin1Char('('))
    saida += QLatin1Char(' ');
  saida += condicao;
}

void FilterInterval(QString &saida, const QString &coluna, const QString &inclusao, bool numerico) {
  FilterInterval(saida, coluna, inclusao, numerico, nDMConexao().Dialeto());
}

QString nDicaSelecaoMultipla() {
  return QStringLiteral("Códigos separados por \";\" e faixas com \"..\" (ex.: 1..5;8)");
}
