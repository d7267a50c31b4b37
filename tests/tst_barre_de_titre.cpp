// The title bar and border the game draws on a Wayland compositor that draws
// none, offscreen: the size a window grows by, the boxes' hit areas, and what
// a press, a release or a double click on the bar or the border asks of the
// window or of the window system. What only a compositor shows (the move
// itself, the boxes' pixels) is left to the real sessions.

#include "constat.h"
#include "textes.h"

#include "barre_de_titre.h"
#include "fenetres.h"
#include "titre.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QtTest>

#include <memory>

namespace {

// Records what the bar and the border ask of the window system, in order.
class DemandesEnregistrees final : public ui::DemandesAuSysteme {
public:
    bool deplacer(QWidget&) override
    {
        faites << QStringLiteral("move");
        return true;
    }
    bool redimensionner(QWidget&, Qt::Edges cotes) override
    {
        QStringList noms;
        const std::pair<Qt::Edge, const char*> tous[] = {
            {Qt::LeftEdge, "left"}, {Qt::TopEdge, "top"}, {Qt::RightEdge, "right"}, {Qt::BottomEdge, "bottom"}};
        for (const auto& [cote, nom] : tous) {
            if (cotes.testFlag(cote))
                noms << QLatin1String(nom);
        }
        faites << QStringLiteral("resize ") + noms.join(QLatin1Char('+'));
        return true;
    }
    QStringList faites;
};

// What a gesture did: the requests made, then what became of the window.
QString bilan(const DemandesEnregistrees& demandes, const QWidget& fenetre)
{
    QStringList faits = demandes.faites;
    if (!fenetre.isVisible())
        faits << QStringLiteral("closed");
    if (fenetre.windowState().testFlag(Qt::WindowMaximized))
        faits << QStringLiteral("maximised");
    if (fenetre.windowState().testFlag(Qt::WindowMinimized))
        faits << QStringLiteral("minimised");
    return faits.isEmpty() ? QStringLiteral("nothing") : faits.join(QStringLiteral(", "));
}

enum class Geste { clic, appui, glisse, double_ };

// The points the rows name, in the dressed window's coordinates: a negative
// x counts from its right edge, a negative y from its bottom edge.
QPoint dansLaFenetre(const QWidget& fenetre, QPoint point)
{
    return {point.x() < 0 ? fenetre.width() + point.x() : point.x(),
            point.y() < 0 ? fenetre.height() + point.y() : point.y()};
}

// The event goes where Qt would deliver it: to the bar over its strip, to the
// window (and so to its border's filter) elsewhere.
void envoyer(QWidget& fenetre, QEvent::Type type, QPoint point, Qt::MouseButton bouton)
{
    QWidget* cible = fenetre.childAt(point);
    if (!cible)
        cible = &fenetre;
    const QPointF local = cible->mapFrom(&fenetre, QPointF(point));
    const Qt::MouseButtons tenus = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(bouton);
    QMouseEvent evenement(type, local, cible->mapToGlobal(local), bouton, tenus, Qt::NoModifier);
    QApplication::sendEvent(cible, &evenement);
}

void faire(QWidget& fenetre, Geste geste, QPoint depart, QPoint arrivee, Qt::MouseButton bouton)
{
    switch (geste) {
    case Geste::clic:
        envoyer(fenetre, QEvent::MouseButtonPress, depart, bouton);
        envoyer(fenetre, QEvent::MouseButtonRelease, depart, bouton);
        break;
    case Geste::appui:
        envoyer(fenetre, QEvent::MouseButtonPress, depart, bouton);
        break;
    case Geste::glisse:
        envoyer(fenetre, QEvent::MouseButtonPress, depart, bouton);
        envoyer(fenetre, QEvent::MouseButtonRelease, arrivee, bouton);
        break;
    case Geste::double_:
        envoyer(fenetre, QEvent::MouseButtonDblClick, depart, bouton);
        break;
    }
}

// Counts the mouse presses that reach the window itself, past the filters
// installed after this one (the border's among them).
class PressionsRecues final : public QObject {
public:
    explicit PressionsRecues(QWidget& fenetre) : QObject(&fenetre) { fenetre.installEventFilter(this); }
    int nombre = 0;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        nombre += evenement->type() == QEvent::MouseButtonPress;
        return false;
    }
};

