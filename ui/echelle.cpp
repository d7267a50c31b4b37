/*
 * Keeps Qt's scale within drawable bounds from both sides. Before the application opens,
 * unreadable or tiny scales are taken out of the environment; once screens exist, the largest
 * ratio among them gives the shrink factor.
 */
#include "echelle.h"

#include <QGuiApplication>
#include <QScreen>

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ui {

qreal reductionDeLEchelle()
{
    qreal plusGrand = 0.0;
    for (const QScreen* ecran : QGuiApplication::screens())
        plusGrand = std::max(plusGrand, ecran->devicePixelRatio());
    // A largest ratio of 8 gives 4 / 8 = 0.5; with no screen it stays 0 and the test avoids
    // dividing by it.
    return plusGrand > plusGrandRatio ? plusGrandRatio / plusGrand : 1.0;
}

bool echelleLisible(const QString& texte)
{
    bool lue = false;
    const double echelle = texte.trimmed().toDouble(&lue);
    return lue && std::isfinite(echelle) && echelle >= plusPetiteEchelle;
}

namespace {

// QT_SCREEN_SCALE_FACTORS: "2;1", or "NAME=2;NAME=1", empty items skipped.
bool echellesDesEcransLisibles(const QString& texte)
{
    const QStringList echelles = texte.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return std::ranges::all_of(echelles, [](const QString& element) {
        // Section -1 is what follows the last '=', or the whole item without one. One bad item
        // condemns the whole list.
        return echelleLisible(element.section(QLatin1Char('='), -1));
    });
}

} // namespace

QString ecarterLesEchellesIllisibles()
{
    QStringList ecartees;
    const auto ecarter = [&ecartees](const char* nom, bool (*lisible)(const QString&)) {
        if (!qEnvironmentVariableIsSet(nom))
            return;
        const QString valeur = qEnvironmentVariable(nom);
        if (lisible(valeur))
            return;
        ecartees << QStringLiteral("%1=%2").arg(QLatin1String(nom), valeur.simplified());
        qunsetenv(nom);
    };
    ecarter("QT_SCALE_FACTOR", echelleLisible);
    ecarter("QT_SCREEN_SCALE_FACTORS", echellesDesEcransLisibles);
    if (ecartees.isEmpty())
        return {};
    return QStringLiteral("%1 n'est pas une échelle : le jeu s'ouvre à l'échelle 1")
        .arg(ecartees.join(QStringLiteral(" et ")));
}

} // namespace ui
