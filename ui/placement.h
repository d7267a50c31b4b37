#pragma once

#include <QSize>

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

} // namespace ui
