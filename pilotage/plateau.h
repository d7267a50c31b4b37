#pragma once

// The board as every test expects it, whatever its language: the six move
// buttons (their object names, captions and boxes), the three counts and the
// winning line the help publishes. The window tests check the real widgets
// against these values; decrire_le_plateau writes them out at build time for
// the shell and Python scenarios (plateau.json, plateau.sh), so that a moved
// button is changed here alone. Plain C++: the generator needs neither Qt
// nor the game.

#include <array>
#include <string_view>

namespace plateau {

// In logical pixels at scale 1, in the board's client area (the surface
// below the menu bar), as in ui/verlume.ui.
struct Boite {
    int x;
    int y;
    int largeur;
    int hauteur;
};

struct BoutonDeCoup {
    const char* nom;   // its object name, "le1versle3"
    const char* texte; // its caption, UTF-8, spaces included
    Boite boite;
};

// In the order of the moves: 1>2, 1>3, 2>1, 2>3, 3>1, 3>2.
inline constexpr std::array<BoutonDeCoup, 6> boutons{{
    {"le1versle2", "le 1 vers le 2 ==>", {104, 152, 153, 25}},
    {"le1versle3", "1er vers le 3ème   ============= >>>>>", {136, 432, 393, 25}},
    {"le2versle1", " <== le 2 vers le 1", {152, 392, 153, 25}},
    {"le2versle3", " le 2 vers le 3 ==>", {376, 144, 169, 25}},
    {"le3versle1", "<<<<<< ==========   3ème vers le 1er", {128, 472, 393, 25}},
    {"le3versle2", "<==le 3 vers le 2", {336, 392, 161, 25}},
}};

// The button of that name; an unknown name does not compile.
consteval const BoutonDeCoup& bouton(std::string_view nom)
{
    for (const BoutonDeCoup& b : boutons) {
        if (nom == b.nom)
            return b;
    }
    throw "unknown button";
}

// The counts of jars 1, 2 and 3, as the rules name them.
inline constexpr std::array<const char*, 3> compteurs{"nombredu1", "nombredu2", "nombredu3"};

// One move of a line, by its button, and the counts it leaves ("5 3 0").
struct Pas {
    const char* bouton;
    const char* comptes;
};

// The winning line the help window publishes, from the start to the win.
inline constexpr std::array<Pas, 7> coupsGagnants{{
    {bouton("le3versle2").nom, "5 3 0"},
    {bouton("le1versle3").nom, "2 3 3"},
    {bouton("le3versle2").nom, "2 6 0"},
    {bouton("le1versle3").nom, "0 6 2"},
    {bouton("le2versle1").nom, "5 1 2"},
    {bouton("le1versle3").nom, "4 1 3"},
    {bouton("le3versle2").nom, "4 4 0"},
}};

} // namespace plateau
