// The game's start against bad sessions and settings: a Wayland compositor
// that misbehaves (tests/faux_compositeur.py), an X server that never
// answers, absurd scales, no display at all. The probe is read in this
// process; the game itself (VERLUME_JEU) is run for what the player sees:
// its status, its one line, how long it took and where its window went.

#include "choix_de_plateforme.h"
#include "connexions.h"
#include "patience.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// Bounds that only catch a hang: a start on a loaded machine, sanitizers
// included, takes seconds. What a row measures of the game's own waits is
// their lower bound, which the test's clock (started first) cannot undercut.
constexpr int marge = 60000;

// The game's own patience, as the player meets it.
const plateforme::Patience patienceDuJeu;
const int avantDeLeDire = int(patienceDuJeu.avantDeLeDire.count());
const int silenceToleree = int(patienceDuJeu.silenceToleree.count());

// Every misbehaviour a row asks for, each on a socket of its own name in a
// private runtime folder, served by one process for the whole test.
const QStringList comportements = {
    "normal", "silent", "no-sync", "garbage", "null-string", "close", "protocol-error", "no-compositor",
    "scale:0", "scale:-3", "scale:1000", "empty-output", "outputs:300", "repeated-names", "decoration:0",
    "decoration:4294967295", "silent-after-probe", "close-after-probe", "error-after-probe",
};

class FauxCompositeurs {
public:
    FauxCompositeurs()
    {
        processus_.start(QStringLiteral("python3"), QStringList{QStringLiteral(VERLUME_FAUX_COMPOSITEUR), dossier()}
                                                        + comportements);
    }
    ~FauxCompositeurs()
    {
        reprendre();
        processus_.kill();
        processus_.waitForFinished();
    }
    // Every socket listens once "ready" is there.
    bool prets()
    {
        return QTest::qWaitFor([this] { return QFileInfo::exists(dossier_.filePath(QStringLiteral("ready"))); },
                               marge);
    }
    QString dossier() const { return dossier_.path(); }
    qint64 pid() const { return processus_.processId(); }
    // What the clients did, one event a line ("toplevel SOCKET 2"): only Qt's
    // connections make toplevels, the probe's none.
    QString journal()
    {
        journal_ += QString::fromUtf8(processus_.readAllStandardOutput());
        return journal_;
    }
    bool aUneFenetre(const QString& socket, qsizetype depuis)
    {
        return journal().indexOf(QStringLiteral("toplevel %1 ").arg(socket), depuis) >= 0;
    }
    // Let go on, should a row have left it stopped.
    void reprendre()
    {
        if (pid() > 0)
            kill(pid_t(pid()), SIGCONT);
    }

private:
    QTemporaryDir dossier_;
    QProcess processus_;
    QString journal_;
};

FauxCompositeurs* faux = nullptr;

// An X display whose socket accepts connections and never answers, as an X
// server started on demand that never comes up: an abstract socket nobody
// accepts on.
class XMuet {
public:
    XMuet()
    {
        for (int numero = 4000; numero < 4200 && fd_ < 0; ++numero) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            const QByteArray nom = "/tmp/.X11-unix/X" + QByteArray::number(numero);
            std::memcpy(adresse.sun_path + 1, nom.constData(), size_t(nom.size()));
            const auto longueur = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + nom.size());
            if (bind(fd, reinterpret_cast<sockaddr*>(&adresse), longueur) == 0 && listen(fd, 8) == 0) {
                fd_ = fd;
                affichage_ = QStringLiteral(":%1").arg(numero);
            } else {
                close(fd);
            }
        }
    }
    ~XMuet()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    QString affichage() const { return affichage_; }

private:
    int fd_ = -1;
    QString affichage_;
};

// Where the game's window went, as seen from outside.
enum class Plateforme { aucune, x11, wayland };

struct Issue {
    int statut = -1;           // exit status, -1 while it runs (ended by the test)
    QStringList lignes;        // what it printed on stderr
    QList<qint64> instants;    // when each line came, since the start
    qint64 millisecondes = 0;  // until it ended, or until its window was there
    Plateforme plateforme = Plateforme::aucune;
};

bool fenetreX11Visible(qint64 pid)
{
    QProcess recherche;
    recherche.start(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(pid)});
    return recherche.waitForFinished(marge) && recherche.exitCode() == 0
           && !recherche.readAllStandardOutput().trimmed().isEmpty();
}

