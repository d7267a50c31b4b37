#include "repli.h"

#include "connexions.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace plateforme {

std::string panneEnFrancais(Panne panne, const Patience& patience)
{
    const std::string compositeur = compositeurEnFrancais();
    switch (panne) {
    case Panne::sansClient:
        return "la bibliothèque libwayland-client manque";
    case Panne::injoignable:
        return compositeurInjoignableEnFrancais();
    case Panne::muet:
        return compositeur + " n'a pas répondu en " + silenceEnFrancais(patience);
    case Panne::rompu:
        return compositeur + " a rompu la connexion";
    case Panne::incomplet:
        return compositeur + " n'offre pas de quoi dessiner une fenêtre";
    case Panne::aucune:
        break;
    }
    return {};
}

namespace {

std::string affichageX()
{
    const char* affichage = std::getenv("DISPLAY");
    return affichage ? affichage : "";
}

ReponseX serveurX(const Patience& patience)
{
    const std::string affichage = affichageX();
    return affichage.empty() ? ReponseX::absent : serveurXRepond(affichage, patience);
}

std::string serveurXEnFrancais(ReponseX reponse, const Patience& patience)
{
    const std::string affichage = affichageX();
    if (affichage.empty())
        return "aucun serveur X n'est nommé (DISPLAY)";
    const std::string serveur = "le serveur X « " + affichage + " »";
    return reponse == ReponseX::muet ? serveur + " n'a pas répondu en " + silenceEnFrancais(patience)
                                     : serveur + " est injoignable";
}

// The compositor failed: X11 if it answers. Else nothing is handed to Qt:
// its connection would fail the same way where the compositor cannot be
// reached, with libwayland's complaints on top, and against one that stays
// silent Qt's round trip waits for ever, against one that broke the
// connection or offers no surfaces Qt's client crashes at times.
Preparation secours(Panne panne, const Patience& patience)
{
    const std::string cause = panneEnFrancais(panne, patience);
    const ReponseX reponse = serveurX(patience);
    if (reponse == ReponseX::repond)
        return {.note = noteSurX11(panne, patience), .panne = {}};
    return {.note = {}, .panne = cause + ", et " + serveurXEnFrancais(reponse, patience), .sansIssue = true};
}

constexpr const char* variableDuRepli = "VERLUME_REPLI";
constexpr std::pair<Panne, std::string_view> nomsDesPannes[] = {{Panne::muet, "muet"}, {Panne::rompu, "rompu"}};

// This process's environment, with the failure for the next start and
// the descriptor of the error output it is to write to.
std::vector<std::string> environnementDuRepli(Panne panne, int sortieDErreur)
{
    std::vector<std::string> variables;
    const std::string prefixe = std::string(variableDuRepli) + "=";
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with(prefixe))
            variables.emplace_back(*variable);
    for (const auto& [connue, nom] : nomsDesPannes)
        if (connue == panne)
            variables.push_back(prefixe + std::string(nom) + ":" + std::to_string(sortieDErreur));
    return variables;
}

// The error output the start before handed on, when it is an open
// descriptor past the standard three.
void reprendreLaSortieDErreur(const std::string& numero)
{
    char* fin = nullptr;
    const long fd = std::strtol(numero.c_str(), &fin, 10);
    if (fin == numero.c_str() || *fin != '\0' || fd <= STDERR_FILENO || fd > 65535 || fcntl(int(fd), F_GETFD) < 0)
        return;
    dup2(int(fd), STDERR_FILENO);
    close(int(fd));
}

} // namespace

std::string noteSurX11(Panne panne, const Patience& patience)
{
    return panneEnFrancais(panne, patience) + " ; le jeu s'ouvre sur X11 (« " + affichageX() + " »)";
}

Preparation secourir(Panne panne, const Patience& patience)
{
    Preparation preparation = secours(panne, patience);
    if (!preparation.sansIssue)
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    return preparation;
}

void quitterWayland(Panne panne, char* const arguments[])
{
    static std::mutex une;
    une.lock();  // held until the process is replaced or ends
    // Qt's other threads run on until the exec replaces them, and one that
    // was starting a thread then says it could not: what they write goes
    // nowhere, the error output itself to the new start.
    const int sortieDErreur = fcntl(STDERR_FILENO, F_DUPFD, 3);
    const int nulle = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sortieDErreur >= 0 && nulle >= 0)
        dup2(nulle, STDERR_FILENO);
    std::vector<std::string> variables = environnementDuRepli(panne, sortieDErreur);
    std::vector<char*> environnement;
    for (std::string& variable : variables)
        environnement.push_back(variable.data());
    environnement.push_back(nullptr);
    // The same program, even if its file was replaced since it started.
    execve("/proc/self/exe", arguments, environnement.data());
    if (sortieDErreur >= 0)
        dup2(sortieDErreur, STDERR_FILENO);
    std::fprintf(stderr, "verlume : impossible de relancer le jeu : %s.\n", std::strerror(errno));
    std::_Exit(1);
}

std::optional<Panne> panneTransmise()
{
    const char* valeur = std::getenv(variableDuRepli);
    if (!valeur)
        return std::nullopt;
    const std::string texte = valeur;
    unsetenv(variableDuRepli);
    const std::string nom = texte.substr(0, texte.find(':'));
    if (const auto deuxPoints = texte.find(':'); deuxPoints != std::string::npos)
        reprendreLaSortieDErreur(texte.substr(deuxPoints + 1));
    for (const auto& [panne, connu] : nomsDesPannes)
        if (nom == connu)
            return panne;
    return std::nullopt;
}

} // namespace plateforme
