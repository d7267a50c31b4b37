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

// What the Wayland compositor announces in its registry.
struct Compositeur {
    bool joignable = false;
    bool dessineLesCadres = false;  // it offers zxdg_decoration_manager_v1
    int plusGrandeEchelle = 1;      // the largest scale of its outputs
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
// scales, over a connection of its own closed before returning.
Compositeur interrogerLeCompositeur();

// All of the above, the settings applied to this process's environment.
void preparerPlateforme(int argc, const char* const argv[]);

// What preparerPlateforme chose: the game draws its title bars.
bool lesBarresSontAuJeu();

} // namespace ui
