// What a screen reader is told: the accessibility tree Qt hands to AT-SPI.

#include "activation.h"
#include "fenetres_pilotees.h"
#include "plateau.h"
#include "textes.h"

#include "annonce.h"
#include "application.h"
#include "fenetres.h"
#include "titre.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QTest>

#include <memory>
#include <span>

namespace {

// Qt's query takes a non-const pointer, hence the cast. The interface returned stays in Qt's own
// cache: callers use it and don't delete it.
QAccessibleInterface* interface(const QObject* objet)
{
    return QAccessible::queryAccessibleInterface(const_cast<QObject*>(objet));
}

// "button \"le 1 vers le 2 ==>\"": an interface, for a failure.
QString decrireInterface(QAccessibleInterface* i)
{
    return QStringLiteral("%1 \"%2\"").arg(qAccessibleRoleString(i->role()), i->text(QAccessible::Name));
}

// Whether a screen reader walking down from the application meets `cible`;
// if not, the first parent that does not list its child.
Constat atteignable(QAccessibleInterface* cible)
{
    // The walk goes up from the target, but each step also asks the parent for the child, as a
    // reader coming down would. Interfaces are compared by pointer, which works because Qt keeps
    // one per object. `cible` must not be null; the application itself passes without a step.
    const QAccessibleInterface* racine = interface(qApp);
    for (QAccessibleInterface* i = cible; i != racine; i = i->parent()) {
        QAccessibleInterface* parent = i->parent();
        const QString attendu = QStringLiteral("%1 reached from the application").arg(decrireInterface(cible));
        if (!parent)
            return Constat::faux(attendu, QStringLiteral("%1 has no parent").arg(decrireInterface(i)));
        // parent() and indexOfChild() are answered separately, so a child can know its parent
        // while the parent doesn't list it. A reader walking down would then miss it, and -1 here
        // reveals that.
        if (parent->indexOfChild(i) < 0)
            return Constat::faux(attendu, QStringLiteral("%1 does not list its child %2")
                                              .arg(decrireInterface(parent), decrireInterface(i)));
    }
    return Constat::vrai();
}

// The first descendant (itself included) with that name.
QAccessibleInterface* trouverNomme(QAccessibleInterface* i, const QString& nom)
{
    // The match is exact and the search depth first: a parent is tried before its children, and
    // the first child's whole subtree before the second child.
    if (i->text(QAccessible::Name) == nom)
        return i;
    for (int n = 0; n < i->childCount(); ++n) {
        if (QAccessibleInterface* trouve = trouverNomme(i->child(n), nom))
            return trouve;
    }
    return nullptr;
}

// What a screen reader hears of the board's notification: Qt tells it each
// time the notification is shown, and it speaks the name it then has. Each
// showing is noted with whether the win message and the result window were
// then on screen.
struct Entendu {
    QString nom;
    // True for whatever modal widget is active, not just the win message.
    bool pendantLeMessage;
    bool resultatMontre;
};

// An event filter on the notification, and also its child object: it is destroyed with the
// notification, so nobody else may delete it.
class Oreille final : public QObject {
public:
    explicit Oreille(QWidget& annonce) : QObject(&annonce) { annonce.installEventFilter(this); }

    QList<Entendu> entendus;

    QStringList noms() const
    {
        QStringList n;
        for (const Entendu& e : entendus)
            n << e.nom;
        return n;
    }

protected:
    // Showing a widget that is already visible sends no Show event, so a phrase said twice gives
    // two entries only if the notification was hidden in between. The name is read during the
    // event, so the text has to be set before the showing.
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Show)
            entendus.append({interface(objet)->text(QAccessible::Name), QApplication::activeModalWidget() != nullptr,
                             formresultat && formresultat->isVisible()});
        // False lets the event go on to the notification: listening must not change what it does.
        return false;
    }
};

