#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs `ensuite` once, when the window is first painted: the window system
// has then shown it (on Wayland, the compositor has answered for it).
void apresLePremierAffichage(QWidget& fenetre, std::function<void()> ensuite);

} // namespace ui
