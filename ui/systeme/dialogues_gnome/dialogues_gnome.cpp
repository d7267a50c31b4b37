// The module ui/systeme/dialogue_modal.cpp loads on Wayland: what the game tells
// GNOME's compositor of its modal dialogs (see dialogue_modal.h). A module of
// its own so that on X11 the game maps nothing of Qt's Wayland library.
#include "dialogues_gnome.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtWaylandClient/QWaylandClientExtension>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>

namespace ui {

namespace {

// The requests and events of gtk_shell1 and gtk_surface1 (GNOME's private
// protocol, version 4), as libwayland needs them to marshal the requests and
// read the events; the game sends only get_gtk_surface, set_modal and release.
// (libwayland takes the argument types by non-const pointer.)
extern const wl_interface surfaceGtk;
const wl_interface* sansType[6] = {};
const wl_interface* typesDeGetGtkSurface[] = {&surfaceGtk, &wl_surface_interface};
const wl_interface* typesDeSonnerie[] = {&surfaceGtk};
const wl_message requetesDeLaCoquille[] = {
    {"get_gtk_surface", "no", typesDeGetGtkSurface},
    {"set_startup_id", "3?s", sansType},
    {"system_bell", "3?o", typesDeSonnerie},
    {"notify_launch", "4s", sansType},
};
const wl_message evenementsDeLaCoquille[] = {{"capabilities", "u", sansType}};
const wl_interface coquilleGtk = {"gtk_shell1", 4, 4, requetesDeLaCoquille, 1, evenementsDeLaCoquille};

const wl_message requetesDeLaSurface[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", sansType},
    {"set_modal", "", sansType},
    {"unset_modal", "", sansType},
    {"present", "3u", sansType},
    {"request_focus", "3?s", sansType},
    {"release", "4", sansType},
};
const wl_message evenementsDeLaSurface[] = {{"configure", "a", sansType}, {"configure_edges", "2a", sansType}};
const wl_interface surfaceGtk = {"gtk_surface1", 4, 6, requetesDeLaSurface, 2, evenementsDeLaSurface};

enum : uint32_t { getGtkSurface = 0 };
enum : uint32_t { setModal = 1, release = 5 };

// The version to bind of a global offered at `offerte`, for a client that
// knows up to `connue`: 0 (none) for a version 0.
constexpr uint32_t versionALier(uint32_t offerte, int connue)
{
    return std::min(offerte, static_cast<uint32_t>(connue));
}

// The window's wl_surface, once Qt has made it (when the window is shown),
// from Qt's window-system interface, as KDE's libraries ask it.
wl_surface* surfaceDe(QWindow* fenetre)
{
    QPlatformNativeInterface* natif = QGuiApplication::platformNativeInterface();
    return fenetre && natif ? static_cast<wl_surface*>(natif->nativeResourceForWindow("surface", fenetre)) : nullptr;
}

// gtk_shell1, bound on Qt's own connection to the compositor.
class CoquilleGtk final : public QWaylandClientExtension {
public:
    CoquilleGtk() : QWaylandClientExtension(coquilleGtk.version) {}
    ~CoquilleGtk() override
    {
        if (coquille_)
            wl_proxy_destroy(coquille_);
    }

    const wl_interface* extensionInterface() const override { return &coquilleGtk; }

    // Qt hands the registry's unsigned version over as an int: a version of
    // 2^31 or more arrives negative, one of 0 does not exist.
    void bind(wl_registry* registre, int nom, int version) override
    {
        const uint32_t lue = versionALier(static_cast<uint32_t>(version), coquilleGtk.version);
        if (coquille_ || lue == 0)
            return;
        setVersion(static_cast<int>(lue));
        coquille_ = static_cast<wl_proxy*>(wl_registry_bind(registre, static_cast<uint32_t>(nom), &coquilleGtk, lue));
    }