// The lines printed so far, each with the time it was read.
void lireLesLignes(QProcess& jeu, QString& reste, Issue& issue, const QElapsedTimer& chrono)
{
    reste += QString::fromUtf8(jeu.readAllStandardError());
    qsizetype fin;
    while ((fin = reste.indexOf(QLatin1Char('\n'))) >= 0) {
        const QString ligne = reste.left(fin);
        reste.remove(0, fin + 1);
        if (ligne.isEmpty())
            continue;
        issue.lignes << ligne;
        issue.instants << chrono.elapsed();
    }
}

// The game in the environment given on top of a bare one, until it ends or
// shows a window (on X11, or a toplevel at the fake compositor's socket);
// then ended. `pendant` runs while it starts (to stop a server a while).
Issue lancer(const QProcessEnvironment& environnement, const QString& socket, int attente,
             const QStringList& arguments = {}, const std::function<void()>& pendant = {})
{
    QProcess jeu;
    jeu.setProcessEnvironment(environnement);
    Issue issue;
    QString reste;
    const qsizetype depuis = faux ? faux->journal().size() : 0;
    QElapsedTimer chrono;
    chrono.start();
    jeu.start(qEnvironmentVariable("VERLUME_JEU"), arguments);
    if (!jeu.waitForStarted(marge))
        return issue;
    if (pendant)
        pendant();
    // Timing out leaves the platform unknown and the game running: the row's
    // checks tell.
    [[maybe_unused]] const bool vu = QTest::qWaitFor(
        [&] {
            lireLesLignes(jeu, reste, issue, chrono);
            if (jeu.state() == QProcess::NotRunning)
                return true;
            if (!socket.isEmpty() && faux && faux->aUneFenetre(socket, depuis))
                issue.plateforme = Plateforme::wayland;
            else if (environnement.contains(QStringLiteral("DISPLAY")) && fenetreX11Visible(jeu.processId()))
                issue.plateforme = Plateforme::x11;
            return issue.plateforme != Plateforme::aucune;
        },
        attente);
    issue.millisecondes = chrono.elapsed();
    if (jeu.state() == QProcess::NotRunning) {
        issue.statut = jeu.exitStatus() == QProcess::NormalExit ? jeu.exitCode() : 128 + jeu.exitCode();
    } else {
        jeu.terminate();
        jeu.waitForFinished(marge);
        if (jeu.exitStatus() == QProcess::NormalExit)
            issue.statut = jeu.exitCode(); // it ended by itself meanwhile
    }
    jeu.waitForReadyRead(0);
    lireLesLignes(jeu, reste += QStringLiteral("\n"), issue, chrono);
    return issue;
}

// A clean environment for the game: nothing of the caller's window system
// but what the row gives.
QProcessEnvironment environnementDeBase()
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
                            "QT_SCALE_FACTOR", "QT_FONT_DPI", "QT_SCREEN_SCALE_FACTORS",
                            "QT_WAYLAND_DISABLE_WINDOWDECORATION", "VERLUME_REPLI"})
        environnement.remove(QLatin1String(nom));
    environnement.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    // A UTF-8 locale that every Debian system has: without one Qt 6.8 says on
    // stderr that it switched to C.UTF-8 (fr_FR is not generated on a bare
    // system).
    environnement.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environnement.remove(QStringLiteral("LC_ALL"));
    return environnement;
}

// A Wayland session whose compositor is the socket `socket` in
// `dossierDExecution`, or no compositor at all where that folder has none.
void mettreEnSessionWayland(QProcessEnvironment& environnement, const QString& dossierDExecution,
                            const QString& socket)
{
    environnement.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossierDExecution);
    environnement.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environnement.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
}

QString enTexte(Plateforme plateforme)
{
    switch (plateforme) {
    case Plateforme::x11:
        return QStringLiteral("x11");
    case Plateforme::wayland:
        return QStringLiteral("wayland");
    case Plateforme::aucune:
        break;
    }
    return QStringLiteral("none");
}

// The X display each row names: the session's, none, one that never
// answers, or the session's stopped for 3 s as the game starts.
enum class ServeurX { present, absent, muet, arrete };

