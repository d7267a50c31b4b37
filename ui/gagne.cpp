/*
 * Builds the frameless result window but leaves its costly dressing to the first polish; its
 * button closes it.
 */
#include "gagne.h"
#include "ui_gagne.h"

#include "finition_differee.h"
#include "images.h"
#include "placement.h"
#include "polices.h"

Tformresultat* formresultat = nullptr;

Tformresultat::Tformresultat(QWidget* parent)
    : QWidget(parent), formulaire(std::make_unique<Ui::Tformresultat>())
{
    formulaire->setupUi(this);
    // After setupUi, because it freezes the window at the size it has now.
    ui::sansCadre(*this);
    // Fonts, text sizes and the picture wait for the first showing, after a win.
    ui::finirAuPremierPolissage(*this, [this] {
        ui::appliquerPolices(*this);
        ui::poserImage(*formulaire->Image1, QStringLiteral("resultat"));
    });
    // Owned by the window, and deletes itself once the placement is settled.
    new ui::PlacementInitial(*this);
    formulaire->Button1->setFocus();
    connect(formulaire->Button1, &QPushButton::clicked, this, &Tformresultat::Button1Click);
}

Tformresultat::~Tformresultat() = default;

void Tformresultat::Button1Click() { close(); }
