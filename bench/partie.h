#pragma once

class QPushButton;
class QWidget;

namespace mesure {

// The main window's move button of that name; stops the program if absent.
QPushButton& bouton(QWidget& principale, const char* nom);

// Clicks the seven buttons of the winning line from the start, handling each
// repaint before the next click; the win message is closed as it opens.
void jouerLaSolution(QWidget& principale);

// Handles what the last input left to do: layouts, update requests, paints.
void traiterLesSuites();

} // namespace mesure