// A window of the kind the game dresses, 300 x 200 before its bar; what
// presses reach it past its border is counted when asked.
std::unique_ptr<QWidget> fenetreHabillee(bool tailleFixe, DemandesEnregistrees& demandes,
                                         PressionsRecues** pressions = nullptr)
{
    auto fenetre = std::make_unique<QWidget>();
    fenetre->setWindowTitle(QStringLiteral("Fenêtre"));
    if (tailleFixe)
        fenetre->setFixedSize(300, 200);
    else
        fenetre->resize(300, 200);
    if (pressions)
        *pressions = new PressionsRecues(*fenetre);
    ui::habiller(*fenetre, demandes);
    return fenetre;
}

// The centres of the boxes, from the right: 24 px boxes 4 px apart, 4 px in
// from the window's right edge, in the middle of the 30 px bar.
constexpr QPoint caseFermer(-16, 15);
constexpr QPoint caseAgrandir(-44, 15);
constexpr QPoint caseReduire(-72, 15);
constexpr QPoint entreFermerEtAgrandir(-30, 15);
constexpr QPoint surLaBarre(100, 15);
constexpr QPoint horsDesCases(-16, 1);  // above the close box, still on the bar

} // namespace

Q_DECLARE_METATYPE(Geste)
Q_DECLARE_METATYPE(ui::BarresDeTitre)

class TestBarreDeTitre : public QObject {
    Q_OBJECT

private slots:
    void tailleGagnee_data();
    void tailleGagnee();
    void gestes_data();
    void gestes();
    void curseurs_data();
    void curseurs();
    void largeurSuivie();
    void pressionSurLaBordure_data();
    void pressionSurLaBordure();
    void systemeOuvertHorsDeWayland_data();
    void systemeOuvertHorsDeWayland();
    void casesDeTitre_data();
    void casesDeTitre();
    void titreApplication_data();
    void titreApplication();
};

// As built, the window keeps its content's size and grows by the bar (30 px)
// above and the border (4 px) around, for each window the game dresses, and
// only when the game draws the bars.
void TestBarreDeTitre::tailleGagnee_data()
{
    QTest::addColumn<ui::BarresDeTitre>("barresDeTitre");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QSize>("croissance");
    QTest::newRow("the board, bars of the game's") << ui::BarresDeTitre::duJeu << "principale" << QSize(8, 34);
    QTest::newRow("the help, bars of the game's") << ui::BarresDeTitre::duJeu << "aide" << QSize(8, 34);
    QTest::newRow("the board, bars of the system's") << ui::BarresDeTitre::duSysteme << "principale" << QSize(0, 0);
    QTest::newRow("the help, bars of the system's") << ui::BarresDeTitre::duSysteme << "aide" << QSize(0, 0);
}

void TestBarreDeTitre::tailleGagnee()
{
    QFETCH(ui::BarresDeTitre, barresDeTitre);
    QFETCH(QString, nom);
    QFETCH(QSize, croissance);
    const Fenetres nues;
    const QSize avant = (nom == "aide" ? static_cast<const QWidget&>(nues.aide) : nues.principale).size();
    Fenetres fenetres(ui::SystemeDeFenetres{.barresDeTitre = barresDeTitre});
    QWidget& fenetre = nom == "aide" ? static_cast<QWidget&>(fenetres.aide) : fenetres.principale;
    QCOMPARE(fenetre.size(), avant + croissance);
    // Shown, the bar spans the window, whatever size its placement gives it.
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre, attenteMs));
    const auto* barre = fenetre.findChild<QWidget*>(QStringLiteral("barreDeTitre"), Qt::FindDirectChildrenOnly);
    QCOMPARE(barre != nullptr, barresDeTitre == ui::BarresDeTitre::duJeu);
    if (barre) {
        QCOMPARE(fenetre.contentsMargins(), QMargins(4, 30, 4, 4));
        QCOMPARE(barre->geometry(), QRect(0, 0, fenetre.width(), 30));
    }
}

