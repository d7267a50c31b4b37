/*
 * Drives the main window's menu with simulated clicks, Alt keys and shortcuts, and checks what the
 * commands do to the game, the other windows and the event loop. init() builds a new set of
 * windows before a test runs and cleanup() destroys it, so no game state passes from one to the
 * next. Rows from the _data() slots name a command, a means and a starting window, which lancer()
 * turns into input events. Tests that expect the program to end post their input with a zero-delay
 * timer and read the status that executerAuPlus() returns.
 */
#include "activation.h"
#include "fenetres_pilotees.h"
#include "textes.h"
#include "victoire.h"

#include "application.h"
#include "placement.h"
#include "fenetres.h"
#include "jeu.h"

#include <QAction>
#include <QDBusConnection>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace {

// QCoreApplication::exec(), ended with status 1 should it still run after
// delaiMs: a guard against a hang that goes with the call. A single-shot timer
// left behind would end the event loop of a later test, a message box's among
// them, on a machine slow enough.
int executerAuPlus(int delaiMs)
{
    QTimer garde;
    garde.setSingleShot(true);
    // Status 1 is what tells a hang from a normal quit, which returns 0; callers compare the
    // result with 0.
    QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    garde.start(delaiMs);
    return QCoreApplication::exec();
}

} // namespace

// QTest calls init() and cleanup() around each data row, not just around each function, so a row
// may play, quit or minimise windows and the next one still starts from new ones.
class TestMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void elements_data();
    void elements();
    void commandes_data();
    void commandes();
    void quitterFermeTout_data();
    void quitterFermeTout();
    void touchesSansEffet_data();
    void touchesSansEffet();
    void qDansLeTexteDAide();
    void majQDansLeTexteDAide();
    void raccourcisBloquesParLeMessage();
    void reinitialiserApresVictoire();
    void aideMinimiseeResteMinimisee();
    void fermerLePlateauAvecLAideOuverte();
    void boutonDeDebordement();
    void barreGardeeMalgreUnMenuGlobal();

private:
    // Found by object name, not by caption, so a change of wording leaves the lookup alone.
    // lancer() turns a null result into a failed Constat.
    QAction* action(const char* nom) const { return enfant<QAction>(fenetres_->principale, nom); }
    QWidget* fenetre(const QString& nom) const;
    void activer(QWidget& fenetre);
    Constat lancer(const QString& commande, const QString& moyen, QWidget& depuis);
    void jouerUnPeu();

    // Held by pointer so that the whole set can be destroyed and built again; null outside the
    // span from init() to cleanup().
    std::unique_ptr<Fenetres> fenetres_;
};

// What a desktop with a global menu bar offers: its registrar on the session
// bus, which Qt asks for once, when it builds its first menu bar.
const QString registreDesMenusGlobaux = QStringLiteral("com.canonical.AppMenu.Registrar");

void TestMenu::initTestCase()
{
    // The name has to be on the bus before init() builds the first window. Without a session bus
    // the step is passed over, and barreGardeeMalgreUnMenuGlobal() skips itself.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        QVERIFY(bus.registerService(registreDesMenusGlobaux));
    ui::preparerApplication(*qApp);
}

void TestMenu::init()
{
    fenetres_ = std::make_unique<Fenetres>();
    // Several tests type into QApplication::focusWidget(), which is null while no window of the
    // program is active.
    activer(fenetres_->principale);
}

// QTest runs this even after a failed check has returned early from the test.
void TestMenu::cleanup() { fenetres_.reset(); }

QWidget* TestMenu::fenetre(const QString& nom) const { return fenetreNommee(*fenetres_, nom); }

void TestMenu::activer(QWidget& fenetre)
{
    ui::montrer(fenetre);
    VERIFIER(activerLaFenetre(fenetre));
}

// Two moves take the counts away from the start: 5 0 3, then 5 3 0 once jar 3 is poured into jar
// 2, then 2 3 3 once jar 1 has filled jar 3. A reset can then be told from a game left alone. The
// checks return from this helper, not from the test that called it.
void TestMenu::jouerUnPeu()
{
    for (const char* nom : {"le3versle2", "le1versle3"}) {
        auto* bouton = enfant<QPushButton>(fenetres_->principale, nom);
        QVERIFY2(bouton, nom);
        QTest::mouseClick(bouton, Qt::LeftButton);
    }
    QCOMPARE(comptes(), QStringLiteral("2 3 3"));
}

