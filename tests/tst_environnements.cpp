// The game on machines unlike ours: other languages, no system fonts. Each
// case runs this program again in that environment (the locale and the fonts
// are read once, at start-up) and compares its pictures with a French run.

#include "photos_fenetres.h"
#include "verifier.h"

#include "application.h"
#include "fenetres.h"

#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Written by executer on the child's command line and recognised by main, which must agree on it.
constexpr const char* optionPhotos = "--photos";

// The child: takes the pictures into a folder and tells what it saw.
int photographierDans(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ui::preparerApplication(application);
    Photographe photographe(QString::fromLocal8Bit(argv[2]));
    {
        // The block destroys the windows before the fonts are listed and the outcome is read,
        // while the application still exists.
        Fenetres fenetres;
        photographe.photographierTout(fenetres);
    }
    QStringList familles = QFontDatabase::families();
    // Sorted, so that the parent can compare the families with one fixed string.
    familles.sort();
    std::printf("boutons: %s\nfamilles: %s\n", qPrintable(photographe.boutonsDuMessage()),
                qPrintable(familles.join(',')));
    const Constat bilan = photographe.bilan();
    // Goes to stderr, which the parent forwards to the test's log. Stdout is kept for the two
    // lines it examines.
    if (!bilan.ok())
        std::fprintf(stderr, "%s\n", qUtf8Printable(bilan.explication()));
    return bilan.ok() ? 0 : 1;
}

struct Execution {
    QString sortie;
    QString dossier;
};

} // namespace

// initTestCase makes the French run and keeps it in francaise. Each row then makes its own run
// through executer, checks what the child printed, and compares its pictures with the French ones.
class TestEnvironnements : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void environnements_data();
    void environnements();

private:
    // Runs the child with these variables on top of a French environment.
    Constat executer(const QStringList& variables, const QString& nom, Execution& execution);
    // Goes through the French run's pictures and looks for each of them, by file name, in dossier.
    void comparerAuxPhotosFrancaises(const QString& dossier);

    // Holds one subfolder per run and is deleted with this object, so the French pictures last as
    // long as the rows that need them.
    QTemporaryDir dossiers;
    Execution francaise;
};

// Fills execution even when the child fails, so that its output can be quoted. An empty list of
// variables gives the plain French run.
Constat TestEnvironnements::executer(const QStringList& variables, const QString& nom, Execution& execution)
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // These take precedence over LANG, so one inherited from the machine would hide the French set
    // below. The row's variables come last and may put them back.
    for (const char* langue : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"})
        environnement.remove(QLatin1String(langue));
    environnement.insert("LANG", "fr_FR.UTF-8");
    for (const QString& variable : variables)
        environnement.insert(variable.section('=', 0, 0), variable.section('=', 1));
    // nom must differ from run to run, or one run would write over the pictures of another.
    execution.dossier = dossiers.filePath(nom);
    QProcess enfant;
    enfant.setProcessEnvironment(environnement);
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With these two arguments argc is 3 in the child, which is what sends main to
    // photographierDans.
    enfant.start(QCoreApplication::applicationFilePath(), {optionPhotos, execution.dossier});
    // A whole run of windows in a child: the test's own CTest timeout bounds it.
    const bool fini = enfant.waitForFinished(-1);
    execution.sortie = QString::fromUtf8(enfant.readAllStandardOutput());
    // The exit code means something only after a normal exit, hence the status tested before it.
    if (fini && enfant.exitStatus() == QProcess::NormalExit && enfant.exitCode() == 0)
        return Constat::vrai();
    const QString vu = !fini ? QStringLiteral("still running after 60 s")
                       : enfant.exitStatus() != QProcess::NormalExit
                           ? QStringLiteral("a crash")
                           : QStringLiteral("exit status %1").arg(enfant.exitCode());
    return Constat::faux(QStringLiteral("the child taking the pictures with %1 to end with status 0")
                             .arg(variables.isEmpty() ? QStringLiteral("no variable") : variables.join(' ')),
                         vu + QStringLiteral("; it printed: ") + execution.sortie);
}

