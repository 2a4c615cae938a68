#include "nDMImage_U.h"
#include "nAction_U.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyle>
#include <iterator>
#include <optional>

namespace {

struct TnImagem {
  const char *Tema;              // freedesktop icon name
  QStyle::StandardPixmap Padrao; // when the theme lacks it
};

// Images the module's menus and tool buttons name.
struct TnImagemIndice {
  int Indice;
  TnImagem Imagem;
};
const TnImagemIndice ImagensNomeadas[] = {
    {8, {"document-save", QStyle::SP_DialogSaveButton}},
    {11, {"view-refresh", QStyle::SP_BrowserReload}},
    {36, {"help-contents", QStyle::SP_DialogHelpButton}},
    {50, {"document-print", QStyle::SP_FileDialogDetailedView}},
    {76, {"appointment-new", QStyle::SP_FileDialogInfoView}},
    {91, {"x-office-calendar", QStyle::SP_FileDialogInfoView}},
    {101, {"preferences-system", QStyle::SP_ComputerIcon}},
    {125, {"go-home", QStyle::SP_DirHomeIcon}},
    {129, {"document-properties", QStyle::SP_FileDialogContentsView}},
    {170, {"folder-documents", QStyle::SP_DirIcon}},
    {180, {"accessories-calculator", QStyle::SP_DriveHDIcon}},
};

// Every other index takes one of these, by its remainder.
const TnImagem ImagensCiclo[] = {
    {"document-new", QStyle::SP_FileIcon},
    {"document-open", QStyle::SP_DialogOpenButton},
    {"edit-find", QStyle::SP_FileDialogContentsView},
    {"edit-copy", QStyle::SP_FileLinkIcon},
    {"edit-delete", QStyle::SP_TrashIcon},
    {"go-next", QStyle::SP_ArrowForward},
    {"go-previous", QStyle::SP_ArrowBack},
    {"folder", QStyle::SP_DirClosedIcon},
    {"text-x-generic", QStyle::SP_FileIcon},
    {"x-office-spreadsheet", QStyle::SP_FileDialogListView},
    {"system-run", QStyle::SP_MediaPlay},
    {"dialog-information", QStyle::SP_MessageBoxInformation},
};

const TnImagem &ImagemDoIndice(int indice) {
  for (const TnImagemIndice &i : ImagensNomeadas)
    if (i.Indice == indice)
      return i.Imagem;
  return ImagensCiclo[indice % std::size(ImagensCiclo)];
}

// The icon of the theme, else the style's.
QIcon ProcurarIconeImagem(int indice) {
  const TnImagem &imagem = ImagemDoIndice(indice);
  QIcon icone = QIcon::fromTheme(QString::fromLatin1(imagem.Tema));
  if (icone.isNull() && qobject_cast<QApplication *>(QCoreApplication::instance()))
    icone = QApplication::style()->standardIcon(imagem.Padrao);
  return icone;
}

// An icon of the list that is looked up in the theme (or the style) only
// when it is first drawn or asked about: the start builds an action with
// its icon for every class of the menus, and no menu is open yet.
class TnMotorIconeImagem : public QIconEngine {
public:
  explicit TnMotorIconeImagem(int indice) : FIndice(indice) {}

  void paint(QPainter *p, const QRect &r, QIcon::Mode m, QIcon::State e) override {
    Real().paint(p, r, Qt::AlignCenter, m, e);
  }
  QPixmap pixmap(const QSize &t, QIcon::Mode m, QIcon::State e) override { return Real().pixmap(t, m, e); }
  QPixmap scaledPixmap(const QSize &t, QIcon::Mode m, QIcon::State e, qreal escala) override {
    return Real().pixmap(t, escala, m, e);
  }
  QSize actualSize(const QSize &t, QIcon::Mode m, QIcon::State e) override { return Real().actualSize(t, m, e); }
  QList<QSize> availableSizes(QIcon::Mode m, QIcon::State e) override { return Real().availableSizes(m, e); }
  QString iconName() override { return Real().name(); }
  bool isNull() override { return Real().isNull(); }
  void addPixmap(const QPixmap &p, QIcon::Mode m, QIcon::State e) override { Real().addPixmap(p, m, e); }
  void addFile(const QString &arquivo, const QSize &t, QIcon::Mode m, QIcon::State e) override {
    Real().addFile(arquivo, t, m, e);
  }
  QString key() const override { return QStringLiteral("TnMotorIconeImagem"); }
  QIconEngine *clone() const override {
    auto *copia = new TnMotorIconeImagem(FIndice);
    copia->FReal = FReal;
    return copia;
  }

private:
  QIcon &Real() {
    if (!FReal)
      FReal = ProcurarIconeImagem(FIndice);
    return *FReal;
  }

  int FIndice;
  std::optional<QIcon> FReal;
};

} // namespace

TnDMImage::TnDMImage(QObject *owner) : QObject(owner) {
  if (QIcon::themeName().isEmpty() && QIcon::fallbackThemeName().isEmpty())
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

QIcon TnDMImage::Icone(int indice) const {
  if (indice < 0)
    return QIcon();
  auto it = FIcones.constFind(indice);
  if (it != FIcones.constEnd())
    return *it;
  const QIcon icone(new TnMotorIconeImagem(indice));
  FIcones.insert(indice, icone);
  return icone;
}

namespace {
// Actions find their icons in the image list.
[[maybe_unused]] const bool GIconesInstalados = [] {
  nGanchoIcone() = [](int indice) { return nDMImage()->Icone(indice); };
  return true;
}();
} // namespace

TnDMImage *nDMImage() {
  // Owned by the application; made again if asked for after it ended.
  static QPointer<TnDMImage> imagens;
  if (!imagens)
    imagens = new TnDMImage(QCoreApplication::instance());
  return imagens;
}
