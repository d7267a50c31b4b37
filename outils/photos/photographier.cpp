// Saves a PNG of everything the game shows, as QWidget::grab() draws it: the
// four windows, the board after each move of the winning line, the win
// message and the result window the win opens (pilotage/photos_fenetres.h).
//     photographier FOLDER
// outils/photographier runs it at several scales and platforms.

#if __has_include("application.h")
#include "application.h"
#else
#include "commun.h" // the game's set-up before it had a module of its own
#endif
#include "photos_fenetres.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: photographier FOLDER\n", stderr);
        return 2;
    }
    Photographe photographe(QString::fromLocal8Bit(argv[1]));
    ui::preparerApplication(application);
    Fenetres fenetres;
    photographe.photographierTout(fenetres);
    if (const Constat bilan = photographe.bilan(); !bilan.ok()) {
        std::fprintf(stderr, "photographier: %s\n", qUtf8Printable(bilan.explication()));
        return 1;
    }
    return 0;
}
