#include "fenetres.h"
#include "barre_de_titre.h"
#include "curseurs.h"

Fenetres::Fenetres(ui::Barres barres) : principale(barres)
{
    la_verlume = &principale;
    laide = &aide;
    Apropo = &apropos;
    formresultat = &resultat;
    ui::habiller(principale, barres);
    ui::habiller(aide, barres);
    ui::chargerLeCurseurApresLaPremiereImage(principale);
}

Fenetres::~Fenetres()
{
    formresultat = nullptr;
    Apropo = nullptr;
    laide = nullptr;
    la_verlume = nullptr;
}