// The process of the X server of `affichage` (":N"), through its socket.
pid_t processusDuServeurX(const QString& affichage)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray nom = "/tmp/.X11-unix/X" + affichage.mid(1).section(QLatin1Char('.'), 0, 0).toLatin1();
    std::memcpy(adresse.sun_path + 1, nom.constData(), size_t(nom.size()));
    const auto longueur = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + nom.size());
    const pid_t pid = connect(fd, reinterpret_cast<sockaddr*>(&adresse), longueur) == 0
                          ? plateforme::processusAuBoutDe(fd)
                          : 0;
    close(fd);
    return pid;
}

// Stops a process for a while, from a thread of its own, and lets it go on
// whatever happens to the row.
class Arret {
public:
    Arret(pid_t pid, std::chrono::milliseconds duree) : pid_(pid), duree_(duree) {}
    ~Arret()
    {
        if (fil_.joinable())
            fil_.join();
        // Never 0 or -1: those would reach a whole group, or every process.
        if (pid_ > 0)
            kill(pid_, SIGCONT);
    }
    // Stopped once its /proc state says so.
    bool commencer()
    {
        if (pid_ <= 0 || kill(pid_, SIGSTOP) != 0)
            return false;
        while (plateforme::etatDuProcessus(pid_) != plateforme::EtatDuProcessus::arrete)
            QTest::qSleep(1);
        fil_ = std::thread([this] {
            std::this_thread::sleep_for(duree_);
            kill(pid_, SIGCONT);
        });
        return true;
    }

private:
    pid_t pid_;
    std::chrono::milliseconds duree_;
    std::thread fil_;
};

const QString waylandEchoue = QStringLiteral("le compositeur Wayland « %W » ");
const QString surX11 = QStringLiteral(" ; le jeu s'ouvre sur X11 (« %X »).");
const QString echec = QStringLiteral("verlume : impossible d'ouvrir l'affichage graphique : ");
const QString sansX = QStringLiteral(", et aucun serveur X n'est nommé (DISPLAY).");
const QString attendu = QStringLiteral("verlume : %1 ne répond pas encore, le jeu l'attend.");

QString silenceDe(int millisecondes) { return QString::number(millisecondes / 1000) + QStringLiteral(" s"); }

// The row's texts with the socket's and the X display's names.
QString remplir(QString texte, const QString& socket, const QString& affichage)
{
    return texte.replace(QStringLiteral("%W"), socket).replace(QStringLiteral("%X"), affichage);
}

} // namespace

Q_DECLARE_METATYPE(plateforme::Panne)
Q_DECLARE_METATYPE(ServeurX)

class TestDemarrage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sonde_data();
    void sonde();
    void jeu_data();
    void jeu();
    void patience_data();
    void patience();
    void images_data();
    void images();
    void messages_data();
    void messages();

private:
    void lancerLaLigne(bool lent);
};

void TestDemarrage::initTestCase()
{
    faux = new FauxCompositeurs;
    QVERIFY2(faux->prets(), "the fake compositors did not start");
}

void TestDemarrage::cleanupTestCase()
{
    delete faux;
    faux = nullptr;
}

void TestDemarrage::sonde_data()
{
    QTest::addColumn<QString>("comportement");
    QTest::addColumn<plateforme::Panne>("panne");
    QTest::addColumn<bool>("cadres");
    QTest::addColumn<int>("arret");  // ms the compositor is stopped as the probe starts

    using plateforme::Panne;
    QTest::newRow("a compositor that answers") << "normal" << Panne::aucune << false << 0;
    QTest::newRow("a compositor stopped longer than the silence: waited for")
        << "normal" << Panne::aucune << false << 2500;
    QTest::newRow("no answer: silent once the silence is over") << "silent" << Panne::muet << false << 0;
    QTest::newRow("globals but no sync: silent once the silence is over") << "no-sync" << Panne::muet << false << 0;
    QTest::newRow("garbage: an event the display has not") << "garbage" << Panne::rompu << false << 0;
    QTest::newRow("a null interface name") << "null-string" << Panne::rompu << false << 0;
    QTest::newRow("closing at once") << "close" << Panne::rompu << false << 0;
    QTest::newRow("a protocol error") << "protocol-error" << Panne::rompu << false << 0;
    QTest::newRow("no wl_compositor: nothing to draw with") << "no-compositor" << Panne::incomplet << false << 0;
    QTest::newRow("scale 0") << "scale:0" << Panne::aucune << false << 0;
    QTest::newRow("a negative scale") << "scale:-3" << Panne::aucune << false << 0;
    QTest::newRow("scale 1000") << "scale:1000" << Panne::aucune << false << 0;
    QTest::newRow("an output of 0 x 0") << "empty-output" << Panne::aucune << false << 0;
    QTest::newRow("hundreds of outputs") << "outputs:300" << Panne::aucune << false << 0;
    QTest::newRow("every global under the same name") << "repeated-names" << Panne::aucune << false << 0;
    QTest::newRow("a decoration manager of version 0 is none") << "decoration:0" << Panne::aucune << false << 0;
    QTest::newRow("a decoration manager of a huge version")
        << "decoration:4294967295" << Panne::aucune << true << 0;
}

