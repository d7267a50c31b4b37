/*
 * Turns a program's path into a title.
 */
#include "titre.h"

#include <QFileInfo>

namespace ui {

QString titreApplication(const QString& cheminProgramme)
{
    const QString nom = QFileInfo(cheminProgramme).fileName().section(QLatin1Char('.'), 0, 0);
    // /bin/ABC.x.exe gives ABC, then Abc; empty stays empty.
    return nom.left(1) + nom.mid(1).toLower();
}

} // namespace ui
