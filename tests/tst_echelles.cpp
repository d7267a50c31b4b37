// The game at other scale factors. Qt reads the factor once, before the
// application exists: each row of the table runs this program again with
// QT_SCALE_FACTOR set and "--a-l-echelle", which checks one scale. Under an X
// server at 120, 144 or 192 dpi the same checks run on xcb (a_la_resolution.sh).

#include "fenetres_pilotees.h"
#include "plateau.h"

#include "application.h"
#include "fenetres.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr const char* optionALEchelle = "--a-l-echelle";
const QColor orange(255, 102, 0);

// The device pixels a box of that logical size is painted into.
QSize pixelsCouverts(QSize logique, qreal ratio)
{
    return {qRound(logique.width() * ratio), qRound(logique.height() * ratio)};
}

// The picture as drawn from its sharpest embedded source, straight to the device pixels.
QImage depuisLaMeilleureSource(const QString& nom, QSize pixels, qreal ratio)
{
    QString source = QStringLiteral(":/images/%1.png").arg(nom);
    for (const char* suffixe : {"@2x", "@4x"}) {
        const QString haute = QStringLiteral(":/images/%1%2.png").arg(nom, QLatin1String(suffixe));
        if (ratio > 1.0 && QFile::exists(haute))
            source = haute;
    }
    return QPixmap(source).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// One scale, in this process.
class TestALEchelle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ratioChoisi();
    void disposition_data();
    void disposition();
    void textesEntiers_data();
    void textesEntiers();
    void avisDansSaBoite();
    void images_data();
    void images();
    void bordsDesBarres_data();
    void bordsDesBarres();
    void imagesTenuesUneFois();
    void icone();

private:
    QWidget* fenetre(const QString& nom) const;

    std::unique_ptr<Fenetres> fenetres;
    qreal ratio = 1.0;
};

void TestALEchelle::initTestCase()
{
    bool lu = false;
    ratio = qEnvironmentVariable("VERLUME_RATIO_ATTENDU").toDouble(&lu);
    QVERIFY2(lu, "VERLUME_RATIO_ATTENDU tells the device pixel ratio this run expects");
    ui::preparerApplication(*qApp);
    fenetres = std::make_unique<Fenetres>();
    for (QWidget* f : {fenetre("principale"), fenetre("aide"), fenetre("apropos"), fenetre("resultat")}) {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f, attenteMs));
    }
}

QWidget* TestALEchelle::fenetre(const QString& nom) const { return fenetreNommee(*fenetres, nom); }

void TestALEchelle::ratioChoisi()
{
    QCOMPARE(fenetres->principale.windowHandle()->devicePixelRatio(), ratio);
    QCOMPARE(fenetres->principale.devicePixelRatioF(), ratio);
}

void TestALEchelle::disposition_data()
{
    QTest::addColumn<QString>("dans");
    QTest::addColumn<QRect>("boite");   // in the parent, in logical pixels
    QTest::addColumn<bool>("seulCoin"); // text labels take the size of their text

    const auto ligne = [](const char* nom, const char* dans, QRect boite, bool seulCoin = false) {
        QTest::newRow(nom) << dans << boite << seulCoin;
    };
    ligne("surface", "principale", {0, 18, plateau::largeur, plateau::hauteur}); // below the menu bar
    ligne("Panel1", "principale", {48, 96, 545, 329});
    ligne("Panel2", "principale", {176, 8, 345, 49});
    ligne("Panel5", "principale", {584, 352, 185, 129});
    for (const plateau::BoutonDeCoup& coup : plateau::boutons)
        ligne(coup.nom, "principale", enRectangle(coup.boite));
    ligne("Image1", "principale", {16, 104, 153, 169});
    ligne("Image2", "principale", {184, 32, 185, 249});
    ligne("Image3", "principale", {392, 136, 145, 137});
    ligne("Image4", "principale", {56, 216, 73, 15});
    ligne("Image16", "principale", {232, 96, 88, 15});
    ligne("Image19", "principale", {432, 184, 65, 15});
    ligne("Label2", "principale", {8, 64, 0, 0}, true);
    ligne("Label6", "principale", {96, 24, 0, 0}, true);
    ligne("Label19", "principale", {624, 312, 0, 0}, true);
    ligne("Lenim1", "principale", {80, 280, 0, 0}, true);
    ligne("laide", "aide", {0, 0, 460, 540});
    ligne("Apropo", "apropos", {0, 0, 301, 200});
    ligne("formresultat", "resultat", {0, 0, 195, 389});
}

