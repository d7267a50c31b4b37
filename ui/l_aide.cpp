#include "l_aide.h"
#include "ui_l_aide.h"

#include "finition_differee.h"
#include "placement.h"
#include "polices.h"
#include "raccourci_q.h"

Tlaide* laide = nullptr;

Tlaide::Tlaide(QWidget* parent) : QWidget(parent), formulaire(std::make_unique<Ui::Tlaide>())
{
    formulaire->setupUi(this);
    // Fonts and text sizes wait for the first showing, from the menu.
    ui::finirAuPremierPolissage(*this, [this] { ui::appliquerPolices(*this); });
    // 460 x 540 is the whole window, frame and title bar included.
    new ui::PlacementInitial(*this, QSize(460, 540));
    ui::laisserQAuRaccourci(*formulaire->Memo1);
    formulaire->Memo1->setFocus();
}

Tlaide::~Tlaide() = default;
