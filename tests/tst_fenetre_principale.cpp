/*
 * Checks the board window against a written description of its widgets, then plays on it with
 * simulated clicks and keys. Before each test or data row, init builds and shows a new set of
 * windows, and cleanup destroys it afterwards. The tests expect a new set to start at 5 0 3,
 * although the counts live in jeu's variables, outside the window. In the layout, font and colour
 * tables the name of a row is the object name of a widget, which the test uses to find it. The
 * winning tests read the message box from a handler, while it is open.
 */
#include "activation.h"
#include "fenetres_pilotees.h"
#include "plateau.h"
#include "textes.h"
#include "victoire.h"

#include "application.h"
#include "systeme_de_fenetres.h"
#include "titre.h"
#include "fenetres.h"
#include "jeu.h"

#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// Compared for equality with palette colours and drawn pixels, so a slightly different shade
// fails.
const QColor marron(128, 0, 0);
const QColor orange(255, 102, 0);

} // namespace

class TestFenetrePrincipale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void disposition_data();
    void disposition();
    void ordreDEmpilement();
    void polices_data();
    void polices();
    void couleursDesEtiquettes_data();
    void couleursDesEtiquettes();
    void fenetre();
    void couleursDessinees();
    void etatDeDepart();
    void solutionEnCliquant();
    void ordreDeTabulation();
    void messageFermeAuClavier_data();
    void messageFermeAuClavier();
    void touchesSurUnBouton_data();
    void touchesSurUnBouton();
    void etiquetteSuitSonTexte();

private:
    // Gives null when no widget bears the name, so tests check the result before using it.
    QWidget* controle(const char* nom) const { return enfant<QWidget>(fenetres->principale, nom); }
    // The label's text, or a text no label shows when there is no such label.
    QString texte(const char* nom) const
    {
        const auto* etiquette = enfant<QLabel>(fenetres->principale, nom);
        return etiquette ? etiquette->text() : QStringLiteral("(no label %1)").arg(nom);
    }
    // A player's click on the move's button; says so when there is none.
    Constat cliquer(const char* nom)
    {
        auto* bouton = enfant<QPushButton>(fenetres->principale, nom);
        if (!bouton)
            return Constat::faux(QStringLiteral("the button ") + QLatin1String(nom),
                                 QStringLiteral("none in ") + decrireFenetre(&fenetres->principale));
        // Sent straight to the widget, at its centre, without moving the real pointer.
        QTest::mouseClick(bouton, Qt::LeftButton);
        return Constat::vrai();
    }

    // Empty between cleanup and the next init. A widget pointer kept from one row to the next
    // would dangle.
    std::unique_ptr<Fenetres> fenetres;
};

// Runs once, before the first window is built, so every set of windows is made under the prepared
// application.
void TestFenetrePrincipale::initTestCase() { ui::preparerApplication(*qApp); }

void TestFenetrePrincipale::init()
{
    fenetres = std::make_unique<Fenetres>();
    fenetres->principale.show();
    // show() only asks for the window. Visibility, focus and drawing are tested once the window
    // system has really exposed it.
    QVERIFY(QTest::qWaitForWindowExposed(&fenetres->principale, attenteMs));
}

// Also runs after a failed row, so its windows do not stay open under the next one.
void TestFenetrePrincipale::cleanup() { fenetres.reset(); }

