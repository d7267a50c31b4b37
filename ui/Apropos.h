#pragma once

#include <QWidget>

#include <memory>

namespace Ui { class TApropo; }

// The About window: the game's name and version; "OK" hides it.
class TApropo final : public QWidget {
    Q_OBJECT

public:
    explicit TApropo(QWidget* parent = nullptr);
    ~TApropo() override;

private:
    void commande1Click();

    std::unique_ptr<Ui::TApropo> formulaire;  // the window's Designer layout
};

extern TApropo* Apropo;
