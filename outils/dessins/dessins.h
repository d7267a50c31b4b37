#pragma once

// The pictures the game embeds, one drawing per source file of this folder.

#include <QColor>
#include <QImage>
#include <QString>

namespace dessin {

// The jar, `cote` pixels square on `fond` (bocal.cpp).
QImage bocal(int cote, const QColor& fond);

// A level bar, at 1 or another scale (barre.cpp).
QImage barre(int echelle);

// The program's icon: at 32 x 32 touched up pixel by pixel, enlarged from its
// vector drawing, and that drawing as SVG (icone.cpp).
QImage iconePixels();
QImage iconeVectorielle(int cote);
QString iconeSvg();

// The About window's symbol, 32 x 32 (apropos.cpp).
QImage apropos();

// The result picture, at 1 or another scale (resultat.cpp).
QImage resultat(int echelle);

} // namespace dessin
