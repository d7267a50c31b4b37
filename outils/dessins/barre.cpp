#include "commun.h"
#include "dessins.h"

namespace dessin {

// Plain orange: the game stretches it over its box.
QImage barre(int echelle) { return imageOpaque(150 * echelle, 21 * echelle, QColor(255, 102, 0)); }

} // namespace dessin
