// What the tests' failures say: the helpers that print a difference must
// name it, with accents as they are and the display calls with their meaning.

#include "faux_affichage.h"
#include "textes.h"

#include <QTest>

// Needs no window and no application object: the helpers under test take strings and return
// strings.
class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void ecartsDeTextes_data();
    void ecartsDeTextes();
    void sensDesAppels_data();
    void sensDesAppels();
    void barresQuiDifferent();
};

void TestMessages::ecartsDeTextes_data()
{
    QTest::addColumn<QString>("vu");
    QTest::addColumn<QString>("attendu");
    // Lines and characters are counted from 1. A one-line text is reported by character, as
    // "Déplacer" against "Deplacer" at character 2, and a longer one by line.
    QTest::addColumn<QString>("message"); // empty: no difference

    QTest::newRow("same text") << "C'est gagné" << "C'est gagné" << QString();
    QTest::newRow("accents printed as they are")
        << "Déplacer" << "Deplacer"
        << "character 2 is the first that differs\n   seen:     \"Déplacer\"\n   expected: \"Deplacer\"";
    QTest::newRow("the first line that differs, by its number")
        << "a\nb\nc\nd" << "a\nb\nx\nd"
        << "line 3 is the first that differs (4 seen, 4 expected)\n   seen:     \"c\"\n   expected: \"x\"";
    QTest::newRow("a line missing at the end")
        << "a\nb" << "a\nb\nc"
        << "line 3 is the first that differs (2 seen, 3 expected)\n   seen:     (none)\n   expected: \"c\"";
    QTest::newRow("what does not show is escaped")
        << "a\tb\"" << "a b"
        << "character 2 is the first that differs\n   seen:     \"a\\tb\\\"\"\n   expected: \"a b\"";
}

void TestMessages::ecartsDeTextes()
{
    QFETCH(QString, vu);
    QFETCH(QString, attendu);
    QFETCH(QString, message);

    const std::optional<QString> ecart = ecartEntreTextes(vu, attendu);
    // Both directions are checked: equal texts must give no difference, and different ones must
    // give some.
    QCOMPARE(ecart.has_value(), !message.isEmpty());
    if (ecart)
        COMPARER_TEXTES(*ecart, message);
}

void TestMessages::sensDesAppels_data()
{
    QTest::addColumn<QString>("appel");
    QTest::addColumn<QString>("sens");

    // The bars are numbered on from jar to jar. Image4 to Image8 are jar 1 and jar 2 starts at
    // Image9, so Image14 is its bar 6; jar 3 starts at Image17, so Image19 is its bar 3.
    QTest::newRow("the first bar of jar 1") << "Image4+" << "Image4+ (bar 1 of jar 1 shown)";
    QTest::newRow("the last bar of jar 1") << "Image8-" << "Image8- (bar 5 of jar 1 hidden)";
    QTest::newRow("bar 6 of jar 2") << "Image14+" << "Image14+ (bar 6 of jar 2 shown)";
    QTest::newRow("the top bar of jar 3") << "Image19-" << "Image19- (bar 3 of jar 3 hidden)";
    QTest::newRow("a count") << "Label7=5" << "Label7=5 (jar 2's count shows 5)";
    QTest::newRow("a diagnostic") << "Label14=-2" << "Label14=-2 (the diagnostic of the moves out of jar 3 shows -2)";
    QTest::newRow("the win message") << "ShowMessage Bravo, gagné, réinitialisez le jeu"
                                     << "ShowMessage Bravo, gagné, réinitialisez le jeu (the win message, modal)";
    QTest::newRow("the result window") << "formresultat.Show" << "formresultat.Show (the result window shown)";
}

void TestMessages::sensDesAppels()
{
    QFETCH(QString, appel);
    QFETCH(QString, sens);
    COMPARER_TEXTES(avecSonSens(appel), sens);
}

void TestMessages::barresQuiDifferent()
{
    // Seen comes first, expected second; slashes part the jars of 5, 8 and 3 bars, and + is a bar
    // shown. Jar 1 differs at its second sign and jar 2 at its sixth, while jar 3 is the same and
    // adds no line.
    COMPARER_TEXTES(ecartDesBarres("+----/+++-----/+++", "++---/+++--+--/+++"),
                    QStringList({"bar 2 of jar 1 hidden, expected shown", "bar 6 of jar 2 hidden, expected shown"}));
    COMPARER_TEXTES(ecartDesBarres("+++++/--------/+++", "+++++/--------/+++"), QStringList());
}

QTEST_APPLESS_MAIN(TestMessages)
#include "tst_messages.moc"
