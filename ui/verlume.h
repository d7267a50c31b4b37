#pragma once

#include "affichage.h"
#include "barre_de_titre.h"

#include <QHash>
#include <QMainWindow>
#include <QSize>
#include <QString>

#include <array>
#include <memory>

class QLabel;
namespace Ui { class Tla_verlume; }
namespace ui { class Annonce; }

// The game board: jars, level bars, counts, the six moves and the menu.
// It is also the display the rules draw on.
class Tla_verlume final : public QMainWindow, public jeu::Affichage {
    Q_OBJECT

public:
    // `systeme`: the window system Qt opened, and who draws the title bars,
    // those of its win message included.
    explicit Tla_verlume(ui::SystemeDeFenetres systeme = {}, QWidget* parent = nullptr);
    ~Tla_verlume() override;

    void ecrireEtiquette(jeu::Etiquette etiquette, const std::string& texte) override;
    void montrerBarre(int numeroImage, bool visible) override;
    void afficherMessage(const std::string& texte) override;
    void montrerResultat() override;

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    void FormCreate();
    void le1versle2Click();
    void le1versle3Click();
    void le2versle1Click();
    void le2versle3Click();
    void le3versle1Click();
    void le3versle2Click();
    void imagesdu1Click();
    void imagesdu2Click();
    void imagesdu3Click();
    void QuitterClick();
    void Rinitialiserlejeu1Click();
    void aideClick();
    void Apropos1Click();

    void poserLesImages();
    void donnerTailleClient();
    void connecter();
    QLabel* etiquette(jeu::Etiquette etiquette) const;
    void puisAnnoncer(void (*etape)(jeu::Affichage&));

    std::unique_ptr<Ui::Tla_verlume> formulaire;  // the window's Designer layout
    std::array<QLabel*, 20> imagesDesBarres_{}; // indexed by picture number, 4..19 used
    std::array<QHash<QString, QSize>, 6> taillesDesTextes_; // indexed by jeu::Etiquette
    ui::Annonce* annonce_ = nullptr; // says the counts to screen readers
    ui::SystemeDeFenetres systeme_;
};

extern Tla_verlume* la_verlume;
