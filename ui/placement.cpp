#include "placement.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

QRect rectangleCentre(const QRect& ecran, const QSize& taille)
{
    return QRect(ecran.x() + (ecran.width() - taille.width()) / 2,
                 ecran.y() + (ecran.height() - taille.height()) / 2, taille.width(), taille.height());
}

// Places a top-level window once: centred at its first showing, then again
// as soon as the window manager has framed it and its outer size is known
// (the frame arrives a few milliseconds after the window is mapped).
class PlacementInitial final : public QObject {
public:
    PlacementInitial(QWidget& fenetre, std::optional<QSize> tailleExterieure)
        : QObject(&fenetre), fenetre_(fenetre), tailleExterieure_(tailleExterieure)
    {
        setObjectName(QStringLiteral("placementInitial"));
        fenetre.installEventFilter(this);
        attente_.setInterval(10);
        connect(&attente_, &QTimer::timeout, this, &PlacementInitial::guetterLeCadre);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (objet == &fenetre_ && evenement->type() == QEvent::Show && !montree_) {
            montree_ = true;
            placer();
            attente_.start();
        }
        return false;
    }

private:
    void guetterLeCadre()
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

    // Asked of the window system each time: the widget's own copy of the
    // frame is only refreshed by later moves and resizes.
    QMargins marges() const
    {
        const QWindow* fenetre = fenetre_.windowHandle();
        return fenetre ? fenetre->frameMargins() : QMargins();
    }

    void placer()
    {
        const QMargins m = marges();
        const QSize cadre(m.left() + m.right(), m.top() + m.bottom());
        if (tailleExterieure_)
            fenetre_.resize(*tailleExterieure_ - cadre);
        const QScreen* ecran = fenetre_.screen();
        if (!ecran)
            return;
        const QPoint coin = rectangleCentre(ecran->geometry(), fenetre_.size() + cadre).topLeft();
        if (m.isNull())
            fenetre_.move(coin); // not framed yet: the window is placed as it is
        else
            fenetre_.windowHandle()->setFramePosition(coin);
    }

    QWidget& fenetre_;
    std::optional<QSize> tailleExterieure_;
    QTimer attente_;
    QMargins dernieresMarges_;
    int essais_ = 0;
    bool montree_ = false;
};

// The work a window leaves for its first polish, run once.
class FinitionDifferee final : public QObject {
public:
    FinitionDifferee(QWidget& fenetre, std::function<void()> travail)
        : QObject(&fenetre), fenetre_(fenetre), travail_(std::move(travail))
    {
        setObjectName(nomDeLaFinition());
        fenetre.installEventFilter(this);
    }

    static QString nomDeLaFinition() { return QStringLiteral("finitionDifferee"); }

    void finir()
    {
        if (!travail_)
            return;
        // Taken first: whatever the work causes (an accessibility query, a
        // polish) must not run it a second time.
        const std::function<void()> travail = std::move(travail_);
        travail_ = nullptr;
        setObjectName(QString());
        fenetre_.removeEventFilter(this);
        travail();
        deleteLater();
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (objet != &fenetre_)
            return false;
        // Every new widget posts itself a request to be polished, handled at
        // the first turn of the event loop: the window waits for show().
        if (evenement->type() == QEvent::PolishRequest)
            return true;
        // The window's own Polish comes before its children's, and before
        // the layout, the creation of its native window and its first paint.
        if (evenement->type() == QEvent::Polish)
            finir();
        return false;
    }

private:
    QWidget& fenetre_;
    std::function<void()> travail_;
};

// A screen reader may ask about a window it is told of, shown or not (the
// size of a picture, say): once one listens, every window is finished.
class FinirPourLeLecteur final : public QObject, public QAccessible::ActivationObserver {
public:
    explicit FinirPourLeLecteur(QObject* application) : QObject(application)
    {
        setObjectName(QStringLiteral("finirPourLeLecteur"));
        QAccessible::installActivationObserver(this);
    }
    ~FinirPourLeLecteur() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool actif) override
    {
        if (!actif)
            return;
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            finirMaintenant(*fenetre);
    }
};

} // namespace

void finirAuPremierPolissage(QWidget& fenetre, std::function<void()> travail)
{
    // Tied to the application, which outlives every window.
    if (!qApp->findChild<QObject*>(QStringLiteral("finirPourLeLecteur"), Qt::FindDirectChildrenOnly))
        new FinirPourLeLecteur(qApp);
    auto* finition = new FinitionDifferee(fenetre, std::move(travail));
    if (fenetre.testAttribute(Qt::WA_WState_Polished) || QAccessible::isActive())
        finition->finir();
}

void finirMaintenant(QWidget& fenetre)
{
    // Only a FinitionDifferee carries that name.
    if (QObject* finition = fenetre.findChild<QObject*>(FinitionDifferee::nomDeLaFinition(),
                                                        Qt::FindDirectChildrenOnly))
        static_cast<FinitionDifferee*>(finition)->finir();
}

void montrer(QWidget& fenetre)
{
    fenetre.show();
    if (fenetre.isMinimized())
        return;
    fenetre.raise();
    fenetre.activateWindow();
}

void centrerALaPremiereApparition(QWidget& fenetre, std::optional<QSize> tailleExterieure)
{
    new PlacementInitial(fenetre, tailleExterieure);
}

bool placementTermine(const QWidget& fenetre)
{
    return !fenetre.findChild<QObject*>(QStringLiteral("placementInitial"), Qt::FindDirectChildrenOnly);
}

} // namespace ui
