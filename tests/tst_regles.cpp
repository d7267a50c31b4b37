#include "coups_nommes.h"
#include "faux_affichage.h"
#include "jeu.h"
#include "textes.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <array>
#include <source_location>

namespace {

// The move of that short name ("1>2"), or nullptr.
Coup coupNomme(const QString& nom)
{
    // A linear search by exact text: "1>2" matches, "1 > 2" does not.
    for (const CoupNomme& c : coups) {
        if (nom == QLatin1String(c.nom))
            return c.coup;
    }
    // Tests check this with QVERIFY2 before they call the result, so a mistyped move name fails
    // its row rather than calling through a null pointer.
    return nullptr;
}

// "5 0 3" sets the three counts.
void poser(const QString& triple)
{
    // The text needs three numbers with one space between them: at() asserts on a missing field,
    // and toInt() turns a field that is not a number into 0.
    const QStringList n = triple.split(' ');
    jeu::nombredu1 = n.at(0).toInt();
    jeu::nombredu2 = n.at(1).toInt();
    jeu::nombredu3 = n.at(2).toInt();
    // ecart is cleared too, so nothing left by an earlier move reaches the next one. A test that
    // wants another ecart sets it after this call, as depart does.
    jeu::ecart = 0;
}

// The calls of one pattern of a jar's bars, bottom first: '+' shows a bar,
// '-' hides it, '.' makes no call.
QStringList motif(int premiereImage, const char* barres)
{
    // The position in the pattern picks the image, so a '.' still uses up a number. From image 9,
    // ".....---" skips 9 to 13 and gives Image14-, Image15-, Image16-.
    QStringList appels;
    for (int i = 0; barres[i] != '\0'; ++i) {
        if (barres[i] != '.')
            appels << QStringLiteral("Image%1%2").arg(premiereImage + i).arg(QLatin1Char(barres[i]));
    }
    return appels;
}

// Jar 1's five bars are images 4 to 8, jar 2's eight are 9 to 16 and jar 3's three are 17 to 19. A
// pattern shorter than its jar leaves out the top bars, and a longer one would run into the next
// jar's images.
QStringList du1(const char* barres) { return motif(4, barres); }
QStringList du2(const char* barres) { return motif(9, barres); }
QStringList du3(const char* barres) { return motif(17, barres); }

// The 16 calls that draw 5 0 3, jar 1 first and jar 3 last. Both the start and the reset are
// compared with this list, order included.
const QStringList appelsDeDepart = du1("+++++") + du2("--------") + du3("+++");
// Compared whole with a recorded call, accents and punctuation included, so a change to the win
// text has to be made here as well.
const QString message = QStringLiteral("ShowMessage Bravo, gagné, réinitialisez le jeu");

// The index of the line where entry `rang` (from 1; 0: the table itself) of
// the table `tableau` starts in a source's lines, if it is there.
std::optional<qsizetype> ligneDeLEntree(const QStringList& lignes, const QString& tableau, int rang)
{
    // The search is on plain text: the table's name, its brackets and its opening brace must stand
    // on one line with exactly this spacing to be found.
    const QString debut = tableau + QStringLiteral("[] = {");
    qsizetype i = 0;
    while (i < lignes.size() && !lignes.at(i).contains(debut))
        ++i;
    // A missing table gives nothing even for rank 0, so callers can tell "no such table" from "the
    // table itself".
    if (i == lignes.size() || rang == 0)
        return i == lignes.size() ? std::nullopt : std::optional(i);
    // Entries are the braces one level inside the table's.
    int profondeur = 0, entrees = 0;
    // The scan starts on the table's own brace, the last character of debut, which brings the
    // depth to 1. Later lines are read from their first column, hence j = 0 in the loop's step.
    for (qsizetype j = lignes.at(i).indexOf(debut) + debut.size() - 1; i < lignes.size(); ++i, j = 0) {
        for (const QChar c : QStringView(lignes.at(i)).mid(j)) {
            // The tests run left to right: each '{' raises the depth, but only one that brings it
            // to 2 counts as an entry. In "{ {a, {b}}, {c} }" the entries are {a, {b}} and {c};
            // {b} opens at depth 3 and is not counted.
            if (c == u'{' && ++profondeur == 2 && ++entrees == rang)
                return i;
            // Depth 0 means that the table closed before entry `rang` was met, so the rank is
            // larger than the table.
            if (c == u'}' && --profondeur == 0)
                return std::nullopt;
        }
    }
    // Reached when the lines run out before the table's closing brace.
    return std::nullopt;
}

// Where entry `rang` of the table `tableau` is in the rules' source, as
// "game/deplacements.cpp:47 (casDe1vers3, entry 4)"; without the line when
// the file or the table is not found.
QString ouDansLeJeu(const QString& fichier, const QString& tableau, int rang)
{
    // One relative path serves twice: as the place printed in messages and, after "../", as the
    // file looked up from the test's own source folder.
    const QString chemin = QStringLiteral("game/") + fichier;
    const QString quoi = rang == 0 ? tableau : QStringLiteral("%1, entry %2").arg(tableau).arg(rang);
    // QFINDTESTDATA gives an empty name when it finds nothing. Opening that fails, which leads to
    // the same "not found there" answer as a missing table or entry.
    QFile source(QFINDTESTDATA(QStringLiteral("../") + chemin));
    const auto ligne = source.open(QIODevice::ReadOnly | QIODevice::Text)
                           ? ligneDeLEntree(QString::fromUtf8(source.readAll()).split(u'\n'), tableau, rang)
                           : std::nullopt;
    // VERIFIER_LE_CAS looks for the words "not found there" in this text to reject a row. Reword
    // them here and the macro would accept every case number.
    if (!ligne)
        return QStringLiteral("%1 (%2, not found there)").arg(chemin, quoi);
    // ligneDeLEntree counts lines from 0 and editors from 1, hence the + 1.
    return QStringLiteral("%1:%2 (%3)").arg(chemin).arg(*ligne + 1).arg(quoi);
}

// The case of a move that a row pins: "move 1>3, case 4, game/deplacements.cpp:47
// (casDe1vers3, entry 4)"; case 0 for a row that matches none.
QString casEpingle(const QString& coup, int cas)
{
    // The table's name is built from the first and last characters of the move, so "1>3" gives
    // casDe1vers3. An empty move name is not allowed here.
    const QString tableau = QStringLiteral("casDe%1vers%2").arg(coup.front()).arg(coup.back());
    if (cas == 0)
        return QStringLiteral("move %1 matching none of its cases, %2").arg(coup, ouDansLeJeu("deplacements.cpp", tableau, 0));
    // A case number is the rank of its entry in the table. Inserting or reordering entries there
    // shifts the numbers that the rows below pin.
    return QStringLiteral("move %1, case %2, %3").arg(coup).arg(cas).arg(ouDansLeJeu("deplacements.cpp", tableau, cas));
}

// The row of the running test function's table: its name and its line here.
QString rangee(int ligne)
{
    // currentDataTag() is the tag of the row being run, so this makes sense only inside a test
    // function that has a data table. The line is passed in because Qt Test does not keep it.
    return QStringLiteral("row \"%1\" (tests/tst_regles.cpp:%2)")
        .arg(QString::fromUtf8(QTest::currentDataTag()))
        .arg(ligne);
}

// The calls, one a line with what each means, as a failure prints them.
QString enLignes(const QStringList& appels)
{
    // Numbers start at 1 and are padded to two places, so that the calls line up past the ninth.
    QString texte;
    for (qsizetype i = 0; i < appels.size(); ++i)
        texte += QStringLiteral("\n      %1. %2").arg(i + 1, 2).arg(avecSonSens(appels.at(i)));
    return texte;
}

// Nothing when the two sequences of calls are the same; else the first call
// that differs, then both sequences side by side, each call with its meaning.
std::optional<QString> ecartEntreAppels(const QStringList& vus, const QStringList& attendus)
{
    if (vus == attendus)
        return std::nullopt;
    // n ends as the length of the common start. If one list is the beginning of the other, n is
    // the shorter one's size and the first difference is a call that one side lacks.
    qsizetype n = 0;
    while (n < vus.size() && n < attendus.size() && vus.at(n) == attendus.at(n))
        ++n;
    // Makes any index usable on either list, which the shorter one needs both at n and in the
    // side-by-side listing.
    const auto appel = [](const QStringList& appels, qsizetype i) {
        return i < appels.size() ? avecSonSens(appels.at(i)) : QStringLiteral("(no call)");
    };
    // With A, B seen and A, C, D expected, this reads "call 2 is the first that differs (2 calls
    // seen, 3 expected)". The two call texts go into a single arg() so that a % inside the first
    // cannot be taken for the place of the second.
    QString texte = QStringLiteral("call %1 is the first that differs (%2 calls seen, %3 expected)\n"
                                   "   seen:     %4\n   expected: %5\n   every call, seen | expected:")
                        .arg(n + 1)
                        .arg(vus.size())
                        .arg(attendus.size())
                        .arg(appel(vus, n), appel(attendus, n));
    // Runs to the end of the longer list. Lines are compared by position, so one missing call
    // marks with '!' the calls after it that no longer line up.
    for (qsizetype i = 0; i < std::max(vus.size(), attendus.size()); ++i) {
        const bool pareil = i < vus.size() && i < attendus.size() && vus.at(i) == attendus.at(i);
        texte += QStringLiteral("\n   %1 %2. %3 | %4")
                     .arg(pareil ? ' ' : '!')
                     .arg(i + 1, 2)
                     .arg(appel(vus, i), appel(attendus, i));
    }
    return texte;
}

} // namespace

