#include "application.h"
#include "choix_de_plateforme.h"
#include "echelle.h"
#include "fenetres.h"
#include "ouverture.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

QtMessageHandler gestionnairePrecedent = nullptr;
plateforme::Ouverture ouverture;

void direEnUneLigne(const std::string& texte) { std::fprintf(stderr, "verlume : %s.\n", texte.c_str()); }

// While the window system is being opened, Qt's platform messages would end in
// an abort and a core dump when it cannot be: they are read instead, and the
// player gets their cause in one line. Later, a broken Wayland connection,
// after which Qt ends the program itself, is told the same way.
void surveillerOuverture(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    const std::string texte = message.toStdString();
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

} // namespace

int main(int argc, char* argv[])
{
    const plateforme::Preparation preparation = plateforme::preparerPlateforme(argc, argv);
    if (preparation.sansIssue) {
        direEnUneLigne("impossible d'ouvrir l'affichage graphique : " + preparation.panne);
        return 1;
    }
    ouverture.noterLaPlateforme(preparation.note);
    if (const QString ecartees = ui::ecarterLesEchellesIllisibles(); !ecartees.isEmpty())
        direEnUneLigne(ecartees.toStdString());
    gestionnairePrecedent = qInstallMessageHandler(surveillerOuverture);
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

    ui::preparerApplication(application);
    Fenetres fenetres(ui::barresOuvertes(preparation.barresDuJeu));
    fenetres.principale.show();
    return application.exec();
}
