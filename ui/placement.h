#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>
#include <QTimer>

#include <optional>

class QWidget;

namespace ui {

// Makes a window visible, raised and active; a minimised one stays minimised.
void montrer(QWidget& fenetre);

// Makes the widget a window with no frame and the fixed size of its layout:
// the player can neither move nor resize it, and a tiling compositor, told
// so by its equal minimum and maximum sizes, floats it at that size.
void sansCadre(QWidget& fenetre);

// Centres a top-level window on its screen the first time it is shown, then
// again as soon as the window manager has framed it and its outer size is
// known; with tailleExterieure, also gives its frame that outer size. A child
// of the window, it deletes itself once the window is placed for good (or
// after three seconds with no frame): later showings keep the place.
class PlacementInitial final : public QObject {
    Q_OBJECT

public:
    explicit PlacementInitial(QWidget& fenetre, std::optional<QSize> tailleExterieure = {});

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void guetterLeCadre();
    QMargins marges() const;
    void placer();

    QWidget& fenetre_;
    std::optional<QSize> tailleExterieure_;
    QTimer attente_;
    QMargins dernieresMarges_;
    int essais_ = 0;
    bool montree_ = false;
};

} // namespace ui
