// The "about" picture: a barred blue ring crossed by an S.

#include "commun.h"
#include "dessins.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace dessin {

QImage apropos()
{
    QImage image = imageTransparente(32, 32);
    // The ring pixel by pixel, from the distance to the centre: more even
    // than an ellipse drawn without antialiasing.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const double distance = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
            if (distance >= 10.6 && distance < 13.8)
                image.setPixel(x, y, vga::bleu);
        }
    }
    QPainter p(&image);
    // No antialiasing: every pixel keeps a pure colour of the palette.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(1, 14, 30, 4, QColor(vga::bleu));

    QPainterPath s;
    s.moveTo(21.5, 9.5);
    s.cubicTo(19.5, 6, 11, 6, 11, 11);
    s.cubicTo(11, 16, 21, 16, 21, 21);
    s.cubicTo(21, 26, 12.5, 26, 10.5, 22.5);
    p.setPen(QPen(QColor(vga::noir), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(s);
    p.setPen(QPen(QColor(vga::rouge), 3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(s);
    return image;
}

} // namespace dessin
