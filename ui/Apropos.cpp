/*
 * Builds the About window's layout and button connection at construction, and hands the fonts and
 * pictures to a callback run later; the button closes the window.
 */
#include "Apropos.h"
#include "ui_Apropos.h"

#include "finition_differee.h"
#include "images.h"
#include "placement.h"
#include "polices.h"

TApropo* Apropo = nullptr;

TApropo::TApropo(QWidget* parent) : QWidget(parent), formulaire(std::make_unique<Ui::TApropo>())
{
    formulaire->setupUi(this);
    ui::sansCadre(*this);
    // Fonts, text sizes and pictures wait for the first showing, from the menu.
    ui::finirAuPremierPolissage(*this, [this] {
        ui::appliquerPolices(*this);
        ui::poserImage(*formulaire->Image1, QStringLiteral("apropos"));
        ui::poserImage(*formulaire->Image2, QStringLiteral("petit_bocal"));
    });
    new ui::PlacementInitial(*this);
    formulaire->commande1->setFocus();
    connect(formulaire->commande1, &QPushButton::clicked, this, &TApropo::commande1Click);
}

// Defined here, where Ui::TApropo is complete: the unique_ptr cannot delete the type the header
// only declares.
TApropo::~TApropo() = default;

void TApropo::commande1Click() { close(); }
