/*
 * Matches Qt's platform name by prefix: wayland-egl counts, xcb does not.
 */
#include "systeme_de_fenetres.h"

#include <QGuiApplication>

namespace ui {

bool surWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

} // namespace ui
