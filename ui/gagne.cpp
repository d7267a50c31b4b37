#include "gagne.h"
#include "ui_gagne.h"

#include "finition_differee.h"
#include "images.h"
#include "placement.h"
#include "polices.h"

Tformresultat* formresultat = nullptr;

Tformresultat::Tformresultat(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Tformresultat>())
{
    ui->setupUi(this);
    ui::sansCadre(*this);
    // Fonts, text sizes and the picture wait for the first showing, after a win.
    ui::finirAuPremierPolissage(*this, [this] {
        ui::appliquerPolices(*this);
        ui::poserImage(*ui->Image1, QStringLiteral("resultat"));
    });
    new ui::PlacementInitial(*this);
    ui->Button1->setFocus();
    connect(ui->Button1, &QPushButton::clicked, this, &Tformresultat::Button1Click);
}

Tformresultat::~Tformresultat() = default;

void Tformresultat::Button1Click() { close(); }
