#pragma once

class QCoreApplication;

namespace ui {

// Lets the Q key alone reach the Quit shortcut from every window of the
// application, even from a text box that would take the letter first.
void installerRaccourciQ(QCoreApplication& application);

} // namespace ui
