// The game's start against bad sessions and settings: a Wayland compositor
// that misbehaves (tests/faux_compositeur.py), an X server that never
// answers, absurd scales, no display at all. The probe is read in this
// process; the game itself (VERLUME_JEU) is run for what the player sees:
// its status, its one line, how long it took and where its window went.

#include "choix_de_plateforme.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace {

// A game start on a loaded machine, sanitizers included, on top of the
// deadlines the game sets itself: the probe's, and the X server's.
constexpr int marge = 2000;
constexpr int delaiDeLaSonde = plateforme::delaiDeLaSonde;
constexpr int delaiDuServeurX = plateforme::delaiDuServeurX;

const QString nomDuCompositeur = QStringLiteral("faux");

// The fake compositor, running as the row says, on a socket of a private
// runtime folder.
class FauxCompositeur {
public:
    explicit FauxCompositeur(const QString& comportement)
    {
        processus_.start(QStringLiteral("python3"), {QStringLiteral(VERLUME_FAUX_COMPOSITEUR), chemin(), comportement});
    }
    ~FauxCompositeur()
    {
        processus_.kill();
        processus_.waitForFinished();
    }
    // The socket is there once the compositor listens.
    bool pret() { return QTest::qWaitFor([this] { return QFile::exists(chemin()); }, 10000); }
    QString dossier() const { return dossier_.path(); }
    QString chemin() const { return dossier_.filePath(nomDuCompositeur); }
    // What the clients did, one event a line ("toplevel 2"): only Qt's
    // connections make toplevels, the probe's none.
    QString journal()
    {
        journal_ += QString::fromUtf8(processus_.readAllStandardOutput());
        return journal_;
    }

private:
    QTemporaryDir dossier_;
    QProcess processus_;
    QString journal_;
};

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
    qint64 millisecondes = 0;  // until it ended, or until its window was there
    Plateforme plateforme = Plateforme::aucune;
};

bool fenetreX11Visible(qint64 pid)
{
    QProcess recherche;
    recherche.start(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(pid)});
    return recherche.waitForFinished(5000) && recherche.exitCode() == 0
           && !recherche.readAllStandardOutput().trimmed().isEmpty();
}

// The game in the environment given on top of a bare one, until it ends or
// shows a window (on X11, or a toplevel at the fake compositor); then ended.
Issue lancer(const QProcessEnvironment& environnement, FauxCompositeur* compositeur, int attente,
             const QStringList& arguments = {})
{
    QProcess jeu;
    jeu.setProcessEnvironment(environnement);
    Issue issue;
    QElapsedTimer chrono;
    chrono.start();
    jeu.start(qEnvironmentVariable("VERLUME_JEU"), arguments);
    if (!jeu.waitForStarted(5000))
        return issue;
    // Timing out leaves the platform unknown and the game running: the row's
    // checks tell.
    [[maybe_unused]] const bool vu = QTest::qWaitFor(
        [&] {
            if (jeu.state() == QProcess::NotRunning)
                return true;
            if (compositeur && compositeur->journal().contains(QStringLiteral("toplevel ")))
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
        jeu.waitForFinished(10000);
        if (jeu.exitStatus() == QProcess::NormalExit)
            issue.statut = jeu.exitCode(); // it ended by itself meanwhile
    }
    const QString sortie = QString::fromUtf8(jeu.readAllStandardError());
    issue.lignes = sortie.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return issue;
}

// A clean environment for the game: nothing of the caller's window system
// but what the row gives.
QProcessEnvironment environnementDeBase()
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
                            "QT_SCALE_FACTOR", "QT_FONT_DPI", "QT_SCREEN_SCALE_FACTORS",
                            "QT_WAYLAND_DISABLE_WINDOWDECORATION"})
        environnement.remove(QLatin1String(nom));
    environnement.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    // A UTF-8 locale that every Debian system has: without one Qt 6.8 says on
    // stderr that it switched to C.UTF-8 (fr_FR is not generated on a bare
    // system).
    environnement.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environnement.remove(QStringLiteral("LC_ALL"));
    return environnement;
}

// A Wayland session whose compositor is the fake one's socket in
// `dossierDExecution`, or no compositor at all where that folder has none.
void mettreEnSessionWayland(QProcessEnvironment& environnement, const QString& dossierDExecution)
{
    environnement.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossierDExecution);
    environnement.insert(QStringLiteral("WAYLAND_DISPLAY"), nomDuCompositeur);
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

