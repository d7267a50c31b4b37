#pragma once

#include <QString>

class QApplication;
class QWidget;

namespace ui {

// Fusion with its standard palette, the embedded fonts registered as the
// substitutes of the families the layouts name, and the program's icon.
void preparerApplication(QApplication& application);

// While it lives, the menu bars built get an overflow button that reads its
// icon only if it is ever drawn; then the application has its style back, as
// it was. The widgets built meanwhile are told of the change of style: best
// done before they are first shown, once their fonts are set.
class IconesDeDebordementALaDemande {
public:
    IconesDeDebordementALaDemande();
    ~IconesDeDebordementALaDemande();
    IconesDeDebordementALaDemande(const IconesDeDebordementALaDemande&) = delete;
    IconesDeDebordementALaDemande& operator=(const IconesDeDebordementALaDemande&) = delete;

private:
    QString style_;
};

// The application's title as built from the program file's name: directory
// dropped, cut before the first dot, all but the first character lower case.
QString titreApplication(const QString& cheminProgramme);

// True under a Wayland compositor, where no program places its own windows
// nor activates them: the compositor does.
bool surWayland();

// The modal win message, for the whole application. On Wayland, where no
// program places its windows, it is a dialog of `plateau` so that the
// compositor puts it over the board and keeps it there; elsewhere it stands
// alone, centred on the screen.
void afficherMessage(const QString& texte, QWidget& plateau);

} // namespace ui
