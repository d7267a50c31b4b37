#include "application.h"
#include "accessibilite.h"
#include "images.h"
#include "placement.h"
#include "polices.h"
#include "raccourci_q.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>

namespace ui {

namespace {

// The real icon, asked of the style only when something draws or measures it.
class IconeALaDemande final : public QIconEngine {
public:
    IconeALaDemande(QStyle* style, QStyle::StandardPixmap quelle) : style_(style), quelle_(quelle) {}

    void paint(QPainter* peintre, const QRect& rect, QIcon::Mode mode, QIcon::State etat) override
    {
        vraie().paint(peintre, rect, Qt::AlignCenter, mode, etat);
    }
    QSize actualSize(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override
    {
        return vraie().actualSize(taille, mode, etat);
    }
    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override
    {
        return vraie().pixmap(taille, 1.0, mode, etat);
    }
    QPixmap scaledPixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat, qreal echelle) override
    {
        // QIcon::pixmap hands the engine the size in device pixels.
        return vraie().pixmap(taille / echelle, echelle, mode, etat);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State etat) override
    {
        return vraie().availableSizes(mode, etat);
    }
    bool isNull() override { return vraie().isNull(); }
    QIconEngine* clone() const override { return new IconeALaDemande(*this); }

private:
    const QIcon& vraie()
    {
        if (!lue_ && style_)
            icone_ = style_->standardIcon(quelle_);
        lue_ = true;
        return icone_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap quelle_;
    QIcon icone_;
    bool lue_ = false;
};

// Fusion, except that the menu bar's overflow button gets its icon only if it
// is ever drawn: the style reads it from a PNG, and the first PNG a program
// reads loads every image format plugin. The board's menu bar never
// overflows, so the button never shows.
class StyleDuJeu final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap quelle, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        if (quelle == SP_ToolBarHorizontalExtensionButton && !option)
            return QIcon(new IconeALaDemande(baseStyle(), quelle));
        return QProxyStyle::standardIcon(quelle, option, widget);
    }
};

} // namespace

void preparerApplication(QApplication& application)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.laverlume.verlume"));
    installerRaccourciQ(application);
    preparerAccessibilite();
    // One look on every desktop: the game's colours assume Fusion's standard palette.
    QApplication::setStyle(new StyleDuJeu(QStyleFactory::create(QStringLiteral("Fusion"))));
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
