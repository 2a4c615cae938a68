#pragma once
// The base of the frames a form builds into itself (a search bar, a result
// grid): a widget that knows the form it sits on, whatever widget it is
// placed in.
#include <QPointer>
#include <QWidget>

class TnFra : public QWidget {
  Q_OBJECT
public:
  explicit TnFra(QWidget *form, QWidget *parent = nullptr);

  // The form the frame was made for (null once that form is gone).
  QWidget *Form() const { return FForm; }

private:
  QPointer<QWidget> FForm;
};
