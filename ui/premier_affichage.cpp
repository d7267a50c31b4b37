/*
 * Runs a callback at a window's first Paint event, through an event filter that the window owns
 * and that deletes itself afterwards.
 */
#include "premier_affichage.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace ui {

namespace {

class PremierAffichage final : public QObject {
public:
    PremierAffichage(QWidget& fenetre, std::function<void()> ensuite)
        : QObject(&fenetre), ensuite_(std::move(ensuite))
    {
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint && ensuite_) {
            objet->removeEventFilter(this);
            // Runs before the window's own paintEvent, which goes ahead because the filter returns
            // false. The member is already empty during the call.
            std::exchange(ensuite_, nullptr)();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> ensuite_;
};

} // namespace

void apresLePremierAffichage(QWidget& fenetre, std::function<void()> ensuite)
{
    new PremierAffichage(fenetre, std::move(ensuite));
}

} // namespace ui