// QCOMPARE for the display calls the rules make.
#define COMPARER_APPELS(vus, attendus)                                                         \
    do {                                                                                       \
        if (const auto verlume_ecart_ = ecartEntreAppels((vus), (attendus)))                   \
            QFAIL(qUtf8Printable(*verlume_ecart_));                                            \
    } while (false)

// The row's pinned case must be one of its move's in game/deplacements.cpp:
// a row naming case 7 of a move that has 6 would point its failures nowhere.
#define VERIFIER_LE_CAS(coup, cas)                                                              \
    QVERIFY2(!casEpingle(coup, cas).contains(QLatin1String("not found there")),                \
             qPrintable(QStringLiteral("%1 names a case game/deplacements.cpp does not have: %2") \
                            .arg(rangee(ligne), casEpingle(coup, cas))))

// Fails with what a rule's row shows, the case it pins, and what differed.
#define ECHOUER_SI_ECARTS(ecarts, contexte)                                                    \
    do {                                                                                       \
        if (!(ecarts).isEmpty())                                                               \
            QFAIL(qUtf8Printable((contexte) + QStringLiteral("\n   ") + (ecarts).join(QStringLiteral("\n   ")))); \
    } while (false)

// Qt Test runs the private slots in the order they are declared and pairs a test with the slot of
// the same name ending in _data. Moving a declaration changes which failure is reported first;
// renaming one of a pair separates the test from its rows.
class TestRegles : public QObject {
    Q_OBJECT

private slots:
    void depart();
    void niveaux_data();
    void niveaux();
    void deplacement_data();
    void deplacement();
    void sequenceDAppels_data();
    void sequenceDAppels();
    void barresPartielles_data();
    void barresPartielles();
    void solutionPubliee();
    void reinitialisation_data();
    void reinitialisation();
};

// Checks that the start sequence sets the counts and ecart by itself, whatever a former game left
// in them.
void TestRegles::depart()
{
    poser("1 4 3");
    // Set after poser, which would clear it. Starting from 1 4 3 and 7, the checks on 5 0 3 and 0
    // can pass only if etapesDeDepart wrote them.
    jeu::ecart = 7;
    FauxAffichage ecran;
    jeu::etapesDeDepart(ecran);
    COMPARER_APPELS(ecran.appels, appelsDeDepart); // sets every bar, writes no label
    QCOMPARE(comptes(), QStringLiteral("5 0 3"));
    QCOMPARE(jeu::ecart, 0);
}

