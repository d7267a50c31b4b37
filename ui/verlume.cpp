#include "verlume.h"
#include "ui_verlume.h"

#include "Apropos.h"
#include "annonce.h"
#include "gagne.h"
#include "icones_de_debordement.h"
#include "images.h"
#include "jeu.h"
#include "l_aide.h"
#include "message_gagne.h"
#include "une_seule_image.h"
#include "placement.h"
#include "polices.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QLayout>

Tla_verlume* la_verlume = nullptr;

namespace {

constexpr QSize tailleClient(819, 570);

} // namespace

Tla_verlume::Tla_verlume(ui::SystemeDeFenetres systeme, QWidget* parent)
    : QMainWindow(parent), formulaire(std::make_unique<Ui::Tla_verlume>()), systeme_(systeme)
{
    const ui::IconesDeDebordementALaDemande iconesDeDebordement;
    formulaire->setupUi(this);
    // Sizeable, with the system menu and the close box but no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui::appliquerPolices(*this);
    imagesDesBarres_ = {nullptr, nullptr, nullptr, nullptr,
               formulaire->Image4, formulaire->Image5, formulaire->Image6, formulaire->Image7, formulaire->Image8,
               formulaire->Image9, formulaire->Image10, formulaire->Image11, formulaire->Image12,
               formulaire->Image13, formulaire->Image14, formulaire->Image15, formulaire->Image16,
               formulaire->Image17, formulaire->Image18, formulaire->Image19};
    poserLesImages();
    donnerTailleClient();
    new ui::PlacementInitial(*this);
    // On the title panel, which has no layout: showing a child of the window
    // itself would make the main window lay itself out again at every move.
    annonce_ = new ui::Annonce(*formulaire->Panel2);
    connecter();
    FormCreate();
}

Tla_verlume::~Tla_verlume() = default;

void Tla_verlume::poserLesImages()
{
    for (QLabel* bocal : {formulaire->Image1, formulaire->Image2, formulaire->Image3})
        ui::poserImage(*bocal, QStringLiteral("bocal"));
    for (int image = 4; image <= 19; ++image) {
        ui::poserImage(*imagesDesBarres_[image], QStringLiteral("barre"));
        // The bar's picture fills its box without transparency: when a bar
        // appears, the jar under it need not be painted first.
        imagesDesBarres_[image]->setAttribute(Qt::WA_OpaquePaintEvent);
    }
}

void Tla_verlume::donnerTailleClient()
{
    // The board's 819 x 570 sits below the menu bar.
    resize(tailleClient);
    layout()->activate();
    resize(size() + tailleClient - centralWidget()->size());
}

void Tla_verlume::connecter()
{
    const auto relier = [this](QPushButton* bouton, void (Tla_verlume::*gestionnaire)()) {
        connect(bouton, &QPushButton::clicked, this, gestionnaire);
        ui::repeindreAvecLeCoup(*bouton);
    };
    relier(formulaire->le1versle2, &Tla_verlume::le1versle2Click);
    relier(formulaire->le1versle3, &Tla_verlume::le1versle3Click);
    relier(formulaire->le2versle1, &Tla_verlume::le2versle1Click);
    relier(formulaire->le2versle3, &Tla_verlume::le2versle3Click);
    relier(formulaire->le3versle1, &Tla_verlume::le3versle1Click);
    relier(formulaire->le3versle2, &Tla_verlume::le3versle2Click);
    // The three hidden buttons never show, so no player clicks them, and the
    // moves refresh the bars without them (jeu::detail::rafraichir, also the
    // body of each jeu::imagesduNClick). They stay as the layout has them: a
    // click on one would run that jar's refresh.
    relier(formulaire->imagesdu1, &Tla_verlume::imagesdu1Click);
    relier(formulaire->imagesdu2, &Tla_verlume::imagesdu2Click);
    relier(formulaire->imagesdu3, &Tla_verlume::imagesdu3Click);
    connect(formulaire->Quitter, &QAction::triggered, this, &Tla_verlume::QuitterClick);
    connect(formulaire->Rinitialiserlejeu1, &QAction::triggered, this, &Tla_verlume::Rinitialiserlejeu1Click);
    connect(formulaire->aide, &QAction::triggered, this, &Tla_verlume::aideClick);
    connect(formulaire->Apropos1, &QAction::triggered, this, &Tla_verlume::Apropos1Click);
}

