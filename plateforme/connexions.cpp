/*
 * Connects to the local Wayland socket or to an X server without blocking in connect, and finds
 * out whether an X server answers. The Wayland side builds a path from the environment and hands
 * it to the Unix connector. The X side parses a display name, picks a local socket or TCP, sends a
 * set-up request and judges the first byte of the reply. One Attente is passed down through each
 * such attempt, so retries and fallbacks draw on the same patience. Descriptors stay in a Prise
 * until success, which closes them on the failure paths.
 */
#include "connexions.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace plateforme {

namespace {

// Closes the socket when it goes out of scope, unless it was handed on.
class Prise {
public:
    explicit Prise(int fd) : fd_(fd) {}
    ~Prise()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Prise(const Prise&) = delete;
    Prise& operator=(const Prise&) = delete;
    int fd() const { return fd_; }
    // Leaves -1 behind, so the destructor no longer closes the descriptor and the caller must.
    int ceder() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

constexpr int pas = int(Attente::pas.count());

} // namespace

bool attendre(int fd, short evenements, Attente& attente)
{
    for (;;) {
        pollfd attendu{fd, evenements, 0};
        const int pret = poll(&attendu, 1, pas);
        // A hang-up or error reported without the requested event counts as failure, though poll()
        // itself succeeded.
        if (pret > 0)
            return (attendu.revents & evenements) != 0;
        if (pret < 0 && errno != EINTR)
            return false;
        // Patience is consulted only after a full slice without events; a signal just restarts the
        // slice.
        if (pret == 0 && attente.constater() != Constat::attendre)
            return false;
    }
}

int connecterUnix(const std::string& chemin, Attente& attente)
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // Equality is refused too, since a file path needs one byte for its final NUL, already there
    // from the zeroed structure.
    if (chemin.empty() || chemin.size() >= sizeof adresse.sun_path)
        return -1;
    std::memcpy(adresse.sun_path, chemin.data(), chemin.size());
    const bool abstraite = chemin.front() == '@';
    if (abstraite)
        adresse.sun_path[0] = '\0';
    // An abstract name has no terminator and every counted byte belongs to it, so the length must
    // be exact. "@/tmp/.X11-unix/X0" counts 18 bytes; the file path without '@' counts 17 plus its
    // NUL.
    const auto longueur = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + chemin.size()
                                                 + (abstraite ? 0 : 1));
    // A Unix socket whose listener's backlog is full refuses a non-blocking
    // connection (EAGAIN) rather than making it wait: try again while the
    // listener may yet accept.
    for (;;) {
        // Each try gets a fresh socket, the previous one being closed at the end of its iteration.
        Prise prise(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (prise.fd() < 0)
            return -1;
        if (connect(prise.fd(), reinterpret_cast<const sockaddr*>(&adresse), longueur) == 0)
            return prise.ceder();
        if (errno != EAGAIN && errno != EINTR)
            return -1;
        // With no descriptors, poll() is just a 5 ms sleep that keeps the retries from spinning.
        poll(nullptr, 0, 5);
        if (attente.constater() != Constat::attendre)
            return -1;
    }
}

std::string nomDuCompositeur()
{
    const char* nom = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset, so the name is never empty and cheminDuCompositeur may
    // call front() on it.
    return nom && *nom ? nom : "wayland-0";
}

std::string compositeurEnFrancais() { return "le compositeur Wayland « " + nomDuCompositeur() + " »"; }

bool priseDuCompositeurPresente()
{
    const std::string chemin = cheminDuCompositeur();
    struct stat etat {};
    return !chemin.empty() && (chemin.front() == '@' || (stat(chemin.c_str(), &etat) == 0 && S_ISSOCK(etat.st_mode)));
}

std::string compositeurInjoignableEnFrancais()
{
    return compositeurEnFrancais() + " est injoignable"
           + (cheminDuCompositeur().empty() ? std::string(" (XDG_RUNTIME_DIR absent ou invalide)") : "");
}

std::string cheminDuCompositeur()
{
    const std::string nom = nomDuCompositeur();
    if (nom.front() == '/')
        return nom;
    const char* dossier = std::getenv("XDG_RUNTIME_DIR");
    if (!dossier || *dossier != '/')
        return {};
    return std::string(dossier) + "/" + nom;
}

