#pragma once

class QAbstractButton;

namespace ui {

// A button that a player releases repaints itself at once (Qt's
// QAbstractButton::click calls repaint() before it emits clicked), and the
// move it makes repaints the board at the next frame. On Wayland these are two
// frames a millisecond apart: the first buffer is still the compositor's when
// the second is painted, and Qt 6.4 then copies the whole window into another
// buffer (2 M instructions for the board, more than the move itself). Here the
// button's own repaint waits for the move's: one frame, with the same pixels.
void repeindreAvecLeCoup(QAbstractButton& bouton);

} // namespace ui
