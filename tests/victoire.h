#pragma once

// Winning from one move before the win, as a player does.

#include "outils_fenetres.h"

#include <QTest>

#include <tuple>

// Sets the counts to 4 1 3 and clicks the winning move's button; the win
// message is answered by `repondre`. False when the button is missing or no
// message came.
[[nodiscard]] inline bool gagnerDepuis413(QWidget& principale, ReponseAuMessage::Reponse repondre = cliquerOk)
{
    auto* bouton = enfant<QPushButton>(principale, coupGagnant.coup.bouton);
    if (!bouton)
        return false;
    std::tie(jeu::nombredu1, jeu::nombredu2, jeu::nombredu3) = Comptes{4, 1, 3};
    ReponseAuMessage reponse(std::move(repondre));
    QTest::mouseClick(bouton, Qt::LeftButton);
    return reponse.vu();
}