// The counts are said only while a screen reader listens: offscreen, Qt
// never has one.
#define EXIGER_UN_LECTEUR()                                                                        \
    do {                                                                                           \
        if (!QAccessible::isActive())                                                              \
            QSKIP("no screen reader listens here: the run on the accessibility bus checks this");  \
    } while (false)

// What is said after each move of the winning line: "5 3 0" is said
// "Bocaux : 5, 3 et 0".
QStringList phrasesDeLaLigne(std::span<const Etape> etapes)
{
    QStringList phrases;
    for (const Etape& etape : etapes) {
        // `comptes` must hold three numbers separated by single spaces, since at(2) needs a third
        // element.
        const QStringList n = QString::fromLatin1(etape.comptes).split(' ');
        phrases << QStringLiteral("Bocaux : %1, %2 et %3").arg(n.at(0), n.at(1), n.at(2));
    }
    return phrases;
}

// The buttons of those moves.
QStringList boutonsDeLaLigne(std::span<const Etape> etapes)
{
    QStringList boutons;
    for (const Etape& etape : etapes)
        boutons << QString::fromLatin1(etape.coup.bouton);
    return boutons;
}

} // namespace

// Each test, and each data row, gets four new windows from init() and loses them in cleanup(), so
// no row sees the moves of another. Rows name windows, controls and buttons as strings, which the
// helpers below look up. What is said is checked through `oreille`, what is exposed through the
// interfaces.
class TestAccessibilite : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlesVisibles_data();
    void controlesVisibles();
    void titresDesFenetres_data();
    void titresDesFenetres();
    void controlesCaches_data();
    void controlesCaches();
    void comptesEnDirect_data();
    void comptesEnDirect();
    void messageDeVictoire();
    void annonceApresChaqueCoup_data();
    void annonceApresChaqueCoup();
    void annonceApresLaReinitialisation();
    void annonceALaFinDuCoupGagnant();
    void annonceHorsDeLaTabulation();
    void annonceSansPixel();
    void rienNEstDitSansLecteur();

private:
    ui::Annonce* annonce() const { return enfant<ui::Annonce>(fenetres->principale, "annonce"); }
    // The named control of the named window, or nullptr.
    QWidget* controle(const QString& dans, const QString& nom)
    {
        // `dans` may be the member name in Fenetres ("aide") or the window's object name
        // ("laide").
        QWidget* fenetre = fenetreNommee(*fenetres, dans);
        return fenetre ? enfant<QWidget>(*fenetre, qPrintable(nom)) : nullptr;
    }
    // The menu command "Réinitialiser le jeu"; says so when there is none.
    Constat reinitialiser()
    {
        const char* nom = "Rinitialiserlejeu1";
        auto* commande = enfant<QAction>(fenetres->principale, nom);
        if (!commande)
            return Constat::faux(QStringLiteral("the menu command ") + QLatin1String(nom),
                                 QStringLiteral("none in ") + decrireFenetre(&fenetres->principale));
        commande->trigger();
        return Constat::vrai();
    }
    // Clicks the named buttons in turn; before any click, says which is missing.
    Constat jouer(const QStringList& coups)
    {
        QList<QPushButton*> boutons;
        for (const QString& coup : coups) {
            boutons << enfant<QPushButton>(fenetres->principale, qPrintable(coup));
            if (!boutons.last())
                return Constat::faux(QStringLiteral("the button ") + coup,
                                     QStringLiteral("none in ") + decrireFenetre(&fenetres->principale));
        }
        // click() runs the connected slots before it returns. A move that opens a modal box
        // therefore blocks here until the box is closed, so whatever answers it must exist before
        // jouer() is called.
        for (QPushButton* bouton : boutons)
            bouton->click();
        return Constat::vrai();
    }

    std::unique_ptr<Fenetres> fenetres;
    // Not owned: it belongs to the notification, which goes away with `fenetres`.
    Oreille* oreille = nullptr;
};

