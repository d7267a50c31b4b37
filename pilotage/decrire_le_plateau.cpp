// Writes plateau.h's board for the scenarios' scripts, at build time:
//     decrire_le_plateau FOLDER
// makes FOLDER/plateau.json, for Python, and FOLDER/plateau.sh, which bash
// sources (from a function too: its tables are declared global).

#include "plateau.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// A JSON string: quotes, backslashes and control characters escaped; UTF-8
// left as it is, which JSON allows.
std::string enJson(std::string_view texte)
{
    // Works byte by byte. The bytes of an accented letter, as in "1er vers le 3ème", are 0x80 or
    // more and may be negative as plain char, so the test for control characters casts to unsigned
    // char first; without the cast they would be taken for control characters and escaped one by
    // one.
    std::string sortie = "\"";
    for (const char c : texte) {
        if (c == '"' || c == '\\') {
            sortie += '\\';
            sortie += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char echappe[8];
            std::snprintf(echappe, sizeof echappe, "\\u%04x", c);
            sortie += echappe;
        } else {
            sortie += c;
        }
    }
    return sortie + '"';
}

// A word for bash, taken as it is: single quotes, a single quote within
// closing them, escaped, and opening them again.
std::string enShell(std::string_view texte)
{
    // The captions hold spaces, < and >, which bash would split on or take for redirections
    // outside quotes. As an example of the quote rule, l'aide comes out as 'l'\''aide'.
    std::string sortie = "'";
    for (const char c : texte)
        sortie += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return sortie + '\'';
}

std::string json()
{
    std::ostringstream sortie;
    sortie << "{\"largeur\": " << plateau::largeur << ", \"hauteur\": " << plateau::hauteur << ", \"boutons\": [";
    // Empty before the first element and ", " after it, so no comma leads or trails, which JSON
    // forbids. It is emptied again before each of the next arrays.
    const char* separateur = "";
    for (const plateau::BoutonDeCoup& b : plateau::boutons) {
        sortie << separateur << "{\"nom\": " << enJson(b.nom) << ", \"texte\": " << enJson(b.texte)
               << ", \"x\": " << b.boite.x << ", \"y\": " << b.boite.y << ", \"largeur\": " << b.boite.largeur
               << ", \"hauteur\": " << b.boite.hauteur << '}';
        separateur = ", ";
    }
    sortie << "], \"barres\": [";
    separateur = "";
    for (const plateau::BarreDeNiveau& b : plateau::barres) {
        // A bar's box is relative to the jars' panel, while a button's is already in the client
        // area. The shift gives both the same origin: Image4, at 56,216 in the panel, is written
        // as 104,312.
        const plateau::Boite boite = plateau::dansLaSurface(b.boite);
        sortie << separateur << "{\"nom\": " << enJson(b.nom) << ", \"bocal\": " << b.bocal << ", \"rang\": " << b.rang
               << ", \"x\": " << boite.x << ", \"y\": " << boite.y << ", \"largeur\": " << boite.largeur
               << ", \"hauteur\": " << boite.hauteur << '}';
        separateur = ", ";
    }
    sortie << "], \"compteurs\": [";
    separateur = "";
    for (const plateau::Compteur& compteur : plateau::compteurs) {
        sortie << separateur << "{\"nom\": " << enJson(compteur.nom) << ", \"description\": "
               << enJson(compteur.description) << '}';
        separateur = ", ";
    }
    sortie << "], \"coups_gagnants\": [";
    separateur = "";
    // The array order is the playing order, and each entry's counts are those left after its move.
    for (const plateau::Pas& pas : plateau::coupsGagnants) {
        sortie << separateur << "{\"bouton\": " << enJson(pas.bouton) << ", \"comptes\": " << enJson(pas.comptes)
               << '}';
        separateur = ", ";
    }
    sortie << "]}\n";
    return sortie.str();
}

// NOM=(a b c), each word quoted.
template <typename Liste, typename Mot>
void tableau(std::ostream& sortie, const char* nom, const Liste& liste, Mot mot)
{
    sortie << "declare -ga " << nom << "=(";
    const char* separateur = "";
    for (const auto& element : liste) {
        // The string that mot returns lives until the end of this statement, so the view enShell
        // takes of it stays valid.
        sortie << separateur << enShell(mot(element));
        separateur = " ";
    }
    sortie << ")\n";
}

// NOM=([nom]=valeur ...), keyed by the elements' object names.
template <typename Liste, typename Valeur>
void parNom(std::ostream& sortie, const char* nom, const Liste& liste, Valeur valeur)
{
    // Bash does not keep the order of an associative array's keys. A script that needs the board's
    // order walks the matching list from tableau, such as BOUTONS, and looks each name up here.
    sortie << "declare -gA " << nom << "=(";
    const char* separateur = "";
    for (const auto& element : liste) {
        // Needs elements with a nom member that is unique in the list: a repeated key would keep
        // only its last value.
        sortie << separateur << '[' << enShell(element.nom) << "]=" << enShell(valeur(element));
        separateur = " ";
    }
    sortie << ")\n";
}

