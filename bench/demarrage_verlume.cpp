// The game's start, as app/main.cpp makes it, measured to its first frame.
// With --partie it then plays the winning line and quits from the menu, for
// the memory checker.
#include "partie.h"
#include "premiere_image.h"

#include "application.h"
#include "demarrage.h"
#include "jeu.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <cstring>

namespace {

int jouerPuisQuitter(Fenetres& fenetres)
{
    mesure::jouerLaSolution(fenetres.principale);
    if (jeu::nombredu2 != 4 || !fenetres.resultat.isVisible()) {
        qWarning("the winning line did not win");
        return 1;
    }
    auto* quitter = fenetres.principale.findChild<QAction*>(QStringLiteral("Quitter"));
    if (!quitter) {
        qWarning("no Quitter action");
        return 1;
    }
    quitter->trigger();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool partie = argc > 1 && std::strcmp(argv[1], "--partie") == 0;
    QApplication application(argc, argv);
    ui::preparerApplication(application);
    Fenetres fenetres;
    fenetres.principale.show();
    int resultat = 0;
    new mesure::PremiereImage(fenetres.principale, [&] {
        if (!partie)
            mesure::finirApresLaMesure();
        QTimer::singleShot(0, [&] {
            resultat = jouerPuisQuitter(fenetres);
            if (resultat != 0)
                QCoreApplication::exit(resultat);
        });
    });
    application.exec();
    return resultat;
}
