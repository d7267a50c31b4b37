#pragma once

// Helpers of the window tests, the measures (bench/) and the grab program
// (outils/photos): finding a named child or window, playing moves by their
// buttons, answering the win message.
// A finder returns nullptr when what it looks for is missing; the others
// return a Constat that says what was missing, for the caller to fail its own
// test (VERIFIER) or its measure.

#include "constat.h"
#include "coups_nommes.h"
#include "fenetres.h"
#include "plateau.h"

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <span>

// The child of that name and type, or nullptr; then a warning, which Qt Test
// prints before the failure, says what was looked for and what is there.
template <typename T>
T* enfant(const QObject& parent, const char* nom)
{
    T* trouve = parent.findChild<T*>(QString::fromLatin1(nom));
    if (!trouve) {
        QStringList presents;
        for (const T* autre : parent.findChildren<T*>()) {
            if (!autre->objectName().isEmpty())
                presents << autre->objectName();
        }
        const auto* fenetre = qobject_cast<const QWidget*>(&parent);
        qWarning("no %s named %s in %s; those there: %s", T::staticMetaObject.className(), nom,
                 qUtf8Printable(fenetre ? decrireFenetre(fenetre) : parent.objectName()),
                 presents.isEmpty() ? "none" : qUtf8Printable(presents.join(", ")));
    }
    return trouve;
}

// A box of plateau.h as Qt holds it.
inline QRect enRectangle(plateau::Boite boite) { return {boite.x, boite.y, boite.largeur, boite.hauteur}; }

// One of the four windows, by its name in Fenetres ("aide") or its object
// name ("laide"), or nullptr.
inline QWidget* fenetreNommee(Fenetres& fenetres, QStringView nom)
{
    const std::pair<const char*, QWidget*> lesQuatre[] = {
        {"principale", &fenetres.principale},
        {"aide", &fenetres.aide},
        {"apropos", &fenetres.apropos},
        {"resultat", &fenetres.resultat},
    };
    QStringList noms;
    for (const auto& [membre, fenetre] : lesQuatre) {
        if (nom == QLatin1String(membre) || nom == fenetre->objectName())
            return fenetre;
        noms << QStringLiteral("%1 (%2)").arg(QLatin1String(membre), fenetre->objectName());
    }
    qWarning("no window named %s; the four are %s", qUtf8Printable(nom.toString()), qUtf8Printable(noms.join(", ")));
    return nullptr;
}

// Clicks, in turn, the main window's button of each move; before any click,
// says which button is missing.
inline Constat cliquerLesCoups(QWidget& principale, std::span<const Etape> etapes)
{
    for (const Etape& etape : etapes) {
        if (!enfant<QPushButton>(principale, etape.coup.bouton)) {
            return Constat::faux(QStringLiteral("the button %1 of move %2")
                                     .arg(QLatin1String(etape.coup.bouton), QLatin1String(etape.coup.nom)),
                                 QStringLiteral("no such button in %1").arg(decrireFenetre(&principale)));
        }
    }
    for (const Etape& etape : etapes)
        enfant<QPushButton>(principale, etape.coup.bouton)->click();
    return Constat::vrai();
}

// Answers the next application-modal box as soon as it shows, since exec()
// blocks the caller. `repondre` inspects the box and closes it; `vu` tells
// whether it came.
class ReponseAuMessage final : public QObject {
public:
    using Reponse = std::function<void(QMessageBox&)>;

    explicit ReponseAuMessage(Reponse repondre, int delaiMs = attenteMs)
        : repondre_(std::move(repondre)), delaiMs_(delaiMs)
    {
        connect(&sonde_, &QTimer::timeout, this, [this] { sonder(); });
        sonde_.start(0); // at each turn of the box's own event loop
        QTimer::singleShot(delaiMs, this, [this] {
            // A box that was never answered would hang the caller: close it.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            sonde_.stop();
        });
    }

    // Whether the box came, and if not, the modal window there was instead.
    Constat vu() const
    {
        if (vu_)
            return Constat::vrai();
        return Constat::faux(QStringLiteral("a message box, modal, within %1 ms").arg(delaiMs_),
                             autreFenetre_.isEmpty() ? QStringLiteral("no modal window at all")
                                                     : QStringLiteral("only %1").arg(autreFenetre_));
    }

private:
    void sonder()
    {
        QWidget* modale = QApplication::activeModalWidget();
        auto* boite = qobject_cast<QMessageBox*>(modale);
        if (!boite || !boite->isVisible()) {
            if (modale)
                autreFenetre_ = decrireFenetre(modale) + (modale->isVisible() ? "" : ", hidden");
            return;
        }
        sonde_.stop();
        vu_ = true;
        repondre_(*boite);
    }

    Reponse repondre_;
    QTimer sonde_;
    int delaiMs_ = 0;
    bool vu_ = false;
    QString autreFenetre_;
};

inline void cliquerOk(QMessageBox& boite)
{
    if (QAbstractButton* ok = boite.button(QMessageBox::Ok))
        ok->click();
    else
        boite.close();
}
