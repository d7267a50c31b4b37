// The window system the game asks Qt for, from what the session and the
// Wayland compositor say: each row a desktop, and what the game sets there.

#include "choix_de_plateforme.h"
#include "patience.h"
#include "repli.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A child process in the state a row asks for, ended and reaped when it goes.
enum class Enfant { endormi, occupe, arrete, zombie };

// Stands in for a server whose process the game watches. The constructor forks and returns without
// waiting for the child, so a test calls etatAtteint() before it relies on the state.
class Processus {
public:
    explicit Processus(Enfant etat)
    {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            // An empty loop keeps the child on the processor, which is the state this row needs.
            if (etat == Enfant::occupe)
                for (;;) {
                }
            // _exit() leaves without running the exit handlers or flushing the buffers copied from
            // the test. As the parent does not wait for the child before the destructor, it
            // remains a zombie.
            if (etat == Enfant::zombie)
                _exit(0);
            // pause() returns after a handled signal, hence the loop. The child to be stopped
            // waits here too, until the parent stops it.
            for (;;)
                pause();
        }
        // A process group of its own, set on both sides of the fork before
        // the stop. The kernel resumes the stopped members of a group that
        // becomes orphaned (SIGHUP, then SIGCONT); in the test's group, shared
        // with whatever started the test, that was seen once under load.
        if (pid_ > 0)
            setpgid(pid_, pid_);
        if (etat == Enfant::arrete && pid_ > 0)
            kill(pid_, SIGSTOP);
    }
    ~Processus()
    {
        // Never -1, a fork that failed: that would reach every process.
        if (pid_ <= 0)
            return;
        // SIGKILL also ends a stopped process, without a SIGCONT first. The wait that follows
        // removes the zombie, so none is left behind by a row.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

// Until the child's state is the one it was put in: a fork returns before
// the child runs.
bool etatAtteint(const Processus& processus, plateforme::EtatDuProcessus etat)
{
    // The pid is tested first, so that a failed fork is reported at once instead of after the
    // whole minute.
    return processus.pid() > 0 && QTest::qWaitFor([&] { return plateforme::etatDuProcessus(processus.pid()) == etat; }, 60000);
}

// Puts the settings on one line so that a single text comparison covers them, for instance
// "QT_WAYLAND_DISABLE_WINDOWDECORATION=1 + the game's title bars". No settings at all give an
// empty text.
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

// These let QTest store the types in its columns. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(plateforme::Session)
Q_DECLARE_METATYPE(plateforme::Compositeur)
Q_DECLARE_METATYPE(Enfant)
Q_DECLARE_METATYPE(plateforme::EtatDuProcessus)
Q_DECLARE_METATYPE(plateforme::Constat)

class TestPlateforme : public QObject {
    Q_OBJECT

private slots:
    void choix_data();
    void choix();
    void sessionWayland_data();
    void sessionWayland();
    void platformeEnArgument_data();
    void platformeEnArgument();
    void patience_data();
    void patience();
    void ditUneFoisCeQuIlAttend();
    void rienNeCompteQuandLeJeuTravaille();
    void panneTransmise_data();
    void panneTransmise();
    void sortieDErreurTransmise();
    void pageDeManuel();
};

void TestPlateforme::choix_data()
{
    QTest::addColumn<plateforme::Session>("session");
    QTest::addColumn<plateforme::Compositeur>("compositeur");
    QTest::addColumn<QString>("reglages");

    // Fields that are not named keep their defaults, so each row spells out just what sets its
    // desktop apart.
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

    // Null and empty are different here: null unsets the variable, while QByteArray("") sets it to
    // nothing.
    const QByteArray nul;
    QTest::newRow("a Wayland desktop: both set")
        << QByteArray("wayland-0") << QByteArray("wayland") << nul << nul << true << false;
    QTest::newRow("GNOME with Xwayland: DISPLAY set too")
        << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0") << nul << true << false;
    QTest::newRow("sway from a text console: session type tty")
        << QByteArray("wayland-1") << QByteArray("tty") << nul << nul << true << false;
    QTest::newRow("no session type (a launcher, a nested compositor), DISPLAY set")
        << QByteArray("wayland-1") << nul << QByteArray(":1") << nul << true << false;
    // Being set is enough for WAYLAND_DISPLAY, even with no value. The QT_QPA_PLATFORM row at the
    // end shows the opposite rule: set but empty, it imposes nothing.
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
    // The two answers are independent: the session is still a Wayland one although the player has
    // asked for xcb.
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
    // The environment outlives a row, so all four variables are set or unset each time; otherwise
    // a row would see values of the one before.
    for (const auto& [nom, valeur] : variables) {
        if (valeur.isNull())
            qunsetenv(nom);
        else
            qputenv(nom, valeur);
    }
    // No argument but the program's name, so the answer comes from the environment alone.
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
    // An option that takes a value uses up the next word: here -platform is the window's title,
    // and x is not a platform.
    QTest::newRow("the value of Qt's window title") << QStringList{"-qwindowtitle", "-platform", "x"} << false;
    QTest::newRow("the value of Qt's platform theme") << QStringList{"--platformtheme", "-platform"} << false;
}

void TestPlateforme::platformeEnArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, imposee);
    // Left set, the variable would impose a platform by itself and hide what the arguments do.
    qunsetenv("QT_QPA_PLATFORM");
    std::vector<QByteArray> octets{"verlume"};
    for (const QString& argument : arguments)
        octets.push_back(argument.toLocal8Bit());
    // These pointers refer to bytes that octets owns, so octets is filled first and must outlive
    // the call.
    std::vector<const char*> argv;
    for (const QByteArray& argument : octets)
        argv.push_back(argument.constData());
    QCOMPARE(plateforme::sessionCourante(static_cast<int>(argv.size()), argv.data()).plateformeImposee, imposee);
}

