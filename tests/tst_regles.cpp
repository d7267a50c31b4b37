#include "coups_nommes.h"
#include "faux_affichage.h"
#include "jeu.h"

#include <QTest>

#include <array>

namespace {

// The move of that short name ("1>2"), or nullptr.
Coup coupNomme(const QString& nom)
{
    for (const CoupNomme& c : coups) {
        if (nom == QLatin1String(c.nom))
            return c.coup;
    }
    return nullptr;
}

// "5 0 3" sets the three counts.
void poser(const QString& triple)
{
    const QStringList n = triple.split(' ');
    jeu::nombredu1 = n.at(0).toInt();
    jeu::nombredu2 = n.at(1).toInt();
    jeu::nombredu3 = n.at(2).toInt();
    jeu::ecart = 0;
}

// The calls of one pattern of a jar's bars, bottom first: '+' shows a bar,
// '-' hides it, '.' makes no call.
QStringList motif(int premiereImage, const char* barres)
{
    QStringList appels;
    for (int i = 0; barres[i] != '\0'; ++i) {
        if (barres[i] != '.')
            appels << QStringLiteral("Image%1%2").arg(premiereImage + i).arg(QLatin1Char(barres[i]));
    }
    return appels;
}

QStringList du1(const char* barres) { return motif(4, barres); }
QStringList du2(const char* barres) { return motif(9, barres); }
QStringList du3(const char* barres) { return motif(17, barres); }

const QStringList appelsDeDepart = du1("+++++") + du2("--------") + du3("+++");
const QString message = QStringLiteral("ShowMessage Bravo, gagné, réinitialisez le jeu");

} // namespace

class TestRegles : public QObject {
    Q_OBJECT

private slots:
    void depart();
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

void TestRegles::depart()
{
    poser("1 4 3");
    jeu::ecart = 7;
    FauxAffichage ecran;
    jeu::etapesDeDepart(ecran);
    QCOMPARE(ecran.appels, appelsDeDepart); // sets every bar, writes no label
    QCOMPARE(comptes(), QStringLiteral("5 0 3"));
    QCOMPARE(jeu::ecart, 0);
}

void TestRegles::deplacement_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("coup");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("diagnostic");

    // One row per case of every move, then moves that match no case.
    QTest::newRow("1>2 ecart 1 with jar 2 at 2") << "3 2 3" << "1>2" << "0 5 3" << "1";
    QTest::newRow("1>2 ecart 3 with jar 2 at 2") << "5 2 1" << "1>2" << "0 7 1" << "3";
    QTest::newRow("1>2 ecart 5 from the start") << "5 0 3" << "1>2" << "0 5 3" << "5";
    QTest::newRow("1>2 ecart 2") << "4 2 0" << "1>2" << "0 8 0" << "2";
    QTest::newRow("1>2 ecart -1") << "2 3 3" << "1>2" << "0 5 3" << "-1";
    QTest::newRow("1>2 ecart -2") << "1 3 2" << "1>2" << "0 8 2" << "-2";
    QTest::newRow("1>3 ecart 5") << "5 3 0" << "1>3" << "2 3 3" << "5";
    QTest::newRow("1>3 ecart 4 after the win") << "4 4 0" << "1>3" << "1 4 3" << "4";
    QTest::newRow("1>3 ecart 4 total not 8") << "5 2 1" << "1>3" << "1 2 3" << "4";
    QTest::newRow("1>3 ecart 3 with jar 3 at 0") << "3 5 0" << "1>3" << "0 5 3" << "3";
    QTest::newRow("1>3 ecart 3 with jar 3 at 2") << "5 1 2" << "1>3" << "4 1 3" << "3";
    QTest::newRow("1>3 ecart 2 with jar 3 at 0") << "2 6 0" << "1>3" << "0 6 2" << "2";
    QTest::newRow("2>1 ecart 5") << "0 5 3" << "2>1" << "5 0 3" << "5";
    QTest::newRow("2>1 ecart 6") << "0 6 2" << "2>1" << "5 1 2" << "6";
    QTest::newRow("2>1 ecart 6 total not 8") << "2 8 0" << "2>1" << "5 1 0" << "6";
    QTest::newRow("2>1 ecart 8") << "0 8 0" << "2>1" << "5 3 0" << "8";
    QTest::newRow("2>1 ecart 1") << "2 3 3" << "2>1" << "5 0 3" << "1";
    QTest::newRow("2>1 ecart 2") << "3 5 0" << "2>1" << "5 3 0" << "2";
    QTest::newRow("2>1 ecart -1") << "3 2 3" << "2>1" << "5 0 3" << "-1";
    QTest::newRow("2>1 ecart 4 with jar 1 at 2") << "2 6 0" << "2>1" << "5 3 0" << "4";
    QTest::newRow("2>3 ecart -1 total not 8") << "3 2 3" << "2>3" << "3 0 3" << "-1";
    QTest::newRow("2>3 ecart 3") << "5 3 0" << "2>3" << "5 0 3" << "3";
    QTest::newRow("2>3 ecart 8") << "0 8 0" << "2>3" << "0 5 3" << "8";
    QTest::newRow("2>3 ecart 5") << "5 5 0" << "2>3" << "5 2 3" << "5";
    QTest::newRow("3>1 ecart 0 total not 8") << "0 8 0" << "3>1" << "5 8 1" << "0";
    QTest::newRow("3>1 ecart 1 total not 8") << "0 7 1" << "3>1" << "5 7 0" << "1";
    QTest::newRow("3>1 ecart 3") << "0 5 3" << "3>1" << "3 5 0" << "3";
    QTest::newRow("3>2 ecart 3 from the start") << "5 0 3" << "3>2" << "5 3 0" << "3";
    QTest::newRow("3>2 ecart 1 with jar 3 at 2") << "0 1 2" << "3>2" << "0 3 0" << "1";
    QTest::newRow("3>2 ecart 1 with jar 2 at 2") << "0 2 3" << "3>2" << "0 5 0" << "1";
    QTest::newRow("3>2 ecart 2 with jar 3 at 3 wins") << "4 1 3" << "3>2" << "4 4 0" << "2";
    QTest::newRow("3>2 ecart -2") << "0 3 1" << "3>2" << "0 8 0" << "-2";
    QTest::newRow("3>2 ecart 0") << "2 3 3" << "3>2" << "2 6 0" << "0";

