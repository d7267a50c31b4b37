/*
 * Qt Test suite for the windows that open beside the main board: the result, the help and the
 * About box. Before each row of each test, init() builds a fresh set of windows and shows the main
 * one, and cleanup() destroys the set, so no test depends on another. The secondary windows start
 * hidden and unpolished; fonts, label sizes and pictures are set at polishing, so a test calls
 * ensurePolished() or ui::montrer() before it measures them. Tests of looks compare geometry,
 * colours and fonts with data tables, while tests of behaviour wait for real exposure or
 * activation before they act.
 */
#include "activation.h"
#include "fenetres_pilotees.h"
#include "textes.h"
#include "victoire.h"

#include "application.h"
#include "placement.h"
#include "fenetres.h"
#include "jeu.h"

#include <QAccessible>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(QRect)

namespace {

// Expected content of Memo1, used by its row in disposition_data(). The irregular spacing is part
// of the value, and the line count must agree with the block count checked in texteDAide().
const QString solution = QStringLiteral(
    "Début   vert                Puis\n"
    "\n"
    "5     0  <== 3       donne = 5  3  0\n"
    "5     3        0        donne = 2  3  3\n"
    "========>\n"
    "\n"
    "2      3 <==3       donne = 2  6   0\n"
    "2     6        0       donne = 0  6   2\n"
    "========>\n"
    "\n"
    "0 <==6       2      donne = 5  1  2\n"
    "5      1       2      donne =  4  1  3\n"
    "========>\n"
    "\n"
    "4      1 <==3    donne =  4  4  0\n"
    "\n"
    "\n"
    "\n");

// Whether the window's first placement is over for good.
Constat placee(const QWidget& fenetre)
{
    // The PlacementInitial child is taken as the sign of work in progress: once it is gone, the
    // placement is over. A window that has not yet been given one passes as well, so the question
    // makes sense only after ui::montrer(). Only direct children count.
    if (!fenetre.findChild<ui::PlacementInitial*>(QString(), Qt::FindDirectChildrenOnly))
        return Constat::vrai();
    const QRect cadre = fenetre.frameGeometry();
    return Constat::faux(decrireFenetre(&fenetre) + QStringLiteral(" placed for good"),
                         QStringLiteral("its first placement still at work, frame %1x%2 at %3,%4")
                             .arg(cadre.width()).arg(cadre.height()).arg(cadre.x()).arg(cadre.y()));
}

} // namespace

// Qt Test runs each private slot as a test, taking its rows from the slot of the same name ending
// in _data. initTestCase(), init() and cleanup() are the names it reserves for setup and teardown;
// fenetre() is kept out of the slots so that it is not run as a test.
class TestFenetresSecondaires : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void imagesPreparees_data();
    void imagesPreparees();
    void fenetres_data();
    void fenetres();
    void disposition_data();
    void disposition();
    void finieALaPremiereApparition_data();
    void finieALaPremiereApparition();
    void texteDAide();
    void defilementDeLAide();
    void lesModificationsRestent();
    void focusALApparition_data();
    void focusALApparition();
    void boutonsQuiCachent_data();
    void boutonsQuiCachent();
    void centreeLaPremiereFois_data();
    void centreeLaPremiereFois();
    void resultatApresVictoire();
    void deuxVictoiresUneFenetre();

private:
    // Finds a window of the current set by name. The tables use two series of names, "resultat",
    // "aide" and "apropos" as well as "formresultat", "laide" and "Apropo", and both must resolve:
    // every caller fails its test on a null result.
    QWidget* fenetre(const QString& nom) const;

    // Owns all the windows of the running row; null between cleanup() and the next init(). A
    // pointer to a window or to one of its children must not outlive the row.
    std::unique_ptr<Fenetres> fenetres_;
};

// Runs once, on the application object QTEST_MAIN has created and before init() builds the first
// window.
void TestFenetresSecondaires::initTestCase() { ui::preparerApplication(*qApp); }

void TestFenetresSecondaires::init()
{
    fenetres_ = std::make_unique<Fenetres>();
    fenetres_->principale.show();
    // A failure here makes Qt Test skip the test body for this row, so the tests can count on a
    // main window that is already on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&fenetres_->principale, attenteMs));
}

// Dropping the whole set also drops what a test did to it: the text typed by
// lesModificationsRestent(), the move made by centreeLaPremiereFois(), and above all the polished
// state, which finieALaPremiereApparition() needs to find unset.
void TestFenetresSecondaires::cleanup() { fenetres_.reset(); }

