#include "server/Tutar.h"

#include <cmath>

namespace Tutar {

qint64 kurusSayisi(double tutar)
{
    if (!std::isfinite(tutar))
        return 0;
    // 15 significant digits first: 1.005 is 100.49999999999999 cents in binary.
    const double yuz = QString::number(tutar * 100.0, 'g', 15).toDouble();
    return qint64(std::round(yuz)); // std::round: halves away from zero
}

double kurus(double tutar) { return double(kurusSayisi(tutar)) / 100.0; }

int karsilastir(double a, double b)
{
    const qint64 x = kurusSayisi(a), y = kurusSayisi(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace Tutar
