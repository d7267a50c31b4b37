#pragma once

#include "constat.h"

class QWidget;

namespace mesure {

// Clicks the seven buttons of the winning line from the start, handling each
// repaint before the next click; the win message is closed as it opens.
// Says so when a button is missing or no message came.
Constat jouerLaSolution(QWidget& principale);

// Handles what the last input left to do: layouts, update requests, paints.
void traiterLesSuites();

} // namespace mesure
