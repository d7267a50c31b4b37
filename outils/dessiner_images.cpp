// Draws with QPainter every picture the game embeds (jar, bar, icons, result).
// To draw them again, from the top of the tree:
//   cmake --build build --target dessiner_images && QT_QPA_PLATFORM=offscreen build/outils/dessiner_images resources/images
// No unseeded randomness: two runs write the same files.
// The @2x / @4x variants come from the same drawing functions, called at another scale.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

// The sixteen colours of the VGA palette, the only ones the icons may use.
namespace vga {
constexpr QRgb noir = 0xff000000;
constexpr QRgb bordeaux = 0xff800000;
constexpr QRgb marine = 0xff000080;
constexpr QRgb argent = 0xffc0c0c0;
constexpr QRgb gris = 0xff808080;
constexpr QRgb rouge = 0xffff0000;
constexpr QRgb citron = 0xff00ff00;
constexpr QRgb bleu = 0xff0000ff;
constexpr QRgb cyan = 0xff00ffff;
constexpr QRgb blanc = 0xffffffff;
} // namespace vga

QString dossierSortie;
bool toutEstEcrit = true;

void enregistrer(const QImage& image, const QString& nom)
{
    const QString chemin = QDir(dossierSortie).filePath(nom);
    if (!image.save(chemin, "PNG")) {
        std::fprintf(stderr, "dessiner_images: could not write %s\n", qPrintable(chemin));
        toutEstEcrit = false;
    }
}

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

// ---------------------------------------------------------------------------
// The jar: drawn in a square of 170 units, scaled as asked.
// The body fills nearly all the square and stays light, since the game paints
// its orange level bars over it.

QPainterPath silhouetteCorps()
{
    QPainterPath corps;
    corps.moveTo(42, 30);
    corps.cubicTo(24, 31, 15, 38, 15, 53);
    corps.lineTo(15, 151);
    corps.cubicTo(15, 160, 21, 165, 31, 165);
    corps.lineTo(139, 165);
    corps.cubicTo(149, 165, 155, 160, 155, 151);
    corps.lineTo(155, 53);
    corps.cubicTo(155, 38, 146, 31, 128, 30);
    corps.closeSubpath();
    return corps;
}

QLinearGradient teinteVerre(double gauche, double droite)
{
    QLinearGradient teinte(gauche, 0, droite, 0);
    teinte.setColorAt(0.00, QColor(105, 155, 178, 150));
    teinte.setColorAt(0.10, QColor(160, 200, 218, 115));
    teinte.setColorAt(0.22, QColor(200, 226, 236, 75));
    teinte.setColorAt(0.50, QColor(215, 236, 244, 50));
    teinte.setColorAt(0.84, QColor(180, 210, 224, 90));
    teinte.setColorAt(1.00, QColor(100, 148, 170, 150));
    return teinte;
}

void refletVertical(QPainter& p, const QRectF& zone, int opacite)
{
    QLinearGradient fondu(0, zone.top(), 0, zone.bottom());
    fondu.setColorAt(0.0, QColor(255, 255, 255, 0));
    fondu.setColorAt(0.15, QColor(255, 255, 255, opacite));
    fondu.setColorAt(0.85, QColor(255, 255, 255, opacite));
    fondu.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(fondu);
    p.drawRoundedRect(zone, zone.width() / 2, zone.width() / 2);
}

void dessinerFondDuBocal(QPainter& p, const QPainterPath& corps, double trait)
{
    p.save();
    p.setClipPath(corps);
    // The thick glass bottom: more tinted, bounded above by an ellipse.
    QPainterPath epaisseur;
    epaisseur.addEllipse(QPointF(85, 153), 67, 6.5);
    epaisseur.addRect(15, 153, 140, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 170, 190, 70));
    p.drawPath(epaisseur.simplified());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(95, 135, 155, 150), trait * 0.8));
    p.drawEllipse(QPointF(85, 153), 67, 6.5);
    // A light reflection on the rounded base.
    p.setPen(QPen(QColor(255, 255, 255, 200), trait * 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(24, 149, 122, 13), 200 * 16, 60 * 16);
    p.restore();
}