// The probe in this process, with a patience short enough for a test: the
// silence is a second of the compositor asleep, not of the clock.
void TestDemarrage::sonde()
{
    QFETCH(QString, comportement);
    QFETCH(plateforme::Panne, panne);
    QFETCH(bool, cadres);
    QFETCH(int, arret);

    QStringList dit;
    const plateforme::Patience patience{.avantDeLeDire = std::chrono::milliseconds(300),
                                        .silenceToleree = std::chrono::milliseconds(1000),
                                        .dire = [&](const std::string& ligne) { dit << QString::fromStdString(ligne); }};
    qputenv("XDG_RUNTIME_DIR", faux->dossier().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", comportement.toLocal8Bit());
    qunsetenv("WAYLAND_SOCKET");
    Arret arreter(pid_t(faux->pid()), std::chrono::milliseconds(arret));
    QVERIFY(arret == 0 || arreter.commencer());
    QElapsedTimer chrono;
    chrono.start();
    const plateforme::Compositeur lu = plateforme::interrogerLeCompositeur(patience);
    const qint64 duree = chrono.elapsed();
    QCOMPARE(lu.panne, panne);
    QCOMPARE(lu.joignable, panne == plateforme::Panne::aucune);
    QCOMPARE(lu.dessineLesCadres, cadres);
    QCOMPARE(lu.processus != 0, panne == plateforme::Panne::aucune);
    if (lu.joignable)
        QCOMPARE(qint64(lu.processus), faux->pid());
    const qint64 auPlusTot = panne == plateforme::Panne::muet ? 1000 : arret;
    QVERIFY2(duree >= auPlusTot && duree < auPlusTot + marge,
             qPrintable(QStringLiteral("the probe took %1 ms").arg(duree)));
    const QString ligne = QStringLiteral("le compositeur Wayland « %1 » ne répond pas encore, le jeu l'attend").arg(comportement);
    QCOMPARE(dit, duree >= 300 ? QStringList{ligne} : QStringList());
}

void TestDemarrage::jeu_data()
{
    QTest::addColumn<QString>("comportement");
    QTest::addColumn<ServeurX>("serveurX");
    QTest::addColumn<int>("statut");     // -1: still running with its window
    QTest::addColumn<QString>("ligne");  // %X: the X display named, %W: the socket
    QTest::addColumn<QString>("plateforme");

    const QString rompu = waylandEchoue + QStringLiteral("a rompu la connexion");

    QTest::newRow("garbage, X there: X11")
        << "garbage" << ServeurX::present << -1 << "verlume : " + rompu + surX11 << "x11";
    QTest::newRow("closing at once, X there: X11")
        << "close" << ServeurX::present << -1 << "verlume : " + rompu + surX11 << "x11";
    QTest::newRow("a protocol error, X there: X11")
        << "protocol-error" << ServeurX::present << -1 << "verlume : " + rompu + surX11 << "x11";
    QTest::newRow("no wl_compositor, X there: X11")
        << "no-compositor" << ServeurX::present << -1
        << "verlume : " + waylandEchoue + "n'offre pas de quoi dessiner une fenêtre" + surX11 << "x11";
    QTest::newRow("no compositor socket, X there: X11")
        << "" << ServeurX::present << -1 << "verlume : le compositeur Wayland « faux » est injoignable" + surX11
        << "x11";
    QTest::newRow("Qt's own connection closed at once, X there: X11")
        << "close-after-probe" << ServeurX::present << -1 << "verlume : " + rompu + surX11 << "x11";
    QTest::newRow("a protocol error on Qt's own connection, X there: X11")
        << "error-after-probe" << ServeurX::present << -1 << "verlume : " + rompu + surX11 << "x11";
    QTest::newRow("garbage, no X: status 1") << "garbage" << ServeurX::absent << 1 << echec + rompu + sansX << "none";
    QTest::newRow("a protocol error, no X: status 1")
        << "protocol-error" << ServeurX::absent << 1 << echec + rompu + sansX << "none";
    QTest::newRow("closing at once, no X: status 1")
        << "close" << ServeurX::absent << 1 << echec + rompu + sansX << "none";
    QTest::newRow("Qt's own connection closed at once, no X: status 1")
        << "close-after-probe" << ServeurX::absent << 1 << echec + rompu + sansX << "none";
    QTest::newRow("no compositor socket, no X: status 1")
        << "" << ServeurX::absent << 1
        << echec + "le compositeur Wayland « faux » est injoignable" + sansX << "none";
    // The compositor answers with odd values: the game stays on it, X
    // there or not, and places its window whatever the screen says.
    QTest::newRow("scale 0: Wayland") << "scale:0" << ServeurX::present << -1 << "" << "wayland";
    QTest::newRow("a negative scale: Wayland") << "scale:-3" << ServeurX::present << -1 << "" << "wayland";
    QTest::newRow("an output of 0 x 0: Wayland") << "empty-output" << ServeurX::present << -1 << "" << "wayland";
    QTest::newRow("scale 1000: Wayland") << "scale:1000" << ServeurX::present << -1 << "" << "wayland";
    QTest::newRow("scale 0, no X: Wayland") << "scale:0" << ServeurX::absent << -1 << "" << "wayland";
    QTest::newRow("hundreds of outputs: Wayland") << "outputs:300" << ServeurX::present << -1 << "" << "wayland";
    QTest::newRow("every global under the same name: Wayland")
        << "repeated-names" << ServeurX::present << -1 << "" << "wayland";
    QTest::newRow("a decoration manager of version 0: Wayland")
        << "decoration:0" << ServeurX::present << -1 << "" << "wayland";
    QTest::newRow("a decoration manager of a huge version: Wayland")
        << "decoration:4294967295" << ServeurX::present << -1 << "" << "wayland";
}

// Failures the game tells at once: nothing to wait for.
void TestDemarrage::jeu() { lancerLaLigne(false); }

void TestDemarrage::patience_data()
{
    QTest::addColumn<QString>("comportement");
    QTest::addColumn<ServeurX>("serveurX");
    QTest::addColumn<int>("arret");      // ms the compositor is stopped as the game starts
    QTest::addColumn<int>("statut");     // -1: still running with its window
    QTest::addColumn<QString>("ligne");  // the lines after the first wait told, %X: the X display, %W: the socket
    QTest::addColumn<QString>("plateforme");
    QTest::addColumn<QString>("attente");  // what it says it waits for, if it says so: %W, %X
    QTest::addColumn<int>("auPlusTot");  // ms the game waits at least, by its own clock

    const QString muet = waylandEchoue + QStringLiteral("n'a pas répondu en ") + silenceDe(silenceToleree);
    const QString compositeur = QStringLiteral("le compositeur Wayland « %W »");
    const QString serveurX = QStringLiteral("le serveur X « %X »");
    const int silence = silenceToleree;

    QTest::newRow("stopped 1.5 s as the game starts: Wayland, as when nothing is slow")
        << "normal" << ServeurX::present << 1500 << -1 << "" << "wayland" << compositeur << 1500;
    QTest::newRow("stopped 4 s as the game starts: Wayland, the wait told")
        << "normal" << ServeurX::present << 4000 << -1 << "" << "wayland" << compositeur << 4000;
    QTest::newRow("stopped 4 s, no X: Wayland") << "normal" << ServeurX::absent << 4000 << -1 << "" << "wayland"
                                                << compositeur << 4000;
    QTest::newRow("no answer, X there: X11 once the silence is over")
        << "silent" << ServeurX::present << 0 << -1 << "verlume : " + muet + surX11 << "x11" << compositeur
        << silence;
    QTest::newRow("globals but no sync, X there: X11 once the silence is over")
        << "no-sync" << ServeurX::present << 0 << -1 << "verlume : " + muet + surX11 << "x11" << compositeur
        << silence;
    QTest::newRow("silent on Qt's own connection, X there: X11 once the silence is over")
        << "silent-after-probe" << ServeurX::present << 0 << -1 << "verlume : " + muet + surX11 << "x11"
        << compositeur << silence;
    QTest::newRow("silent on Qt's own connection, no X: status 1")
        << "silent-after-probe" << ServeurX::absent << 0 << 1 << echec + muet + sansX << "none" << compositeur
        << silence;
    QTest::newRow("no answer, no X: one line, status 1")
        << "silent" << ServeurX::absent << 0 << 1 << echec + muet + sansX << "none" << compositeur << silence;
    QTest::newRow("no answer, an X server that never answers: status 1")
        << "silent" << ServeurX::muet << 0 << 1
        << attendu.arg(serveurX) + "\n" + echec + muet + ", et le serveur X « %X » n'a pas répondu en "
               + silenceDe(silenceToleree) + "."
        << "none" << compositeur << 2 * silence;
    QTest::newRow("the compositor closes, the X server stopped 3 s: X11")
        << "close" << ServeurX::arrete << 0 << -1 << "verlume : " + waylandEchoue + "a rompu la connexion" + surX11
        << "x11" << serveurX << 3000;
}

// Servers that are slow, stopped or silent: waited for, for as long as the
// evidence says they may answer.
void TestDemarrage::patience() { lancerLaLigne(true); }

void TestDemarrage::lancerLaLigne(bool lent)
{
    QFETCH(QString, comportement);
    QFETCH(ServeurX, serveurX);
    QFETCH(int, statut);
    QFETCH(QString, ligne);
    QFETCH(QString, plateforme);
    const int arret = lent ? *static_cast<int*>(QTest::qData("arret", QMetaType::Int)) : 0;
    // A window left unpainted (a compositor that configures none) makes the
    // game say it waits, once it has waited long enough on a loaded machine.
    const QString attente = lent ? *static_cast<QString*>(QTest::qData("attente", QMetaType::QString))
                            : plateforme == QLatin1String("wayland") ? QStringLiteral("le compositeur Wayland « %W »")
                                                                      : QString();
    const int auPlusTot = lent ? *static_cast<int*>(QTest::qData("auPlusTot", QMetaType::Int)) : 0;

    QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "this test runs in an X session");
    const XMuet xMuet;
    const QString affichage = serveurX == ServeurX::absent ? QString()
                              : serveurX == ServeurX::muet ? xMuet.affichage()
                                                           : qEnvironmentVariable("DISPLAY");
    QVERIFY(serveurX != ServeurX::muet || !affichage.isEmpty());

    QTemporaryDir sansCompositeur;
    QProcessEnvironment environnement = environnementDeBase();
    const QString socket = comportement.isEmpty() ? QStringLiteral("faux") : comportement;
    mettreEnSessionWayland(environnement, comportement.isEmpty() ? sansCompositeur.path() : faux->dossier(), socket);
    if (!affichage.isEmpty())
        environnement.insert(QStringLiteral("DISPLAY"), affichage);

    const pid_t arrete = serveurX == ServeurX::arrete ? processusDuServeurX(affichage)
                         : arret > 0                  ? pid_t(faux->pid())
                                                      : 0;
    Arret arreter(arrete, std::chrono::milliseconds(serveurX == ServeurX::arrete ? 3000 : arret));
    bool arreteAuDebut = arrete == 0;
    const Issue issue = lancer(environnement, comportement, auPlusTot + marge, {},
                               [&] { arreteAuDebut = arrete == 0 || arreter.commencer(); });
    QVERIFY2(arreteAuDebut, "the server could not be stopped");

    // What it says it waits for comes first, said once the game has waited
    // its own time before saying it: always where it waits out a silence;
    // maybe where a server is stopped a while (the game, slow to start on a
    // loaded machine, may reach the server once it goes on).
    const QString ditAttendre = attendu.arg(remplir(attente, socket, affichage));
    const bool aDitAttendre = !attente.isEmpty() && issue.lignes.value(0) == ditAttendre;
    const QStringList suite = issue.lignes.mid(aDitAttendre ? 1 : 0);
    QVERIFY2(suite == remplir(ligne, socket, affichage).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             qPrintable(QStringLiteral("it printed:\n") + issue.lignes.join(QLatin1Char('\n'))));
    if (!attente.isEmpty() && auPlusTot >= silenceToleree)
        QVERIFY2(aDitAttendre, "it did not say what it waited for");
    if (aDitAttendre)
        QVERIFY2(issue.instants.first() >= avantDeLeDire && issue.instants.first() < avantDeLeDire + marge,
                 qPrintable(QStringLiteral("the wait was told after %1 ms").arg(issue.instants.first())));
    QCOMPARE(issue.statut, statut);
    QCOMPARE(enTexte(issue.plateforme), plateforme);
    QVERIFY2(issue.millisecondes >= auPlusTot && issue.millisecondes < auPlusTot + marge,
             qPrintable(QStringLiteral("%1 ms, against at least %2").arg(issue.millisecondes).arg(auPlusTot)));
}

