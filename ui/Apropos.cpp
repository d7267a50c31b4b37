#include "Apropos.h"
#include "ui_Apropos.h"

#include "finition_differee.h"
#include "images.h"
#include "placement.h"
#include "polices.h"

TApropo* Apropo = nullptr;

TApropo::TApropo(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TApropo>())
{
    ui->setupUi(this);
    ui::sansCadre(*this);
    // Fonts, text sizes and pictures wait for the first showing, from the menu.
    ui::finirAuPremierPolissage(*this, [this] {
        ui::appliquerPolices(*this);
        ui::poserImage(*ui->Image1, QStringLiteral("apropos"));
        ui::poserImage(*ui->Image2, QStringLiteral("petit_bocal"));
    });
    new ui::PlacementInitial(*this);
    ui->commande1->setFocus();
    connect(ui->commande1, &QPushButton::clicked, this, &TApropo::commande1Click);
}

TApropo::~TApropo() = default;

void TApropo::commande1Click() { close(); }
