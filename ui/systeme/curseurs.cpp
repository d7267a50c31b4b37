#include "curseurs.h"
#include "curseurs_wayland.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <dlfcn.h>

namespace ui {

namespace {

// The module, beside the program in the build tree, else where it installs.
void chargerLeTheme()
{
    const QString voisin = QCoreApplication::applicationDirPath() + QStringLiteral("/" VERLUME_MODULE_CURSEURS);
    const QByteArray chemin = QFile::encodeName(
        QFile::exists(voisin) ? voisin : QStringLiteral(VERLUME_MODULES "/" VERLUME_MODULE_CURSEURS));
    void* module = dlopen(chemin.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return; // the first entry loads the theme, as without the game's help
    if (auto* charger = reinterpret_cast<decltype(&verlume_charger_le_theme_du_pointeur)>(
            dlsym(module, "verlume_charger_le_theme_du_pointeur")))
        charger();
}

// Watches the window's first exposure: the frame is painted and committed
// while Qt handles it, and the theme is loaded at the next turn of the loop.
class ApresLaPremiereImage final : public QObject {
public:
    explicit ApresLaPremiereImage(QWidget& fenetre) : QObject(&fenetre) { fenetre.installEventFilter(this); }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Show && objet == parent()) {
            QWindow* poignee = static_cast<QWidget*>(objet)->windowHandle();
            poignee->removeEventFilter(this);
            poignee->installEventFilter(this);
        } else if (evenement->type() == QEvent::Expose && objet->isWindowType()
                   && static_cast<QWindow*>(objet)->isExposed()) {
            objet->removeEventFilter(this);
            parent()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                chargerLeTheme();
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void chargerLeCurseurApresLaPremiereImage(QWidget& fenetre, bool wayland)
{
    if (wayland)
        new ApresLaPremiereImage(fenetre);
}

} // namespace ui
