#include "icones_de_debordement.h"

#include <QApplication>
#include <QIconEngine>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

namespace ui {

namespace {

// The size QIcon::pixmap hands an engine's scaledPixmap in the icon's own
// units: Qt 6.4 gives it in device pixels, Qt 6.8 in logical pixels.
QSize tailleLogique(const QSize& taille, qreal echelle)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(echelle);
    return taille;
#else
    return taille / echelle;
#endif
}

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
        return vraie().pixmap(tailleLogique(taille, echelle), echelle, mode, etat);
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

} // namespace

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

} // namespace ui
