/*
 * Creates the blank images the drawings start from, and paints a white gleam over glass. Both
 * image functions fill at once, because a QImage built from a size starts with uninitialised
 * pixels.
 */
#include "commun.h"

#include <QLinearGradient>
#include <QPainter>

namespace dessin {

QImage imageOpaque(int largeur, int hauteur, const QColor& fond)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(fond);
    return image;
}

QImage imageTransparente(int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void refletVertical(QPainter& p, const QRectF& zone, int opacite)
{
    QLinearGradient fondu(0, zone.top(), 0, zone.bottom());
    fondu.setColorAt(0.0, QColor(255, 255, 255, 0));
    fondu.setColorAt(0.15, QColor(255, 255, 255, opacite));
    fondu.setColorAt(0.85, QColor(255, 255, 255, opacite));
    fondu.setColorAt(1.0, QColor(255, 255, 255, 0));
    // Pen and brush stay changed on return, so a caller sets its own again before drawing more.
    p.setPen(Qt::NoPen);
    p.setBrush(fondu);
    p.drawRoundedRect(zone, zone.width() / 2, zone.width() / 2);
}

} // namespace dessin