void TestDemarrage::images_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("comportement");  // the fake compositor's, or none: on X11

    QTest::newRow("QT_FONT_DPI=100000 on X11") << QStringList{"QT_FONT_DPI=100000"} << "";
    QTest::newRow("QT_FONT_DPI=2000 on X11") << QStringList{"QT_FONT_DPI=2000"} << "";
    QTest::newRow("QT_SCALE_FACTOR=1000 on X11") << QStringList{"QT_SCALE_FACTOR=1000"} << "";
    QTest::newRow("an output at scale 1000") << QStringList{} << "scale:1000";
}

void TestDemarrage::images()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, comportement);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("resident memory under AddressSanitizer is mostly its own");
#endif
    constexpr qint64 plafond = 100 * 1024 * 1024;

    QProcessEnvironment environnement = environnementDeBase();
    if (comportement.isEmpty()) {
        environnement.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        mettreEnSessionWayland(environnement, faux->dossier(), comportement);
    }
    for (const QString& variable : variables)
        environnement.insert(variable.section('=', 0, 0), variable.section('=', 1));

    QProcess jeu;
    jeu.setProcessEnvironment(environnement);
    const qsizetype depuis = faux->journal().size();
    jeu.start(qEnvironmentVariable("VERLUME_JEU"));
    QVERIFY(jeu.waitForStarted(marge));
    const auto fenetreOuverte = [&] {
        return !comportement.isEmpty() ? faux->aUneFenetre(comportement, depuis) : fenetreX11Visible(jeu.processId());
    };
    const bool ouverte = QTest::qWaitFor([&] { return jeu.state() == QProcess::NotRunning || fenetreOuverte(); },
                                         marge);
    // The peak over the first second of the window's life, painting included.
    qint64 pic = 0;
    const auto lirePic = [&] {
        QFile etat(QStringLiteral("/proc/%1/status").arg(jeu.processId()));
        if (etat.open(QIODevice::ReadOnly)) {
            const auto trouve = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB"))
                                    .match(QString::fromLatin1(etat.readAll()));
            if (trouve.hasMatch())
                pic = trouve.captured(1).toLongLong() * 1024;
        }
        return jeu.state() == QProcess::NotRunning || pic > plafond;
    };
    const bool depasse = QTest::qWaitFor(lirePic, 1000);
    const bool enMarche = jeu.state() == QProcess::Running;
    jeu.kill();
    jeu.waitForFinished(marge);
    QVERIFY2(ouverte && enMarche && !depasse, qPrintable(QString::fromUtf8(jeu.readAllStandardError())));
    QVERIFY2(pic > 0 && pic < plafond, qPrintable(QStringLiteral("peak resident memory %1 MiB").arg(pic >> 20)));
    QCOMPARE(QString::fromUtf8(jeu.readAllStandardError()), QString());
}
// A Unix socket file that nothing listens on any more, as a compositor that
// died leaves it: a connection to it is refused.
bool socketSansServeur(const QString& chemin)
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray octets = QFile::encodeName(chemin);
    if (octets.size() >= qsizetype(sizeof adresse.sun_path))
        return false;
    std::memcpy(adresse.sun_path, octets.constData(), octets.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool lie = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
    if (fd >= 0)
        close(fd);
    return lie;
}