void TestALEchelle::disposition()
{
    QFETCH(QString, dans);
    QFETCH(QRect, boite);
    QFETCH(bool, seulCoin);

    QWidget* f = fenetre(dans);
    QVERIFY(f);
    QWidget* c = f->objectName() == QTest::currentDataTag() ? f : enfant<QWidget>(*f, QTest::currentDataTag());
    QVERIFY(c);
    const QRect vue = c->isWindow() ? QRect(QPoint(), c->frameGeometry().size()) : c->geometry();
    if (seulCoin)
        QCOMPARE(vue.topLeft(), boite.topLeft());
    else
        QCOMPARE(vue, boite);
}

void TestALEchelle::textesEntiers_data()
{
    QTest::addColumn<QString>("dans");
    for (const char* f : {"principale", "aide", "apropos", "resultat"})
        QTest::newRow(f) << f;
}

void TestALEchelle::textesEntiers()
{
    QFETCH(QString, dans);
    QStringList coupes;
    for (QLabel* etiquette : fenetre(dans)->findChildren<QLabel*>()) {
        if (!etiquette->isVisible() || etiquette->text().isEmpty())
            continue;
        const QFontMetrics mesures(etiquette->font(), etiquette);
        const QRect encre = mesures.boundingRect(etiquette->text());
        const QSize besoin = etiquette->sizeHint().expandedTo({encre.right() + 1, 0});
        if (besoin.width() > etiquette->width() || besoin.height() > etiquette->height())
            coupes << etiquette->objectName();
    }
    for (QPushButton* bouton : fenetre(dans)->findChildren<QPushButton*>()) {
        if (!bouton->isVisible())
            continue;
        // Fusion's own margins around a caption: the 96 dpi boxes leave no room for more.
        const QFontMetrics mesures(bouton->font(), bouton);
        if (mesures.horizontalAdvance(bouton->text()) + 8 > bouton->width()
            || mesures.height() + 4 > bouton->height())
            coupes << bouton->objectName();
    }
    QVERIFY2(coupes.isEmpty(), qPrintable("clipped: " + coupes.join(' ')));
}

// The About window's notice line is ours to write: it must stay inside the
// box its layout gives it, 226 pixels from x = 25, not only inside the window.
void TestALEchelle::avisDansSaBoite()
{
    auto* avis = enfant<QLabel>(*fenetre("apropos"), "Etiquette4");
    const QFontMetrics mesures(avis->font(), avis);
    const int largeur = std::max({avis->width(), mesures.horizontalAdvance(avis->text()),
                                  mesures.boundingRect(avis->text()).right() + 1});
    QCOMPARE(avis->x(), 25);
    QVERIFY2(largeur <= 226, qPrintable(QStringLiteral("\"%1\" takes %2 pixels").arg(avis->text()).arg(largeur)));
}

void TestALEchelle::images_data()
{
    QTest::addColumn<QString>("dans");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QRect>("libre"); // in the box: where nothing is drawn over the picture

    QTest::newRow("jar 1") << "principale" << "Image1" << QRect(0, 0, 153, 40);
    QTest::newRow("jar 2") << "principale" << "Image2" << QRect(0, 4, 185, 56); // below the count
    QTest::newRow("jar 3") << "principale" << "Image3" << QRect(0, 0, 145, 40);
    QTest::newRow("bar") << "principale" << "Image4" << QRect(0, 0, 73, 15);
    QTest::newRow("hidden bar") << "principale" << "Image12" << QRect();
    QTest::newRow("About picture") << "apropos" << "Image1" << QRect(0, 0, 32, 32);
    QTest::newRow("About small jar") << "apropos" << "Image2" << QRect(0, 0, 49, 73);
    QTest::newRow("result picture") << "resultat" << "Image1" << QRect(0, 0, 177, 265);
}

