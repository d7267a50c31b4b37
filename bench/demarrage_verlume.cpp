// The game's start, the very one the program makes, measured to its first frame.
// With --partie it then plays the winning line and quits from the menu, for
// the memory checker. With --aide or --apropos it then gives the menu command
// "Aide solution" or "A propos", with --victoire it plays the winning line,
// and prints the time from the command, or from the win message's OK, to the
// first frame of the window that shows.
#include "fenetres_pilotees.h"
#include "partie.h"
#include "premiere_image.h"

#include "coups_nommes.h"
#include "demarrage.h"
#include "fenetres.h"
#include "jeu.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstring>

namespace {

int jouerPuisQuitter(Fenetres& fenetres)
{
    if (const Constat partie = mesure::jouerLaSolution(fenetres.principale); !partie.ok()) {
        qWarning("demarrage_verlume: the winning line did not win: %s", qUtf8Printable(partie.explication()));
        return 1;
    }
    if (jeu::nombredu2 != 4 || !fenetres.resultat.isVisible()) {
        qWarning("demarrage_verlume: the winning line left %s, the result window %s", qUtf8Printable(comptes()),
                 fenetres.resultat.isVisible() ? "shown" : "hidden");
        return 1;
    }
    auto* quitter = enfant<QAction>(fenetres.principale, "Quitter");
    if (!quitter) {
        qWarning("demarrage_verlume: no Quitter action");
        return 1;
    }
    quitter->trigger();
    return 0;
}

// The six first moves of the winning line, then the last one: the win
// message opens, and the clock starts as its OK button is clicked, which
// lets the game show the result window.
Constat gagner(Fenetres& fenetres, long long& origine)
{
    for (const Etape& etape : jusquAuCoupGagnant) {
        if (const Constat clic = cliquerLesCoups(fenetres.principale, {&etape, 1}); !clic.ok())
            return clic;
        mesure::traiterLesSuites();
    }
    ReponseAuMessage reponse([&origine](QMessageBox& boite) {
        origine = mesure::microsecondesDepuisLeDebut();
        cliquerOk(boite);
    });
    if (const Constat clic = cliquerLesCoups(fenetres.principale, {&coupGagnant, 1}); !clic.ok())
        return clic;
    return reponse.vu();
}

// Shows a secondary window the way the player does, and times its first frame.
void montrerUneFenetre(Fenetres& fenetres, const char* quoi)
{
    static long long origine = 0;
    QWidget& fenetre = std::strcmp(quoi, "--aide") == 0      ? static_cast<QWidget&>(fenetres.aide)
                       : std::strcmp(quoi, "--apropos") == 0 ? static_cast<QWidget&>(fenetres.apropos)
                                                             : static_cast<QWidget&>(fenetres.resultat);
    new mesure::PremiereImage(fenetre, &origine, [] { mesure::finirApresLaMesure(); });
    if (&fenetre == &fenetres.resultat) {
        if (const Constat partie = gagner(fenetres, origine); !partie.ok()) {
            qWarning("demarrage_verlume: the winning line did not win: %s", qUtf8Printable(partie.explication()));
            QCoreApplication::exit(1);
        }
        return;
    }
    auto* commande = enfant<QAction>(fenetres.principale, &fenetre == &fenetres.aide ? "aide" : "Apropos1");
    if (!commande) {
        qWarning("demarrage_verlume: no menu command for %s", quoi);
        QCoreApplication::exit(1);
        return;
    }
    origine = mesure::microsecondesDepuisLeDebut();
    commande->trigger();
}

} // namespace

int main(int argc, char* argv[])
{
    const char* option = argc > 1 ? argv[1] : "";
    const bool partie = std::strcmp(option, "--partie") == 0;
    const bool apparition = std::strcmp(option, "--aide") == 0 || std::strcmp(option, "--apropos") == 0
                            || std::strcmp(option, "--victoire") == 0;
    int resultat = 0;
    const int statut = demarrage::lancerLeJeu(argc, argv, [&](Fenetres& fenetres) {
        new mesure::PremiereImage(fenetres.principale, [&] {
            if (apparition) {
                QTimer::singleShot(0, [&] { montrerUneFenetre(fenetres, option); });
                return;
            }
            if (!partie)
                mesure::finirApresLaMesure();
            QTimer::singleShot(0, [&] {
                resultat = jouerPuisQuitter(fenetres);
                if (resultat != 0)
                    QCoreApplication::exit(resultat);
            });
        });
    });
    return resultat != 0 ? resultat : statut;
}
