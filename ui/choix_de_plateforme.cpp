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
    if (session.plateformeImposee || !session.sessionWayland || !compositeur.joignable)
        return {};
    if (!compositeur.dessineLesCadres && session.serveurX && compositeur.plusGrandeEchelle <= 1)
        // Wayland stays the fallback should the X server not answer.
        return {{{"QT_QPA_PLATFORM", "xcb;wayland"}}};
    if (session.decorationsImposees)
        return {};
    return {{{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}}, !compositeur.dessineLesCadres};
}

namespace {

bool defini(const char* nom) { return std::getenv(nom) != nullptr; }

bool plateformeEnArgument(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            return true;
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
    const wl_interface* sortie = symbole<const wl_interface>("wl_output_interface");

    ~BibliothequeWayland()
    {
        if (poignee)
            dlclose(poignee);
    }
    bool complete() const
    {
        return connecter && deconnecter && allerRetour && envoyer && ecouter && detruire && version && registre
               && sortie;
    }
};

struct Annonces {
    const BibliothequeWayland& wayland;
    Compositeur compositeur;
    std::vector<wl_proxy*> sorties;
};

void surGeometrie(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                  int32_t)
{
}
void surMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void surFin(void*, wl_output*) {}
void surEchelle(void* donnees, wl_output*, int32_t echelle)
{
    auto& compositeur = static_cast<Annonces*>(donnees)->compositeur;
    compositeur.plusGrandeEchelle = std::max(compositeur.plusGrandeEchelle, static_cast<int>(echelle));
}
void surNom(void*, wl_output*, const char*) {}

const wl_output_listener ecouteSortie = {surGeometrie, surMode, surFin, surEchelle, surNom, surNom};

void surGlobal(void* donnees, wl_registry* registre, uint32_t nom, const char* interface, uint32_t version)
{
    auto* annonces = static_cast<Annonces*>(donnees);
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        annonces->compositeur.dessineLesCadres = true;
    } else if (std::strcmp(interface, "wl_output") == 0 && version >= 2) {
        // Version 2 is the first that tells the scale.
        const BibliothequeWayland& wayland = annonces->wayland;
        wl_proxy* sortie = wayland.envoyer(reinterpret_cast<wl_proxy*>(registre), WL_REGISTRY_BIND, wayland.sortie, 2,
                                           0, nom, wayland.sortie->name, 2u, nullptr);
        wayland.ecouter(sortie, reinterpret_cast<void (**)(void)>(const_cast<wl_output_listener*>(&ecouteSortie)),
                        annonces);
        annonces->sorties.push_back(sortie);
    }
}
void surRetrait(void*, wl_registry*, uint32_t) {}

const wl_registry_listener ecouteRegistre = {surGlobal, surRetrait};

} // namespace

Session sessionCourante(int argc, const char* const argv[])
{
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return {
        .plateformeImposee = defini("QT_QPA_PLATFORM") || plateformeEnArgument(argc, argv),
        .sessionWayland = type && std::string_view(type) == "wayland",
        .serveurX = defini("DISPLAY"),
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
    Annonces annonces{wayland, {}, {}};
    auto* connexion = reinterpret_cast<wl_proxy*>(affichage);
    wl_proxy* registre =
        wayland.envoyer(connexion, WL_DISPLAY_GET_REGISTRY, wayland.registre, wayland.version(connexion), 0, nullptr);
    wayland.ecouter(registre, reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&ecouteRegistre)),
                    &annonces);
    // The first round trip brings the globals, the second the outputs' events.
    const bool repondu = wayland.allerRetour(affichage) >= 0 && wayland.allerRetour(affichage) >= 0;
    for (wl_proxy* sortie : annonces.sorties)
        wayland.detruire(sortie);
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
