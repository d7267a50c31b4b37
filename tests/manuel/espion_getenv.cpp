// Preloaded into the game (LD_PRELOAD) by verifier_manuel.sh: writes the name
// of every environment variable the process asks for, the game's own code,
// Qt's and the libraries' alike, one a line, to the file named by
// VERLUME_JOURNAL_DE_L_ENVIRONNEMENT.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

using Getenv = char* (*)(const char*);

Getenv suivant(const char* nom)
{
    return reinterpret_cast<Getenv>(dlsym(RTLD_NEXT, nom));
}

void noter(const char* nom)
{
    static const int journal = [] {
        const char* chemin = suivant("getenv")("VERLUME_JOURNAL_DE_L_ENVIRONNEMENT");
        return chemin ? open(chemin, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    if (journal < 0 || !nom)
        return;
    // One write per line, so that threads do not mix their names.
    char ligne[256];
    const std::size_t longueur = std::min(std::strlen(nom), sizeof ligne - 1);
    std::memcpy(ligne, nom, longueur);
    ligne[longueur] = '\n';
    [[maybe_unused]] const ssize_t ecrit = write(journal, ligne, longueur + 1);
}

} // namespace

extern "C" char* getenv(const char* nom)
{
    static const Getenv vrai = suivant("getenv");
    noter(nom);
    return vrai(nom);
}

extern "C" char* secure_getenv(const char* nom)
{
    static const Getenv vrai = suivant("secure_getenv");
    noter(nom);
    return vrai(nom);
}