void TestBarreDeTitre::gestes_data()
{
    QTest::addColumn<bool>("tailleFixe");
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<QPoint>("depart");
    QTest::addColumn<QPoint>("arrivee");
    QTest::addColumn<Qt::MouseButton>("bouton");
    QTest::addColumn<QString>("attendu");
    const QPoint nulle;
    const auto gauche = Qt::LeftButton;
    QTest::newRow("a click on the close box closes the window")
        << false << Geste::clic << caseFermer << nulle << gauche << "closed";
    QTest::newRow("a click on the maximise box maximises the window")
        << false << Geste::clic << caseAgrandir << nulle << gauche << "maximised";
    QTest::newRow("a click on the minimise box minimises the window")
        << false << Geste::clic << caseReduire << nulle << gauche << "minimised";
    QTest::newRow("a fixed window's second box is the minimise box")
        << true << Geste::clic << caseAgrandir << nulle << gauche << "minimised";
    QTest::newRow("a press on a box released on another does nothing")
        << false << Geste::glisse << caseFermer << caseAgrandir << gauche << "nothing";
    QTest::newRow("a press on a box released off it does nothing")
        << false << Geste::glisse << caseFermer << surLaBarre << gauche << "nothing";
    QTest::newRow("a right click on the close box does nothing")
        << false << Geste::clic << caseFermer << nulle << Qt::RightButton << "nothing";
    QTest::newRow("a press on the bar asks to move the window")
        << false << Geste::appui << surLaBarre << nulle << gauche << "move";
    QTest::newRow("a press between two boxes asks to move the window")
        << false << Geste::appui << entreFermerEtAgrandir << nulle << gauche << "move";
    QTest::newRow("a press above a box, on the bar, asks to move the window")
        << false << Geste::appui << horsDesCases << nulle << gauche << "move";
    QTest::newRow("a press on a fixed window's bar asks to move it")
        << true << Geste::appui << surLaBarre << nulle << gauche << "move";
    QTest::newRow("a right press on the bar asks nothing")
        << false << Geste::appui << surLaBarre << nulle << Qt::RightButton << "nothing";
    QTest::newRow("a double click on the bar maximises a window with a maximise box")
        << false << Geste::double_ << surLaBarre << nulle << gauche << "maximised";
    QTest::newRow("a double click on a fixed window's bar does nothing")
        << true << Geste::double_ << surLaBarre << nulle << gauche << "nothing";
    QTest::newRow("a double click on a box does not maximise")
        << false << Geste::double_ << caseFermer << nulle << gauche << "nothing";
    QTest::newRow("a right double click on the bar does nothing")
        << false << Geste::double_ << surLaBarre << nulle << Qt::RightButton << "nothing";
    QTest::newRow("a press on the left border asks to resize by the left edge")
        << false << Geste::appui << QPoint(1, 100) << nulle << gauche << "resize left";
    QTest::newRow("a press on the right border asks to resize by the right edge")
        << false << Geste::appui << QPoint(-1, 100) << nulle << gauche << "resize right";
    QTest::newRow("a press on the bottom border asks to resize by the bottom edge")
        << false << Geste::appui << QPoint(150, -1) << nulle << gauche << "resize bottom";
    QTest::newRow("a press in the bottom-right corner asks to resize by both edges")
        << false << Geste::appui << QPoint(-2, -2) << nulle << gauche << "resize right+bottom";
    QTest::newRow("a press in the bottom-left corner asks to resize by both edges")
        << false << Geste::appui << QPoint(3, -4) << nulle << gauche << "resize left+bottom";
    QTest::newRow("a press just inside the border asks nothing")
        << false << Geste::appui << QPoint(4, 100) << nulle << gauche << "nothing";
    QTest::newRow("a press on a fixed window's border asks nothing")
        << true << Geste::appui << QPoint(1, 100) << nulle << gauche << "nothing";
    QTest::newRow("a right press on the border asks nothing")
        << false << Geste::appui << QPoint(1, 100) << nulle << Qt::RightButton << "nothing";
}

