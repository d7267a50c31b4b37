/*
 * Draws a title bar and a border inside a window and makes them work like a window manager's.
 * Dressing a window sets margins aside, then adds two children: a bar widget that draws the title
 * and answers clicks, and an event filter that keeps the bar at full width, paints the border and
 * turns presses on the edges into resize requests. Moves and resizes go through a shared request
 * object; closing, maximising and minimising act on the window directly. Flags and size limits
 * must be set before dressing, since the bar picks its boxes once, when built.
 */
#include "barre_de_titre.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

constexpr int hauteurDeLaBarre = 30;
constexpr int bordure = 4;  // wide enough to take hold of, for a resize
constexpr int tailleDUneCase = 24;
constexpr int ecartDesCases = 4;
const QColor couleurDuTrait(0x2e, 0x34, 0x36);
const QColor couleurInactive(0x91, 0x96, 0x98);
const QColor fondActif(0xe8, 0xe8, 0xe7);
const QColor fondInactif(0xf4, 0xf4, 0xf3);
const QColor couleurDeLaBordure(0xb6, 0xb6, 0xb3);

using Case = CaseDeTitre;

// A window fixed in one direction only still counts as resizable: the two sizes differ as soon as
// one dimension does.
bool redimensionnable(const QWidget& fenetre) { return fenetre.minimumSize() != fenetre.maximumSize(); }

class BarreDeTitre final : public QWidget {
public:
    BarreDeTitre(QWidget& fenetre, DemandesAuSysteme& demandes)
        : QWidget(&fenetre), fenetre_(fenetre), demandes_(demandes), cases_(casesDeTitre(fenetre))
    {
        setObjectName(QStringLiteral("barreDeTitre"));
        // Qt no longer erases the background first, so paintEvent must go on filling the whole
        // rectangle.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter peintre(this);
        const bool active = fenetre_.isActiveWindow();
        peintre.fillRect(rect(), active ? fondActif : fondInactif);
        peintre.setPen(couleurDeLaBordure);
        peintre.drawLine(0, height() - 1, width() - 1, height() - 1);
        QFont police = font();
        police.setBold(true);
        peintre.setFont(police);
        peintre.setPen(active ? couleurDuTrait : couleurInactive);
        // Taken off both sides, though the boxes are only on the right, so that the title stays
        // centred on the bar. Three boxes reserve 3 * (24 + 4) + 4 = 88 pixels, which leaves 224
        // for the title of a 400-pixel bar.
        const int reserve = static_cast<int>(cases_.size()) * (tailleDUneCase + ecartDesCases) + ecartDesCases;
        peintre.drawText(rect().adjusted(reserve, 0, -reserve, 0), Qt::AlignCenter,
                         peintre.fontMetrics().elidedText(fenetre_.windowTitle(), Qt::ElideRight,
                                                          width() - 2 * reserve));
        for (std::size_t i = 0; i < cases_.size(); ++i)
            dessinerCase(peintre, cases_[i], rectangleDeLaCase(i), active);
    }

    void mousePressEvent(QMouseEvent* evenement) override
    {
        if (evenement->button() != Qt::LeftButton)
            return;
        enfoncee_ = caseSous(evenement->position().toPoint());
        if (enfoncee_ < 0)
            demandes_.deplacer(fenetre_);
    }

    void mouseReleaseEvent(QMouseEvent* evenement) override
    {
        const int relachee = caseSous(evenement->position().toPoint());
        // Sliding off the box before letting go cancels the click. The test for a negative rank
        // keeps a release outside the boxes, where both values may be -1, from indexing the list.
        if (evenement->button() == Qt::LeftButton && relachee >= 0 && relachee == enfoncee_)
            actionner(cases_[static_cast<std::size_t>(relachee)]);
        enfoncee_ = -1;
    }

    void mouseDoubleClickEvent(QMouseEvent* evenement) override
    {
        // Qt sends the second press of a double click here, not to mousePressEvent, so enfoncee_
        // stays -1 and the release that follows triggers no box.
        if (evenement->button() == Qt::LeftButton && caseSous(evenement->position().toPoint()) < 0
            && std::find(cases_.begin(), cases_.end(), Case::Agrandir) != cases_.end())
            actionner(Case::Agrandir);
    }

