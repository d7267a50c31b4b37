#pragma once

#include <string>
#include <vector>

// Which of Qt's window systems the game runs on, chosen before the
// application object opens one. Plain C++: the choice is made from the
// environment and from what the Wayland compositor announces, before Qt starts.
namespace ui {

// What the session says of itself, from the environment and the command line.
struct Session {
    bool plateformeImposee = false;  // QT_QPA_PLATFORM set, or -platform given
    bool sessionWayland = false;     // XDG_SESSION_TYPE=wayland: Qt opens Wayland
    bool serveurX = false;           // DISPLAY set: Xwayland is there for X clients
    bool decorationsImposees = false;  // QT_WAYLAND_DISABLE_WINDOWDECORATION set
};

// Why the compositor could not be read.
enum class Panne {
    aucune,       // it answered, or it was not asked
    injoignable,  // no socket to connect to, or none that accepts
    muet,         // no answer to the registry within the probe's deadline
    rompu,        // it closed the connection, sent garbage or a protocol error
    incomplet,    // it answered, but offers nothing to draw a window with
};

// What the Wayland compositor announces in its registry.
struct Compositeur {
    bool joignable = false;
    bool dessineLesCadres = false;  // it offers zxdg_decoration_manager_v1
    int plusGrandeEchelle = 1;      // the largest scale of its outputs
    Panne panne = Panne::aucune;
};

// The environment variables to set, as name and value, and whether the game
// draws its windows' title bars itself (ui/barre_de_titre.h).
struct Reglages {
    std::vector<std::pair<std::string, std::string>> variables;
    bool barresDuJeu = false;
};

// Where the compositor draws the title bars (KWin, sway), the game stays on
// Wayland and Qt draws none: that also keeps Qt from loading its OpenGL
// buffer integration, which it asks only whether it may draw title bars.
// Where the compositor draws none (GNOME), Qt would draw its own, with boxes
// the window did not ask for, on top of that GPU stack, and the compositor
// places the windows as it likes: on a screen at scale 1 the game runs on
// Xwayland, where the window manager draws the frame the window asks for and
// the game places its windows. On a scaled screen, or with no Xwayland, it
// stays on Wayland, which draws it crisp, and draws its title bars itself.
// A choice the player made is never overridden.
Reglages choisirPlateforme(const Session& session, const Compositeur& compositeur);

Session sessionCourante(int argc, const char* const argv[]);

// Asks the compositor of WAYLAND_DISPLAY for its registry and its outputs'
// scales, over a connection of its own closed before returning, within
// delaiDeLaSonde of the connection: Qt's own connection has no deadline.
// libwayland's complaints about this connection are not printed: Qt's
// connection makes the same ones.
inline constexpr int delaiDeLaSonde = 500; // milliseconds
Compositeur interrogerLeCompositeur();

// How long an X server is given to answer a connection set-up: one started
// on demand (GNOME's Xwayland) starts then, which takes longer than a
// compositor's answer.
inline constexpr int delaiDuServeurX = 1500; // milliseconds

// What the player is told when the compositor failed, each a clause in
// French, empty when all went well.
struct Preparation {
    std::string note;        // what the game did instead: said once Qt has opened
    std::string panne;       // why nothing can open (sansIssue)
    bool sansIssue = false;  // no window system left to try
};

// All of the above, the settings applied to this process's environment.
// When the compositor fails the probe, the game opens X11 if an X server is
// named and answers within delaiDuServeurX; otherwise nothing is left to try
// (sansIssue): Qt's own connection would fail the same way, wait for ever on
// a silent compositor, or crash at times on one that broke the connection.
// An X server the game would choose itself is given up for Wayland when it
// does not answer.
Preparation preparerPlateforme(int argc, const char* const argv[]);

// What preparerPlateforme chose: the game draws its title bars.
bool lesBarresSontAuJeu();

} // namespace ui
