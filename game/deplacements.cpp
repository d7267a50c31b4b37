/*
 * Plays the six moves between jars from tables rather than by computing pours. Each click function
 * gives jouer() one Deplacement, which names the two jars, the label for their difference, the
 * order of the final writes and the list of cases. jouer() looks for the difference in that list,
 * sets both counts to the fixed values of a matching row and refreshes the jars. A move without a
 * matching row changes no count but still rewrites the labels.
 */
#include "bocaux.h"
#include "jeu.h"

#include <span>

namespace jeu {

using namespace detail;

namespace {

struct Affectation {
    Bocal bocal;
    std::int32_t valeur;
};

// One case of a move: when `ecart` equals `valeurEcart` and `si` holds, the two
// assignments are made, then the two jars are refreshed in the order given.
struct Cas {
    std::int32_t valeurEcart;
    // An empty {} here means `aucun`, so the difference alone decides.
    Condition si;
    Affectation premiere, seconde;
    Bocal rafraichiEnPremier, rafraichiEnSecond;
};

// The case lists are the game's own rules, not pours computed from the
// capacities: several rows deliberately give totals other than 8.
constexpr Cas casDe1vers2[] = {
    {1, {bocal2, 2}, {bocal1, 0}, {bocal2, 5}, bocal2, bocal1},
    {3, {bocal2, 2}, {bocal1, 0}, {bocal2, 7}, bocal2, bocal1},
    {5, {}, {bocal1, 0}, {bocal2, 5}, bocal2, bocal1},
    {2, {}, {bocal1, 0}, {bocal2, 8}, bocal1, bocal2},
    {-1, {}, {bocal1, 0}, {bocal2, 5}, bocal1, bocal2},
    {-2, {}, {bocal1, 0}, {bocal2, 8}, bocal1, bocal2},
};

// A difference can come from several positions, hence the conditions: 3 is 3 - 0, which becomes 0
// and 3, or 5 - 2, which becomes 4 and 3. The first of these rows leaves jar 3 at 3, so the
// second, which wants 2, cannot apply after it. From 5 0 3 the difference is 2 but jar 3 is not
// empty: no row holds.
constexpr Cas casDe1vers3[] = {
    {5, {}, {bocal1, 2}, {bocal3, 3}, bocal1, bocal3},
    {4, {}, {bocal1, 1}, {bocal3, 3}, bocal1, bocal3},
    {3, {bocal3, 0}, {bocal1, 0}, {bocal3, 3}, bocal1, bocal3},
    {3, {bocal3, 2}, {bocal1, 4}, {bocal3, 3}, bocal1, bocal3},
    {2, {bocal3, 0}, {bocal1, 0}, {bocal3, 2}, bocal1, bocal3},
};

constexpr Cas casDe2vers1[] = {
    {5, {}, {bocal1, 5}, {bocal2, 0}, bocal2, bocal1},
    {6, {}, {bocal1, 5}, {bocal2, 1}, bocal2, bocal1},
    {8, {}, {bocal1, 5}, {bocal2, 3}, bocal2, bocal1},
    {1, {}, {bocal1, 5}, {bocal2, 0}, bocal2, bocal1},
    {2, {}, {bocal1, 5}, {bocal2, 3}, bocal2, bocal1},
    {-1, {}, {bocal1, 5}, {bocal2, 0}, bocal2, bocal1},
    {4, {bocal1, 2}, {bocal1, 5}, {bocal2, 3}, bocal2, bocal1},
};

constexpr Cas casDe2vers3[] = {
    {-1, {}, {bocal3, 3}, {bocal2, 0}, bocal2, bocal3},
    {3, {}, {bocal3, 3}, {bocal2, 0}, bocal2, bocal3},
    {8, {}, {bocal3, 3}, {bocal2, 5}, bocal2, bocal3},
    {5, {}, {bocal3, 3}, {bocal2, 2}, bocal2, bocal3},
};

constexpr Cas casDe3vers1[] = {
    {0, {}, {bocal3, 1}, {bocal1, 5}, bocal3, bocal1},
    {1, {}, {bocal3, 0}, {bocal1, 5}, bocal3, bocal1},
    {3, {}, {bocal3, 0}, {bocal1, 3}, bocal3, bocal1},
};

// In the winning case jar 3 holds 3 and jar 2 holds 1: the difference is 2, jar 3 goes to 0 and
// jar 2 to 4.
constexpr Cas casDe3vers2[] = {
    {3, {}, {bocal3, 0}, {bocal2, 3}, bocal2, bocal3},
    {1, {bocal3, 2}, {bocal3, 0}, {bocal2, 3}, bocal3, bocal2},
    {1, {bocal2, 2}, {bocal2, 5}, {bocal3, 0}, bocal3, bocal2},
    {2, {bocal3, 3}, {bocal3, 0}, {bocal2, 4}, bocal3, bocal2}, // the winning case
    {-2, {}, {bocal3, 0}, {bocal2, 8}, bocal3, bocal2},
    {0, {}, {bocal3, 0}, {bocal2, 6}, bocal2, bocal3},
};

struct Deplacement {
    Bocal source, destination;
    Etiquette diagnostic;
    // Given apart from source and destination because the order varies: 2 -> 1 writes its source
    // first, 3 -> 1 its destination.
    Bocal ecritEnPremier, ecritEnSecond;
    std::span<const Cas> cas;
};

constexpr Deplacement de1vers2{bocal1, bocal2, Etiquette::Label10, bocal2, bocal1, casDe1vers2};
constexpr Deplacement de1vers3{bocal1, bocal3, Etiquette::Label10, bocal3, bocal1, casDe1vers3};
constexpr Deplacement de2vers1{bocal2, bocal1, Etiquette::Label12, bocal2, bocal1, casDe2vers1};
constexpr Deplacement de2vers3{bocal2, bocal3, Etiquette::Label12, bocal2, bocal3, casDe2vers3};
constexpr Deplacement de3vers1{bocal3, bocal1, Etiquette::Label14, bocal1, bocal3, casDe3vers1};
constexpr Deplacement de3vers2{bocal3, bocal2, Etiquette::Label14, bocal2, bocal3, casDe3vers2};

void ecrireCompte(Affichage& ecran, Bocal bocal)
{
    ecran.ecrireEtiquette(etiquetteDuCompte(bocal), enTexte(compte(bocal)));
}

void jouer(Affichage& ecran, const Deplacement& deplacement)
{
    // Taken once, before any count changes: later rows are compared with this same difference,
    // while their conditions read the new counts.
    ecart = compte(deplacement.source) - compte(deplacement.destination);
    ecran.ecrireEtiquette(deplacement.diagnostic, enTexte(ecart));
    // Every case is tested, also after a match, against the counts as they are then.
    for (const Cas& cas : deplacement.cas) {
        if (ecart != cas.valeurEcart || !estVraie(cas.si))
            continue;
        // Both counts are set before either jar is refreshed, so no refresh sees half a move.
        compte(cas.premiere.bocal) = cas.premiere.valeur;
        compte(cas.seconde.bocal) = cas.seconde.valeur;
        rafraichir(ecran, cas.rafraichiEnPremier);
        rafraichir(ecran, cas.rafraichiEnSecond);
    }
    ecrireCompte(ecran, deplacement.ecritEnPremier);
    ecrireCompte(ecran, deplacement.ecritEnSecond);
    // Only the variable returns to 0 between moves; the label keeps showing the difference.
    ecart = 0;
}

} // namespace

void le1versle2Click(Affichage& ecran) { jouer(ecran, de1vers2); }
void le1versle3Click(Affichage& ecran) { jouer(ecran, de1vers3); }
void le2versle1Click(Affichage& ecran) { jouer(ecran, de2vers1); }
void le2versle3Click(Affichage& ecran) { jouer(ecran, de2vers3); }
void le3versle1Click(Affichage& ecran) { jouer(ecran, de3vers1); }
void le3versle2Click(Affichage& ecran) { jouer(ecran, de3vers2); }

} // namespace jeu
