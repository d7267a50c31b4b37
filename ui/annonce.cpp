#include "annonce.h"

#include <QAccessibleWidget>

namespace ui {

Annonce::Annonce(QWidget& parent) : QWidget(&parent)
{
    setObjectName(QStringLiteral("annonce"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden until the first phrase: nothing is said when the window appears.
    hide();
}

void Annonce::annoncer(const QString& phrase)
{
    // Qt 6.4 sends a name change to AT-SPI without the new name, and screen
    // readers drop it: only showing the notification again makes them speak.
    hide();
    setAccessibleName(phrase);
    show();
}

QAccessibleInterface* interfaceDAnnonce(const QString& classe, QObject* objet)
{
    if (classe != QLatin1String(Annonce::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<Annonce*>(objet), QAccessible::Notification);
}

QString phraseDesComptes(const QString& bocal1, const QString& bocal2, const QString& bocal3)
{
    return QStringLiteral("Bocaux : %1, %2 et %3").arg(bocal1, bocal2, bocal3);
}

} // namespace ui
