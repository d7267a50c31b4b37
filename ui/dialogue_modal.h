#pragma once

class QWidget;

namespace ui {

// On Wayland, a window with a parent is only a hint: GNOME's compositor (43)
// places it as it places any new window, often away from its parent. GNOME's
// own toolkit tells it a dialog is modal through the gtk_shell1 protocol, and
// mutter then attaches the dialog to its parent, as GNOME Shell is set to:
// centred over it, in front of it, moved with it. Qt offers no public access
// to a window's Wayland surface, which that request names: the game learns it
// from the keyboard, since the compositor hands the keyboard to the dialog
// once it is shown. That part is a module of its own (dialogues_gnome.cpp),
// loaded on Wayland only: on X11 the game maps nothing of Qt's Wayland
// library. Elsewhere (X11, a compositor without gtk_shell1, or no module) it
// does nothing.

// Starts following the keyboard's surfaces; call it once the application
// object exists, before the first dialog.
void preparerDialoguesModaux();

// Tells the compositor that `dialogue`, a window with a parent, is modal, as
// soon as it has the keyboard.
void annoncerModal(QWidget& dialogue);

} // namespace ui
