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

// The font's revision, from its head table (where outils/reduire_polices
// reads it too).
QByteArray revision(const QByteArray& police)
{
    return QRawFont(police, 12).fontTable("head").mid(4, 4);
}

// The first of the paths that holds the full font the subset was made from:
// the same revision. On Debian 12, truetype/liberation/ holds Liberation 1
// and truetype/liberation2/ Liberation 2; on Debian 13 Liberation 2 is in
// truetype/liberation/.
QByteArray policeEntiere(const QByteArray& reduite, const QStringList& chemins)
{
    for (const QString& chemin : chemins) {
        const QByteArray entiere = lire(chemin);
        if (!entiere.isEmpty() && revision(entiere) == revision(reduite))
            return entiere;
    }
    return {};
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
    QTest::addColumn<QStringList>("entiere");
    QTest::addColumn<int>("lissage");

    const QStringList liberation2{QStringLiteral("truetype/liberation2"), QStringLiteral("truetype/liberation")};
    const QStringList urw{QStringLiteral("opentype/urw-base35")};
    const struct {
        const char* reduite;
        QStringList dossiers;
        const char* entiere;
    } polices[] = {
        {"VerlumeSans-Regular.ttf", liberation2, "LiberationSans-Regular.ttf"},
        {"VerlumeSans-Bold.ttf", liberation2, "LiberationSans-Bold.ttf"},
        {"URWBookman-DemiItalic.otf", urw, "URWBookman-DemiItalic.otf"},
        {"NimbusSans-BoldItalic.otf", urw, "NimbusSans-BoldItalic.otf"},
    };
    // Light hinting is what the game draws with; full hinting runs the
    // fonts' own hinting programs, which the subsets must keep.
    const struct {
        const char* nom;
        QFont::HintingPreference preference;
    } lissages[] = {{"light hinting", QFont::PreferVerticalHinting}, {"full hinting", QFont::PreferFullHinting}};
    for (const auto& police : polices) {
        QStringList chemins;
        for (const QString& dossier : police.dossiers)
            chemins << QStringLiteral("/usr/share/fonts/%1/%2").arg(dossier, QLatin1String(police.entiere));
        for (const auto& lissage : lissages) {
            QTest::addRow("%s, %s", police.reduite, lissage.nom)
                << QStringLiteral(":/polices/%1").arg(QLatin1String(police.reduite)) << chemins
                << int(lissage.preference);
        }
    }
}

void TestPolices::commeLaPoliceEntiere()
{
    QFETCH(QString, reduite);
    QFETCH(QStringList, entiere);
    QFETCH(int, lissage);

    const QByteArray donneesReduites = lire(reduite);
    QVERIFY2(!donneesReduites.isEmpty(), qPrintable(reduite + " is not embedded"));
    const QByteArray donneesEntieres = policeEntiere(donneesReduites, entiere);
    if (donneesEntieres.isEmpty())
        QSKIP(qPrintable(entiere.join(" or ") + ": none is the font the subset was made from (scripts/paquets.sh installs it)"));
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
