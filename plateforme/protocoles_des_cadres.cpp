/*
 * Describes five Wayland interfaces in the tables libwayland uses to encode requests and decode
 * events. A message's opcode is its position in its array, so the order must stay that of the
 * protocol and agree with the header's constants.
 */
#include "protocoles_des_cadres.h"

namespace plateforme::protocoles {

namespace {

// Argument types matter to libwayland for object arguments of events only,
// which none of these has: null throughout.
const wl_interface* sansType[4] = {};

// Signatures hold one letter per argument: n a new object, o an existing one, u unsigned, i
// signed, a an array. pong, at index 3, matches repondre.
const wl_message requetesDuGestionnaireXdg[] = {
    {"destroy", "", sansType},
    {"create_positioner", "n", sansType},
    {"get_xdg_surface", "no", sansType},
    {"pong", "u", sansType},
};
const wl_message evenementsDuGestionnaireXdg[] = {{"ping", "u", sansType}};

const wl_message requetesDeLaSurfaceXdg[] = {
    {"destroy", "", sansType},
    {"get_toplevel", "n", sansType},
};
const wl_message evenementsDeLaSurfaceXdg[] = {{"configure", "u", sansType}};

const wl_message requetesDeLaFenetreXdg[] = {{"destroy", "", sansType}};
// sansType needs an entry for each argument: "iia" uses three of its four.
const wl_message evenementsDeLaFenetreXdg[] = {{"configure", "iia", sansType}, {"close", "", sansType}};

const wl_message requetesDuGestionnaireDeCadres[] = {
    {"destroy", "", sansType},
    {"get_toplevel_decoration", "no", sansType},
};

const wl_message requetesDuCadre[] = {
    {"destroy", "", sansType},
    {"set_mode", "u", sansType},
    {"unset_mode", "", sansType},
};
const wl_message evenementsDuCadre[] = {{"configure", "u", sansType}};

} // namespace

// The header's extern declarations give these const objects external linkage. The counts before
// the arrays must follow their lengths.
const wl_interface gestionnaireXdg = {"xdg_wm_base", 1, 4, requetesDuGestionnaireXdg, 1, evenementsDuGestionnaireXdg};
const wl_interface surfaceXdg = {"xdg_surface", 1, 2, requetesDeLaSurfaceXdg, 1, evenementsDeLaSurfaceXdg};
const wl_interface fenetreXdg = {"xdg_toplevel", 1, 1, requetesDeLaFenetreXdg, 2, evenementsDeLaFenetreXdg};
const wl_interface gestionnaireCadres = {"zxdg_decoration_manager_v1", 1, 2, requetesDuGestionnaireDeCadres, 0, nullptr};
const wl_interface cadreDeFenetre = {"zxdg_toplevel_decoration_v1", 1, 3, requetesDuCadre, 1, evenementsDuCadre};

} // namespace plateforme::protocoles
