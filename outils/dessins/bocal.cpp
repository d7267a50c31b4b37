// The jar: drawn in a square of 170 units, scaled as asked.
// The body fills nearly all the square and stays light, since the game paints
// its orange level bars over it.

#include "commun.h"
#include "dessins.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace dessin {

namespace {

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

} // namespace

QImage bocal(int cote, const QColor& fond)
{
    QImage image = imageOpaque(cote, cote, fond);
    QPainter p(&image);
    dessinerBocal(p, cote / 170.0);
    return image;
}
} // namespace dessin
