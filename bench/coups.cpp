/*
 * Plays the moves 1 -> 2 and 2 -> 1 in turn, on the rules or through the window's buttons, and
 * counts paints. Both ways flip one shared flag, so a move made either way sets the next
 * direction.
 */
#include "coups.h"
#include "partie.h"

#include "fenetres_pilotees.h"

#include "jeu.h"

#include <QEvent>
#include <QPushButton>
#include <QWidget>

namespace mesure {

namespace {

bool allerVers2 = true;

} // namespace

void coupDesRegles(jeu::Affichage& ecran)
{
    (allerVers2 ? jeu::le1versle2Click : jeu::le2versle1Click)(ecran);
    allerVers2 = !allerVers2;
}

CoupsDansLaFenetre::CoupsDansLaFenetre(QWidget& principale)
    : aller_(enfant<QPushButton>(principale, "le1versle2")), retour_(enfant<QPushButton>(principale, "le2versle1"))
{
}

void CoupsDansLaFenetre::jouer()
{
    (allerVers2 ? aller_ : retour_)->click();
    allerVers2 = !allerVers2;
    traiterLesSuites();
}

CompteurDePeintures::CompteurDePeintures(QWidget& fenetre) : QObject(&fenetre)
{
    // Only widgets that exist now are watched.
    for (QWidget* widget : fenetre.findChildren<QWidget*>())
        widget->installEventFilter(this);
    fenetre.installEventFilter(this);
}

bool CompteurDePeintures::eventFilter(QObject*, QEvent* evenement)
{
    if (evenement->type() == QEvent::Paint)
        ++peintures_;
    // False lets the paint go on to its widget.
    return false;
}

} // namespace mesure