// One row per widget: parent, box, text and kind. Boxes are relative to the parent, so Image1 at
// 16, 104 is counted from the corner of Panel1. For a label only the left and top of the box are
// compared, its size being that of its text.
void TestFenetrePrincipale::disposition_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("boite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("genre");
    const auto ligne = [](const char* nom, const char* parent, QRect boite, const QString& texte,
                          const char* genre) {
        QTest::newRow(nom) << parent << boite << texte << genre;
    };
    ligne("Label2", "surface", {8, 64, 605, 20}, "Faire la Verlume consiste à mettre 4 portions dans le bocal du milieu", "label");
    ligne("Label15", "surface", {600, 120, 170, 25}, "Si vous réussissez", "label");
    ligne("Label16", "surface", {592, 168, 199, 25}, "cette Verlume", "label");
    ligne("Label17", "surface", {616, 216, 147, 25}, "vous permettra", "label");
    ligne("Label18", "surface", {616, 264, 150, 25}, "d'échapper aux", "label");
    ligne("Label19", "surface", {624, 312, 134, 27}, "Coronavirus", "label");
    ligne("Label26", "surface", {216, 528, 242, 29}, "Déplacer les potions", "label");
    ligne("Panel1", "surface", enRectangle(plateau::panneauDesBocaux), QString(), "panel");
    ligne("Panel2", "surface", {176, 8, 345, 49}, QString(), "panel");
    // Names, boxes and captions come from the table in plateau, so a button added there gets its
    // row here.
    for (const plateau::BoutonDeCoup& coup : plateau::boutons)
        ligne(coup.nom, "surface", enRectangle(coup.boite), QString::fromUtf8(coup.texte), "button");
    // These three buttons are hidden and bear their own name as caption. Their geometry and text
    // are still checked.
    ligne("imagesdu1", "surface", {120, 504, 153, 17}, "imagesdu1", "button");
    ligne("imagesdu2", "surface", {304, 504, 121, 17}, "imagesdu2", "button");
    ligne("imagesdu3", "surface", {456, 504, 105, 17}, "imagesdu3", "button");
    ligne("Panel4", "surface", {624, 16, 161, 97}, QString(), "panel");
    ligne("Panel5", "surface", {584, 352, 185, 129}, QString(), "panel");
    ligne("Image1", "Panel1", {16, 104, 153, 169}, QString(), "picture");
    ligne("Image2", "Panel1", {184, 32, 185, 249}, QString(), "picture");
    ligne("Image3", "Panel1", {392, 136, 145, 137}, QString(), "picture");
    for (const plateau::BarreDeNiveau& barre : plateau::barres)
        ligne(barre.nom, "Panel1", enRectangle(barre.boite), QString(), "picture");
    ligne("Lenim1", "Panel1", {80, 280, 18, 37}, "1", "label");
    ligne("lenum2", "Panel1", {264, 280, 20, 37}, "2", "label");
    ligne("lenum3", "Panel1", {456, 288, 20, 37}, "3", "label");
    ligne("Label3", "Panel1", {112, 24, 20, 25}, "/5", "label");
    ligne("Label4", "Panel1", {280, 8, 20, 25}, "/8", "label");
    ligne("Label5", "Panel1", {456, 24, 20, 25}, "/3", "label");
    ligne("Label6", "Panel1", {96, 24, 13, 25}, "5", "label");
    ligne("Label7", "Panel1", {264, 8, 13, 25}, "0", "label");
    ligne("Label8", "Panel1", {440, 24, 13, 25}, "3", "label");
    ligne("Label20", "Panel1", {24, 32, 46, 13}, "Nombre =", "label");
    ligne("Label21", "Panel1", {200, 8, 46, 13}, "Nombre =", "label");
    ligne("Label22", "Panel1", {384, 32, 46, 13}, "Nombre =", "label");
    ligne("Label1", "Panel2", {24, 0, 315, 40}, "La Verlume", "label");
    // Lies almost wholly outside its parent: Panel2 is 345 by 49, so a child at 336, 48 shows 9
    // pixels by 1. Qt still calls it visible, since being clipped is not being hidden.
    ligne("Panel3", "Panel2", {336, 48, 185, 41}, "Panel3", "panel");
    ligne("Label9", "Panel4", {7, 8, 82, 20}, "Résultat1 =", "label");
    ligne("Label10", "Panel4", {104, 8, 38, 13}, "Label10", "label");
    ligne("Label11", "Panel4", {7, 40, 82, 20}, "Résultat2 =", "label");
    ligne("Label12", "Panel4", {104, 40, 38, 13}, "Label12", "label");
    ligne("Label13", "Panel4", {15, 72, 82, 20}, "Résultat3 =", "label");
    ligne("Label14", "Panel4", {104, 72, 38, 13}, "Label14", "label");
    ligne("Label29", "Panel5", {13, 4, 164, 29}, "Cliquez sur les ", "label");
    ligne("Label23", "Panel5", {21, 52, 132, 29}, "commandes", "label");
    ligne("Label24", "Panel5", {31, 92, 90, 29}, " < ==  ici", "label");
}