template <typename Valeur>
void parBouton(std::ostream& sortie, const char* nom, Valeur valeur)
{
    parNom(sortie, nom, plateau::boutons, valeur);
}

// "X Y", the centre of a level bar in the client area.
std::string centre(const plateau::BarreDeNiveau& barre)
{
    const plateau::Boite boite = plateau::dansLaSurface(barre.boite);
    // Halves are rounded down, which stays inside the bar. Image4, 73 by 15 at 104,312, gives 104
    // + 36 and 312 + 7, so "140 319". Both numbers share one word because a bash array element
    // cannot hold another array; the reader splits it.
    return std::to_string(boite.x + boite.largeur / 2) + ' ' + std::to_string(boite.y + boite.hauteur / 2);
}

// Builds the same board as json(), but as flat tables: bash has no nested records, so each
// property of a button gets its own table keyed by the button's name.
std::string shell()
{
    using Bouton = plateau::BoutonDeCoup;
    std::ostringstream sortie;
    sortie << "# The board as the tests expect it, written from pilotage/plateau.h at build time.\n";
    sortie << "declare -g LARGEUR_DU_PLATEAU=" << plateau::largeur << " HAUTEUR_DU_PLATEAU=" << plateau::hauteur << '\n';
    tableau(sortie, "BOUTONS", plateau::boutons, [](const Bouton& b) { return std::string(b.nom); });
    parBouton(sortie, "TEXTE_DU_BOUTON", [](const Bouton& b) { return std::string(b.texte); });
    parBouton(sortie, "X_DU_BOUTON", [](const Bouton& b) { return std::to_string(b.boite.x); });
    parBouton(sortie, "Y_DU_BOUTON", [](const Bouton& b) { return std::to_string(b.boite.y); });
    parBouton(sortie, "LARGEUR_DU_BOUTON", [](const Bouton& b) { return std::to_string(b.boite.largeur); });
    parBouton(sortie, "HAUTEUR_DU_BOUTON", [](const Bouton& b) { return std::to_string(b.boite.hauteur); });
    tableau(sortie, "BARRES", plateau::barres, [](const plateau::BarreDeNiveau& b) { return std::string(b.nom); });
    parNom(sortie, "CENTRE_DE_LA_BARRE", plateau::barres, centre);
    using Compteur = plateau::Compteur;
    tableau(sortie, "COMPTEURS", plateau::compteurs, [](const Compteur& c) { return std::string(c.nom); });
    tableau(sortie, "DESCRIPTIONS_DES_COMPTEURS", plateau::compteurs,
            [](const Compteur& c) { return std::string(c.description); });
    // This table and the next are parallel: index 0 holds le3versle2 in one and "5 3 0" in the
    // other. They cannot be keyed by button, since le3versle2 and le1versle3 each come three times
    // in the line.
    tableau(sortie, "COUPS_GAGNANTS", plateau::coupsGagnants, [](const plateau::Pas& p) { return std::string(p.bouton); });
    tableau(sortie, "COMPTES_GAGNANTS", plateau::coupsGagnants,
            [](const plateau::Pas& p) { return std::string(p.comptes); });
    return sortie.str();
}

// Written through a file beside it then renamed, so that a script never
// reads half a description.
bool ecrire(const std::filesystem::path& chemin, const std::string& contenu)
{
    std::filesystem::path provisoire = chemin;
    // += extends the file name itself, giving plateau.json.provisoire in the same folder, where /
    // would make a path below it. Staying in one folder lets the rename replace the target in a
    // single step.
    provisoire += ".provisoire";
    {
        // The inner block closes the stream before the rename. The flush brings out write errors
        // such as a full disk while the target is still untouched.
        std::ofstream fichier(provisoire, std::ios::binary | std::ios::trunc);
        if (!(fichier << contenu) || !fichier.flush())
            return false;
    }
    std::error_code erreur;
    std::filesystem::rename(provisoire, chemin, erreur);
    return !erreur;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: decrire_le_plateau FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path dossier = argv[1];
    std::error_code erreur;
    // The error is not read here: an existing folder is no error, and if none could be made,
    // ecrire fails to open its file and the message below names it.
    std::filesystem::create_directories(dossier, erreur);
    // Both texts are built before the first file is written. A failure on plateau.json ends the
    // run before plateau.sh is tried.
    for (const auto& [nom, contenu] : {std::pair{"plateau.json", json()}, std::pair{"plateau.sh", shell()}}) {
        if (!ecrire(dossier / nom, contenu)) {
            std::fprintf(stderr, "decrire_le_plateau: could not write %s\n", (dossier / nom).c_str());
            return 1;
        }
    }
    return 0;
}
