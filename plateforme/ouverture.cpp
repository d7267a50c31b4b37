/*
 * Gathers what Qt logs while its application object is being built, then turns it into one French
 * line if the opening fails. lire sorts messages into lists and flags until marquerOuverte is
 * called; echec later combines these with the fatal text through causes, which asks causeDe about
 * the plugins that failed. State only accumulates, so one object serves one opening. Recognition
 * rests on fixed English prefixes: a message worded otherwise leaves no trace here.
 */
#include "ouverture.h"

#include "connexions.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace plateforme {

namespace {

// The text between the first pair of double quotes after the prefix, when
// the message starts with it.
bool nommeApres(std::string_view message, std::string_view prefixe, std::string& nom)
{
    if (!message.starts_with(prefixe))
        return false;
    message.remove_prefix(prefixe.size());
    // Without a closing quote, find gives npos and substr keeps the whole remainder.
    nom = std::string(message.substr(0, message.find('"')));
    return true;
}

std::string variable(const char* nom)
{
    const char* valeur = std::getenv(nom);
    // A std::string cannot be built from a null pointer; unset and empty variables therefore look
    // the same to callers.
    return valeur ? valeur : "";
}

// "... Available platform plugins are: a, b, c." -> "a, b, c"
std::string plateformesExistantes(const std::string& messageFatal)
{
    constexpr std::string_view annonce = "Available platform plugins are: ";
    const auto debut = messageFatal.find(annonce);
    if (debut == std::string::npos)
        return {};
    std::string liste = messageFatal.substr(debut + annonce.size());
    // Text on later lines is not part of the list; with no newline, npos keeps everything.
    liste = liste.substr(0, liste.find('\n'));
    while (!liste.empty() && (liste.back() == '.' || liste.back() == ' '))
        liste.pop_back();
    return liste;
}

std::string joindre(const std::vector<std::string>& parties)
{
    std::string texte;
    for (const std::string& partie : parties)
        texte += (texte.empty() ? "" : " ; ") + partie;
    return texte;
}

} // namespace

bool Ouverture::lire(const std::string& categorie, const std::string& message)
{
    // Once the window system is open, messages pass through and nothing more is recorded.
    if (ouverte_)
        return false;
    std::string nom;
    if (nommeApres(message, "Could not find the Qt platform plugin \"", nom))
        absentes_.push_back(nom);
    else if (nommeApres(message, "Could not load the Qt platform plugin \"", nom))
        echouees_.push_back(nom);
    else if (message.starts_with("could not connect to display")) {
        // DISPLAY is read when the refusal arrives and kept, so that causeDe can quote it later.
        affichageX_ = variable("DISPLAY");
        sansAffichageX_ = affichageX_.empty();
    } else if (message.starts_with("Failed to create wl_display")) {
        // Qt then goes on to its next platform, X11, at times without a word.
        waylandSansConnexion_ = true;
        return true;
    }
    // A message recorded above still returns false when its category lies outside qt.qpa:
    // recording and replacing are separate decisions.
    return std::string_view(categorie).starts_with("qt.qpa");
}

std::string Ouverture::causeDe(const std::string& plateforme) const
{
    if (plateforme == "xcb")
        return sansAffichageX_ ? "DISPLAY n'est pas défini"
                               : "l'affichage X « " + affichageX_ + " » a refusé la connexion";
    // The prefix also covers variants such as "wayland-egl". A note takes precedence over probing
    // the compositor's socket.
    if (plateforme.starts_with("wayland")) {
        if (!note_.empty())
            return note_;
        return priseDuCompositeurPresente() ? compositeurEnFrancais() + " a refusé la connexion"
                                            : compositeurInjoignableEnFrancais();
    }
    return "la plateforme graphique « " + plateforme + " » n'a pas pu s'ouvrir";
}

std::vector<std::string> Ouverture::causes(const std::string& messageFatal) const
{
    std::vector<std::string> causes;
    if (!note_.empty())
        causes.push_back(note_);
    const std::string existantes = plateformesExistantes(messageFatal);
    for (const std::string& absente : absentes_)
        causes.push_back("aucune plateforme graphique ne s'appelle « " + absente + " » (celles qui existent : "
                         + existantes + ")");
    for (const std::string& echouee : echouees_) {
        // The note already says there is no X server.
        if (echouee == "xcb" && sansAffichageX_ && !note_.empty())
            continue;
        const std::string cause = causeDe(echouee);
        // Two plugins can share a cause: "wayland" and "wayland-egl" give the same clause, said
        // once. With a note, causeDe returns that note, already first in the list.
        if (std::find(causes.begin(), causes.end(), cause) == causes.end())
            causes.push_back(cause);
    }
    if (messageFatal.starts_with("The Wayland connection") && note_.empty())
        causes.push_back(compositeurEnFrancais() + " a rompu la connexion");
    return causes;
}

bool Ouverture::waylandEchoue() const
{
    return waylandSansConnexion_
           || std::any_of(echouees_.begin(), echouees_.end(),
                          [](const std::string& plateforme) { return plateforme.starts_with("wayland"); });
}

bool Ouverture::estLaFin(const std::string& message) const
{
    return message.starts_with("The Wayland connection");
}

std::string Ouverture::echec(const std::string& messageFatal) const
{
    // After a successful opening the lists no longer matter, and the fatal text is not read.
    if (ouverte_)
        return "l'affichage graphique est perdu : " + (note_.empty() ? compositeurEnFrancais() + " a rompu la connexion" : note_);
    const bool aucunAffichage = variable("DISPLAY").empty() && variable("WAYLAND_DISPLAY").empty();
    // A missing plugin or a note explains more than the absent variables, so either one leads to
    // the detailed list instead.
    if (aucunAffichage && absentes_.empty() && note_.empty())
        return "impossible d'ouvrir l'affichage graphique : aucun écran disponible "
               "(ni DISPLAY ni WAYLAND_DISPLAY ne sont définis)";
    std::vector<std::string> liste = causes(messageFatal);
    if (liste.empty())
        liste.push_back("aucun écran disponible (vérifiez DISPLAY ou WAYLAND_DISPLAY)");
    return "impossible d'ouvrir l'affichage graphique : " + joindre(liste);
}

} // namespace plateforme
