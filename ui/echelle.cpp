#include "echelle.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace ui {

qreal reductionDeLEchelle()
{
    qreal plusGrand = 0.0;
    for (const QScreen* ecran : QGuiApplication::screens())
        plusGrand = std::max(plusGrand, ecran->devicePixelRatio());
    return plusGrand > plusGrandRatio ? plusGrandRatio / plusGrand : 1.0;
}

} // namespace ui
