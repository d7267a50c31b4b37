#include "message_gagne.h"
#include "barre_de_titre.h"
#include "dialogue_modal.h"
#include "placement.h"
#include "systeme_de_fenetres.h"
#include "titre.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>

namespace ui {

namespace {

// A Wayland compositor gives the keyboard to any window the player clicks,
// one the box blocks included, and Qt drops every key that window then gets:
// Return and Esc would do nothing until the player clicks the box. The box
// asks for the keyboard back, as Qt's X11 platform does by itself.
void garderLeClavier(QMessageBox& boite)
{
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &boite, [&boite](QWindow* fenetre) {
        if (fenetre && fenetre != boite.windowHandle() && boite.isVisible())
            boite.windowHandle()->requestActivate();
    });
}

} // namespace

void afficherMessage(const QString& texte, QWidget& plateau, SystemeDeFenetres systeme)
{
    QMessageBox boite(QMessageBox::NoIcon,
                      titreApplication(QCoreApplication::applicationFilePath()), texte,
                      QMessageBox::Ok, systeme.wayland ? &plateau : nullptr);
    boite.setObjectName(QStringLiteral("messageGagne"));
    boite.setWindowModality(Qt::ApplicationModal);
    boite.setDefaultButton(QMessageBox::Ok);
    boite.setEscapeButton(QMessageBox::Ok);
    boite.button(QMessageBox::Ok)->setIcon(QIcon()); // a plain "OK", without the style's tick
    new PlacementInitial(boite);
    habiller(boite, systeme.barresDeTitre);
    if (systeme.wayland) {
        garderLeClavier(boite);
        annoncerModal(boite);
    }
    boite.exec();
}

} // namespace ui
