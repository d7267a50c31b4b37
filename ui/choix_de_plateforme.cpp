#include "choix_de_plateforme.h"

#include <wayland-client.h>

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

struct Annonces {
    Compositeur compositeur;
    std::vector<wl_output*> sorties;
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
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= 2) {
        // Version 2 is the first that tells the scale.
        auto* sortie = static_cast<wl_output*>(wl_registry_bind(registre, nom, &wl_output_interface, 2));
        wl_output_add_listener(sortie, &ecouteSortie, annonces);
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
    wl_display* affichage = wl_display_connect(nullptr);
    if (!affichage)
        return {};
    Annonces annonces;
    wl_registry* registre = wl_display_get_registry(affichage);
    wl_registry_add_listener(registre, &ecouteRegistre, &annonces);
    // The first round trip brings the globals, the second the outputs' events.
    const bool repondu = wl_display_roundtrip(affichage) >= 0 && wl_display_roundtrip(affichage) >= 0;
    for (wl_output* sortie : annonces.sorties)
        wl_output_destroy(sortie);
    wl_registry_destroy(registre);
    wl_display_disconnect(affichage);
    annonces.compositeur.joignable = repondu;
    return annonces.compositeur;
}

namespace {
bool barresDuJeu = false;
}

void preparerPlateforme(int argc, const char* const argv[])
{
    const Session session = sessionCourante(argc, argv);
    if (session.plateformeImposee || !session.sessionWayland)
        return;
    const Reglages reglages = choisirPlateforme(session, interrogerLeCompositeur());
    for (const auto& [nom, valeur] : reglages.variables)
        setenv(nom.c_str(), valeur.c_str(), 1);
    barresDuJeu = reglages.barresDuJeu;
}

bool lesBarresSontAuJeu() { return barresDuJeu; }

} // namespace ui
