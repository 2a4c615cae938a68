#pragma once
// The widget layout of a process: a description of how its form is laid out
// in rows, and the value cards it shows. It belongs to the process (a child
// of its data module), so the cards' values, visibility and colour read the
// same with or without a form (a job, a test). The process form finds it
// (nWidgetContainerDe) and builds the description in place of its usual
// body (ui/nWidgetLayout_U).
//
// The description is a JSON object whose "Linhas" list holds the rows from
// top to bottom:
//
//   {"Linhas": [
//     {"Altura": 150, "Elementos": [{"Tipo": "Parametros"}]},
//     {"Altura": 80,  "Elementos": [{"Tipo": "Cards"}]},
//     {"Elementos": [{"Tipo": "Grid", "DataSet": "Resultado"}]}]}
//
// A row has a fixed "Altura" in pixels, or takes the rest of the height
// (no "Altura", or "Resto"; several such rows share it). Its "Elementos"
// stand side by side, sharing the width:
//   "Parametros"  the process's parameter panel;
//   "Cards"       the value cards named in "Cards" (a list of names), or all
//                 of them in the order they were added;
//   "Grid"        a grid over the process's named result "DataSet"
//                 (TnDMPower::Resultado), its options in "Opcoes"
//                 (TnDBGrid: "Filtro", "Agrupar", "OcultarColunas",
//                 "TamanhoPagina", "SelecaoMultipla", and "Soma", the
//                 fields the footer sums); the dataset operations
//                 (TnActDataSet) of the process bound to that dataset, and
//                 its actions that open a register on the dataset's row
//                 (TnActAbrirCadastro), show in a tool bar above it;
//   "Paginas"     a page control: "Paginas" lists the pages, each with its
//                 "Caption" and its own "Linhas".
// The process may change the description before the form is built
// (RemoverLinha, SetDescricao). A second description for the cloud edition
// is kept (DescricaoCloud); the desktop form does not show it.
#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class QObject;

// A value card: a name, a title, a value text and whether it is shown.
// A value beginning with "-" is drawn black, any other in CorCardPositivo.
class TnCardValor : public QObject {
  Q_OBJECT
public:
  TnCardValor(const QString &nome, const QString &titulo, const QString &valor, QObject *dono);
  const QString &Nome() const { return FNome; }
  const QString &Titulo() const { return FTitulo; }
  void SetTitulo(const QString &titulo);
  const QString &Valor() const { return FValor; }
  void SetValor(const QString &valor);
  bool Visivel() const { return FVisivel; }
  void SetVisivel(bool valor);
  // The colour of the value text (see above).
  QColor Cor() const;

signals:
  void Alterado(TnCardValor *card);

private:
  QString FNome;
  QString FTitulo;
  QString FValor;
  bool FVisivel = true;
};

// The colour of a value that does not begin with "-": 4227327 as a BGR value
// (blue 0x40, green 0x80, red 0xFF).
inline constexpr int nCorCardPositivoBGR = 4227327;
QColor nCorDeBGR(int bgr);

class TnWidgetContainerLayout : public QObject {
  Q_OBJECT
public:
  // Owned by the process's data module; named "nWidgetContainerLayout".
  explicit TnWidgetContainerLayout(QObject *dono);
  ~TnWidgetContainerLayout() override;

  // The description the desktop form builds, and the cloud edition's.
  const QJsonObject &Descricao() const { return FDescricao; }
  void SetDescricao(const QJsonObject &descricao) { FDescricao = descricao; }
  // From JSON text; raises EnErro when the text is not a JSON object.
  void SetDescricaoJson(const QString &json);
  const QJsonObject &DescricaoCloud() const { return FDescricaoCloud; }
  void SetDescricaoCloud(const QJsonObject &descricao) { FDescricaoCloud = descricao; }
  void SetDescricaoCloudJson(const QString &json);

  // The rows of the description ("Linhas").
  QJsonArray Linhas() const;
  // Removes the row at `posicao` (0 the first); false when there is none.
  bool RemoverLinha(int posicao);

  // Cards, in the order added; a name added again replaces the title and the
  // value of the card it names.
  TnCardValor *AdicionarCard(const QString &nome, const QString &titulo, const QString &valor);
  // The card of that name (case ignored); null when there is none.
  TnCardValor *Card(const QString &nome) const;
  const QList<TnCardValor *> &Cards() const { return FCards; }

private:
  QJsonObject FDescricao;
  QJsonObject FDescricaoCloud;
  QList<TnCardValor *> FCards;
};

// The layout a process declared (its first child of the class), or null.
TnWidgetContainerLayout *nWidgetContainerDe(const QObject *processo);
