#pragma once

#include <QString>
#include <QWidget>

class QAccessibleInterface;

namespace ui {

// Tells screen readers a short phrase without drawing anything. It is a child
// of no size, hidden between phrases, that screen readers see as a
// notification: they speak a notification, by its name, each time it is
// shown. Each phrase hides it, renames it and shows it again. It takes no
// focus and no mouse event. Callers say nothing while no screen reader
// listens (QAccessible::isActive()): the notification then stays hidden.
class Annonce final : public QWidget {
    Q_OBJECT

public:
    explicit Annonce(QWidget& parent);

    void annoncer(const QString& phrase);
};

// The notification a screen reader sees for an Annonce; for Qt's accessibility
// factory list, asked with the class name of each object.
QAccessibleInterface* interfaceDAnnonce(const QString& classe, QObject* objet);

// The three counts as said after each move: "Bocaux : 5, 3 et 0".
QString phraseDesComptes(const QString& bocal1, const QString& bocal2, const QString& bocal3);

} // namespace ui
