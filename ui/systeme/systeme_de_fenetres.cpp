/*
 * Derives the windowing facts from the name of Qt's platform plugin.
 */
#include "systeme_de_fenetres.h"

#include <QGuiApplication>

namespace ui {

// Matched by prefix, so that wayland-egl counts too.
bool surWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

SystemeDeFenetres systemeOuvert(bool barresDuJeu)
{
    const bool wayland = surWayland();
    return {.wayland = wayland, .barresDeTitre = barresDuJeu && wayland ? BarresDeTitre::duJeu : BarresDeTitre::duSysteme};
}

} // namespace ui
