#include "polices.h"
#include "polices_embarquees.h"

#include <QFontDatabase>
#include <QLabel>
#include <QResource>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace ui {

namespace {

struct Substitut {
    const char* famille;   // as named in the layouts
    const char* substitut; // embedded free font drawn in its place
};

constexpr Substitut substituts[] = {
    {"MS Sans Serif", "Verlume Sans"},
    {"Elephant", "URW Bookman"},
    {"Accord Heavy SF", "Nimbus Sans"},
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
        qWarning("verlume : fontconfig a refusé la configuration des polices du jeu");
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

QString substitutDe(const QString& famille)
{
    for (const Substitut& s : substituts) {
        if (famille == QLatin1String(s.famille))
            return QString::fromLatin1(s.substitut);
    }
    return famille;
}

bool estUnTexte(const QLabel& etiquette)
{
    return etiquette.frameShape() == QFrame::NoFrame && !etiquette.text().isEmpty();
}

} // namespace

// Once a process: a second font configuration would lose the fonts added to
// the first, and Qt would register every embedded font twice.
void preparerPolices()
{
    static std::once_flag faite;
    std::call_once(faite, enregistrerLesPolices);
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

} // namespace ui
