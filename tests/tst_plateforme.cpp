// The window system the game asks Qt for, from what the session and the
// Wayland compositor say: each row a desktop, and what the game sets there.

#include "choix_de_plateforme.h"

#include <QtTest>

namespace {

QString reglagesEnTexte(const plateforme::Reglages& reglages)
{
    QStringList textes;
    for (const auto& [nom, valeur] : reglages.variables)
        textes << QString::fromStdString(nom + "=" + valeur);
    if (reglages.barresDuJeu)
        textes << QStringLiteral("+ the game's title bars");
    return textes.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(plateforme::Session)
Q_DECLARE_METATYPE(plateforme::Compositeur)

class TestPlateforme : public QObject {
    Q_OBJECT

private slots:
    void choix_data();
    void choix();
    void sessionWayland_data();
    void sessionWayland();
    void platformeEnArgument_data();
    void platformeEnArgument();
};

void TestPlateforme::choix_data()
{
    QTest::addColumn<plateforme::Session>("session");
    QTest::addColumn<plateforme::Compositeur>("compositeur");
    QTest::addColumn<QString>("reglages");

    const plateforme::Session wayland{.sessionWayland = true};
    const plateforme::Compositeur sansCadres{.joignable = true};
    const plateforme::Compositeur avecCadres{.joignable = true, .dessineLesCadres = true};

    QTest::newRow("GNOME: Wayland, the game's title bars")
        << wayland << sansCadres << "QT_WAYLAND_DISABLE_WINDOWDECORATION=1 + the game's title bars";
    QTest::newRow("the player's title-bar setting kept where none is drawn")
        << plateforme::Session{.sessionWayland = true, .decorationsImposees = true} << sansCadres << "";
    QTest::newRow("the compositor draws the title bars: Qt draws none")
        << wayland << avecCadres << "QT_WAYLAND_DISABLE_WINDOWDECORATION=1";
    QTest::newRow("the player's title-bar setting kept")
        << plateforme::Session{.sessionWayland = true, .decorationsImposees = true} << avecCadres << "";
    QTest::newRow("the player's platform kept")
        << plateforme::Session{.plateformeImposee = true, .sessionWayland = true} << sansCadres << "";
    QTest::newRow("an X11 session: nothing to choose") << plateforme::Session{} << sansCadres << "";
    QTest::newRow("no compositor answered: Qt's own choice") << wayland << plateforme::Compositeur{} << "";
}

void TestPlateforme::choix()
{
    QFETCH(plateforme::Session, session);
    QFETCH(plateforme::Compositeur, compositeur);
    QFETCH(QString, reglages);
    QCOMPARE(reglagesEnTexte(plateforme::choisirPlateforme(session, compositeur)), reglages);
}

void TestPlateforme::sessionWayland_data()
{
    // A null value leaves the variable unset.
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("typeDeSession");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("plateforme");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("imposee");

    const QByteArray nul;
    QTest::newRow("a Wayland desktop: both set")
        << QByteArray("wayland-0") << QByteArray("wayland") << nul << nul << true << false;
    QTest::newRow("GNOME with Xwayland: DISPLAY set too")
        << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0") << nul << true << false;
    QTest::newRow("sway from a text console: session type tty")
        << QByteArray("wayland-1") << QByteArray("tty") << nul << nul << true << false;
    QTest::newRow("no session type (a launcher, a nested compositor), DISPLAY set")
        << QByteArray("wayland-1") << nul << QByteArray(":1") << nul << true << false;
    QTest::newRow("WAYLAND_DISPLAY set empty: still set for Qt")
        << QByteArray("") << nul << QByteArray(":0") << nul << true << false;
    QTest::newRow("WAYLAND_DISPLAY in an X11 session: Qt tries Wayland first")
        << QByteArray("wayland-0") << QByteArray("x11") << QByteArray(":0") << nul << true << false;
    QTest::newRow("session type wayland alone: Qt tries the default socket")
        << nul << QByteArray("wayland") << nul << nul << true << false;
    QTest::newRow("session type Wayland, capitalised: not Qt's")
        << nul << QByteArray("Wayland") << QByteArray(":0") << nul << false << false;
    QTest::newRow("an X11 session") << nul << QByteArray("x11") << QByteArray(":0") << nul << false << false;
    QTest::newRow("DISPLAY alone") << nul << nul << QByteArray(":0") << nul << false << false;
    QTest::newRow("nothing at all") << nul << nul << nul << nul << false << false;
    QTest::newRow("QT_QPA_PLATFORM chooses")
        << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0") << QByteArray("xcb") << true << true;
    QTest::newRow("QT_QPA_PLATFORM set empty: Qt's default")
        << QByteArray("wayland-0") << QByteArray("wayland") << nul << QByteArray("") << true << false;
}

void TestPlateforme::sessionWayland()
{
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, typeDeSession);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, plateforme);
    QFETCH(bool, wayland);
    QFETCH(bool, imposee);
    const std::pair<const char*, QByteArray> variables[] = {
        {"WAYLAND_DISPLAY", waylandDisplay},
        {"XDG_SESSION_TYPE", typeDeSession},
        {"DISPLAY", display},
        {"QT_QPA_PLATFORM", plateforme},
    };
    for (const auto& [nom, valeur] : variables) {
        if (valeur.isNull())
            qunsetenv(nom);
        else
            qputenv(nom, valeur);
    }
    const char* const argv[] = {"verlume"};
    const plateforme::Session session = plateforme::sessionCourante(1, argv);
    QCOMPARE(session.sessionWayland, wayland);
    QCOMPARE(session.plateformeImposee, imposee);
}

void TestPlateforme::platformeEnArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("imposee");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("-platform xcb") << QStringList{"-platform", "xcb"} << true;
    QTest::newRow("--platform wayland") << QStringList{"--platform", "wayland"} << true;
    QTest::newRow("after other arguments") << QStringList{"-reverse", "jeu", "-platform", "xcb"} << true;
    QTest::newRow("-platform last, with no value: Qt ignores it") << QStringList{"-platform"} << false;
    QTest::newRow("---platform: one dash only is dropped") << QStringList{"---platform", "xcb"} << false;
    QTest::newRow("a value that only looks like it") << QStringList{"-style", "platform"} << false;
    QTest::newRow("the value of Qt's window title") << QStringList{"-qwindowtitle", "-platform", "x"} << false;
    QTest::newRow("the value of Qt's platform theme") << QStringList{"--platformtheme", "-platform"} << false;
}

void TestPlateforme::platformeEnArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, imposee);
    qunsetenv("QT_QPA_PLATFORM");
    std::vector<QByteArray> octets{"verlume"};
    for (const QString& argument : arguments)
        octets.push_back(argument.toLocal8Bit());
    std::vector<const char*> argv;
    for (const QByteArray& argument : octets)
        argv.push_back(argument.constData());
    QCOMPARE(plateforme::sessionCourante(static_cast<int>(argv.size()), argv.data()).plateformeImposee, imposee);
}

QTEST_GUILESS_MAIN(TestPlateforme)
#include "tst_plateforme.moc"
