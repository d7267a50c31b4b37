#include "une_seule_image.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

namespace {

// The releases that click a pressed button, as QAbstractButton tells them:
// the left button's over it, and Space's. Any other is left to Qt as it comes
// (a release away from the button, which goes on to its parent).
bool cliqueLeBouton(const QAbstractButton& bouton, QEvent& evenement)
{
    if (!bouton.isDown())
        return false;
    if (evenement.type() == QEvent::MouseButtonRelease) {
        const auto& souris = static_cast<QMouseEvent&>(evenement);
        return souris.button() == Qt::LeftButton && bouton.rect().contains(souris.position().toPoint());
    }
    if (evenement.type() == QEvent::KeyRelease) {
        const auto& touche = static_cast<QKeyEvent&>(evenement);
        return !touche.isAutoRepeat() && (touche.key() == Qt::Key_Space || touche.key() == Qt::Key_Select);
    }
    return false;
}

class RepeintAvecLeCoup final : public QObject {
public:
    explicit RepeintAvecLeCoup(QAbstractButton& bouton) : QObject(&bouton) { bouton.installEventFilter(this); }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        auto* bouton = static_cast<QAbstractButton*>(objet);
        if (!bouton->updatesEnabled() || !cliqueLeBouton(*bouton, *evenement))
            return false;
        // Updates switched off make repaint() do nothing; switched on again,
        // they ask for the button's repaint, which joins the move's.
        bouton->setUpdatesEnabled(false);
        objet->event(evenement); // QObject::event, public, reaches the button's
        bouton->setUpdatesEnabled(true);
        return true; // clicked, and the event accepted, as the button does
    }
};

} // namespace

void repeindreAvecLeCoup(QAbstractButton& bouton) { new RepeintAvecLeCoup(bouton); }

} // namespace ui