void dessinerCorpsDuBocal(QPainter& p, double trait)
{
    const QPainterPath corps = silhouetteCorps();
    p.setPen(Qt::NoPen);
    p.setBrush(teinteVerre(15, 155));
    p.drawPath(corps);

    // The inner wall: a second outline, barely visible.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 190, 205, 110), trait * 0.7));
    p.drawLine(QPointF(20, 58), QPointF(20, 148));
    p.drawLine(QPointF(150, 58), QPointF(150, 148));

    dessinerFondDuBocal(p, corps, trait);

    refletVertical(p, QRectF(23, 50, 7, 98), 235);
    refletVertical(p, QRectF(34, 58, 2.6, 80), 200);
    refletVertical(p, QRectF(141, 62, 3, 62), 140);
    // A reflection on the left shoulder.
    p.setPen(QPen(QColor(255, 255, 255, 220), trait * 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(22, 34, 46, 34), 110 * 16, 55 * 16);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 125, 142), trait, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(corps);
}

void dessinerGoulot(QPainter& p, double trait)
{
    const QRectF col(42, 9, 86, 22);
    const QColor contour(90, 125, 142);
    p.setPen(Qt::NoPen);
    p.setBrush(teinteVerre(col.left(), col.right()));
    p.drawRect(col);

    // The screw thread: three slightly slanted ridges.
    for (double y : {14.0, 20.0, 26.0}) {
        QPainterPath filet;
        filet.moveTo(40, y + 1);
        filet.quadTo(85, y + 3.2, 130, y - 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(contour, 3.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(filet);
        p.setPen(QPen(QColor(222, 238, 244), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(filet);
    }
    refletVertical(p, QRectF(48, 9, 4, 22), 220);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(contour, trait));
    p.drawLine(col.topLeft(), col.bottomLeft());
    p.drawLine(col.topRight(), col.bottomRight());

    // The mouth, seen from a little above.
    p.setBrush(QColor(185, 212, 224));
    p.drawEllipse(QPointF(85, 9), 43, 4.2);
    p.setBrush(QColor(236, 245, 248));
    p.setPen(QPen(QColor(120, 155, 170), trait * 0.7));
    p.drawEllipse(QPointF(85, 9.3), 39, 2.8);
}

void dessinerBocal(QPainter& p, double echelle)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(echelle, echelle);
    // Never less than one real pixel of line, even when small.
    const double trait = std::max(1.3, 1.0 / echelle);
    dessinerCorpsDuBocal(p, trait);
    dessinerGoulot(p, trait);
    p.restore();
}

QImage bocal(int cote, const QColor& fond)
{
    QImage image = imageOpaque(cote, cote, fond);
    QPainter p(&image);
    dessinerBocal(p, cote / 170.0);
    return image;
}

// ---------------------------------------------------------------------------
// The icon: a cyan computer screen showing a red bar chart.

struct Pave {
    QRectF zone;
    double arrondi;
    QRgb couleur;
};

// The vector drawing, in a square of 32 units, shared by the enlarged PNGs and the SVG.
const std::vector<Pave>& pavesIcone()
{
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

QImage iconeVectorielle(int cote)
{
    QImage image = imageTransparente(cote, cote);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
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
        if (pave.arrondi > 0)
            svg << " rx=\"" << pave.arrondi << '"';
        svg << " fill=\"" << QColor(pave.couleur).name() << "\"/>\n";
    }
    svg << "</svg>\n";
    return texte;
}

void ecrireTexte(const QString& texte, const QString& nom)
{
    QFile fichier(QDir(dossierSortie).filePath(nom));
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "dessiner_images: could not write %s\n", qPrintable(fichier.fileName()));
        toutEstEcrit = false;
        return;
    }
    fichier.write(texte.toUtf8());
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
    pave(2, 22, 28, 1, vga::gris);
    pave(29, 3, 1, 20, vga::gris);
    pave(4, 5, 24, 1, vga::gris); // sunken screen frame
    pave(4, 5, 1, 16, vga::gris);
    pave(4, 20, 24, 1, vga::blanc);
    pave(27, 5, 1, 16, vga::blanc);
    pave(5, 6, 22, 14, vga::cyan); // screen
    const int hauts[] = {13, 9, 11, 7};
    for (int i = 0; i < 4; ++i) {
        pave(7 + 5 * i, hauts[i], 3, 18 - hauts[i], vga::rouge);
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

// ---------------------------------------------------------------------------
// The "about" picture: a barred blue ring crossed by an S.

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

// ---------------------------------------------------------------------------
// The result picture: a bottle being uncorked and two flutes clinking.
// Drawn in a frame of 283 × 358 units.

QPainterPath etoile(QPointF centre, double rayon, double creux)
{
    QPainterPath chemin;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = (i % 2 == 0) ? rayon : rayon * creux;
        const QPointF point = centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
        if (i == 0)
            chemin.moveTo(point);
        else
            chemin.lineTo(point);
    }
    chemin.closeSubpath();
    return chemin;
}

void dessinerFondFestif(QPainter& p)
{
    QLinearGradient ciel(0, 0, 0, 358);
    ciel.setColorAt(0.0, QColor(255, 226, 140));
    ciel.setColorAt(0.6, QColor(255, 176, 120));
    ciel.setColorAt(1.0, QColor(250, 140, 120));
    p.fillRect(QRectF(0, 0, 283, 358), ciel);

    QRadialGradient halo(QPointF(150, 150), 150);
    halo.setColorAt(0.0, QColor(255, 255, 230, 170));
    halo.setColorAt(1.0, QColor(255, 255, 230, 0));
    p.fillRect(QRectF(0, 0, 283, 358), halo);

    QLinearGradient table(0, 336, 0, 358);
    table.setColorAt(0.0, QColor(190, 96, 70));
    table.setColorAt(1.0, QColor(150, 70, 55));
    p.fillRect(QRectF(0, 336, 283, 22), table);
    p.fillRect(QRectF(0, 336, 283, 1.5), QColor(230, 140, 100));
}

void dessinerConfettis(QPainter& p)
{
    const QColor teintes[] = {{230, 40, 60}, {40, 110, 220}, {40, 170, 80},
                              {150, 60, 200}, {255, 255, 255}, {250, 200, 30}};
    QRandomGenerator tirage(1789); // fixed seed: the same confetti every time
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 46; ++i) {
        const QPointF centre(tirage.bounded(283.0), tirage.bounded(320.0));
        p.save();
        p.translate(centre);
        p.rotate(tirage.bounded(180.0));
        p.setBrush(teintes[i % 6]);
        p.drawRoundedRect(QRectF(-3.5, -1.6, 7, 3.2), 1, 1);
        p.restore();
    }
    p.setBrush(QColor(255, 245, 170));
    p.setPen(QPen(QColor(225, 160, 30), 1));
    for (QPointF centre : {QPointF(28, 40), QPointF(255, 28), QPointF(262, 128),
                           QPointF(22, 170), QPointF(170, 70)})
        p.drawPath(etoile(centre, 8, 0.45));
}