// Runs a menu command the way a player would: a click on the menu bar, Alt
// with the access key, or the shortcut typed in the focused widget of `depuis`.
// False when the main window has no such command.
Constat TestMenu::lancer(const QString& commande, const QString& moyen, QWidget& depuis)
{
    QMenuBar* barre = fenetres_->principale.menuBar();
    QAction* a = action(qPrintable(commande));
    if (!a)
        return Constat::faux(QStringLiteral("the menu command ") + commande,
                             QStringLiteral("none in ") + decrireFenetre(&fenetres_->principale));
    if (moyen == "click") {
        // Menu bar entries are not widgets, so the click goes to the bar itself, at the middle of
        // the entry's rectangle. With no submenu behind the entry, which elements() checks, the
        // click alone runs the command.
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(a).center());
    } else if (moyen == "alt") {
        // The key comes from the caption: "&Aide solution" gives Alt+A and "A &propos" gives
        // Alt+P. Only the letter is taken from the sequence, as Alt is passed separately.
        const QKeySequence touche = QKeySequence::mnemonic(a->text());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche[0].key()), Qt::AltModifier);
    } else {
        // A window in which no widget has the focus gets the key itself.
        QWidget* cible = depuis.focusWidget() ? depuis.focusWidget() : &depuis;
        // Just the key is sent, without modifiers, which suits Q and F1. The command must have a
        // shortcut; in elements_data() these are Quitter and aide.
        QTest::keyClick(cible, Qt::Key(a->shortcut()[0].key()));
    }
    // True says that the input was sent, not that the command had its effect; the caller checks
    // that.
    return Constat::vrai();
}

void TestMenu::elements_data()
{
    // The row's name is the action's object name, which elements() reads back with
    // currentDataTag(). An empty raccourci means that the command has none.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("raccourci");

    QTest::newRow("Quitter") << "&Q=>Quitter" << "Q";
    QTest::newRow("Rinitialiserlejeu1") << "&Réinitialiser le jeu" << "";
    QTest::newRow("aide") << "&Aide solution" << "F1";
    QTest::newRow("Apropos1") << "A &propos" << "";
}

void TestMenu::elements()
{
    QFETCH(QString, texte);
    QFETCH(QString, raccourci);

    QAction* a = action(QTest::currentDataTag());
    QVERIFY(a);
    COMPARER_TEXTES(a->text(), texte);
    // An empty string makes an empty key sequence, so this also fails when a command gains a
    // shortcut it should not have.
    QCOMPARE(a->shortcut(), QKeySequence(raccourci));
    QVERIFY(!a->menu());
    // Application-wide context is what lets F1 and Q work from the help, About and result windows,
    // as the rows of commandes() and quitterFermeTout() expect.
    if (!raccourci.isEmpty())
        QCOMPARE(a->shortcutContext(), Qt::ApplicationShortcut);
    const QList<QAction*> ordre = fenetres_->principale.menuBar()->actions();
    const QStringList noms{"Quitter", "Rinitialiserlejeu1", "aide", "Apropos1"};
    // Comparing the sizes catches an extra entry, which the position check of the known four would
    // miss if it stood last.
    QCOMPARE(ordre.size(), noms.size());
    QCOMPARE(ordre.indexOf(a), noms.indexOf(QTest::currentDataTag()));
}

void TestMenu::commandes_data()
{
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("moyen");
    QTest::addColumn<QString>("depuis");

    for (const char* moyen : {"click", "alt"}) {
        QTest::addRow("reset by %s", moyen) << "Rinitialiserlejeu1" << moyen << "la_verlume";
        QTest::addRow("help by %s", moyen) << "aide" << moyen << "la_verlume";
        QTest::addRow("About by %s", moyen) << "Apropos1" << moyen << "la_verlume";
    }
    for (const char* depuis : {"la_verlume", "laide", "Apropo", "formresultat"})
        QTest::addRow("help by F1 from %s", depuis) << "aide" << "shortcut" << depuis;
    // commandes() shows the help window first, as the row's origin, so the click asks for a window
    // already open.
    QTest::newRow("help again while shown") << "aide" << "click" << "laide";
}

