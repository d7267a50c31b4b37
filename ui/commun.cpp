#include "commun.h"
#include "accessibilite.h"
#include "image_brute.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmapCache>
#include <QResource>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <mutex>


namespace ui {

namespace {

struct Substitut {
    const char* famille;   // as named in the layouts
    const char* substitut; // embedded free font drawn in its place
};

constexpr Substitut substituts[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Elephant", "URW Bookman"},
    {"Accord Heavy SF", "Nimbus Sans"},
};

constexpr const char* policesEmbarquees[] = {
    ":/polices/LiberationSans-Regular.ttf",
    ":/polices/LiberationSans-Bold.ttf",
    ":/polices/URWBookman-DemiItalic.otf",
    ":/polices/NimbusSans-BoldItalic.otf",
};

// Debian's rendering settings, written out so that every machine draws the
// same pixels whatever its own font configuration says.
constexpr char reglagesDeRendu[] = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
</fontconfig>)";

// Every text of the game is drawn with its embedded fonts. A font
// configuration holding only them spares reading the system's configuration
// and its font caches, and matching every system font again each time a
// window asks for a new font (16 of them before the first frame).
void garderSeulementLesPolicesEmbarquees()
{
    FcConfig* configuration = FcConfigCreate();
    if (!configuration)
        return;
    const bool prete = FcConfigParseAndLoadFromMemory(
                           configuration, reinterpret_cast<const FcChar8*>(reglagesDeRendu), FcTrue)
        && FcConfigSetCurrent(configuration);
    // fontconfig holds its own reference to the current configuration. Should
    // anything fail, Qt falls back on the system's configuration.
    FcConfigDestroy(configuration);
    if (!prete)
        qWarning("verlume: fontconfig refused the game's font configuration");
}

void enregistrerLesPolices()
{
    garderSeulementLesPolicesEmbarquees();
    // Read in place: the fonts are embedded uncompressed, and a copy on the
    // heap would only double them in memory.
    for (const char* police : policesEmbarquees) {
        const QResource fichier(QString::fromLatin1(police));
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(fichier.data()), qsizetype(fichier.size())));
    }
    for (const Substitut& s : substituts)
        QFont::insertSubstitution(QString::fromLatin1(s.famille), QString::fromLatin1(s.substitut));
}

// Once a process: a second font configuration would lose the fonts added to
// the first, and Qt would register every embedded font twice.
void preparerPolices()
{
    static std::once_flag faite;
    std::call_once(faite, enregistrerLesPolices);
}

QString substitutDe(const QString& famille)
{
    for (const Substitut& s : substituts) {
        if (famille == QLatin1String(s.famille))
            return QString::fromLatin1(s.substitut);
    }
    return famille;
}

// The embedded family is named at once: a layout family is unknown to the
// font database, and Qt would ask fontconfig for its fallbacks before it
// tries the substitute.
QFont policeEnPixels(QFont police, int pixels)
{
    const QString famille = police.families().value(0);
    police.setFamilies({substitutDe(famille)});
    police.setPixelSize(pixels);
    // Elephant only comes heavy: draw its substitute at its heavy weight too.
    if (famille == QLatin1String("Elephant"))
        police.setWeight(QFont::DemiBold);
    return police;
}

bool estUnTexte(const QLabel& etiquette)
{
    return etiquette.frameShape() == QFrame::NoFrame && !etiquette.text().isEmpty();
}

QString sourceDImage(const QString& nom, qreal ratio)
{
    if (ratio > 1.0) {
        for (const char* suffixe : {"@4x", "@2x"}) {
            const QString haute = QStringLiteral(":/images/%1%2.png").arg(nom, QLatin1String(suffixe));
            if (QFileInfo::exists(haute))
                return haute;
        }
    }
    return QStringLiteral(":/images/%1.png").arg(nom);
}

