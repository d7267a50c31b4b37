#pragma once

#include "systeme_de_fenetres.h"

#include <Qt>

#include <vector>

class QWidget;

namespace ui {

// What the game's bar and border ask of the window system, which alone moves
// and resizes a window on Wayland. Each answers whether it was granted.
class DemandesAuSysteme {
public:
    virtual ~DemandesAuSysteme() = default;
    virtual bool deplacer(QWidget& fenetre) = 0;
    virtual bool redimensionner(QWidget& fenetre, Qt::Edges cotes) = 0;
};

// Gives a framed window a title bar and a border drawn by the game. The bar
// shows the window's title and the boxes its flags ask for (close always;
// minimise and maximise when asked for): a click on a box, pressed and
// released on it, closes, maximises (or restores) or minimises the window; a
// press elsewhere on the bar asks to move it; a double click there maximises
// (or restores) a window with a maximise box. A press on the border of a
// window whose size may change asks to resize it by the edges under the
// pointer. The window's own content keeps its size: the window grows by the
// bar and the border. The requests go to the window's QWindow, or to
// `demandes` when given, which must outlive the window.
void habiller(QWidget& fenetre);
void habiller(QWidget& fenetre, DemandesAuSysteme& demandes);

// Dresses the window when the game draws the bars, else leaves it alone.
void habiller(QWidget& fenetre, BarresDeTitre barresDeTitre);

enum class CaseDeTitre { Fermer, Agrandir, Reduire };

// The boxes the window's flags ask for, from the right. A window that names
// none of them gets those of its kind, as a window manager gives them: a
// dialog the close box, a window the three (no maximise when its size is
// fixed).
std::vector<CaseDeTitre> casesDeTitre(const QWidget& fenetre);

} // namespace ui
