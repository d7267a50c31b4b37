// The reference: the smallest Qt Widgets program, one window with one label,
// measured exactly like the game. With --taille-du-jeu its window has the
// game's size, menu bar included: the same window buffer to fill and send.
#include "premiere_image.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    const bool tailleDuJeu = argc > 1 && std::strcmp(argv[1], "--taille-du-jeu") == 0;
    QApplication application(argc, argv);
    QWidget fenetre;
    QLabel etiquette(QStringLiteral("La Verlume"), &fenetre);
    if (tailleDuJeu)
        fenetre.resize(819, 590);
    fenetre.show();
    new mesure::PremiereImage(fenetre, [] { mesure::finirApresLaMesure(); });
    application.exec();
    return 0;
}
