// The board's description the scripts read (plateau.json, plateau.sh, made
// at build time by decrire_le_plateau) says what plateau.h says: JSON that
// Qt parses, and bash tables that hold each caption whole, spaces, '<', '>',
// '=' and accents included, once sourced from within a function.

#include "plateau.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

// The build passes the folder in as a macro; both plateau.json and plateau.sh are read from it.
const QString dossier = QStringLiteral(VERLUME_DESCRIPTION_DU_PLATEAU);

// Works on any table of plateau.h: mot picks the field of one element, and the words keep the
// table's order. The names are decoded as UTF-8, so accents compare properly.
QStringList listeDe(const auto& liste, auto mot)
{
    QStringList mots;
    for (const auto& element : liste)
        mots << QString::fromUtf8(mot(element));
    return mots;
}

QStringList nomsDesBoutons() { return listeDe(plateau::boutons, [](const auto& b) { return b.nom; }); }
QStringList compteurs() { return listeDe(plateau::compteurs, [](const auto& c) { return c.nom; }); }
QStringList descriptions() { return listeDe(plateau::compteurs, [](const auto& c) { return c.description; }); }
QStringList boutonsGagnants() { return listeDe(plateau::coupsGagnants, [](const auto& p) { return p.bouton; }); }
QStringList comptesGagnants() { return listeDe(plateau::coupsGagnants, [](const auto& p) { return p.comptes; }); }

} // namespace

// The JSON tests share one document, parsed once in initTestCase(), while the shell tests run bash
// anew for each question.
class TestPlateau : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boutonDuJson_data();
    void boutonDuJson();
    void listesDuJson();
    void barresDuJson();
    void barresDuShell();
    void boutonDuShell_data();
    void boutonDuShell();
    void listesDuShell();

private:
    // Each key's values down an array of objects that must have those keys alone
    // (in QJsonObject's order, sorted).
    static void colonnes(const QJsonArray& objets, const QStringList& cles, QList<QStringList>& valeurs);
    // What bash prints of the description, sourced by a function, one value a line.
    QStringList lireEnBash(const QString& expressions);

    QJsonObject json;
};

void TestPlateau::initTestCase()
{
    // When a check fails here QTest runs none of the tests, so the others may take json as loaded.
    QFile fichier(dossier + "/plateau.json");
    QVERIFY2(fichier.open(QIODevice::ReadOnly), qPrintable(fichier.fileName()));
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(fichier.readAll(), &erreur);
    QVERIFY2(erreur.error == QJsonParseError::NoError,
             qPrintable(QStringLiteral("%1 at %2").arg(erreur.errorString()).arg(erreur.offset)));
    QVERIFY(document.isObject());
    json = document.object();
}

void TestPlateau::boutonDuJson_data()
{
    QTest::addColumn<int>("rang");
    // The row carries the index, not the button: the same index reads the header's table and the
    // JSON array, so the order is checked along with the values.
    for (std::size_t rang = 0; rang < plateau::boutons.size(); ++rang)
        QTest::newRow(plateau::boutons[rang].nom) << int(rang);
}

void TestPlateau::boutonDuJson()
{
    QFETCH(int, rang);
    const plateau::BoutonDeCoup& attendu = plateau::boutons[rang];
    // An index past the end gives an undefined value, hence an empty object, and the key
    // comparison below fails.
    const QJsonObject vu = json["boutons"].toArray().at(rang).toObject();
    QCOMPARE(vu.keys(), (QStringList{"hauteur", "largeur", "nom", "texte", "x", "y"}));
    QCOMPARE(vu["nom"].toString(), QString::fromUtf8(attendu.nom));
    QCOMPARE(vu["texte"].toString(), QString::fromUtf8(attendu.texte));
    // A missing or non-numeric value becomes -1 instead of 0, which could pass for a real
    // coordinate.
    QCOMPARE(vu["x"].toInt(-1), attendu.boite.x);
    QCOMPARE(vu["y"].toInt(-1), attendu.boite.y);
    QCOMPARE(vu["largeur"].toInt(-1), attendu.boite.largeur);
    QCOMPARE(vu["hauteur"].toInt(-1), attendu.boite.hauteur);
}

void TestPlateau::listesDuJson()
{
    QCOMPARE(json.keys(), (QStringList{"barres", "boutons", "compteurs", "coups_gagnants", "hauteur", "largeur"}));
    QCOMPARE(json["largeur"].toInt(-1), plateau::largeur);
    QCOMPARE(json["hauteur"].toInt(-1), plateau::hauteur);
    // The rows of boutonDuJson() cover the header's buttons; the size also catches one too many in
    // the JSON.
    QCOMPARE(json["boutons"].toArray().size(), qsizetype(plateau::boutons.size()));
    QList<QStringList> compteursVus;
    // The keys are given in alphabetical order because colonnes() compares them with keys(), which
    // is sorted. The columns come back in that order: descriptions first, then names.
    colonnes(json["compteurs"].toArray(), {"description", "nom"}, compteursVus);
    QCOMPARE(compteursVus, (QList<QStringList>{descriptions(), compteurs()}));
    QList<QStringList> pasVus;
    colonnes(json["coups_gagnants"].toArray(), {"bouton", "comptes"}, pasVus);
    QCOMPARE(pasVus, (QList<QStringList>{boutonsGagnants(), comptesGagnants()}));
}