// The kind chooses the checks. Labels have theirs first and return, since the exact box compared
// after them holds for the other kinds only.
void TestFenetrePrincipale::disposition()
{
    QFETCH(QString, parent);
    QFETCH(QRect, boite);
    QFETCH(QString, texte);
    QFETCH(QString, genre);

    QWidget* c = controle(QTest::currentDataTag());
    QVERIFY(c);
    QCOMPARE(c->parentWidget()->objectName(), parent);
    if (genre == "label") {
        // A label keeps its left and top and takes the size of its text, all of it.
        auto* etiquette = qobject_cast<QLabel*>(c);
        QVERIFY(etiquette);
        COMPARER_TEXTES(etiquette->text(), texte);
        QCOMPARE(c->pos(), boite.topLeft());
        const QFontMetrics mesures(c->font());
        // The ink can pass the advance width, as slanted letters do, so it is measured apart.
        // right() is the last inked column: ink ending at column 99 needs a width of 100.
        const QRect encre = mesures.boundingRect(texte);
        QVERIFY2(c->width() >= encre.right() + 1, qPrintable(QString::number(c->width())));
        QVERIFY(c->height() >= mesures.height());
        // The upper bound: the label may exceed its text by one average character at most, so a
        // fixed, wider box would fail.
        QVERIFY(c->width() <= mesures.horizontalAdvance(texte) + mesures.averageCharWidth());
        // Without this the label would not paint its background colour, which
        // couleursDesEtiquettes reads from the palette.
        QVERIFY(etiquette->autoFillBackground());
        return;
    }
    QCOMPARE(c->geometry(), boite);
    if (genre == "button") {
        auto* bouton = qobject_cast<QPushButton*>(c);
        QVERIFY(bouton);
        COMPARER_TEXTES(bouton->text(), texte);
        // The prefix stands for the three hidden buttons. The pointer shape, the absence of icon
        // and the fit of the caption are checked on the visible ones only.
        const bool cache = bouton->objectName().startsWith("imagesdu");
        QCOMPARE(bouton->isVisible(), !cache);
        if (!cache) {
            QCOMPARE(bouton->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(bouton->icon().isNull());
            // The caption fits inside the button.
            QVERIFY(QFontMetrics(bouton->font()).horizontalAdvance(texte) < bouton->width() - 8);
        }
    } else if (genre == "picture") {
        auto* image = qobject_cast<QLabel*>(c);
        QVERIFY(image);
        QVERIFY(!image->pixmap().isNull());
        // In logical pixels, so the check holds on a scaled screen: at scale 2 a picture of 306 by
        // 338 real pixels still counts as 153 by 169.
        QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), boite.size());
    } else {
        auto* panneau = qobject_cast<QFrame*>(c);
        QVERIFY(panneau);
        QCOMPARE(panneau->frameShape(), QFrame::Panel);
        QCOMPARE(panneau->frameShadow(), QFrame::Raised);
        QCOMPARE(panneau->focusPolicy(), Qt::NoFocus);
        // Panel4 alone starts hidden. The result labels inside it can still be read and written.
        QCOMPARE(panneau->isVisible(), panneau->objectName() != "Panel4");
        // Among the panels only Panel3 has a text. It must then be a QLabel, which is also a
        // QFrame and so passes the frame checks above.
        if (!texte.isEmpty())
            COMPARER_TEXTES(qobject_cast<QLabel*>(c)->text(), texte);
    }
}

