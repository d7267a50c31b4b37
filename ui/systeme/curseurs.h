#pragma once

class QWidget;

namespace ui {

// On Wayland, Qt 6.4 loads the whole cursor theme when the pointer first
// enters one of the game's windows: 50 to 90 ms between the compositor's
// enter and the cursor shown, the first time the player moves over the board
// (on X11 each cursor is loaded alone, at once). Once the first frame of
// `fenetre` is out, the theme is loaded ahead, off the player's way, by a
// module of its own (curseurs_wayland.cpp) loaded on Wayland alone. Elsewhere,
// or without the module, it does nothing.
void chargerLeCurseurApresLaPremiereImage(QWidget& fenetre, bool wayland);

} // namespace ui