// The picture prepared at build time for this box when there is one (same
// pixels), else the source decoded and scaled now.
QPixmap imageALaTaille(const QString& nom, qreal ratio, QSize pixels)
{
    const QString source = sourceDImage(nom, ratio);
    const QResource prete(QStringLiteral(":/images/pretes/")
                          + nomImageBrute(QFileInfo(source).completeBaseName(), pixels));
    if (prete.isValid()) {
        QImage image = depuisImageBrute(prete.uncompressedData(), pixels);
        if (!image.isNull())
            return QPixmap::fromImage(std::move(image));
    }
    return QPixmap(source).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QRect rectangleCentre(const QRect& ecran, const QSize& taille)
{
    return QRect(ecran.x() + (ecran.width() - taille.width()) / 2,
                 ecran.y() + (ecran.height() - taille.height()) / 2, taille.width(), taille.height());
}

// Places a top-level window once: centred at its first showing, then again
// as soon as the window manager has framed it and its outer size is known
// (the frame arrives a few milliseconds after the window is mapped).
class PlacementInitial final : public QObject {
public:
    PlacementInitial(QWidget& fenetre, std::optional<QSize> tailleExterieure)
        : QObject(&fenetre), fenetre_(fenetre), tailleExterieure_(tailleExterieure)
    {
        setObjectName(QStringLiteral("placementInitial"));
        fenetre.installEventFilter(this);
        attente_.setInterval(10);
        connect(&attente_, &QTimer::timeout, this, &PlacementInitial::guetterLeCadre);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (objet == &fenetre_ && evenement->type() == QEvent::Show && !montree_) {
            montree_ = true;
            placer();
            attente_.start();
        }
        return false;
    }

private:
    void guetterLeCadre()
    {
        // While the window manager reparents the window, the margins Qt reports
        // may be partial or even negative: wait until they hold still.
        const QMargins m = marges();
        const bool plausible = !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0
                               && m.bottom() >= 0;
        const bool cadreConnu = plausible && m == dernieresMarges_;
        dernieresMarges_ = m;
        if (cadreConnu)
            placer();
        // Without a window manager no frame ever comes: give up after three seconds.
        if (cadreConnu || ++essais_ > 300) {
            attente_.stop();
            deleteLater(); // placed for good: later showings keep the place
        }
    }

    // Asked of the window system each time: the widget's own copy of the
    // frame is only refreshed by later moves and resizes.
    QMargins marges() const
    {
        const QWindow* fenetre = fenetre_.windowHandle();
        return fenetre ? fenetre->frameMargins() : QMargins();
    }

    void placer()
    {
        const QMargins m = marges();
        const QSize cadre(m.left() + m.right(), m.top() + m.bottom());
        if (tailleExterieure_)
            fenetre_.resize(*tailleExterieure_ - cadre);
        const QScreen* ecran = fenetre_.screen();
        if (!ecran)
            return;
        const QPoint coin = rectangleCentre(ecran->geometry(), fenetre_.size() + cadre).topLeft();
        if (m.isNull())
            fenetre_.move(coin); // not framed yet: the window is placed as it is
        else
            fenetre_.windowHandle()->setFramePosition(coin);
    }

    QWidget& fenetre_;
    std::optional<QSize> tailleExterieure_;
    QTimer attente_;
    QMargins dernieresMarges_;
    int essais_ = 0;
    bool montree_ = false;
};

// Text boxes take plain letters before any shortcut sees them; the Q key
// alone must reach the Quit shortcut from every window, the help text included.
class RaccourciQ final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::ShortcutOverride)
            return false;
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        return touche->key() == Qt::Key_Q && touche->modifiers() == Qt::NoModifier;
    }
};

} // namespace

void preparerApplication(QApplication& application)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.laverlume.verlume"));
    application.installEventFilter(new RaccourciQ(&application));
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

    // Title bars and window switchers show at most 64 px; the larger sizes are
    // for the desktop theme, installed apart, and would all be decoded and
    // sent to the window manager with each window.
    QIcon icone;
    for (const int cote : {32, 48, 64}) {
        const QString nom = cote == 32 ? QStringLiteral("icone") : QStringLiteral("icone-%1").arg(cote);
        icone.addPixmap(imageALaTaille(nom, 1.0, QSize(cote, cote)));
    }
    application.setWindowIcon(icone);
}

void appliquerPolices(QWidget& racine)
{
    QList<QWidget*> widgets{&racine};
    widgets += racine.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QVariant pixels = widget->property("taillePixels");
        if (pixels.isValid())
            widget->setFont(policeEnPixels(widget->font(), pixels.toInt()));
    }
    for (QLabel* etiquette : racine.findChildren<QLabel*>()) {
        if (estUnTexte(*etiquette))
            ajusterAuTexte(*etiquette);
    }
}

void ajusterAuTexte(QLabel& etiquette)
{
    QSize taille = etiquette.sizeHint();
    // Italic glyphs may lean past their advance: widen the box so none is clipped.
    const QString texte = etiquette.text();
    if (!texte.isEmpty()) {
        const QFontMetrics mesures(etiquette.font());
        const int debord = std::max(0, -mesures.rightBearing(texte.back()));
        taille.rwidth() += debord;
    }
    etiquette.resize(taille);
}

void poserImage(QLabel& boite, const QString& nom)
{
    const qreal ratio = boite.devicePixelRatioF();
    // Rounded, not raised: at 1.25 a picture wider than its box by a fraction
    // of a pixel is clipped by QLabel, then redrawn blurred.
    const QSize pixels = boite.size() * ratio;
    const QString cle = QStringLiteral("%1/%2x%3").arg(nom).arg(pixels.width()).arg(pixels.height());
    QPixmap image;
    if (!QPixmapCache::find(cle, &image)) {
        image = imageALaTaille(nom, ratio, pixels);
        QPixmapCache::insert(cle, image);
    }
    image.setDevicePixelRatio(ratio);
    boite.setPixmap(image);
}

void montrer(QWidget& fenetre)
{
    fenetre.show();
    if (fenetre.isMinimized())
        return;
    fenetre.raise();
    fenetre.activateWindow();
}

void centrerALaPremiereApparition(QWidget& fenetre, std::optional<QSize> tailleExterieure)
{
    new PlacementInitial(fenetre, tailleExterieure);
}

bool placementTermine(const QWidget& fenetre)
{
    return !fenetre.findChild<QObject*>(QStringLiteral("placementInitial"), Qt::FindDirectChildrenOnly);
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