// A jar's refresh alone, from every bar shown then every bar hidden, for each
// count of its table: a '.' keeps the bar as it was. The other jars stand at 0,
// so no row's condition holds (barresPartielles plays those). Run before the
// moves: a wrong bar is reported here against its row of game/niveaux.cpp.
void TestRegles::niveaux_data()
{
    // Jar and count become the row's name and the input; barres is the pattern that the refresh
    // must apply to that jar.
    QTest::addColumn<int>("bocal");
    QTest::addColumn<int>("compte");
    QTest::addColumn<QString>("barres");
    // Entries not given are null pointers and end a jar's list. Jar 1 has counts 0 to 5, jar 2 0
    // to 8 and jar 3 0 to 3, which makes 19 rows.
    const char* const niveauxAttendus[3][9] = {
        {"-----", "+----", "..---", "+++..", "++++-", "+++++"},
        {"--------", "+-------", "++------", "+++.....", "++++----", "+++++...", "++++++--", "+++++++-", "++++++++"},
        {"---", "+--", "++-", "+++"},
    };
    for (int bocal = 1; bocal <= 3; ++bocal) {
        // The bound of 9 is tested first because jar 2 fills its whole row and leaves no null
        // pointer to stop at.
        for (int compte = 0; compte < 9 && niveauxAttendus[bocal - 1][compte]; ++compte) {
            QTest::addRow("jar %d at %d", bocal, compte) << bocal << compte << niveauxAttendus[bocal - 1][compte];
        }
    }
}

void TestRegles::niveaux()
{
    QFETCH(int, bocal);
    QFETCH(int, compte);
    QFETCH(QString, barres);
    // Two opposite screens are needed to tell "no call" from "shown" or "hidden". Jar 1 at 2,
    // "..---", must give "++---" from the first and "-----" from the second.
    const QString tous[] = {QStringLiteral("+++++/++++++++/+++"), QStringLiteral("-----/--------/---")};
    // In "+++++/++++++++/+++" jar 1 fills places 0 to 4, jar 2 6 to 13 and jar 3 15 to 17, with
    // the slashes at 5 and 14.
    const int debut = bocal == 1 ? 0 : bocal == 2 ? 6 : 15;  // the jar's place in a bars pattern
    // In jar order, so that bocal - 1 picks the function.
    void (*const rafraichir[])(jeu::Affichage&) = {jeu::imagesdu1Click, jeu::imagesdu2Click, jeu::imagesdu3Click};
    for (const QString& avant : tous) {
        FauxAffichage ecran;
        ecran.poserBarres(avant);
        poser(QStringLiteral("%1 %2 %3").arg(bocal == 1 ? compte : 0).arg(bocal == 2 ? compte : 0).arg(bocal == 3 ? compte : 0));
        rafraichir[bocal - 1](ecran);
        // Starting from a copy of the screen before makes the other two jars part of the check: a
        // refresh that touches them fails as well.
        QString attendu = avant;
        for (qsizetype i = 0; i < barres.size(); ++i)
            attendu[debut + i] = barres.at(i) == u'.' ? avant.at(debut + i) : barres.at(i);
        if (const QString vues = ecran.motifBarres(); vues != attendu) {
            // QFAIL leaves the function, so the hidden screen is not tried once the shown one has
            // failed. The entry is compte + 1 because count 0 is the table's first entry.
            QFAIL(qUtf8Printable(QStringLiteral("jar %1's refresh at %2, bars %3 before, %4\n"
                                                "   bars: %5 expected, %6 seen (jars 1/2/3, bottom first)\n   %7")
                                     .arg(bocal)
                                     .arg(compte)
                                     .arg(avant, ouDansLeJeu("niveaux.cpp", QStringLiteral("niveauxDu%1").arg(bocal), compte + 1),
                                          attendu, vues, ecartDesBarres(vues, attendu).join(QStringLiteral("; ")))));
        }
    }
}