    // Each case with an extra condition: its ecart, the condition false.
    QTest::newRow("1>2 case 1 needs jar 2 at 2") << "1 0 3" << "1>2" << "1 0 3" << "1";
    QTest::newRow("1>2 case 2 needs jar 2 at 2, from 4 1 3") << "4 1 3" << "1>2" << "4 1 3" << "3";
    QTest::newRow("1>3 case 3 needs jar 3 at 0") << "4 0 1" << "1>3" << "4 0 1" << "3";
    QTest::newRow("1>3 case 4 needs jar 3 at 2") << "4 2 1" << "1>3" << "4 2 1" << "3";
    QTest::newRow("1>3 case 5 needs jar 3 at 0, from the start") << "5 0 3" << "1>3" << "5 0 3" << "2";
    QTest::newRow("2>1 case 7 needs jar 1 at 2") << "1 5 3" << "2>1" << "1 5 3" << "4";
    QTest::newRow("3>2 case 2 needs jar 3 at 2") << "5 0 1" << "3>2" << "5 0 1" << "1";
    QTest::newRow("3>2 case 3 needs jar 2 at 2") << "2 0 1" << "3>2" << "2 0 1" << "1";
    QTest::newRow("3>2 case 4 needs jar 3 at 3") << "0 0 2" << "3>2" << "0 0 2" << "2";
    // Moves that match no case at all.
    QTest::newRow("2>3 from 0 6 2") << "0 6 2" << "2>3" << "0 6 2" << "4";
    QTest::newRow("3>1 from 0 6 2") << "0 6 2" << "3>1" << "0 6 2" << "2";
    QTest::newRow("3>2 from 0 6 2") << "0 6 2" << "3>2" << "0 6 2" << "-4";
    for (const CoupNomme& c : coups)
        QTest::addRow("%s from 1 4 3", c.nom) << "1 4 3" << c.nom << "1 4 3" << QString();
}

void TestRegles::deplacement()
{
    QFETCH(QString, depart);
    QFETCH(QString, coup);
    QFETCH(QString, attendu);
    QFETCH(QString, diagnostic);

    poser(depart);
    FauxAffichage ecran;
    const Coup jouer = coupNomme(coup);
    QVERIFY2(jouer, qPrintable(coup));
    jouer(ecran);

    QCOMPARE(comptes(), attendu);
    QCOMPARE(jeu::ecart, 0);
    // First the diagnostic, last the two count labels with the new counts.
    QVERIFY(ecran.appels.size() >= 3);
    const QString premier = ecran.appels.first();
    QVERIFY2(premier.startsWith("Label1"), qPrintable(premier));
    if (!diagnostic.isEmpty())
        QCOMPARE(premier.section('=', 1), diagnostic);
    const QStringList valeurs = attendu.split(' ');
    for (const QString& appel : ecran.appels.mid(ecran.appels.size() - 2)) {
        const int bocal = appel.mid(5, 1).toInt() - 5; // Label6..8 -> jar 1..3
        QVERIFY2(bocal >= 1 && bocal <= 3, qPrintable(appel));
        QCOMPARE(appel.section('=', 1), valeurs.at(bocal - 1));
    }
    if (depart == attendu)
        QCOMPARE(ecran.appels.size(), 3); // no case: no bar touched
}