QWidget* TestFenetresSecondaires::fenetre(const QString& nom) const { return fenetreNommee(*fenetres_, nom); }

// Every picture box of every window, and each size of the window icon, has its
// picture prepared at build time (ui/CMakeLists.txt): a box left out of that
// list would still be drawn, decoded and scaled at each start.
void TestFenetresSecondaires::imagesPreparees_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("images");
    // The number is the exact count of labels holding a picture, here 3 + 16 = 19.
    QTest::newRow("the board: three jars, sixteen bars") << "principale" << 19;
    QTest::newRow("the result") << "resultat" << 1;
    QTest::newRow("the help, the icon alone") << "aide" << 0;
    QTest::newRow("About") << "apropos" << 2;
}

void TestFenetresSecondaires::imagesPreparees()
{
    QFETCH(QString, nom);
    QFETCH(int, images);
    QWidget* cible = fenetre(nom);
    QVERIFY(cible);
    cible->ensurePolished();  // the secondary windows pose their pictures then
    const QStringList pretes = QDir(QStringLiteral(":/images/pretes")).entryList();
    // Matches on size alone: a box of 177 x 265 needs some file whose name ends in
    // "-177x265.brut". The leading dash matters, since without it a width of 77 would also match a
    // file made for 177.
    const auto preparee = [&pretes](QSize taille) {
        const QString fin = QStringLiteral("-%1x%2.brut").arg(taille.width()).arg(taille.height());
        return std::any_of(pretes.begin(), pretes.end(), [&fin](const QString& p) { return p.endsWith(fin); });
    };
    QStringList manquees;
    int posees = 0;
    for (const QLabel* boite : cible->findChildren<QLabel*>()) {
        // The bool adds 0 or 1, so posees counts the labels that really hold a picture.
        posees += !boite->pixmap().isNull();
        if (!boite->pixmap().isNull() && !preparee(boite->size()))
            manquees << QStringLiteral("%1 %2x%3").arg(boite->objectName()).arg(boite->width()).arg(boite->height());
    }
    for (const QSize taille : cible->windowIcon().availableSizes()) {
        if (!preparee(taille))
            manquees << QStringLiteral("the icon at %1x%2").arg(taille.width()).arg(taille.height());
    }
    QVERIFY2(manquees.isEmpty(), qPrintable(QStringLiteral("not prepared: ") + manquees.join(QStringLiteral(", "))));
    // The loop passes over labels without a picture, so a box that lost its own would go unnoticed
    // there; the exact count catches it.
    QCOMPARE(posees, images);
}

void TestFenetresSecondaires::fenetres_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("sansCadre");
    QTest::addColumn<QColor>("couleur");
    QTest::addColumn<int>("pixels");

    // The row name is also the window name: fenetres() hands the current tag to fenetre().
    // Renaming a row breaks the lookup.
    QTest::newRow("formresultat") << "formresultat" << QSize(195, 389) << true << QColor(128, 128, 128) << 11;
    QTest::newRow("laide") << "laide" << QSize(460, 540) << false << QColor(Qt::white) << 11;
    QTest::newRow("Apropo") << "A propos." << QSize(301, 200) << true << QColor(0, 255, 255) << 10;
}

void TestFenetresSecondaires::fenetres()
{
    QFETCH(QString, titre);
    QFETCH(QSize, client);
    QFETCH(bool, sansCadre);
    QFETCH(QColor, couleur);
    QFETCH(int, pixels);

    QWidget* w = fenetre(QTest::currentDataTag());
    QVERIFY(w);
    QVERIFY(!w->isVisible());
    // As show() does first: the window sets its fonts when first polished.
    w->ensurePolished();
    QVERIFY(!w->parentWidget()); // independent top-level windows
    QVERIFY(!w->isModal());
    COMPARER_TEXTES(w->windowTitle(), titre);
    QCOMPARE(w->size(), client); // the help window is resized to its outer size once framed
    QCOMPARE(bool(w->windowFlags() & Qt::FramelessWindowHint), sansCadre);
    QCOMPARE(w->palette().color(QPalette::Window), couleur);
    // QFontInfo describes the font actually in use, not the one requested, so a substitute family
    // or size fails here.
    QCOMPARE(QFontInfo(w->font()).pixelSize(), pixels);
    QVERIFY(QFontInfo(w->font()).family().startsWith("Verlume Sans"));
    ui::montrer(*w);
    QVERIFY(QTest::qWaitForWindowExposed(w, attenteMs));
    const QImage image = w->grab().toImage();
    // Reads a painted pixel near the bottom right corner, as the palette alone would not show that
    // the background is drawn. The position comes from the image, which may have more pixels than
    // the window on a scaled screen.
    QCOMPARE(image.pixelColor(image.width() - 3, image.height() - 3), couleur);
    // Undecorated, or 460 x 540 with the decoration the window system draws.
    if (sansCadre) {
        QCOMPARE(w->frameGeometry().size(), client);
    } else {
        VERIFIER(attendre([&] { return placee(*w); }));
        QCOMPARE(w->frameGeometry().size(), QSize(460, 540));
        // With the frame at 460 x 540, the client area must be smaller in at least one direction,
        // which shows that the decoration is counted within that size.
        QVERIFY(w->size().width() < 460 || w->size().height() < 540);
    }
}

