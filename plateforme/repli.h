#pragma once

#include "choix_de_plateforme.h"
#include "patience.h"

#include <optional>
#include <string>

// What the game does when Wayland fails it: X11 where an X server answers,
// else nothing, with the cause in one line either way.
namespace plateforme {

// The compositor's failure as the player reads it, a clause in French.
std::string panneEnFrancais(Panne panne, const Patience& patience);

// What the game says when it opens X11 for that failure.
std::string noteSurX11(Panne panne, const Patience& patience);

// Before Qt: X11 (QT_QPA_PLATFORM=xcb set here) when the X server of
// DISPLAY answers, the note saying so; else nothing left (sansIssue).
Preparation secourir(Panne panne, const Patience& patience);

// Once Qt has tried the compositor, before the game's first window: the
// program starts again at once, with the same arguments and nothing of the
// game lost, and the failure handed to the new start (VERLUME_REPLI), where
// secourir decides. Nothing more runs in this process: Qt's other threads go
// on with the broken connection, and crash at times. Any thread may call it.
[[noreturn]] void quitterWayland(Panne panne, char* const arguments[]);

// The failure a previous start handed on, taken out of the environment.
std::optional<Panne> panneTransmise();

} // namespace plateforme
