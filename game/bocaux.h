#pragma once

#include "affichage.h"

#include <cstdint>
#include <string>

// Internal helpers shared by the rules' translation units.
namespace jeu::detail {

enum Bocal : std::uint8_t { aucun = 0, bocal1 = 1, bocal2 = 2, bocal3 = 3 };

// The pictures of a jar's bars, numbered from its bottom bar up: Image4 to
// Image8 for jar 1, Image9 to Image16 for jar 2, Image17 to Image19 for jar 3.
struct ImagesDesBarres {
    int premiere;
    int nombre;
    constexpr int derniere() const { return premiere + nombre - 1; }
};
constexpr ImagesDesBarres imagesDu1{4, 5};
constexpr ImagesDesBarres imagesDu2{9, 8};
constexpr ImagesDesBarres imagesDu3{17, 3};

// A condition on one jar's count; `aucun` means no condition.
struct Condition {
    Bocal bocal = aucun;
    std::int32_t valeur = 0;
};

// A jar's count, label and bars exist for the three jars only: asked for
// `aucun`, each stops the program.
[[noreturn]] void aucunBocal();
std::int32_t& compte(Bocal bocal);
bool estVraie(Condition condition);
Etiquette etiquetteDuCompte(Bocal bocal);
void rafraichir(Affichage& ecran, Bocal bocal);

inline std::string enTexte(std::int32_t valeur) { return std::to_string(valeur); }

} // namespace jeu::detail
