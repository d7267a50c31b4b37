#pragma once

class QApplication;

namespace ui {

// Fusion with its standard palette, the embedded fonts registered as the
// substitutes of the families the layouts name, and the program's icon.
void preparerApplication(QApplication& application);

} // namespace ui
