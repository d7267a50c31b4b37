#pragma once

// The entry point of the module that loads the pointer's cursor theme ahead
// (curseurs_wayland.cpp), found by name by ui/systeme/curseurs.cpp.
extern "C" {
// Returns whether the theme was loaded (false: nothing to do, or a Qt this
// module does not know).
bool verlume_charger_le_theme_du_pointeur();
}
