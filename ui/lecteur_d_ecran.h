#pragma once

#include <functional>

class QObject;

namespace ui {

// Runs `travail` each time a screen reader starts listening, for as long as
// `proprietaire` lives.
void quandUnLecteurEcoute(QObject& proprietaire, std::function<void()> travail);

} // namespace ui
