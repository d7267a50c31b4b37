#pragma once

// Winning from one move before the win, as a player does.

#include "fenetres_pilotees.h"
#include "verifier.h"

#include <QTest>

#include <tuple>

// Sets the counts to 4 1 3 and clicks the winning move's button; the win
// message is answered by `repondre`. Says so when the button is missing or no
// message came.
inline Constat gagnerDepuis413(QWidget& principale, ReponseAuMessage::Reponse repondre = cliquerOk)
{
    auto* bouton = enfant<QPushButton>(principale, coupGagnant.coup.bouton);
    if (!bouton) {
        return Constat::faux(QStringLiteral("the winning move's button %1").arg(QLatin1String(coupGagnant.coup.bouton)),
                             QStringLiteral("no such button in %1").arg(decrireFenetre(&principale)));
    }
    std::tie(jeu::nombredu1, jeu::nombredu2, jeu::nombredu3) = Comptes{4, 1, 3};
    ReponseAuMessage reponse(std::move(repondre));
    QTest::mouseClick(bouton, Qt::LeftButton);
    return reponse.vu().dans(QStringLiteral("the win message after %1 from 4 1 3, counts now %2")
                                 .arg(QLatin1String(coupGagnant.coup.nom), comptes()));
}