void TestRegles::sequenceDAppels_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("coup");
    QTest::addColumn<QStringList>("appels");

    const auto ligne = [](const char* nom, const char* depart, const char* coup, const QStringList& appels) {
        QTest::newRow(nom) << depart << coup << appels;
    };
    // Every case of every move, its refreshes in the order the case gives.
    ligne("1>2 case 1: ecart 1 with jar 2 at 2", "3 2 3", "1>2",
          QStringList{"Label10=1"} + du2("+++++...") + du2(".....---") + du1("-----")
              + QStringList{"Label7=5", "Label6=0"});
    ligne("1>2 case 2: ecart 3 with jar 2 at 2", "5 2 1", "1>2",
          QStringList{"Label10=3"} + du2("+++++++-") + du1("-----") + QStringList{"Label7=7", "Label6=0"});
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
    ligne("2>1 case 1: ecart 5", "0 5 3", "2>1",
          QStringList{"Label12=5"} + du2("--------") + du1("+++++") + QStringList{"Label7=0", "Label6=5"});
    ligne("2>1 case 2: ecart 6", "0 6 2", "2>1",
          QStringList{"Label12=6"} + du2("+-------") + du1("+++++") + QStringList{"Label7=1", "Label6=5"});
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
    ligne("3>1 case 3: ecart 3, jar 1 written before jar 3", "0 5 3", "3>1",
          QStringList{"Label14=3"} + du3("---") + du1("+++..") + QStringList{"Label6=3", "Label8=0"});
    ligne("3>2 case 1: ecart 3", "5 0 3", "3>2",
          QStringList{"Label14=3"} + du2("+++.....") + du2("...-----") + du3("---")
              + QStringList{"Label7=3", "Label8=0"});
    ligne("3>2 case 2: ecart 1 with jar 3 at 2", "0 1 2", "3>2",
          QStringList{"Label14=1"} + du3("---") + du2("+++.....") + QStringList{"Label7=3", "Label8=0"});
    ligne("3>2 case 3: ecart 1 with jar 2 at 2", "0 2 3", "3>2",
          QStringList{"Label14=1"} + du3("---") + du2("+++++...") + QStringList{"Label7=5", "Label8=0"});
    ligne("3>2 case 4: the win, bars, message, result window, then labels", "4 1 3", "3>2",
          QStringList{"Label14=2"} + du3("---") + du2("++++----")
              + QStringList{message, "formresultat.Show", "Label7=4", "Label8=0"});
    ligne("3>2 case 5: ecart -2", "0 3 1", "3>2",
          QStringList{"Label14=-2"} + du3("---") + du2("++++++++") + QStringList{"Label7=8", "Label8=0"});
    ligne("3>2 case 6: ecart 0", "2 3 3", "3>2",
          QStringList{"Label14=0"} + du2("++++++--") + du3("---") + QStringList{"Label7=6", "Label8=0"});

    ligne("no case: labels only", "5 0 3", "1>3", QStringList{"Label10=2", "Label8=3", "Label6=5"});
    ligne("win depends on jar 2 alone", "2 1 3", "3>2",
          QStringList{"Label14=2"} + du3("---") + du2("++++----")
              + QStringList{message, "formresultat.Show", "Label7=4", "Label8=0"});
}

void TestRegles::sequenceDAppels()
{
    QFETCH(QString, depart);
    QFETCH(QString, coup);
    QFETCH(QStringList, appels);

    poser(depart);
    FauxAffichage ecran;
    const Coup jouer = coupNomme(coup);
    QVERIFY2(jouer, qPrintable(coup));
    jouer(ecran);
    QCOMPARE(ecran.appels, appels);
}

