#include "placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <limits>
#include <optional>

namespace ui {

void sansCadre(QWidget& fenetre)
{
    fenetre.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    fenetre.setFixedSize(fenetre.size());
}

namespace {

// No screen is wider or taller than this: a rectangle that is was made of
// nonsense (an output of scale 0 gives one whose far edge is INT_MAX).
constexpr qint64 plusGrandCote = 1 << 20;

// Where a window of that size sits centred on the screen, in 64 bits since the
// screen's edges may be anywhere in int; none when the screen's rectangle is
// empty or absurd: the window system then places the window.
std::optional<QPoint> coinCentre(const QRect& ecran, const QSize& taille)
{
    const qint64 largeur = qint64(ecran.right()) - ecran.left() + 1;
    const qint64 hauteur = qint64(ecran.bottom()) - ecran.top() + 1;
    if (largeur <= 0 || hauteur <= 0 || largeur > plusGrandCote || hauteur > plusGrandCote)
        return {};
    const qint64 x = ecran.left() + (largeur - taille.width()) / 2;
    const qint64 y = ecran.top() + (hauteur - taille.height()) / 2;
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()
        || y < std::numeric_limits<int>::min() || y > std::numeric_limits<int>::max())
        return {};
    return QPoint(int(x), int(y));
}

} // namespace

void montrer(QWidget& fenetre)
{
    fenetre.show();
    if (fenetre.isMinimized())
        return;
    fenetre.raise();
    fenetre.activateWindow();
}

PlacementInitial::PlacementInitial(QWidget& fenetre, std::optional<QSize> tailleExterieure)
    : QObject(&fenetre), fenetre_(fenetre), tailleExterieure_(tailleExterieure)
{
    fenetre.installEventFilter(this);
    attente_.setInterval(10);
    connect(&attente_, &QTimer::timeout, this, &PlacementInitial::guetterLeCadre);
}

bool PlacementInitial::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == &fenetre_ && evenement->type() == QEvent::Show && !montree_) {
        montree_ = true;
        placer();
        attente_.start();
    }
    return false;
}

void PlacementInitial::guetterLeCadre()
{
    // While the window manager reparents the window, the margins Qt reports
    // may be partial or even negative: wait until they hold still.
    const QMargins m = marges();
    const bool plausible = !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0
                           && m.bottom() >= 0;
    const bool cadreConnu = plausible && m == dernieresMarges_;
    dernieresMarges_ = m;
    if (cadreConnu)
        placer();
    // Without a window manager no frame ever comes: give up after three seconds.
    if (cadreConnu || ++essais_ > 300) {
        attente_.stop();
        deleteLater(); // placed for good: later showings keep the place
    }
}

// Asked of the window system each time: the widget's own copy of the frame
// is only refreshed by later moves and resizes.
QMargins PlacementInitial::marges() const
{
    const QWindow* fenetre = fenetre_.windowHandle();
    return fenetre ? fenetre->frameMargins() : QMargins();
}

void PlacementInitial::placer()
{
    const QMargins m = marges();
    const QSize cadre(m.left() + m.right(), m.top() + m.bottom());
    if (tailleExterieure_)
        fenetre_.resize(*tailleExterieure_ - cadre);
    const QScreen* ecran = fenetre_.screen();
    if (!ecran)
        return;
    const std::optional<QPoint> coin = coinCentre(ecran->geometry(), fenetre_.size() + cadre);
    if (!coin)
        return;
    if (m.isNull())
        fenetre_.move(*coin); // not framed yet: the window is placed as it is
    else
        fenetre_.windowHandle()->setFramePosition(*coin);
}

} // namespace ui