void TestPlateforme::patience_data()
{
    QTest::addColumn<Enfant>("enfant");
    QTest::addColumn<plateforme::EtatDuProcessus>("etat");
    QTest::addColumn<plateforme::Constat>("constat");

    using plateforme::Constat;
    using plateforme::EtatDuProcessus;
    QTest::newRow("a server asleep that never answers: silent once the silence is over")
        << Enfant::endormi << EtatDuProcessus::endormi << Constat::muet;
    QTest::newRow("a server at work: slow, never silent") << Enfant::occupe << EtatDuProcessus::occupe
                                                          << Constat::attendre;
    QTest::newRow("a stopped server: slow, never silent") << Enfant::arrete << EtatDuProcessus::arrete
                                                          << Constat::attendre;
    QTest::newRow("a server that ended, a zombie: gone at once") << Enfant::zombie << EtatDuProcessus::parti
                                                                 << Constat::parti;
}

// The silence is counted from what the server's process is doing, not from
// the time alone: twice the tolerated silence goes by in every row.
void TestPlateforme::patience()
{
    QFETCH(Enfant, enfant);
    QFETCH(plateforme::EtatDuProcessus, etat);
    QFETCH(plateforme::Constat, constat);

    const Processus serveur(enfant);
    QVERIFY(etatAtteint(serveur, etat));
    // With an hour before anything is said and no function to say it, the rows test the verdict
    // alone.
    const plateforme::Patience patience{.avantDeLeDire = std::chrono::hours(1),
                                        .silenceToleree = std::chrono::milliseconds(300),
                                        .dire = {}};
    plateforme::Attente attente(patience, "le serveur");
    attente.suivreLeProcessus(serveur.pid());
    QElapsedTimer chrono;
    chrono.start();
    plateforme::Constat vu = plateforme::Constat::attendre;
    // Stops at the first verdict other than attendre, or after 600 ms. A sleeping server has to be
    // found silent within that time; a busy or stopped one has to last through it.
    while (vu == plateforme::Constat::attendre && chrono.elapsed() < 600) {
        QTest::qSleep(int(plateforme::Attente::pas.count()));
        vu = attente.constater();
    }
    QCOMPARE(vu, constat);
    if (constat == plateforme::Constat::muet)
        QVERIFY2(chrono.elapsed() >= 300, qPrintable(QStringLiteral("silent after %1 ms").arg(chrono.elapsed())));
}

