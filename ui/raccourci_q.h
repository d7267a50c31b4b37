#pragma once

class QWidget;

namespace ui {

// Lets the Q key alone reach the Quit shortcut from a text box, which would
// otherwise take the letter before any shortcut sees it; Shift+Q still types
// a "Q". Other widgets leave plain letters to the shortcuts by themselves.
void laisserQAuRaccourci(QWidget& boiteDeTexte);

} // namespace ui
