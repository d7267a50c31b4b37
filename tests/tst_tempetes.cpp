// Storms of random player input on the real windows. Every storm is drawn from
// a seed: the default seeds are fixed, VERLUME_GRAINE=<n> replays another one.

#include "application.h"
#include "fenetres.h"
#include "coups_nommes.h"
#include "jeu.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

// Plays long runs of random clicks and keys on the game's own windows and compares what they show
// with the rules. The rules are first explored on the side, by calling the moves directly on the
// game's globals, which gives the reachable triples and a first move towards a win. Each storm
// then loops: draw a gesture the windows allow, perform it, let events settle, check. Signals note
// which moves and resets really took place, an event filter watches windows open and close, and a
// timer answers the win box. One seeded generator feeds the draws, so their order is part of what
// a seed replays.
constexpr int gestesParTempete = 10000;

using Triple = Comptes;

// In the order nombredu1, nombredu2, nombredu3. The search starts here and a reset is expected to
// lead back here, so it must agree with what the game's own reset does.
constexpr Triple tripleDeDepart{5, 0, 3};

struct Issue {
    Triple arrivee;
    int victoires;
};

// Plays one move from `depart` on the side: the game's globals are put back after.
Issue jouerAPart(Triple depart, Coup coup)
{
    // The move works on the game's globals, so counts and ecart are saved first and restored last.
    // The checks call this between gestures, and without the restoring they would change the very
    // game they are checking.
    const Triple avant = lireComptes();
    const std::int32_t ecartAvant = jeu::ecart;
    std::tie(jeu::nombredu1, jeu::nombredu2, jeu::nombredu3) = depart;
    // A move played on the side starts with ecart at zero, the same value verifierComptes demands
    // of the real game between two moves.
    jeu::ecart = 0;
    AffichageMuet muet;
    coup(muet);
    const Issue issue{lireComptes(), muet.victoires};
    std::tie(jeu::nombredu1, jeu::nombredu2, jeu::nombredu3) = avant;
    jeu::ecart = ecartAvant;
    return issue;
}

// Every triple the six moves can lead to from the start, breadth first.
std::set<Triple> triplesAtteignables()
{
    std::set<Triple> vus{tripleDeDepart};
    std::deque<Triple> aVoir{tripleDeDepart};
    while (!aVoir.empty()) {
        const Triple t = aVoir.front();
        aVoir.pop_front();
        for (const CoupNomme& c : coups) {
            const Triple suivant = jouerAPart(t, c.coup).arrivee;
            // insert reports true just for a triple not seen before, so each one enters the queue
            // once and the search ends when no move gives a new one.
            if (vus.insert(suivant).second)
                aVoir.push_back(suivant);
        }
    }
    return vus;
}

// For every triple from which a win can be reached, the first move of a
// shortest way to it, as a player who read the help would play.
std::map<Triple, std::size_t> versLaVictoire(const std::set<Triple>& atteignables)
{
    // Maps a triple to its number of moves to a win and the index of the first of them. Triples
    // with no way to a win get no entry.
    std::map<Triple, std::pair<int, std::size_t>> distances;
    // Passes repeat until one changes nothing. An entry is replaced only by a strictly shorter
    // distance, and distances stay at 1 or more, so the loop ends.
    for (bool change = true; change;) {
        change = false;
        for (const Triple& t : atteignables) {
            for (std::size_t i = 0; i < coups.size(); ++i) {
                const Issue issue = jouerAPart(t, coups[i].coup);
                const auto suite = distances.find(issue.arrivee);
                // A winning move counts 1, a move to a triple of known distance counts one more
                // than it, and 0 means nothing known yet. If move 2 wins from t, t gets {1, 2}; if
                // move 4 leads from u to t without a win, u gets {2, 4}, perhaps only on the next
                // pass.
                const int distance = issue.victoires > 0 ? 1
                    : suite != distances.end()           ? suite->second.first + 1
                                                         : 0;
                const auto actuelle = distances.find(t);
                if (distance > 0 && (actuelle == distances.end() || distance < actuelle->second.first)) {
                    distances[t] = {distance, i};
                    change = true;
                }
            }
        }
    }
    std::map<Triple, std::size_t> premiers;
    for (const auto& [t, d] : distances)
        premiers[t] = d.second;
    return premiers;
}