QPainterPath silhouetteBouteille()
{
    QPainterPath bouteille;
    bouteille.moveTo(84, 72);
    bouteille.lineTo(84, 148);
    bouteille.cubicTo(84, 176, 48, 180, 48, 212);
    bouteille.lineTo(48, 334);
    bouteille.quadTo(48, 345, 59, 345);
    bouteille.lineTo(137, 345);
    bouteille.quadTo(148, 345, 148, 334);
    bouteille.lineTo(148, 212);
    bouteille.cubicTo(148, 180, 112, 176, 112, 148);
    bouteille.lineTo(112, 72);
    bouteille.closeSubpath();
    return bouteille;
}

void dessinerBouteille(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 50, 40, 90));
    p.drawEllipse(QPointF(100, 346), 58, 6); // shadow on the table

    QLinearGradient verre(48, 0, 148, 0);
    verre.setColorAt(0.0, QColor(6, 40, 20));
    verre.setColorAt(0.28, QColor(36, 118, 62));
    verre.setColorAt(0.45, QColor(22, 90, 46));
    verre.setColorAt(1.0, QColor(4, 32, 16));
    p.setBrush(verre);
    p.setPen(QPen(QColor(3, 25, 12), 1.5));
    p.drawPath(silhouetteBouteille());

    refletVertical(p, QRectF(60, 214, 7, 118), 110);
    refletVertical(p, QRectF(89, 140, 4, 40), 90);
}

void dessinerCapsuleDoree(QPainter& p)
{
    QLinearGradient or_(80, 0, 116, 0);
    or_.setColorAt(0.0, QColor(150, 105, 20));
    or_.setColorAt(0.35, QColor(255, 226, 110));
    or_.setColorAt(0.6, QColor(220, 170, 50));
    or_.setColorAt(1.0, QColor(140, 95, 15));

    QPainterPath feuille;
    feuille.moveTo(82, 68);
    feuille.lineTo(114, 68);
    feuille.lineTo(114, 128);
    for (int i = 0; i < 8; ++i) // serrated edge of the gold foil
        feuille.lineTo(114 - 4 * i - 2, (i % 2 == 0) ? 136 : 130);
    feuille.lineTo(82, 130);
    feuille.closeSubpath();
    p.setBrush(or_);
    p.setPen(QPen(QColor(120, 80, 10), 1));
    p.drawPath(feuille);

    p.setBrush(QColor(190, 30, 40)); // red neck label
    p.setPen(QPen(QColor(120, 15, 20), 1));
    p.drawRect(QRectF(83, 100, 30, 9));
    p.setBrush(or_);
    p.setPen(QPen(QColor(120, 80, 10), 1));
    p.drawRoundedRect(QRectF(79, 64, 38, 9), 3, 3); // neck ring
}

