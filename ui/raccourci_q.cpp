#include "raccourci_q.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace ui {

namespace {

// Text boxes take plain letters before any shortcut sees them; the Q key
// alone must reach the Quit shortcut from every window, the help text included.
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

void installerRaccourciQ(QCoreApplication& application)
{
    application.installEventFilter(new RaccourciQ(&application));
}

} // namespace ui