void TestAccessibilite::initTestCase()
{
    // Runs once, before the first init() builds a window. When the variable below isn't set there
    // is no wait, and the tests that need a listening reader skip themselves if there is none.
    ui::preparerApplication(*qApp);
    // On a session with the accessibility bus, Qt's bridge to it comes up
    // once the event loop has reached the bus, as it does under a screen reader.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), attenteMs);
}

void TestAccessibilite::init()
{
    fenetres = std::make_unique<Fenetres>();
    // The four windows are members of different types, so each is cast to QWidget* to give the
    // list a single type. Waiting for exposure matters because later tests check visibility.
    for (QWidget* f : {static_cast<QWidget*>(&fenetres->principale), static_cast<QWidget*>(&fenetres->aide),
                       static_cast<QWidget*>(&fenetres->apropos), static_cast<QWidget*>(&fenetres->resultat)}) {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f, attenteMs));
    }
    QVERIFY(annonce());
    // Installed after the windows are shown, so a showing during start-up is not recorded: the
    // lists hold only what the test itself causes.
    oreille = new Oreille(*annonce());
}

void TestAccessibilite::cleanup()
{
    // Cleared first, because destroying the windows destroys the listener too and would leave this
    // pointer dangling.
    oreille = nullptr;
    fenetres.reset();
}

void TestAccessibilite::controlesVisibles_data()
{
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("description");

    const int bouton = QAccessible::Button, image = QAccessible::Graphic, texte = QAccessible::StaticText;
    // A row without a description expects an empty one; it doesn't skip the check. newRow() copies
    // its tag, so the temporary strings passed through qPrintable() may die after the call.
    const auto ligne = [](const char* etiquette, const char* f, const char* c, int role, const QString& nom,
                          const QString& description = {}) {
        QTest::newRow(etiquette) << f << c << role << nom << description;
    };
    for (const plateau::BoutonDeCoup& coup : plateau::boutons)
        ligne(qPrintable(QStringLiteral("move %1 by its caption").arg(QLatin1String(coup.nom))), "principale",
              coup.nom, bouton, QString::fromUtf8(coup.texte));
    ligne("jar 1 named", "principale", "Image1", image, "bocal 1", "bocal de 5 portions");
    ligne("jar 2 named", "principale", "Image2", image, "bocal 2", "bocal de 8 portions");
    ligne("jar 3 named", "principale", "Image3", image, "bocal 3", "bocal de 3 portions");
    ligne("bottom bar of jar 1", "principale", "Image4", image, "portion 1 du bocal 1");
    ligne("top bar of jar 1", "principale", "Image8", image, "portion 5 du bocal 1");
    ligne("top bar of jar 3", "principale", "Image19", image, "portion 3 du bocal 3");
    // The opening position: jar 1 full with 5, jar 2 empty, jar 3 full with 3. Index 0 is jar 1,
    // in the order of plateau::compteurs.
    const char* comptesAuDebut[] = {"5", "0", "3"};
    for (std::size_t bocal = 0; bocal < plateau::compteurs.size(); ++bocal) {
        const plateau::Compteur& compteur = plateau::compteurs[bocal];
        ligne(qPrintable(QStringLiteral("count %1 by its text").arg(bocal + 1)), "principale", compteur.nom, texte,
              QString::fromLatin1(comptesAuDebut[bocal]), QString::fromUtf8(compteur.description));
    }
    ligne("capacity 1 by its text", "principale", "Label3", texte, "/5");
    ligne("jar number by its text", "principale", "lenum2", texte, "2");
    ligne("rule by its text", "principale", "Label2", texte,
          "Faire la Verlume consiste à mettre 4 portions dans le bocal du milieu");
    ligne("help title", "aide", "Label1", texte, "Aide");
    ligne("help text", "aide", "Memo1", QAccessible::EditableText, QString());
    ligne("About picture", "apropos", "Image1", image, "emblème de La Verlume");
    ligne("About small jar", "apropos", "Image2", image, "petit bocal");
    ligne("About version", "apropos", "Etiquette3", texte, "Version  1.00");
    ligne("About OK", "apropos", "commande1", bouton, "OK");
    ligne("result picture", "resultat", "Image1", image, "bouteille de champagne et deux coupes");
    ligne("result message", "resultat", "Label1", texte, "C'est gagné");
    ligne("result OK", "resultat", "Button1", bouton, "O K");
}

