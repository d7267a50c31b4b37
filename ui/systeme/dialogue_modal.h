#pragma once

#include <QString>

class QWidget;

namespace ui {

// On Wayland, a window with a parent is only a hint: GNOME's compositor (43)
// places it as it places any new window, often away from its parent. GNOME's
// own toolkit tells it a dialog is modal through the gtk_shell1 protocol, and
// mutter then attaches the dialog to its parent, as GNOME Shell is set to:
// centred over it, in front of it, moved with it. That request names the
// dialog's Wayland surface, which the module asks of Qt's window-system
// interface once the dialog is shown, whatever the seat has (a keyboard, a
// pointer, a touch screen) and wherever the keyboard's focus is. That part is
// a module of its own (dialogues_gnome.cpp),
// loaded on Wayland only: on X11 the game maps nothing of Qt's Wayland
// library. Elsewhere (X11, a compositor without gtk_shell1, or no module) it
// does nothing.

// Loads the module on Wayland; call it once the application object exists,
// before the first dialog. A module that is not this game's (its stamp),
// broken or unreadable is ignored, said in one line.
void preparerDialoguesModaux(bool wayland);

// Tells the compositor that `dialogue`, a window with a parent, is modal, as
// soon as Qt has made its surface.
void annoncerModal(QWidget& dialogue);

// The module at `chemin`, loaded and its stamp checked: its entry points, or
// why it is refused (a clause in French, on one line). Nothing, and no
// refusal, when there is no file there.
struct ModuleGnome {
    void (*preparer)() = nullptr;
    void (*annoncer)(QWidget*) = nullptr;
    QString refus;
};
ModuleGnome chargerModuleGnome(const QString& chemin);

} // namespace ui
