/*
 * Writes and reads pictures as a 16-byte header followed by tightly packed 32-bit rows. The reader
 * takes only data matching the size its caller expects, so both directions must agree on the
 * header and row length.
 */
#include "image_brute.h"

#include <array>
#include <cstring>

namespace ui {

namespace {

constexpr std::array<char, 4> marque{'V', 'L', 'B', '1'};

// Copied as it lies in memory, so its numbers have the byte order of the machine that wrote them.
struct EnTete {
    std::array<char, 4> marque;
    quint32 largeur;
    quint32 hauteur;
    quint32 format;
};

bool formatAccepte(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QString nomImageBrute(const QString& nom, QSize taille)
{
    return QStringLiteral("%1-%2x%3.brut").arg(nom).arg(taille.width()).arg(taille.height());
}

QByteArray enImageBrute(const QImage& image)
{
    // A null image has an invalid format and ends here too.
    if (!formatAccepte(image.format()))
        return {};
    const EnTete entete{marque, static_cast<quint32>(image.width()),
                        static_cast<quint32>(image.height()), static_cast<quint32>(image.format())};
    const qsizetype ligne = qsizetype(image.width()) * 4;
    QByteArray donnees(qsizetype(sizeof entete) + ligne * image.height(), Qt::Uninitialized);
    std::memcpy(donnees.data(), &entete, sizeof entete);
    // Row by row, since an image's own rows may be longer than width x 4.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(donnees.data() + sizeof entete + ligne * y, image.constScanLine(y), size_t(ligne));
    return donnees;
}

QImage depuisImageBrute(QByteArrayView donnees, QSize taille)
{
    EnTete entete{};
    if (donnees.size() < qsizetype(sizeof entete))
        return {};
    std::memcpy(&entete, donnees.data(), sizeof entete);
    const auto format = static_cast<QImage::Format>(entete.format);
    const qsizetype ligne = qsizetype(taille.width()) * 4;
    // The length must match exactly: 153 x 169 needs 16 + 612 x 169 = 103444 bytes.
    if (entete.marque != marque || !formatAccepte(format)
        || QSize(int(entete.largeur), int(entete.hauteur)) != taille
        || donnees.size() != qsizetype(sizeof entete) + ligne * taille.height())
        return {};
    const auto* pixels = reinterpret_cast<const uchar*>(donnees.data()) + sizeof entete;
    // QImage needs 32-bit pixels on 4-byte boundaries; misaligned data is copied into an image
    // with its own memory.
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return QImage(pixels, taille.width(), taille.height(), ligne, format);
    QImage image(taille, format);
    for (int y = 0; y < taille.height(); ++y)
        std::memcpy(image.scanLine(y), pixels + ligne * y, size_t(ligne));
    return image;
}

} // namespace ui
