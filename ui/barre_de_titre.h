#pragma once

#include <vector>

class QWidget;

namespace ui {

// Gives a framed window a title bar and a border drawn by the game itself,
// where the game runs on a Wayland compositor that draws none and Qt draws
// none either (see choix_de_plateforme.h). The bar shows the window's title
// and the boxes its flags ask for (close always; minimise and maximise when
// asked for), moves the window when dragged and, for a window whose size may
// change, maximises it on a double click; the border resizes it. The window's
// own content keeps its size: the window grows by the bar and the border.
// Elsewhere it does nothing.
void habiller(QWidget& fenetre);

enum class CaseDeTitre { Fermer, Agrandir, Reduire };

// The boxes the window's flags ask for, from the right. A window that names
// none of them gets those of its kind, as a window manager gives them: a
// dialog the close box, a window the three (no maximise when its size is
// fixed).
std::vector<CaseDeTitre> casesDeTitre(const QWidget& fenetre);

} // namespace ui
