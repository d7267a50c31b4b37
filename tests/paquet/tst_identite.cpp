// The program must announce the id its launcher is installed under: Wayland
// compositors take the desktop file name as the window's app id to find the
// launcher, its name and its icon.
#include "application.h"

#include <QApplication>
#include <QTest>

class TestIdentite : public QObject {
    Q_OBJECT

private slots:
    void leNomDuLanceurEstAnnonce()
    {
        auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
        QVERIFY(application);
        QVERIFY(QGuiApplication::desktopFileName().isEmpty());
        ui::preparerApplication(*application);
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(VERLUME_ID));
    }
};

QTEST_MAIN(TestIdentite)
#include "tst_identite.moc"
