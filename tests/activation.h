#pragma once

// Making a window the active one, as a player's click on it would.

#include "application.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

// True on a platform where only the compositor activates windows and the
// headless one of the tests never does (it has no seat).
inline bool activationParLeTest() { return ui::surWayland(); }

// Waits until a window the game has just shown is active. The seatless
// compositor activates nothing: there the test does, as a compositor with a
// keyboard does when it maps a window. Qt 6.5 deprecates the call for
// QWidget::activateWindow(), which on Wayland only asks the compositor
// (xdg_activation, which Debian 12's weston lacks and a compositor with no
// seat never grants); no other public call makes a window active in
// QApplication's eyes, so this one stays, in this place alone.
inline bool devenueActive(QWidget& fenetre)
{
    if (activationParLeTest()) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(&fenetre);
        QT_WARNING_POP
        return fenetre.isActiveWindow();
    }
    return QTest::qWaitForWindowActive(&fenetre);
}

// On X11 the window manager decides which window is active: ask it as a pager
// does (_NET_ACTIVE_WINDOW, through xdotool) rather than hope that its rule
// for new windows gives the focus. Under the seatless headless compositor the
// test stands in for the compositor's activation, through the call Qt makes
// when one arrives. Offscreen, Qt activates the window itself.
inline bool activerLaFenetre(QWidget& fenetre)
{
    if (!QTest::qWaitForWindowExposed(&fenetre))
        return false;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QString fenetreX = QString::number(fenetre.windowHandle()->winId());
        if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"),
                                                           QStringLiteral("--sync"), fenetreX}) != 0)
            return false;
    } else if (!activationParLeTest()) {
        fenetre.activateWindow();
    }
    return devenueActive(fenetre);
}