void TestFenetresSecondaires::disposition_data()
{
    QTest::addColumn<QString>("nomFenetre");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QRect>("boite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<QColor>("couleur");

    const QColor noir(Qt::black), jaune(Qt::yellow), bleu(Qt::blue);
    // Builds one row, tagged for instance "formresultat/Label1". An empty text marks a picture
    // box, and a pixel size of 0 turns off the font checks in disposition().
    const auto ligne = [](const char* f, const char* n, QRect b, const QString& t, int px, bool gras, QColor c) {
        QTest::addRow("%s/%s", f, n) << f << n << b << t << px << gras << c;
    };
    ligne("formresultat", "Image1", {8, 8, 177, 265}, {}, 0, false, {});
    ligne("formresultat", "Label1", {32, 288, 139, 29}, "C'est gagné", 24, true, jaune);
    ligne("formresultat", "Button1", {64, 336, 65, 33}, "O K", 19, true, noir);
    ligne("laide", "Label1", {168, 8, 69, 37}, "Aide", 32, true, bleu);
    ligne("laide", "Memo1", {40, 56, 361, 417}, solution, 19, true, noir);
    ligne("Apropo", "Etiquette5", {62, 15, 147, 24}, "Verlume", 19, true, noir);
    ligne("Apropo", "Etiquette3", {90, 85, 76, 16}, "Version  1.00", 15, false, noir);
    ligne("Apropo", "Image1", {8, 8, 32, 32}, {}, 0, false, {});
    ligne("Apropo", "Etiquette4", {25, 127, 226, 16}, "Libre (GPL 3+), sans garantie.", 15, true, noir);
    ligne("Apropo", "Image2", {224, 48, 49, 73}, {}, 0, false, {});
    ligne("Apropo", "commande1", {103, 169, 72, 27}, "OK", 15, true, noir);
}

void TestFenetresSecondaires::disposition()
{
    QFETCH(QString, nomFenetre);
    QFETCH(QString, nom);
    QFETCH(QRect, boite);
    QFETCH(QString, texte);
    QFETCH(int, pixels);
    QFETCH(bool, gras);
    QFETCH(QColor, couleur);

    QWidget* w = fenetre(nomFenetre);
    QVERIFY(w);
    w->ensurePolished(); // the hidden window as it is laid out for its first showing
    auto* c = enfant<QWidget>(*w, qPrintable(nom));
    QVERIFY(c);
    // For a label with text only the top left corner of the box is compared, because its width
    // follows the measured text. The width and height given in those rows are therefore not
    // checked.
    if (auto* etiquette = qobject_cast<QLabel*>(c); etiquette && !texte.isEmpty()) {
        COMPARER_TEXTES(etiquette->text(), texte);
        QCOMPARE(c->pos(), boite.topLeft());
        // QRect::right() is x + width - 1, so adding 1 gives the room needed from the label's left
        // edge. Ink starting at 1 and 100 wide has right() = 100 and needs 101 pixels.
        QVERIFY(c->width() >= QFontMetrics(c->font()).boundingRect(texte).right() + 1);
        QVERIFY(c->x() + c->width() <= w->width()); // the whole text shows in the window
        QCOMPARE(c->palette().color(QPalette::WindowText), couleur);
    } else {
        QCOMPARE(c->geometry(), boite);
    }
    if (auto* image = qobject_cast<QLabel*>(c); image && texte.isEmpty()) {
        QVERIFY(!image->pixmap().isNull());
        // The picture's size is divided by its pixel ratio, so a 177 x 265 box is matched on a
        // scaled screen too.
        QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), boite.size());
    }
    if (auto* bouton = qobject_cast<QPushButton*>(c)) {
        COMPARER_TEXTES(bouton->text(), texte);
        QCOMPARE(bouton->palette().color(QPalette::ButtonText), couleur);
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) {
        COMPARER_TEXTES(memo->toPlainText(), texte);
        QCOMPARE(memo->palette().color(QPalette::Text), couleur);
    }
    if (pixels) {
        const QFontInfo police(c->font());
        QCOMPARE(police.pixelSize(), pixels);
        QCOMPARE(police.bold(), gras);
    }
}

