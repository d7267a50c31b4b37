// QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS holding no scale Qt can draw
// at (0, negative, inf, nan, tiny): the game opens as at scale 1 and says so
// in one line. The reading in this process; the game itself (VERLUME_JEU)
// on the X session it is given, its board's size read from the X server.

#include "echelle.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// initTestCase measures the board with no scale variable set, and jeu holds the window of each row
// to that size. A skip or a failure in initTestCase stops the whole class, lecture included,
// although lecture launches nothing.
class TestEchellesIllisibles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lecture_data();
    void lecture();
    void jeu_data();
    void jeu();

private:
    // Set once by initTestCase and then only read. Invalid until then.
    QSize tailleALEchelle1_;
};

namespace {

// The game's board window on X11 once visible, and its stderr: the game is
// ended then. An invalid size if no window came.
struct Lancement {
    // A default QSize is invalid, which is how "no window" differs from any measured size.
    QSize taille;
    QStringList lignes;
};

// Blocks until the tool ends. Trimming drops the final newline, so a window number can go straight
// back in as an argument. A tool that fails to start gives an empty string, which lancer takes for
// "no window yet".
QString xdotool(const QStringList& arguments)
{
    QProcess outil;
    outil.start(QStringLiteral("xdotool"), arguments);
    outil.waitForFinished(60000);
    return QString::fromUtf8(outil.readAllStandardOutput()).trimmed();
}

// Starts the game with "NAME=value" settings, polls for its window, measures it, then ends it and
// collects what it wrote on stderr.
Lancement lancer(const QStringList& variables)
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // Inherited scales would mix with those of the row. They are removed before the row's own
    // variables go in, so that a row can set them again.
    for (const char* nom : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "WAYLAND_DISPLAY"})
        environnement.remove(QLatin1String(nom));
    // xdotool sees X windows only, so the game must not open on Wayland.
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environnement.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    environnement.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // Only the first "=" separates name from value: "QT_SCREEN_SCALE_FACTORS=screen0=1;screen1=0"
    // gives the value "screen0=1;screen1=0".
    for (const QString& variable : variables)
        environnement.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess jeu;
    jeu.setProcessEnvironment(environnement);
    jeu.start(qEnvironmentVariable("VERLUME_JEU"));
    Lancement lancement;
    if (!jeu.waitForStarted(60000))
        return lancement;
    // Read while the game runs: QProcess gives 0 once it has ended.
    const QString pid = QString::number(jeu.processId());
    QString fenetre;
    // Generous: a loaded machine, sanitizers included.
    // No window in time leaves the size invalid: the row says.
    [[maybe_unused]] const bool vue = QTest::qWaitFor([&] {
        // The search prints one window number per line, and the first is kept. qWaitFor handles
        // events between two tries, which lets jeu.state() notice that the game has ended.
        fenetre = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})
                      .section(QLatin1Char('\n'), 0, 0);
        // A game that ended by itself will show no window, so the wait stops there instead of
        // using up its 60 seconds.
        return !fenetre.isEmpty() || jeu.state() == QProcess::NotRunning;
    }, 60000);
    if (!fenetre.isEmpty()) {
        // "Geometry: 800x600" would give QSize(800, 600). If the window vanished meanwhile nothing
        // matches, and the size stays invalid.
        const auto trouve = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)"))
                                .match(xdotool({QStringLiteral("getwindowgeometry"), fenetre}));
        if (trouve.hasMatch())
            lancement.taille = QSize(trouve.captured(1).toInt(), trouve.captured(2).toInt());
    }
    // The game is ended and waited for before stderr is read, so that lines written late are
    // counted too.
    jeu.terminate();
    jeu.waitForFinished(60000);
    // The newline ending a line would otherwise add an empty entry. A silent game gives an empty
    // list.
    lancement.lignes = QString::fromUtf8(jeu.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lancement;
}

} // namespace

