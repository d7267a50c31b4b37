// Google Benchmark of the moves and of the windows' construction. Offscreen
// unless QT_QPA_PLATFORM says otherwise (bench/mesurer also runs it on xcb).
#include "coups.h"
#include "partie.h"

#include "application.h"
#include "fenetres.h"
#include "jeu.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// The four windows with the main one shown and exposed, as the player has them.
struct FenetresMontrees {
    FenetresMontrees()
    {
        fenetres.principale.show();
        exposee = QTest::qWaitForWindowExposed(&fenetres.principale);
        jeu::reinitialiser(fenetres.principale);
        mesure::traiterLesSuites();
    }
    Fenetres fenetres;
    bool exposee = false;
};

void coupDesRegles(benchmark::State& etat)
{
    AffichageMuet ecran;
    jeu::etapesDeDepart(ecran);
    for (auto _ : etat) {
        mesure::coupDesRegles(ecran);
        benchmark::DoNotOptimize(jeu::nombredu2);
    }
}

void coupDansLaFenetre(benchmark::State& etat)
{
    FenetresMontrees montrees;
    if (!montrees.exposee) {
        etat.SkipWithError("main window never exposed");
        return;
    }
    mesure::CoupsDansLaFenetre coups(montrees.fenetres.principale);
    if (!coups.trouves()) {
        etat.SkipWithError("no button le1versle2 or le2versle1");
        return;
    }
    for (auto _ : etat)
        coups.jouer();
}

// Each round: the menu's reset, the seven moves with their repaints, the win
// message opened and closed, the result window shown, then hidden again.
void solutionGagnante(benchmark::State& etat)
{
    FenetresMontrees montrees;
    Fenetres& f = montrees.fenetres;
    auto* reinitialiser = f.principale.findChild<QAction*>(QStringLiteral("Rinitialiserlejeu1"));
    if (!montrees.exposee || !reinitialiser) {
        etat.SkipWithError("main window not exposed, or no reset action");
        return;
    }
    for (auto _ : etat) {
        reinitialiser->trigger();
        if (const Constat partie = mesure::jouerLaSolution(f.principale);
            !partie.ok() || jeu::nombredu2 != 4 || !f.resultat.isVisible()) {
            etat.SkipWithError(qUtf8Printable("the winning line did not win: "
                                              + (partie.ok() ? "it left " + comptes() : partie.explication())));
            break;
        }
        f.resultat.hide();
    }
}

// Built and destroyed, without being shown.
void quatreFenetres(benchmark::State& etat)
{
    for (auto _ : etat) {
        Fenetres fenetres;
        benchmark::DoNotOptimize(&fenetres);
    }
}

} // namespace

BENCHMARK(coupDesRegles);
BENCHMARK(coupDansLaFenetre)->Unit(benchmark::kMicrosecond);
BENCHMARK(solutionGagnante)->Unit(benchmark::kMicrosecond);
BENCHMARK(quatreFenetres)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::preparerApplication(application);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