void dessinerEtiquette(QPainter& p)
{
    const QRectF carte(51, 228, 94, 82);
    p.setBrush(QColor(255, 248, 226));
    p.setPen(QPen(QColor(205, 155, 40), 2.2));
    p.drawRoundedRect(carte, 6, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(205, 155, 40), 0.8));
    p.drawRoundedRect(carte.adjusted(3.5, 3.5, -3.5, -3.5), 4, 4);

    auto ligne = [&p](const QString& texte, int taille, double largeurMax, QPointF centre) {
        QFont police("Liberation Sans");
        police.setBold(true);
        police.setPixelSize(taille);
        QPainterPath chemin;
        chemin.addText(0, 0, police, texte);
        const QRectF boite = chemin.boundingRect();
        const double facteur = std::min(1.0, largeurMax / boite.width());
        QTransform placement;
        placement.translate(centre.x(), centre.y());
        placement.scale(facteur, facteur);
        placement.translate(-boite.center().x(), -boite.center().y());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 20, 30));
        p.drawPath(placement.map(chemin));
    };
    ligne(QStringLiteral("Anti"), 27, 80, QPointF(98, 253));
    ligne(QStringLiteral("Coronavirus"), 17, 86, QPointF(98, 283));

    p.setPen(QPen(QColor(205, 155, 40), 1.2));
    p.drawLine(QPointF(68, 268), QPointF(128, 268));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 155, 40));
    p.drawPath(etoile(QPointF(98, 299), 4.5, 0.45));
}

void dessinerMousse(QPainter& p)
{
    // Sprays of bubbles that rise then fall on either side of the neck.
    const QPointF goulot(98, 62);
    struct Gerbe {
        QPointF arrivee;
        double elan;
    };
    const Gerbe gerbes[] = {{{46, 44}, 34}, {{64, 16}, 24}, {{92, 4}, 8},
                            {{120, 10}, 16}, {{150, 40}, 30}};
    QPainterPath mousse;
    mousse.setFillRule(Qt::WindingFill);
    for (const Gerbe& gerbe : gerbes) {
        for (int i = 0; i <= 14; ++i) {
            const double t = i / 14.0;
            const QPointF point = goulot + (gerbe.arrivee - goulot) * t
                                  + QPointF(0, -gerbe.elan * std::sin(t * std::numbers::pi));
            const double rayon = 8.5 - 6 * t;
            mousse.addEllipse(point, rayon, rayon);
        }
    }
    for (const QPointF& decalage : {QPointF(-9, -2), QPointF(9, -3), QPointF(0, -12), QPointF(-5, -22), QPointF(6, -20)})
        mousse.addEllipse(goulot + decalage, 9, 8);
    // One outline for all the foam, rather than one a bubble.
    p.setPen(QPen(QColor(228, 200, 140), 1.2));
    p.setBrush(QColor(255, 253, 242));
    p.drawPath(mousse.simplified());
    p.setPen(Qt::NoPen);
    for (QPointF goutte : {QPointF(40, 30), QPointF(56, 52), QPointF(80, 12), QPointF(108, 24),
                           QPointF(138, 22), QPointF(160, 56), QPointF(30, 58)})
        p.drawEllipse(goutte, 2.2, 2.2);
}

void dessinerBouchon(QPainter& p)
{
    // The cork flying off, with its speed lines.
    p.save();
    p.translate(172, 36);
    p.rotate(28);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2, Qt::SolidLine, Qt::RoundCap));
    for (double x : {-5.0, 0.0, 5.0})
        p.drawLine(QPointF(x, 18), QPointF(x, 30));
    p.setPen(QPen(QColor(110, 70, 30), 1.2));
    p.setBrush(QColor(210, 160, 95));
    p.drawRoundedRect(QRectF(-7, -4, 14, 18), 2, 2);
    p.drawRoundedRect(QRectF(-10, -12, 20, 10), 5, 5);
    p.restore();
}

QPainterPath coupeDeFlute()
{
    QPainterPath coupe;
    coupe.moveTo(-3, -62);
    coupe.cubicTo(-15, -72, -17, -112, -17, -150);
    coupe.lineTo(17, -150);
    coupe.cubicTo(17, -112, 15, -72, 3, -62);
    coupe.closeSubpath();
    return coupe;
}

