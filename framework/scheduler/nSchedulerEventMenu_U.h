#pragma once
// The scheduler's built-in menu of an appointment (right click on it):
// "&Abrir", "&Excluir", "&Marcador" (the shared label list, the current one
// ticked, and "(Nenhum)"), "Mostrar &como" (the four states). One menu per
// scheduler, shown again for each popup: before it shows, the owner's
// OnEventPopupMenuPopup may add items and hide "Marcador" for that popup;
// what the owner added goes before the next popup.
#include "nSchedulerEvent_U.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;
class TnScheduler;

class TnSchedulerEventMenu : public QObject {
  Q_OBJECT
public:
  explicit TnSchedulerEventMenu(TnScheduler *dono);
  ~TnSchedulerEventMenu() override;

  QMenu *Menu() const { return FMenu; }
  // The appointment the menu was last prepared for (the one under the mouse).
  const TnSchedulerEvent &Evento() const { return FEvento; }

  // The built-in entries.
  QAction *ItemAbrir() const { return FAbrir; }
  QAction *ItemExcluir() const { return FExcluir; }
  QAction *ItemMarcador() const { return FMarcador; }
  QAction *ItemMostrarComo() const { return FMostrarComo; }
  QMenu *MenuMarcador() const { return FMenuMarcador; }
  QMenu *MenuMostrarComo() const { return FMenuMostrarComo; }

  // For the owner, while the menu is being prepared. An item's handler runs
  // like the scheduler's own actions: what it raises is shown to the user.
  QAction *AdicionarSeparador();
  QAction *AdicionarItem(const QString &texto, const std::function<void()> &handler, bool marcavel = false,
                         bool marcado = false);
  // Hides "Marcador" for this popup only.
  void OcultarMarcador();

  // Back to the built-in entries (the owner's items of the last popup
  // removed, "Marcador" shown), the label and the state of the appointment
  // ticked.
  void Preparar(const TnSchedulerEvent &evento);

private:
  TnScheduler *FDono;
  QMenu *FMenu;
  QAction *FAbrir, *FExcluir, *FMarcador, *FMostrarComo;
  QMenu *FMenuMarcador, *FMenuMostrarComo;
  TnSchedulerEvent FEvento;
};
