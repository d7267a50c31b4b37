// The result picture: a bottle being uncorked and two flutes clinking.
// Drawn in a frame of 283 × 358 units.

#include "commun.h"
#include "dessins.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dessin {

namespace {

// Builds a five-pointed star from ten corners, alternately at `rayon` and at `rayon * creux` from
// the centre. With 8 and 0.45 the points reach 8 units and the hollows 3.6.
QPainterPath etoile(QPointF centre, double rayon, double creux)
{
    QPainterPath chemin;
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees from -90, which is straight up because y grows downwards.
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

    // The halo fades to zero alpha at its radius, so filling the whole frame with it leaves no
    // visible edge over the sky.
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
        // Centres stay above y = 320, which keeps the confetti off the table that begins at 336.
        const QPointF centre(tirage.bounded(283.0), tirage.bounded(320.0));
        p.save();
        // Each piece is drawn around the origin, so it turns about its own centre. The save and
        // restore keep one piece's move from adding to the next.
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

// Symmetrical about x = 98: the neck runs from 84 to 112 and the body from 48 to 148. The foil,
// the label and the foam are placed on that same axis, so moving the bottle means moving them too.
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
    // The shadow goes first, so that the bottle hides the part of it behind the glass.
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
    // The trailing underscore is needed: `or` is a reserved word in C++.
    QLinearGradient or_(80, 0, 116, 0);
    or_.setColorAt(0.0, QColor(150, 105, 20));
    or_.setColorAt(0.35, QColor(255, 226, 110));
    or_.setColorAt(0.6, QColor(220, 170, 50));
    or_.setColorAt(1.0, QColor(140, 95, 15));

    QPainterPath feuille;
    feuille.moveTo(82, 68);
    feuille.lineTo(114, 68);
    feuille.lineTo(114, 128);
    // Goes right to left in steps of 4, from (112, 136) and (108, 130) to (84, 130), where the
    // next line closes the last gap to the left edge.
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
    // The gold brush has to be set again after the red label.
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

    // Draws one line of text as a path, so that its real outline can be measured and fitted, even
    // if Qt substitutes another font. The text is only ever shrunk: an outline 100 wide with a
    // limit of 80 is scaled by 0.8, while a narrower one keeps its size.
    auto ligne = [&p](const QString& texte, int taille, double largeurMax, QPointF centre) {
        QFont police("Liberation Sans");
        police.setBold(true);
        police.setPixelSize(taille);
        QPainterPath chemin;
        chemin.addText(0, 0, police, texte);
        const QRectF boite = chemin.boundingRect();
        const double facteur = std::min(1.0, largeurMax / boite.width());
        // The last call acts first on the points: the outline is centred on the origin, scaled
        // there, then moved to `centre`. In another order the scaling would shift the text.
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
    // A spray ends at `arrivee`; `elan` is how far its midpoint is lifted above the straight line
    // from the neck.
    struct Gerbe {
        QPointF arrivee;
        double elan;
    };
    const Gerbe gerbes[] = {{{46, 44}, 34}, {{64, 16}, 24}, {{92, 4}, 8},
                            {{120, 10}, 16}, {{150, 40}, 30}};
    QPainterPath mousse;
    // With the default odd-even rule, places where two bubbles overlap would become holes.
    mousse.setFillRule(Qt::WindingFill);
    for (const Gerbe& gerbe : gerbes) {
        for (int i = 0; i <= 14; ++i) {
            // Fifteen bubbles run from the neck to the end point, shrinking from radius 8.5 to
            // 2.5. Halfway along the first spray, the straight line is at (72, 53) and the lift of
            // 34 brings the bubble to (72, 19).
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
    // From here the cork is upright around its own origin, then tilted 28 degrees clockwise. The
    // speed lines start at y = 18, below its lower end at 14, and so trail behind it.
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

// The cup alone, with the foot of the flute at the origin and up being negative: it goes from the
// stem at -62 to a rim 34 wide at -150. This lets `dessinerFlute` lean it about the foot.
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

// Tries 14 points in the liquid's bounding box and drops those outside the slanted shape, so fewer
// bubbles may appear. The box must be more than 12 units wide and high, to leave room inside the
// margins of 6.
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
    // The cup is mapped into frame coordinates instead of turning the painter, so that it can be
    // cut by a horizontal wine surface.
    const QPainterPath coupe = pose.map(coupeDeFlute());

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 50, 40, 80));
    p.drawEllipse(pied + QPointF(0, 2), 24, 4);

    // The wine stays level even when the flute leans.
    QPainterPath niveau;
    // Everything below the wine's surface, deep enough to pass the bottom of the cup. For a foot
    // at y = 338 leaning 9 degrees, the surface is near y = 211.6.
    niveau.addRect(QRectF(0, pose.map(QPointF(0, -128)).y(), 283, 358));
    const QPainterPath liquide = coupe.intersected(niveau);
    QLinearGradient dore(0, liquide.boundingRect().top(), 0, liquide.boundingRect().bottom());
    dore.setColorAt(0.0, QColor(255, 222, 110));
    dore.setColorAt(1.0, QColor(230, 150, 20));
    p.setBrush(dore);
    p.drawPath(liquide);
    dessinerBulles(p, liquide, graine);

    // The translucent glass goes over the wine, so its outline stays visible around the liquid.
    p.setBrush(QColor(255, 255, 255, 55));
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.4));
    p.drawPath(coupe);

    p.save();
    // `true` combines the pose with the painter's current scale; replacing it would draw the stem
    // and foot at the wrong size in enlarged pictures.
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
    // x = 220 is midway between the two feet, 186 and 254, which lean towards each other by the
    // same angle. The facing rims cross there near y = 192, just below the star; moving a flute
    // means moving this point.
    const QPointF point(220, 176);
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.8, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        // Five rays fan out above the glasses from -27 to -153 degrees, 31.5 apart, the third
        // pointing straight up.
        const double angle = -std::numbers::pi * (0.15 + 0.175 * i);
        const QPointF direction(std::cos(angle), std::sin(angle));
        // Starting at 14 leaves a gap of 5 around the star, whose points reach 9.
        p.drawLine(point + direction * 14, point + direction * 24);
    }
    p.setBrush(QColor(255, 250, 200));
    p.setPen(QPen(QColor(235, 175, 30), 1));
    p.drawPath(etoile(point, 9, 0.35));
}

// Paints from back to front in frame units. The foil must follow the bottle it wraps, and the foam
// must follow the foil to spill over the neck ring.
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
    // The last two arguments are the lean in degrees and the bubble seed; different seeds give the
    // flutes different bubbles.
    dessinerFlute(p, QPointF(186, 338), 9, 11);
    dessinerFlute(p, QPointF(254, 338), -9, 23);
    dessinerTchin(p);
    p.restore();
}

} // namespace

QImage resultat(int echelle)
{
    // At scale 2 the image is 566 × 716 pixels, and the painter is scaled by the same factor so
    // the drawing fills it exactly.
    QImage image = imageOpaque(283 * echelle, 358 * echelle, Qt::white);
    QPainter p(&image);
    dessinerResultat(p, echelle);
    return image;
}
} // namespace dessin
