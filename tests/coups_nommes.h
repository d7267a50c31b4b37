#pragma once

// The six moves as the tests name them: short name, button, rule.

#include "jeu.h"

#include <array>

using Coup = void (*)(jeu::Affichage&);

struct CoupNomme {
    const char* nom;    // "1>2": from jar 1 to jar 2
    const char* bouton; // the main window's button that plays it
    Coup coup;
};

inline constexpr std::array<CoupNomme, 6> coups{{
    {"1>2", "le1versle2", jeu::le1versle2Click},
    {"1>3", "le1versle3", jeu::le1versle3Click},
    {"2>1", "le2versle1", jeu::le2versle1Click},
    {"2>3", "le2versle3", jeu::le2versle3Click},
    {"3>1", "le3versle1", jeu::le3versle1Click},
    {"3>2", "le3versle2", jeu::le3versle2Click},
}};