    // The window passes its activation on to its children.
    bool event(QEvent* evenement) override
    {
        if (evenement->type() == QEvent::WindowActivate || evenement->type() == QEvent::WindowDeactivate)
            update();
        return QWidget::event(evenement);
    }

private:
    QRect rectangleDeLaCase(std::size_t rang) const
    {
        // Rank 0 is the rightmost box. On a 400-pixel bar it spans x from 372 to 395, and rank 1
        // starts at 344, leaving 4 pixels between them.
        const int droite = width() - ecartDesCases - static_cast<int>(rang) * (tailleDUneCase + ecartDesCases);
        return QRect(droite - tailleDUneCase, (height() - tailleDUneCase) / 2, tailleDUneCase, tailleDUneCase);
    }

    int caseSous(const QPoint& point) const
    {
        for (std::size_t i = 0; i < cases_.size(); ++i) {
            if (rectangleDeLaCase(i).contains(point))
                return static_cast<int>(i);
        }
        // The gaps around the boxes belong to the bar: a left press there asks for a move.
        return -1;
    }

    static void dessinerCase(QPainter& peintre, Case laCase, const QRect& rectangle, bool active)
    {
        peintre.save();
        peintre.setRenderHint(QPainter::Antialiasing);
        QPen trait(active ? couleurDuTrait : couleurInactive, 1.5);
        peintre.setPen(trait);
        // Leaves an 8 by 8 square in the middle of the 24-pixel box.
        const QRectF glyphe = QRectF(rectangle).adjusted(8, 8, -8, -8);
        switch (laCase) {
        case Case::Fermer:
            peintre.drawLine(glyphe.topLeft(), glyphe.bottomRight());
            peintre.drawLine(glyphe.topRight(), glyphe.bottomLeft());
            break;
        case Case::Agrandir:
            peintre.drawRect(glyphe);
            break;
        case Case::Reduire:
            peintre.drawLine(glyphe.bottomLeft(), glyphe.bottomRight());
            break;
        }
        peintre.restore();
    }

    void actionner(Case laCase)
    {
        switch (laCase) {
        case Case::Fermer:
            fenetre_.close();
            break;
        case Case::Agrandir:
            // Flips the maximised bit alone, keeping the other state bits.
            fenetre_.setWindowState(fenetre_.windowState() ^ Qt::WindowMaximized);
            break;
        case Case::Reduire:
            fenetre_.showMinimized();
            break;
        }
    }

    QWidget& fenetre_;
    DemandesAuSysteme& demandes_;
    std::vector<Case> cases_;
    // Rank of the box under the last left press, or -1 for none.
    int enfoncee_ = -1;
};