void TestFenetrePrincipale::ordreDEmpilement()
{
    // Later siblings are drawn over earlier ones: the children of each parent
    // come in the layout's creation order.
    const QStringList surface{"Label2", "Label15", "Label16", "Label17", "Label18", "Label19",
                              "Label26", "Panel1", "Panel2", "le1versle3", "le1versle2",
                              "le2versle1", "le2versle3", "imagesdu1", "imagesdu2", "imagesdu3",
                              "le3versle1", "le3versle2", "Panel4", "Panel5"};
    // Inside Panel1 the jars come first, then the sixteen bars Image4 to Image19, then the
    // numbers, so bars are drawn over jars and labels over both.
    QStringList plateau{"Image1", "Image2", "Image3"};
    for (int i = 4; i <= 19; ++i)
        plateau << QStringLiteral("Image%1").arg(i);
    plateau << QStringList{"Lenim1", "lenum2", "lenum3", "Label3", "Label4", "Label5", "Label6",
                           "Label7", "Label8", "Label20", "Label21", "Label22"};
    // children() follows the stacking order, lowest first. Children that are not widgets are left
    // out, as they draw nothing. A missing parent gives a text that matches no list, so the
    // comparison fails and names it.
    const auto enfants = [this](const char* parent) {
        QStringList noms;
        const QWidget* conteneur = controle(parent);
        if (!conteneur)
            return QStringList{QStringLiteral("(no widget %1)").arg(parent)};
        for (QObject* o : conteneur->children()) {
            if (o->isWidgetType())
                noms << o->objectName();
        }
        return noms;
    };
    QCOMPARE(enfants("surface"), surface);
    QCOMPARE(enfants("Panel1"), plateau);
}

// Sizes are in pixels, not points, so they do not depend on the screen's resolution.
void TestFenetrePrincipale::polices_data()
{
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<bool>("italique");

    const QString sans = "Verlume Sans", lourde = "URW Bookman", titre = "Nimbus Sans";
    QTest::newRow("Label2") << sans << 16 << true << false;
    // Elephant's substitute is drawn at its heavy weight, as Elephant itself is.
    for (const char* nom : {"Label15", "Label16", "Label17", "Label18"})
        QTest::newRow(nom) << lourde << 19 << true << true;
    QTest::newRow("Label19") << lourde << 21 << true << true;
    QTest::newRow("Label26") << sans << 23 << true << false;
    for (const char* nom : {"le1versle3", "le1versle2", "le2versle1", "le2versle3", "le3versle1", "le3versle2"})
        QTest::newRow(nom) << sans << 16 << true << false;
    for (const char* nom : {"imagesdu1", "Label20", "Label21", "Label22", "Label10", "Label12", "Label14"})
        QTest::newRow(nom) << sans << 11 << false << false;
    for (const char* nom : {"Lenim1", "lenum2", "lenum3"})
        QTest::newRow(nom) << sans << 32 << true << false;
    for (const char* nom : {"Label3", "Label4", "Label5", "Label6", "Label7", "Label8"})
        QTest::newRow(nom) << sans << 20 << true << false;
    QTest::newRow("Label1") << titre << 32 << true << true;
    for (const char* nom : {"Label9", "Label11", "Label13"})
        QTest::newRow(nom) << sans << 16 << false << false;
    for (const char* nom : {"Label29", "Label23", "Label24"})
        QTest::newRow(nom) << sans << 23 << false << false;
}

// QFont holds what was asked for and QFontInfo what Qt found. A family that failed to load would
// go unseen in the first and shows in the second.
void TestFenetrePrincipale::polices()
{
    QFETCH(QString, famille);
    QFETCH(int, pixels);
    QFETCH(bool, gras);
    QFETCH(bool, italique);

    const QWidget* c = controle(QTest::currentDataTag());
    QVERIFY(c);
    const QFont police = c->font();
    const QFontInfo rendue(police);
    // Only the start is compared, so a family name with something added after it is accepted.
    QVERIFY2(rendue.family().startsWith(famille), qPrintable(rendue.family()));
    QCOMPARE(rendue.pixelSize(), pixels);
    QCOMPARE(rendue.bold(), gras);
    QCOMPARE(rendue.italic(), italique);
}

