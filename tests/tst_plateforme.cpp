// The window system the game asks Qt for, from what the session and the
// Wayland compositor say: each row a desktop, and what the game sets there.

#include "choix_de_plateforme.h"

#include <QtTest>

namespace {

QString reglagesEnTexte(const ui::Reglages& reglages)
{
    QStringList textes;
    for (const auto& [nom, valeur] : reglages.variables)
        textes << QString::fromStdString(nom + "=" + valeur);
    if (reglages.barresDuJeu)
        textes << QStringLiteral("+ the game's title bars");
    return textes.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(ui::Session)
Q_DECLARE_METATYPE(ui::Compositeur)

class TestPlateforme : public QObject {
    Q_OBJECT

private slots:
    void choix_data();
    void choix();
    void platformeEnArgument_data();
    void platformeEnArgument();
};

void TestPlateforme::choix_data()
{
    QTest::addColumn<ui::Session>("session");
    QTest::addColumn<ui::Compositeur>("compositeur");
    QTest::addColumn<QString>("reglages");

    const ui::Session gnome{.sessionWayland = true, .serveurX = true};
    const ui::Compositeur sansCadres{.joignable = true};
    const ui::Compositeur avecCadres{.joignable = true, .dessineLesCadres = true};
    const ui::Compositeur sansCadresEchelle2{.joignable = true, .plusGrandeEchelle = 2};

    QTest::newRow("GNOME at scale 1, Xwayland there: X11, Wayland if it fails")
        << gnome << sansCadres << "QT_QPA_PLATFORM=xcb;wayland";
    QTest::newRow("GNOME on a scaled screen: Wayland, crisp, the game's title bars")
        << gnome << sansCadresEchelle2 << "QT_WAYLAND_DISABLE_WINDOWDECORATION=1 + the game's title bars";
    QTest::newRow("no Xwayland: Wayland, the game's title bars")
        << ui::Session{.sessionWayland = true} << sansCadres
        << "QT_WAYLAND_DISABLE_WINDOWDECORATION=1 + the game's title bars";
    QTest::newRow("the player's title-bar setting kept where none is drawn")
        << ui::Session{.sessionWayland = true, .decorationsImposees = true} << sansCadres << "";
    QTest::newRow("the compositor draws the title bars: Qt draws none")
        << gnome << avecCadres << "QT_WAYLAND_DISABLE_WINDOWDECORATION=1";
    QTest::newRow("... even on a scaled screen, and with no Xwayland")
        << ui::Session{.sessionWayland = true}
        << ui::Compositeur{.joignable = true, .dessineLesCadres = true, .plusGrandeEchelle = 2}
        << "QT_WAYLAND_DISABLE_WINDOWDECORATION=1";
    QTest::newRow("the player's title-bar setting kept")
        << ui::Session{.sessionWayland = true, .serveurX = true, .decorationsImposees = true} << avecCadres << "";
    QTest::newRow("the player's platform kept")
        << ui::Session{.plateformeImposee = true, .sessionWayland = true, .serveurX = true} << sansCadres << "";
    QTest::newRow("an X11 session: nothing to choose")
        << ui::Session{.serveurX = true} << sansCadres << "";
    QTest::newRow("no compositor answered: Qt's own choice") << gnome << ui::Compositeur{} << "";
}

void TestPlateforme::choix()
{
    QFETCH(ui::Session, session);
    QFETCH(ui::Compositeur, compositeur);
    QFETCH(QString, reglages);
    QCOMPARE(reglagesEnTexte(ui::choisirPlateforme(session, compositeur)), reglages);
}

void TestPlateforme::platformeEnArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("imposee");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("-platform xcb") << QStringList{"-platform", "xcb"} << true;
    QTest::newRow("--platform wayland") << QStringList{"--platform", "wayland"} << true;
    QTest::newRow("a value that only looks like it") << QStringList{"-style", "platform"} << false;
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
    QCOMPARE(ui::sessionCourante(static_cast<int>(argv.size()), argv.data()).plateformeImposee, imposee);
}

QTEST_GUILESS_MAIN(TestPlateforme)
#include "tst_plateforme.moc"