void TestDemarrage::messages_data()
{
    QTest::addColumn<QStringList>("variables");  // on top of the X session's, "-NAME" removes NAME
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("motif");          // the whole line; %X: a display nobody holds

    const QString debut = QStringLiteral("^verlume : impossible d'ouvrir l'affichage graphique : ");
    QTest::newRow("no screen at all")
        << QStringList{"-DISPLAY", "-WAYLAND_DISPLAY"} << QStringList{}
        << debut + QRegularExpression::escape("aucun écran disponible (ni DISPLAY ni WAYLAND_DISPLAY ne sont définis).")
               + "$";
    QTest::newRow("no such platform, and those that exist")
        << QStringList{} << QStringList{"-platform", "nonsense"}
        << debut + QRegularExpression::escape("aucune plateforme graphique ne s'appelle « nonsense » (celles qui existent : ")
               + "([a-z0-9-]+, )*xcb(, [a-z0-9-]+)*\\)\\.$";
    QTest::newRow("an X display that refuses the connection")
        << QStringList{"DISPLAY=%X"} << QStringList{}
        << debut + QRegularExpression::escape("l'affichage X « %X » a refusé la connexion.") + "$";
    QTest::newRow("a Wayland session with no runtime folder")
        << QStringList{"-DISPLAY", "-XDG_RUNTIME_DIR", "XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=faux"}
        << QStringList{}
        << debut + QRegularExpression::escape("le compositeur Wayland « faux » est injoignable (XDG_RUNTIME_DIR absent "
                                              "ou invalide), et aucun serveur X n'est nommé (DISPLAY).") + "$";
    // The player's own Wayland: the cause as the socket shows it, and never
    // libwayland's complaint beside the line.
    QTest::newRow("Wayland asked for, its socket left by a compositor gone")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=perime"} << QStringList{}
        << debut + QRegularExpression::escape("le compositeur Wayland « perime » a refusé la connexion.") + "$";
    QTest::newRow("Wayland asked for, no socket of that name")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=personne"} << QStringList{}
        << debut + QRegularExpression::escape("le compositeur Wayland « personne » est injoignable.") + "$";
    QTest::newRow("-platform wayland, no runtime folder")
        << QStringList{"-DISPLAY", "-XDG_RUNTIME_DIR", "WAYLAND_DISPLAY=faux"} << QStringList{"-platform", "wayland"}
        << debut + QRegularExpression::escape("le compositeur Wayland « faux » est injoignable (XDG_RUNTIME_DIR absent "
                                              "ou invalide).") + "$";
}

