#pragma once

#include <QString>

namespace ui {

// The application's title as built from the program file's name: directory
// dropped, cut before the first dot, all but the first character lower case.
QString titreApplication(const QString& cheminProgramme);

} // namespace ui
