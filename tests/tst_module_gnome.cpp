// The GNOME module is called only when it is the game's own: a module left
// from another install (module_gnome_perime.cpp, whose entry points abort),
// a broken or unreadable one is refused in one line, and nothing of it is
// called; the win box is then placed by the compositor.

#include "dialogue_modal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestModuleGnome : public QObject {
    Q_OBJECT

private slots:
    void chargement_data();
    void chargement();
};

namespace {

// The file the row puts in the module's place, in `dossier`.
QString preparer(const QString& cas, const QTemporaryDir& dossier)
{
    const QString chemin = dossier.filePath(QStringLiteral("dialogues-gnome.so"));
    QFile module(chemin);
    if (cas == QLatin1String("the game's own")) {
        QFile::copy(QStringLiteral(VERLUME_MODULE), chemin);
    } else if (cas == QLatin1String("from an older game, without stamp")) {
        QFile::copy(QStringLiteral(VERLUME_MODULE_PERIME), chemin);
    } else if (cas == QLatin1String("of another stamp")) {
        QFile::copy(QStringLiteral(VERLUME_MODULE_AUTRE), chemin);
    } else if (cas == QLatin1String("cut short")) {
        QFile entier(QStringLiteral(VERLUME_MODULE));
        if (entier.open(QIODevice::ReadOnly) && module.open(QIODevice::WriteOnly))
            module.write(entier.read(entier.size() / 3));
    } else if (cas == QLatin1String("not a library at all")) {
        if (module.open(QIODevice::WriteOnly))
            module.write("this is no ELF file\n");
    } else if (cas == QLatin1String("a folder in its place")) {
        QDir(dossier.path()).mkdir(QStringLiteral("dialogues-gnome.so"));
    }
    return chemin;
}

} // namespace

void TestModuleGnome::chargement_data()
{
    QTest::addColumn<bool>("charge");
    QTest::addColumn<QString>("refus");  // the start of the one line, empty for none

    const QString ignore = QStringLiteral("le module dialogues-gnome.so est ignoré : ");
    const QString etranger = ignore + QStringLiteral("il n'est pas celui de ce jeu (");
    QTest::newRow("the game's own") << true << "";
    QTest::newRow("none at all") << false << "";
    QTest::newRow("from an older game, without stamp") << false << etranger + "sans marque)";
    QTest::newRow("of another stamp") << false << etranger + "verlume-dialogues-gnome 1";
    QTest::newRow("cut short") << false << ignore;
    QTest::newRow("not a library at all") << false << ignore;
    QTest::newRow("a folder in its place") << false << ignore;
}

void TestModuleGnome::chargement()
{
    QFETCH(bool, charge);
    QFETCH(QString, refus);

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = preparer(QString::fromUtf8(QTest::currentDataTag()), dossier);
    const ui::ModuleGnome module = ui::chargerModuleGnome(chemin);
    QCOMPARE(module.annoncer != nullptr, charge);
    QCOMPARE(module.preparer != nullptr, charge);
    if (refus.isEmpty()) {
        QCOMPARE(module.refus, QString());
    } else {
        QVERIFY2(module.refus.startsWith(refus), qPrintable(module.refus));
        QVERIFY2(module.refus.size() > refus.size() || refus.endsWith(QLatin1Char(')')), qPrintable(module.refus));
        QVERIFY2(!module.refus.contains(QLatin1Char('\n')), qPrintable(module.refus));
    }
}

QTEST_GUILESS_MAIN(TestModuleGnome)
#include "tst_module_gnome.moc"
