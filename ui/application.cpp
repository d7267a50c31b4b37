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
#include <QProxyStyle>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QWindow>

namespace ui {

namespace {

// The real icon, asked of the application's style only when something draws
// or measures it.
class IconeALaDemande final : public QIconEngine {
public:
    explicit IconeALaDemande(QStyle::StandardPixmap quelle) : quelle_(quelle) {}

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
        if (!lue_) {
            QStyle* style = QApplication::style();
            // Should it be drawn while a menu bar is being built, the real
            // icon still comes from the style itself.
            if (auto* intermediaire = qobject_cast<QProxyStyle*>(style))
                style = intermediaire->baseStyle();
            icone_ = style->standardIcon(quelle_);
            lue_ = true;
        }
        return icone_;
    }

    QStyle::StandardPixmap quelle_;
    QIcon icone_;
    bool lue_ = false;
};

// The application's style, except that a menu bar's overflow button gets its
// icon only if it is ever drawn: the style reads it from a PNG, and the first
// PNG a program reads loads every image format plugin. The board's menu bar
// never overflows, so the button never shows.
class StyleDesBarresDeMenus final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap quelle, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        if (quelle == SP_ToolBarHorizontalExtensionButton && !option)
            return QIcon(new IconeALaDemande(quelle));
        return QProxyStyle::standardIcon(quelle, option, widget);
    }
};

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

void preparerApplication(QApplication& application)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.laverlume.verlume"));
    // The board's menu bar stays in the board, on every desktop: a global menu
    // would take it out of the window and change its size. Qt no longer asks
    // the session bus for a global menu either, a call that waits for the bus
    // (or, with no bus, starts a program to look for one) before the first frame.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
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

IconesDeDebordementALaDemande::IconesDeDebordementALaDemande() : style_(QApplication::style()->name())
{
    QApplication::setStyle(new StyleDesBarresDeMenus(QStyleFactory::create(style_)));
}

// The same style again, with nothing between it and every painting: a style
// in between would cost each move its forwarding.
IconesDeDebordementALaDemande::~IconesDeDebordementALaDemande()
{
    QApplication::setStyle(QStyleFactory::create(style_));
}

QString titreApplication(const QString& cheminProgramme)
{
    const QString nom = QFileInfo(cheminProgramme).fileName().section(QLatin1Char('.'), 0, 0);
    return nom.left(1) + nom.mid(1).toLower();
}

bool surWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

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
    centrerALaPremiereApparition(boite);
    if (surWayland())
        garderLeClavier(boite);
    boite.exec();
}

} // namespace ui