void TestRegles::barresPartielles_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("coup");
    QTest::addColumn<QString>("apres");

    QTest::newRow("jar 1 at 2 keeps bars 1-2 shown")
        << "+++++/+++-----/---" << "5 3 0" << "1>3" << "++---/+++-----/+++";
    QTest::newRow("jar 1 at 2 keeps bars 1-2 hidden")
        << "--+++/+++-----/---" << "5 3 0" << "1>3" << "-----/+++-----/+++";
    QTest::newRow("jar 1 at 3 keeps bars 4-5 shown")
        << "---++/+++++---/+++" << "0 5 3" << "3>1" << "+++++/+++++---/---";
    QTest::newRow("jar 1 at 3 keeps bars 4-5 hidden")
        << "-----/+++++---/+++" << "0 5 3" << "3>1" << "+++--/+++++---/---";
    QTest::newRow("jar 2 at 3 with jar 1 at 5 hides 4-8")
        << "-----/++++++++/---" << "0 8 0" << "2>1" << "+++++/+++-----/---";
    QTest::newRow("jar 2 at 3 with jar 1 not at 5 keeps 4-8")
        << "++---/-----+++/+++" << "2 0 3" << "3>2" << "++---/+++--+++/---";
    QTest::newRow("jar 2 at 5 with jar 3 at 3 hides 6-8")
        << "-----/++++++++/---" << "0 8 0" << "2>3" << "-----/+++++---/+++";
    QTest::newRow("jar 2 at 5 with jar 3 not at 3 keeps 6-8")
        << "+++++/++++++--/+--" << "5 6 1" << "1>2" << "-----/++++++--/+--";
    QTest::newRow("1>3 from 4 4 0 leaves one bar in jar 1")
        << "++++-/++++----/---" << "4 4 0" << "1>3" << "+----/++++----/+++";
    QTest::newRow("2>3 from 5 5 0 leaves two bars in jar 2")
        << "+++++/+++++---/---" << "5 5 0" << "2>3" << "+++++/++------/+++";
}

void TestRegles::barresPartielles()
{
    QFETCH(QString, avant);
    QFETCH(QString, depart);
    QFETCH(QString, coup);
    QFETCH(QString, apres);

    FauxAffichage ecran;
    ecran.poserBarres(avant);
    poser(depart);
    const Coup jouer = coupNomme(coup);
    QVERIFY2(jouer, qPrintable(coup));
    jouer(ecran);
    QCOMPARE(ecran.motifBarres(), apres);
}

void TestRegles::solutionPubliee()
{
    FauxAffichage ecran;
    jeu::etapesDeDepart(ecran);
    for (const Etape& etape : ligneGagnante) {
        const bool dernier = &etape == &coupGagnant;
        ecran.appels.clear();
        etape.coup.coup(ecran);
        QCOMPARE(comptes(), QString(etape.comptes));
        QCOMPARE(ecran.appels.count(message), dernier ? 1 : 0);
        QCOMPARE(ecran.appels.count("formresultat.Show"), dernier ? 1 : 0);
    }
    QCOMPARE(ecran.motifBarres(), QStringLiteral("++++-/++++----/---"));
    QCOMPARE(ecran.textes[jeu::Etiquette::Label6], QStringLiteral("4"));
    QCOMPARE(ecran.textes[jeu::Etiquette::Label7], QStringLiteral("4"));
    QCOMPARE(ecran.textes[jeu::Etiquette::Label8], QStringLiteral("0"));
    QCOMPARE(ecran.textes[jeu::Etiquette::Label14], QStringLiteral("2"));

    // From the won state only 1>3 still matches; after it nothing does.
    for (const CoupNomme& c : coups) {
        poser("4 4 0");
        c.coup(ecran);
        const QString attendu = c.coup == jeu::le1versle3Click ? "1 4 3" : "4 4 0";
        QCOMPARE(comptes(), attendu);
    }
}

void TestRegles::reinitialisation_data()
{
    QTest::addColumn<QStringList>("partie");

    QTest::newRow("mid-game") << QStringList{"3>2", "1>3", "3>2"};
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
    const auto diagnostics = std::array{ecran.textes[jeu::Etiquette::Label10],
                                        ecran.textes[jeu::Etiquette::Label12],
                                        ecran.textes[jeu::Etiquette::Label14]};
    ecran.appels.clear();

    jeu::reinitialiser(ecran);
    const QStringList etiquettes{"Label6=5", "Label7=0", "Label8=3"};
    QCOMPARE(ecran.appels, appelsDeDepart + etiquettes);
    QCOMPARE(comptes(), QStringLiteral("5 0 3"));
    QCOMPARE(jeu::ecart, 0);
    QCOMPARE(ecran.motifBarres(), QStringLiteral("+++++/--------/+++"));
    QCOMPARE(ecran.textes[jeu::Etiquette::Label10], diagnostics[0]);
    QCOMPARE(ecran.textes[jeu::Etiquette::Label12], diagnostics[1]);
    QCOMPARE(ecran.textes[jeu::Etiquette::Label14], diagnostics[2]);
}

QTEST_APPLESS_MAIN(TestRegles)
#include "tst_regles.moc"
