#pragma once
#include <QList>
#include <QStatusBar>
#include <functional>

// A status bar of panels, left to right, each with its own width. A panel
// whose text would be cut is drawn wider when the bar has room for it: the
// free end of the bar first, then what the other panels do not need of their
// widths (LargurasVisiveis); when the widths set do not fit the bar, there is
// no room. The widths set stay as they were set.
class TnStatusBar : public QStatusBar {
  Q_OBJECT
public:
  explicit TnStatusBar(QWidget *parent = nullptr);

  int PanelCount() const { return static_cast<int>(FPanels.size()); }
  // Appends a panel; returns its index.
  int AdicionarPanel(int largura, const QString &texto = QString());
  int LarguraPanel(int indice) const;
  void SetLarguraPanel(int indice, int largura);
  QString TextoPanel(int indice) const;
  void SetTextoPanel(int indice, const QString &texto);
  // The widths the panels are drawn with now.
  QList<int> LargurasVisiveis() const;

  // Runs after each change of size.
  std::function<void(QObject *sender)> OnResize;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *evento) override;
  void resizeEvent(QResizeEvent *evento) override;

private:
  struct TnPanel {
    int Largura = 50;
    QString Texto;
  };
  QList<TnPanel> FPanels;
};
