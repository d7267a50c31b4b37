#pragma once

#include <QWidget>

#include <memory>

namespace Ui { class Tformresultat; }

// The result window shown after a win; "O K" hides it. Its caption is the
// form's name: screen readers call it by its message, "C'est gagné".
class Tformresultat final : public QWidget {
    Q_OBJECT

public:
    explicit Tformresultat(QWidget* parent = nullptr);
    ~Tformresultat() override;

private:
    void Button1Click();

    std::unique_ptr<Ui::Tformresultat> formulaire;  // the window's Designer layout
};

extern Tformresultat* formresultat;