void TestFenetrePrincipale::couleursDesEtiquettes_data()
{
    QTest::addColumn<QColor>("texte");
    QTest::addColumn<QColor>("fond");

    const QColor jaune(Qt::yellow), fuchsia(Qt::magenta), citron(Qt::green), bleu(Qt::blue),
        cyan(Qt::cyan), blanc(Qt::white), noir(Qt::black);
    for (const char* nom : {"Label2", "Label15", "Label16", "Label17", "Label18", "Label19"})
        QTest::newRow(nom) << jaune << marron;
    QTest::newRow("Label26") << fuchsia << marron;
    for (const char* nom : {"Lenim1", "lenum2", "lenum3"})
        QTest::newRow(nom) << noir << citron;
    for (const char* nom : {"Label3", "Label6", "Label8", "Label20"})
        QTest::newRow(nom) << noir << blanc;
    // The title's background is not a fixed colour: it is the button colour of the application's
    // palette, read when the rows are made.
    QTest::newRow("Label1") << fuchsia << QApplication::palette().color(QPalette::Button);
    QTest::newRow("Label9") << jaune << bleu;
    QTest::newRow("Label11") << citron << bleu;
    QTest::newRow("Label13") << fuchsia << bleu;
    QTest::newRow("Label10") << noir << jaune;
    QTest::newRow("Label29") << cyan << marron;
}

void TestFenetrePrincipale::couleursDesEtiquettes()
{
    QFETCH(QColor, texte);
    QFETCH(QColor, fond);

    const QWidget* c = controle(QTest::currentDataTag());
    QVERIFY(c);
    const QPalette palette = c->palette();
    // WindowText is the role a label writes with, and Window the one it fills its background with.
    QCOMPARE(palette.color(QPalette::WindowText), texte);
    QCOMPARE(palette.color(QPalette::Window), fond);
}

