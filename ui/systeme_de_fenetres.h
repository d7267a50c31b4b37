#pragma once

namespace ui {

// True under a Wayland compositor, where no program places its own windows
// nor activates them: the compositor does.
bool surWayland();

} // namespace ui
