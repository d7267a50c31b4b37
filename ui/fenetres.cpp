#include "fenetres.h"

Fenetres::Fenetres()
{
    la_verlume = &principale;
    laide = &aide;
    Apropo = &apropos;
    formresultat = &resultat;
}

Fenetres::~Fenetres()
{
    formresultat = nullptr;
    Apropo = nullptr;
    laide = nullptr;
    la_verlume = nullptr;
}
