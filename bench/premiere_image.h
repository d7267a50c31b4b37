#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace mesure {

// Watches a top-level window for its first painted frame: the moment the
// event that painted it for the first time (an expose or an update request,
// with the paint and the flush of its backing store to the window system)
// has been handled. Then it prints one line on standard output,
//     premiere_image_us=<microseconds since the process start> rss_max_ko=<peak RSS>
// stops callgrind's collection (a no-op outside valgrind) and calls `ensuite`.
// Install it right after show(), or before: a window not created yet is
// watched from its first Show event on, when its window handle exists.
class PremiereImage final : public QObject {
public:
    PremiereImage(QWidget& fenetre, std::function<void()> ensuite);
    // For a window shown later: prints instead
    //     apparition_us=<microseconds since *origineUs>
    // and leaves callgrind alone. *origineUs, a microsecondesDepuisLeDebut(),
    // is read once the frame is out: it may be set after the probe is installed.
    PremiereImage(QWidget& fenetre, const long long* origineUs, std::function<void()> ensuite);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void signaler();

    std::function<void()> ensuite_;
    const long long* origineUs_ = nullptr; // null: since the process start
    bool peinte_ = false;
    bool signalee_ = false;
};

// Ends a program whose measure is taken, without tearing Qt down. Qt 6.4's
// Wayland client can deadlock in its display's destructor when the program
// quits right after its first frame (its event thread stays blocked reading
// events); the teardown is no part of any measure.
[[noreturn]] void finirApresLaMesure();

// Microseconds since the process start: since the exec that the launcher
// recorded in VERLUME_T0_NS (CLOCK_MONOTONIC), else since the start time in
// /proc/self/stat, which only has the kernel tick's precision.
long long microsecondesDepuisLeDebut();

} // namespace mesure
