#pragma once

#include "Apropos.h"
#include "gagne.h"
#include "l_aide.h"
#include "verlume.h"

// The game's four windows, built in the order the game relies on: the board
// first (it becomes the main window and sets up the game), then the hidden
// help, About and result windows. Each one is reachable through its global.
class Fenetres final {
public:
    // `systeme`: the window system Qt opened, and who draws the title bars of
    // the board, the help and the win message (by default the window system).
    explicit Fenetres(ui::SystemeDeFenetres systeme = ui::systemeOuvert(false));
    ~Fenetres();
    Fenetres(const Fenetres&) = delete;
    Fenetres& operator=(const Fenetres&) = delete;

    Tla_verlume principale;
    Tlaide aide;
    TApropo apropos;
    Tformresultat resultat;
};
