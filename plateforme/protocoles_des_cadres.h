#pragma once

#include <wayland-client-core.h>

#include <cstdint>

// The part of xdg-shell and xdg-decoration the probe speaks to learn who
// draws the title bars: a window that never shows (no buffer), given a
// decoration object, and the mode the compositor answers for it. Version 1
// of each: the requests and events the probe needs, no more (a compositor
// sends a client only the events of the version it bound).
namespace plateforme::protocoles {

extern const wl_interface gestionnaireXdg;     // xdg_wm_base
extern const wl_interface surfaceXdg;          // xdg_surface
extern const wl_interface fenetreXdg;          // xdg_toplevel
extern const wl_interface gestionnaireCadres;  // zxdg_decoration_manager_v1
extern const wl_interface cadreDeFenetre;      // zxdg_toplevel_decoration_v1

enum : uint32_t {
    creerSurface = 0,        // wl_compositor.create_surface
    valider = 6,             // wl_surface.commit
    repondre = 3,            // xdg_wm_base.pong
    surfaceDeXdg = 2,        // xdg_wm_base.get_xdg_surface
    fenetreDeSurface = 1,    // xdg_surface.get_toplevel
    cadreDeLaFenetre = 1,    // zxdg_decoration_manager_v1.get_toplevel_decoration
    choisirLeMode = 1,       // zxdg_toplevel_decoration_v1.set_mode
};

// zxdg_toplevel_decoration_v1's modes.
enum : uint32_t { cadresDuClient = 1, cadresDuServeur = 2 };

// The version to bind of a global offered at `offerte`, for a client that
// knows up to `connue`: 0 (none) for a global of version 0, which does not
// exist, never more than the client knows, however large the offer.
constexpr uint32_t versionALier(uint32_t offerte, uint32_t connue)
{
    return offerte < connue ? offerte : connue;
}

} // namespace plateforme::protocoles
