#include "fenetres.h"
#include "barre_de_titre.h"
#include "curseurs.h"

Fenetres::Fenetres(ui::BarresDeTitre barresDeTitre) : principale(barresDeTitre)
{
    la_verlume = &principale;
    laide = &aide;
    Apropo = &apropos;
    formresultat = &resultat;
    ui::habiller(principale, barresDeTitre);
    ui::habiller(aide, barresDeTitre);
    ui::chargerLeCurseurApresLaPremiereImage(principale);
}

Fenetres::~Fenetres()
{
    formresultat = nullptr;
    Apropo = nullptr;
    laide = nullptr;
    la_verlume = nullptr;
}
