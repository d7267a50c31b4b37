#pragma once

class QString;
class QWidget;

namespace ui {

// The modal win message, for the whole application. On Wayland, where no
// program places its windows, it is a dialog of `plateau` so that the
// compositor puts it over the board and keeps it there; elsewhere it stands
// alone, centred on the screen.
void afficherMessage(const QString& texte, QWidget& plateau);

} // namespace ui
