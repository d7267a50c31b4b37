#include "choix_de_plateforme.h"

#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include "connexions.h"
#include "repli.h"
#include "protocoles_des_cadres.h"

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace plateforme {

Reglages choisirPlateforme(const Session& session, const Compositeur& compositeur)
{
    if (session.plateformeImposee || !session.sessionWayland || !compositeur.joignable
        || session.decorationsImposees)
        return {};
    return {{{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}}, !compositeur.dessineLesCadres};
}

namespace {

bool defini(const char* nom) { return std::getenv(nom) != nullptr; }
bool nonVide(const char* nom) { return defini(nom) && *std::getenv(nom) != '\0'; }

// Qt's options that take the next argument as their value, whatever it looks
// like, where Qt would try Wayland first (there -geometry, -title and -icon
// are the program's own).
constexpr std::string_view optionsDeQtAvecValeur[] = {
    "-platformpluginpath", "-platformtheme", "-qwindowgeometry", "-qwindowtitle", "-qwindowicon",
};

// The value of -platform or --platform, read as Qt reads its options: only
// arguments that start with '-', one leading '-' of two dropped.
std::optional<std::string_view> plateformeEnArgument(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (!argv[i] || argv[i][0] != '-')
            continue;
        std::string_view option = argv[i];
        if (option.starts_with("--"))
            option.remove_prefix(1);
        if (option == "-platform")
            return i + 1 < argc && argv[i + 1] ? std::optional<std::string_view>(argv[i + 1]) : std::nullopt;
        if (std::ranges::find(optionsDeQtAvecValeur, option) != std::end(optionsDeQtAvecValeur))
            ++i;
    }
    return std::nullopt;
}

// The Wayland client library, loaded only when the session is a Wayland one,
// so that on X11 the game maps nothing of it. Linked directly, it and libffi
// would load at every start: on X11, 1.20 M more instructions to the first
// frame (67.16 M to 68.36 M, +1.8 %, median of 5 under callgrind) for a
// resident memory within noise (32,484 to 32,528 KiB, median of 15), in one
// interleaved run of the start-up measure on Debian 12. Only the calls the
// registry's look-up needs, those the protocol's inline helpers make, and
// those that drive the connection as it answers. Once loaded it stays: Qt's
// Wayland platform uses the same library, and the log handler set here.
struct BibliothequeWayland {
    void* poignee = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    template <typename Fonction>
    Fonction* symbole(const char* nom) const
    {
        return poignee ? reinterpret_cast<Fonction*>(dlsym(poignee, nom)) : nullptr;
    }
    decltype(&wl_display_connect_to_fd) connecterAuFd = symbole<decltype(wl_display_connect_to_fd)>("wl_display_connect_to_fd");
    decltype(&wl_display_disconnect) deconnecter = symbole<decltype(wl_display_disconnect)>("wl_display_disconnect");
    decltype(&wl_display_get_fd) descripteur = symbole<decltype(wl_display_get_fd)>("wl_display_get_fd");
    decltype(&wl_display_get_error) erreur = symbole<decltype(wl_display_get_error)>("wl_display_get_error");
    decltype(&wl_display_flush) vider = symbole<decltype(wl_display_flush)>("wl_display_flush");
    decltype(&wl_display_prepare_read) preparerLecture = symbole<decltype(wl_display_prepare_read)>("wl_display_prepare_read");
    decltype(&wl_display_cancel_read) annulerLecture = symbole<decltype(wl_display_cancel_read)>("wl_display_cancel_read");
    decltype(&wl_display_read_events) lireEvenements = symbole<decltype(wl_display_read_events)>("wl_display_read_events");
    decltype(&wl_display_dispatch_pending) distribuer = symbole<decltype(wl_display_dispatch_pending)>("wl_display_dispatch_pending");
    decltype(&wl_log_set_handler_client) journal = symbole<decltype(wl_log_set_handler_client)>("wl_log_set_handler_client");
    decltype(&wl_proxy_marshal_flags) envoyer = symbole<decltype(wl_proxy_marshal_flags)>("wl_proxy_marshal_flags");
    decltype(&wl_proxy_add_listener) ecouter = symbole<decltype(wl_proxy_add_listener)>("wl_proxy_add_listener");
    decltype(&wl_proxy_destroy) detruire = symbole<decltype(wl_proxy_destroy)>("wl_proxy_destroy");
    decltype(&wl_proxy_get_version) version = symbole<decltype(wl_proxy_get_version)>("wl_proxy_get_version");
    const wl_interface* registre = symbole<const wl_interface>("wl_registry_interface");
    const wl_interface* rappel = symbole<const wl_interface>("wl_callback_interface");
    const wl_interface* composition = symbole<const wl_interface>("wl_compositor_interface");
    const wl_interface* surface = symbole<const wl_interface>("wl_surface_interface");

    bool complete() const
    {
        return connecterAuFd && deconnecter && descripteur && erreur
               && vider && preparerLecture && annulerLecture && lireEvenements
               && distribuer && journal && envoyer
               && ecouter && detruire && version && registre && rappel
               && composition && surface;
    }
};

// A global as the registry announced it: its name, and its version (0: not
// announced).
struct Global {
    uint32_t nom = 0;
    uint32_t version = 0;
};

struct Annonces {
    Compositeur compositeur;
    Global composition;        // wl_compositor: surfaces
    bool memoire = false;      // wl_shm: the buffers Qt draws into
    Global fenetres;           // xdg_wm_base
    Global cadres;             // zxdg_decoration_manager_v1
};

void surGlobal(void* donnees, wl_registry*, uint32_t nom, const char* interface, uint32_t version)
{
    auto& annonces = *static_cast<Annonces*>(donnees);
    const std::string_view annoncee = interface;
    // Version 0 of an interface does not exist: such a global is not one.
    if (version == 0)
        return;
    if (annoncee == "zxdg_decoration_manager_v1")
        annonces.cadres = {nom, version};
    else if (annoncee == "wl_compositor")
        annonces.composition = {nom, version};
    else if (annoncee == "xdg_wm_base")
        annonces.fenetres = {nom, version};
    else if (annoncee == "wl_shm")
        annonces.memoire = true;
}
void surRetrait(void*, wl_registry*, uint32_t) {}

const wl_registry_listener ecouteRegistre = {surGlobal, surRetrait};

void surFait(void* donnees, wl_callback*, uint32_t) { *static_cast<bool*>(donnees) = true; }
const wl_callback_listener ecouteRappel = {surFait};

const BibliothequeWayland& bibliothequeWayland()
{
    static const BibliothequeWayland wayland;
    return wayland;
}

// libwayland's own complaints are never printed, about the probe's
// connection or Qt's: when either fails, the game says why in one line.
void sansRien(const char*, va_list) {}

void faireTaireLaBibliothequeWayland()
{
    if (const BibliothequeWayland& wayland = bibliothequeWayland(); wayland.journal)
        wayland.journal(sansRien);
}

// The probe's connection: everything released when it goes.
class Connexion {
public:
    Connexion(const BibliothequeWayland& wayland, int fd) : wayland_(wayland)
    {
        wayland_.journal(sansRien);
        affichage_ = wayland_.connecterAuFd(fd);
        if (!affichage_)
            close(fd);
    }
    ~Connexion()
    {
        for (wl_proxy* objet : objets_)
            wayland_.detruire(objet);
        if (affichage_)
            wayland_.deconnecter(affichage_);
    }
    Connexion(const Connexion&) = delete;
    Connexion& operator=(const Connexion&) = delete;

    wl_display* affichage() const { return affichage_; }
    wl_proxy* proxy() const { return reinterpret_cast<wl_proxy*>(affichage_); }
    // A new object of the display's, destroyed with the connection.
    wl_proxy* demander(uint32_t requete, const wl_interface* interface)
    {
        wl_proxy* objet = wayland_.envoyer(proxy(), requete, interface, wayland_.version(proxy()), 0, nullptr);
        return objet ? garder(objet) : nullptr;
    }
    // An object of this connection's, destroyed with it.
    wl_proxy* garder(wl_proxy* objet)
    {
        objets_.push_back(objet);
        return objet;
    }

private:
    const BibliothequeWayland& wayland_;
    wl_display* affichage_ = nullptr;
    std::vector<wl_proxy*> objets_;
};

// wl_proxy_add_listener takes a listener as a table of functions, the way
// the protocol's inline helpers pass it.
template <typename Ecoute>
void ecouter(const BibliothequeWayland& wayland, wl_proxy* objet, const Ecoute& ecoute, void* donnees)
{
    wayland.ecouter(objet, reinterpret_cast<void (**)(void)>(const_cast<Ecoute*>(&ecoute)), donnees);
}

enum class Issue { faite, muette, rompue };

// Dispatches until the flag is set, reading the socket as it fills, for as
// long as the compositor may yet answer: wl_display_roundtrip would wait for
// ever on a live compositor that stays silent.
Issue attendreJusquA(const BibliothequeWayland& wayland, wl_display* affichage, const bool& fait, Attente& attente)
{
    const int fd = wayland.descripteur(affichage);
    while (!fait) {
        if (wayland.preparerLecture(affichage) != 0) {
            if (wayland.distribuer(affichage) < 0)
                return Issue::rompue;
            continue;
        }
        short attendus = POLLIN;
        if (wayland.vider(affichage) < 0) {
            if (errno != EAGAIN) {
                wayland.annulerLecture(affichage);
                return Issue::rompue;
            }
            attendus |= POLLOUT;
        }
        pollfd attendu{fd, attendus, 0};
        const int pret = poll(&attendu, 1, int(Attente::pas.count()));
        if (pret <= 0 || !(attendu.revents & (POLLIN | POLLHUP | POLLERR))) {
            wayland.annulerLecture(affichage);
            if (pret < 0 && errno != EINTR)
                return Issue::rompue;
            const Constat constat = attente.constater();
            if (constat == Constat::muet)
                return Issue::muette;
            if (constat == Constat::parti)
                return Issue::rompue;
            continue;
        }
        attente.entendu();
        if (wayland.lireEvenements(affichage) < 0 || wayland.distribuer(affichage) < 0)
            return Issue::rompue;
    }
    return wayland.erreur(affichage) == 0 ? Issue::faite : Issue::rompue;
}

// A sync request answered once everything sent before it was.
Issue allerRetour(const BibliothequeWayland& wayland, Connexion& connexion, Attente& attente)
{
    bool fait = false;
    wl_proxy* rappel = connexion.demander(WL_DISPLAY_SYNC, wayland.rappel);
    if (!rappel)
        return Issue::rompue;
    ecouter(wayland, rappel, ecouteRappel, &fait);
    return attendreJusquA(wayland, connexion.affichage(), fait, attente);
}

// What the compositor answers a window that asks it for its title bars, as
// Qt's windows ask (server_side): offering zxdg_decoration_manager_v1 does
// not mean drawing them (wayfire answers client_side by default).
struct Reponse {
    const BibliothequeWayland& wayland;
    wl_proxy* gestionnaire = nullptr;  // xdg_wm_base, for its pings
    uint32_t mode = 0;                 // 0: no answer
    bool configuree = false;           // xdg_surface.configure: the answer is whole
};

void surPing(void* donnees, wl_proxy* gestionnaire, uint32_t serie)
{
    auto& reponse = *static_cast<Reponse*>(donnees);
    reponse.wayland.envoyer(gestionnaire, protocoles::repondre, nullptr, reponse.wayland.version(gestionnaire), 0, serie);
}
void surConfiguration(void* donnees, wl_proxy*, uint32_t) { static_cast<Reponse*>(donnees)->configuree = true; }
void surConfigurationDeFenetre(void*, wl_proxy*, int32_t, int32_t, wl_array*) {}
void surFermeture(void*, wl_proxy*) {}
void surMode(void* donnees, wl_proxy*, uint32_t mode) { static_cast<Reponse*>(donnees)->mode = mode; }

struct EcoutePing { void (*ping)(void*, wl_proxy*, uint32_t); } const ecoutePing = {surPing};
struct EcouteSurface { void (*configure)(void*, wl_proxy*, uint32_t); } const ecouteSurface = {surConfiguration};
struct EcouteFenetre {
    void (*configure)(void*, wl_proxy*, int32_t, int32_t, wl_array*);
    void (*close)(void*, wl_proxy*);
} const ecouteFenetre = {surConfigurationDeFenetre, surFermeture};
struct EcouteCadre { void (*configure)(void*, wl_proxy*, uint32_t); } const ecouteCadre = {surMode};

// A new object of `parent`'s, destroyed with the connection.
wl_proxy* creer(const BibliothequeWayland& wayland, Connexion& connexion, wl_proxy* parent, uint32_t requete,
                const wl_interface* interface, wl_proxy* argument = nullptr)
{
    wl_proxy* objet = wayland.envoyer(parent, requete, interface, wayland.version(parent), 0, nullptr, argument);
    return objet ? connexion.garder(objet) : nullptr;
}

// A global bound at the version both know (the probe needs version 1 of
// each); its version checked first.
wl_proxy* lier(const BibliothequeWayland& wayland, Connexion& connexion, wl_proxy* registre, Global global,
               const wl_interface* interface, uint32_t connue = 1)
{
    const uint32_t version = protocoles::versionALier(global.version, connue);
    if (version == 0)
        return nullptr;
    wl_proxy* objet = wayland.envoyer(registre, WL_REGISTRY_BIND, interface, version, 0, global.nom, interface->name,
                                      version, nullptr);
    return objet ? connexion.garder(objet) : nullptr;
}

// A window that never shows (no buffer), its decoration asked for and the
// compositor's answer read. wlroots sends the first configure once idle,
// after answering a sync sent with the commit: a second round trip sees it.
// A compositor that never answers leaves the offer as its answer.
Issue demanderLesCadres(const BibliothequeWayland& wayland, Connexion& connexion, wl_proxy* registre,
                        Annonces& annonces, Attente& attente)
{
    annonces.compositeur.dessineLesCadres = true;
    if (!annonces.fenetres.version)
        return Issue::faite;
    Reponse reponse{wayland};
    wl_proxy* composition = lier(wayland, connexion, registre, annonces.composition, wayland.composition);
    reponse.gestionnaire = lier(wayland, connexion, registre, annonces.fenetres, &protocoles::gestionnaireXdg);
    wl_proxy* gestionnaireCadres = lier(wayland, connexion, registre, annonces.cadres, &protocoles::gestionnaireCadres);
    if (!composition || !reponse.gestionnaire || !gestionnaireCadres)
        return Issue::rompue;
    ecouter(wayland, reponse.gestionnaire, ecoutePing, &reponse);
    wl_proxy* surface = creer(wayland, connexion, composition, protocoles::creerSurface, wayland.surface);
    wl_proxy* surfaceXdg = surface ? creer(wayland, connexion, reponse.gestionnaire, protocoles::surfaceDeXdg,
                                           &protocoles::surfaceXdg, surface)
                                   : nullptr;
    wl_proxy* fenetre = surfaceXdg ? creer(wayland, connexion, surfaceXdg, protocoles::fenetreDeSurface,
                                           &protocoles::fenetreXdg)
                                   : nullptr;
    wl_proxy* cadre = fenetre ? creer(wayland, connexion, gestionnaireCadres, protocoles::cadreDeLaFenetre,
                                      &protocoles::cadreDeFenetre, fenetre)
                              : nullptr;
    if (!cadre)
        return Issue::rompue;
    ecouter(wayland, surfaceXdg, ecouteSurface, &reponse);
    ecouter(wayland, fenetre, ecouteFenetre, &reponse);
    ecouter(wayland, cadre, ecouteCadre, &reponse);
    wayland.envoyer(cadre, protocoles::choisirLeMode, nullptr, wayland.version(cadre), 0, protocoles::cadresDuServeur);
    wayland.envoyer(surface, protocoles::valider, nullptr, wayland.version(surface), 0);
    for (int tour = 0; tour < 2 && !reponse.configuree; ++tour) {
        const Issue issue = allerRetour(wayland, connexion, attente);
        if (issue != Issue::faite)
            return issue;
    }
    if (reponse.mode == protocoles::cadresDuClient)
        annonces.compositeur.dessineLesCadres = false;
    return Issue::faite;
}

Panne panneDe(Issue issue) { return issue == Issue::muette ? Panne::muet : Panne::rompu; }

Compositeur avecPanne(Panne panne) { return {.panne = panne}; }

} // namespace