void TestMenu::commandes()
{
    QFETCH(QString, commande);
    QFETCH(QString, moyen);
    QFETCH(QString, depuis);

    jouerUnPeu();
    QWidget* origine = fenetre(depuis);
    QVERIFY(origine);
    // The origin is activated first, so that it is open. For a click or an Alt key the main window
    // then takes the active place back, since its menu bar gets the input; for a shortcut the
    // origin stays active.
    if (origine != &fenetres_->principale)
        activer(*origine);
    if (moyen != "shortcut")
        activer(fenetres_->principale);
    VERIFIER(lancer(commande, moyen, *origine));

    if (commande == "Rinitialiserlejeu1") {
        QCOMPARE(comptes(), QStringLiteral("5 0 3"));
        // The label is read as well as the counts: a reset must reach what the player sees.
        auto* compteDu1 = enfant<QLabel>(fenetres_->principale, "Label6");
        QVERIFY(compteDu1);
        COMPARER_TEXTES(compteDu1->text(), QStringLiteral("5"));
        return;
    }
    QCOMPARE(comptes(), QStringLiteral("2 3 3")); // the game is left alone
    // The two windows have different types, so one side is cast to give the conditional a common
    // QWidget pointer.
    QWidget* montree = commande == "aide" ? static_cast<QWidget*>(&fenetres_->aide) : &fenetres_->apropos;
    QVERIFY(montree->isVisible());
    VERIFIER(devenueActive(*montree));
    int aides = 0;
    // topLevelWidgets() lists hidden windows too, so a second help window would be counted even if
    // it were not shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        aides += qobject_cast<Tlaide*>(w) != nullptr;
    QCOMPARE(aides, 1);
}

void TestMenu::quitterFermeTout_data()
{
    QTest::addColumn<QString>("moyen");
    QTest::addColumn<QString>("depuis");

    QTest::newRow("click") << "click" << "la_verlume";
    QTest::newRow("Alt+Q") << "alt" << "la_verlume";
    for (const char* depuis : {"la_verlume", "laide", "Apropo", "formresultat"})
        QTest::addRow("Q from %s", depuis) << "shortcut" << depuis;
}

void TestMenu::quitterFermeTout()
{
    QFETCH(QString, moyen);
    QFETCH(QString, depuis);

    jouerUnPeu();
    // All three are opened first; otherwise the checks at the end would pass on windows that had
    // never been shown.
    for (QWidget* w : std::initializer_list<QWidget*>{&fenetres_->aide, &fenetres_->apropos, &fenetres_->resultat})
        ui::montrer(*w);
    QWidget* origine = fenetre(depuis);
    QVERIFY(origine);
    activer(moyen == "shortcut" ? *origine : fenetres_->principale);

    // Quitting ends the event loop: run the command from inside one.
    Constat lancee = Constat::faux(QStringLiteral("the command run"), QStringLiteral("the event loop ended first"));
    // The lambda cannot make the test return, so it stores the outcome in lancee, which is checked
    // after the loop. The starting value is a failure, and stays if the loop ends before the timer
    // fires.
    QTimer::singleShot(0, this, [&] { lancee = lancer("Quitter", moyen, *origine); });
    QCOMPARE(executerAuPlus(attenteMs), 0);
    VERIFIER(lancee);
    QVERIFY(!fenetres_->aide.isVisible());
    QVERIFY(!fenetres_->apropos.isVisible());
    QVERIFY(!fenetres_->resultat.isVisible());
}

void TestMenu::touchesSansEffet_data()
{
    // Near misses of the real keys: Q and F1 with a modifier too many, an Alt letter that no
    // caption marks, and the access letters R and P without Alt.
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");

    QTest::newRow("Shift+Q") << int(Qt::Key_Q) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << int(Qt::ControlModifier);
    QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier);
    QTest::newRow("Alt+Z") << int(Qt::Key_Z) << int(Qt::AltModifier);
    QTest::newRow("plain R") << int(Qt::Key_R) << int(Qt::NoModifier);
    QTest::newRow("plain P") << int(Qt::Key_P) << int(Qt::NoModifier);
}

void TestMenu::touchesSansEffet()
{
    QFETCH(int, touche);
    QFETCH(int, modificateurs);

    jouerUnPeu();
    QList<QSignalSpy*> espions;
    for (const char* nom : {"Quitter", "Rinitialiserlejeu1", "aide", "Apropos1"})
        espions << new QSignalSpy(action(nom), &QAction::triggered);
    // A spy that failed to connect would stay at 0 and let the checks below pass for nothing.
    for (QSignalSpy* espion : espions)
        QVERIFY(espion->isValid());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
    for (QSignalSpy* espion : espions) {
        QCOMPARE(espion->count(), 0);
        delete espion;
    }
    QCOMPARE(comptes(), QStringLiteral("2 3 3"));
    QVERIFY(!fenetres_->aide.isVisible());
}