void TestPlateforme::ditUneFoisCeQuIlAttend()
{
    // A stopped server is waited for without limit, so the wait goes on to the announcement
    // although the tolerated silence is the shorter of the two.
    const Processus serveur(Enfant::arrete);
    QVERIFY(etatAtteint(serveur, plateforme::EtatDuProcessus::arrete));
    QStringList dit;
    const plateforme::Patience patience{.avantDeLeDire = std::chrono::milliseconds(200),
                                        .silenceToleree = std::chrono::milliseconds(100),
                                        .dire = [&](const std::string& ligne) { dit << QString::fromStdString(ligne); }};
    plateforme::Attente attente(patience, "le serveur X « :9 »");
    attente.suivreLeProcessus(serveur.pid());
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < 500) {
        QTest::qSleep(int(plateforme::Attente::pas.count()));
        QCOMPARE(attente.constater(), plateforme::Constat::attendre);
        // Nothing may be said before the 200 ms are over. The time is read after constater(), so a
        // slow step cannot fail this check wrongly.
        if (chrono.elapsed() < 200)
            QCOMPARE(dit, QStringList());
    }
    // The loop goes on for some 300 ms past the announcement, at many calls of constater(), and
    // still one line is expected.
    QCOMPARE(dit, QStringList{"le serveur X « :9 » ne répond pas encore, le jeu l'attend"});
}

// A game busy with its own work (a slow start on a loaded machine) is not
// waiting: neither the wait nor the silence of a sleeping server count.
void TestPlateforme::rienNeCompteQuandLeJeuTravaille()
{
    const Processus serveur(Enfant::endormi);
    QVERIFY(etatAtteint(serveur, plateforme::EtatDuProcessus::endormi));
    // Both are shared between the two threads, hence atomic. A tid of 0 means that the thread has
    // not started yet.
    std::atomic<pid_t> tid = 0;
    std::atomic<bool> travailler = true;
    // Plays the game at work: it publishes its thread number, then spins until told to stop.
    std::thread jeu([&] {
        tid = gettid();
        while (travailler) {
        }
    });
    QVERIFY(QTest::qWaitFor([&] { return tid != 0; }, 60000));
    QStringList dit;
    const plateforme::Patience patience{.avantDeLeDire = std::chrono::milliseconds(100),
                                        .silenceToleree = std::chrono::milliseconds(100),
                                        .dire = [&](const std::string& ligne) { dit << QString::fromStdString(ligne); }};
    plateforme::Attente attente(patience, "le compositeur");
    attente.suivreLeProcessus(serveur.pid());
    // The one difference from a sleeping server found silent in patience(): the wait also knows
    // the game's thread and sees it busy.
    attente.suivreLeFil(tid);
    QElapsedTimer chrono;
    chrono.start();
    // The result is gathered instead of checked in the loop: a failed check would return with the
    // thread still running, and destroying a std::thread that was not joined ends the program.
    bool toujours = true;
    while (chrono.elapsed() < 500)
        toujours = toujours && (QTest::qSleep(20), attente.constater() == plateforme::Constat::attendre);
    // The thread is stopped and joined before the checks below, which may return early.
    travailler = false;
    jeu.join();
    QVERIFY2(toujours, "the silence was counted while the game worked");
    QCOMPARE(dit, QStringList());
}

void TestPlateforme::panneTransmise_data()
{
    QTest::addColumn<QByteArray>("valeur");
    // The column is an int so that -1, which is no Panne, can stand for an empty optional.
    QTest::addColumn<int>("panne");  // -1: none

    QTest::newRow("a silent compositor") << QByteArray("muet") << int(plateforme::Panne::muet);
    QTest::newRow("a broken connection") << QByteArray("rompu") << int(plateforme::Panne::rompu);
    QTest::newRow("an unknown value: none") << QByteArray("aucune") << -1;
    QTest::newRow("empty: none") << QByteArray("") << -1;
}

// Read once and taken out: the start after it does not fall back again.
void TestPlateforme::panneTransmise()
{
    QFETCH(QByteArray, valeur);
    QFETCH(int, panne);
    qputenv("VERLUME_REPLI", valeur);
    const std::optional<plateforme::Panne> lue = plateforme::panneTransmise();
    QCOMPARE(lue ? int(*lue) : -1, panne);
    // Taken out for every value, the unknown and the empty ones included.
    QVERIFY(!qEnvironmentVariableIsSet("VERLUME_REPLI"));
}

