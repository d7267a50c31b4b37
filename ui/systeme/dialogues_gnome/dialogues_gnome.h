#pragma once

#include <QtGlobal>

class QWidget;

// The entry points of the module that tells GNOME's compositor of the game's
// modal dialogs (dialogues_gnome.cpp), found by name by dialogue_modal.cpp.
// The stamp names these entry points' signatures and the Qt the module was
// built against (it calls Qt's window system through an interface Qt keeps
// only within a minor version): a module whose stamp is not the game's own,
// left from another install, is never called.
#define VERLUME_ABI_DIALOGUES_GNOME "verlume-dialogues-gnome 2, Qt " QT_STRINGIFY(QT_VERSION_MAJOR) "." QT_STRINGIFY(QT_VERSION_MINOR)

extern "C" {
const char* verlume_abi_dialogues_gnome();
void verlume_preparer_dialogues_modaux();
void verlume_annoncer_modal(QWidget* dialogue);
}