void TestMenu::qDansLeTexteDAide()
{
    activer(fenetres_->aide);
    auto* memo = enfant<QPlainTextEdit>(fenetres_->aide, "Memo1");
    QVERIFY(memo);
    // The text must have the focus, or the test would not show that the shortcut wins over typing.
    QCOMPARE(QApplication::focusWidget(), memo);
    const QString avant = memo->toPlainText();
    QTimer::singleShot(0, this, [memo] { QTest::keyClick(memo, Qt::Key_Q); });
    QCOMPARE(executerAuPlus(attenteMs), 0);
    COMPARER_TEXTES(memo->toPlainText(), avant); // nothing typed: it quit
    QVERIFY(!fenetres_->aide.isVisible());
}

void TestMenu::majQDansLeTexteDAide()
{
    activer(fenetres_->aide);
    auto* memo = enfant<QPlainTextEdit>(fenetres_->aide, "Memo1");
    QVERIFY(memo);
    // Typed text goes in at the cursor; at the start it lands before "Début", hence the "QueDébut"
    // expected below.
    memo->moveCursor(QTextCursor::Start);
    QSignalSpy quitter(action("Quitter"), &QAction::triggered);
    QVERIFY(quitter.isValid());
    QTest::keyClick(memo, 'Q', Qt::ShiftModifier); // as a keyboard sends it: text "Q"
    QTest::keyClicks(memo, "ue");
    QCOMPARE(quitter.count(), 0);
    QVERIFY2(memo->toPlainText().startsWith("QueDébut"), qPrintable(memo->toPlainText().left(12)));
    QVERIFY(fenetres_->aide.isVisible());
}

void TestMenu::raccourcisBloquesParLeMessage()
{
    QSignalSpy quitter(action("Quitter"), &QAction::triggered);
    QSignalSpy aide(action("aide"), &QAction::triggered);
    QVERIFY(quitter.isValid());
    QVERIFY(aide.isValid());
    // Starts true, so the check after the win also fails if the callback did not run.
    bool aideMontree = true;
    // The callback runs while the message box is open. Q and F1 go to the box, then Q to the main
    // window behind it, and none of them may trigger an action.
    VERIFIER(gagnerDepuis413(fenetres_->principale, [&](QMessageBox& boite) {
        QTest::keyClick(&boite, Qt::Key_Q);
        QTest::keyClick(&boite, Qt::Key_F1);
        QTest::keyClick(fenetres_->principale.focusWidget(), Qt::Key_Q);
        aideMontree = fenetres_->aide.isVisible();
        QTest::keyClick(&boite, Qt::Key_Escape);
    }));
    QCOMPARE(quitter.count(), 0);
    QCOMPARE(aide.count(), 0);
    QVERIFY(!aideMontree);
    QVERIFY(fenetres_->resultat.isVisible()); // Esc closed the box like OK

    // Once the box is closed the shortcuts work again.
    activer(fenetres_->principale);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // The same spy has watched since before the win, so a count of 1 belongs to this key press
    // alone.
    QCOMPARE(aide.count(), 1);
}

void TestMenu::reinitialiserApresVictoire()
{
    VERIFIER(gagnerDepuis413(fenetres_->principale));
    QVERIFY(fenetres_->resultat.isVisible());
    activer(fenetres_->principale);
    VERIFIER(lancer("Rinitialiserlejeu1", "click", fenetres_->principale));
    QCOMPARE(comptes(), QStringLiteral("5 0 3"));
    // The reset starts the game again but leaves the result window open.
    QVERIFY(fenetres_->resultat.isVisible());
}

void TestMenu::aideMinimiseeResteMinimisee()
{
    if (activationParLeTest())
        QSKIP("Wayland tells a client nothing of minimising: Qt forgets the state at the next configure");
    activer(fenetres_->aide);
    fenetres_->aide.showMinimized();
    // The window system may take its time to minimise, so the test waits for the state before it
    // goes on.
    QTRY_VERIFY_WITH_TIMEOUT(fenetres_->aide.isMinimized(), attenteMs);
    activer(fenetres_->principale);
    VERIFIER(lancer("aide", "shortcut", fenetres_->principale));
    // Whatever the shortcut posted (a show, a raise) handled before the
    // check: offscreen, nothing else is to come.
    QCoreApplication::sendPostedEvents();
    // sendPostedEvents() delivers what is queued inside Qt; processEvents() also handles what came
    // from the window system.
    QCoreApplication::processEvents();
    QVERIFY(fenetres_->aide.isMinimized());
}