// The window's border: painted, and a handle to resize it by.
class Bordure final : public QObject {
public:
    Bordure(QWidget& fenetre, BarreDeTitre& barre, DemandesAuSysteme& demandes)
        : QObject(&fenetre), fenetre_(fenetre), barre_(barre), demandes_(demandes)
    {
        fenetre.installEventFilter(this);
        // Without tracking, moves would arrive only with a button held, and the cursor would not
        // change on hover.
        fenetre.setMouseTracking(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        switch (evenement->type()) {
        case QEvent::Resize:
            barre_.setGeometry(0, 0, fenetre_.width(), hauteurDeLaBarre);
            break;
        case QEvent::WindowTitleChange:
            barre_.update();
            break;
        case QEvent::Paint: {
            QPainter peintre(&fenetre_);
            peintre.setPen(couleurDeLaBordure);
            // Painted before the window's own paintEvent. A one-pixel outline reaches one pixel
            // past the rectangle's size, hence the -1 that keeps the right and bottom lines
            // inside.
            peintre.drawRect(fenetre_.rect().adjusted(0, 0, -1, -1));
            break;
        }
        case QEvent::MouseMove:
            fenetre_.setCursor(curseur(bords(static_cast<QMouseEvent*>(evenement)->position().toPoint())));
            break;
        case QEvent::MouseButtonPress: {
            const auto* clic = static_cast<QMouseEvent*>(evenement);
            const Qt::Edges cotes = bords(clic->position().toPoint());
            // A granted request consumes the press; a refused one lets it go on to the window.
            if (clic->button() == Qt::LeftButton && cotes)
                return demandes_.redimensionner(fenetre_, cotes);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // Two edges together mean a corner: in a 400 by 300 window, the point (398, 297) gives right
    // and bottom, as 398 >= 396 and 297 >= 296. A window of fixed size has no edges to hold.
    Qt::Edges bords(const QPoint& point) const
    {
        if (!redimensionnable(fenetre_))
            return {};
        Qt::Edges cotes;
        if (point.x() < bordure)
            cotes |= Qt::LeftEdge;
        if (point.x() >= fenetre_.width() - bordure)
            cotes |= Qt::RightEdge;
        if (point.y() < bordure)
            cotes |= Qt::TopEdge;
        if (point.y() >= fenetre_.height() - bordure)
            cotes |= Qt::BottomEdge;
        return cotes;
    }

    static Qt::CursorShape curseur(Qt::Edges cotes)
    {
        // Corners are tested first, because the test for left or right below would match them too.
        if (cotes == (Qt::LeftEdge | Qt::TopEdge) || cotes == (Qt::RightEdge | Qt::BottomEdge))
            return Qt::SizeFDiagCursor;
        if (cotes == (Qt::RightEdge | Qt::TopEdge) || cotes == (Qt::LeftEdge | Qt::BottomEdge))
            return Qt::SizeBDiagCursor;
        if (cotes & (Qt::LeftEdge | Qt::RightEdge))
            return Qt::SizeHorCursor;
        return cotes ? Qt::SizeVerCursor : Qt::ArrowCursor;
    }

    QWidget& fenetre_;
    BarreDeTitre& barre_;
    DemandesAuSysteme& demandes_;
};

// The requests as Qt passes them on to the compositor.
class DemandesDeQt final : public DemandesAuSysteme {
public:
    // The QWindow may not exist yet, before the window is first shown for instance; the request
    // then counts as refused.
    bool deplacer(QWidget& fenetre) override { return fenetre.windowHandle() && fenetre.windowHandle()->startSystemMove(); }
    bool redimensionner(QWidget& fenetre, Qt::Edges cotes) override
    {
        return fenetre.windowHandle() && fenetre.windowHandle()->startSystemResize(cotes);
    }
};

} // namespace

std::vector<CaseDeTitre> casesDeTitre(const QWidget& fenetre)
{
    const Qt::WindowFlags drapeaux = fenetre.windowFlags();
    std::vector<Case> cases{Case::Fermer};
    const bool personnalisee = drapeaux.testFlag(Qt::CustomizeWindowHint);
    // The whole type is compared, since Qt::Tool also contains the bits of Qt::Dialog.
    const bool dialogue = (drapeaux & Qt::WindowType_Mask) == Qt::Dialog;
    // Under CustomizeWindowHint the flags alone decide, even for a dialog or a fixed size. The
    // order of insertion sets the place on the bar, so a fixed-size plain window has minimise
    // right beside close.
    if (personnalisee ? drapeaux.testFlag(Qt::WindowMaximizeButtonHint) : !dialogue && redimensionnable(fenetre))
        cases.push_back(Case::Agrandir);
    if (personnalisee ? drapeaux.testFlag(Qt::WindowMinimizeButtonHint) : !dialogue)
        cases.push_back(Case::Reduire);
    return cases;
}

void habiller(QWidget& fenetre)
{
    // Shared by the windows dressed this way and kept until the program ends, as the bars and
    // borders hold a reference to it.
    static DemandesDeQt demandesDeQt;
    habiller(fenetre, demandesDeQt);
}

void habiller(QWidget& fenetre, DemandesAuSysteme& demandes)
{
    // Read before the window changes, so the growth below counts from the content's size: 640 by
    // 480 becomes 648 by 514.
    const QSize contenu = fenetre.size();
    fenetre.setContentsMargins(bordure, hauteurDeLaBarre, bordure, bordure);
    auto* barre = new BarreDeTitre(fenetre, demandes);
    new Bordure(fenetre, *barre, demandes);
    // A hidden window gets its Resize event only once shown, so the bar is given its place now.
    barre->setGeometry(0, 0, fenetre.width(), hauteurDeLaBarre);
    fenetre.resize(contenu + QSize(2 * bordure, hauteurDeLaBarre + bordure));
}

void habiller(QWidget& fenetre, BarresDeTitre barresDeTitre)
{
    if (barresDeTitre == BarresDeTitre::duJeu)
        habiller(fenetre);
}

} // namespace ui
