#pragma once

#include <QString>

class QApplication;

namespace ui {

// Fusion with its standard palette, the embedded fonts registered as the
// substitutes of the families the layouts name, and the program's icon.
void preparerApplication(QApplication& application);

// The application's title as built from the program file's name: directory
// dropped, cut before the first dot, all but the first character lower case.
QString titreApplication(const QString& cheminProgramme);

// True under a Wayland compositor, where no program places its own windows
// nor activates them: the compositor does.
bool surWayland();

} // namespace ui