void TestDemarrage::messages()
{
    QFETCH(QStringList, variables);
    QFETCH(QStringList, arguments);
    QFETCH(QString, motif);

    // A display number whose socket nobody holds, in either namespace.
    int libre = 4200;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(libre)))
        ++libre;
    const QString personne = QStringLiteral(":%1").arg(libre);
    QTemporaryDir dossier;
    QVERIFY(socketSansServeur(dossier.filePath(QStringLiteral("perime"))));
    QProcessEnvironment environnement = environnementDeBase();
    environnement.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    environnement.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier.path());
    for (const QString& variable : variables) {
        if (variable.startsWith(QLatin1Char('-')))
            environnement.remove(variable.mid(1));
        else
            environnement.insert(variable.section('=', 0, 0),
                                 variable.section('=', 1).replace(QStringLiteral("%X"), personne));
    }
    const Issue issue = lancer(environnement, QString(), marge, arguments);
    QCOMPARE(issue.statut, 1);
    QVERIFY2(issue.lignes.size() == 1, qPrintable(QStringLiteral("it printed:\n") + issue.lignes.join(QLatin1Char('\n'))));
    const QRegularExpression attendue(QString(motif).replace(QStringLiteral("%X"), personne));
    QVERIFY2(attendue.match(issue.lignes.first()).hasMatch(), qPrintable(issue.lignes.first()));
    QVERIFY2(issue.millisecondes < marge, qPrintable(QStringLiteral("%1 ms").arg(issue.millisecondes)));
}

QTEST_GUILESS_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