// Tables computed once and shared by the storms. atteignables has to be filled first, since the
// other table is worked out over its triples.
struct Regles {
    std::set<Triple> atteignables;
    std::map<Triple, std::size_t> versLaVictoire;
};

std::optional<quint64> graineDeLEnvironnement()
{
    // toULongLong clears the flag on an unset, empty or non-numeric variable, which then counts as
    // no seed at all. The flag, not the value, decides, so 0 remains a usable seed.
    bool lue = false;
    const quint64 graine = qEnvironmentVariable("VERLUME_GRAINE").toULongLong(&lue);
    return lue ? std::optional(graine) : std::nullopt;
}

// A move or a reset, in the order the player made them during one gesture.
constexpr int reinitialisation = -1;

// The values are drawn as 0 to 3 and also index nomsDesReponses, so both lists must keep the same
// order and length.
enum class Reponse { Entree, Echap, Espace, Clic };
constexpr std::array<const char*, 4> nomsDesReponses{"Return", "Escape", "Space", "click on OK"};

// One storm on one set of windows. The player's gestures are drawn from the
// seed; after each one the whole visible state is checked against what the
// rules and the windows allow.
class Tempete final : public QObject {
public:
    Tempete(quint64 graine, const Regles& regles);
    ~Tempete() override;
    Tempete(const Tempete&) = delete;
    Tempete& operator=(const Tempete&) = delete;

    // Runs the storm; returns the first fault seen, or an empty string.
    QString lancer();
    int victoires() const { return victoires_; }
    QString bilan() const;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // One thing the player may do. possible is asked at the moment of drawing, and faire runs
    // right after it. nom also serves as the key of the tally and as the way verifierApres
    // recognises typing in the help, so renaming that gesture means changing both places.
    struct Geste {
        QString nom;
        std::function<bool()> possible;
        std::function<void()> faire;
        int poids = 1;
    };

    void preparerLesGestes();
    void ajouterLesClavier();
    void ajouterLesFenetres();
    void suivreLesSignaux();
    int tirer(int bornes);
    const Geste& tirerUnGeste();
    void activer(QWidget& fenetre);
    QWidget* cibleClavier() const;
    void cliquerMenu(QAction* action);
    void cliquerUnCoup();
    void taperDansLAide();
    void repondreALaBoite();
    void faute(const QString& texte);

    QString verifierApres(const Geste& geste, Triple avant, int boitesAvant);
    QString verifierComptes(Triple avant, int boitesAvant);
    QString verifierEtiquettes() const;
    QString verifierFenetres(int boitesAvant) const;
    QString contexte(int numero) const;

    quint64 graine_;
    std::mt19937_64 alea_;
    // Held by reference: the tables must outlive the storm.
    const Regles& regles_;
    Fenetres fenetres_;
    QTimer repondeur_;
    // Filled in the constructor and left alone afterwards, because lancer keeps a reference to an
    // element while the gesture runs.
    std::vector<Geste> gestes_;
    std::deque<QString> derniers_;
    // What the current gesture set off, in order: an index into coups for a move, reinitialisation
    // for a reset.
    std::vector<int> journal_;
    QString faute_;
    QString texteTape_;
    int victoires_ = 0;
    std::map<QString, int> parGeste_;
    std::map<QString, int> parReponse_;
    std::map<QString, int> declenchements_;
    // Keys drawn while no window was active; they are counted for the summary, not treated as
    // faults.
    int touchesPerdues_ = 0;
    // True from a win box until the result window is next hidden. The two flags below work alike
    // for their windows: set by the menu action, cleared on hiding, so a window found visible can
    // be traced to a cause.
    bool gagneDepuisMasquage_ = false;
    bool aideDemandee_ = false;
    bool aproposDemande_ = false;
    bool suitLaSolution_ = false;
};

Tempete::Tempete(quint64 graine, const Regles& regles)
    : graine_(graine), alea_(graine), regles_(regles)
{
    preparerLesGestes();
    suivreLesSignaux();
    // The win message blocks in its own event loop: it is answered from there.
    repondeur_.setInterval(0);
    connect(&repondeur_, &QTimer::timeout, this, &Tempete::repondreALaBoite);
}

