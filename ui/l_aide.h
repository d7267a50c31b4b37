#pragma once

#include <QWidget>

#include <memory>

namespace Ui { class Tlaide; }

// The help window with the worked solution, in a text box the player may edit.
class Tlaide final : public QWidget {
    Q_OBJECT

public:
    explicit Tlaide(QWidget* parent = nullptr);
    ~Tlaide() override;

private:
    std::unique_ptr<Ui::Tlaide> formulaire;  // the window's Designer layout
};

extern Tlaide* laide;
