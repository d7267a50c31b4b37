#pragma once

#include "affichage.h"
#include "coups_nommes.h"

#include <QObject>

class QPushButton;
class QWidget;

namespace mesure {

// One move of the rules alone: 1 -> 2 and 2 -> 1 alternately, a cycle
// 5 0 3 -> 0 5 3 -> 5 0 3 whose moves each refresh two jars.
void coupDesRegles(jeu::Affichage& ecran);

// The same moves through the main window's buttons, each followed by the
// repaint it causes; the buttons are looked up once.
class CoupsDansLaFenetre final {
public:
    explicit CoupsDansLaFenetre(QWidget& principale);
    // False when the main window lacks one of the two buttons.
    bool trouves() const { return aller_ && retour_; }
    void jouer();

private:
    QPushButton* aller_;
    QPushButton* retour_;
};

// Counts the paints of one window's widgets, to check that a move repainted.
class CompteurDePeintures final : public QObject {
public:
    explicit CompteurDePeintures(QWidget& fenetre);
    int peintures() const { return peintures_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    int peintures_ = 0;
};

} // namespace mesure
