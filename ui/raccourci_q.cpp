#include "raccourci_q.h"

#include <QKeyEvent>
#include <QWidget>

namespace ui {

namespace {

// A text box accepts the ShortcutOverride of a plain letter, which keeps the
// key from the shortcuts: taken by the filter, the event never reaches it.
class RaccourciQ final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::ShortcutOverride)
            return false;
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        return touche->key() == Qt::Key_Q && touche->modifiers() == Qt::NoModifier;
    }
};

} // namespace

void laisserQAuRaccourci(QWidget& boiteDeTexte)
{
    boiteDeTexte.installEventFilter(new RaccourciQ(&boiteDeTexte));
}

} // namespace ui
