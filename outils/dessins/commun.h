#pragma once

// What the drawings of outils/dessins/ share.

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace dessin {

// The sixteen colours of the VGA palette, the only ones the icons may use.
namespace vga {
inline constexpr QRgb noir = 0xff000000;
inline constexpr QRgb bordeaux = 0xff800000;
inline constexpr QRgb marine = 0xff000080;
inline constexpr QRgb argent = 0xffc0c0c0;
inline constexpr QRgb gris = 0xff808080;
inline constexpr QRgb rouge = 0xffff0000;
inline constexpr QRgb citron = 0xff00ff00;
inline constexpr QRgb bleu = 0xff0000ff;
inline constexpr QRgb cyan = 0xff00ffff;
inline constexpr QRgb blanc = 0xffffffff;
} // namespace vga

QImage imageOpaque(int largeur, int hauteur, const QColor& fond);
QImage imageTransparente(int largeur, int hauteur);

// A soft vertical gleam of white over glass, rounded at both ends.
void refletVertical(QPainter& p, const QRectF& zone, int opacite);

} // namespace dessin
