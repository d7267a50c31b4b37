#pragma once

#include "affichage.h"
#include "jeu.h"

#include <QStringList>

#include <array>
#include <map>

// The label's name in the main window, as the calls are recorded.
inline QString nomEtiquette(jeu::Etiquette etiquette)
{
    switch (etiquette) {
    case jeu::Etiquette::Label6: return QStringLiteral("Label6");
    case jeu::Etiquette::Label7: return QStringLiteral("Label7");
    case jeu::Etiquette::Label8: return QStringLiteral("Label8");
    case jeu::Etiquette::Label10: return QStringLiteral("Label10");
    case jeu::Etiquette::Label12: return QStringLiteral("Label12");
    case jeu::Etiquette::Label14: return QStringLiteral("Label14");
    }
    return QStringLiteral("no label %1").arg(int(etiquette));
}

// Records every call the rules make to the display, in order, and keeps the
// state a real window would keep: label texts and the 16 bar flags.
class FauxAffichage final : public jeu::Affichage {
public:
    QStringList appels;
    std::map<jeu::Etiquette, QString> textes;
    std::array<bool, 20> barres{}; // indexed by picture number, 4..19 used

    void ecrireEtiquette(jeu::Etiquette etiquette, const std::string& texte) override
    {
        appels << nomEtiquette(etiquette) + "=" + QString::fromStdString(texte);
        textes[etiquette] = QString::fromStdString(texte);
    }
    void montrerBarre(int numeroImage, bool visible) override
    {
        appels << QStringLiteral("Image%1%2").arg(numeroImage).arg(visible ? '+' : '-');
        barres.at(numeroImage) = visible;
    }
    void afficherMessage(const std::string& texte) override
    {
        appels << "ShowMessage " + QString::fromStdString(texte);
    }
    void montrerResultat() override { appels << QStringLiteral("formresultat.Show"); }

    // "+++++/--------/+++": the bars of jars 1, 2 and 3, bottom first.
    QString motifBarres() const
    {
        QString motif;
        for (int image = 4; image <= 19; ++image) {
            if (image == 9 || image == 17)
                motif += '/';
            motif += barres[image] ? '+' : '-';
        }
        return motif;
    }
    void poserBarres(const QString& motif)
    {
        int image = 4;
        for (QChar c : motif) {
            if (c != '/')
                barres.at(image++) = (c == '+');
        }
    }
};
