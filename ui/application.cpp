#include "application.h"
#include "accessibilite.h"
#include "images.h"
#include "placement.h"
#include "polices.h"
#include "raccourci_q.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>

namespace ui {

void preparerApplication(QApplication& application)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.laverlume.verlume"));
    installerRaccourciQ(application);
    preparerAccessibilite();
    // One look on every desktop: the game's colours assume Fusion's standard palette.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    preparerPolices();
    QFont police = policeEnPixels(QFont(QStringLiteral("MS Sans Serif")), 12);
    // The light hinting of Debian's own font settings, asked for by name: a
    // machine with other settings, or none, lays the texts out the same.
    police.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(police);
    application.setWindowIcon(iconeDuJeu());
}

QString titreApplication(const QString& cheminProgramme)
{
    const QString nom = QFileInfo(cheminProgramme).fileName().section(QLatin1Char('.'), 0, 0);
    return nom.left(1) + nom.mid(1).toLower();
}

void afficherMessage(const QString& texte, QWidget& plateau)
{
    const bool surWayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    QMessageBox boite(QMessageBox::NoIcon,
                      titreApplication(QCoreApplication::applicationFilePath()), texte,
                      QMessageBox::Ok, surWayland ? &plateau : nullptr);
    boite.setObjectName(QStringLiteral("messageGagne"));
    boite.setWindowModality(Qt::ApplicationModal);
    boite.setDefaultButton(QMessageBox::Ok);
    boite.setEscapeButton(QMessageBox::Ok);
    boite.button(QMessageBox::Ok)->setIcon(QIcon()); // a plain "OK", without the style's tick
    centrerALaPremiereApparition(boite);
    boite.exec();
}

} // namespace ui
