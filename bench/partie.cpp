#include "partie.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <iterator>

namespace mesure {

namespace {

constexpr const char* solution[] = {"le3versle2", "le1versle3", "le3versle2", "le1versle3",
                                    "le2versle1", "le1versle3", "le3versle2"};

// The message's exec() only returns once it is closed: close it from its own
// event loop, as a player would, with its OK button.
void fermerLeMessageQuandIlParait()
{
    QTimer::singleShot(0, [] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite) {
            fermerLeMessageQuandIlParait();
            return;
        }
        boite->button(QMessageBox::Ok)->click();
    });
}

} // namespace

QPushButton& bouton(QWidget& principale, const char* nom)
{
    auto* trouve = principale.findChild<QPushButton*>(QString::fromLatin1(nom));
    if (!trouve)
        qFatal("no button %s in the main window", nom);
    return *trouve;
}

void traiterLesSuites() { QCoreApplication::sendPostedEvents(); }

void jouerLaSolution(QWidget& principale)
{
    for (std::size_t coup = 0; coup < std::size(solution); ++coup) {
        if (coup + 1 == std::size(solution))
            fermerLeMessageQuandIlParait();
        bouton(principale, solution[coup]).click();
        traiterLesSuites();
    }
}

} // namespace mesure