void TestEnvironnements::initTestCase()
{
    QVERIFY(dossiers.isValid());
    VERIFIER(executer({}, "fr", francaise));
    // The newline right after "OK;" matters: a second button would come between them and fail the
    // match.
    QVERIFY2(francaise.sortie.contains("boutons: OK;\n"), qPrintable(francaise.sortie));
}

void TestEnvironnements::environnements_data()
{
    QTest::addColumn<QStringList>("variables");

    QTest::newRow("LANG=C") << QStringList{"LANG=C"};
    QTest::newRow("LANG=C.UTF-8") << QStringList{"LANG=C.UTF-8"};
    QTest::newRow("LANG=en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"};
    QTest::newRow("LANG=de_DE.UTF-8") << QStringList{"LANG=de_DE.UTF-8"};
    // LANG stays French here and LC_ALL must win over it. The next row does the same with
    // LANGUAGE, a list of languages in order of preference.
    QTest::newRow("LC_ALL=de_DE.UTF-8 over French") << QStringList{"LC_ALL=de_DE.UTF-8"};
    QTest::newRow("LANGUAGE=en:de over French") << QStringList{"LANGUAGE=en:de"};
    QTest::newRow("right-to-left Arabic") << QStringList{"LANG=ar_EG.UTF-8"};
    // FONTCONFIG_FILE makes fontconfig read another configuration. The language stays French, so
    // only the fonts vary in this row and the next.
    QTest::newRow("no system font")
        << QStringList{"FONTCONFIG_FILE=" + qEnvironmentVariable("VERLUME_CONFIG_SANS_POLICES")};
    QTest::newRow("other font settings")
        << QStringList{"FONTCONFIG_FILE=" + qEnvironmentVariable("VERLUME_CONFIG_AUTRES_REGLAGES")};
}

void TestEnvironnements::environnements()
{
    QFETCH(QStringList, variables);

    Execution execution;
    // Turns the row's name into a plain folder name: "LANG=en_US.UTF-8" becomes
    // "LANG_en_US_UTF_8".
    const QString nom = QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression("\\W"), "_");
    VERIFIER(executer(variables, nom, execution));
    QVERIFY2(execution.sortie.contains("boutons: OK;\n"), qPrintable(execution.sortie));
    // Whatever the machine has, the game sees its embedded fonts only, and
    // the three generic names Qt always knows.
    QVERIFY2(execution.sortie.contains(
                 "familles: Monospace,Nimbus Sans,Sans Serif,Serif,URW Bookman,Verlume Sans\n"),
             qPrintable(execution.sortie));
    // Kept last: a failed check in there returns from that function only, not from this one.
    comparerAuxPhotosFrancaises(execution.dossier);
}

void TestEnvironnements::comparerAuxPhotosFrancaises(const QString& dossier)
{
    const QStringList photos = QDir(francaise.dossier).entryList({"*.png"});
    // Without these two names, an empty French folder would let the loop pass with nothing
    // compared.
    QVERIFY(photos.contains("fenetre-la_verlume.png") && photos.contains("message-de-victoire.png"));
    for (const QString& photo : photos) {
        const QImage attendue(QDir(francaise.dossier).filePath(photo));
        const QImage vue(QDir(dossier).filePath(photo));
        // A picture that the other run did not write loads as a null image.
        QVERIFY2(!vue.isNull(), qPrintable(photo));
        // Compared before the pixels, so that a change of size is reported with its numbers.
        QCOMPARE(vue.size(), attendue.size());
        QVERIFY2(vue == attendue, qPrintable(photo + " differs from the French run's"));
    }
}

// The program plays two parts. The child's is decided before any QApplication exists, because
// photographierDans makes its own and a process can hold only one.
int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], optionPhotos) == 0)
        return photographierDans(argc, argv);
    QApplication application(argc, argv);
    TestEnvironnements test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_environnements.moc"
