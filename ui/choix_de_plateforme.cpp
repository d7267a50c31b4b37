#include "choix_de_plateforme.h"

#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace ui {

Reglages choisirPlateforme(const Session& session, const Compositeur& compositeur)
{
    if (session.plateformeImposee || !session.sessionWayland || !compositeur.joignable
        || session.decorationsImposees)
        return {};
    return {{{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}}, !compositeur.dessineLesCadres};
}

namespace {

bool defini(const char* nom) { return std::getenv(nom) != nullptr; }
bool nonVide(const char* nom) { return defini(nom) && *std::getenv(nom) != '\0'; }

// Qt's options that take the next argument as their value, whatever it looks
// like, where Qt would try Wayland first (there -geometry, -title and -icon
// are the program's own).
constexpr std::string_view optionsDeQtAvecValeur[] = {
    "-platformpluginpath", "-platformtheme", "-qwindowgeometry", "-qwindowtitle", "-qwindowicon",
};

// -platform or --platform with a value after it, read as Qt reads its
// options: only arguments that start with '-', one leading '-' of two dropped.
bool plateformeEnArgument(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (!argv[i] || argv[i][0] != '-')
            continue;
        std::string_view option = argv[i];
        if (option.starts_with("--"))
            option.remove_prefix(1);
        if (option == "-platform")
            return i + 1 < argc;
        if (std::ranges::find(optionsDeQtAvecValeur, option) != std::end(optionsDeQtAvecValeur))
            ++i;
    }
    return false;
}

// The Wayland client library, loaded only when the session is a Wayland one:
// on X11 the game maps nothing of it, as before it asked. Only the calls the
// registry's look-up needs, those the protocol's inline helpers make.
struct BibliothequeWayland {
    void* poignee = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    template <typename Fonction>
    Fonction* symbole(const char* nom) const
    {
        return poignee ? reinterpret_cast<Fonction*>(dlsym(poignee, nom)) : nullptr;
    }
    decltype(&wl_display_connect) connecter = symbole<decltype(wl_display_connect)>("wl_display_connect");
    decltype(&wl_display_disconnect) deconnecter =
        symbole<decltype(wl_display_disconnect)>("wl_display_disconnect");
    decltype(&wl_display_roundtrip) allerRetour = symbole<decltype(wl_display_roundtrip)>("wl_display_roundtrip");
    decltype(&wl_proxy_marshal_flags) envoyer = symbole<decltype(wl_proxy_marshal_flags)>("wl_proxy_marshal_flags");
    decltype(&wl_proxy_add_listener) ecouter = symbole<decltype(wl_proxy_add_listener)>("wl_proxy_add_listener");
    decltype(&wl_proxy_destroy) detruire = symbole<decltype(wl_proxy_destroy)>("wl_proxy_destroy");
    decltype(&wl_proxy_get_version) version = symbole<decltype(wl_proxy_get_version)>("wl_proxy_get_version");
    const wl_interface* registre = symbole<const wl_interface>("wl_registry_interface");

    ~BibliothequeWayland()
    {
        if (poignee)
            dlclose(poignee);
    }
    bool complete() const
    {
        return connecter && deconnecter && allerRetour && envoyer && ecouter && detruire && version && registre;
    }
};

struct Annonces {
    Compositeur compositeur;
};

void surGlobal(void* donnees, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        static_cast<Annonces*>(donnees)->compositeur.dessineLesCadres = true;
}
void surRetrait(void*, wl_registry*, uint32_t) {}

const wl_registry_listener ecouteRegistre = {surGlobal, surRetrait};

} // namespace

Session sessionCourante(int argc, const char* const argv[])
{
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return {
        .plateformeImposee = nonVide("QT_QPA_PLATFORM") || plateformeEnArgument(argc, argv),
        .sessionWayland = defini("WAYLAND_DISPLAY") || (type && std::string_view(type) == "wayland"),
        .decorationsImposees = defini("QT_WAYLAND_DISABLE_WINDOWDECORATION"),
    };
}

Compositeur interrogerLeCompositeur()
{
    // A socket handed down by the compositor can be taken only once: it is Qt's.
    if (defini("WAYLAND_SOCKET"))
        return {};
    const BibliothequeWayland wayland;
    wl_display* affichage = wayland.complete() ? wayland.connecter(nullptr) : nullptr;
    if (!affichage)
        return {};
    Annonces annonces{};
    auto* connexion = reinterpret_cast<wl_proxy*>(affichage);
    wl_proxy* registre =
        wayland.envoyer(connexion, WL_DISPLAY_GET_REGISTRY, wayland.registre, wayland.version(connexion), 0, nullptr);
    wayland.ecouter(registre, reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&ecouteRegistre)),
                    &annonces);
    const bool repondu = wayland.allerRetour(affichage) >= 0;
    wayland.detruire(registre);
    wayland.deconnecter(affichage);
    annonces.compositeur.joignable = repondu;
    return annonces.compositeur;
}

namespace {
bool barresDuJeu = false;
}

void preparerPlateforme(int argc, const char* const argv[])
{
    const Session session = sessionCourante(argc, argv);
    // Where nothing would be chosen, no connection to the compositor either.
    if (session.plateformeImposee || !session.sessionWayland)
        return;
    const Reglages reglages = choisirPlateforme(session, interrogerLeCompositeur());
    for (const auto& [nom, valeur] : reglages.variables)
        setenv(nom.c_str(), valeur.c_str(), 1);
    barresDuJeu = reglages.barresDuJeu;
}

bool lesBarresSontAuJeu() { return barresDuJeu; }

} // namespace ui