void TestRegles::deplacement_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("coup");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("diagnostic");
    QTest::addColumn<int>("cas"); // the case of the move the row pins, 0 for none
    QTest::addColumn<int>("ligne");

    // The default argument `ici` is evaluated where the lambda is called, so each row records its
    // own line. Calling current() inside the body would give the same line for all of them.
    const auto ligne = [](const char* nom, int cas, const char* depart, const char* coup, const char* attendu,
                          const char* diagnostic, std::source_location ici = std::source_location::current()) {
        QTest::newRow(nom) << depart << coup << attendu << diagnostic << cas << int(ici.line());
    };
    // One row per case of every move, then moves that match no case.
    ligne("1>2 ecart 1 with jar 2 at 2", 1, "3 2 3", "1>2", "0 5 3", "1");
    ligne("1>2 ecart 3 with jar 2 at 2", 2, "5 2 1", "1>2", "0 7 1", "3");
    // ecart is the count of the jar poured from less that of the jar poured into, taken before the
    // move: here 5 - 0 = 5. The diagnostic column holds this value as text.
    ligne("1>2 ecart 5 from the start", 3, "5 0 3", "1>2", "0 5 3", "5");
    // The expected counts are what the matched case sets, not a pour that keeps the total: 4 2 0
    // holds 6 and 0 8 0 holds 8.
    ligne("1>2 ecart 2", 4, "4 2 0", "1>2", "0 8 0", "2");
    ligne("1>2 ecart -1", 5, "2 3 3", "1>2", "0 5 3", "-1");
    ligne("1>2 ecart -2", 6, "1 3 2", "1>2", "0 8 2", "-2");
    ligne("1>3 ecart 5", 1, "5 3 0", "1>3", "2 3 3", "5");
    ligne("1>3 ecart 4 after the win", 2, "4 4 0", "1>3", "1 4 3", "4");
    // Pins the same case as the row above with other counts: 5 - 1 = 4 here, 4 - 0 = 4 there. In
    // both, jar 1 ends at 1 and jar 3 at 3.
    ligne("1>3 ecart 4 total not 8", 2, "5 2 1", "1>3", "1 2 3", "4");
    ligne("1>3 ecart 3 with jar 3 at 0", 3, "3 5 0", "1>3", "0 5 3", "3");
    ligne("1>3 ecart 3 with jar 3 at 2", 4, "5 1 2", "1>3", "4 1 3", "3");
    ligne("1>3 ecart 2 with jar 3 at 0", 5, "2 6 0", "1>3", "0 6 2", "2");
    ligne("2>1 ecart 5", 1, "0 5 3", "2>1", "5 0 3", "5");
    ligne("2>1 ecart 6", 2, "0 6 2", "2>1", "5 1 2", "6");
    ligne("2>1 ecart 6 total not 8", 2, "2 8 0", "2>1", "5 1 0", "6");
    ligne("2>1 ecart 8", 3, "0 8 0", "2>1", "5 3 0", "8");
    ligne("2>1 ecart 1", 4, "2 3 3", "2>1", "5 0 3", "1");
    ligne("2>1 ecart 2", 5, "3 5 0", "2>1", "5 3 0", "2");
    ligne("2>1 ecart -1", 6, "3 2 3", "2>1", "5 0 3", "-1");
    ligne("2>1 ecart 4 with jar 1 at 2", 7, "2 6 0", "2>1", "5 3 0", "4");
    ligne("2>3 ecart -1 total not 8", 1, "3 2 3", "2>3", "3 0 3", "-1");
    ligne("2>3 ecart 3", 2, "5 3 0", "2>3", "5 0 3", "3");
    ligne("2>3 ecart 8", 3, "0 8 0", "2>3", "0 5 3", "8");
    ligne("2>3 ecart 5", 4, "5 5 0", "2>3", "5 2 3", "5");
    ligne("3>1 ecart 0 total not 8", 1, "0 8 0", "3>1", "5 8 1", "0");
    ligne("3>1 ecart 1 total not 8", 2, "0 7 1", "3>1", "5 7 0", "1");
    ligne("3>1 ecart 3", 3, "0 5 3", "3>1", "3 5 0", "3");
    ligne("3>2 ecart 3 from the start", 1, "5 0 3", "3>2", "5 3 0", "3");
    ligne("3>2 ecart 1 with jar 3 at 2", 2, "0 1 2", "3>2", "0 3 0", "1");
    ligne("3>2 ecart 1 with jar 2 at 2", 3, "0 2 3", "3>2", "0 5 0", "1");
    ligne("3>2 ecart 2 with jar 3 at 3 wins", 4, "4 1 3", "3>2", "4 4 0", "2");
    ligne("3>2 ecart -2", 5, "0 3 1", "3>2", "0 8 0", "-2");
    ligne("3>2 ecart 0", 6, "2 3 3", "3>2", "2 6 0", "0");

    // Each case with an extra condition: its ecart, the condition false.
    ligne("1>2 case 1 needs jar 2 at 2", 1, "1 0 3", "1>2", "1 0 3", "1");
    // These rows name the case that must refuse, although it does not run, so that a failure
    // points to the entry whose condition let the move through. Here 4 - 1 = 3 is the ecart of
    // case 2, but jar 2 is at 1.
    ligne("1>2 case 2 needs jar 2 at 2, from 4 1 3", 2, "4 1 3", "1>2", "4 1 3", "3");
    ligne("1>3 case 3 needs jar 3 at 0", 3, "4 0 1", "1>3", "4 0 1", "3");
    ligne("1>3 case 4 needs jar 3 at 2", 4, "4 2 1", "1>3", "4 2 1", "3");
    // 5 - 3 = 2 is the ecart of case 5, yet jar 3 is full, so the counts must stay as they are.
    ligne("1>3 case 5 needs jar 3 at 0, from the start", 5, "5 0 3", "1>3", "5 0 3", "2");
    ligne("2>1 case 7 needs jar 1 at 2", 7, "1 5 3", "2>1", "1 5 3", "4");
    ligne("3>2 case 2 needs jar 3 at 2", 2, "5 0 1", "3>2", "5 0 1", "1");
    ligne("3>2 case 3 needs jar 2 at 2", 3, "2 0 1", "3>2", "2 0 1", "1");
    ligne("3>2 case 4 needs jar 3 at 3", 4, "0 0 2", "3>2", "0 0 2", "2");
    // Moves that match no case at all.
    ligne("2>3 from 0 6 2", 0, "0 6 2", "2>3", "0 6 2", "4");
    ligne("3>1 from 0 6 2", 0, "0 6 2", "3>1", "0 6 2", "2");
    ligne("3>2 from 0 6 2", 0, "0 6 2", "3>2", "0 6 2", "-4");
    // No move may change 1 4 3. The empty diagnostic tells deplacement not to compare its value,
    // and the rows share one line number since the loop makes them all.
    for (const CoupNomme& c : coups) {
        QTest::addRow("%s from 1 4 3", c.nom)
            << "1 4 3" << c.nom << "1 4 3" << QString() << 0 << int(std::source_location::current().line());
    }
}

