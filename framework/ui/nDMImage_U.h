#pragma once
// The framework's image list: an image index names an icon of the installed
// icon theme.
#include <QHash>
#include <QIcon>
#include <QObject>

class TnDMImage : public QObject {
  Q_OBJECT
public:
  explicit TnDMImage(QObject *owner = nullptr);

  // The icon of an image index; a null icon for a negative index. Needs a
  // GUI application.
  QIcon Icone(int indice) const;

private:
  mutable QHash<int, QIcon> FIcones;
};

// The image list of the program.
TnDMImage *nDMImage();
