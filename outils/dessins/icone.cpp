// The icon: a cyan computer screen showing a red bar chart.

#include "commun.h"
#include "dessins.h"

#include <QPainter>
#include <QTextStream>

#include <vector>

namespace dessin {

namespace {

// One rounded rectangle of the drawing. `zone` and `arrondi` are in units of the 32-unit square,
// and `arrondi` is the radius in both directions.
struct Pave {
    QRectF zone;
    double arrondi;
    QRgb couleur;
};

// The vector drawing, in a square of 32 units, shared by the enlarged PNGs and the SVG.
const std::vector<Pave>& pavesIcone()
{
    // The order is the paint order, each block covering those before it. The case starts 0.8 units
    // inside the black block on every side (1.5 to 2.3 on the left), and what stays uncovered is
    // the outline.
    static const std::vector<Pave> paves = {
        {{1.5, 2.5, 29, 21.5}, 2.6, vga::noir},       // case outline
        {{2.3, 3.3, 27.4, 19.9}, 2.0, vga::argent},   // case
        {{4.3, 5.3, 23.4, 15.4}, 1.0, vga::gris},     // screen frame
        {{5.2, 6.2, 21.6, 13.6}, 0.6, vga::cyan},     // screen
        {{7.2, 12.6, 3.2, 5.6}, 0.3, vga::rouge},     // bars
        {{12.2, 8.8, 3.2, 9.4}, 0.3, vga::rouge},
        {{17.2, 11.0, 3.2, 7.2}, 0.3, vga::rouge},
        {{22.2, 7.8, 3.2, 10.4}, 0.3, vga::rouge},
        {{6.2, 18.2, 19.6, 1.0}, 0.0, vga::marine},   // baseline
        {{25.2, 21.2, 2.2, 1.0}, 0.4, vga::citron},   // power light
        {{12.2, 23.8, 7.6, 3.0}, 0.0, vga::noir},     // stand
        {{13.0, 23.8, 6.0, 2.8}, 0.0, vga::gris},
        {{7.2, 26.0, 17.6, 4.2}, 1.4, vga::noir},     // base
        {{8.0, 26.8, 16.0, 2.6}, 0.9, vga::argent},
    };
    return paves;
}

} // namespace

QImage iconeVectorielle(int cote)
{
    QImage image = imageTransparente(cote, cote);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The blocks keep their 32-unit coordinates at any size: for `cote` 48 the factor is 1.5, so
    // the 0.8-unit outline becomes 1.2 pixels wide.
    p.scale(cote / 32.0, cote / 32.0);
    p.setPen(Qt::NoPen);
    for (const Pave& pave : pavesIcone()) {
        p.setBrush(QColor(pave.couleur));
        p.drawRoundedRect(pave.zone, pave.arrondi, pave.arrondi);
    }
    return image;
}

QString iconeSvg()
{
    QString texte;
    QTextStream svg(&texte);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""
        << " width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
        << "  <title>La Verlume</title>\n";
    for (const Pave& pave : pavesIcone()) {
        svg << "  <rect x=\"" << pave.zone.x() << "\" y=\"" << pave.zone.y()
            << "\" width=\"" << pave.zone.width() << "\" height=\"" << pave.zone.height() << '"';
        // `rx` alone is enough, since SVG takes `ry` from it when absent; a square block gets no
        // attribute.
        if (pave.arrondi > 0)
            svg << " rx=\"" << pave.arrondi << '"';
        // `name()` gives #rrggbb and drops alpha, which loses nothing as the palette is opaque.
        svg << " fill=\"" << QColor(pave.couleur).name() << "\"/>\n";
    }
    svg << "</svg>\n";
    return texte;
}

// The 32×32 version, touched up pixel by pixel with old-style bevels.
QImage iconePixels()
{
    QImage image = imageTransparente(32, 32);
    QPainter p(&image);
    auto pave = [&p](int x, int y, int l, int h, QRgb c) { p.fillRect(x, y, l, h, QColor(c)); };

    pave(1, 2, 30, 22, vga::noir); // case and its bevel
    pave(2, 3, 28, 20, vga::argent);
    pave(2, 3, 28, 1, vga::blanc);
    pave(2, 3, 1, 20, vga::blanc);
    // The grey edges come after the white ones and so win the two shared corners, (2, 22) and (29,
    // 3).
    pave(2, 22, 28, 1, vga::gris);
    pave(29, 3, 1, 20, vga::gris);
    pave(4, 5, 24, 1, vga::gris); // sunken screen frame
    pave(4, 5, 1, 16, vga::gris);
    // White and grey swap sides compared with the case, which makes the frame look pressed in.
    pave(4, 20, 24, 1, vga::blanc);
    pave(27, 5, 1, 16, vga::blanc);
    pave(5, 6, 22, 14, vga::cyan); // screen
    // Top row of each bar. The height 18 - top makes every bar end on row 17, just above the
    // baseline: the first covers rows 13 to 17.
    const int hauts[] = {13, 9, 11, 7};
    for (int i = 0; i < 4; ++i) {
        pave(7 + 5 * i, hauts[i], 3, 18 - hauts[i], vga::rouge);
        // Darkens the last of the bar's three columns, x = 9 for the first bar, as its shaded
        // side.
        pave(9 + 5 * i, hauts[i], 1, 18 - hauts[i], vga::bordeaux);
    }
    pave(6, 18, 20, 1, vga::marine); // baseline
    pave(25, 21, 2, 1, vga::citron); // power light
    pave(12, 24, 8, 2, vga::noir); // stand
    pave(13, 24, 6, 2, vga::gris);
    pave(7, 26, 18, 4, vga::noir); // base
    pave(8, 27, 16, 2, vga::argent);
    pave(8, 27, 16, 1, vga::blanc);
    return image;
}

} // namespace dessin
