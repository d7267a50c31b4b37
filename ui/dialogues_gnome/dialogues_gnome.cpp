// The module ui/dialogue_modal.cpp loads on Wayland: what the game tells
// GNOME's compositor of its modal dialogs (see dialogue_modal.h). A module of
// its own so that on X11 the game maps nothing of Qt's Wayland library.
#include "dialogues_gnome.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtWaylandClient/QWaylandClientExtension>

#include <wayland-client.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>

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

    void bind(wl_registry* registre, int nom, int version) override
    {
        if (coquille_)
            return;
        setVersion(std::min(version, coquilleGtk.version));
        coquille_ = static_cast<wl_proxy*>(
            wl_registry_bind(registre, static_cast<uint32_t>(nom), &coquilleGtk, static_cast<uint32_t>(this->version())));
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

// The seat's keyboard, bound beside Qt's on the same connection: its enter
// events name the surface that has the keyboard.
class Clavier final : public QWaylandClientExtension {
public:
    Clavier() : QWaylandClientExtension(versionDuSiege) {}
    ~Clavier() override
    {
        if (clavier_)
            wl_keyboard_destroy(clavier_);
        if (siege_)
            wl_seat_destroy(siege_);
    }

    const wl_interface* extensionInterface() const override { return &wl_seat_interface; }

    void bind(wl_registry* registre, int nom, int version) override
    {
        if (siege_)
            return; // the first seat is the player's
        setVersion(std::min(version, versionDuSiege));
        siege_ = static_cast<wl_seat*>(wl_registry_bind(registre, static_cast<uint32_t>(nom), &wl_seat_interface,
                                                        static_cast<uint32_t>(this->version())));
        wl_seat_add_listener(siege_, &ecouteDuSiege, this);
    }

    wl_surface* surfaceActive() const { return surfaceActive_; }

    // Called at the next turn of the event loop after the keyboard enters a
    // surface: outside the compositor's events, where Qt may be entered again.
    std::function<void()> apresEntree;

private:
    static constexpr int versionDuSiege = 4;  // the keyboard's events up to repeat_info

    static void surCapacites(void* donnees, wl_seat* siege, uint32_t capacites)
    {
        auto* moi = static_cast<Clavier*>(donnees);
        if ((capacites & WL_SEAT_CAPABILITY_KEYBOARD) && !moi->clavier_) {
            moi->clavier_ = wl_seat_get_keyboard(siege);
            wl_keyboard_add_listener(moi->clavier_, &ecouteDuClavier, moi);
        } else if (!(capacites & WL_SEAT_CAPABILITY_KEYBOARD) && moi->clavier_) {
            wl_keyboard_release(moi->clavier_);
            moi->clavier_ = nullptr;
            moi->surfaceActive_ = nullptr;
        }
    }
    static void surNom(void*, wl_seat*, const char*) {}

    static void surCarte(void*, wl_keyboard*, uint32_t, int32_t descripteur, uint32_t) { close(descripteur); }
    static void surEntree(void* donnees, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*)
    {
        auto* moi = static_cast<Clavier*>(donnees);
        moi->surfaceActive_ = surface;
        if (moi->apresEntree)
            QTimer::singleShot(0, moi, moi->apresEntree);
    }
    static void surSortie(void* donnees, wl_keyboard*, uint32_t, wl_surface* surface)
    {
        auto* moi = static_cast<Clavier*>(donnees);
        if (moi->surfaceActive_ == surface)
            moi->surfaceActive_ = nullptr;
    }
    static void surTouche(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
    static void surModificateurs(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
    static void surRepetition(void*, wl_keyboard*, int32_t, int32_t) {}

    static constexpr wl_seat_listener ecouteDuSiege = {surCapacites, surNom};
    static constexpr wl_keyboard_listener ecouteDuClavier = {surCarte,  surEntree,        surSortie,
                                                             surTouche, surModificateurs, surRepetition};

    wl_seat* siege_ = nullptr;
    wl_keyboard* clavier_ = nullptr;
    wl_surface* surfaceActive_ = nullptr;
};

struct Suivi {
    CoquilleGtk coquille;
    Clavier clavier;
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

} // namespace

} // namespace ui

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
    using namespace ui;
    QWidget& dialogue = *boite;
    if (!suivi)
        return;
    // The dialog's surface is the one the keyboard enters while Qt gives the
    // dialog the focus; the compositor and Qt each tell their part in their
    // own order, so each time either speaks the two are compared, once both
    // have spoken. Never the surface that had the keyboard before the dialog:
    // a window it blocks.
    wl_surface* avant = suivi->clavier.surfaceActive();
    auto* annonce = new QObject(&dialogue);
    // Both may have spoken before the first try is done with: a surface asked
    // for twice is a protocol error, which ends the game's connection.
    auto fait = std::make_shared<bool>(false);
    const auto essayer = [&dialogue, annonce, avant, fait] {
        wl_surface* surface = suivi->clavier.surfaceActive();
        if (*fait || !surface || surface == avant || QGuiApplication::focusWindow() != dialogue.windowHandle())
            return;
        *fait = true;
        if (wl_proxy* modale = suivi->coquille.rendreModale(surface)) {
            new SurfaceModale(dialogue, modale);
            new Replacement(dialogue);
        }
        suivi->clavier.apresEntree = nullptr;
        annonce->deleteLater(); // once per dialog
    };
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, annonce, essayer, Qt::QueuedConnection);
    suivi->clavier.apresEntree = [annonce, essayer] { QTimer::singleShot(0, annonce, essayer); };
    QObject::connect(annonce, &QObject::destroyed, [] { suivi->clavier.apresEntree = nullptr; });
}
