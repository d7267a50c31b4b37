// Draws with QPainter every picture the game embeds (jar, bar, icons, result).
// To draw them again, from the top of the tree:
//   cmake --build build --target dessiner_images && QT_QPA_PLATFORM=offscreen build/outils/dessiner_images resources/images
// No unseeded randomness: two runs write the same files.
// The @2x / @4x variants come from the same drawing functions, called at another scale.

#include "dessins/commun.h"
#include "dessins/dessins.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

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

    using namespace dessin;
    const QColor cyan(vga::cyan);

    enregistrer(bocal(170, Qt::white), "bocal.png");
    enregistrer(bocal(680, Qt::white), "bocal@4x.png");
    enregistrer(barre(1), "barre.png");
    enregistrer(barre(4), "barre@4x.png");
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