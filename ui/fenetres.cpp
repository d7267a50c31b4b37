/*
 * Ties the four windows' globals to one object's lifetime: set once all four are built, then title
 * bars and the board's cursor follow.
 */
#include "fenetres.h"
#include "barre_de_titre.h"
#include "curseurs.h"

Fenetres::Fenetres(ui::SystemeDeFenetres systeme) : principale(systeme)
{
    la_verlume = &principale;
    laide = &aide;
    Apropo = &apropos;
    formresultat = &resultat;
    ui::habiller(principale, systeme.barresDeTitre);
    ui::habiller(aide, systeme.barresDeTitre);
    ui::chargerLeCurseurApresLaPremiereImage(principale, systeme.wayland);
}

Fenetres::~Fenetres()
{
    // Cleared before the members are destroyed, so no global outlives its window.
    formresultat = nullptr;
    Apropo = nullptr;
    laide = nullptr;
    la_verlume = nullptr;
}
