#pragma once

#include "choix_de_plateforme.h"
#include "patience.h"

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Qt's own connection to the compositor, watched from a thread of its own
// until the game's first window is shown: Qt waits for the compositor's
// answers without end. The same patience as the probe's, the silence counted
// while the compositor sleeps and so does the thread that opens Qt (the
// game, busy with its own work, waits for nobody). When the wait ends, the
// watch calls `abandonner`, which does not return (repli.h).
namespace plateforme {

class Veille {
public:
    Veille(Patience patience, pid_t compositeur, std::function<void(Panne)> abandonner);
    ~Veille() { arreter(); }
    Veille(const Veille&) = delete;
    Veille& operator=(const Veille&) = delete;

    // The first window is there: the watch ends.
    void arreter();

private:
    void veiller(pid_t fil);

    Patience patience_;
    pid_t compositeur_;
    std::function<void(Panne)> abandonner_;
    std::mutex verrou_;
    std::condition_variable reveil_;
    bool arretee_ = false;
    std::thread fil_;
};

} // namespace plateforme
