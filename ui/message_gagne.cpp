#include "message_gagne.h"
#include "application.h"
#include "placement.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

namespace ui {

void afficherMessage(const QString& texte, QWidget& plateau)
{
    QMessageBox boite(QMessageBox::NoIcon,
                      titreApplication(QCoreApplication::applicationFilePath()), texte,
                      QMessageBox::Ok, surWayland() ? &plateau : nullptr);
    boite.setObjectName(QStringLiteral("messageGagne"));
    boite.setWindowModality(Qt::ApplicationModal);
    boite.setDefaultButton(QMessageBox::Ok);
    boite.setEscapeButton(QMessageBox::Ok);
    boite.button(QMessageBox::Ok)->setIcon(QIcon()); // a plain "OK", without the style's tick
    new PlacementInitial(boite);
    boite.exec();
}

} // namespace ui
