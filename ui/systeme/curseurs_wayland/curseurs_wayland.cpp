// The module ui/systeme/curseurs.cpp loads on Wayland once the board's first frame is
// out (see ui/systeme/curseurs.h). Qt's Wayland client loads the whole cursor theme
// (every shape at the pointer's size, wl_cursor_theme_load) when the pointer
// first enters one of its windows: about 100 M instructions, more than the
// whole start-up, between the compositor's wl_pointer.enter and the cursor's
// set_cursor. Qt has no public call for it; its own loader is exported
// (QWaylandInputDevice::Pointer::updateCursorTheme, the one the first entry
// calls), with the calls that reach the seat's pointer. They are found by name
// at run time, for the Qt versions they were checked with: with any other Qt,
// or a name missing, the module does nothing and the first entry loads the
// theme as before.
#include "curseurs_wayland.h"

#include <QGuiApplication>
#include <QStringView>
#include <QVersionNumber>

#include <dlfcn.h>

namespace {

// The Itanium C++ ABI passes `this` as a member function's first argument.
using Integration = void*;
using Connexion = void*;
using Siege = void*;
using Pointeur = void*;
using ConnexionDeLIntegration = Connexion (*)(Integration);
using SiegeParDefaut = Siege (*)(Connexion);
using PointeurDuSiege = Pointeur (*)(Siege);
using AUnGlobal = bool (*)(Connexion, QStringView);
using ChargerLeTheme = void (*)(Pointeur);
using Envoyer = void (*)(Connexion);

// Qt's Wayland library came with the platform plugin, which Qt opens with
// local symbols: its names are looked up in it, not in the global scope.
void* bibliothequeWayland()
{
    static void* const bibliotheque = dlopen("libQt6WaylandClient.so.6", RTLD_NOW | RTLD_NOLOAD);
    return bibliotheque;
}

template<typename Fonction>
Fonction trouver(const char* nom)
{
    void* const bibliotheque = bibliothequeWayland();
    return bibliotheque ? reinterpret_cast<Fonction>(dlsym(bibliotheque, nom)) : nullptr;
}

// Checked with Qt 6.4.2 (Debian 12) and the names of Qt 6.8.2 (Debian 13).
bool versionConnue()
{
    const QVersionNumber version = QVersionNumber::fromString(QLatin1StringView(qVersion()));
    return version >= QVersionNumber(6, 4) && version < QVersionNumber(6, 9);
}

// From Qt 6.6 on, where the compositor offers wp_cursor_shape_manager_v1, Qt
// names the shape to the compositor and never loads the theme.
bool formesDuCompositeur(Connexion connexion)
{
    if (QVersionNumber::fromString(QLatin1StringView(qVersion())) < QVersionNumber(6, 6))
        return false;
    const auto aUnGlobal = trouver<AUnGlobal>("_ZNK15QtWaylandClient15QWaylandDisplay17hasRegistryGlobalE11QStringView");
    return !aUnGlobal || aUnGlobal(connexion, u"wp_cursor_shape_manager_v1");
}

// The seat's pointer, once the compositor has told Qt the seat has one.
Pointeur pointeurDuSiege(Connexion connexion)
{
    const auto siegeParDefaut = trouver<SiegeParDefaut>("_ZNK15QtWaylandClient15QWaylandDisplay18defaultInputDeviceEv");
    const auto pointeurDuSiege = trouver<PointeurDuSiege>("_ZNK15QtWaylandClient19QWaylandInputDevice7pointerEv");
    if (!siegeParDefaut || !pointeurDuSiege)
        return nullptr;
    const Siege siege = siegeParDefaut(connexion);
    return siege ? pointeurDuSiege(siege) : nullptr;
}

Connexion connexionDeQt()
{
    // QWaylandIntegration derives from QPlatformIntegration alone, first.
    // (QtGui's, in the program's global scope.)
    auto* const* integration =
        reinterpret_cast<Integration*>(dlsym(RTLD_DEFAULT, "_ZN22QGuiApplicationPrivate20platform_integrationE"));
    const auto connexion = trouver<ConnexionDeLIntegration>("_ZNK15QtWaylandClient19QWaylandIntegration7displayEv");
    if (!integration || !*integration || !connexion)
        return nullptr;
    return connexion(*integration);
}

} // namespace

bool verlume_charger_le_theme_du_pointeur()
{
    if (!versionConnue() || !QGuiApplication::platformName().startsWith(QLatin1StringView("wayland")))
        return false;
    const Connexion connexion = connexionDeQt();
    const auto chargerLeTheme = trouver<ChargerLeTheme>("_ZN15QtWaylandClient19QWaylandInputDevice7Pointer17updateCursorThemeEv");
    const auto envoyer = trouver<Envoyer>("_ZN15QtWaylandClient15QWaylandDisplay13flushRequestsEv");
    if (!connexion || !chargerLeTheme || !envoyer || formesDuCompositeur(connexion))
        return false;
    // The frame just painted may still be in Qt's queue of requests, which Qt
    // sends when its event loop goes idle: sent first, as Qt sends it, so
    // that the compositor shows it while the theme loads.
    envoyer(connexion);
    const Pointeur pointeur = pointeurDuSiege(connexion);
    if (!pointeur)
        return false;
    chargerLeTheme(pointeur);
    return true;
}
