#pragma once

#include <QString>
#include <QtGlobal>

class QApplication;

namespace ui {

// Fusion with its standard palette, the embedded fonts registered as the
// substitutes of the families the layouts name, and the program's icon.
void preparerApplication(QApplication& application);

// The application's title as built from the program file's name: directory
// dropped, cut before the first dot, all but the first character lower case.
QString titreApplication(const QString& cheminProgramme);

// The largest device pixel ratio the game draws at, that of its pictures'
// finest sources. Above it (an output claiming scale 1000, QT_FONT_DPI=100000)
// a window's backing store alone would take gigabytes, and show nothing more.
inline constexpr qreal plusGrandRatio = 4.0;

// The factor by which Qt's scale must shrink for every screen to be drawn at
// plusGrandRatio at most: 1 when they all are.
qreal reductionDeLEchelle();

// True under a Wayland compositor, where no program places its own windows
// nor activates them: the compositor does.
bool surWayland();

} // namespace ui
