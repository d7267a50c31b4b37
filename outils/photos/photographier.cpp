// Saves a PNG of everything the game shows, as QWidget::grab() draws it: the
// four windows, the board after each move of the winning line, the win
// message and the result window the win opens.
//     photographier FOLDER
// outils/photographier runs it at several scales and platforms.

#if __has_include("application.h")
#include "application.h"
#else
#include "commun.h" // the game's set-up before it had a module of its own
#endif
#include "outils_fenetres.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <cstdio>

namespace {

class Album {
public:
    explicit Album(const QString& dossier) : dossier_(dossier) {}

    void ranger(const QImage& image, const QString& nom)
    {
        const QString chemin = dossier_.filePath(nom + QStringLiteral(".png"));
        if (!image.save(chemin)) {
            std::fprintf(stderr, "photographier: could not write %s\n", qPrintable(chemin));
            complet_ = false;
        }
    }

    bool complet() const { return complet_; }

private:
    QDir dossier_;
    bool complet_ = true;
};

QImage photo(QWidget& fenetre)
{
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre))
        std::fprintf(stderr, "photographier: %s was never exposed\n", qPrintable(fenetre.objectName()));
    QCoreApplication::sendPostedEvents();
    return fenetre.grab().toImage();
}

void photographierLesFenetres(Fenetres& fenetres, Album& album)
{
    for (QWidget* fenetre : {static_cast<QWidget*>(&fenetres.principale), static_cast<QWidget*>(&fenetres.aide),
                             static_cast<QWidget*>(&fenetres.apropos), static_cast<QWidget*>(&fenetres.resultat)}) {
        album.ranger(photo(*fenetre), QStringLiteral("fenetre-") + fenetre->objectName());
        if (fenetre != &fenetres.principale)
            fenetre->hide();
    }
}

QString nomDuCoup(std::size_t numero, const Etape& etape)
{
    return QStringLiteral("coup-%1-%2").arg(numero).arg(QLatin1String(etape.coup.bouton));
}

void photographierLaPartie(Fenetres& fenetres, Album& album)
{
    std::size_t numero = 0;
    for (const Etape& etape : jusquAuCoupGagnant) {
        if (!cliquerLesCoups(fenetres.principale, {&etape, 1}).ok())
            album.ranger(QImage(), QStringLiteral("bouton-") + QLatin1String(etape.coup.bouton));
        album.ranger(photo(fenetres.principale), nomDuCoup(++numero, etape));
    }
    ReponseAuMessage reponse([&](QMessageBox& boite) {
        album.ranger(boite.grab().toImage(), QStringLiteral("message-de-victoire"));
        cliquerOk(boite);
    });
    if (!cliquerLesCoups(fenetres.principale, {&coupGagnant, 1}).ok() || !reponse.vu().ok())
        album.ranger(QImage(), QStringLiteral("message-de-victoire"));
    album.ranger(photo(fenetres.principale), nomDuCoup(++numero, coupGagnant));
    album.ranger(photo(fenetres.resultat), QStringLiteral("resultat-apres-victoire"));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: photographier FOLDER\n", stderr);
        return 2;
    }
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    Album album(QString::fromLocal8Bit(argv[1]));
    ui::preparerApplication(application);
    Fenetres fenetres;
    photographierLesFenetres(fenetres, album);
    photographierLaPartie(fenetres, album);
    return album.complet() ? 0 : 1;
}
