#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace ui {

// A picture already scaled to its box, stored as its pixels lie in memory:
// a short header (mark, width, height, QImage format) then the rows.

// "bocal", 153 x 169 -> "bocal-153x169.brut"
QString nomImageBrute(const QString& nom, QSize taille);

// Empty for a format other than 32 bits a pixel.
QByteArray enImageBrute(const QImage& image);

// The picture, or a null image when the data is not one of the given size.
// Aligned data is read in place, without a copy: it must outlive the image
// and every unmodified copy of it (embedded resources live as long as the
// program).
QImage depuisImageBrute(QByteArrayView donnees, QSize taille);

} // namespace ui