// The start before sends its own threads' last words nowhere, and hands its
// error output on: the new start writes there again.
void TestPlateforme::sortieDErreurTransmise()
{
    int tube[2];
    QVERIFY(pipe(tube) == 0);
    // Keeps the real error output so that it can be put back after the trial.
    const int ancienne = dup(STDERR_FILENO);
    dup2(open("/dev/null", O_WRONLY | O_CLOEXEC), STDERR_FILENO);
    // The number after the colon is the descriptor handed on; a pipe whose writing end is 7 gives
    // "rompu:7".
    qputenv("VERLUME_REPLI", "rompu:" + QByteArray::number(tube[1]));
    const std::optional<plateforme::Panne> lue = plateforme::panneTransmise();
    // The byte reaches the pipe only if panneTransmise() has put the descriptor in place of the
    // error output, which was /dev/null until then.
    const bool ecrit = write(STDERR_FILENO, "x", 1) == 1;
    // Put back before any check, so that a failure can still be printed.
    dup2(ancienne, STDERR_FILENO);
    close(ancienne);
    char recu = 0;
    const bool lu = read(tube[0], &recu, 1) == 1;
    close(tube[0]);
    QCOMPARE(lue ? int(*lue) : -1, int(plateforme::Panne::rompu));
    QVERIFY(ecrit && lu && recu == 'x');
    // fcntl() fails on a closed descriptor, which is the state wanted here: the duplicate on the
    // error output is the one to use.
    QVERIFY2(fcntl(tube[1], F_GETFD) < 0, "the handed-on descriptor stays open beside the error output");
}

// The manual page's AFFICHAGE section, its troff markup left out: one line of
// text, as a reader reads it.
QString sectionAffichage()
{
    QFile page(QStringLiteral(VERLUME_PAGE_DE_MANUEL));
    if (!page.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString section;
    bool dedans = false;
    for (const QString& ligne : QString::fromUtf8(page.readAll()).split(u'\n')) {
        // A .SH line opens the section or closes it. Inside, .PP is dropped, any other macro line
        // loses its first word, so ".B texte" would leave "texte", and plain lines are kept whole.
        if (ligne.startsWith(QLatin1String(".SH")))
            dedans = ligne == QLatin1String(".SH AFFICHAGE");
        else if (dedans && ligne != QLatin1String(".PP"))
            section += ligne.section(u' ', ligne.startsWith(u'.') ? 1 : 0) + u' ';
    }
    // A backslash and a space make troff's unbreakable space. The lines are joined with spaces,
    // which is why the sentence looked for below has spaces inside its parentheses.
    return section.replace(QLatin1String("\\ "), QLatin1String(" ")).simplified();
}

// The page says the game's own bounds and session rule: a change to them
// that leaves the page behind fails here.
void TestPlateforme::pageDeManuel()
{
    const QString section = sectionAffichage();
    QVERIFY2(!section.isEmpty(), VERLUME_PAGE_DE_MANUEL);
    // Built with its defaults, which are the bounds the page has to state.
    const plateforme::Patience patience;
    const char* const enLettres[] = {"zéro", "une", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix"};
    // Whole seconds, rounded down: 2500 ms would be looked for as 2.
    const auto secondes = [](std::chrono::milliseconds duree) { return int(duree.count() / 1000); };
    // Keeps the index within enLettres, which stops at ten. The first delay is written in words on
    // the page and the silence in digits.
    QVERIFY(secondes(patience.avantDeLeDire) <= 10);
    const QString ligne = QStringLiteral("au bout de %1 secondes").arg(QString::fromUtf8(enLettres[secondes(patience.avantDeLeDire)]));
    const QString silence = QStringLiteral("pendant %1 secondes").arg(secondes(patience.silenceToleree));
    QVERIFY2(section.contains(ligne), qPrintable(QStringLiteral("no \"%1\" in: %2").arg(ligne, section)));
    QVERIFY2(section.contains(silence), qPrintable(QStringLiteral("no \"%1\" in: %2").arg(silence, section)));
    // A Wayland session as the page defines it is the game's.
    QVERIFY2(section.contains(QStringLiteral("Dans une session Wayland ( WAYLAND_DISPLAY défini, ou XDG_SESSION_TYPE=wayland ),")),
             qPrintable(section));
    const char* const aucun[] = {"verlume"};
    // Each variable is tried without the other's help: WAYLAND_DISPLAY alone, then the session
    // type alone, then a session type that is not Wayland.
    qunsetenv("XDG_SESSION_TYPE");
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    QVERIFY(plateforme::sessionCourante(1, aucun).sessionWayland);
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("XDG_SESSION_TYPE", "wayland");
    QVERIFY(plateforme::sessionCourante(1, aucun).sessionWayland);
    qputenv("XDG_SESSION_TYPE", "x11");
    QVERIFY(!plateforme::sessionCourante(1, aucun).sessionWayland);
}

// Gives the tests an application object for qWaitFor(), without opening a connection to a window
// system.
QTEST_GUILESS_MAIN(TestPlateforme)
#include "tst_plateforme.moc"