void TestALEchelle::images()
{
    QFETCH(QString, dans);
    QFETCH(QString, image);
    QFETCH(QRect, libre);

    QVERIFY(fenetre(dans));
    auto* boite = enfant<QLabel>(*fenetre(dans), qPrintable(image));
    QVERIFY(boite);
    const QPixmap pixmap = boite->pixmap();
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    const QSize pixels = pixelsCouverts(boite->size(), ratio);
    QCOMPARE(pixmap.size(), pixels);
    static const QMap<QString, QString> sources{
        {"principale/Image1", "bocal"}, {"principale/Image2", "bocal"}, {"principale/Image3", "bocal"},
        {"principale/Image4", "barre"}, {"principale/Image12", "barre"},
        {"apropos/Image1", "apropos"}, {"apropos/Image2", "petit_bocal"}, {"resultat/Image1", "resultat"}};
    const QImage dessin = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(dessin == depuisLaMeilleureSource(sources.value(dans + '/' + image), pixels, ratio));
    if (libre.isNull())
        return;

    // On screen, one picture pixel to one device pixel, over what lies below:
    // no second scaling while painting.
    const QPoint coin(qRound(boite->x() * ratio), qRound(boite->y() * ratio));
    boite->hide();
    QImage attendu = boite->parentWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    boite->show();
    // Both in device pixels.
    attendu.setDevicePixelRatio(1.0);
    QImage dessinBrut = dessin;
    dessinBrut.setDevicePixelRatio(1.0);
    QPainter(&attendu).drawImage(coin, dessinBrut);
    const QImage ecran = boite->parentWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect zone(QPoint(std::ceil(libre.x() * ratio), std::ceil(libre.y() * ratio)),
                     QPoint(int(libre.right() * ratio), int(libre.bottom() * ratio)));
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QPoint p = coin + QPoint(x, y);
            if (ecran.pixel(p) != attendu.pixel(p))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 redrawn").arg(x).arg(y)));
        }
    }
}

// The five bars of jar 1 have one size: one picture in memory for all five,
// at every scale (a copy per box would hold its pixels five times).
void TestALEchelle::imagesTenuesUneFois()
{
    const auto* bas = enfant<QLabel>(fenetres->principale, "Image4");
    QVERIFY(bas);
    const QImage premiere = bas->pixmap().toImage();
    QVERIFY(!premiere.isNull());
    QCOMPARE(premiere.devicePixelRatio(), ratio);
    for (const char* barre : {"Image5", "Image6", "Image7", "Image8"}) {
        const auto* autre = enfant<QLabel>(fenetres->principale, barre);
        QVERIFY2(autre, barre);
        const QImage image = autre->pixmap().toImage();
        QVERIFY2(image.constBits() == premiere.constBits(), barre);
    }
}

void TestALEchelle::bordsDesBarres_data()
{
    QTest::addColumn<QString>("bocal");
    QTest::newRow("Image4") << "Image1";  // bottom of jar 1
    QTest::newRow("Image8") << "Image1";  // top of jar 1
    QTest::newRow("Image17") << "Image3"; // bottom of jar 3
    QTest::newRow("Image19") << "Image3"; // top of jar 3
}

