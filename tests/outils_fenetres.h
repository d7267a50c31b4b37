#pragma once

// Helpers shared by the window tests and the measures.

#include "coups_nommes.h"
#include "demarrage.h"

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <span>

// Finds a named child and fails the test at once when it is missing.
template <typename T>
T* enfant(const QObject& parent, const char* nom)
{
    T* trouve = parent.findChild<T*>(QString::fromLatin1(nom));
    if (!trouve)
        qFatal("no child %s of type %s", nom, T::staticMetaObject.className());
    return trouve;
}

// One of the four windows, by its name in Fenetres ("aide") or its object
// name ("laide"); fails the test at once when none has that name.
inline QWidget* fenetreNommee(Fenetres& fenetres, QStringView nom)
{
    const std::pair<const char*, QWidget*> lesQuatre[] = {
        {"principale", &fenetres.principale},
        {"aide", &fenetres.aide},
        {"apropos", &fenetres.apropos},
        {"resultat", &fenetres.resultat},
    };
    for (const auto& [membre, fenetre] : lesQuatre) {
        if (nom == QLatin1String(membre) || nom == fenetre->objectName())
            return fenetre;
    }
    qFatal("no window %s", qPrintable(nom.toString()));
}

// Clicks, in turn, the main window's button of each move.
inline void cliquerLesCoups(QWidget& principale, std::span<const Etape> etapes)
{
    for (const Etape& etape : etapes)
        enfant<QPushButton>(principale, etape.coup.bouton)->click();
}

// Answers the next application-modal box from a timer, since exec() blocks the
// test. `repondre` inspects the box and closes it; `vu` tells whether it came.
class ReponseAuMessage final : public QObject {
public:
    using Reponse = std::function<void(QMessageBox&)>;

    explicit ReponseAuMessage(Reponse repondre, int delaiMs = 5000)
        : repondre_(std::move(repondre))
    {
        connect(&sonde_, &QTimer::timeout, this, [this] { sonder(); });
        sonde_.start(10);
        QTimer::singleShot(delaiMs, this, [this] {
            // A box that was never answered would hang the test: close it.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            sonde_.stop();
        });
    }

    bool vu() const { return vu_; }

private:
    void sonder()
    {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite || !boite->isVisible())
            return;
        sonde_.stop();
        vu_ = true;
        repondre_(*boite);
    }

    Reponse repondre_;
    QTimer sonde_;
    bool vu_ = false;
};

inline void cliquerOk(QMessageBox& boite)
{
    if (QAbstractButton* ok = boite.button(QMessageBox::Ok))
        ok->click();
    else
        boite.close();
}
