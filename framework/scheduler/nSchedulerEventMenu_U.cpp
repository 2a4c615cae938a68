/*
 * Builds one right-click menu per scheduler and refreshes it before each popup. The constructor
 * creates the fixed entries, and every handler calls back into the owning TnScheduler. Preparar
 * runs before each popup: it stores the appointment, drops the owner's items of the last popup,
 * rebuilds the label submenu from the shared list and ticks the current label and state. Between
 * Preparar and the popup the owner may call AdicionarItem, AdicionarSeparador and OcultarMarcador.
 */
#include "nSchedulerEventMenu_U.h"

#include "nSchedulerLabels_U.h"
#include "nScheduler_U.h"

#include <QMenu>

TnSchedulerEventMenu::TnSchedulerEventMenu(TnScheduler *dono) : QObject(dono), FDono(dono) {
  FMenu = new QMenu(dono);
  FMenu->setObjectName(QStringLiteral("MenuEvento"));
  // FEvento is read when the item is triggered, so it opens whatever appointment Preparar stored
  // last.
  FAbrir = FMenu->addAction(QStringLiteral("&Abrir"), this, [this] { FDono->AbrirEvento(FEvento); });
  FExcluir = FMenu->addAction(QStringLiteral("&Excluir"), this, [this] { FDono->ExcluirEventosSelecionados(); });
  FMenuMarcador = new QMenu(QStringLiteral("&Marcador"), FMenu);
  FMenuMarcador->setObjectName(QStringLiteral("MenuMarcador"));
  FMarcador = FMenu->addMenu(FMenuMarcador);
  FMenuMostrarComo = new QMenu(QStringLiteral("Mostrar &como"), FMenu);
  FMenuMostrarComo->setObjectName(QStringLiteral("MenuMostrarComo"));
  FMostrarComo = FMenu->addMenu(FMenuMostrarComo);
  const QStringList estados = nLegendasEstado();
  for (int i = 0; i < estados.size(); ++i) {
    // Position i in the caption list is the stored state value, so the fourth caption sets Estado
    // to 3; Preparar ticks the state by the same position.
    QAction *a = FMenuMostrarComo->addAction(estados[i], this, [this, i] {
      FDono->AlterarEventosSelecionados([i](TnSchedulerEvent &e) { e.Estado = i; });
    });
    a->setCheckable(true);
  }
}

TnSchedulerEventMenu::~TnSchedulerEventMenu() = default;

QAction *TnSchedulerEventMenu::AdicionarSeparador() { return FMenu->addSeparator(); }

QAction *TnSchedulerEventMenu::AdicionarItem(const QString &texto, const std::function<void()> &handler,
                                             bool marcavel, bool marcado) {
  QAction *a = FMenu->addAction(texto);
  a->setCheckable(marcavel);
  a->setChecked(marcavel && marcado);
  // With an empty handler the item is still added, but it does nothing when triggered.
  if (handler)
    connect(a, &QAction::triggered, this, [this, handler] { FDono->Executar(handler); });
  return a;
}

void TnSchedulerEventMenu::OcultarMarcador() { FMarcador->setVisible(false); }

void TnSchedulerEventMenu::Preparar(const TnSchedulerEvent &evento) {
  FEvento = evento;
  // Whatever the owner added last time (also straight on the menu) goes.
  const QList<QAction *> proprios{FAbrir, FExcluir, FMarcador, FMostrarComo};
  for (QAction *a : FMenu->actions())
    if (!proprios.contains(a)) {
      FMenu->removeAction(a);
      // An action whose parent is the menu, as AdicionarItem and AdicionarSeparador create, is
      // deleted later; an action the owner added with another parent is only detached from the
      // menu.
      if (a->parent() == FMenu)
        a->deleteLater();
    }
  FMarcador->setVisible(true);
  // Read only, the appointment can only be opened.
  const bool gravavel = FDono->Gravavel();
  for (QAction *a : {FExcluir, FMarcador, FMostrarComo})
    a->setEnabled(gravavel);

  // The label list may have grown since the last popup.
  FMenuMarcador->clear();
  const qint64 atual = evento.LabelCor;
  auto item = [this](const QIcon &icone, const QString &texto, qint64 cor, bool marcado) {
    QAction *a = FMenuMarcador->addAction(icone, texto, this, [this, cor] {
      FDono->AlterarEventosSelecionados([cor](TnSchedulerEvent &e) { e.LabelCor = cor; });
    });
    a->setCheckable(true);
    a->setChecked(marcado);
  };
  // "(Nenhum)" is ticked when the current colour is not in the shared list, e.g. the default
  // colour or a colour no module added.
  item(QIcon(), QStringLiteral("(Nenhum)"), nLabelCorPadrao, nSchedulerLabels().IndiceDaCor(atual) < 0);
  for (const TnSchedulerLabel &l : nSchedulerLabels().Itens())
    item(nIconeDoLabel(l.Cor), l.Legenda, l.Cor, l.Cor == atual);

  const QList<QAction *> estados = FMenuMostrarComo->actions();
  // An Estado outside the caption range ticks no state.
  for (int i = 0; i < estados.size(); ++i)
    estados[i]->setChecked(i == evento.Estado);
}
