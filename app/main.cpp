#include "application.h"
#include "choix_de_plateforme.h"
#include "fenetres.h"
#include "ouverture.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QtMessageHandler gestionnairePrecedent = nullptr;
ui::Ouverture ouverture;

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

} // namespace

int main(int argc, char* argv[])
{
    const ui::Preparation preparation = ui::preparerPlateforme(argc, argv);
    if (preparation.sansIssue) {
        direEnUneLigne("impossible d'ouvrir l'affichage graphique : " + preparation.panne);
        return 1;
    }
    ouverture.noterLaPlateforme(preparation.note.empty() ? preparation.panne : preparation.note);
    gestionnairePrecedent = qInstallMessageHandler(surveillerOuverture);
    QApplication application(argc, argv);
    ouverture.marquerOuverte();
    if (!preparation.note.empty())
        direEnUneLigne(preparation.note);

    ui::preparerApplication(application);
    Fenetres fenetres;
    fenetres.principale.show();
    return application.exec();
}