// Checks what a move leaves behind and the general shape of its calls; the exact order of the
// refreshes is left to sequenceDAppels.
void TestRegles::deplacement()
{
    QFETCH(QString, depart);
    QFETCH(QString, coup);
    QFETCH(QString, attendu);
    QFETCH(QString, diagnostic);
    QFETCH(int, cas);
    // VERIFIER_LE_CAS reads a local variable of exactly this name, so a test that uses the macro
    // must fetch it first.
    QFETCH(int, ligne);
    // Runs before the move is played, so a row that pins an entry its table does not have fails
    // for that reason. It also means the test must be able to read the game's source when it runs.
    VERIFIER_LE_CAS(coup, cas);

    poser(depart);
    FauxAffichage ecran;
    const Coup jouer = coupNomme(coup);
    QVERIFY2(jouer, qPrintable(coup));
    jouer(ecran);

    // Differences are gathered rather than reported one by one, so that a failure shows all that
    // went wrong with the move at once.
    QStringList ecarts;
    // vu and voulu come in the order seen, expected, but the message prints the expected value
    // first.
    const auto comparer = [&ecarts](const QString& quoi, const QString& vu, const QString& voulu) {
        if (vu != voulu)
            ecarts << QStringLiteral("%1: %2 expected, %3 seen").arg(quoi, enClair(voulu), enClair(vu));
    };
    comparer(QStringLiteral("counts after the move"), comptes(), attendu);
    // The move computes an ecart and shows it in its diagnostic, but must have put the variable
    // back to 0 by the time it returns.
    comparer(QStringLiteral("ecart after the move"), QString::number(jeu::ecart), QStringLiteral("0"));
    // First the diagnostic, last the two count labels with the new counts.
    const QStringList& appels = ecran.appels;
    // Fewer than three calls cannot hold a diagnostic and two counts. The check also keeps first()
    // and the last-two slice below within the list.
    if (appels.size() < 3) {
        ecarts << QStringLiteral("%1 calls, expected the diagnostic and two counts at least").arg(appels.size());
    } else {
        // The prefix fits the three diagnostic labels, Label10, Label12 and Label14, but not the
        // count labels 6 to 8. Which of the three a move writes is checked in sequenceDAppels.
        if (!appels.first().startsWith(QLatin1String("Label1")))
            ecarts << QStringLiteral("first call %1, expected the move's diagnostic").arg(avecSonSens(appels.first()));
        else if (!diagnostic.isEmpty())
            comparer(QStringLiteral("the diagnostic"), appels.first().section('=', 1), diagnostic);
        // The jars' expected counts in jar order, read below with bocal - 1.
        const QStringList valeurs = attendu.split(' ');
        // Either order of the two counts is accepted here, since it differs from move to move.
        for (const QString& appel : appels.mid(appels.size() - 2)) {
            // "Label7=5" gives 7 - 5 = 2, jar 2. "Label10=3" gives 1 - 5 = -4, which the range
            // test rejects. "Image7-" would also give 2, hence the test on the word Label.
            const int bocal = appel.mid(5, 1).toInt() - 5; // Label6..8 -> jar 1..3
            if (!appel.startsWith(QLatin1String("Label")) || bocal < 1 || bocal > 3)
                ecarts << QStringLiteral("%1 among the last two calls, expected a count").arg(avecSonSens(appel));
            else
                comparer(QStringLiteral("jar %1's count written").arg(bocal), appel.section('=', 1), valeurs.at(bocal - 1));
        }
        // Equal counts before and after mean that no case ran, so there must be no bar call: only
        // the diagnostic and the two counts.
        if (depart == attendu && appels.size() != 3)
            ecarts << QStringLiteral("%1 calls where no case matches: expected the 3 labels alone").arg(appels.size());
    }
    // The full list of calls is added only when something differs, so it cannot cause a failure by
    // itself.
    if (!ecarts.isEmpty())
        ecarts << QStringLiteral("the calls seen:") + enLignes(appels);
    ECHOUER_SI_ECARTS(ecarts, QStringLiteral("move %1 from %2: %3 pins %4")
                                  .arg(coup, depart, rangee(ligne), casEpingle(coup, cas)));
}

