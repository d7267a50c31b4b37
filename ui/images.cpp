#include "images.h"
#include "echelle.h"
#include "image_brute.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmapCache>
#include <QResource>

#include <algorithm>

namespace ui {

namespace {

QString sourceDImage(const QString& nom, qreal ratio)
{
    if (ratio > 1.0) {
        for (const char* suffixe : {"@4x", "@2x"}) {
            const QString haute = QStringLiteral(":/images/%1%2.png").arg(nom, QLatin1String(suffixe));
            if (QFileInfo::exists(haute))
                return haute;
        }
    }
    return QStringLiteral(":/images/%1.png").arg(nom);
}

// The picture prepared at build time for this box when there is one (same
// pixels), else the source decoded and scaled now.
QPixmap imageALaTaille(const QString& nom, qreal ratio, QSize pixels)
{
    const QString source = sourceDImage(nom, ratio);
    const QResource prete(QStringLiteral(":/images/pretes/")
                          + nomImageBrute(QFileInfo(source).completeBaseName(), pixels));
    if (prete.isValid()) {
        QImage image = depuisImageBrute(prete.uncompressedData(), pixels);
        if (!image.isNull())
            return QPixmap::fromImage(std::move(image));
    }
    return QPixmap(source).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Never above the ratio of the finest sources (the game keeps Qt's scale
// below it, ui::reductionDeLEchelle): at an absurd ratio the pictures would
// not fit in memory. A ratio that is no ratio draws them at 1.
qreal ratioDesImages(qreal ratioDeLEcran)
{
    if (!(ratioDeLEcran > 0.0))
        return 1.0;
    return std::min(ratioDeLEcran, plusGrandRatio);
}

} // namespace

void poserImage(QLabel& boite, const QString& nom)
{
    const qreal ratio = ratioDesImages(boite.devicePixelRatioF());
    // Rounded, not raised: at 1.25 a picture wider than its box by a fraction
    // of a pixel is clipped by QLabel, then redrawn blurred.
    const QSize pixels = boite.size() * ratio;
    const QString cle = QStringLiteral("%1/%2x%3@%4").arg(nom).arg(pixels.width()).arg(pixels.height()).arg(ratio);
    QPixmap image;
    if (!QPixmapCache::find(cle, &image)) {
        image = imageALaTaille(nom, ratio, pixels);
        // Before the cache shares it: a shared pixmap given another ratio
        // copies its pixels, and the picture would be held twice.
        image.setDevicePixelRatio(ratio);
        QPixmapCache::insert(cle, image);
    }
    boite.setPixmap(image);
}

QIcon iconeDuJeu()
{
    // Title bars and window switchers show at most 64 px; the larger sizes are
    // for the desktop theme, installed apart, and would all be decoded and
    // sent to the window manager with each window.
    QIcon icone;
    for (const int cote : {32, 48, 64}) {
        const QString nom = cote == 32 ? QStringLiteral("icone") : QStringLiteral("icone-%1").arg(cote);
        icone.addPixmap(imageALaTaille(nom, 1.0, QSize(cote, cote)));
    }
    return icone;
}

} // namespace ui