// The X display each row names: the session's, none, or one that never answers.
enum class ServeurX { present, absent, muet };

} // namespace

Q_DECLARE_METATYPE(plateforme::Panne)
Q_DECLARE_METATYPE(ServeurX)

class TestDemarrage : public QObject {
    Q_OBJECT

private slots:
    void sonde_data();
    void sonde();
    void jeu_data();
    void jeu();
    void images_data();
    void images();
    void messages_data();
    void messages();
};

void TestDemarrage::sonde_data()
{
    QTest::addColumn<QString>("comportement");
    QTest::addColumn<plateforme::Panne>("panne");
    QTest::addColumn<bool>("cadres");

    using plateforme::Panne;
    QTest::newRow("a compositor that answers") << "normal" << Panne::aucune << false;
    QTest::newRow("no answer: silent within the deadline") << "silent" << Panne::muet << false;
    QTest::newRow("globals but no sync: silent within the deadline") << "no-sync" << Panne::muet << false;
    QTest::newRow("garbage: an event the display has not") << "garbage" << Panne::rompu << false;
    QTest::newRow("a null interface name") << "null-string" << Panne::rompu << false;
    QTest::newRow("closing at once") << "close" << Panne::rompu << false;
    QTest::newRow("a protocol error") << "protocol-error" << Panne::rompu << false;
    QTest::newRow("no wl_compositor: nothing to draw with") << "no-compositor" << Panne::incomplet << false;
    QTest::newRow("scale 0") << "scale:0" << Panne::aucune << false;
    QTest::newRow("a negative scale") << "scale:-3" << Panne::aucune << false;
    QTest::newRow("scale 1000") << "scale:1000" << Panne::aucune << false;
    QTest::newRow("an output of 0 x 0") << "empty-output" << Panne::aucune << false;
    QTest::newRow("hundreds of outputs") << "outputs:300" << Panne::aucune << false;
    QTest::newRow("every global under the same name") << "repeated-names" << Panne::aucune << false;
    QTest::newRow("a decoration manager of version 0 is none") << "decoration:0" << Panne::aucune << false;
    QTest::newRow("a decoration manager of a huge version")
        << "decoration:4294967295" << Panne::aucune << true;
}

