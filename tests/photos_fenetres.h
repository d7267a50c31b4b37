#pragma once

// Pictures of everything the game shows, as QWidget::grab() draws them: the
// four windows, the board after a move and the win message.

#include "outils_fenetres.h"

#include "placement.h"

#include <QDir>
#include <QImage>
#include <QMap>
#include <QTest>

inline QImage photographier(QWidget& fenetre)
{
    ui::montrer(fenetre);
    if (!QTest::qWaitForWindowExposed(&fenetre))
        qWarning("%s was never exposed", qPrintable(fenetre.objectName()));
    QImage image = fenetre.grab().toImage();
    if (&fenetre != la_verlume)
        fenetre.hide();
    return image;
}

// Also returns, under "boutons", the captions of the win message's buttons.
inline QMap<QString, QImage> photographierTout(QString* boutons = nullptr)
{
    Fenetres fenetres;
    QMap<QString, QImage> photos;
    photos["principale"] = photographier(fenetres.principale);
    photos["aide"] = photographier(fenetres.aide);
    photos["apropos"] = photographier(fenetres.apropos);
    photos["resultat"] = photographier(fenetres.resultat);

    if (!cliquerLesCoups(fenetres.principale, jusquAuCoupGagnant))
        return photos; // the caller finds pictures missing
    photos["apres_six_coups"] = fenetres.principale.grab().toImage();
    ReponseAuMessage reponse([&](QMessageBox& boite) {
        photos["message"] = boite.grab().toImage();
        if (boutons) {
            for (const QAbstractButton* bouton : boite.buttons())
                *boutons += bouton->text() + ';';
        }
        cliquerOk(boite);
    });
    if (!cliquerLesCoups(fenetres.principale, {&coupGagnant, 1}))
        qWarning("no button %s: no win message", coupGagnant.coup.bouton);
    return photos;
}

inline bool enregistrerPhotos(const QMap<QString, QImage>& photos, const QString& dossier)
{
    QDir().mkpath(dossier);
    bool ecrit = true;
    for (auto photo = photos.begin(); photo != photos.end(); ++photo)
        ecrit = photo.value().save(QDir(dossier).filePath(photo.key() + ".png")) && ecrit;
    return ecrit;
}
