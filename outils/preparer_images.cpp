// Build-time tool: scales each embedded picture to a box of the layouts, the
// way ui::poserImage does at run time, and writes the pixels as they lie in
// memory, so that the game copies them instead of decoding and scaling.
//     preparer_images OUTPUT PICTURES name:WIDTHxHEIGHT...
// writes OUTPUT/name-WIDTHxHEIGHT.brut from PICTURES/name.png.
#include "image_brute.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>

#include <cstdio>

namespace {

struct Commande {
    QString nom;
    QSize taille;
};

bool lire(const QString& argument, Commande& commande)
{
    static const QRegularExpression forme(QStringLiteral("^([a-z_0-9-]+):([0-9]+)x([0-9]+)$"));
    const QRegularExpressionMatch m = forme.match(argument);
    if (!m.hasMatch())
        return false;
    commande = {m.captured(1), QSize(m.captured(2).toInt(), m.captured(3).toInt())};
    return true;
}

bool preparer(const QString& sortie, const QString& images, const Commande& commande)
{
    // The very calls of the run-time path, so the pixels are the same.
    const QPixmap source(QStringLiteral("%1/%2.png").arg(images, commande.nom));
    if (source.isNull())
        return false;
    const QImage image = source.scaled(commande.taille, Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation).toImage();
    QFile fichier(QStringLiteral("%1/%2").arg(sortie, ui::nomImageBrute(commande.nom, commande.taille)));
    return fichier.open(QIODevice::WriteOnly) && fichier.write(ui::enImageBrute(image)) > 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fputs("usage: preparer_images OUTPUT PICTURES name:WIDTHxHEIGHT...\n", stderr);
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        Commande commande;
        if (!lire(QString::fromLocal8Bit(argv[i]), commande)
            || !preparer(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), commande)) {
            std::fprintf(stderr, "preparer_images: could not prepare %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