void TestDemarrage::sonde()
{
    QFETCH(QString, comportement);
    QFETCH(plateforme::Panne, panne);
    QFETCH(bool, cadres);

    FauxCompositeur compositeur(comportement);
    QVERIFY2(compositeur.pret(), "the fake compositor did not start");
    qputenv("XDG_RUNTIME_DIR", compositeur.dossier().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", nomDuCompositeur.toLocal8Bit());
    qunsetenv("WAYLAND_SOCKET");
    QElapsedTimer chrono;
    chrono.start();
    const plateforme::Compositeur lu = plateforme::interrogerLeCompositeur();
    const qint64 duree = chrono.elapsed();
    QCOMPARE(lu.panne, panne);
    QCOMPARE(lu.joignable, panne == plateforme::Panne::aucune);
    QCOMPARE(lu.dessineLesCadres, cadres);
    QVERIFY2(duree < delaiDeLaSonde + marge, qPrintable(QStringLiteral("the probe took %1 ms").arg(duree)));
}

void TestDemarrage::jeu_data()
{
    QTest::addColumn<QString>("comportement");
    QTest::addColumn<ServeurX>("serveurX");
    QTest::addColumn<int>("statut");     // -1: still running with its window
    QTest::addColumn<QString>("ligne");  // %X: the X display named
    QTest::addColumn<QString>("plateforme");
    QTest::addColumn<int>("delai");      // the game's own deadlines on the way

    const QString muet = QStringLiteral("le compositeur Wayland « faux » n'a pas répondu en 500 ms");
    const QString rompu = QStringLiteral("le compositeur Wayland « faux » a rompu la connexion");
    const QString surX11 = QStringLiteral(" ; le jeu s'ouvre sur X11 (« %X »).");
    const QString echec = QStringLiteral("verlume : impossible d'ouvrir l'affichage graphique : ");
    const QString sansX = QStringLiteral(", et aucun serveur X n'est nommé (DISPLAY).");
    const int sonde = delaiDeLaSonde;

    QTest::newRow("no answer, X there: X11") << "silent" << ServeurX::present << -1 << "verlume : " + muet + surX11
                                             << "x11" << sonde;
    QTest::newRow("globals but no sync, X there: X11")
        << "no-sync" << ServeurX::present << -1 << "verlume : " + muet + surX11 << "x11" << sonde;
    QTest::newRow("garbage, X there: X11")
        << "garbage" << ServeurX::present << -1 << "verlume : " + rompu + surX11 << "x11" << 0;
    QTest::newRow("closing at once, X there: X11")
        << "close" << ServeurX::present << -1 << "verlume : " + rompu + surX11 << "x11" << 0;
    QTest::newRow("a protocol error, X there: X11")
        << "protocol-error" << ServeurX::present << -1 << "verlume : " + rompu + surX11 << "x11" << 0;
    QTest::newRow("no wl_compositor, X there: X11")
        << "no-compositor" << ServeurX::present << -1
        << "verlume : le compositeur Wayland « faux » n'offre pas de quoi dessiner une fenêtre" + surX11 << "x11"
        << 0;
    QTest::newRow("no compositor socket, X there: X11")
        << "" << ServeurX::present << -1 << "verlume : le compositeur Wayland « faux » est injoignable" + surX11
        << "x11" << 0;
    QTest::newRow("no answer, no X: one line, status 1")
        << "silent" << ServeurX::absent << 1 << echec + muet + sansX << "none" << sonde;
    QTest::newRow("no answer, an X server that never answers: status 1")
        << "silent" << ServeurX::muet << 1 << echec + muet + ", et le serveur X « %X » ne répond pas en 1500 ms."
        << "none" << sonde + delaiDuServeurX;
    QTest::newRow("garbage, no X: status 1") << "garbage" << ServeurX::absent << 1 << echec + rompu + sansX
                                             << "none" << 0;
    QTest::newRow("a protocol error, no X: status 1")
        << "protocol-error" << ServeurX::absent << 1 << echec + rompu + sansX << "none" << 0;
    QTest::newRow("closing at once, no X: status 1")
        << "close" << ServeurX::absent << 1 << echec + rompu + sansX << "none" << 0;
    QTest::newRow("no compositor socket, no X: status 1")
        << "" << ServeurX::absent << 1
        << echec + "le compositeur Wayland « faux » est injoignable" + sansX << "none" << 0;
    // The compositor answers with odd values: the game stays on it, X
    // there or not, and places its window whatever the screen says.
    QTest::newRow("scale 0: Wayland") << "scale:0" << ServeurX::present << -1 << "" << "wayland" << 0;
    QTest::newRow("a negative scale: Wayland") << "scale:-3" << ServeurX::present << -1 << "" << "wayland" << 0;
    QTest::newRow("an output of 0 x 0: Wayland")
        << "empty-output" << ServeurX::present << -1 << "" << "wayland" << 0;
    QTest::newRow("scale 1000: Wayland") << "scale:1000" << ServeurX::present << -1 << "" << "wayland" << 0;
    QTest::newRow("scale 0, no X: Wayland") << "scale:0" << ServeurX::absent << -1 << "" << "wayland" << 0;
    QTest::newRow("hundreds of outputs: Wayland")
        << "outputs:300" << ServeurX::present << -1 << "" << "wayland" << 0;
    QTest::newRow("every global under the same name: Wayland")
        << "repeated-names" << ServeurX::present << -1 << "" << "wayland" << 0;
    QTest::newRow("a decoration manager of version 0: Wayland")
        << "decoration:0" << ServeurX::present << -1 << "" << "wayland" << 0;
    QTest::newRow("a decoration manager of a huge version: Wayland")
        << "decoration:4294967295" << ServeurX::present << -1 << "" << "wayland" << 0;
}

void TestDemarrage::jeu()
{
    QFETCH(QString, comportement);
    QFETCH(ServeurX, serveurX);
    QFETCH(int, statut);
    QFETCH(QString, ligne);
    QFETCH(QString, plateforme);
    QFETCH(int, delai);

    QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "this test runs in an X session");
    const XMuet xMuet;
    const QString affichage = serveurX == ServeurX::present ? qEnvironmentVariable("DISPLAY")
                              : serveurX == ServeurX::muet  ? xMuet.affichage()
                                                            : QString();
    QVERIFY(serveurX != ServeurX::muet || !affichage.isEmpty());

    std::optional<FauxCompositeur> compositeur;
    QTemporaryDir sansCompositeur;
    QProcessEnvironment environnement = environnementDeBase();
    if (comportement.isEmpty()) {
        mettreEnSessionWayland(environnement, sansCompositeur.path());
    } else {
        compositeur.emplace(comportement);
        QVERIFY2(compositeur->pret(), "the fake compositor did not start");
        mettreEnSessionWayland(environnement, compositeur->dossier());
    }
    if (!affichage.isEmpty())
        environnement.insert(QStringLiteral("DISPLAY"), affichage);

    const Issue issue = lancer(environnement, compositeur ? &*compositeur : nullptr, delai + marge + 5000);
    const QString attendue = QString(ligne).replace(QStringLiteral("%X"), affichage);
    QVERIFY2(issue.lignes == (attendue.isEmpty() ? QStringList() : QStringList{attendue}),
             qPrintable(QStringLiteral("it printed:\n") + issue.lignes.join(QLatin1Char('\n'))));
    QCOMPARE(issue.statut, statut);
    QCOMPARE(enTexte(issue.plateforme), plateforme);
    QVERIFY2(issue.millisecondes < delai + marge,
             qPrintable(QStringLiteral("%1 ms, more than %2 + %3").arg(issue.millisecondes).arg(delai).arg(marge)));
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
    constexpr int delaiDOuverture = 2000;
    constexpr qint64 plafond = 100 * 1024 * 1024;

    std::optional<FauxCompositeur> compositeur;
    QProcessEnvironment environnement = environnementDeBase();
    if (comportement.isEmpty()) {
        environnement.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        compositeur.emplace(comportement);
        QVERIFY2(compositeur->pret(), "the fake compositor did not start");
        mettreEnSessionWayland(environnement, compositeur->dossier());
    }
    for (const QString& variable : variables)
        environnement.insert(variable.section('=', 0, 0), variable.section('=', 1));

    QProcess jeu;
    jeu.setProcessEnvironment(environnement);
    QElapsedTimer chrono;
    chrono.start();
    jeu.start(qEnvironmentVariable("VERLUME_JEU"));
    QVERIFY(jeu.waitForStarted(5000));
    const auto fenetreOuverte = [&] {
        return compositeur ? compositeur->journal().contains(QStringLiteral("toplevel "))
                           : fenetreX11Visible(jeu.processId());
    };
    const bool ouverte = QTest::qWaitFor([&] { return jeu.state() == QProcess::NotRunning || fenetreOuverte(); },
                                         delaiDOuverture + 5000);
    const qint64 duree = chrono.elapsed();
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
    jeu.waitForFinished(10000);
    QVERIFY2(ouverte && enMarche && !depasse, qPrintable(QString::fromUtf8(jeu.readAllStandardError())));
    QVERIFY2(duree < delaiDOuverture, qPrintable(QStringLiteral("the window opened after %1 ms").arg(duree)));
    QVERIFY2(pic > 0 && pic < plafond, qPrintable(QStringLiteral("peak resident memory %1 MiB").arg(pic >> 20)));
    QCOMPARE(QString::fromUtf8(jeu.readAllStandardError()), QString());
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
    QTest::newRow("a Wayland display that refuses the connection")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=personne"} << QStringList{}
        << debut + QRegularExpression::escape("le compositeur Wayland « personne » a refusé la connexion.") + "$";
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
    const Issue issue = lancer(environnement, nullptr, marge + 5000, arguments);
    QCOMPARE(issue.statut, 1);
    QVERIFY2(issue.lignes.size() == 1, qPrintable(QStringLiteral("it printed:\n") + issue.lignes.join(QLatin1Char('\n'))));
    const QRegularExpression attendue(QString(motif).replace(QStringLiteral("%X"), personne));
    QVERIFY2(attendue.match(issue.lignes.first()).hasMatch(), qPrintable(issue.lignes.first()));
    QVERIFY2(issue.millisecondes < marge, qPrintable(QStringLiteral("%1 ms").arg(issue.millisecondes)));
}

QTEST_GUILESS_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