void TestEchellesIllisibles::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("VERLUME_JEU") || qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs the game (VERLUME_JEU) and an X display");
    // This launch must also be silent: jeu compares the complete stderr, so a stray message would
    // fail its rows too.
    const Lancement reference = lancer({});
    QVERIFY2(reference.taille.isValid(), "the game showed no window at its own scale");
    QCOMPARE(reference.lignes, QStringList());
    tailleALEchelle1_ = reference.taille;
}

void TestEchellesIllisibles::lecture_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("lisible");

    QTest::newRow("1") << "1" << true;
    QTest::newRow("2.5") << "2.5" << true;
    // The limit itself is taken: 0.25 can be read, 0.2 further down cannot.
    QTest::newRow("a quarter, the smallest taken") << "0.25" << true;
    QTest::newRow("1000: brought down later, not here") << "1000" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("negative") << "-2" << false;
    QTest::newRow("inf") << "inf" << false;
    QTest::newRow("-inf") << "-inf" << false;
    QTest::newRow("nan") << "nan" << false;
    // A finite number above zero, so a test for zero, sign, inf and nan would let it through. The
    // lower limit is what refuses it.
    QTest::newRow("tiny") << "1e-300" << false;
    QTest::newRow("below a quarter") << "0.2" << false;
    QTest::newRow("not a number") << "grand" << false;
    QTest::newRow("empty") << "" << false;
}

void TestEchellesIllisibles::lecture()
{
    QFETCH(QString, texte);
    QFETCH(bool, lisible);
    QCOMPARE(ui::echelleLisible(texte), lisible);
}

void TestEchellesIllisibles::jeu_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("ligne");  // empty: none

    const QString ligne = QStringLiteral("verlume : %1 n'est pas une échelle : le jeu s'ouvre à l'échelle 1.");
    // Five values in two variables make ten rows. The setting is at once the row's name, the
    // variable given to the game and the text quoted in the expected line.
    for (const char* valeur : {"0", "-1", "inf", "nan", "1e-300"}) {
        const QString facteur = QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(valeur);
        QTest::newRow(qPrintable(facteur)) << QStringList{facteur} << ligne.arg(facteur);
        const QString ecrans = QStringLiteral("QT_SCREEN_SCALE_FACTORS=") + QLatin1String(valeur);
        QTest::newRow(qPrintable(ecrans)) << QStringList{ecrans} << ligne.arg(ecrans);
    }
    // One bad factor is enough to refuse the variable, and the message quotes its whole value,
    // good factor included.
    QTest::newRow("one screen of two named, at 0")
        << QStringList{"QT_SCREEN_SCALE_FACTORS=screen0=1;screen1=0"}
        << ligne.arg("QT_SCREEN_SCALE_FACTORS=screen0=1;screen1=0");
    // The two settings are joined by " et ", QT_SCALE_FACTOR first.
    QTest::newRow("both variables at once: one line")
        << QStringList{"QT_SCALE_FACTOR=nan", "QT_SCREEN_SCALE_FACTORS=-3"}
        << ligne.arg("QT_SCALE_FACTOR=nan et QT_SCREEN_SCALE_FACTORS=-3");
    QTest::newRow("QT_SCALE_FACTOR=1: nothing said") << QStringList{"QT_SCALE_FACTOR=1"} << "";
}

void TestEchellesIllisibles::jeu()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, ligne);

    const Lancement lancement = lancer(variables);
    QCOMPARE(lancement.taille, tailleALEchelle1_);
    // The whole list is compared, so a second message, from Qt for instance, fails the row as
    // surely as a missing one.
    QCOMPARE(lancement.lignes, ligne.isEmpty() ? QStringList() : QStringList{ligne});
}

// No GUI application is needed here: the windows belong to the game's own process, and a
// QCoreApplication is enough for QProcess and qWaitFor.
QTEST_GUILESS_MAIN(TestEchellesIllisibles)
#include "tst_echelles_illisibles.moc"
