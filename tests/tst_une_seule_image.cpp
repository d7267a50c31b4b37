/*
 * Presses a real button by mouse or Space, releases it, and checks whether it was painted inside
 * the release call or only later, from the event loop. relache_data supplies the cases and relache
 * runs once per row. Temoin filters installed between press and release record what the button and
 * its parent receive, so the first checks must come before events are processed again.
 */
#include "une_seule_image.h"

#include <QEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// Counts a widget's paint events, and whether it receives a given event.
class Temoin final : public QObject {
public:
    explicit Temoin(QWidget& widget) { widget.installEventFilter(this); }
    int peintures = 0;
    bool relacheRecue = false;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint)
            ++peintures;
        if (evenement->type() == QEvent::MouseButtonRelease)
            relacheRecue = true;
        // Lets the event go on: returning true would keep the button from painting or clicking.
        return false;
    }
};

enum class Geste { clicSouris, espace, relacheAilleurs };

} // namespace

class TestUneSeuleImage : public QObject {
    Q_OBJECT

private slots:
    void relache_data();
    void relache();
};

void TestUneSeuleImage::relache_data()
{
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<bool>("suivi");
    QTest::addColumn<int>("clics");
    QTest::addColumn<bool>("peintDansLaRelache");
    QTest::addColumn<bool>("relacheAuParent");
    QTest::newRow("a click repaints the button with the move, not during the release")
        << Geste::clicSouris << true << 1 << false << false;
    QTest::newRow("Space released repaints the button with the move") << Geste::espace << true << 1 << false << false;
    QTest::newRow("a release away from the button clicks nothing and goes on to its parent")
        << Geste::relacheAilleurs << true << 0 << false << true;
    // The control row: without suivi the paint must fall inside the release, which shows that
    // Temoin can see one there.
    QTest::newRow("Qt alone repaints the button during the release") << Geste::clicSouris << false << 1 << true
                                                                       << false;
}

void TestUneSeuleImage::relache()
{
    QFETCH(Geste, geste);
    QFETCH(bool, suivi);
    QFETCH(int, clics);
    QFETCH(bool, peintDansLaRelache);
    QFETCH(bool, relacheAuParent);

    QWidget fenetre;
    fenetre.resize(300, 200);
    auto* bouton = new QPushButton(QStringLiteral("le 1 vers le 2 ==>"), &fenetre);
    bouton->setGeometry(20, 20, 150, 25);
    if (suivi)
        ui::repeindreAvecLeCoup(*bouton);
    QSignalSpy clique(bouton, &QPushButton::clicked);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

    const QPoint dessus = bouton->rect().center();
    if (geste == Geste::espace) {
        bouton->setFocus();
        QTest::keyPress(bouton, Qt::Key_Space);
    } else {
        QTest::mousePress(bouton, Qt::LeftButton, {}, dessus);
    }
    QVERIFY(bouton->isDown());
    QCoreApplication::processEvents(); // the press's own repaints done
    // Installed only after the press is painted, so peintures starts at 0 for the release.
    Temoin temoinDuBouton(*bouton);
    Temoin temoinDuParent(fenetre);
    // The last case uses the button's coordinates: x = 150 + 40 = 190 is past its right edge, so
    // it comes up without a click and ignores the release, which Qt then offers to the parent.
    if (geste == Geste::espace)
        QTest::keyRelease(bouton, Qt::Key_Space);
    else if (geste == Geste::clicSouris)
        QTest::mouseRelease(bouton, Qt::LeftButton, {}, dessus);
    else
        QTest::mouseRelease(bouton, Qt::LeftButton, {}, QPoint(bouton->width() + 40, dessus.y()));
    QCOMPARE(temoinDuBouton.peintures > 0, peintDansLaRelache);
    QCOMPARE(clique.count(), clics);
    QCOMPARE(temoinDuParent.relacheRecue, relacheAuParent);
    QVERIFY(!bouton->isDown());
    // A widget with updates disabled gets no paint events, so the wait below would run out.
    QVERIFY(bouton->updatesEnabled());
    // The button is painted up again in the next frame, with whatever else changed.
    QTRY_VERIFY_WITH_TIMEOUT(temoinDuBouton.peintures > 0, 60000);
}

QTEST_MAIN(TestUneSeuleImage)
#include "tst_une_seule_image.moc"
