#pragma once

namespace ui {

// Tells screen readers that the game's plain top-level widgets (help, About,
// result) are windows, as the board already is, and that an Annonce is a
// notification.
void preparerAccessibilite();

} // namespace ui