Tempete::~Tempete()
{
    // The windows are members and outlive this body, while faute_ and the flags, declared after
    // them, are destroyed before them. A filter left in place could be called by a closing window
    // and touch members already gone.
    for (QWidget* fenetre : std::initializer_list<QWidget*>{&fenetres_.aide, &fenetres_.apropos,
                                                            &fenetres_.resultat})
        fenetre->removeEventFilter(this);
}

int Tempete::tirer(int bornes)
{
    // Both ends of the distribution are included, hence the minus one: tirer(6) gives 0 to 5.
    // bornes must be at least 1. The standard leaves the distribution's algorithm to each library,
    // so a seed replays the same storm with the same standard library.
    return std::uniform_int_distribution<int>(0, bornes - 1)(alea_);
}

void Tempete::faute(const QString& texte)
{
    // Slots and the event filter cannot return an error, so they leave it here for verifierApres.
    // The first fault is kept, as later ones may be mere consequences.
    if (faute_.isEmpty())
        faute_ = texte;
}

// One of the gestures the windows allow now, each as likely as its weight.
const Tempete::Geste& Tempete::tirerUnGeste()
{
    // A gesture is listed as many times as its weight, then one entry is drawn evenly. With the
    // three secondary windows hidden there are 6 entries for the moves, 3 for the menus and 7 for
    // the keys, so a move comes up 6 times in 16. The moves, menus and keys are possible at any
    // time, so the list is not empty.
    std::vector<const Geste*> possibles;
    for (const Geste& g : gestes_) {
        if (g.possible())
            possibles.insert(possibles.end(), static_cast<std::size_t>(g.poids), &g);
    }
    return *possibles.at(static_cast<std::size_t>(tirer(static_cast<int>(possibles.size()))));
}

// A click lands in a window and, on a desktop, makes it the active one.
void Tempete::activer(QWidget& fenetre)
{
    fenetre.activateWindow();
    // Lets the activation take effect before the click or key that follows, which depends on the
    // active window.
    QCoreApplication::processEvents();
}

// Keys go where a player's keys go: the focused widget of the active window.
QWidget* Tempete::cibleClavier() const
{
    QWidget* fenetre = QApplication::activeWindow();
    if (!fenetre)
        return nullptr;
    return fenetre->focusWidget() ? fenetre->focusWidget() : fenetre;
}

void Tempete::cliquerMenu(QAction* action)
{
    activer(fenetres_.principale);
    auto* barre = fenetres_.principale.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    // The click goes to the place the bar gives the action, so it takes the same path as a
    // player's mouse instead of calling trigger().
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(action).center());
}

// Random moves alone hardly ever win: for stretches of the storm the player
// follows the solution from wherever the game stands, and starts again where
// none leads.
void Tempete::cliquerUnCoup()
{
    // Drawn even when the solution then overrides it, so a click on a move uses up one number
    // either way. The 6 must match the size of coups.
    QString nom = QLatin1String(coups[static_cast<std::size_t>(tirer(6))].bouton);
    if (suitLaSolution_) {
        const auto suite = regles_.versLaVictoire.find(lireComptes());
        // No win can be reached from these counts, so the click becomes a reset through the menu;
        // the signal records it like any other reset. The note is added to the line lancer has
        // just pushed, which must therefore exist before the gesture runs.
        if (suite == regles_.versLaVictoire.end()) {
            derniers_.back() += QStringLiteral(" (dead end: menu Rinitialiserlejeu1)");
            cliquerMenu(fenetres_.principale.findChild<QAction*>(QStringLiteral("Rinitialiserlejeu1")));
            return;
        }
        nom = QLatin1String(coups[suite->second].bouton);
    }
    derniers_.back() += QStringLiteral(": %1").arg(nom);
    activer(fenetres_.principale);
    QTest::mouseClick(fenetres_.principale.findChild<QPushButton*>(nom), Qt::LeftButton);
}

void Tempete::preparerLesGestes()
{
    auto& principale = fenetres_.principale;
    const auto toujours = [] { return true; };
    // Weighted by the number of moves, so that each single move is as likely as one menu entry or
    // one key.
    gestes_.push_back({QStringLiteral("click on a move"), toujours, [this] { cliquerUnCoup(); },
                       static_cast<int>(coups.size())});
    for (const char* nom : {"Rinitialiserlejeu1", "aide", "Apropos1"}) {
        auto* action = principale.findChild<QAction*>(QLatin1String(nom));
        gestes_.push_back({QStringLiteral("menu %1 by click").arg(QLatin1String(nom)), toujours,
                           [this, action] { cliquerMenu(action); }});
    }
    ajouterLesClavier();
    ajouterLesFenetres();
}