void TestAccessibilite::controlesVisibles()
{
    QFETCH(QString, fenetre);
    QFETCH(QString, controle);
    QFETCH(int, role);
    QFETCH(QString, nom);
    QFETCH(QString, description);

    // `this->` is needed because the fetched string `controle` hides the method of the same name.
    QAccessibleInterface* i = interface(this->controle(fenetre, controle));
    QVERIFY(i && i->isValid());
    QCOMPARE(int(i->role()), role);
    COMPARER_TEXTES(i->text(QAccessible::Name), nom);
    COMPARER_TEXTES(i->text(QAccessible::Description), description);
    QVERIFY(!i->state().invisible);
    VERIFIER(atteignable(i));
    // A reader presses a button through its action interface rather than with a mouse, so the
    // right role alone would not make a move playable.
    if (role == QAccessible::Button) {
        QVERIFY(i->actionInterface());
        QVERIFY(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
}

void TestAccessibilite::titresDesFenetres_data()
{
    // The row tags are also data: the test passes them to fenetreNommee(), so they must stay valid
    // window names.
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("nom");
    QTest::newRow("principale") << "verlume" << "verlume";
    QTest::newRow("aide") << "laide" << "laide";
    QTest::newRow("apropos") << "A propos." << "A propos.";
    // Its caption is the form's name; a player hears what it means.
    QTest::newRow("resultat") << "formresultat" << "C'est gagné";
}

void TestAccessibilite::titresDesFenetres()
{
    QFETCH(QString, titre);
    QFETCH(QString, nom);
    QWidget* f = fenetreNommee(*fenetres, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(f);
    COMPARER_TEXTES(f->windowTitle(), titre);
    QAccessibleInterface* i = interface(f);
    QCOMPARE(i->role(), QAccessible::Window);
    COMPARER_TEXTES(i->text(QAccessible::Name), nom);
    QVERIFY(!i->state().invisible);
    // Each window must be a direct child of the application, where a reader starts; indexOfChild()
    // gives -1 otherwise.
    QVERIFY(interface(qApp)->indexOfChild(i) >= 0);
}

void TestAccessibilite::controlesCaches_data()
{
    // The row tag is the object name of the control to check, looked up in the main window after
    // the moves are played.
    QTest::addColumn<QStringList>("coups");
    QTest::addColumn<bool>("cache");

    QTest::newRow("Panel4") << QStringList() << true;
    QTest::newRow("Label9") << QStringList() << true; // inside the hidden panel
    QTest::newRow("Label10") << QStringList() << true;
    QTest::newRow("imagesdu1") << QStringList() << true;
    QTest::newRow("imagesdu2") << QStringList() << true;
    QTest::newRow("imagesdu3") << QStringList() << true;
    // Pictures 9 to 16 are the eight bars of jar 2, which starts empty.
    for (int barre = 9; barre <= 16; ++barre)
        QTest::newRow(qPrintable(QStringLiteral("Image%1").arg(barre))) << QStringList() << true;
    // 3>2 pours 3 portions into the empty jar 2, whose bars start at 9: 9, 10 and 11 are shown and
    // 12 stays hidden. Jar 3 is then empty, so its bottom bar, 17, is hidden.
    QTest::newRow("Image11") << QStringList{"le3versle2"} << false;
    QTest::newRow("Image12") << QStringList{"le3versle2"} << true;
    QTest::newRow("Image17") << QStringList{"le3versle2"} << true;
    // 1>2 moves all 5 portions, since jar 2 holds 8, so even the bottom bar of jar 1 disappears.
    QTest::newRow("Image4") << QStringList{"le1versle2"} << true;
}

void TestAccessibilite::controlesCaches()
{
    QFETCH(QStringList, coups);
    QFETCH(bool, cache);

    VERIFIER(jouer(coups));
    QWidget* c = controle("principale", QTest::currentDataTag());
    QVERIFY(c);
    // isVisible() is also false for a child of a hidden parent, which is how Label9 counts as
    // hidden inside Panel4.
    QCOMPARE(c->isVisible(), !cache);
    QAccessibleInterface* i = interface(c);
    // `invisible` is a bit-field, converted to bool so that QCOMPARE gets two values of the same
    // type.
    QCOMPARE(bool(i->state().invisible), cache);
    // A hidden control is not drawn: it has no place on screen to point at.
    if (cache)
        QVERIFY(i->parent()->childAt(i->rect().center().x(), i->rect().center().y()) != i);
}

void TestAccessibilite::comptesEnDirect_data()
{
    QTest::addColumn<QStringList>("coups");
    QTest::addColumn<QStringList>("comptes");

    QTest::newRow("at start") << QStringList() << QStringList{"5", "0", "3"};
    QTest::newRow("3>2") << QStringList{"le3versle2"} << QStringList{"5", "3", "0"};
    // From 5, 0, 3, the first move gives 5, 3, 0. Jar 3 then has room for 3, so it takes 3 of jar
    // 1's 5 and the counts become 2, 3, 3.
    QTest::newRow("3>2, 1>3") << QStringList{"le3versle2", "le1versle3"} << QStringList{"2", "3", "3"};
    QTest::newRow("1>2") << QStringList{"le1versle2"} << QStringList{"0", "5", "3"};
}

void TestAccessibilite::comptesEnDirect()
{
    QFETCH(QStringList, coups);
    QFETCH(QStringList, comptes);

    VERIFIER(jouer(coups));
    for (int bocal = 0; bocal < 3; ++bocal) {
        QWidget* etiquette = controle("principale", plateau::compteurs[static_cast<std::size_t>(bocal)].nom);
        QVERIFY(etiquette);
        COMPARER_TEXTES(interface(etiquette)->text(QAccessible::Name), comptes.at(bocal));
    }
}

void TestAccessibilite::messageDeVictoire()
{
    VERIFIER(cliquerLesCoups(fenetres->principale, jusquAuCoupGagnant));
    // The box can be inspected only while it is open, inside the callback, and a failed check
    // there would leave only the lambda. The findings are copied out and compared afterwards;
    // strings left empty make those comparisons fail.
    QString role, nom, texte, ok;
    bool texteVisible = false;
    // Must exist before the winning click, which doesn't return until the box is closed: its timer
    // runs in the box's own event loop.
    ReponseAuMessage reponse([&](QMessageBox& boite) {
        QAccessibleInterface* i = interface(&boite);
        role = QString::number(i->role());
        nom = i->text(QAccessible::Name);
        if (QAccessibleInterface* message = trouverNomme(i, "Bravo, gagné, réinitialisez le jeu")) {
            texte = message->text(QAccessible::Name);
            texteVisible = !message->state().invisible && atteignable(message).ok();
        }
        if (QAccessibleInterface* bouton = trouverNomme(i, "OK"))
            ok = QString::number(bouton->role());
        cliquerOk(boite);
    });
    // By the time this returns, the callback has filled the variables above and closed the box.
    VERIFIER(jouer({coupGagnant.coup.bouton}));
    VERIFIER(reponse.vu());
    QCOMPARE(role, QString::number(QAccessible::AlertMessage));
    COMPARER_TEXTES(nom, ui::titreApplication(QCoreApplication::applicationFilePath()));
    COMPARER_TEXTES(texte, QStringLiteral("Bravo, gagné, réinitialisez le jeu"));
    QVERIFY(texteVisible);
    QCOMPARE(ok, QString::number(QAccessible::Button));
}

void TestAccessibilite::annonceApresChaqueCoup_data()
{
    QTest::addColumn<QStringList>("coups");
    QTest::addColumn<QStringList>("annonces");

    QTest::newRow("nothing at start") << QStringList() << QStringList();
    QTest::newRow("3>2") << QStringList{"le3versle2"} << QStringList{"Bocaux : 5, 3 et 0"};
    QTest::newRow("3>2, 1>3") << QStringList{"le3versle2", "le1versle3"}
                              << QStringList{"Bocaux : 5, 3 et 0", "Bocaux : 2, 3 et 3"};
    QTest::newRow("1>2") << QStringList{"le1versle2"} << QStringList{"Bocaux : 0, 5 et 3"};
    // A move that matches no case changes nothing, and still ends with the counts.
    QTest::newRow("2>3 at start, no case") << QStringList{"le2versle3"} << QStringList{"Bocaux : 5, 0 et 3"};
    // Jar 3 is empty after the first move, so 3>1 moves nothing. The same phrase is still expected
    // twice, once per click.
    QTest::newRow("3>2, then 3>1, no case") << QStringList{"le3versle2", "le3versle1"}
                                            << QStringList{"Bocaux : 5, 3 et 0", "Bocaux : 5, 3 et 0"};
    QTest::newRow("six moves of the solution") << boutonsDeLaLigne(jusquAuCoupGagnant)
                                               << phrasesDeLaLigne(jusquAuCoupGagnant);
}

void TestAccessibilite::annonceApresChaqueCoup()
{
    // A macro rather than a function, so that the return inside QSKIP leaves the test itself.
    EXIGER_UN_LECTEUR();
    QFETCH(QStringList, coups);
    QFETCH(QStringList, annonces);

    VERIFIER(jouer(coups));
    COMPARER_TEXTES(oreille->noms(), annonces);
    QAccessibleInterface* i = interface(annonce());
    QCOMPARE(i->role(), QAccessible::Notification);
    VERIFIER(atteignable(i));
    // The notification starts hidden and stays visible after a phrase, so it is invisible exactly
    // when the row expects none.
    QCOMPARE(bool(i->state().invisible), annonces.isEmpty());
    if (!annonces.isEmpty())
        COMPARER_TEXTES(i->text(QAccessible::Name), annonces.last());
}

void TestAccessibilite::annonceApresLaReinitialisation()
{
    EXIGER_UN_LECTEUR();
    VERIFIER(jouer({"le3versle2", "le1versle3"}));
    VERIFIER(reinitialiser());
    // The reset is announced like a move: third in the list, with the opening counts, and it
    // becomes the name the notification keeps.
    COMPARER_TEXTES(oreille->noms(), QStringList({"Bocaux : 5, 3 et 0", "Bocaux : 2, 3 et 3", "Bocaux : 5, 0 et 3"}));
    COMPARER_TEXTES(interface(annonce())->text(QAccessible::Name), QStringLiteral("Bocaux : 5, 0 et 3"));
    QCOMPARE(interface(annonce())->role(), QAccessible::Notification);
}

void TestAccessibilite::annonceALaFinDuCoupGagnant()
{
    EXIGER_UN_LECTEUR();
    // init() has shown the result window. Hidden here, it can be visible in the last entry only if
    // the win showed it again.
    fenetres->resultat.hide();
    VERIFIER(cliquerLesCoups(fenetres->principale, jusquAuCoupGagnant));
    ReponseAuMessage reponse(cliquerOk);
    VERIFIER(cliquerLesCoups(fenetres->principale, {&coupGagnant, 1}));
    VERIFIER(reponse.vu());
    // The whole line is expected, winning move included: one phrase per move and none added by the
    // message or the result window.
    COMPARER_TEXTES(oreille->noms(), phrasesDeLaLigne(ligneGagnante));
    // The counts of the winning move come once the message is closed and the
    // result window shown, when the labels are written.
    QVERIFY(!oreille->entendus.last().pendantLeMessage);
    QVERIFY(oreille->entendus.last().resultatMontre);
}

void TestAccessibilite::annonceHorsDeLaTabulation()
{
    EXIGER_UN_LECTEUR();
    // A move is played first so that the notification is visible: a hidden widget is left out of
    // tabbing anyway and the test would prove nothing.
    VERIFIER(jouer({"le3versle2"}));
    QVERIFY(annonce()->isVisible());
    VERIFIER(activerLaFenetre(fenetres->principale));
    auto* coup = enfant<QPushButton>(fenetres->principale, "le1versle3");
    QVERIFY(coup);
    coup->setFocus();
    // Eight presses each way, two more than there are moves. The focus widget is read again for
    // each press because the focus moves, and the cast also fails when nothing has the focus.
    for (const Qt::Key touche : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), touche);
            QVERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()));
        }
    }
    QAccessibleInterface* i = interface(annonce());
    QVERIFY(!i->state().focusable);
    // Nothing for the pointer to meet either: a click where it sits goes to
    // what the board shows there.
    const QPoint ou = annonce()->mapTo(&fenetres->principale, QPoint(0, 0));
    // childAt() gives the topmost visible child at that point, passing over widgets that are
    // transparent to the mouse.
    QWidget* sousLePointeur = fenetres->principale.childAt(ou);
    QVERIFY(sousLePointeur && sousLePointeur != annonce());
}

