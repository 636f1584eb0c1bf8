/*
 * Keeps running totals of the amounts and of amount times days from baz, so each row holds the
 * average delay and due date up to itself. Deleting a row replays the rest from zero.
 */
#include "finance/VadeHesabi.h"
#include "server/Saat.h"
#include <cmath>

void TVadeHesabi::hesapla(TVadeSatiri &s)
{
    toplam += s.VD_TUTAR;
    s.VD_TOPLAM = toplam;
    // Example: if gunFarki gives 10 for 100 and then 30 for 300, adat goes 1000 then 10000 and
    // toplam 100 then 400, so VD_GUN is 10 then 25.
    adat += double(Saat::gunFarki(baz, s.VD_VADE)) * s.VD_TUTAR;
    // Ties go to the even day (the default rounding mode).
    s.VD_GUN = int(std::nearbyint(adat / toplam));
    s.VD_ORTVADE = baz.addDays(s.VD_GUN);
}

bool TVadeHesabi::ekle(const QDate &vade, double tutar)
{
    if (!(tutar > 0))
        return false;
    TVadeSatiri s;
    s.INC_KEYNO = ++sayac;
    s.VD_VADE = vade;
    s.VD_TUTAR = tutar;
    hesapla(s);
    satirlar.append(s);
    return true;
}

void TVadeHesabi::yenidenHesapla()
{
    toplam = 0;
    adat = 0;
    for (TVadeSatiri &s : satirlar)
        hesapla(s);
}

void TVadeHesabi::sil(int satir)
{
    if (satir < 0 || satir >= satirlar.size())
        return;
    satirlar.removeAt(satir);
    yenidenHesapla();
}

void TVadeHesabi::temizle()
{
    satirlar.clear();
    toplam = 0;
    adat = 0;
}
