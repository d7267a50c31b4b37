#pragma once

#include "affichage.h"

#include <cstdint>

namespace jeu {

// The whole game state: plain module-level integers, as the rules use them.
extern std::int32_t nombredu1; // jar 1, shown as "/5"
extern std::int32_t nombredu2; // jar 2, shown as "/8"
extern std::int32_t nombredu3; // jar 3, shown as "/3"
extern std::int32_t ecart;     // source minus destination of the move under way; 0 between moves

inline constexpr const char* messageGagne = "Bravo, gagné, réinitialisez le jeu";

// Start state: every level bar set explicitly, counts 5, 0, 3. Writes no label.
void etapesDeDepart(Affichage& ecran);
// Start state, then the count labels "5", "0", "3".
void reinitialiser(Affichage& ecran);

// The six moves.
void le1versle2Click(Affichage& ecran);
void le1versle3Click(Affichage& ecran);
void le2versle1Click(Affichage& ecran);
void le2versle3Click(Affichage& ecran);
void le3versle1Click(Affichage& ecran);
void le3versle2Click(Affichage& ecran);

// Level-bar refreshes; the one of jar 2 also runs the win actions.
void imagesdu1Click(Affichage& ecran);
void imagesdu2Click(Affichage& ecran);
void imagesdu3Click(Affichage& ecran);

} // namespace jeu