void TestFenetresSecondaires::finieALaPremiereApparition_data()
{
    QTest::addColumn<QString>("nomFenetre");
    QTest::addColumn<QString>("texte");  // a label sized to its text
    QTest::addColumn<QString>("image");  // a picture box, if any
    QTest::addColumn<int>("pixels");     // the text label's font
    QTest::addColumn<bool>("parLeLecteur"); // finished by a screen reader's query, else by show()

    // Each window gets two rows, one per way of being finished, so six in all.
    for (const bool lecteur : {false, true}) {
        const char* par = lecteur ? "screen reader" : "show";
        QTest::addRow("formresultat, %s", par) << "formresultat" << "Label1" << "Image1" << 24 << lecteur;
        QTest::addRow("laide, %s", par) << "laide" << "Label1" << QString() << 32 << lecteur;
        QTest::addRow("Apropo, %s", par) << "Apropo" << "Etiquette4" << "Image2" << 15 << lecteur;
    }
}

// A secondary window built but never shown has not measured its texts nor
// set its pictures; show() finishes it before anything is laid out or
// painted, and so does a screen reader starting to listen.
void TestFenetresSecondaires::finieALaPremiereApparition()
{
    QFETCH(QString, nomFenetre);
    QFETCH(QString, texte);
    QFETCH(QString, image);
    QFETCH(int, pixels);
    QFETCH(bool, parLeLecteur);

    QWidget* w = fenetre(nomFenetre);
    QVERIFY(w);
    auto* etiquette = enfant<QLabel>(*w, qPrintable(texte));
    auto* boite = image.isEmpty() ? nullptr : enfant<QLabel>(*w, qPrintable(image));
    QVERIFY(etiquette);
    QVERIFY(image.isEmpty() || boite);
    // These preconditions give the test its meaning: calling ensurePolished() earlier, as other
    // tests do, would make the checks after the trigger pass without proving anything.
    QVERIFY(!w->testAttribute(Qt::WA_WState_Polished));
    if (boite)
        QVERIFY(boite->pixmap().isNull());
    QVERIFY(QFontInfo(etiquette->font()).pixelSize() != pixels);

    if (parLeLecteur) {
        // What the platform does when a screen reader starts listening.
        QAccessible::setActive(true);
        // The setting belongs to the whole process and is not reset with the windows, so it is put
        // back for the tests that follow.
        QAccessible::setActive(false);
        // The query must finish the window without showing it.
        QVERIFY(!w->isVisible());
        QVERIFY(QAccessible::queryAccessibleInterface(etiquette)->state().invisible);
    } else {
        ui::montrer(*w); // nothing is processed before the checks below
    }
    QCOMPARE(QFontInfo(etiquette->font()).pixelSize(), pixels);
    QVERIFY(etiquette->width() >= QFontMetrics(etiquette->font()).boundingRect(etiquette->text()).right() + 1);
    // Requires the hinted height exactly and at least the hinted width. With a hint of 137 x 29, a
    // label of 139 x 29 passes because the hint is widened to 139; one of 130 x 29 fails because
    // the hint stays at 137.
    QCOMPARE(etiquette->size(), etiquette->sizeHint().expandedTo(QSize(etiquette->width(), 0)));
    if (boite) {
        QVERIFY(!boite->pixmap().isNull());
        QCOMPARE(boite->pixmap().deviceIndependentSize().toSize(), boite->size());
    }
    COMPARER_TEXTES(QAccessible::queryAccessibleInterface(etiquette)->text(QAccessible::Name), etiquette->text());
}