    // A gtk_surface1 of that surface, told it is modal.
    wl_proxy* rendreModale(wl_surface* surface) const
    {
        if (!coquille_)
            return nullptr;
        wl_proxy* surfaceModale = wl_proxy_marshal_flags(coquille_, getGtkSurface, &surfaceGtk,
                                                         wl_proxy_get_version(coquille_), 0, nullptr, surface);
        wl_proxy_marshal_flags(surfaceModale, setModal, nullptr, wl_proxy_get_version(surfaceModale), 0);
        return surfaceModale;
    }

private:
    wl_proxy* coquille_ = nullptr;
};

struct Suivi {
    CoquilleGtk coquille;
};

Suivi* suivi = nullptr;

// The dialog's gtk_surface1, released with the dialog.
class SurfaceModale final : public QObject {
public:
    SurfaceModale(QObject& dialogue, wl_proxy* surface) : QObject(&dialogue), surface_(surface) {}
    ~SurfaceModale() override
    {
        if (wl_proxy_get_version(surface_) >= 4)
            wl_proxy_marshal_flags(surface_, release, nullptr, 4, WL_MARSHAL_FLAG_DESTROY);
        else
            wl_proxy_destroy(surface_);
    }

private:
    wl_proxy* surface_;
};

// mutter 43 attaches a window that becomes a modal dialog only when it next
// moves or resizes it: the dialog grows by a pixel and takes its size back
// once painted at the new one. The new size reaches the compositor with
// that frame: taken back earlier, it would never reach it. Qt tells the
// compositor of a window's new size only while the window is exposed, which
// it is not while a frame the compositor owes it is late (on a loaded
// machine): each change waits for the window to be exposed.
class Replacement final : public QObject {
public:
    explicit Replacement(QWidget& dialogue)
        : QObject(&dialogue), dialogue_(dialogue), fenetre_(*dialogue.windowHandle()), taille_(dialogue.size())
    {
        dialogue.installEventFilter(this);
        fenetre_.installEventFilter(this);
        avancer();
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const bool peinteAgrandie = objet == &dialogue_ && evenement->type() == QEvent::Paint
                                    && etape_ == Etape::agrandie && dialogue_.size() != taille_;
        if (peinteAgrandie)
            etape_ = Etape::peinteAgrandie;
        if (peinteAgrandie || (objet == &fenetre_ && evenement->type() == QEvent::Expose))
            QTimer::singleShot(0, this, &Replacement::avancer);
        return false;
    }

private:
    enum class Etape { aAgrandir, agrandie, peinteAgrandie, finie };

    void avancer()
    {
        if (!fenetre_.isExposed())
            return; // the next Expose event comes back here
        if (etape_ == Etape::aAgrandir) {
            etape_ = Etape::agrandie;
            dialogue_.setFixedSize(taille_ + QSize(1, 0));
        } else if (etape_ == Etape::peinteAgrandie) {
            etape_ = Etape::finie;
            dialogue_.removeEventFilter(this);
            fenetre_.removeEventFilter(this);
            dialogue_.setFixedSize(taille_);
            deleteLater();
        }
    }

    QWidget& dialogue_;
    QWindow& fenetre_;
    const QSize taille_;
    Etape etape_ = Etape::aAgrandir;
};

// Tells the compositor the dialog is modal once Qt has made its surface:
// after the dialog is shown, or at its first exposure if Qt makes it later.
class Annonce final : public QObject {
public:
    explicit Annonce(QWidget& dialogue) : QObject(&dialogue), dialogue_(dialogue)
    {
        dialogue.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (objet == &dialogue_ && evenement->type() == QEvent::Show)
            QTimer::singleShot(0, this, &Annonce::essayer);
        else if (objet == dialogue_.windowHandle() && evenement->type() == QEvent::Expose)
            QTimer::singleShot(0, this, &Annonce::essayer);
        return false;
    }

private:
    void essayer()
    {
        QWindow* fenetre = dialogue_.windowHandle();
        wl_surface* surface = surfaceDe(fenetre);
        if (!surface) {
            if (fenetre)
                fenetre->installEventFilter(this);
            return;
        }
        // Once per dialog: a surface asked for twice is a protocol error,
        // which ends the game's connection.
        dialogue_.removeEventFilter(this);
        fenetre->removeEventFilter(this);
        if (wl_proxy* modale = suivi->coquille.rendreModale(surface)) {
            new SurfaceModale(dialogue_, modale);
            new Replacement(dialogue_);
        }
        deleteLater();
    }

    QWidget& dialogue_;
};

} // namespace

} // namespace ui

// The stamp it was built with, only while it runs on the Qt it was built
// against (minor version): Qt keeps its window-system interface no longer.
extern "C" const char* verlume_abi_dialogues_gnome()
{
    static const QByteArray tampon =
        QByteArray(qVersion()).startsWith(QT_STRINGIFY(QT_VERSION_MAJOR) "." QT_STRINGIFY(QT_VERSION_MINOR) ".")
            ? QByteArray(VERLUME_ABI_DIALOGUES_GNOME)
            : QByteArray(VERLUME_ABI_DIALOGUES_GNOME ", run on Qt ") + qVersion();
    return tampon.constData();
}

extern "C" void verlume_preparer_dialogues_modaux()
{
    using namespace ui;
    if (suivi)
        return;
    // Kept to the end: its proxies belong to Qt's connection, which Qt
    // closes as the application object goes.
    suivi = new Suivi;
}

extern "C" void verlume_annoncer_modal(QWidget* boite)
{
    if (ui::suivi)
        new ui::Annonce(*boite);
}
