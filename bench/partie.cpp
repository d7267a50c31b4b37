#include "partie.h"

#include "coups_nommes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace mesure {

namespace {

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
    for (const Etape& etape : ligneGagnante) {
        if (&etape == &coupGagnant)
            fermerLeMessageQuandIlParait();
        bouton(principale, etape.coup.bouton).click();
        traiterLesSuites();
    }
}

} // namespace mesure
