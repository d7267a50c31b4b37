/*
 * Holds the three jar counts and `ecart`, and gives access to the counts by jar. `compte` returns
 * a reference, so a write through it changes the very integers that `estVraie` compares and that a
 * reset overwrites. A full reset runs `etapesDeDepart` for bars and counts, then writes the
 * labels, so all three agree.
 */
#include "bocaux.h"
#include "jeu.h"

#include <cstdlib>

namespace jeu {

std::int32_t nombredu1 = 5;
std::int32_t nombredu2 = 0;
std::int32_t nombredu3 = 3;
std::int32_t ecart = 0;

namespace detail {

void aucunBocal()
{
    // Every table names a real jar wherever one is needed; should a table
    // break that, stop rather than hand out another jar's count or label.
    std::abort();
}

std::int32_t& compte(Bocal bocal)
{
    switch (bocal) {
    case bocal1: return nombredu1;
    case bocal2: return nombredu2;
    case bocal3: return nombredu3;
    case aucun: break;
    }
    aucunBocal();
}

// A condition on `aucun` holds whatever its value; testing that first keeps `compte` from being
// called with `aucun`, which would abort.
bool estVraie(Condition condition)
{
    return condition.bocal == aucun || compte(condition.bocal) == condition.valeur;
}

Etiquette etiquetteDuCompte(Bocal bocal)
{
    switch (bocal) {
    case bocal1: return Etiquette::Label6;
    case bocal2: return Etiquette::Label7;
    case bocal3: return Etiquette::Label8;
    case aucun: break;
    }
    aucunBocal();
}

} // namespace detail

namespace {

void montrerBarres(Affichage& ecran, detail::ImagesDesBarres images, bool visible)
{
    for (int image = images.premiere; image <= images.derniere(); ++image)
        ecran.montrerBarre(image, visible);
}

} // namespace

void etapesDeDepart(Affichage& ecran)
{
    montrerBarres(ecran, detail::imagesDu1, true);
    montrerBarres(ecran, detail::imagesDu2, false);
    montrerBarres(ecran, detail::imagesDu3, true);
    nombredu1 = 5;
    nombredu2 = 0;
    nombredu3 = 3;
    ecart = 0;
}

void reinitialiser(Affichage& ecran)
{
    etapesDeDepart(ecran);
    // These texts are literals, not read from the counts: change them together with the values in
    // `etapesDeDepart`.
    ecran.ecrireEtiquette(Etiquette::Label6, "5");
    ecran.ecrireEtiquette(Etiquette::Label7, "0");
    ecran.ecrireEtiquette(Etiquette::Label8, "3");
}

} // namespace jeu