void TestFenetrePrincipale::fenetre()
{
    QMainWindow& fenetre = fenetres->principale;
    COMPARER_TEXTES(fenetre.windowTitle(), QStringLiteral("verlume"));
    // The board's size excludes the menu bar, which sits above it: the central widget begins where
    // the bar ends.
    QCOMPARE(fenetre.centralWidget()->size(), QSize(plateau::largeur, plateau::hauteur));
    QVERIFY(fenetre.menuBar()->isVisible());
    QCOMPARE(fenetre.centralWidget()->y(), fenetre.menuBar()->height());
    const Qt::WindowFlags drapeaux = fenetre.windowFlags();
    QVERIFY(drapeaux & Qt::WindowSystemMenuHint);
    QVERIFY(drapeaux & Qt::WindowCloseButtonHint);
    QVERIFY(!(drapeaux & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(drapeaux & Qt::WindowMaximizeButtonHint));
    QVERIFY(!fenetre.windowIcon().isNull());
    // value(0) gives an invalid size for an icon with no sizes, so the comparison fails instead of
    // reading past the end of the list.
    QCOMPARE(fenetre.windowIcon().availableSizes().value(0), QSize(32, 32));

    // Resizing moves nothing and adds no scroll bar; the new area is maroon.
    const QWidget* panneau = controle("Panel1");
    QVERIFY(panneau);
    // This local has the name of the namespace. plateau::largeur below still works, because a name
    // before "::" is never looked up among variables.
    const QRect plateau = panneau->geometry();
    fenetre.resize(fenetre.width() + 100, fenetre.height() + 80);
    // The window system may apply the new size later, so the test waits for the board to outgrow
    // its layout in both directions.
    QTRY_VERIFY_WITH_TIMEOUT(fenetre.centralWidget()->width() > plateau::largeur
                && fenetre.centralWidget()->height() > plateau::hauteur, attenteMs);
    QCOMPARE(panneau->geometry(), plateau);
    const QImage image = fenetre.centralWidget()->grab().toImage();
    // Five pixels in from the bottom right corner, well inside the 100 by 80 just added, where no
    // widget of the layout lies.
    QCOMPARE(image.pixelColor(image.width() - 5, image.height() - 5), marron);
    // Now smaller than the board: Panel1 must be cut off, neither moved nor shrunk.
    fenetre.resize(400, 300);
    QCOMPARE(panneau->geometry(), plateau);
}

// Reads the pixels themselves. Right palettes and visible flags would not show that a bar is
// covered or drawn in another colour.
void TestFenetrePrincipale::couleursDessinees()
{
    const QImage image = fenetres->principale.centralWidget()->grab().toImage();
    for (const char* nom : {"Panel1", "Image4", "Image8", "Image9", "Image16", "Image17", "Image19", "Lenim1"})
        QVERIFY2(controle(nom), nom);
    const QPoint plateau = controle("Panel1")->pos();
    // A bar's geometry is relative to Panel1 while the picture is that of the whole board, hence
    // the panel's position added to it.
    const auto centre = [&](const char* nom) {
        return controle(nom)->geometry().center() + plateau;
    };
    QCOMPARE(image.pixelColor(5, 100), marron);
    QCOMPARE(image.pixelColor(plateau + QPoint(530, 15)), QColor(Qt::white));
    // At 5 0 3 these are the first and last bars of jar 1 and of jar 3, all shown. Image9 and
    // Image16, the two ends of jar 2, are hidden.
    for (const char* barre : {"Image4", "Image8", "Image17", "Image19"})
        QCOMPARE(image.pixelColor(centre(barre)), orange);
    for (const char* barre : {"Image9", "Image16"})
        QVERIFY(image.pixelColor(centre(barre)) != orange); // the empty jar shows through
    // One pixel below the label's top edge, above the black digit, so that the background is what
    // gets read.
    QCOMPARE(image.pixelColor(centre("Lenim1").x(), controle("Lenim1")->y() + plateau.y() + 1),
             QColor(Qt::green));
}

void TestFenetrePrincipale::etatDeDepart()
{
    QCOMPARE(comptes(), QStringLiteral("5 0 3"));
    QCOMPARE(texte("Label6"), QStringLiteral("5"));
    QCOMPARE(texte("Label7"), QStringLiteral("0"));
    QCOMPARE(texte("Label8"), QStringLiteral("3"));
    for (int image = 4; image <= 19; ++image) {
        // Image4 to Image8 are the five portions of jar 1, Image9 to Image16 the eight places of
        // jar 2, and Image17 to Image19 the three of jar 3. At 5 0 3 the middle range is hidden.
        const bool montree = image <= 8 || image >= 17;
        const QWidget* barre = controle(qPrintable(QStringLiteral("Image%1").arg(image)));
        QVERIFY(barre);
        QCOMPARE(barre->isVisible(), montree);
    }
    for (const char* cache : {"Panel4", "imagesdu1", "imagesdu2", "imagesdu3"}) {
        QVERIFY2(controle(cache), cache);
        QVERIFY(!controle(cache)->isVisible());
    }
    QVERIFY(!fenetres->aide.isVisible());
    QVERIFY(!fenetres->apropos.isVisible());
    QVERIFY(!fenetres->resultat.isVisible());
}

// Plays the solution up to the winning move, checking the counts after each click, then makes that
// move with a handler waiting for the message box.
void TestFenetrePrincipale::solutionEnCliquant()
{
    for (const Etape& etape : jusquAuCoupGagnant) {
        VERIFIER(cliquer(etape.coup.bouton));
        QCOMPARE(comptes(), QString(etape.comptes));
    }

    for (const char* barre : {"Image12", "Image13", "Image17"})
        QVERIFY2(controle(barre), barre);
    QString titre, message, etiquetteJ2, etiquetteJ3;
    bool barresAJour = false, modale = false;
    // Starts at something other than the expected NoIcon, so the check cannot pass on a value the
    // handler never wrote. The flags start at false for the same reason.
    QMessageBox::Icon icone = QMessageBox::Information;
    QString texteDesBoutons;
    bool okParDefaut = false, okEnEchappement = false;
    const QWindow* parent = nullptr;
    // Must exist before the winning click, since the box is there to be read only while it is
    // open. The handler just notes what it sees and closes the box. The checks come afterwards,
    // because a failed QVERIFY inside the lambda would leave the lambda only.
    ReponseAuMessage reponse([&](QMessageBox& boite) {
        parent = boite.windowHandle()->transientParent();
        titre = boite.windowTitle();
        message = boite.text();
        icone = boite.icon();
        // Builds one text for all the buttons: a single OK without icon gives "OK;", an icon would
        // give "OK+icon;", and a second button would add to the end.
        for (const QAbstractButton* bouton : boite.buttons())
            texteDesBoutons += bouton->text() + (bouton->icon().isNull() ? ";" : "+icon;");
        const QAbstractButton* ok = boite.button(QMessageBox::Ok);
        okParDefaut = ok && boite.defaultButton() == ok;
        okEnEchappement = ok && boite.escapeButton() == ok;
        // While the box is open the bars show the new counts, the labels the old ones.
        etiquetteJ2 = texte("Label7");
        etiquetteJ3 = texte("Label8");
        // The winning move goes from 4 1 3 to 4 4 0. Four portions in jar 2 show Image9 to Image12
        // and leave Image13 hidden, and an empty jar 3 hides Image17.
        barresAJour = controle("Image12")->isVisible() && !controle("Image13")->isVisible()
                      && !controle("Image17")->isVisible();
        modale = boite.windowModality() == Qt::ApplicationModal;
        cliquerOk(boite);
    });
    VERIFIER(cliquer(coupGagnant.coup.bouton));
    VERIFIER(reponse.vu());
    QVERIFY(modale);
    COMPARER_TEXTES(titre, ui::titreApplication(QCoreApplication::applicationFilePath()));
    COMPARER_TEXTES(message, QStringLiteral("Bravo, gagné, réinitialisez le jeu"));
    QCOMPARE(icone, QMessageBox::NoIcon);
    COMPARER_TEXTES(texteDesBoutons, QStringLiteral("OK;"));
    QVERIFY(okParDefaut);
    QVERIFY(okEnEchappement);
    // Over the board on Wayland, where the compositor places it; alone elsewhere.
    QCOMPARE(parent, ui::surWayland() ? fenetres->principale.windowHandle() : nullptr);
    QCOMPARE(etiquetteJ2, QStringLiteral("1"));
    QCOMPARE(etiquetteJ3, QStringLiteral("3"));
    QVERIFY(barresAJour);

    // With the box closed the labels have caught up with the counts, and the result window is
    // open.
    QCOMPARE(comptes(), QStringLiteral("4 4 0"));
    QCOMPARE(texte("Label7"), QStringLiteral("4"));
    QCOMPARE(texte("Label8"), QStringLiteral("0"));
    QVERIFY(fenetres->resultat.isVisible());
}

void TestFenetrePrincipale::ordreDeTabulation()
{
    // Keyboard focus needs an active window. Without one focusWidget() can be null, and the next
    // check would dereference it.
    VERIFIER(activerLaFenetre(fenetres->principale));
    const QStringList ordre{"le1versle3", "le1versle2", "le2versle1", "le2versle3", "le3versle1", "le3versle2"};
    QCOMPARE(QApplication::focusWidget()->objectName(), ordre.first());
    // Six presses for six buttons: at i = 6 the remainder is 0, so the last press must come back
    // to the first button. A seventh widget taking the focus by Tab would break the ring.
    for (int i = 1; i <= ordre.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), ordre.at(i % ordre.size()));
    }
    // From the first button, going backwards must wrap round to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), ordre.last());
}

