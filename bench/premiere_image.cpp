/*
 * Times a window's first frame with an event filter on the widget and on its native window. A
 * Paint event only notes that something was drawn; the Expose or UpdateRequest that carried it is
 * handled to its end, then signaler() prints the figures and calls ensuite_. After that the filter
 * lets everything through.
 */
#include "premiere_image.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <valgrind/callgrind.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace mesure {

namespace {

long long nanosecondes(clockid_t horloge)
{
    timespec t{};
    clock_gettime(horloge, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Field 22 of /proc/self/stat, in clock ticks since boot; the comm field may
// hold spaces, so the fields are counted from the closing parenthesis.
long long debutSelonLeNoyau()
{
    std::ifstream fichier("/proc/self/stat");
    const std::string ligne((std::istreambuf_iterator<char>(fichier)), {});
    // The last parenthesis is sought because the comm field may contain some itself; adding 2
    // skips it and the space, up to field 3.
    std::istringstream suite(ligne.substr(ligne.rfind(')') + 2));
    std::string champ;
    // Drops the 19 fields 3 to 21, which leaves field 22 as the next one read.
    for (int numero = 3; numero < 22; ++numero)
        suite >> champ;
    long long tics = 0;
    suite >> tics;
    // At 100 ticks per second a tick lasts 10,000,000 ns, so 250 ticks give 2.5 s.
    return tics * (1'000'000'000 / sysconf(_SC_CLK_TCK));
}

long rssMaxKo()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

long long microsecondesDepuisLeDebut()
{
    if (const char* t0 = std::getenv("VERLUME_T0_NS"))
        return (nanosecondes(CLOCK_MONOTONIC) - std::atoll(t0)) / 1000;
    // The kernel's start time includes the time spent suspended, as CLOCK_BOOTTIME does and
    // CLOCK_MONOTONIC does not.
    return (nanosecondes(CLOCK_BOOTTIME) - debutSelonLeNoyau()) / 1000;
}

PremiereImage::PremiereImage(QWidget& fenetre, std::function<void()> ensuite)
    : QObject(&fenetre), ensuite_(std::move(ensuite))
{
    fenetre.installEventFilter(this);
    if (QWindow* poignee = fenetre.windowHandle())
        poignee->installEventFilter(this);
}

PremiereImage::PremiereImage(QWidget& fenetre, const long long* origineUs, std::function<void()> ensuite)
    : PremiereImage(fenetre, std::move(ensuite))
{
    origineUs_ = origineUs;
}

bool PremiereImage::eventFilter(QObject* objet, QEvent* evenement)
{
    if (signalee_)
        return false;
    // Sent once the native window exists, before it is mapped and exposed.
    if (evenement->type() == QEvent::Show && objet == parent()) {
        QWindow* poignee = static_cast<QWidget*>(objet)->windowHandle();
        poignee->removeEventFilter(this); // installed once, however it came
        poignee->installEventFilter(this);
        return false;
    }
    if (evenement->type() == QEvent::Paint && objet->isWidgetType()) {
        peinte_ = true;
        return false;
    }
    if (evenement->type() != QEvent::Expose && evenement->type() != QEvent::UpdateRequest)
        return false;
    // Handled here so that the time is taken once the frame is out.
    objet->event(evenement);
    if (peinte_)
        signaler();
    // The event was already delivered above; returning false would have it handled twice.
    return true;
}

void finirApresLaMesure()
{
    // _Exit does not flush the standard streams, so pending output would be lost without this.
    std::fflush(stdout);
    std::_Exit(0);
}

void PremiereImage::signaler()
{
    if (origineUs_) {
        std::printf("apparition_us=%lld\n", microsecondesDepuisLeDebut() - *origineUs_);
    } else {
        CALLGRIND_TOGGLE_COLLECT;
        const long long us = microsecondesDepuisLeDebut();
        std::printf("premiere_image_us=%lld rss_max_ko=%ld\n", us, rssMaxKo());
    }
    std::fflush(stdout);
    // Set before the callback, which may itself cause events: a later frame must not be reported
    // again.
    signalee_ = true;
    if (ensuite_)
        ensuite_();
}

} // namespace mesure
