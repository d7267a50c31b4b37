#include "partie.h"

#include "outils_fenetres.h"

#include <QCoreApplication>

namespace mesure {

void traiterLesSuites() { QCoreApplication::sendPostedEvents(); }

bool jouerLaSolution(QWidget& principale)
{
    for (const Etape& etape : jusquAuCoupGagnant) {
        if (!cliquerLesCoups(principale, {&etape, 1}))
            return false;
        traiterLesSuites();
    }
    // The message's exec() only returns once it is closed: it is closed from
    // its own event loop, as a player would, with its OK button.
    ReponseAuMessage reponse(cliquerOk);
    if (!cliquerLesCoups(principale, {&coupGagnant, 1}))
        return false;
    traiterLesSuites();
    return reponse.vu();
}

} // namespace mesure