namespace {

// ":1", "unix:1.0", "host:2" -> host and display number.
struct AffichageX {
    std::string hote;
    int numero = 0;
};

std::optional<AffichageX> lireAffichage(const std::string& affichage)
{
    // The last colon separates the number, so a host that itself contains colons stays whole.
    const auto deuxPoints = affichage.rfind(':');
    if (deuxPoints == std::string::npos)
        return {};
    const std::string numero = affichage.substr(deuxPoints + 1);
    char* fin = nullptr;
    const long valeur = std::strtol(numero.c_str(), &fin, 10);
    // The upper bound, 59535, keeps 6000 + number within the 65535 ports; it also rejects the
    // LONG_MAX strtol returns on overflow. A screen suffix is ignored: ":1.0" gives display 1.
    if (fin == numero.c_str() || (*fin != '\0' && *fin != '.') || valeur < 0 || valeur > 65535 - 6000)
        return {};
    return AffichageX{affichage.substr(0, deuxPoints), static_cast<int>(valeur)};
}

int connecterTcp(const std::string& hote, int port, Attente& attente)
{
    addrinfo indications{};
    indications.ai_socktype = SOCK_STREAM;
    indications.ai_flags = AI_NUMERICSERV;
    addrinfo* adresses = nullptr;
    if (getaddrinfo(hote.c_str(), std::to_string(port).c_str(), &indications, &adresses) != 0)
        return -1;
    int connectee = -1;
    for (const addrinfo* a = adresses; a && connectee < 0; a = a->ai_next) {
        Prise prise(socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
        if (prise.fd() < 0)
            continue;
        if (connect(prise.fd(), a->ai_addr, a->ai_addrlen) != 0
            && (errno != EINPROGRESS || !attendre(prise.fd(), POLLOUT, attente)))
            continue;
        // Becoming writable only means the connection attempt ended; SO_ERROR tells whether it
        // succeeded. Otherwise the next address is tried.
        int erreur = 0;
        socklen_t taille = sizeof erreur;
        if (getsockopt(prise.fd(), SOL_SOCKET, SO_ERROR, &erreur, &taille) == 0 && erreur == 0)
            connectee = prise.ceder();
    }
    freeaddrinfo(adresses);
    return connectee;
}

int connecterAuServeurX(const AffichageX& affichage, Attente& attente)
{
    // No host, or "unix", means a local socket; "host:2" goes to TCP port 6002.
    if (!affichage.hote.empty() && affichage.hote != "unix")
        return connecterTcp(affichage.hote, 6000 + affichage.numero, attente);
    // Linux servers listen on an abstract socket and on the file both.
    const std::string chemin = "/tmp/.X11-unix/X" + std::to_string(affichage.numero);
    const int abstraite = connecterUnix("@" + chemin, attente);
    return abstraite >= 0 ? abstraite : connecterUnix(chemin, attente);
}

// The connection set-up of the X protocol, little-endian, version 11.0, no
// authorisation: a server that needs one answers "Failed", which still shows
// it is up.
constexpr std::array<unsigned char, 12> miseEnPlaceX{'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace

ReponseX serveurXRepond(const std::string& affichage, const Patience& patience)
{
    const auto lu = lireAffichage(affichage);
    if (!lu)
        return ReponseX::absent;
    Attente attente(patience, "le serveur X « " + affichage + " »");
    Prise prise(connecterAuServeurX(*lu, attente));
    if (prise.fd() < 0)
        return ReponseX::absent;
    attente.suivre(prise.fd());
    // MSG_NOSIGNAL turns a connection closed by the server into an error here instead of a SIGPIPE
    // that would end the game.
    if (send(prise.fd(), miseEnPlaceX.data(), miseEnPlaceX.size(), MSG_NOSIGNAL) != ssize_t(miseEnPlaceX.size()))
        return ReponseX::absent;
    unsigned char statut = 0xff;
    while (attendre(prise.fd(), POLLIN, attente)) {
        const ssize_t recu = recv(prise.fd(), &statut, 1, 0);
        if (recu == 1)
            return statut <= 2 ? ReponseX::repond : ReponseX::absent; // Failed, Success or Authenticate
        if (recu == 0 || (errno != EAGAIN && errno != EINTR))
            return ReponseX::absent;
    }
    // The wait ended without a byte, either from lost patience or a failed socket; asking again
    // separates a silent server from an absent one.
    return attente.constater() == Constat::muet ? ReponseX::muet : ReponseX::absent;
}

} // namespace plateforme
