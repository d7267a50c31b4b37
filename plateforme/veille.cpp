/*
 * Polls the compositor from a second thread and reports the failure through abandonner_ when
 * constater stops answering attendre. arreter sets the flag under the lock, wakes that thread and
 * joins it.
 */
#include "veille.h"

#include "connexions.h"

#include <unistd.h>

namespace plateforme {

// gettid() runs in the constructing thread, so that one is followed. fil_ is declared last: the
// other members exist before it starts.
Veille::Veille(Patience patience, pid_t compositeur, std::function<void(Panne)> abandonner)
    : patience_(std::move(patience)), compositeur_(compositeur), abandonner_(std::move(abandonner)),
      fil_(&Veille::veiller, this, gettid())
{
}

void Veille::arreter()
{
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        arretee_ = true;
    }
    reveil_.notify_all();
    if (fil_.joinable())
        fil_.join();
}

void Veille::veiller(pid_t fil)
{
    Attente attente(patience_, compositeurEnFrancais());
    attente.suivreLeProcessus(compositeur_);
    attente.suivreLeFil(fil);
    std::unique_lock<std::mutex> verrou(verrou_);
    while (!reveil_.wait_for(verrou, Attente::pas, [this] { return arretee_; })) {
        const Constat constat = attente.constater();
        if (constat == Constat::attendre)
            continue;
        verrou.unlock();
        abandonner_(constat == Constat::muet ? Panne::muet : Panne::rompu);
    }
}

} // namespace plateforme
