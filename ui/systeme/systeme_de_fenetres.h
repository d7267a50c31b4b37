#pragma once

namespace ui {

// True under a Wayland compositor, where no program places its own windows
// nor activates them: the compositor does. Asked of Qt by systemeOuvert,
// once, as the game starts; the windows are handed the answer.
bool surWayland();

// Who draws the windows' title bars: the window system (a window manager, a
// compositor that draws frames, or Qt), or the game itself, on a Wayland
// compositor that draws none where Qt is told to draw none either.
enum class BarresDeTitre { duSysteme, duJeu };

// The window system Qt opened, as the windows are told it.
struct SystemeDeFenetres {
    bool wayland = false;
    BarresDeTitre barresDeTitre = BarresDeTitre::duSysteme;
};

// Read once Qt has opened: the game draws the bars where the window system
// was chosen for it (`barresDuJeu`) and Qt did open that Wayland platform.
SystemeDeFenetres systemeOuvert(bool barresDuJeu);

} // namespace ui