void TestFenetresSecondaires::texteDAide()
{
    auto* memo = enfant<QPlainTextEdit>(fenetres_->aide, "Memo1");
    QVERIFY(memo);
    // The text holds 18 line breaks and ends with one, and the document has one block more than
    // breaks: 19, the last one empty.
    QCOMPARE(memo->document()->blockCount(), 19);
    QVERIFY(!memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->frameShadow(), QFrame::Sunken);
    // The text box is the only control of the window that takes the focus.
    for (QWidget* w : fenetres_->aide.findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the child would show if the window did. The window is hidden
        // here, so isVisible() would be false for every child and the loop would check nothing.
        // The inner widgets of the text box are exempt.
        if (w != memo && !memo->isAncestorOf(w) && w->isVisibleTo(&fenetres_->aide))
            QVERIFY2(w->focusPolicy() == Qt::NoFocus || !w->isEnabled(), qPrintable(w->objectName()));
    }
}

void TestFenetresSecondaires::defilementDeLAide()
{
    ui::montrer(fenetres_->aide);
    QVERIFY(QTest::qWaitForWindowExposed(&fenetres_->aide, attenteMs));
    // The first placement may still change the window's size, so it has to end before the test
    // relies on the full size or sets its own.
    VERIFIER(attendre([&] { return placee(fenetres_->aide); }));
    auto* defilement = enfant<QScrollArea>(fenetres_->aide, "defilement");
    auto* contenu = enfant<QWidget>(fenetres_->aide, "contenu");
    QVERIFY(defilement);
    QVERIFY(contenu);
    QVERIFY(!defilement->verticalScrollBar()->isVisible());
    QVERIFY(!defilement->horizontalScrollBar()->isVisible());
    // Smaller than the content in both directions, so both scroll bars are needed.
    fenetres_->aide.resize(300, 250);
    QTRY_VERIFY_WITH_TIMEOUT(defilement->verticalScrollBar()->isVisible(), attenteMs);
    QTRY_VERIFY_WITH_TIMEOUT(defilement->horizontalScrollBar()->isVisible(), attenteMs);
    // The content keeps its size and is scrolled, not squeezed. Its size is where Memo1 ends: 40 +
    // 361 = 401 and 56 + 417 = 473.
    QCOMPARE(contenu->size(), QSize(401, 473));
}

void TestFenetresSecondaires::lesModificationsRestent()
{
    ui::montrer(fenetres_->aide);
    QVERIFY(QTest::qWaitForWindowExposed(&fenetres_->aide, attenteMs));
    auto* memo = enfant<QPlainTextEdit>(fenetres_->aide, "Memo1");
    QVERIFY(memo);
    // Typing goes in at the cursor, and the endsWith() check below needs it at the end.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "Merci !");
    const QString modifie = memo->toPlainText();
    QVERIFY(modifie.endsWith("Merci !"));
    // Closing must only hide the window, a member of the set: the same text box is read again
    // after the second showing.
    fenetres_->aide.close();
    QVERIFY(!fenetres_->aide.isVisible());
    ui::montrer(fenetres_->aide);
    COMPARER_TEXTES(memo->toPlainText(), modifie);
}

void TestFenetresSecondaires::focusALApparition_data()
{
    QTest::addColumn<QString>("nomFenetre");
    QTest::addColumn<QString>("focus");

    QTest::newRow("result window: O K") << "formresultat" << "Button1";
    QTest::newRow("About: OK") << "Apropo" << "commande1";
    QTest::newRow("help: the text") << "laide" << "Memo1";
}

