#include "application.h"
#include "accessibilite.h"
#include "images.h"
#include "polices.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace ui {

void preparerApplication(QApplication& application)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.laverlume.verlume"));
    // The board's menu bar stays in the board, on every desktop: a global menu
    // would take it out of the window and change its size. Qt no longer asks
    // the session bus for a global menu either, a call that waits for the bus
    // (or, with no bus, starts a program to look for one) before the first frame.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    preparerAccessibilite();
    // One look on every desktop: the game's colours assume Fusion's standard palette.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    preparerPolices();
    QFont police = policeEnPixels(QFont(QStringLiteral("MS Sans Serif")), 12);
    // The light hinting of Debian's own font settings, asked for by name: a
    // machine with other settings, or none, lays the texts out the same.
    police.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(police);
    application.setWindowIcon(iconeDuJeu());
}

} // namespace ui
