/*
 * Decides how long a wait for a server may last, from process states read in /proc. Each call to
 * constater measures the time since the previous one and credits it to the wait, the silence or
 * neither, depending on who is asleep. An unreadable state counts as asleep, so elapsed time can
 * still end the wait. Attente keeps a reference to its Patience, which must outlive it.
 */
#include "patience.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cerrno>
#include <string_view>

namespace plateforme {

std::string silenceEnFrancais(const Patience& patience)
{
    // Rounded up, so 1500 ms reads "2 s" and the line never understates the tolerance.
    const auto secondes = std::chrono::ceil<std::chrono::seconds>(patience.silenceToleree).count();
    // std::to_chars, not std::to_string: that one fills its string first,
    // with a memset the hardening check cannot tell from an unchecked one.
    std::array<char, 24> chiffres;
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), secondes).ptr;
    return std::string(chiffres.data(), fin) + " s";
}

namespace {

// The state letter of a /proc/.../stat line: after the command's closing
// parenthesis, which the command's own name may contain.
EtatDuProcessus etatDe(const std::string& chemin)
{
    const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    // The /proc entry disappears with its process; other errors, such as a refused permission,
    // prove nothing about it.
    if (fd < 0)
        return errno == ENOENT || errno == ESRCH ? EtatDuProcessus::parti : EtatDuProcessus::inconnu;
    std::array<char, 1024> tampon;
    const ssize_t lu = read(fd, tampon.data(), tampon.size());
    close(fd);
    if (lu <= 0)
        return lu < 0 && errno == ESRCH ? EtatDuProcessus::parti : EtatDuProcessus::inconnu;
    const std::string_view ligne(tampon.data(), size_t(lu));
    // Searching from the end copes with a command named "a) b": in "42 (a) b) S 1" the last
    // parenthesis is the right one, and the state is two characters on.
    const auto fin = ligne.rfind(')');
    if (fin == std::string_view::npos || fin + 2 >= ligne.size())
        return EtatDuProcessus::inconnu;
    switch (ligne[fin + 2]) {
    case 'S':
    case 'I':
        return EtatDuProcessus::endormi;
    case 'R':
    case 'D':
    case 'W':
        return EtatDuProcessus::occupe;
    case 'T':
    case 't':
        return EtatDuProcessus::arrete;
    case 'Z':
    case 'X':
    case 'x':
        return EtatDuProcessus::parti;
    default:
        return EtatDuProcessus::inconnu;
    }
}

} // namespace

EtatDuProcessus etatDuProcessus(pid_t pid)
{
    return pid > 0 ? etatDe("/proc/" + std::to_string(pid) + "/stat") : EtatDuProcessus::inconnu;
}

EtatDuProcessus etatDuFil(pid_t tid)
{
    return tid > 0 ? etatDe("/proc/self/task/" + std::to_string(tid) + "/stat") : EtatDuProcessus::inconnu;
}

pid_t processusAuBoutDe(int fd)
{
    ucred pair{};
    socklen_t taille = sizeof pair;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &pair, &taille) != 0 || taille != sizeof pair)
        return 0;
    return pair.pid;
}

Attente::Attente(const Patience& patience, std::string quoi) : patience_(patience), quoi_(std::move(quoi)) {}

bool Attente::filEndormi() const
{
    // With no thread followed, fil_ is 0, its state is unknown, and all elapsed time counts as
    // waiting.
    const EtatDuProcessus fil = etatDuFil(fil_);
    return fil == EtatDuProcessus::endormi || fil == EtatDuProcessus::inconnu;
}

bool Attente::serveurEndormi() const
{
    // With no process to look at (another namespace's), time alone tells.
    const EtatDuProcessus serveur = etatDuProcessus(serveur_);
    return serveur == EtatDuProcessus::endormi || serveur == EtatDuProcessus::inconnu;
}

Constat Attente::constater()
{
    const Horloge::time_point maintenant = Horloge::now();
    const Horloge::duration ecoule = maintenant - dernierRegard_;
    // Updated before any return, so no interval is counted twice. The whole interval is credited
    // to the states seen now.
    dernierRegard_ = maintenant;
    if (etatDuProcessus(serveur_) == EtatDuProcessus::parti)
        return Constat::parti;
    if (filEndormi()) {
        attendu_ += ecoule;
        // Nested, so silence grows only while the game waits: 100 ms with a busy server adds 100
        // ms to attendu_ and nothing to silence_.
        if (serveurEndormi())
            silence_ += ecoule;
    }
    if (!dit_ && attendu_ >= patience_.avantDeLeDire) {
        dit_ = true;
        if (patience_.dire)
            patience_.dire(quoi_ + " ne répond pas encore, le jeu l'attend");
    }
    return silence_ >= patience_.silenceToleree ? Constat::muet : Constat::attendre;
}

} // namespace plateforme
