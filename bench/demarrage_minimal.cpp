// The reference: the smallest Qt Widgets program, one window with one label,
// measured exactly like the game.
#include "premiere_image.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget fenetre;
    QLabel etiquette(QStringLiteral("La Verlume"), &fenetre);
    fenetre.show();
    new mesure::PremiereImage(fenetre, [] { QCoreApplication::exit(0); });
    application.exec();
    return 0;
}
