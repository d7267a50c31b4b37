#pragma once

#include <QFont>

class QLabel;
class QWidget;

namespace ui {

// The embedded fonts registered once a process, in a font configuration of
// the game's own, as the substitutes of the families the layouts name.
void preparerPolices();

// The font at that pixel size, drawn with the embedded substitute of the
// family it names.
QFont policeEnPixels(QFont police, int pixels);

// Every widget of a layout that carries a "taillePixels" property gets its
// font at that pixel size; labels then take the size of their text.
void appliquerPolices(QWidget& racine);

// Sizes a text label to its text, keeping its left and top.
void ajusterAuTexte(QLabel& etiquette);

} // namespace ui