void Tempete::ajouterLesClavier()
{
    struct Touche {
        const char* nom;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
    };
    // Every key but Q alone, which quits the game.
    constexpr std::array<Touche, 7> touches{{
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"F1", Qt::Key_F1, Qt::NoModifier},
        {"Alt+R", Qt::Key_R, Qt::AltModifier},
        {"Alt+A", Qt::Key_A, Qt::AltModifier},
        {"Alt+P", Qt::Key_P, Qt::AltModifier},
    }};
    for (const Touche& t : touches) {
        // The key is captured by copy, since the table is local and gone by the time the gesture
        // runs. What a key does depends on the focus: Return or Space may press a button, which
        // the signals then report.
        gestes_.push_back({QString::fromUtf8(t.nom), [] { return true; }, [this, t] {
                               if (QWidget* cible = cibleClavier())
                                   QTest::keyClick(cible, t.touche, t.modificateurs);
                               else
                                   ++touchesPerdues_;
                           }});
    }
}

void Tempete::ajouterLesFenetres()
{
    QWidget* aide = &fenetres_.aide;
    QWidget* apropos = &fenetres_.apropos;
    QWidget* resultat = &fenetres_.resultat;
    // Each of these gestures is offered only while its window is visible, so a hidden window
    // receives no clicks.
    gestes_.push_back({QStringLiteral("typing in the help"), [aide] { return aide->isVisible(); },
                       [this] { taperDansLAide(); }});
    gestes_.push_back({QStringLiteral("closing the help"), [aide] { return aide->isVisible(); },
                       [aide] { aide->close(); }});
    gestes_.push_back({QStringLiteral("click on commande1"), [apropos] { return apropos->isVisible(); },
                       [this, apropos] {
                           activer(*apropos);
                           QTest::mouseClick(apropos->findChild<QPushButton*>(QStringLiteral("commande1")),
                                             Qt::LeftButton);
                       }});
    gestes_.push_back({QStringLiteral("click on Button1"), [resultat] { return resultat->isVisible(); },
                       [this, resultat] {
                           activer(*resultat);
                           QTest::mouseClick(resultat->findChild<QPushButton*>(QStringLiteral("Button1")),
                                             Qt::LeftButton);
                       }});
}

