#pragma once

#include <QString>
#include <QtGlobal>

namespace ui {

// The largest device pixel ratio the game draws at, that of its pictures'
// finest sources. Above it (an output claiming scale 1000, QT_FONT_DPI=100000)
// a window's backing store alone would take gigabytes, and show nothing more.
inline constexpr qreal plusGrandRatio = 4.0;

// The factor by which Qt's scale must shrink for every screen to be drawn at
// plusGrandRatio at most: 1 when they all are.
qreal reductionDeLEchelle();

// The smallest scale the game takes from QT_SCALE_FACTOR or
// QT_SCREEN_SCALE_FACTORS: below it (0, 1e-300) Qt's logical sizes overflow.
inline constexpr qreal plusPetiteEchelle = 1.0 / plusGrandRatio;

// Whether a scale read from those variables is one Qt can draw at: a finite
// number, at least plusPetiteEchelle (large ones are brought down later).
bool echelleLisible(const QString& texte);

// Before the application opens: each of the two variables that holds a
// scale that is not lisible (0, negative, inf, nan, tiny, not a number) is
// removed, so that the game opens as at scale 1. Returns what was removed, a
// clause in French for one line, empty when nothing was.
QString ecarterLesEchellesIllisibles();

} // namespace ui
