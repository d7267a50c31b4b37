#pragma once

#include <functional>

class Fenetres;

namespace demarrage {

// The game's start: the window system chosen and opened (on X11 again when
// Wayland fails before the first window), the scale kept readable, the four
// windows built, the board shown, then Qt's event loop until the game ends;
// returns the program's status. `avantLaBoucle` is given the windows just
// before the board is shown: the bench times and plays the very start the
// players run.
int lancerLeJeu(int argc, char* argv[], const std::function<void(Fenetres&)>& avantLaBoucle = {});

} // namespace demarrage
