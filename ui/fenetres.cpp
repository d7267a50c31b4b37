#include "fenetres.h"
#include "barre_de_titre.h"

Fenetres::Fenetres()
{
    la_verlume = &principale;
    laide = &aide;
    Apropo = &apropos;
    formresultat = &resultat;
    ui::habiller(principale);
    ui::habiller(aide);
}

Fenetres::~Fenetres()
{
    formresultat = nullptr;
    Apropo = nullptr;
    laide = nullptr;
    la_verlume = nullptr;
}