// Where a bar meets its jar, both keep their own colour: no pixel blends the two.
void TestALEchelle::bordsDesBarres()
{
    QFETCH(QString, bocal);

    auto* panneau = enfant<QWidget>(fenetres->principale, "Panel1");
    QVERIFY(panneau);
    QWidget& plateau = *panneau;
    auto* barre = enfant<QLabel>(plateau, QTest::currentDataTag());
    auto* fond = enfant<QLabel>(plateau, qPrintable(bocal));
    QVERIFY(barre);
    QVERIFY(fond);
    QVERIFY(barre->isVisible());
    const QImage ecran = fenetres->principale.grab().toImage();
    const QImage verre = fond->pixmap().toImage();
    // Device pixels of the window where a child of the board starts.
    const QPoint origine = plateau.mapTo(&fenetres->principale, QPoint());
    const auto debut = [&](const QWidget* w) {
        return QPoint(qRound((origine.x() + w->x()) * ratio), qRound((origine.y() + w->y()) * ratio));
    };
    const QPoint b = debut(barre), v = debut(fond);
    const QSize taille(int(barre->width() * ratio), int(barre->height() * ratio));
    struct Bord {
        QPoint dedans, dehors;
    };
    const int milieuX = b.x() + taille.width() / 2, milieuY = b.y() + taille.height() / 2;
    const Bord bords[] = {
        {{b.x(), milieuY}, {b.x() - 1, milieuY}},
        {{b.x() + taille.width() - 1, milieuY}, {b.x() + taille.width(), milieuY}},
        {{milieuX, b.y()}, {milieuX, b.y() - 1}},
        {{milieuX, b.y() + taille.height() - 1}, {milieuX, b.y() + taille.height()}},
    };
    for (const Bord& bord : bords) {
        QCOMPARE(ecran.pixelColor(bord.dedans), orange);
        const QColor attendu = verre.pixelColor(bord.dehors - v);
        // Another bar of the same jar may sit just outside: then it is orange too.
        const QColor vu = ecran.pixelColor(bord.dehors);
        QVERIFY2(vu == attendu || vu == orange,
                 qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                .arg(bord.dehors.x()).arg(bord.dehors.y()).arg(vu.name(), attendu.name())));
    }
}

void TestALEchelle::icone()
{
    // The window manager is handed the icon at its device size, from a source at least as big.
    const QIcon icone = fenetres->principale.windowIcon();
    const QPixmap pixmap = icone.pixmap(QSize(32, 32), ratio);
    QCOMPARE(pixmap.size(), pixelsCouverts({32, 32}, ratio));
    QList<QSize> tailles = icone.availableSizes();
    QVERIFY(std::any_of(tailles.begin(), tailles.end(),
                        [&](QSize t) { return t.width() >= pixmap.width(); }));
}

// Every scale, each in a process of its own.
class TestEchelles : public QObject {
    Q_OBJECT

private slots:
    void echelles_data();
    void echelles();
};

void TestEchelles::echelles_data()
{
    QTest::addColumn<QString>("facteur");
    for (const char* facteur : {"1", "1.25", "1.5", "2"})
        QTest::newRow(qPrintable(QStringLiteral("scale %1").arg(facteur))) << facteur;
}

void TestEchelles::echelles()
{
    QFETCH(QString, facteur);
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert("QT_SCALE_FACTOR", facteur);
    environnement.insert("VERLUME_RATIO_ATTENDU", facteur);
    QProcess enfant;
    enfant.setProcessEnvironment(environnement);
    enfant.setProcessChannelMode(QProcess::MergedChannels);
    enfant.start(QCoreApplication::applicationFilePath(), {optionALEchelle});
    // A whole run of windows in a child: the test's own CTest timeout bounds it.
    QVERIFY(enfant.waitForFinished(-1));
    const QString sortie = QString::fromUtf8(enfant.readAll());
    QVERIFY2(enfant.exitStatus() == QProcess::NormalExit && enfant.exitCode() == 0, qPrintable(sortie));
}

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool uneEchelle = arguments.removeAll(optionALEchelle) > 0;
    QApplication application(argc, argv);
    if (uneEchelle) {
        TestALEchelle test;
        return QTest::qExec(&test, arguments);
    }
    TestEchelles test;
    return QTest::qExec(&test, arguments);
}

#include "tst_echelles.moc"
