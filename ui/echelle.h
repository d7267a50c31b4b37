#pragma once

#include <QtGlobal>

namespace ui {

// The largest device pixel ratio the game draws at, that of its pictures'
// finest sources. Above it (an output claiming scale 1000, QT_FONT_DPI=100000)
// a window's backing store alone would take gigabytes, and show nothing more.
inline constexpr qreal plusGrandRatio = 4.0;

// The factor by which Qt's scale must shrink for every screen to be drawn at
// plusGrandRatio at most: 1 when they all are.
qreal reductionDeLEchelle();

} // namespace ui
