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

// "bar 6 of jar 2": a bar's picture number (4..8 jar 1, 9..16 jar 2, 17..19
// jar 3) as the player sees it.
inline QString barreDuBocal(int numeroImage)
{
    constexpr int premieres[] = {4, 9, 17, 20};
    for (int bocal = 1; bocal <= 3; ++bocal) {
        if (numeroImage >= premieres[bocal - 1] && numeroImage < premieres[bocal])
            return QStringLiteral("bar %1 of jar %2").arg(numeroImage - premieres[bocal - 1] + 1).arg(bocal);
    }
    return QStringLiteral("no bar");
}

// A recorded call with what it shows the player: "Image14+ (bar 6 of jar 2
// shown)", "Label7=5 (jar 2's count shows 5)".
inline QString avecSonSens(const QString& appel)
{
    QString sens;
    if (appel.startsWith(QLatin1String("Image")) && appel.size() > 6) {
        sens = barreDuBocal(appel.mid(5, appel.size() - 6).toInt())
            + (appel.endsWith(u'+') ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
    } else if (appel.startsWith(QLatin1String("Label"))) {
        const QString etiquette = appel.section(u'=', 0, 0), texte = appel.section(u'=', 1);
        static const std::map<QString, QString> quoi{
            {QStringLiteral("Label6"), QStringLiteral("jar 1's count")},
            {QStringLiteral("Label7"), QStringLiteral("jar 2's count")},
            {QStringLiteral("Label8"), QStringLiteral("jar 3's count")},
            {QStringLiteral("Label10"), QStringLiteral("the diagnostic of the moves out of jar 1")},
            {QStringLiteral("Label12"), QStringLiteral("the diagnostic of the moves out of jar 2")},
            {QStringLiteral("Label14"), QStringLiteral("the diagnostic of the moves out of jar 3")},
        };
        const auto trouve = quoi.find(etiquette);
        sens = (trouve == quoi.end() ? QStringLiteral("an unknown label") : trouve->second) + QStringLiteral(" shows ") + texte;
    } else if (appel.startsWith(QLatin1String("ShowMessage "))) {
        sens = QStringLiteral("the win message, modal");
    } else if (appel == QLatin1String("formresultat.Show")) {
        sens = QStringLiteral("the result window shown");
    }
    return sens.isEmpty() ? appel : QStringLiteral("%1 (%2)").arg(appel, sens);
}

// "bar 3 of jar 1 shown, expected hidden" for each bar where two patterns of
// motifBarres() differ.
inline QStringList ecartDesBarres(const QString& vues, const QString& attendues)
{
    QStringList ecarts;
    int image = 4;
    for (qsizetype i = 0; i < vues.size() && i < attendues.size(); ++i) {
        if (vues.at(i) == u'/')
            continue;
        if (vues.at(i) != attendues.at(i)) {
            ecarts << QStringLiteral("%1 %2, expected %3")
                          .arg(barreDuBocal(image), vues.at(i) == u'+' ? QStringLiteral("shown") : QStringLiteral("hidden"),
                               attendues.at(i) == u'+' ? QStringLiteral("shown") : QStringLiteral("hidden"));
        }
        ++image;
    }
    return ecarts;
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