void TestBarreDeTitre::gestes()
{
    QFETCH(bool, tailleFixe);
    QFETCH(Geste, geste);
    QFETCH(QPoint, depart);
    QFETCH(QPoint, arrivee);
    QFETCH(Qt::MouseButton, bouton);
    QFETCH(QString, attendu);
    DemandesEnregistrees demandes;
    const auto fenetre = fenetreHabillee(tailleFixe, demandes);
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get(), attenteMs));
    faire(*fenetre, geste, dansLaFenetre(*fenetre, depart), dansLaFenetre(*fenetre, arrivee), bouton);
    QCOMPARE(bilan(demandes, *fenetre), attendu);
}

// The pointer tells where a press would take hold of the border.
void TestBarreDeTitre::curseurs_data()
{
    QTest::addColumn<bool>("tailleFixe");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::CursorShape>("curseur");
    QTest::newRow("left border") << false << QPoint(0, 100) << Qt::SizeHorCursor;
    QTest::newRow("right border") << false << QPoint(-4, 100) << Qt::SizeHorCursor;
    QTest::newRow("bottom border") << false << QPoint(150, -1) << Qt::SizeVerCursor;
    QTest::newRow("bottom-right corner") << false << QPoint(-1, -1) << Qt::SizeFDiagCursor;
    QTest::newRow("bottom-left corner") << false << QPoint(0, -1) << Qt::SizeBDiagCursor;
    QTest::newRow("inside the border") << false << QPoint(150, 100) << Qt::ArrowCursor;
    QTest::newRow("a fixed window's border") << true << QPoint(0, 100) << Qt::ArrowCursor;
}

void TestBarreDeTitre::curseurs()
{
    QFETCH(bool, tailleFixe);
    QFETCH(QPoint, point);
    QFETCH(Qt::CursorShape, curseur);
    DemandesEnregistrees demandes;
    const auto fenetre = fenetreHabillee(tailleFixe, demandes);
    envoyer(*fenetre, QEvent::MouseMove, dansLaFenetre(*fenetre, point), Qt::NoButton);
    QCOMPARE(fenetre->cursor().shape(), curseur);
    QCOMPARE(demandes.faites, QStringList());
}

// The bar spans the window at every width.
void TestBarreDeTitre::largeurSuivie()
{
    DemandesEnregistrees demandes;
    const auto fenetre = fenetreHabillee(false, demandes);
    auto* barre = fenetre->findChild<QWidget*>(QStringLiteral("barreDeTitre"));
    QVERIFY(barre);
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get(), attenteMs));
    QCOMPARE(barre->geometry(), QRect(0, 0, 308, 30));
    fenetre->resize(500, 300);
    QCOMPARE(barre->geometry(), QRect(0, 0, 500, 30));
}

// A press that takes hold of the border is the border's alone: the window
// under it never sees it (the board would otherwise act on it as well).
void TestBarreDeTitre::pressionSurLaBordure_data()
{
    QTest::addColumn<bool>("tailleFixe");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::MouseButton>("bouton");
    QTest::addColumn<int>("recues");
    QTest::newRow("a press on the left border is kept") << false << QPoint(1, 100) << Qt::LeftButton << 0;
    QTest::newRow("a press in a corner is kept") << false << QPoint(-2, -2) << Qt::LeftButton << 0;
    QTest::newRow("a press inside the border goes to the window") << false << QPoint(4, 100) << Qt::LeftButton << 1;
    QTest::newRow("a right press on the border goes to the window") << false << QPoint(1, 100) << Qt::RightButton << 1;
    QTest::newRow("a press on a fixed window's border goes to the window")
        << true << QPoint(1, 100) << Qt::LeftButton << 1;
}

