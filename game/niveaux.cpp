#include "bocaux.h"
#include "jeu.h"

#include <span>
#include <string_view>

namespace jeu {

using namespace detail;

namespace {

// One row of a jar's refresh, chosen by the jar's count. Each character of a
// pattern is one bar from the bottom: '+' shows it, '-' hides it, '.' leaves
// it as it was. `siVrai` is applied on top when `si` holds.
struct Niveau {
    std::int32_t compte;
    std::string_view barres;
    Condition si = {};
    std::string_view siVrai = {};
    bool gagne = false;
};

// Rows that leave some bars alone are deliberate: those bars keep whatever
// an earlier refresh left, which the player can see.
constexpr Niveau niveauxDu1[] = {
    {0, "-----"}, {1, "+----"}, {2, "..---"},
    {3, "+++.."}, {4, "++++-"}, {5, "+++++"},
};

constexpr Niveau niveauxDu2[] = {
    {0, "--------"},
    {1, "+-------"},
    {2, "++------"},
    {3, "+++.....", {bocal1, 5}, "...-----"},
    {4, "++++----", {}, {}, true},
    {5, "+++++...", {bocal3, 3}, ".....---"},
    {6, "++++++--"},
    {7, "+++++++-"},
    {8, "++++++++"},
};

constexpr Niveau niveauxDu3[] = {
    {0, "---"}, {1, "+--"}, {2, "++-"}, {3, "+++"},
};

// Each pattern has one character per bar of its jar, no more: none reaches
// another jar's pictures.
template <std::size_t N>
constexpr bool unCaractereParBarre(const Niveau (&niveaux)[N], ImagesDesBarres images)
{
    const auto aLaTaille = [images](std::string_view motif) { return motif.size() == std::size_t(images.nombre); };
    for (const Niveau& niveau : niveaux) {
        if (!aLaTaille(niveau.barres) || (!niveau.siVrai.empty() && !aLaTaille(niveau.siVrai)))
            return false;
    }
    return true;
}
static_assert(unCaractereParBarre(niveauxDu1, imagesDu1));
static_assert(unCaractereParBarre(niveauxDu2, imagesDu2));
static_assert(unCaractereParBarre(niveauxDu3, imagesDu3));

struct BarresDuBocal {
    int premiereImage;
    std::span<const Niveau> niveaux;
};

BarresDuBocal barresDu(Bocal bocal)
{
    switch (bocal) {
    case bocal1: return {imagesDu1.premiere, niveauxDu1};
    case bocal2: return {imagesDu2.premiere, niveauxDu2};
    case bocal3: return {imagesDu3.premiere, niveauxDu3};
    case aucun: break;
    }
    aucunBocal();
}

void appliquer(Affichage& ecran, int premiereImage, std::string_view motif)
{
    for (std::size_t barre = 0; barre < motif.size(); ++barre) {
        if (motif[barre] != '.')
            ecran.montrerBarre(premiereImage + static_cast<int>(barre), motif[barre] == '+');
    }
}

} // namespace

namespace detail {

void rafraichir(Affichage& ecran, Bocal bocal)
{
    const BarresDuBocal barres = barresDu(bocal);
    const std::int32_t n = compte(bocal);
    for (const Niveau& niveau : barres.niveaux) {
        if (niveau.compte != n)
            continue;
        appliquer(ecran, barres.premiereImage, niveau.barres);
        if (niveau.si.bocal != aucun && estVraie(niveau.si))
            appliquer(ecran, barres.premiereImage, niveau.siVrai);
        if (niveau.gagne) {
            ecran.afficherMessage(messageGagne);
            ecran.montrerResultat();
        }
    }
}

} // namespace detail

void imagesdu1Click(Affichage& ecran) { rafraichir(ecran, bocal1); }
void imagesdu2Click(Affichage& ecran) { rafraichir(ecran, bocal2); }
void imagesdu3Click(Affichage& ecran) { rafraichir(ecran, bocal3); }

} // namespace jeu
