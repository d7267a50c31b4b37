#include "finition_differee.h"

#include "lecteur_d_ecran.h"

#include <QAccessible>
#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

// The work a window leaves for its first polish, run once.
class FinitionDifferee final : public QObject {
public:
    FinitionDifferee(QWidget& fenetre, std::function<void()> travail)
        : QObject(&fenetre), fenetre_(fenetre), travail_(std::move(travail))
    {
        fenetre.installEventFilter(this);
        // A screen reader may ask about a window it is told of, shown or not
        // (the size of a picture, say).
        quandUnLecteurEcoute(*this, [this] { finir(); });
    }

    void finir()
    {
        if (!travail_)
            return;
        // Taken first: whatever the work causes (an accessibility query, a
        // polish) must not run it a second time.
        const std::function<void()> travail = std::move(travail_);
        travail_ = nullptr;
        fenetre_.removeEventFilter(this);
        travail();
        deleteLater();
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (objet != &fenetre_)
            return false;
        // Every new widget posts itself a request to be polished, handled at
        // the first turn of the event loop: the window waits for show().
        if (evenement->type() == QEvent::PolishRequest)
            return true;
        // The window's own Polish comes before its children's, and before
        // the layout, the creation of its native window and its first paint.
        if (evenement->type() == QEvent::Polish)
            finir();
        return false;
    }

private:
    QWidget& fenetre_;
    std::function<void()> travail_;
};

} // namespace

void finirAuPremierPolissage(QWidget& fenetre, std::function<void()> travail)
{
    auto* finition = new FinitionDifferee(fenetre, std::move(travail));
    if (fenetre.testAttribute(Qt::WA_WState_Polished) || QAccessible::isActive())
        finition->finir();
}

} // namespace ui
