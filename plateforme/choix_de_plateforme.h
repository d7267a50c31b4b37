#pragma once

#include "patience.h"

#include <sys/types.h>

#include <string>
#include <vector>

// Which of Qt's window systems the game runs on, chosen before the
// application object opens one. Plain C++: the choice is made from the
// environment and from what the Wayland compositor announces, before Qt starts.
namespace plateforme {

// What the session says of itself, from the environment and the command line.
struct Session {
    bool plateformeImposee = false;  // QT_QPA_PLATFORM not empty, or -platform given
    bool waylandImposee = false;     // that platform is Wayland
    bool sessionWayland = false;     // Qt tries Wayland first (sessionCourante)
    bool decorationsImposees = false;  // QT_WAYLAND_DISABLE_WINDOWDECORATION set
};

// Why the compositor could not be read.
enum class Panne {
    aucune,       // it answered, or it was not asked
    sansClient,   // libwayland-client is missing, or lacks a call the probe makes
    injoignable,  // no socket to connect to, or none that accepts
    muet,         // alive, and silent for long (patience.h)
    rompu,        // it closed the connection, sent garbage or a protocol error
    incomplet,    // it answered, but offers nothing to draw a window with
};

// What the Wayland compositor announces in its registry.
struct Compositeur {
    bool joignable = false;
    bool dessineLesCadres = false;  // it answers server_side to a window that asks for its bars
    Panne panne = Panne::aucune;
    pid_t processus = 0;  // the compositor's process, 0 when it cannot be told
};

// The environment variables to set, as name and value, and whether the game
// draws its windows' title bars itself (ui/systeme/barre_de_titre.h).
struct Reglages {
    std::vector<std::pair<std::string, std::string>> variables;
    bool barresDuJeu = false;
};

// On a Wayland desktop the game stays on Wayland, and Qt draws no title bar:
// that keeps Qt from loading its OpenGL buffer integration, which it asks
// only whether it may draw title bars. Where the compositor draws them (KWin,
// sway), they are its; where it draws none (GNOME), the game draws its own,
// with the boxes each window asks for. It never goes through Xwayland: on
// GNOME that would start an X server and an X settings daemon for the game
// alone, and keep them running for the rest of the session. The compositor
// places the windows, as it does for every native program of that desktop.
// A choice the player made is never overridden.
Reglages choisirPlateforme(const Session& session, const Compositeur& compositeur);

// The session as Qt 6.4 reads it (QGuiApplicationPrivate::createPlatformIntegration):
// Qt tries Wayland first when WAYLAND_DISPLAY is set, even empty, or when
// XDG_SESSION_TYPE is exactly "wayland", whatever DISPLAY says; a non-empty
// QT_QPA_PLATFORM, or -platform (or --platform) followed by a value, chooses.
Session sessionCourante(int argc, const char* const argv[]);

// Asks the compositor of WAYLAND_DISPLAY for its registry, over a connection
// of its own closed before returning, waiting for its answer with patience.
// libwayland's complaints are not printed, about this connection or Qt's.
// Where it offers zxdg_decoration_manager_v1, a window that never shows asks
// it for title bars as Qt's windows ask, and its answer decides.
Compositeur interrogerLeCompositeur(const Patience& patience);

// What was chosen, for the windows, and what the player is told when the
// compositor failed, each a clause in French, empty when all went well.
struct Preparation {
    std::string note;        // what the game did instead: said once Qt has opened
    std::string panne;       // why nothing can open (sansIssue)
    bool sansIssue = false;  // no window system left to try
    bool barresDuJeu = false;  // the game draws its windows' title bars
    // Qt is to open Wayland, as the game chose: its connection is watched
    // (veille.h), the compositor's process followed when it can be told.
    bool surWayland = false;
    pid_t compositeur = 0;
};

// All of the above, the settings applied to this process's environment.
// When the compositor fails the probe, the game opens X11 if an X server is
// named and answers (repli.h); otherwise nothing is left to try (sansIssue):
// Qt's own connection would fail the same way, wait for ever on a silent
// compositor, or crash at times on one that broke the connection.
Preparation preparerPlateforme(int argc, const char* const argv[], const Patience& patience = {});

} // namespace plateforme