Session sessionCourante(int argc, const char* const argv[])
{
    const char* type = std::getenv("XDG_SESSION_TYPE");
    const std::optional<std::string_view> enArgument = plateformeEnArgument(argc, argv);
    const std::string_view imposee = enArgument ? *enArgument : nonVide("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    return {
        .plateformeImposee = nonVide("QT_QPA_PLATFORM") || enArgument,
        .waylandImposee = imposee.starts_with("wayland"),
        .sessionWayland = defini("WAYLAND_DISPLAY") || (type && std::string_view(type) == "wayland"),
        .decorationsImposees = defini("QT_WAYLAND_DISABLE_WINDOWDECORATION"),
    };
}

Compositeur interrogerLeCompositeur(const Patience& patience)
{
    // A socket handed down by the compositor can be taken only once: it is Qt's.
    if (defini("WAYLAND_SOCKET"))
        return {};
    const BibliothequeWayland& wayland = bibliothequeWayland();
    if (!wayland.complete())
        return avecPanne(Panne::sansClient);
    Attente attente(patience, compositeurEnFrancais());
    const int fd = connecterUnix(cheminDuCompositeur(), attente);
    if (fd < 0)
        return avecPanne(Panne::injoignable);
    attente.suivre(fd);
    const pid_t processus = processusAuBoutDe(fd);
    Connexion connexion(wayland, fd);
    if (!connexion.affichage())
        return avecPanne(Panne::injoignable);
    Annonces annonces{};
    wl_proxy* registre = connexion.demander(WL_DISPLAY_GET_REGISTRY, wayland.registre);
    if (!registre)
        return avecPanne(Panne::rompu);
    ecouter(wayland, registre, ecouteRegistre, &annonces);
    const Issue issue = allerRetour(wayland, connexion, attente);
    if (issue != Issue::faite)
        return avecPanne(panneDe(issue));
    if (!annonces.composition.version || !annonces.memoire)
        return avecPanne(Panne::incomplet);
    if (annonces.cadres.version) {
        const Issue reponse = demanderLesCadres(wayland, connexion, registre, annonces, attente);
        if (reponse != Issue::faite)
            return avecPanne(panneDe(reponse));
    }
    annonces.compositeur.joignable = true;
    annonces.compositeur.processus = processus;
    return annonces.compositeur;
}

Preparation preparerPlateforme(int argc, const char* const argv[], const Patience& patience)
{
    // Wayland failed a previous start of this program, after the probe.
    if (const std::optional<Panne> panne = panneTransmise())
        return secourir(*panne, patience);
    const Session session = sessionCourante(argc, argv);
    // The player's Wayland is Qt's to open: libwayland is only kept from
    // printing its complaint beside the game's line.
    if (session.waylandImposee)
        faireTaireLaBibliothequeWayland();
    // Where nothing would be chosen, no connection to the compositor either.
    if (session.plateformeImposee || !session.sessionWayland)
        return {};
    const Compositeur compositeur = interrogerLeCompositeur(patience);
    if (compositeur.panne != Panne::aucune)
        return secourir(compositeur.panne, patience);
    const Reglages reglages = choisirPlateforme(session, compositeur);
    for (const auto& [nom, valeur] : reglages.variables)
        setenv(nom.c_str(), valeur.c_str(), 1);
    return {.note = {}, .panne = {}, .barresDuJeu = reglages.barresDuJeu,
            .surWayland = true,
            .compositeur = compositeur.processus};
}

} // namespace plateforme