void Tla_verlume::FormCreate() { jeu::etapesDeDepart(*this); }

// A move or the reset, then the three counts the labels now show, told to
// screen readers: they hear nothing of a label's new text by itself. With no
// screen reader listening there is nobody to tell, and showing the
// notification again would only slow the move down.
void Tla_verlume::puisAnnoncer(void (*etape)(jeu::Affichage&))
{
    etape(*this);
    if (QAccessible::isActive())
        annonce_->annoncer(ui::phraseDesComptes(formulaire->Label6->text(), formulaire->Label7->text(), formulaire->Label8->text()));
}

void Tla_verlume::le1versle2Click() { puisAnnoncer(jeu::le1versle2Click); }
void Tla_verlume::le1versle3Click() { puisAnnoncer(jeu::le1versle3Click); }
void Tla_verlume::le2versle1Click() { puisAnnoncer(jeu::le2versle1Click); }
void Tla_verlume::le2versle3Click() { puisAnnoncer(jeu::le2versle3Click); }
void Tla_verlume::le3versle1Click() { puisAnnoncer(jeu::le3versle1Click); }
void Tla_verlume::le3versle2Click() { puisAnnoncer(jeu::le3versle2Click); }
void Tla_verlume::imagesdu1Click() { jeu::imagesdu1Click(*this); }
void Tla_verlume::imagesdu2Click() { jeu::imagesdu2Click(*this); }
void Tla_verlume::imagesdu3Click() { jeu::imagesdu3Click(*this); }

void Tla_verlume::QuitterClick()
{
    for (QWidget* fenetre : std::initializer_list<QWidget*>{laide, Apropo, formresultat}) {
        if (fenetre)
            fenetre->close();
    }
    QCoreApplication::exit(0);
}

void Tla_verlume::Rinitialiserlejeu1Click() { puisAnnoncer(jeu::reinitialiser); }

void Tla_verlume::aideClick()
{
    if (laide)
        ui::montrer(*laide);
}

void Tla_verlume::Apropos1Click()
{
    if (Apropo)
        ui::montrer(*Apropo);
}

void Tla_verlume::closeEvent(QCloseEvent* evenement)
{
    // Closing the board ends the game, whatever other window is open.
    evenement->accept();
    QCoreApplication::exit(0);
}

QLabel* Tla_verlume::etiquette(jeu::Etiquette etiquette) const
{
    switch (etiquette) {
    case jeu::Etiquette::Label6: return formulaire->Label6;
    case jeu::Etiquette::Label7: return formulaire->Label7;
    case jeu::Etiquette::Label8: return formulaire->Label8;
    case jeu::Etiquette::Label10: return formulaire->Label10;
    case jeu::Etiquette::Label12: return formulaire->Label12;
    case jeu::Etiquette::Label14: return formulaire->Label14;
    }
    return nullptr;
}

void Tla_verlume::ecrireEtiquette(jeu::Etiquette nom, const std::string& texte)
{
    QLabel* cible = etiquette(nom);
    const QString nouveau = QString::fromStdString(texte);
    cible->setText(nouveau);
    // These labels only ever show a few short numbers in a font that never
    // changes: each text is measured once, the later moves reuse its size.
    QHash<QString, QSize>& tailles = taillesDesTextes_.at(static_cast<std::size_t>(nom));
    if (const auto connue = tailles.constFind(nouveau); connue != tailles.cend()) {
        cible->resize(*connue);
        return;
    }
    ui::ajusterAuTexte(*cible);
    tailles.insert(nouveau, cible->size());
}

void Tla_verlume::montrerBarre(int numeroImage, bool visible)
{
    imagesDesBarres_.at(static_cast<std::size_t>(numeroImage))->setVisible(visible);
}

void Tla_verlume::afficherMessage(const std::string& texte)
{
    ui::afficherMessage(QString::fromStdString(texte), *this, systeme_);
}

void Tla_verlume::montrerResultat()
{
    if (formresultat)
        ui::montrer(*formresultat);
}
