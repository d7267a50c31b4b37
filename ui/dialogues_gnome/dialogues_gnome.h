#pragma once

class QWidget;

// The entry points of the module that tells GNOME's compositor of the game's
// modal dialogs (dialogues_gnome.cpp), found by name by dialogue_modal.cpp.
extern "C" {
void verlume_preparer_dialogues_modaux();
void verlume_annoncer_modal(QWidget* dialogue);
}
