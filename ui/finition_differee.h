#pragma once

#include <functional>

class QWidget;

namespace ui {

// Leaves `travail` (sizing labels to their texts, setting fonts and pictures)
// for when the window is first polished: at the start of its first show(),
// before any layout or paint, or whenever something calls ensurePolished();
// the polish Qt would otherwise do at the first turn of the event loop waits
// until then. A window shown at once pays the same; one that may never be
// shown pays nothing. Runs it now if the window is already polished, or if
// a screen reader listens (it may ask about hidden windows too); and as soon
// as one starts listening while it still waits.
void finirAuPremierPolissage(QWidget& fenetre, std::function<void()> travail);

} // namespace ui
