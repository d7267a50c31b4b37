#include "accessibilite.h"
#include "annonce.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace ui {

namespace {

// Qt calls a bare QWidget a "client" even when it is a window of its own, and
// AT-SPI then lists it as a filler that screen readers do not announce.
QAccessibleInterface* fenetreSimple(const QString& classe, QObject* objet)
{
    if (classe != QLatin1String("QWidget") || !objet->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(objet);
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

} // namespace

void preparerAccessibilite()
{
    static const bool installee = [] {
        QAccessible::installFactory(fenetreSimple);
        QAccessible::installFactory(interfaceDAnnonce);
        return true;
    }();
    Q_UNUSED(installee);
}

} // namespace ui