void TestRegles::sequenceDAppels_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("coup");
    QTest::addColumn<QStringList>("appels");
    QTest::addColumn<int>("cas"); // the case of the move the row pins, 0 for none
    QTest::addColumn<int>("ligne");

    // The case pinned is the one the row's name gives ("1>2 case 1: ..."),
    // none unless it does.
    const auto ligne = [](const char* nom, const char* depart, const char* coup, const QStringList& appels,
                          std::source_location ici = std::source_location::current()) {
        const QString leNom = QString::fromUtf8(nom);
        // The spaces on both sides matter: "1>2 case 1: ..." matches and the text from after "
        // case " up to the colon gives 1, while "no case: labels only" has a colon straight after
        // the word and gives 0.
        const qsizetype mot = leNom.indexOf(QLatin1String(" case "));
        const int cas = mot < 0 ? 0 : leNom.mid(mot + 6).section(':', 0, 0).toInt();
        QTest::newRow(nom) << depart << coup << appels << cas << int(ici.line());
    };
    // Every case of every move, its refreshes in the order the case gives.
    ligne("1>2 case 1: ecart 1 with jar 2 at 2", "3 2 3", "1>2",
          QStringList{"Label10=1"} + du2("+++++...") + du2(".....---") + du1("-----")
              + QStringList{"Label7=5", "Label6=0"});
    // The shape shared by all the rows: the diagnostic, the bars, then the two count labels. Bars
    // of a jar that the move does not touch must not appear.
    ligne("1>2 case 2: ecart 3 with jar 2 at 2", "5 2 1", "1>2",
          QStringList{"Label10=3"} + du2("+++++++-") + du1("-----") + QStringList{"Label7=7", "Label6=0"});
    // Jar 2 at 5 shows its first five bars, then hides the top three in a second group because jar
    // 3 holds 3. With jar 3 at another count the second group is absent, as in 3>2 case 3.
    ligne("1>2 case 3: ecart 5, jar 2 refreshed before jar 1", "5 0 3", "1>2",
          QStringList{"Label10=5"} + du2("+++++...") + du2(".....---") + du1("-----")
              + QStringList{"Label7=5", "Label6=0"});
    ligne("1>2 case 4: ecart 2, jar 1 refreshed first", "4 2 0", "1>2",
          QStringList{"Label10=2"} + du1("-----") + du2("++++++++") + QStringList{"Label7=8", "Label6=0"});
    ligne("1>2 case 5: ecart -1, jar 1 refreshed first", "2 3 3", "1>2",
          QStringList{"Label10=-1"} + du1("-----") + du2("+++++...") + du2(".....---")
              + QStringList{"Label7=5", "Label6=0"});
    ligne("1>2 case 6: ecart -2", "1 3 2", "1>2",
          QStringList{"Label10=-2"} + du1("-----") + du2("++++++++") + QStringList{"Label7=8", "Label6=0"});
    // Jar 1 falls from 5 to 2 and gets calls only for its three top bars; the two lower ones are
    // left as they stand on the screen.
    ligne("1>3 case 1: ecart 5", "5 3 0", "1>3",
          QStringList{"Label10=5"} + du1("..---") + du3("+++") + QStringList{"Label8=3", "Label6=2"});
    ligne("1>3 case 2: ecart 4", "4 4 0", "1>3",
          QStringList{"Label10=4"} + du1("+----") + du3("+++") + QStringList{"Label8=3", "Label6=1"});
    ligne("1>3 case 3: ecart 3 with jar 3 at 0", "3 5 0", "1>3",
          QStringList{"Label10=3"} + du1("-----") + du3("+++") + QStringList{"Label8=3", "Label6=0"});
    ligne("1>3 case 4: ecart 3 with jar 3 at 2", "5 1 2", "1>3",
          QStringList{"Label10=3"} + du1("++++-") + du3("+++") + QStringList{"Label8=3", "Label6=4"});
    ligne("1>3 case 5: ecart 2 with jar 3 at 0", "2 6 0", "1>3",
          QStringList{"Label10=2"} + du1("-----") + du3("++-") + QStringList{"Label8=2", "Label6=0"});
    // This move writes the count of the jar poured from, Label7, before that of the jar poured
    // into, while the moves from jar 1 do the reverse. The order belongs to the move and must be
    // kept.
    ligne("2>1 case 1: ecart 5", "0 5 3", "2>1",
          QStringList{"Label12=5"} + du2("--------") + du1("+++++") + QStringList{"Label7=0", "Label6=5"});
    ligne("2>1 case 2: ecart 6", "0 6 2", "2>1",
          QStringList{"Label12=6"} + du2("+-------") + du1("+++++") + QStringList{"Label7=1", "Label6=5"});
    // Jar 2 is drawn first and still hides bars 4 to 8, which happens only with jar 1 at 5. So the
    // new counts must be set before any refresh, not one jar at a time.
    ligne("2>1 case 3: ecart 8", "0 8 0", "2>1",
          QStringList{"Label12=8"} + du2("+++.....") + du2("...-----") + du1("+++++")
              + QStringList{"Label7=3", "Label6=5"});
    ligne("2>1 case 4: ecart 1", "2 3 3", "2>1",
          QStringList{"Label12=1"} + du2("--------") + du1("+++++") + QStringList{"Label7=0", "Label6=5"});
    ligne("2>1 case 5: ecart 2", "3 5 0", "2>1",
          QStringList{"Label12=2"} + du2("+++.....") + du2("...-----") + du1("+++++")
              + QStringList{"Label7=3", "Label6=5"});
    ligne("2>1 case 6: ecart -1", "3 2 3", "2>1",
          QStringList{"Label12=-1"} + du2("--------") + du1("+++++") + QStringList{"Label7=0", "Label6=5"});
    ligne("2>1 case 7: ecart 4 with jar 1 at 2", "2 6 0", "2>1",
          QStringList{"Label12=4"} + du2("+++.....") + du2("...-----") + du1("+++++")
              + QStringList{"Label7=3", "Label6=5"});
    ligne("2>3 case 1: ecart -1", "3 2 3", "2>3",
          QStringList{"Label12=-1"} + du2("--------") + du3("+++") + QStringList{"Label7=0", "Label8=3"});
    ligne("2>3 case 2: ecart 3", "5 3 0", "2>3",
          QStringList{"Label12=3"} + du2("--------") + du3("+++") + QStringList{"Label7=0", "Label8=3"});
    ligne("2>3 case 3: ecart 8", "0 8 0", "2>3",
          QStringList{"Label12=8"} + du2("+++++...") + du2(".....---") + du3("+++")
              + QStringList{"Label7=5", "Label8=3"});
    ligne("2>3 case 4: ecart 5", "5 5 0", "2>3",
          QStringList{"Label12=5"} + du2("++------") + du3("+++") + QStringList{"Label7=2", "Label8=3"});
    ligne("3>1 case 1: ecart 0", "0 8 0", "3>1",
          QStringList{"Label14=0"} + du3("+--") + du1("+++++") + QStringList{"Label6=5", "Label8=1"});
    ligne("3>1 case 2: ecart 1", "0 7 1", "3>1",
          QStringList{"Label14=1"} + du3("---") + du1("+++++") + QStringList{"Label6=5", "Label8=0"});
    // The bars and the labels go in opposite orders here: jar 3's bars come first, but jar 1's
    // count is written before jar 3's.
    ligne("3>1 case 3: ecart 3, jar 1 written before jar 3", "0 5 3", "3>1",
          QStringList{"Label14=3"} + du3("---") + du1("+++..") + QStringList{"Label6=3", "Label8=0"});
    ligne("3>2 case 1: ecart 3", "5 0 3", "3>2",
          QStringList{"Label14=3"} + du2("+++.....") + du2("...-----") + du3("---")
              + QStringList{"Label7=3", "Label8=0"});
    ligne("3>2 case 2: ecart 1 with jar 3 at 2", "0 1 2", "3>2",
          QStringList{"Label14=1"} + du3("---") + du2("+++.....") + QStringList{"Label7=3", "Label8=0"});
    ligne("3>2 case 3: ecart 1 with jar 2 at 2", "0 2 3", "3>2",
          QStringList{"Label14=1"} + du3("---") + du2("+++++...") + QStringList{"Label7=5", "Label8=0"});
    // The message and the result window come after the bars and before the counts, so both count
    // labels still show the old values while the message is up.
    ligne("3>2 case 4: the win, bars, message, result window, then labels", "4 1 3", "3>2",
          QStringList{"Label14=2"} + du3("---") + du2("++++----")
              + QStringList{message, "formresultat.Show", "Label7=4", "Label8=0"});
    ligne("3>2 case 5: ecart -2", "0 3 1", "3>2",
          QStringList{"Label14=-2"} + du3("---") + du2("++++++++") + QStringList{"Label7=8", "Label8=0"});
    ligne("3>2 case 6: ecart 0", "2 3 3", "3>2",
          QStringList{"Label14=0"} + du2("++++++--") + du3("---") + QStringList{"Label7=6", "Label8=0"});

    // Even with no case matched, the move writes its ecart, 5 - 3 = 2, and writes both counts
    // again unchanged.
    ligne("no case: labels only", "5 0 3", "1>3", QStringList{"Label10=2", "Label8=3", "Label6=5"});
    // Ends at 2 4 0: jar 2 reaches 4 while jar 1 stays at 2, and the message and the window are
    // expected all the same.
    ligne("3>2 case 4 again: the win depends on jar 2 alone", "2 1 3", "3>2",
          QStringList{"Label14=2"} + du3("---") + du2("++++----")
              + QStringList{message, "formresultat.Show", "Label7=4", "Label8=0"});
}

