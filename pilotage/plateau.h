#pragma once

// The board as every test expects it, whatever its language: its client
// area's size, the six move buttons (their object names, captions and boxes),
// the level bars, the three count labels and the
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

// The board's client area, below the menu bar.
inline constexpr int largeur = 819;
inline constexpr int hauteur = 570;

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

// The jars' panel (Panel1), in the client area: the level bars lie in it.
inline constexpr Boite panneauDesBocaux{48, 96, 545, 329};

// A level bar, shown while its jar holds `rang` portions or more.
struct BarreDeNiveau {
    const char* nom; // its object name, "Image9"
    int bocal;       // 1, 2 or 3
    int rang;        // 1 at the bottom of the jar
    Boite boite;     // in the jars' panel
};

inline constexpr std::array<BarreDeNiveau, 16> barres{{
    {"Image4", 1, 1, {56, 216, 73, 15}},
    {"Image5", 1, 2, {56, 200, 73, 15}},
    {"Image6", 1, 3, {56, 184, 73, 15}},
    {"Image7", 1, 4, {56, 168, 73, 15}},
    {"Image8", 1, 5, {56, 152, 73, 15}},
    {"Image9", 2, 1, {232, 208, 88, 15}},
    {"Image10", 2, 2, {232, 192, 88, 15}},
    {"Image11", 2, 3, {232, 176, 88, 15}},
    {"Image12", 2, 4, {232, 160, 88, 15}},
    {"Image13", 2, 5, {232, 144, 88, 15}},
    {"Image14", 2, 6, {232, 128, 88, 15}},
    {"Image15", 2, 7, {232, 112, 88, 15}},
    {"Image16", 2, 8, {232, 96, 88, 15}},
    {"Image17", 3, 1, {432, 216, 65, 15}},
    {"Image18", 3, 2, {432, 200, 65, 15}},
    {"Image19", 3, 3, {432, 184, 65, 15}},
}};

// A box of the jars' panel, in the client area.
constexpr Boite dansLaSurface(Boite dansLePanneau)
{
    return {panneauDesBocaux.x + dansLePanneau.x, panneauDesBocaux.y + dansLePanneau.y, dansLePanneau.largeur,
            dansLePanneau.hauteur};
}

// The labels that show the counts of jars 1, 2 and 3: their object names,
// and the description screen readers get with each count.
struct Compteur {
    const char* nom;          // "Label6"
    const char* description;  // "portions dans le bocal 1"
};

inline constexpr std::array<Compteur, 3> compteurs{{
    {"Label6", "portions dans le bocal 1"},
    {"Label7", "portions dans le bocal 2"},
    {"Label8", "portions dans le bocal 3"},
}};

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
