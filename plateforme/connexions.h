#pragma once

#include "patience.h"

#include <string>

// Connections to the window system's servers, waited for as patience.h says:
// a server that accepts and never answers, a full backlog or a display
// started on demand that never comes up end the wait once silent for long,
// a server whose process ended ends it at once. Plain POSIX sockets.
namespace plateforme {

// Waits for the events on fd, poll() restarted after a signal; false when the
// socket failed first or the wait gave up.
bool attendre(int fd, short evenements, Attente& attente);

// A connected stream socket (non-blocking, close-on-exec) to the Unix socket
// at chemin, or -1. A chemin starting with '@' names an abstract socket.
int connecterUnix(const std::string& chemin, Attente& attente);

// The Unix socket path of the Wayland display libwayland would connect to:
// WAYLAND_DISPLAY (wayland-0 when unset) in XDG_RUNTIME_DIR, or as given when
// absolute; empty when it cannot be named.
std::string cheminDuCompositeur();

// The display's name as the player sees it: WAYLAND_DISPLAY, or wayland-0.
std::string nomDuCompositeur();

// The display's name as the player reads it: « le compositeur Wayland « wayland-0 » ».
std::string compositeurEnFrancais();

// Whether a socket stands where libwayland would connect (an abstract one is
// taken to be there).
bool priseDuCompositeurPresente();

// « le compositeur Wayland « X » est injoignable », saying so when
// XDG_RUNTIME_DIR names no folder to look in.
std::string compositeurInjoignableEnFrancais();

enum class ReponseX {
    repond,  // it answered the connection set-up, whatever its answer
    absent,  // no server there, or the connection failed
    muet,    // it accepted, and stayed silent (Attente)
};

// Whether the X server named by affichage (":0", "unix:1.0", "host:2")
// answers a connection set-up, whatever its answer (accepted, refused for
// want of a key): when it does, it is there and working.
ReponseX serveurXRepond(const std::string& affichage, const Patience& patience);

} // namespace plateforme
