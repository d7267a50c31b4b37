#include "dialogue_modal.h"
#include "dialogues_gnome.h"
#include "systeme_de_fenetres.h"

#include <QCoreApplication>
#include <QFile>
#include <QWidget>

#include <dlfcn.h>

namespace ui {

namespace {

decltype(&verlume_annoncer_modal) annoncer = nullptr;

// The module, beside the program in the build tree, else where it installs.
void* chargerLeModule()
{
    const QString voisin = QCoreApplication::applicationDirPath() + QStringLiteral("/" VERLUME_MODULE_GNOME);
    const QByteArray chemin = QFile::encodeName(QFile::exists(voisin) ? voisin
                                                                      : QStringLiteral(VERLUME_MODULES "/" VERLUME_MODULE_GNOME));
    return dlopen(chemin.constData(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

void preparerDialoguesModaux()
{
    if (!surWayland() || annoncer)
        return;
    void* module = chargerLeModule();
    if (!module)
        return; // a game without it still runs: its box is placed by the compositor
    auto* preparer =
        reinterpret_cast<decltype(&verlume_preparer_dialogues_modaux)>(dlsym(module, "verlume_preparer_dialogues_modaux"));
    annoncer = reinterpret_cast<decltype(&verlume_annoncer_modal)>(dlsym(module, "verlume_annoncer_modal"));
    if (preparer && annoncer)
        preparer();
    else
        annoncer = nullptr;
}

void annoncerModal(QWidget& dialogue)
{
    if (annoncer)
        annoncer(&dialogue);
}

} // namespace ui
