#pragma once

// Pictures of everything the game shows, as QWidget::grab() draws it, saved
// as PNG files in a folder: the four windows, the board after each move of
// the winning line, the win message, the board after the win and the result
// window the win opens. outils/photographier compares two trees' series;
// tst_environnements compares one machine's languages and fonts.

#include "constat.h"

#include "fenetres.h"

#include <QDir>
#include <QString>
#include <QStringList>

class QImage;
class QWidget;

class Photographe {
public:
    // Makes the folder when missing.
    explicit Photographe(const QString& dossier);

    // Every picture, in the order above, each named after what it shows
    // ("fenetre-la_verlume", "coup-3-le3versle2", "message-de-victoire").
    void photographierTout(Fenetres& fenetres);

    // True when every picture was taken and written; else what was missing.
    Constat bilan() const;

    // The captions of the win message's buttons, each followed by ';': "OK;".
    const QString& boutonsDuMessage() const { return boutonsDuMessage_; }

private:
    void photographierLesFenetres(Fenetres& fenetres);
    void photographierLaPartie(Fenetres& fenetres);
    void photographierLeMessage(Fenetres& fenetres);
    QImage photo(QWidget& fenetre);
    void ranger(const QImage& image, const QString& nom);
    void manque(const QString& quoi);

    QDir dossier_;
    QStringList manques_;
    QString boutonsDuMessage_;
};
