#include "demarrage.h"

#include "application.h"
#include "choix_de_plateforme.h"
#include "dialogue_modal.h"
#include "echelle.h"
#include "fenetres.h"
#include "ouverture.h"
#include "premier_affichage.h"
#include "repli.h"
#include "veille.h"

#include <QApplication>
#include <qpa/qplatformnativeinterface.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

QtMessageHandler gestionnairePrecedent = nullptr;
plateforme::Ouverture ouverture;
// The arguments as the program was started, for a start again on X11.
char** argumentsDuJeu = nullptr;
// Qt opens Wayland by the game's choice, and the first window is not shown yet.
std::atomic<bool> avantLaPremiereFenetre = false;

void direEnUneLigne(const std::string& texte) { std::fprintf(stderr, "verlume : %s.\n", texte.c_str()); }

const plateforme::Patience& patience()
{
    static const plateforme::Patience patience{.dire = direEnUneLigne};
    return patience;
}

// While the window system is being opened, Qt's platform messages would end in
// an abort and a core dump when it cannot be: they are read instead, and the
// player gets their cause in one line. A Wayland connection that breaks
// before the first window leaves X11 to try; later, after which Qt ends the
// program itself, it is told the same way.
void surveillerOuverture(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    const std::string texte = message.toStdString();
    // Qt 6.8 tries X11 by itself once its Wayland platform could not open,
    // and ends the program when that fails too.
    const bool waylandEnPanne = ouverture.estLaFin(texte) || (type == QtFatalMsg && ouverture.waylandEchoue());
    if (avantLaPremiereFenetre && waylandEnPanne)
        plateforme::quitterWayland(plateforme::Panne::rompu, argumentsDuJeu);
    if ((type == QtFatalMsg && !ouverture.ouverte()) || ouverture.estLaFin(texte)) {
        direEnUneLigne(ouverture.echec(texte));
        std::_Exit(1);
    }
    if (ouverture.lire(contexte.category ? contexte.category : "", texte))
        return;
    gestionnairePrecedent(type, contexte, message);
}

// Qt reads its scale only as the application opens: at an absurd one, the
// application is opened again with it brought down (ui::reductionDeLEchelle).
void ramenerLEchelle(std::optional<QApplication>& application, int& argc, char* argv[])
{
    const qreal reduction = ui::reductionDeLEchelle();
    if (reduction >= 1.0)
        return;
    const qreal facteur = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    application.reset();
    qputenv("QT_SCALE_FACTOR", QByteArray::number((facteur > 0.0 ? facteur : 1.0) * reduction, 'g', 17));
    application.emplace(argc, argv);
}

// Qt's connection to the compositor, watched until the board is first shown.
std::optional<plateforme::Veille> veillerSurWayland(const plateforme::Preparation& preparation, char* argv[])
{
    if (!preparation.surWayland)
        return std::nullopt;
    argumentsDuJeu = argv;
    avantLaPremiereFenetre = true;
    return std::optional<plateforme::Veille>(std::in_place, patience(), preparation.compositeur,
                                             [](plateforme::Panne panne) {
                                                 plateforme::quitterWayland(panne, argumentsDuJeu);
                                             });
}

// Qt 6.4 opens its Wayland platform even when its connection failed before it
// bound the compositor, then creates the board's surface on nothing and
// crashes: that connection has failed, and the game starts again as for any
// failure of it before the first window.
bool waylandSansCompositeur()
{
    QPlatformNativeInterface* natif = QGuiApplication::platformNativeInterface();
    return natif && !natif->nativeResourceForIntegration(QByteArrayLiteral("compositor"));
}

} // namespace

namespace demarrage {

int lancerLeJeu(int argc, char* argv[], const std::function<void(Fenetres&)>& avantLaBoucle)
{
    const plateforme::Preparation preparation = plateforme::preparerPlateforme(argc, argv, patience());
    if (preparation.sansIssue) {
        direEnUneLigne("impossible d'ouvrir l'affichage graphique : " + preparation.panne);
        return 1;
    }
    ouverture.noterLaPlateforme(preparation.note);
    if (const QString ecartees = ui::ecarterLesEchellesIllisibles(); !ecartees.isEmpty())
        direEnUneLigne(ecartees.toStdString());
    gestionnairePrecedent = qInstallMessageHandler(surveillerOuverture);
    std::optional<plateforme::Veille> veille = veillerSurWayland(preparation, argv);
    // Qt takes its own options out of the arguments it is given: a second
    // opening gets them again from this copy.
    int nombre = argc;
    std::vector<char*> arguments(argv, argv + argc + 1);
    std::optional<QApplication> ouverte(std::in_place, nombre, arguments.data());
    ramenerLEchelle(ouverte, argc, argv);
    QApplication& application = *ouverte;
    ouverture.marquerOuverte();
    if (!preparation.note.empty())
        direEnUneLigne(preparation.note);
    if (preparation.surWayland && ouverture.waylandEchoue())
        direEnUneLigne(plateforme::noteSurX11(plateforme::Panne::rompu, patience()));

    // What Qt opened is asked once, here; the windows are told it.
    const ui::SystemeDeFenetres systeme = ui::systemeOuvert(preparation.barresDuJeu);
    if (preparation.surWayland && systeme.wayland && waylandSansCompositeur())
        plateforme::quitterWayland(plateforme::Panne::rompu, argv);
    ui::preparerApplication(application);
    ui::preparerDialoguesModaux(systeme.wayland);
    Fenetres fenetres(systeme);
    ui::apresLePremierAffichage(fenetres.principale, [&veille] {
        avantLaPremiereFenetre = false;
        if (veille)
            veille->arreter();
    });
    if (avantLaBoucle)
        avantLaBoucle(fenetres);
    fenetres.principale.show();
    return application.exec();
}

} // namespace demarrage
