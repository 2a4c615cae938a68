/*
 * Stores a process's form description as JSON objects, along with the value cards the form shows,
 * which live as QObject children of the layout. Text descriptions pass through one helper that
 * accepts only a JSON object. Cards are found by name without regard to case, so adding a name
 * already present updates that card.
 */
#include "nWidgetContainer_U.h"
#include "nExcecoes_U.h"
#include <QJsonDocument>
#include <QJsonParseError>

// ---------------------------------------------------------------- card

TnCardValor::TnCardValor(const QString &nome, const QString &titulo, const QString &valor, QObject *dono)
    : QObject(dono), FNome(nome), FTitulo(titulo), FValor(valor) {
  // The object name mirrors the card name, so the card can also be found by name with findChild.
  setObjectName(nome);
}

void TnCardValor::SetTitulo(const QString &titulo) {
  FTitulo = titulo;
  // Each setter emits Alterado even when the new value equals the old one.
  emit Alterado(this);
}

void TnCardValor::SetValor(const QString &valor) {
  FValor = valor;
  emit Alterado(this);
}

void TnCardValor::SetVisivel(bool valor) {
  FVisivel = valor;
  emit Alterado(this);
}

QColor TnCardValor::Cor() const {
  // Only the first character decides: "-3,50" is black, while "3,50" and an empty value take the
  // positive colour.
  return FValor.startsWith(QLatin1Char('-')) ? QColor(Qt::black) : nCorDeBGR(nCorCardPositivoBGR);
}

// The low byte becomes red, the next green and the third blue: 0x112233 gives red 0x33, green
// 0x22, blue 0x11.
QColor nCorDeBGR(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// ---------------------------------------------------------------- layout

TnWidgetContainerLayout::TnWidgetContainerLayout(QObject *dono) : QObject(dono) {
  setObjectName(QStringLiteral("nWidgetContainerLayout"));
}

TnWidgetContainerLayout::~TnWidgetContainerLayout() = default;

namespace {
QJsonObject lerJson(const QString &json) {
  QJsonParseError erro;
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &erro);
  // A syntax error reports the parser's message, while valid JSON that is not an object, such as
  // "[1]", reports that it is not an object.
  if (erro.error != QJsonParseError::NoError || !doc.isObject())
    throw EnErro(QStringLiteral("Descrição do layout inválida: %1.")
                     .arg(erro.error != QJsonParseError::NoError ? erro.errorString()
                                                                 : QStringLiteral("não é um objeto JSON")));
  return doc.object();
}
} // namespace

void TnWidgetContainerLayout::SetDescricaoJson(const QString &json) { FDescricao = lerJson(json); }

void TnWidgetContainerLayout::SetDescricaoCloudJson(const QString &json) { FDescricaoCloud = lerJson(json); }

QJsonArray TnWidgetContainerLayout::Linhas() const { return FDescricao.value(QStringLiteral("Linhas")).toArray(); }

bool TnWidgetContainerLayout::RemoverLinha(int posicao) {
  // Linhas returns a copy, so the edited array must be written back into the description for the
  // removal to stick.
  QJsonArray linhas = Linhas();
  if (posicao < 0 || posicao >= linhas.size())
    return false;
  linhas.removeAt(posicao);
  FDescricao.insert(QStringLiteral("Linhas"), linhas);
  return true;
}

TnCardValor *TnWidgetContainerLayout::AdicionarCard(const QString &nome, const QString &titulo,
                                                    const QString &valor) {
  // A matching card keeps its original name spelling and emits Alterado twice, once per setter.
  if (TnCardValor *c = Card(nome)) {
    c->SetTitulo(titulo);
    c->SetValor(valor);
    return c;
  }
  auto *c = new TnCardValor(nome, titulo, valor, this);
  FCards.append(c);
  return c;
}

TnCardValor *TnWidgetContainerLayout::Card(const QString &nome) const {
  for (TnCardValor *c : FCards)
    if (c->Nome().compare(nome, Qt::CaseInsensitive) == 0)
      return c;
  return nullptr;
}

TnWidgetContainerLayout *nWidgetContainerDe(const QObject *processo) {
  // Only direct children are searched, and a null process gives null.
  return processo ? processo->findChild<TnWidgetContainerLayout *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
