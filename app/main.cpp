#include "application.h"
#include "choix_de_plateforme.h"
#include "fenetres.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler gestionnairePrecedent = nullptr;

// While the window system is being opened, Qt's platform messages would end in
// an abort and a core dump when there is no display: say it in one line instead.
void surveillerOuverture(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs("verlume : impossible d'ouvrir l'affichage graphique "
                   "(aucun écran disponible, vérifiez DISPLAY ou WAYLAND_DISPLAY).\n",
                   stderr);
        std::_Exit(1);
    }
    if (QLatin1String(contexte.category ? contexte.category : "").startsWith(QLatin1String("qt.qpa")))
        return;
    gestionnairePrecedent(type, contexte, message);
}

} // namespace

int main(int argc, char* argv[])
{
    ui::preparerPlateforme(argc, argv);
    gestionnairePrecedent = qInstallMessageHandler(surveillerOuverture);
    QApplication application(argc, argv);
    qInstallMessageHandler(gestionnairePrecedent);

    ui::preparerApplication(application);
    Fenetres fenetres;
    fenetres.principale.show();
    return application.exec();
}
