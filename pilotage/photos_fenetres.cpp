/*
 * Takes the four windows through a whole winning game and saves what they draw. The windows are
 * pictured before any move is played, then the winning line is played by clicking the board's own
 * buttons, with a picture after each move. The last move goes apart, because its click opens a
 * message that must be grabbed and answered before the click returns. A failure does not stop the
 * run: it joins a list that bilan() turns into one Constat at the end.
 */
#include "photos_fenetres.h"

#include "fenetres_pilotees.h"

#include <QImage>
#include <QTest>

namespace {

QString nomDuCoup(std::size_t numero, const Etape& etape)
{
    return QStringLiteral("coup-%1-%2").arg(numero).arg(QLatin1String(etape.coup.bouton));
}

} // namespace

Photographe::Photographe(const QString& dossier) : dossier_(dossier) { QDir().mkpath(dossier); }

void Photographe::photographierTout(Fenetres& fenetres)
{
    photographierLesFenetres(fenetres);
    photographierLaPartie(fenetres);
}

Constat Photographe::bilan() const
{
    if (manques_.isEmpty())
        return Constat::vrai();
    return Constat::faux(QStringLiteral("every picture taken and written in %1").arg(dossier_.path()),
                         manques_.join(QStringLiteral("; ")));
}

// Each window shown alone but the board, which stays for the game.
void Photographe::photographierLesFenetres(Fenetres& fenetres)
{
    for (QWidget* fenetre : {static_cast<QWidget*>(&fenetres.principale), static_cast<QWidget*>(&fenetres.aide),
                             static_cast<QWidget*>(&fenetres.apropos), static_cast<QWidget*>(&fenetres.resultat)}) {
        ranger(photo(*fenetre), QStringLiteral("fenetre-") + fenetre->objectName());
        if (fenetre != &fenetres.principale)
            fenetre->hide();
    }
}

void Photographe::photographierLaPartie(Fenetres& fenetres)
{
    // Runs on past the loop: the six moves before the win give coup-1 to coup-6, and the win
    // coup-7-le3versle2.
    std::size_t numero = 0;
    for (const Etape& etape : jusquAuCoupGagnant) {
        if (const Constat clic = cliquerLesCoups(fenetres.principale, {&etape, 1}); !clic.ok())
            manque(clic.explication());
        ranger(photo(fenetres.principale), nomDuCoup(++numero, etape));
    }
    photographierLeMessage(fenetres);
    ranger(photo(fenetres.principale), nomDuCoup(++numero, coupGagnant));
    ranger(photo(fenetres.resultat), QStringLiteral("resultat-apres-victoire"));
}

// The winning move opens the message, modal: it is grabbed and answered
// from within its own event loop.
void Photographe::photographierLeMessage(Fenetres& fenetres)
{
    // Has to exist before the click below, which blocks until the box closes. The grab and the
    // captions come before cliquerOk, which closes it.
    ReponseAuMessage reponse([this](QMessageBox& boite) {
        ranger(boite.grab().toImage(), QStringLiteral("message-de-victoire"));
        for (const QAbstractButton* bouton : boite.buttons())
            boutonsDuMessage_ += bouton->text() + QLatin1Char(';');
        cliquerOk(boite);
    });
    // The box is asked about only if the click took place, so a missing button is reported once.
    if (const Constat clic = cliquerLesCoups(fenetres.principale, {&coupGagnant, 1}); !clic.ok())
        manque(clic.explication());
    else if (const Constat vu = reponse.vu(); !vu.ok())
        manque(vu.explication());
}

QImage Photographe::photo(QWidget& fenetre)
{
    fenetre.show();
    // Grabbed all the same: a window the platform never exposed still draws.
    if (!QTest::qWaitForWindowExposed(&fenetre, attenteMs))
        qWarning("%s was never exposed", qUtf8Printable(decrireFenetre(&fenetre)));
    QCoreApplication::sendPostedEvents();
    return fenetre.grab().toImage();
}

void Photographe::ranger(const QImage& image, const QString& nom)
{
    // QImage picks the format from this suffix. A null image fails to save too, and shows as 0x0
    // in the report.
    const QString chemin = dossier_.filePath(nom + QStringLiteral(".png"));
    if (!image.save(chemin))
        manque(QStringLiteral("%1 not written (%2x%3)").arg(chemin).arg(image.width()).arg(image.height()));
}

void Photographe::manque(const QString& quoi) { manques_ << quoi; }
