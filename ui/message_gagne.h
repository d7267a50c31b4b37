#pragma once

#include "barre_de_titre.h"

class QString;
class QWidget;

namespace ui {

// The modal win message, for the whole application. On Wayland, where no
// program places its windows, it is a dialog of `plateau` so that the
// compositor puts it over the board and keeps it there; elsewhere it stands
// alone, centred on the screen. It has the game's title bar when `systeme` says so.
void afficherMessage(const QString& texte, QWidget& plateau, SystemeDeFenetres systeme);

} // namespace ui