void TestRegles::sequenceDAppels()
{
    QFETCH(QString, depart);
    QFETCH(QString, coup);
    QFETCH(QStringList, appels);
    QFETCH(int, cas);
    QFETCH(int, ligne);
    VERIFIER_LE_CAS(coup, cas);

    poser(depart);
    FauxAffichage ecran;
    const Coup jouer = coupNomme(coup);
    QVERIFY2(jouer, qPrintable(coup));
    jouer(ecran);
    // Stricter than deplacement: one extra, missing or swapped call fails the row, even when the
    // screen would end up the same.
    if (const auto ecart = ecartEntreAppels(ecran.appels, appels)) {
        QFAIL(qUtf8Printable(QStringLiteral("move %1 from %2: %3 pins %4\n   %5")
                                 .arg(coup, depart, rangee(ligne), casEpingle(coup, cas), *ecart)));
    }
}

void TestRegles::barresPartielles_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("coup");
    QTest::addColumn<QString>("apres");
    QTest::addColumn<int>("bocal"); // the jar and count of the refresh the row pins
    QTest::addColumn<int>("compte");
    QTest::addColumn<int>("ligne");

    // The jar and count name the refresh whose table entry a failure should point to. They are not
    // inputs of the move; the counts in `depart` are.
    const auto ligne = [](const char* nom, int bocal, int compte, const char* avant, const char* depart,
                          const char* coup, const char* apres,
                          std::source_location ici = std::source_location::current()) {
        QTest::newRow(nom) << avant << depart << coup << apres << bocal << compte << int(ici.line());
    };
    // The bars before are set apart from the counts, so a screen can be tried that the counts
    // alone would not give. From 5 3 0 the move leaves 2 in jar 1, and its two lower bars get no
    // call.
    ligne("jar 1 at 2 keeps bars 1-2 shown", 1, 2,
          "+++++/+++-----/---", "5 3 0", "1>3", "++---/+++-----/+++");
    // The same move with the two lower bars hidden at first: they stay hidden although jar 1 now
    // holds 2, which shows that the refresh makes no call for them.
    ligne("jar 1 at 2 keeps bars 1-2 hidden", 1, 2,
          "--+++/+++-----/---", "5 3 0", "1>3", "-----/+++-----/+++");
    ligne("jar 1 at 3 keeps bars 4-5 shown", 1, 3,
          "---++/+++++---/+++", "0 5 3", "3>1", "+++++/+++++---/---");
    ligne("jar 1 at 3 keeps bars 4-5 hidden", 1, 3,
          "-----/+++++---/+++", "0 5 3", "3>1", "+++--/+++++---/---");
    ligne("jar 2 at 3 with jar 1 at 5 hides 4-8", 2, 3,
          "-----/++++++++/---", "0 8 0", "2>1", "+++++/+++-----/---");
    // Jar 2 goes to 3 with jar 1 at 2, so bars 1 to 3 are shown and the rest is left alone:
    // "-----+++" becomes "+++--+++".
    ligne("jar 2 at 3 with jar 1 not at 5 keeps 4-8", 2, 3,
          "++---/-----+++/+++", "2 0 3", "3>2", "++---/+++--+++/---");
    ligne("jar 2 at 5 with jar 3 at 3 hides 6-8", 2, 5,
          "-----/++++++++/---", "0 8 0", "2>3", "-----/+++++---/+++");
    // 5 - 6 = -1 sets jar 2 to 5, but jar 3 is at 1, so the sixth bar stays shown above a count of
    // 5.
    ligne("jar 2 at 5 with jar 3 not at 3 keeps 6-8", 2, 5,
          "+++++/++++++--/+--", "5 6 1", "1>2", "-----/++++++--/+--");
    ligne("1>3 from 4 4 0 leaves one bar in jar 1", 1, 1,
          "++++-/++++----/---", "4 4 0", "1>3", "+----/++++----/+++");
    ligne("2>3 from 5 5 0 leaves two bars in jar 2", 2, 2,
          "+++++/+++++---/---", "5 5 0", "2>3", "+++++/++------/+++");
}

void TestRegles::barresPartielles()
{
    QFETCH(QString, avant);
    QFETCH(QString, depart);
    QFETCH(QString, coup);
    QFETCH(QString, apres);
    QFETCH(int, bocal);
    QFETCH(int, compte);
    QFETCH(int, ligne);

    FauxAffichage ecran;
    // Sets the bars without playing a move; poser then sets the counts, and neither is derived
    // from the other.
    ecran.poserBarres(avant);
    poser(depart);
    const Coup jouer = coupNomme(coup);
    QVERIFY2(jouer, qPrintable(coup));
    jouer(ecran);
    // Compares the screen of all three jars and not the calls, so how the move reached that screen
    // does not matter here.
    if (const QString vues = ecran.motifBarres(); vues != apres) {
        QFAIL(qUtf8Printable(QStringLiteral("move %1 from %2, bars %3 before: %4 pins jar %5's refresh at %6, %7\n"
                                            "   bars: %8 expected, %9 seen (jars 1/2/3, bottom first)\n   %10")
                                 .arg(coup, depart, avant, rangee(ligne))
                                 .arg(bocal)
                                 .arg(compte)
                                 .arg(ouDansLeJeu("niveaux.cpp", QStringLiteral("niveauxDu%1").arg(bocal), compte + 1),
                                      apres, vues, ecartDesBarres(vues, apres).join(QStringLiteral("; ")))));
    }
}

