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

    if (const Constat clics = cliquerLesCoups(fenetres.principale, jusquAuCoupGagnant); !clics.ok()) {
        qWarning("%s", qUtf8Printable(clics.explication()));
        return photos; // the caller finds pictures missing
    }
    photos["apres_six_coups"] = fenetres.principale.grab().toImage();
    ReponseAuMessage reponse([&](QMessageBox& boite) {
        photos["message"] = boite.grab().toImage();
        if (boutons) {
            for (const QAbstractButton* bouton : boite.buttons())
                *boutons += bouton->text() + ';';
        }
        cliquerOk(boite);
    });
    if (const Constat clic = cliquerLesCoups(fenetres.principale, {&coupGagnant, 1}); !clic.ok())
        qWarning("%s: no win message", qUtf8Printable(clic.explication()));
    return photos;
}

inline Constat enregistrerPhotos(const QMap<QString, QImage>& photos, const QString& dossier)
{
    QDir().mkpath(dossier);
    QStringList nonEcrites;
    for (auto photo = photos.begin(); photo != photos.end(); ++photo) {
        const QString fichier = QDir(dossier).filePath(photo.key() + ".png");
        if (!photo.value().save(fichier))
            nonEcrites << QStringLiteral("%1 (%2x%3)").arg(fichier).arg(photo.value().width()).arg(photo.value().height());
    }
    if (nonEcrites.isEmpty())
        return Constat::vrai();
    return Constat::faux(QStringLiteral("every picture written"), QStringLiteral("not written: ") + nonEcrites.join(", "));
}
