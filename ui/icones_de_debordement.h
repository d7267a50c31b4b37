#pragma once

#include <QString>

namespace ui {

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

} // namespace ui
