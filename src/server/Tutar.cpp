/*
 * Turns amounts into whole cents and does line and discount arithmetic. karsilastir and satir go
 * through kurusSayisi, so every comparison and every line amount is rounded the same way.
 */
#include "server/Tutar.h"

#include <cmath>

namespace Tutar {

qint64 kurusSayisi(double tutar)
{
    // NaN and infinities count as zero cents.
    if (!std::isfinite(tutar))
        return 0;
    // 15 significant digits first: 1.005 is 100.49999999999999 cents in binary.
    const double yuz = QString::number(tutar * 100.0, 'g', 15).toDouble();
    // 1.005 becomes 100.5 after the 15-digit pass and rounds to 101; -1.005 gives -101.
    return qint64(std::round(yuz)); // std::round: halves away from zero
}

double kurus(double tutar) { return double(kurusSayisi(tutar)) / 100.0; }

int karsilastir(double a, double b)
{
    const qint64 x = kurusSayisi(a), y = kurusSayisi(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

double netFiyat(double liste, const TOranlar &oranlar, double cepIsk)
{
    double net = liste;
    for (double o : oranlar)
        net *= 1 - o / 100;
    return net * (1 - cepIsk / 100);
}

TSatirTutari satir(double liste, double net, double miktar, double kdvOrani)
{
    TSatirTutari t;
    t.tutar = kurus(liste * miktar);
    t.netToplam = kurus(net * miktar);
    // VAT is taken from the already rounded net, and the total adds rounded parts. Example: a net
    // of 10.005 rounds to 10.01; VAT at 20% is 2.002, which rounds to 2.00; the total is 12.01.
    t.kdvTutar = kurus(t.netToplam * kdvOrani / 100);
    t.kdvliNetToplam = kurus(t.netToplam + t.kdvTutar);
    return t;
}

std::array<double, 6> altiOran(const TOranlar &oranlar, double cepIsk)
{
    std::array<double, 6> r{};
    for (int i = 0; i < 5; ++i)
        r[std::size_t(i)] = oranlar[std::size_t(i)];
    // Example: a sixth rate of 10, a seventh of 5 and no extra discount give kalan = 0.9 × 0.95 =
    // 0.855, so the sixth rate returned is 14.5.
    const double kalan = (1 - oranlar[5] / 100) * (1 - oranlar[6] / 100) * (1 - cepIsk / 100);
    // Binary noise of an untouched rate (0.999999... of nothing) stays zero.
    const double altinci = (1 - kalan) * 100;
    r[5] = std::abs(altinci) < 1e-12 ? 0.0 : altinci;
    return r;
}

} // namespace Tutar