void TestAccessibilite::annonceSansPixel()
{
    // This local name hides the `plateau` namespace for the rest of the test.
    QWidget& plateau = fenetres->principale;
    const QImage auDepart = plateau.grab().toImage();
    // Called directly rather than through a move, so the test works with or without a listening
    // reader.
    annonce()->annoncer(QStringLiteral("Bocaux : 5, 0 et 3"));
    QVERIFY(annonce()->isVisible());
    QCOMPARE(plateau.grab().toImage(), auDepart);

    VERIFIER(jouer({"le3versle2"}));
    annonce()->annoncer(QStringLiteral("Bocaux : 5, 3 et 0"));
    QVERIFY(annonce()->isVisible());
    const QImage apresLeCoup = plateau.grab().toImage();
    // Makes sure that a move does alter the picture; without this, comparing pictures that never
    // change would pass for nothing.
    QVERIFY(apresLeCoup != auDepart);
    // The same position is drawn with and then without the notification, and the two pictures must
    // match pixel for pixel.
    annonce()->hide();
    QCOMPARE(plateau.grab().toImage(), apresLeCoup);
}

// With no screen reader, the moves and the reset leave the notification
// hidden: nothing is shown, so nothing is said.
void TestAccessibilite::rienNEstDitSansLecteur()
{
    if (QAccessible::isActive())
        QSKIP("a screen reader listens here: the offscreen run checks this");
    VERIFIER(jouer({"le3versle2", "le1versle3"}));
    VERIFIER(reinitialiser());
    COMPARER_TEXTES(oreille->noms(), QStringList());
    QVERIFY(!annonce()->isVisible());
    // Silence alone could mean that nothing was played or reset. Jar 1 held 2 after the two moves,
    // so a 5 here shows that the reset took effect.
    auto* compteDu1 = enfant<QLabel>(fenetres->principale, "Label6");
    QVERIFY(compteDu1);
    COMPARER_TEXTES(compteDu1->text(), QStringLiteral("5"));
}

// QTEST_MAIN creates the QApplication behind `qApp` before initTestCase() runs. The .moc file is
// included because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestAccessibilite)
#include "tst_accessibilite.moc"
