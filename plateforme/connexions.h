#pragma once

#include <chrono>
#include <string>

// Connections to the window system's servers that never wait past a deadline
// of their own: a server that accepts and never answers, a full backlog or a
// display started on demand that never comes up cost the game that deadline
// and no more. Plain POSIX sockets.
namespace plateforme {

using Horloge = std::chrono::steady_clock;

class Echeance {
public:
    explicit Echeance(std::chrono::milliseconds delai) : fin_(Horloge::now() + delai) {}
    // What is left, rounded up to the millisecond, for poll(); 0 once passed.
    int millisecondesRestantes() const;
    bool passee() const { return Horloge::now() >= fin_; }

private:
    Horloge::time_point fin_;
};

// A connected stream socket (non-blocking, close-on-exec) to the Unix socket
// at chemin, or -1. A chemin starting with '@' names an abstract socket.
int connecterUnixAvant(const std::string& chemin, const Echeance& echeance);

// The Unix socket path of the Wayland display libwayland would connect to:
// WAYLAND_DISPLAY (wayland-0 when unset) in XDG_RUNTIME_DIR, or as given when
// absolute; empty when it cannot be named.
std::string cheminDuCompositeur();

// The display's name as the player sees it: WAYLAND_DISPLAY, or wayland-0.
std::string nomDuCompositeur();

// True when the X server named by affichage (":0", "unix:1.0", "host:2")
// answers a connection set-up within the deadline, whatever its answer
// (accepted, refused for want of a key): it is there and working.
bool serveurXRepond(const std::string& affichage, const Echeance& echeance);

} // namespace plateforme
