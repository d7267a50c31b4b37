// Instructions of one move under callgrind, run with --instr-atstart=no:
// only the moves between the two macros are counted. The caller divides the
// total by the number of moves printed.
//     instructions_coup regles|fenetre [COUPS]
#include "coups.h"

#include "application.h"
#include "fenetres.h"
#include "jeu.h"

#include <QApplication>
#include <QTest>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Even, so the warm-up ends on the position it began with: 20 moves make ten cycles of 1 -> 2 and
// 2 -> 1.
constexpr int coupsDEchauffement = 20;

template<typename Coup>
void mesurer(int coups, Coup&& jouer)
{
    // Played before counting starts, which keeps one-time costs such as the binding of library
    // symbols out of the total.
    for (int i = 0; i < coupsDEchauffement; ++i)
        jouer();
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < coups; ++i)
        jouer();
    CALLGRIND_STOP_INSTRUMENTATION;
    // The divisor for the total: the warm-up moves are left out of it, as they are out of the
    // count.
    std::printf("coups=%d\n", coups);
}

int surLesRegles(int coups)
{
    AffichageMuet ecran;
    jeu::etapesDeDepart(ecran);
    mesurer(coups, [&] { mesure::coupDesRegles(ecran); });
    return 0;
}

int dansLaFenetre(int coups)
{
    Fenetres fenetres;
    fenetres.principale.show();
    // A window that is not exposed does not paint, and the moves would then be counted without
    // their repaints.
    if (!QTest::qWaitForWindowExposed(&fenetres.principale)) {
        std::fputs("instructions_coup: main window never exposed\n", stderr);
        return 1;
    }
    jeu::reinitialiser(fenetres.principale);
    mesure::CoupsDansLaFenetre deplacements(fenetres.principale);
    if (!deplacements.trouves()) {
        std::fputs("instructions_coup: no button le1versle2 or le2versle1\n", stderr);
        return 1;
    }
    {
        // A move that repaints nothing would give a flattering figure.
        auto* compteur = new mesure::CompteurDePeintures(fenetres.principale);
        // This move counts in the alternation: it goes 1 -> 2, so the warm-up below starts with 2
        // -> 1.
        deplacements.jouer();
        const int peintures = compteur->peintures();
        // Deleting the counter also removes its event filters, whose instructions would otherwise
        // be added to each measured move.
        delete compteur;
        if (peintures == 0) {
            std::fputs("instructions_coup: a move repainted nothing\n", stderr);
            return 1;
        }
        std::printf("peintures_par_coup=%d\n", peintures);
    }
    mesurer(coups, [&] { deplacements.jouer(); });
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ui::preparerApplication(application);
    const int coups = argc > 2 ? std::atoi(argv[2]) : 200;
    if (argc > 1 && std::strcmp(argv[1], "regles") == 0)
        return surLesRegles(coups);
    if (argc > 1 && std::strcmp(argv[1], "fenetre") == 0)
        return dansLaFenetre(coups);
    std::fputs("usage: instructions_coup regles|fenetre [COUPS]\n", stderr);
    return 2;
}