// The board's close box, as the window system delivers it, ends the game
// with status 0 even while the help window is open.
void TestMenu::fermerLePlateauAvecLAideOuverte()
{
    activer(fenetres_->principale);
    VERIFIER(lancer("aide", "shortcut", fenetres_->principale));
    QVERIFY(fenetres_->aide.isVisible());
    // Closing the QWindow takes the platform's path rather than a direct QWidget::close(). As the
    // help window is still visible, Qt's own quit on the last window closed would not end the
    // loop.
    QTimer::singleShot(0, this, [this] { fenetres_->principale.windowHandle()->close(); });
    QCOMPARE(executerAuPlus(attenteMs), 0);
}

// The menu bar is the board's own, never a desktop's global menu. Its
// overflow button never shows at the board's size; its icon, read only if it
// is ever drawn, has Fusion's own pixels. Once the board is built, nothing
// stands between Fusion and the windows' painting.
void TestMenu::boutonDeDebordement()
{
    QVERIFY(!qobject_cast<QProxyStyle*>(QApplication::style()));
    QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    QMenuBar* barre = fenetres_->principale.menuBar();

    auto* bouton = enfant<QToolButton>(*barre, "qt_menubar_ext_button");
    QVERIFY(bouton);
    QVERIFY(!bouton->isVisible());
    for (QAction* a : barre->actions())
        QVERIFY2(barre->actionGeometry(a).right() < barre->width(), qPrintable(a->objectName()));

    // A Fusion style of the test's own serves as the reference, apart from the one the application
    // uses.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon attendue = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon icone = bouton->icon();
    // Two null icons would compare equal in everything below.
    QVERIFY(!attendue.isNull());
    QVERIFY(!icone.isNull());
    QCOMPARE(icone.availableSizes(), attendue.availableSizes());
    for (const int cote : {8, 16, 32}) {
        // The fractional ratio matters too: a side of 8 at 1.25 asks for 10 device pixels.
        for (const qreal ratio : {1.0, 1.25, 2.0}) {
            const QSize taille(cote, cote);
            QCOMPARE(icone.actualSize(taille), attendue.actualSize(taille));
            QCOMPARE(icone.pixmap(taille, ratio).toImage(), attendue.pixmap(taille, ratio).toImage());
            QCOMPARE(icone.pixmap(taille, ratio, QIcon::Disabled).toImage(),
                     attendue.pixmap(taille, ratio, QIcon::Disabled).toImage());
        }
    }
    // Drawn as the tool button draws it.
    QImage dessinee(32, 32, QImage::Format_ARGB32_Premultiplied);
    QImage dessineeAttendue = dessinee;
    // A new QImage holds undefined pixels, and the icon is painted 4 pixels in from the edge, so
    // both images are cleared or their borders could differ by chance.
    dessinee.fill(Qt::transparent);
    dessineeAttendue.fill(Qt::transparent);
    {
        QPainter peintre(&dessinee);
        icone.paint(&peintre, QRect(4, 4, 24, 24));
        QPainter peintreAttendu(&dessineeAttendue);
        attendue.paint(&peintreAttendu, QRect(4, 4, 24, 24));
    }
    QCOMPARE(dessinee, dessineeAttendue);
}

// On a desktop with a global menu bar, the board keeps its menu bar in its
// window, where it sits in every layout of the game.
void TestMenu::barreGardeeMalgreUnMenuGlobal()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus: the run on a desktop session checks this");
    {
        // First, that a global menu would be used here by any other program.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, false);
        // Qt reads the attribute when the bar is built, so this bar alone is made with native
        // menus allowed. The attribute is set back on the next line, before the possible skip, so
        // later tests do not inherit the change.
        const QMenuBar autre;
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, true);
        if (!autre.isNativeMenuBar())
            QSKIP("this platform offers no global menu bar");
    }
    QMenuBar* barre = fenetres_->principale.menuBar();
    QVERIFY(!barre->isNativeMenuBar());
    fenetres_->principale.show();
    // The layout is settled once the window is exposed; the positions are read after that.
    QVERIFY(QTest::qWaitForWindowExposed(&fenetres_->principale, attenteMs));
    QVERIFY(barre->isVisible());
    // The central widget starts right under the bar, so the bar takes up room in the window.
    QCOMPARE(fenetres_->principale.centralWidget()->y(), barre->height());
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