// Plays the winning line as one game: the counts carry over from move to move, so a wrong step
// also disturbs the ones after it. QVERIFY2 stops at the first.
void TestRegles::solutionPubliee()
{
    FauxAffichage ecran;
    jeu::etapesDeDepart(ecran);
    QString avant = comptes();
    for (const Etape& etape : ligneGagnante) {
        // Compares addresses, not contents, so a move that appears twice in the line is still told
        // apart. Both the loop variable and coupGagnant must refer to the element itself; a copy
        // would never match.
        const bool dernier = &etape == &coupGagnant;
        // Clears only the list of calls, so that the counts of messages below are for this move
        // alone. The bars and label texts are needed at the end.
        ecran.appels.clear();
        etape.coup.coup(ecran);
        // The distance from the first element, plus 1, is the move's rank in the line. avant still
        // holds the counts from before the move.
        const QString ou = QStringLiteral("move %1 of the winning line, %2 from %3")
                               .arg(&etape - ligneGagnante.data() + 1)
                               .arg(QLatin1String(etape.coup.nom), avant);
        QVERIFY2(comptes() == QLatin1String(etape.comptes),
                 qPrintable(QStringLiteral("%1: counts %2 expected, %3 seen").arg(ou, etape.comptes, comptes())));
        // The win has to be announced exactly once, by the last move, and not by any earlier one.
        QVERIFY2(ecran.appels.count(message) == (dernier ? 1 : 0) && ecran.appels.count("formresultat.Show") == (dernier ? 1 : 0),
                 qUtf8Printable(QStringLiteral("%1: %2 the win message and the result window; the calls:%3")
                                    .arg(ou, dernier ? "expected" : "expected neither", enLignes(ecran.appels))));
        avant = comptes();
    }
    // What the player sees must agree with the counts 4 4 0, built up over the whole game and not
    // by a single refresh.
    QCOMPARE(ecran.motifBarres(), QStringLiteral("++++-/++++----/---"));
    QCOMPARE(ecran.textes[jeu::Etiquette::Label6], QStringLiteral("4"));
    QCOMPARE(ecran.textes[jeu::Etiquette::Label7], QStringLiteral("4"));
    QCOMPARE(ecran.textes[jeu::Etiquette::Label8], QStringLiteral("0"));
    // The ecart of the last move stays on the screen after the win: 3>2 from 4 1 3 gives 3 - 1 =
    // 2.
    QCOMPARE(ecran.textes[jeu::Etiquette::Label14], QStringLiteral("2"));

    // From the won state only 1>3 still matches; after it nothing does.
    for (const CoupNomme& c : coups) {
        // Set again for each move because 1>3 changes the counts, which would give the moves after
        // it another start.
        poser("4 4 0");
        c.coup(ecran);
        // 1>3 has an ecart of 4 - 0 = 4, its case 2, which leaves 1 in jar 1 and 3 in jar 3. That
        // no move leads on from 1 4 3 is checked by the last rows of deplacement.
        const QString attendu = c.coup == jeu::le1versle3Click ? "1 4 3" : "4 4 0";
        QCOMPARE(comptes(), attendu);
    }
}

void TestRegles::reinitialisation_data()
{
    QTest::addColumn<QStringList>("partie");

    // Goes 5 0 3, 5 3 0, 2 3 3, 2 6 0, so all three counts differ from the start when the reset
    // comes.
    QTest::newRow("mid-game") << QStringList{"3>2", "1>3", "3>2"};
    // Built from the winning line itself, so this row follows if that line changes.
    QStringList jusquALaVictoire;
    for (const Etape& etape : ligneGagnante)
        jusquALaVictoire << etape.coup.nom;
    QTest::newRow("after a win") << jusquALaVictoire;
    QTest::newRow("after an odd total") << QStringList{"1>2", "3>1"};
}

void TestRegles::reinitialisation()
{
    QFETCH(QStringList, partie);

    FauxAffichage ecran;
    jeu::etapesDeDepart(ecran);
    for (const QString& coup : partie) {
        const Coup jouer = coupNomme(coup);
        QVERIFY2(jouer, qPrintable(coup));
        jouer(ecran);
    }
    // Copied before the reset, to be compared with the same labels after it. A label that no move
    // of the game wrote is compared too.
    const auto diagnostics = std::array{ecran.textes[jeu::Etiquette::Label10],
                                        ecran.textes[jeu::Etiquette::Label12],
                                        ecran.textes[jeu::Etiquette::Label14]};
    // Drops the calls of the game, so that the list compared below holds the reset's calls alone.
    ecran.appels.clear();

    jeu::reinitialiser(ecran);
    const QStringList etiquettes{"Label6=5", "Label7=0", "Label8=3"};
    // A reset is the start sequence followed by the three count labels in this order, and nothing
    // more. The start alone writes no label, so without them the old counts would stay on the
    // screen.
    COMPARER_APPELS(ecran.appels, appelsDeDepart + etiquettes);
    QCOMPARE(comptes(), QStringLiteral("5 0 3"));
    QCOMPARE(jeu::ecart, 0);
    QCOMPARE(ecran.motifBarres(), QStringLiteral("+++++/--------/+++"));
    // The diagnostics of the last moves stay displayed: a reset leaves these three labels as they
    // were.
    QCOMPARE(ecran.textes[jeu::Etiquette::Label10], diagnostics[0]);
    QCOMPARE(ecran.textes[jeu::Etiquette::Label12], diagnostics[1]);
    QCOMPARE(ecran.textes[jeu::Etiquette::Label14], diagnostics[2]);
}

// This form of main creates no application object, so nothing here may rely on an event loop or a
// real window. The moc include that follows is needed because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_APPLESS_MAIN(TestRegles)
#include "tst_regles.moc"