void TestBarreDeTitre::pressionSurLaBordure()
{
    QFETCH(bool, tailleFixe);
    QFETCH(QPoint, point);
    QFETCH(Qt::MouseButton, bouton);
    QFETCH(int, recues);
    DemandesEnregistrees demandes;
    PressionsRecues* pressions = nullptr;
    const auto fenetre = fenetreHabillee(tailleFixe, demandes, &pressions);
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get(), attenteMs));
    envoyer(*fenetre, QEvent::MouseButtonPress, dansLaFenetre(*fenetre, point), bouton);
    QCOMPARE(pressions->nombre, recues);
}

// Offscreen, as on X11, the window system draws the bars, whatever the game
// would draw where nothing else does.
void TestBarreDeTitre::systemeOuvertHorsDeWayland_data()
{
    QTest::addColumn<bool>("barresDuJeu");
    QTest::newRow("the game would draw its bars") << true;
    QTest::newRow("the game would leave them") << false;
}

void TestBarreDeTitre::systemeOuvertHorsDeWayland()
{
    QFETCH(bool, barresDuJeu);
    QVERIFY(!QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    const ui::SystemeDeFenetres systeme = ui::systemeOuvert(barresDuJeu);
    QVERIFY(!systeme.wayland);
    QCOMPARE(systeme.barresDeTitre, ui::BarresDeTitre::duSysteme);
}

// The boxes of the title bars the game draws where nothing else does: those
// each window asks the window manager for on X11.
void TestBarreDeTitre::casesDeTitre_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("cases");
    QTest::newRow("the board: the close box alone") << "principale" << "x";
    QTest::newRow("the help: close, maximise, minimise") << "aide" << "x[]_";
    QTest::newRow("the win box, a dialog: the close box alone") << "" << "x";
}

void TestBarreDeTitre::casesDeTitre()
{
    QFETCH(QString, nom);
    QFETCH(QString, cases);
    const Fenetres fenetres;
    QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("verlume"), QStringLiteral("Bravo"), QMessageBox::Ok);
    const QWidget& cible = nom == "principale" ? static_cast<const QWidget&>(fenetres.principale)
                           : nom == "aide"     ? static_cast<const QWidget&>(fenetres.aide)
                                               : boite;
    QString vues;
    for (ui::CaseDeTitre laCase : ui::casesDeTitre(cible))
        vues += laCase == ui::CaseDeTitre::Fermer ? "x" : laCase == ui::CaseDeTitre::Agrandir ? "[]" : "_";
    QCOMPARE(vues, cases);
}

// The title every window shows in its bar: the program's name as started.
void TestBarreDeTitre::titreApplication_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("titre");

    QTest::newRow("installed program") << "/usr/games/verlume" << "verlume";
    QTest::newRow("capitals after the first") << "/opt/Foo_Bar.exe" << "Foo_bar";
    QTest::newRow("cut at the first dot") << "Jeu.Verlume.bin" << "Jeu";
    QTest::newRow("first kept lower case") << "./vERLUME" << "verlume";
    QTest::newRow("accents lowered") << "/x/ÉTÉ" << "Été";
}

void TestBarreDeTitre::titreApplication()
{
    QFETCH(QString, chemin);
    QFETCH(QString, titre);
    COMPARER_TEXTES(ui::titreApplication(chemin), titre);
}

QTEST_MAIN(TestBarreDeTitre)
#include "tst_barre_de_titre.moc"
