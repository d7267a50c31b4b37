// The embedded fonts are subsets of Debian's (outils/reduire_polices): every
// character they keep must draw as in the full font, pixel for pixel and
// advance for advance, at every size the game draws text at.

#include <QFile>
#include <QImage>
#include <QRawFont>
#include <QTest>

namespace {

// The pixel sizes of the layouts and the win message, at scales 1, 1.5 and 2.
QList<qreal> taillesDuJeu()
{
    QList<qreal> tailles;
    for (const qreal echelle : {1.0, 1.5, 2.0}) {
        for (const int pixels : {10, 11, 12, 15, 16, 19, 20, 21, 23, 24, 32})
            tailles << pixels * echelle;
    }
    return tailles;
}

QByteArray lire(const QString& chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// The characters the subset maps, in the order of its character map.
QList<char32_t> caracteresDe(const QRawFont& police)
{
    QList<char32_t> caracteres;
    for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
        if (police.supportsCharacter(c))
            caracteres << c;
    }
    return caracteres;
}

quint32 glyphe(const QRawFont& police, char32_t caractere)
{
    const QString texte = QString::fromUcs4(&caractere, 1);
    const QList<quint32> glyphes = police.glyphIndexesForString(texte);
    return glyphes.value(0);
}

} // namespace

class TestPolices : public QObject {
    Q_OBJECT

private slots:
    void commeLaPoliceEntiere_data();
    void commeLaPoliceEntiere();
};

void TestPolices::commeLaPoliceEntiere_data()
{
    QTest::addColumn<QString>("reduite");
    QTest::addColumn<QString>("entiere");
    QTest::addColumn<int>("lissage");

    const struct {
        const char* reduite;
        const char* entiere;
    } polices[] = {
        {"VerlumeSans-Regular.ttf", "truetype/liberation2/LiberationSans-Regular.ttf"},
        {"VerlumeSans-Bold.ttf", "truetype/liberation2/LiberationSans-Bold.ttf"},
        {"URWBookman-DemiItalic.otf", "opentype/urw-base35/URWBookman-DemiItalic.otf"},
        {"NimbusSans-BoldItalic.otf", "opentype/urw-base35/NimbusSans-BoldItalic.otf"},
    };
    // Light hinting is what the game draws with; full hinting runs the
    // fonts' own hinting programs, which the subsets must keep.
    const struct {
        const char* nom;
        QFont::HintingPreference preference;
    } lissages[] = {{"light hinting", QFont::PreferVerticalHinting}, {"full hinting", QFont::PreferFullHinting}};
    for (const auto& police : polices) {
        for (const auto& lissage : lissages) {
            QTest::addRow("%s, %s", police.reduite, lissage.nom)
                << QStringLiteral(":/polices/%1").arg(QLatin1String(police.reduite))
                << QStringLiteral("/usr/share/fonts/%1").arg(QLatin1String(police.entiere)) << int(lissage.preference);
        }
    }
}

void TestPolices::commeLaPoliceEntiere()
{
    QFETCH(QString, reduite);
    QFETCH(QString, entiere);
    QFETCH(int, lissage);

    const QByteArray donneesReduites = lire(reduite), donneesEntieres = lire(entiere);
    QVERIFY2(!donneesReduites.isEmpty(), qPrintable(reduite + " is not embedded"));
    if (donneesEntieres.isEmpty())
        QSKIP(qPrintable(entiere + " is missing (scripts/paquets.sh installs it)"));
    const auto preference = QFont::HintingPreference(lissage);

    const QList<char32_t> caracteres = caracteresDe(QRawFont(donneesReduites, 16, preference));
    // The French letters, the quotes and the euro at least.
    for (const char32_t attendu : {U'a', U'é', U'ç', U'œ', U'Ÿ', U'«', U'’', U'…', U'€'})
        QVERIFY2(caracteres.contains(attendu), qPrintable(QString::fromUcs4(&attendu, 1)));

    QStringList differences;
    for (const qreal taille : taillesDuJeu()) {
        const QRawFont petite(donneesReduites, taille, preference), grande(donneesEntieres, taille, preference);
        QVERIFY(petite.isValid() && grande.isValid());
        QCOMPARE(petite.ascent(), grande.ascent());
        QCOMPARE(petite.descent(), grande.descent());
        for (const char32_t caractere : caracteres) {
            const quint32 g = glyphe(petite, caractere), G = glyphe(grande, caractere);
            const QString ou = QStringLiteral("U+%1 at %2 px").arg(uint(caractere), 4, 16, QLatin1Char('0')).arg(taille);
            if (G == 0)
                differences << ou + " (not in the full font)";
            else if (petite.advancesForGlyphIndexes({g}) != grande.advancesForGlyphIndexes({G}))
                differences << ou + " (advance)";
            else if (petite.alphaMapForGlyph(g) != grande.alphaMapForGlyph(G))
                differences << ou + " (pixels)";
        }
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(", ")));
}

QTEST_MAIN(TestPolices)
#include "tst_polices.moc"
