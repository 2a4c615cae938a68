#pragma once
// Pages a process lays out by itself: a tab widget whose tabs the focus
// never stops on, and a scroll box that moves a fixed step per notch of the
// mouse wheel.
#include <QScrollArea>
#include <QTabWidget>

class TnPageControl : public QTabWidget {
  Q_OBJECT
public:
  explicit TnPageControl(QWidget *parent = nullptr);

  // The page of that object name (null when none).
  QWidget *Tab(const QString &nome) const;
  // Frees the tab at `indice` and what it holds at once (not deferred).
  void LiberarTab(int indice);
  // Selects the next (or previous) visible tab: after the last comes the
  // first, before the first the last. Nothing happens without another
  // visible tab.
  void SelecionarProximaTab(bool avancar = true);
};

// A new page at the end of `pc`, captioned `caption`, with an empty layout
// of no margins (what it holds fills it).
QWidget *CriarTabSheet(TnPageControl *pc, const QString &caption);

// A scroll area filling its parent (it joins the parent's layout, made when
// the parent has none): its vertical bar moves 15 pixels per step and one
// notch of the mouse wheel moves one step, up for a forward notch. Keys do
// not move it: they go on to its parents (the form's own key handling).
class TnScrollBox : public QScrollArea {
  Q_OBJECT
public:
  explicit TnScrollBox(QWidget *parent = nullptr);
  static constexpr int Passo = 15;

protected:
  void wheelEvent(QWheelEvent *evento) override;
  void keyPressEvent(QKeyEvent *evento) override;
};
