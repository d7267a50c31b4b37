#pragma once

// What the rules' tests, the window tests and the measures share: the six
// moves as they name them, the winning line the help publishes (plateau.h
// holds it, with the buttons), the three counts and a display that shows
// nothing.

#include "plateau.h"

#include "affichage.h"
#include "jeu.h"

#include <QString>

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

using Coup = void (*)(jeu::Affichage&);

struct CoupNomme {
    const char* nom;    // "1>2": from jar 1 to jar 2
    const char* bouton; // the main window's button that plays it
    Coup coup;
};

inline constexpr std::array<CoupNomme, 6> coups{{
    {"1>2", plateau::bouton("le1versle2").nom, jeu::le1versle2Click},
    {"1>3", plateau::bouton("le1versle3").nom, jeu::le1versle3Click},
    {"2>1", plateau::bouton("le2versle1").nom, jeu::le2versle1Click},
    {"2>3", plateau::bouton("le2versle3").nom, jeu::le2versle3Click},
    {"3>1", plateau::bouton("le3versle1").nom, jeu::le3versle1Click},
    {"3>2", plateau::bouton("le3versle2").nom, jeu::le3versle2Click},
}};

// The move of that short name; an unknown name does not compile.
consteval CoupNomme leCoup(std::string_view nom)
{
    for (const CoupNomme& c : coups) {
        if (nom == c.nom)
            return c;
    }
    throw "unknown move";
}

// One move of a line, and the counts it leaves ("5 3 0").
struct Etape {
    CoupNomme coup;
    const char* comptes;
};

// The move its button plays; an unknown button does not compile.
consteval CoupNomme leCoupDuBouton(std::string_view bouton)
{
    for (const CoupNomme& c : coups) {
        if (bouton == c.bouton)
            return c;
    }
    throw "no move plays this button";
}

// The winning line the help window publishes, from the start to the win.
inline constexpr std::array<Etape, plateau::coupsGagnants.size()> ligneGagnante = []() consteval {
    std::array<Etape, plateau::coupsGagnants.size()> ligne{};
    for (std::size_t i = 0; i < ligne.size(); ++i)
        ligne[i] = {leCoupDuBouton(plateau::coupsGagnants[i].bouton), plateau::coupsGagnants[i].comptes};
    return ligne;
}();

// The winning line but its last move, and that move, which wins.
inline constexpr std::span<const Etape> jusquAuCoupGagnant{ligneGagnante.data(), ligneGagnante.size() - 1};
inline constexpr const Etape& coupGagnant = ligneGagnante.back();

// The three jars' counts, as the game holds them.
using Comptes = std::tuple<int, int, int>;

inline Comptes lireComptes() { return {jeu::nombredu1, jeu::nombredu2, jeu::nombredu3}; }

// "5 0 3"
inline QString enTexte(Comptes c)
{
    return QStringLiteral("%1 %2 %3").arg(std::get<0>(c)).arg(std::get<1>(c)).arg(std::get<2>(c));
}

inline QString comptes() { return enTexte(lireComptes()); }

// A display that shows nothing and counts the wins the rules announce: moves
// played without any window, or what the rules cost alone.
class AffichageMuet final : public jeu::Affichage {
public:
    int victoires = 0;
    void ecrireEtiquette(jeu::Etiquette, const std::string&) override {}
    void montrerBarre(int, bool) override {}
    void afficherMessage(const std::string&) override { ++victoires; }
    void montrerResultat() override {}
};
