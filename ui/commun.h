#pragma once

#include <QSize>
#include <QString>

#include <optional>

class QApplication;
class QLabel;
class QWidget;

namespace ui {

// Fusion with its standard palette, the embedded fonts registered as the
// substitutes of the families the layouts name, and the program's icon.
void preparerApplication(QApplication& application);

// Every widget of a layout that carries a "taillePixels" property gets its
// font at that pixel size; labels then take the size of their text.
void appliquerPolices(QWidget& racine);

// Sizes a text label to its text, keeping its left and top.
void ajusterAuTexte(QLabel& etiquette);

// Fills a picture box with the named embedded picture, scaled once to the
// box at the screen's pixel ratio ("bocal" -> :/images/bocal.png).
void poserImage(QLabel& boite, const QString& nom);

// Makes a window visible, raised and active; a minimised one stays minimised.
void montrer(QWidget& fenetre);

// Centres the window on its screen the first time it is shown, once its frame
// is known; with tailleExterieure, also gives its frame that outer size.
void centrerALaPremiereApparition(QWidget& fenetre, std::optional<QSize> tailleExterieure = {});

// True once the first placement of the window is over.
bool placementTermine(const QWidget& fenetre);

// The application's title as built from the program file's name: directory
// dropped, cut before the first dot, all but the first character lower case.
QString titreApplication(const QString& cheminProgramme);

// The modal win message, for the whole application. On Wayland, where no
// program places its windows, it is a dialog of `plateau` so that the
// compositor puts it over the board and keeps it there; elsewhere it stands
// alone, centred on the screen.
void afficherMessage(const QString& texte, QWidget& plateau);

} // namespace ui
