#include "partie.h"

#include "fenetres_pilotees.h"

#include <QCoreApplication>

namespace mesure {

void traiterLesSuites() { QCoreApplication::sendPostedEvents(); }

Constat jouerLaSolution(QWidget& principale)
{
    for (const Etape& etape : jusquAuCoupGagnant) {
        if (const Constat clic = cliquerLesCoups(principale, {&etape, 1}); !clic.ok())
            return clic;
        traiterLesSuites();
    }
    // The message's exec() only returns once it is closed: it is closed from
    // its own event loop, as a player would, with its OK button.
    ReponseAuMessage reponse(cliquerOk);
    if (const Constat clic = cliquerLesCoups(principale, {&coupGagnant, 1}); !clic.ok())
        return clic;
    traiterLesSuites();
    return reponse.vu();
}

} // namespace mesure