void dessinerBulles(QPainter& p, const QPainterPath& liquide, int graine)
{
    QRandomGenerator tirage(graine);
    const QRectF boite = liquide.boundingRect();
    p.setBrush(QColor(255, 255, 240, 200));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        const QPointF bulle(boite.left() + 6 + tirage.bounded(boite.width() - 12),
                            boite.top() + 6 + tirage.bounded(boite.height() - 12));
        if (liquide.contains(bulle))
            p.drawEllipse(bulle, 1.3, 1.3);
    }
}

void dessinerFlute(QPainter& p, QPointF pied, double inclinaison, int graine)
{
    QTransform pose;
    pose.translate(pied.x(), pied.y());
    pose.rotate(inclinaison);
    const QPainterPath coupe = pose.map(coupeDeFlute());

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 50, 40, 80));
    p.drawEllipse(pied + QPointF(0, 2), 24, 4);

    // The wine stays level even when the flute leans.
    QPainterPath niveau;
    niveau.addRect(QRectF(0, pose.map(QPointF(0, -128)).y(), 283, 358));
    const QPainterPath liquide = coupe.intersected(niveau);
    QLinearGradient dore(0, liquide.boundingRect().top(), 0, liquide.boundingRect().bottom());
    dore.setColorAt(0.0, QColor(255, 222, 110));
    dore.setColorAt(1.0, QColor(230, 150, 20));
    p.setBrush(dore);
    p.drawPath(liquide);
    dessinerBulles(p, liquide, graine);

    p.setBrush(QColor(255, 255, 255, 55));
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.4));
    p.drawPath(coupe);

    p.save();
    p.setTransform(pose, true);
    refletVertical(p, QRectF(-12, -140, 3, 60), 170);
    p.setPen(QPen(QColor(255, 255, 255, 230), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -62), QPointF(0, -4));
    p.setBrush(QColor(255, 255, 255, 150));
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.4));
    p.drawEllipse(QPointF(0, -2), 19, 4);
    p.restore();
}

void dessinerTchin(QPainter& p)
{
    const QPointF point(220, 176);
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.8, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        const double angle = -std::numbers::pi * (0.15 + 0.175 * i);
        const QPointF direction(std::cos(angle), std::sin(angle));
        p.drawLine(point + direction * 14, point + direction * 24);
    }
    p.setBrush(QColor(255, 250, 200));
    p.setPen(QPen(QColor(235, 175, 30), 1));
    p.drawPath(etoile(point, 9, 0.35));
}

void dessinerResultat(QPainter& p, double echelle)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(echelle, echelle);
    dessinerFondFestif(p);
    dessinerConfettis(p);
    dessinerBouchon(p);
    dessinerBouteille(p);
    dessinerCapsuleDoree(p);
    dessinerMousse(p);
    dessinerEtiquette(p);
    dessinerFlute(p, QPointF(186, 338), 9, 11);
    dessinerFlute(p, QPointF(254, 338), -9, 23);
    dessinerTchin(p);
    p.restore();
}

QImage resultat(int echelle)
{
    QImage image = imageOpaque(283 * echelle, 358 * echelle, Qt::white);
    QPainter p(&image);
    dessinerResultat(p, echelle);
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    dossierSortie = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dossierSortie);

    const QColor orange(255, 102, 0);
    const QColor cyan(vga::cyan);

    enregistrer(bocal(170, Qt::white), "bocal.png");
    enregistrer(bocal(680, Qt::white), "bocal@4x.png");
    enregistrer(imageOpaque(150, 21, orange), "barre.png");
    enregistrer(imageOpaque(600, 84, orange), "barre@4x.png");
    enregistrer(iconePixels(), "icone.png");
    for (int cote : {48, 64, 128, 256})
        enregistrer(iconeVectorielle(cote), QString("icone-%1.png").arg(cote));
    ecrireTexte(iconeSvg(), "icone.svg");
    enregistrer(resultat(1), "resultat.png");
    enregistrer(resultat(2), "resultat@2x.png");
    enregistrer(bocal(76, cyan), "petit_bocal.png");
    enregistrer(bocal(152, cyan), "petit_bocal@2x.png");
    const QImage symbole = apropos();
    enregistrer(symbole, "apropos.png");
    enregistrer(symbole.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation), "apropos@2x.png");

    return toutEstEcrit ? 0 : 1;
}
