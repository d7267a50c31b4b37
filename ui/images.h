#pragma once

#include <QIcon>
#include <QString>

class QLabel;

namespace ui {

// Fills a picture box with the named embedded picture, scaled once to the
// box at the screen's pixel ratio ("bocal" -> :/images/bocal.png).
void poserImage(QLabel& boite, const QString& nom);

// The program's window icon, at the sizes title bars and switchers show.
QIcon iconeDuJeu();

} // namespace ui
