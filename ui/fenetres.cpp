#include "fenetres.h"
#include "barre_de_titre.h"

Fenetres::Fenetres(ui::Barres barres) : principale(barres)
{
    la_verlume = &principale;
    laide = &aide;
    Apropo = &apropos;
    formresultat = &resultat;
    ui::habiller(principale, barres);
    ui::habiller(aide, barres);
}

Fenetres::~Fenetres()
{
    formresultat = nullptr;
    Apropo = nullptr;
    laide = nullptr;
    la_verlume = nullptr;
}
