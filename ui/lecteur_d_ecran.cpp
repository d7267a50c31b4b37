/*
 * Turns Qt's accessibility activation notices into a callback held by a child of the owner, whose
 * destruction ends the watch.
 */
#include "lecteur_d_ecran.h"

#include <QAccessible>
#include <QObject>

namespace ui {

namespace {

class ArriveeDUnLecteur final : public QObject, public QAccessible::ActivationObserver {
public:
    ArriveeDUnLecteur(QObject& proprietaire, std::function<void()> travail)
        : QObject(&proprietaire), travail_(std::move(travail))
    {
        // Only later changes are reported: a caller must check for itself whether a reader is
        // already listening.
        QAccessible::installActivationObserver(this);
    }
    ~ArriveeDUnLecteur() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool actif) override
    {
        if (actif)
            travail_();
    }

private:
    std::function<void()> travail_;
};

} // namespace

void quandUnLecteurEcoute(QObject& proprietaire, std::function<void()> travail)
{
    new ArriveeDUnLecteur(proprietaire, std::move(travail));
}

} // namespace ui
