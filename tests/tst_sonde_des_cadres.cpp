// Who draws the title bars, from what the compositor answers a window that
// asks for them (tests/compositeur_a_cadres.py), and the versions the probe
// binds: never 0, never more than it knows, whatever the compositor offers.

#include "choix_de_plateforme.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString nomDuCompositeur = QStringLiteral("cadres");

class CompositeurACadres {
public:
    explicit CompositeurACadres(const QString& comportement)
    {
        processus_.start(QStringLiteral("python3"), {QStringLiteral(VERLUME_COMPOSITEUR_A_CADRES), chemin(), comportement});
    }
    ~CompositeurACadres()
    {
        processus_.kill();
        processus_.waitForFinished();
    }
    bool pret() { return QTest::qWaitFor([this] { return QFile::exists(chemin()); }, 60000); }
    QString dossier() const { return dossier_.path(); }
    QString chemin() const { return dossier_.filePath(nomDuCompositeur); }
    // "bind N INTERFACE VERSION", one a line.
    QStringList liaisons()
    {
        journal_ += QString::fromUtf8(processus_.readAllStandardOutput());
        return journal_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dossier_;
    QProcess processus_;
    QString journal_;
};

} // namespace

class TestSondeDesCadres : public QObject {
    Q_OBJECT

private slots:
    void reponse_data();
    void reponse();
};

void TestSondeDesCadres::reponse_data()
{
    QTest::addColumn<QString>("comportement");
    QTest::addColumn<bool>("cadres");      // the compositor draws the bars
    QTest::addColumn<QStringList>("lies"); // what the probe bound, "INTERFACE VERSION"

    const QStringList tout{"wl_compositor 1", "xdg_wm_base 1", "zxdg_decoration_manager_v1 1"};
    QTest::newRow("client_side: the game draws its bars") << "client" << false << tout;
    QTest::newRow("server_side: the compositor's bars") << "server" << true << tout;
    QTest::newRow("client_side sent once idle, as wlroots does") << "client-when-idle" << false << tout;
    QTest::newRow("no answer: the offer stands for one") << "silent" << true << tout;
    QTest::newRow("every global at version 2^32 - 1: bound at the versions known")
        << "huge" << false << tout;
    QTest::newRow("xdg_wm_base at version 0 is none: nothing bound") << "xdg-0" << true << QStringList{};
}

void TestSondeDesCadres::reponse()
{
    QFETCH(QString, comportement);
    QFETCH(bool, cadres);
    QFETCH(QStringList, lies);

    CompositeurACadres compositeur(comportement);
    QVERIFY2(compositeur.pret(), "the compositor did not start");
    qputenv("XDG_RUNTIME_DIR", compositeur.dossier().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", nomDuCompositeur.toLocal8Bit());
    qunsetenv("WAYLAND_SOCKET");
    const plateforme::Compositeur lu = plateforme::interrogerLeCompositeur(plateforme::Patience{});
    QCOMPARE(lu.panne, plateforme::Panne::aucune);
    QVERIFY(lu.joignable);
    QCOMPARE(lu.dessineLesCadres, cadres);
    // The probe has closed its connection: every bind it sent is written.
    QStringList vus;
    QVERIFY(QTest::qWaitFor([&] {
        vus = compositeur.liaisons();
        return vus.size() >= lies.size();
    }, 60000));
    vus.replaceInStrings(QRegularExpression(QStringLiteral("^bind \\d+ ")), QString());
    QCOMPARE(vus, lies);
}

QTEST_GUILESS_MAIN(TestSondeDesCadres)
#include "tst_sonde_des_cadres.moc"