void TestFenetrePrincipale::messageFermeAuClavier_data()
{
    QTest::addColumn<int>("touche");
    QTest::newRow("Return") << int(Qt::Key_Return);
    // Qt gives the keypad's Enter its own code, apart from Return.
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// The win box closes with Return, Enter or Esc like its OK, and the result
// window follows it.
void TestFenetrePrincipale::messageFermeAuClavier()
{
    QFETCH(int, touche);
    // Starts at true while false is expected, so only a handler that ran and found the result
    // window closed can satisfy the check.
    bool resultatAvant = true, modale = false;
    VERIFIER(gagnerDepuis413(fenetres->principale, [&](QMessageBox& boite) {
        resultatAvant = fenetres->resultat.isVisible();
        modale = QApplication::activeModalWidget() == &boite
                 && boite.windowModality() == Qt::ApplicationModal;
        // The key goes to the box, not to its button, so the box itself must translate it into OK.
        QTest::keyClick(&boite, Qt::Key(touche));
    }));
    QVERIFY(!resultatAvant);
    QVERIFY(modale);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(fenetres->resultat.isVisible());
}

void TestFenetrePrincipale::touchesSurUnBouton_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<int>("touche");
    QTest::addColumn<QString>("attendu");

    // Each row starts at 5 0 3. Pouring 3 into 2 empties jar 3 into jar 2: 5 3 0. Pouring 1 into 2
    // gives 0 5 3.
    QTest::newRow("Return on 3>2") << "le3versle2" << int(Qt::Key_Return) << "5 3 0";
    QTest::newRow("Enter on 1>2") << "le1versle2" << int(Qt::Key_Enter) << "0 5 3";
    QTest::newRow("Space on 3>2") << "le3versle2" << int(Qt::Key_Space) << "5 3 0";
    // No button is named, so the focus stays where it is when the window opens, on le1versle3. Jar
    // 3 is already full and the counts do not change.
    QTest::newRow("Return at start: 1>3, no case") << "" << int(Qt::Key_Return) << "5 0 3";
}