// A click into the help text, then a few characters; capitals come with
// Shift, and there is no plain q, which quits.
void Tempete::taperDansLAide()
{
    static const QString lettres = QStringLiteral("abcdefghijklmnoprstuvwxyzQAZ0123456789 ,.-");
    activer(fenetres_.aide);
    auto* memo = fenetres_.aide.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    memo->setFocus(Qt::MouseFocusReason);
    // Keeps just the text of this gesture, which verifierApres then looks for as one unbroken
    // piece in the memo.
    texteTape_.clear();
    // Between 1 and 6 characters, since tirer(6) gives 0 to 5.
    for (int n = 1 + tirer(6); n > 0; --n) {
        const QChar c = lettres.at(tirer(static_cast<int>(lettres.size())));
        texteTape_ += c;
        QTest::keyClick(memo, c.toLatin1(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void Tempete::suivreLesSignaux()
{
    auto& principale = fenetres_.principale;
    // Moves are recorded from the buttons' signals, not from the gesture drawn, because a key may
    // press a button too and a click may fail to. The expected counts thus follow what really
    // happened.
    for (std::size_t i = 0; i < coups.size(); ++i) {
        connect(principale.findChild<QPushButton*>(QLatin1String(coups[i].bouton)),
                &QPushButton::clicked, this, [this, i] { journal_.push_back(static_cast<int>(i)); });
    }
    connect(principale.findChild<QAction*>(QStringLiteral("Rinitialiserlejeu1")), &QAction::triggered,
            this, [this] {
                journal_.push_back(reinitialisation);
                ++declenchements_[QStringLiteral("Rinitialiserlejeu1")];
            });
    connect(principale.findChild<QAction*>(QStringLiteral("aide")), &QAction::triggered, this, [this] {
        aideDemandee_ = true;
        ++declenchements_[QStringLiteral("aide")];
    });
    connect(principale.findChild<QAction*>(QStringLiteral("Apropos1")), &QAction::triggered, this, [this] {
        aproposDemande_ = true;
        ++declenchements_[QStringLiteral("Apropos1")];
    });
    // No gesture of the storm may quit: Shift+Q in the help text types a Q.
    connect(principale.findChild<QAction*>(QStringLiteral("Quitter")), &QAction::triggered, this,
            [this] { faute(QStringLiteral("Quitter triggered")); });
    for (QWidget* fenetre : std::initializer_list<QWidget*>{&fenetres_.aide, &fenetres_.apropos,
                                                            &fenetres_.resultat})
        fenetre->installEventFilter(this);
}

bool Tempete::eventFilter(QObject* objet, QEvent* evenement)
{
    const bool masquee = evenement->type() == QEvent::Hide;
    // The win must have been noted by repondreALaBoite before this window shows; otherwise it
    // opened for no reason.
    if (objet == &fenetres_.resultat && evenement->type() == QEvent::Show && !gagneDepuisMasquage_)
        faute(QStringLiteral("the result window opens without a win"));
    if (masquee && objet == &fenetres_.resultat)
        gagneDepuisMasquage_ = false;
    if (masquee && objet == &fenetres_.aide)
        aideDemandee_ = false;
    if (masquee && objet == &fenetres_.apropos)
        aproposDemande_ = false;
    // The filter only watches: false lets the event go on to its window.
    return false;
}

void Tempete::repondreALaBoite()
{
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The timer also fires when no box is open, and then there is nothing to do. A modal window of
    // another kind is a fault, noted here without closing it.
    if (!boite) {
        if (QApplication::activeModalWidget())
            faute(QStringLiteral("unexpected modal window: %1")
                      .arg(QApplication::activeModalWidget()->objectName()));
        return;
    }
    ++victoires_;
    // Noted before the box is closed, so that the result window opening afterwards is already
    // justified.
    gagneDepuisMasquage_ = true;
    if (boite->objectName() != QLatin1String("messageGagne")
        || boite->text() != QString::fromUtf8(jeu::messageGagne) || jeu::nombredu2 != 4)
        faute(QStringLiteral("box \"%1\" (%2) with the middle jar at %3")
                  .arg(boite->text(), boite->objectName()).arg(jeu::nombredu2));
    const auto reponse = static_cast<Reponse>(tirer(4));
    derniers_.push_back(QStringLiteral("  win box: %1")
                            .arg(QString::fromUtf8(nomsDesReponses[static_cast<int>(reponse)])));
    ++parReponse_[QString::fromUtf8(nomsDesReponses[static_cast<int>(reponse)])];
    QWidget* focus = boite->focusWidget() ? boite->focusWidget() : boite;
    switch (reponse) {
    case Reponse::Entree: QTest::keyClick(focus, Qt::Key_Return); break;
    case Reponse::Echap: QTest::keyClick(focus, Qt::Key_Escape); break;
    case Reponse::Espace: QTest::keyClick(focus, Qt::Key_Space); break;
    case Reponse::Clic: QTest::mouseClick(boite->button(QMessageBox::Ok), Qt::LeftButton); break;
    }
    // A box that ignored the answer is closed by force after the fault is noted. Otherwise its
    // event loop would keep the gesture from returning and the storm could not report anything.
    if (boite->isVisible()) {
        faute(QStringLiteral("the win box stays open after %1")
                  .arg(QString::fromUtf8(nomsDesReponses[static_cast<int>(reponse)])));
        boite->done(QMessageBox::Ok);
    }
}

QString Tempete::lancer()
{
    fenetres_.principale.show();
    activer(fenetres_.principale);
    repondeur_.start();
    for (int numero = 1; numero <= gestesParTempete; ++numero) {
        // State before the gesture: verifierComptes replays the journal from these counts, and the
        // number of boxes tells how many wins belong to this gesture.
        const Triple avant = lireComptes();
        const int boitesAvant = victoires_;
        // One chance in 100 at each gesture to switch between random play and following the
        // solution, so a stretch lasts about 100 gestures on average.
        if (tirer(100) == 0)
            suitLaSolution_ = !suitLaSolution_;
        const Geste& geste = tirerUnGeste();
        derniers_.push_back(QStringLiteral("%1: %2 from %3%4")
                                .arg(numero)
                                .arg(geste.nom, enTexte(avant),
                                     suitLaSolution_ ? QStringLiteral(", towards the solution") : QString()));
        // Enough history for a report. Answers to win boxes take a line of their own, so twelve
        // lines may cover fewer than twelve gestures.
        while (derniers_.size() > 12)
            derniers_.pop_front();
        // Must come before the gesture, or the moves of the previous one would be replayed a
        // second time in the expected counts.
        journal_.clear();
        ++parGeste_[geste.nom];
        geste.faire();
        // Delivers what the gesture left pending, so that the checks see settled windows.
        QCoreApplication::processEvents();
        const QString f = verifierApres(geste, avant, boitesAvant);
        if (!f.isEmpty())
            return f + contexte(numero);
    }
    repondeur_.stop();
    return {};
}

QString Tempete::verifierApres(const Geste& geste, Triple avant, int boitesAvant)
{
    // Faults noted during the gesture come first, then the checks in turn; the first one to fail
    // gives the report.
    if (!faute_.isEmpty())
        return faute_;
    QString f = verifierComptes(avant, boitesAvant);
    if (f.isEmpty())
        f = verifierEtiquettes();
    if (f.isEmpty())
        f = verifierFenetres(boitesAvant);
    if (f.isEmpty() && geste.nom == QLatin1String("typing in the help")) {
        const auto* memo = fenetres_.aide.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        if (!memo->toPlainText().contains(texteTape_))
            f = QStringLiteral("\"%1\" typed is not in the help's text").arg(texteTape_);
    }
    return f;
}

// The counts are those the moves and resets of this gesture lead to, played
// by the rules on the side, and always a triple the rules can reach.
QString Tempete::verifierComptes(Triple avant, int boitesAvant)
{
    Triple attendu = avant;
    int victoiresAttendues = 0;
    for (int entree : journal_) {
        if (entree == reinitialisation) {
            // A reset discards the counts but not the wins already expected: a win followed by a
            // reset in the same gesture still calls for one box.
            attendu = tripleDeDepart;
            continue;
        }
        const Issue issue = jouerAPart(attendu, coups[static_cast<std::size_t>(entree)].coup);
        attendu = issue.arrivee;
        victoiresAttendues += issue.victoires;
    }
    if (!regles_.atteignables.contains(lireComptes()))
        return QStringLiteral("counts %1 outside what the rules reach").arg(enTexte(lireComptes()));
    if (lireComptes() != attendu)
        return QStringLiteral("counts %1 instead of %2").arg(enTexte(lireComptes()), enTexte(attendu));
    if (jeu::ecart != 0)
        return QStringLiteral("ecart %1 between two moves").arg(jeu::ecart);
    // victoires_ goes up once for each box answered, so the difference is the number of boxes this
    // gesture opened.
    if (victoires_ - boitesAvant != victoiresAttendues)
        return QStringLiteral("%1 win box(es) instead of %2")
            .arg(victoires_ - boitesAvant)
            .arg(victoiresAttendues);
    return {};
}

QString Tempete::verifierEtiquettes() const
{
    const std::array<std::pair<const char*, int>, 3> etiquettes{
        {{"Label6", jeu::nombredu1}, {"Label7", jeu::nombredu2}, {"Label8", jeu::nombredu3}}};
    for (const auto& [nom, compte] : etiquettes) {
        const QString texte = fenetres_.principale.findChild<QLabel*>(QLatin1String(nom))->text();
        // The text must be exactly the decimal number: for 5, neither "05" nor "5 " would pass.
        if (texte != QString::number(compte))
            return QStringLiteral("%1 shows \"%2\" for %3").arg(QLatin1String(nom), texte).arg(compte);
    }
    return {};
}

QString Tempete::verifierFenetres(int boitesAvant) const
{
    if (QApplication::activeModalWidget())
        return QStringLiteral("a modal window stays open");
    // Catches a box that is still on screen although it is no longer modal, which the test above
    // would not see.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qobject_cast<QMessageBox*>(w))
            return QStringLiteral("a message box stays visible");
    }
    if (!fenetres_.principale.isVisible())
        return QStringLiteral("the main window is gone");
    if (fenetres_.resultat.isVisible() && !gagneDepuisMasquage_)
        return QStringLiteral("result window visible with no win since it was closed");
    // The reverse of the check before it: a win during this gesture must leave the result window
    // open at its end.
    if (victoires_ > boitesAvant && !fenetres_.resultat.isVisible())
        return QStringLiteral("win without the result window");
    if (fenetres_.aide.isVisible() && !aideDemandee_)
        return QStringLiteral("help visible without being asked for");
    if (fenetres_.apropos.isVisible() && !aproposDemande_)
        return QStringLiteral("About window visible without being asked for");
    return {};
}

QString Tempete::bilan() const
{
    QStringList lignes{QStringLiteral("%1 wins, %2 keys with no active window").arg(victoires_).arg(touchesPerdues_)};
    for (const auto& [nom, n] : parGeste_)
        lignes << QStringLiteral("  %1: %2").arg(nom).arg(n);
    for (const auto& [nom, n] : declenchements_)
        lignes << QStringLiteral("  action %1 triggered: %2").arg(nom).arg(n);
    for (const auto& [nom, n] : parReponse_)
        lignes << QStringLiteral("  box closed by %1: %2").arg(nom).arg(n);
    return lignes.join(QLatin1Char('\n'));
}

QString Tempete::contexte(int numero) const
{
    // arg replaces every occurrence of the lowest marker, so the seed fills both places marked %1.
    QString texte = QStringLiteral("\nseed %1, gesture %2 of %3; replay with VERLUME_GRAINE=%1; last gestures:")
                        .arg(graine_)
                        .arg(numero)
                        .arg(gestesParTempete);
    for (const QString& ligne : derniers_)
        texte += QLatin1Char('\n') + ligne;
    return texte;
}

} // namespace

namespace {

// The handler in place before ours, set in initTestCase. It receives whatever is not silenced.
QtMessageHandler gestionnaireDeQt = nullptr;

// The offscreen platform cannot raise windows nor pass size hints, and says so
// at every showing.
void taireLesLimitesDeLaPlateforme(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    // Both the type and the beginning of the text must match, so other warnings still reach the
    // log.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    gestionnaireDeQt(type, contexte, message);
}

} // namespace

// Qt Test calls initTestCase once before the rest, then tempete once for each row of tempete_data.
// The rules are thus explored a single time, while each storm builds its own windows.
class TestTempetes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tempete_data();
    void tempete();

private:
    Regles regles_;
};

void TestTempetes::initTestCase()
{
    gestionnaireDeQt = qInstallMessageHandler(taireLesLimitesDeLaPlateforme);
    ui::preparerApplication(*qApp);
    regles_.atteignables = triplesAtteignables();
    regles_.versLaVictoire = versLaVictoire(regles_.atteignables);
    // Without a way from the start, the stretches that follow the solution would do nothing but
    // reset, and no storm could be counted on to win.
    QVERIFY2(regles_.versLaVictoire.contains(tripleDeDepart), "the rules must lead from the start to a win");
}

void TestTempetes::tempete_data()
{
    QTest::addColumn<quint64>("graine");
    // A seed given by the environment replaces the fixed ones, so a replay runs that single storm.
    if (const auto graine = graineDeLEnvironnement()) {
        QTest::addRow("seed %llu from VERLUME_GRAINE", static_cast<unsigned long long>(*graine)) << *graine;
        return;
    }
    for (quint64 graine : {1ULL, 1789ULL, 20250101ULL})
        QTest::addRow("fixed seed %llu", static_cast<unsigned long long>(graine)) << graine;
}

void TestTempetes::tempete()
{
    QFETCH(quint64, graine);
    qInfo("storm of %d gestures, seed %llu (VERLUME_GRAINE=%llu replays it)", gestesParTempete,
          static_cast<unsigned long long>(graine), static_cast<unsigned long long>(graine));
    Tempete tempete(graine, regles_);
    const QString faute = tempete.lancer();
    // The text returned already holds the seed and the last gestures, so the failure message is
    // enough to replay the storm.
    QVERIFY2(faute.isEmpty(), qPrintable(faute));
    qInfo("%s", qPrintable(tempete.bilan()));
    // A storm that never wins would leave the message box and the result window untried.
    QVERIFY2(tempete.victoires() > 0, qPrintable(QStringLiteral("no win with seed %1").arg(graine)));
}

// Creates the QApplication that the windows need and that initTestCase reaches through qApp.
QTEST_MAIN(TestTempetes)
#include "tst_tempetes.moc"
