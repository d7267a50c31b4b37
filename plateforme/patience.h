#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

// How the game waits for a window-system server that accepted its connection:
// as every other program of that desktop does, for as long as the server is
// alive and working. A busy machine makes a server slow, not gone. Only
// evidence ends the wait early: the server's process has ended, or is a
// zombie. Time alone ends it only after a long silence, counted while the
// server sleeps with nothing to do and the game waits for it (a stopped
// server, or one starved of processor time, is not silent: it has not had
// its turn). Plain POSIX and Linux's /proc.
namespace plateforme {

using Horloge = std::chrono::steady_clock;

struct Patience {
    // How long the game waits (not busy with its own work) before saying, in
    // one line, what it waits for.
    std::chrono::milliseconds avantDeLeDire = std::chrono::seconds(3);
    // How long a live server may stay silent before the game stops waiting.
    std::chrono::milliseconds silenceToleree = std::chrono::seconds(15);
    // Says the line (without the program's name); nothing is said when empty.
    std::function<void(const std::string&)> dire;
};

// The silence the game's own waits tolerate, as the player reads it.
std::string silenceEnFrancais(const Patience& patience);

// A process seen from /proc: what its state says of it.
enum class EtatDuProcessus {
    inconnu,  // no process to look at, or none that can be read
    endormi,  // asleep, waiting for something to do
    occupe,   // running, waiting for the processor, or for a disk
    arrete,   // stopped by a signal or by a debugger
    parti,    // ended, or a zombie
};

// The state of the process (or thread) at /proc/PID/stat, or at
// /proc/self/task/TID/stat for a thread of this process.
EtatDuProcessus etatDuProcessus(pid_t pid);
EtatDuProcessus etatDuFil(pid_t tid);

// The process at the other end of a connected Unix socket (SO_PEERCRED), 0
// when it cannot be told.
pid_t processusAuBoutDe(int fd);

enum class Constat {
    attendre,  // nothing tells yet
    muet,      // silent for Patience::silenceToleree
    parti,     // its process has ended
};

// One wait for one server, `quoi` naming it as the player reads it ("le
// serveur X « :0 »"). Constater is called at least every `pas`; the time
// since the last call counts as silence when the server was asleep then.
class Attente {
public:
    static constexpr std::chrono::milliseconds pas{100};

    Attente(const Patience& patience, std::string quoi);

    // The server is the process at the other end of fd.
    void suivre(int fd) { serveur_ = processusAuBoutDe(fd); }
    void suivreLeProcessus(pid_t pid) { serveur_ = pid; }
    // The wait and the silence count only while this thread of the game
    // sleeps: busy with its own work, it is not waiting for the server.
    void suivreLeFil(pid_t tid) { fil_ = tid; }
    // The server said something: its silence starts again.
    void entendu() { silence_ = {}; }

    Constat constater();

private:
    bool filEndormi() const;
    bool serveurEndormi() const;

    const Patience& patience_;
    std::string quoi_;
    pid_t serveur_ = 0;
    pid_t fil_ = 0;
    Horloge::time_point dernierRegard_ = Horloge::now();
    Horloge::duration attendu_{};  // while the game waited, not at its own work
    Horloge::duration silence_{};  // while the server slept too
    bool dit_ = false;
};

} // namespace plateforme