void TestFenetrePrincipale::touchesSurUnBouton()
{
    QFETCH(QString, bouton);
    QFETCH(int, touche);
    QFETCH(QString, attendu);

    VERIFIER(activerLaFenetre(fenetres->principale));
    if (!bouton.isEmpty()) {
        QVERIFY(controle(qPrintable(bouton)));
        controle(qPrintable(bouton))->setFocus();
    }
    auto* etiquette = enfant<QLabel>(fenetres->principale, "Label10");
    QVERIFY(etiquette);
    // Emptied first, so that a text found there after the key can only have been written by the
    // move.
    etiquette->setText(QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
    QCOMPARE(comptes(), attendu);
    // Unchanged counts would look the same if the key had been ignored. The label tells the two
    // apart.
    if (bouton.isEmpty())
        COMPARER_TEXTES(etiquette->text(), QStringLiteral("2")); // the move ran, matching no case
}

void TestFenetrePrincipale::etiquetteSuitSonTexte()
{
    // From 2 3 3, 1>2 writes "-1": the diagnostic label grows to hold it.
    jeu::nombredu1 = 2;
    // The counts are set directly, and 2 + 3 + 3 keeps the eight portions of the start. The labels
    // are not refreshed until the move runs.
    jeu::nombredu2 = 3;
    jeu::nombredu3 = 3;
    auto* diagnostic = enfant<QLabel>(fenetres->principale, "Label10");
    QVERIFY(diagnostic);
    // Kept to show that the label grows from its top left corner without moving.
    const QPoint coin = diagnostic->pos();
    VERIFIER(cliquer("le1versle2"));
    COMPARER_TEXTES(diagnostic->text(), QStringLiteral("-1"));
    QCOMPARE(diagnostic->pos(), coin);
    // sizeHint() follows the current text, so a label still sized for its former text would fail
    // here.
    QCOMPARE(diagnostic->size(), diagnostic->sizeHint());
    // Jar 2 had room for the two portions of jar 1: 3 + 2 = 5, and jar 1 is left at 0.
    QCOMPARE(texte("Label7"), QStringLiteral("5"));
    QCOMPARE(texte("Label6"), QStringLiteral("0"));
}

// Creates the QApplication that initTestCase reaches through qApp, as widgets need more than a
// QCoreApplication.
QTEST_MAIN(TestFenetrePrincipale)
#include "tst_fenetre_principale.moc"