void TestPlateau::colonnes(const QJsonArray& objets, const QStringList& cles, QList<QStringList>& valeurs)
{
    // QCOMPARE needs a function that returns void, so the result goes out through valeurs. It
    // starts as one empty list a key; after a failed check it stays partly filled, and the
    // caller's comparison fails too.
    valeurs = QList<QStringList>(cles.size());
    for (const QJsonValue objet : objets) {
        QCOMPARE(objet.toObject().keys(), cles);
        for (qsizetype i = 0; i < cles.size(); ++i)
            valeurs[i] << objet[cles[i]].toString();
    }
}

// The level bars in the client area: the jars' panel's origin added.
void TestPlateau::barresDuJson()
{
    const QJsonArray vues = json["barres"].toArray();
    QCOMPARE(vues.size(), qsizetype(plateau::barres.size()));
    for (std::size_t i = 0; i < plateau::barres.size(); ++i) {
        const plateau::BarreDeNiveau& attendue = plateau::barres[i];
        const QJsonObject vue = vues.at(qsizetype(i)).toObject();
        QCOMPARE(vue.keys(), (QStringList{"bocal", "hauteur", "largeur", "nom", "rang", "x", "y"}));
        QCOMPARE(vue["nom"].toString(), QString::fromUtf8(attendue.nom));
        QCOMPARE(vue["bocal"].toInt(-1), attendue.bocal);
        QCOMPARE(vue["rang"].toInt(-1), attendue.rang);
        QCOMPARE(vue["x"].toInt(-1), plateau::panneauDesBocaux.x + attendue.boite.x);
        QCOMPARE(vue["y"].toInt(-1), plateau::panneauDesBocaux.y + attendue.boite.y);
        QCOMPARE(vue["largeur"].toInt(-1), attendue.boite.largeur);
        QCOMPARE(vue["hauteur"].toInt(-1), attendue.boite.hauteur);
    }
}

void TestPlateau::barresDuShell()
{
    QStringList noms, centres, voulus;
    for (const plateau::BarreDeNiveau& barre : plateau::barres) {
        noms << QString::fromUtf8(barre.nom);
        // Each lookup is quoted so that the centre, two numbers with a space between, stays one
        // word for printf and comes back as one line.
        centres << QStringLiteral("\"${CENTRE_DE_LA_BARRE[%1]}\"").arg(QString::fromUtf8(barre.nom));
        // The halves are whole-number divisions: a bar 41 wide would have its centre 20 from its
        // left edge.
        voulus << QStringLiteral("%1 %2")
                      .arg(plateau::panneauDesBocaux.x + barre.boite.x + barre.boite.largeur / 2)
                      .arg(plateau::panneauDesBocaux.y + barre.boite.y + barre.boite.hauteur / 2);
    }
    QCOMPARE(lireEnBash("\"${BARRES[@]}\""), noms);
    QCOMPARE(lireEnBash(centres.join(' ')), voulus);
}

QStringList TestPlateau::lireEnBash(const QString& expressions)
{
    QProcess bash;
    // The word "bash" after the script becomes $0 and the path becomes $1. Sourcing inside lire()
    // shows whether the tables outlive the function: a plain declare there would make them local,
    // and with -u the unset names then stop bash with an error.
    bash.start("bash", {"-c", QStringLiteral("set -eu; lire() { source \"$1\"; }; lire \"$1\"; "
                                             "printf '%s\\n' %1")
                                  .arg(expressions),
                        "bash", dossier + "/plateau.sh"});
    // A timeout or an error gives an empty list, so the caller's comparison fails, with bash's own
    // message in the log.
    if (!bash.waitForFinished(60000) || bash.exitCode() != 0) {
        qWarning("bash: %s", bash.readAllStandardError().constData());
        return {};
    }
    // Skipping empty parts drops the one after the last newline. An empty value would vanish as
    // well and leave the list shorter than expected.
    return QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

void TestPlateau::boutonDuShell_data() { boutonDuJson_data(); }

void TestPlateau::boutonDuShell()
{
    QFETCH(int, rang);
    const plateau::BoutonDeCoup& attendu = plateau::boutons[rang];
    const QString nom = QString::fromUtf8(attendu.nom);
    QStringList tables;
    // One run of bash reads all five tables; their order here has to match that of voulu below.
    for (const char* table : {"TEXTE", "X", "Y", "LARGEUR", "HAUTEUR"})
        tables << QStringLiteral("\"${%1_DU_BOUTON[%2]}\"").arg(QLatin1String(table), nom);
    const QStringList vu = lireEnBash(tables.join(' '));
    const QStringList voulu{QString::fromUtf8(attendu.texte), QString::number(attendu.boite.x),
                            QString::number(attendu.boite.y), QString::number(attendu.boite.largeur),
                            QString::number(attendu.boite.hauteur)};
    QCOMPARE(vu, voulu);
}

void TestPlateau::listesDuShell()
{
    // Two plain variables rather than tables, each printed on its own line.
    QCOMPARE(lireEnBash("\"$LARGEUR_DU_PLATEAU\" \"$HAUTEUR_DU_PLATEAU\""),
             (QStringList{QString::number(plateau::largeur), QString::number(plateau::hauteur)}));
    QCOMPARE(lireEnBash("\"${BOUTONS[@]}\""), nomsDesBoutons());
    QCOMPARE(lireEnBash("\"${COMPTEURS[@]}\""), compteurs());
    QCOMPARE(lireEnBash("\"${DESCRIPTIONS_DES_COMPTEURS[@]}\""), descriptions());
    QCOMPARE(lireEnBash("\"${COUPS_GAGNANTS[@]}\""), boutonsGagnants());
    QCOMPARE(lireEnBash("\"${COMPTES_GAGNANTS[@]}\""), comptesGagnants());
}

QTEST_APPLESS_MAIN(TestPlateau)

#include "tst_plateau.moc"