void TestFenetresSecondaires::focusALApparition()
{
    QFETCH(QString, nomFenetre);
    QFETCH(QString, focus);

    QWidget* w = fenetre(nomFenetre);
    QVERIFY(w);
    ui::montrer(*w);
    // Until a window of the application is active, focusWidget() is null, and the check below
    // would dereference it.
    VERIFIER(devenueActive(*w));
    QCOMPARE(QApplication::activeWindow(), w);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestFenetresSecondaires::boutonsQuiCachent_data()
{
    QTest::addColumn<QString>("nomFenetre");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<int>("touche"); // 0: a mouse click

    // Two buttons by four gestures make eight rows. Return and Enter are distinct keys in Qt, the
    // second being the one on the keypad.
    for (const auto& [f, b] : {std::pair{"formresultat", "Button1"}, std::pair{"Apropo", "commande1"}}) {
        QTest::addRow("%s click", f) << f << b << 0;
        QTest::addRow("%s Return", f) << f << b << int(Qt::Key_Return);
        QTest::addRow("%s Enter", f) << f << b << int(Qt::Key_Enter);
        QTest::addRow("%s Space", f) << f << b << int(Qt::Key_Space);
    }
}

void TestFenetresSecondaires::boutonsQuiCachent()
{
    QFETCH(QString, nomFenetre);
    QFETCH(QString, bouton);
    QFETCH(int, touche);

    QWidget* w = fenetre(nomFenetre);
    QVERIFY(w);
    ui::montrer(*w);
    VERIFIER(devenueActive(*w));
    auto* b = enfant<QPushButton>(*w, qPrintable(bouton));
    QVERIFY(b);
    // The key goes to whichever widget has the focus, not to the button itself, so the row also
    // proves that the window can be dismissed from the keyboard as soon as it opens.
    if (touche)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
    else
        QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QVERIFY(fenetres_->principale.isVisible());
}

void TestFenetresSecondaires::centreeLaPremiereFois_data()
{
    QTest::addColumn<QString>("nomFenetre");
    QTest::newRow("formresultat") << "formresultat";
    QTest::newRow("laide") << "laide";
    QTest::newRow("Apropo") << "Apropo";
}

void TestFenetresSecondaires::centreeLaPremiereFois()
{
    QFETCH(QString, nomFenetre);

    if (activationParLeTest())
        QSKIP("On Wayland the compositor places every window; no client can");
    QWidget* w = fenetre(nomFenetre);
    QVERIFY(w);
    ui::montrer(*w);
    QVERIFY(QTest::qWaitForWindowExposed(w, attenteMs));
    VERIFIER(attendre([&] { return placee(*w); }));
    const QRect ecran = w->screen()->geometry();
    const QRect cadre = w->frameGeometry();
    // One pixel of slack absorbs rounding. A frame 195 wide on a 1920 screen would start at 862.5:
    // at 862 its centre is 959, at 863 it is 960, and the screen's is 959.
    QVERIFY2(std::abs(cadre.center().x() - ecran.center().x()) <= 1, qPrintable(QString::number(cadre.x())));
    QVERIFY(std::abs(cadre.center().y() - ecran.center().y()) <= 1);

    // Later showings keep the place the window had.
    w->move(w->pos() + QPoint(-40, 25));
    // Read back after the move, so the comparison is with where the window really went. The shift
    // is well beyond the one pixel of slack, so centring again would show.
    const QPoint place = w->pos();
    w->close();
    ui::montrer(*w);
    QVERIFY(QTest::qWaitForWindowExposed(w, attenteMs));
    // Asked once, without the wait used at the first showing: a second showing must not start
    // another placement.
    VERIFIER(placee(*w)); // nothing of the game's is left to move it
    QCOMPARE(w->pos(), place);
}

void TestFenetresSecondaires::resultatApresVictoire()
{
    VERIFIER(gagnerDepuis413(fenetres_->principale));
    // Checked without waiting: the result must already be up when the winning moves return. Only
    // activation, which depends on the window system, is waited for.
    QVERIFY(fenetres_->resultat.isVisible());
    VERIFIER(devenueActive(fenetres_->resultat));
    QCOMPARE(QApplication::focusWidget(), enfant<QWidget>(fenetres_->resultat, "Button1"));
    // The board stays playable after a win.
    auto* coup = enfant<QPushButton>(fenetres_->principale, "le1versle3");
    QVERIFY(coup);
    QVERIFY(coup->isEnabled());
}

void TestFenetresSecondaires::deuxVictoiresUneFenetre()
{
    VERIFIER(gagnerDepuis413(fenetres_->principale));
    // The result window is left open from the first win, so the board has to be active again
    // before the second game is played.
    ui::montrer(fenetres_->principale);
    VERIFIER(devenueActive(fenetres_->principale));
    VERIFIER(gagnerDepuis413(fenetres_->principale));
    int visibles = 0;
    // Searches all top-level windows instead of looking at resultat alone, so a second result
    // window created anywhere would be counted.
    for (QWidget* w : QApplication::topLevelWidgets())
        visibles += qobject_cast<Tformresultat*>(w) && w->isVisible();
    QCOMPARE(visibles, 1);
    VERIFIER(devenueActive(fenetres_->resultat));
}

// Supplies main(), with the application and the test object. The class is declared in a .cpp file,
// so the code moc generates for it has to be included below.
QTEST_MAIN(TestFenetresSecondaires)
#include "tst_fenetres_secondaires.moc"
