#pragma once

#include <QSize>

#include <functional>
#include <optional>

class QWidget;

namespace ui {

// Makes a window visible, raised and active; a minimised one stays minimised.
void montrer(QWidget& fenetre);

// Centres the window on its screen the first time it is shown, once its frame
// is known; with tailleExterieure, also gives its frame that outer size.
void centrerALaPremiereApparition(QWidget& fenetre, std::optional<QSize> tailleExterieure = {});

// True once the first placement of the window is over.
bool placementTermine(const QWidget& fenetre);

// Leaves `travail` (sizing labels to their texts, setting fonts and pictures)
// for when the window is first polished: at the start of its first show(),
// before any layout or paint, or whenever something calls ensurePolished();
// the polish Qt would otherwise do at the first turn of the event loop waits
// until then. A window shown at once pays the same; one that may never be
// shown pays nothing. Runs it now if the window is already polished, or if
// a screen reader listens (it may ask about hidden windows too); and for
// every window still waiting as soon as one starts listening.
void finirAuPremierPolissage(QWidget& fenetre, std::function<void()> travail);

// Runs now the work a window left for its first polish, if any is still
// waiting: for whatever reads the window before it is ever shown.
void finirMaintenant(QWidget& fenetre);

} // namespace ui
