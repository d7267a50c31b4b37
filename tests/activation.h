#pragma once

// Making a window the active one, as a player's click on it would.

#include "systeme_de_fenetres.h"
#include "verifier.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

// True on a platform where only the compositor activates windows and the
// headless one of the tests never does (it has no seat).
inline bool activationParLeTest() { return ui::surWayland(); }

// The window Qt holds active, for a failure.
inline QString fenetreActive()
{
    return QStringLiteral("active: %1").arg(decrireFenetre(QApplication::activeWindow()));
}

// Waits until a window the game has just shown is active. The seatless
// compositor activates nothing: there the test does, as a compositor with a
// keyboard does when it maps a window. Qt 6.5 deprecates the call for
// QWidget::activateWindow(), which on Wayland only asks the compositor
// (xdg_activation, which Debian 12's weston lacks and a compositor with no
// seat never grants); no other public call makes a window active in
// QApplication's eyes, so this one stays, in this place alone.
inline Constat devenueActive(QWidget& fenetre)
{
    bool active = false;
    if (activationParLeTest()) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(&fenetre);
        QT_WARNING_POP
        active = fenetre.isActiveWindow();
    } else {
        active = QTest::qWaitForWindowActive(&fenetre, attenteMs);
    }
    if (active)
        return Constat::vrai();
    return Constat::faux(decrireFenetre(&fenetre) + QStringLiteral(" to become active"),
                         fenetreActive() + (fenetre.isVisible() ? "" : "; the window is hidden"));
}

// On X11 the window manager decides which window is active: ask it as a pager
// does (_NET_ACTIVE_WINDOW, through xdotool) rather than hope that its rule
// for new windows gives the focus. Under the seatless headless compositor the
// test stands in for the compositor's activation, through the call Qt makes
// when one arrives. Offscreen, Qt activates the window itself.
inline Constat activerLaFenetre(QWidget& fenetre)
{
    if (!QTest::qWaitForWindowExposed(&fenetre, attenteMs))
        return Constat::faux(decrireFenetre(&fenetre) + QStringLiteral(" to be exposed"),
                             fenetre.isVisible() ? QStringLiteral("shown, never exposed") : QStringLiteral("hidden"));
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QString fenetreX = QString::number(fenetre.windowHandle()->winId());
        const int etat = QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"),
                                                                       QStringLiteral("--sync"), fenetreX});
        if (etat != 0)
            return Constat::faux(QStringLiteral("xdotool windowactivate --sync %1 to succeed").arg(fenetreX),
                                 QStringLiteral("exit status %1").arg(etat));
    } else if (!activationParLeTest()) {
        fenetre.activateWindow();
    }
    return devenueActive(fenetre);
}
