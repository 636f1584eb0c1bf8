#include "app/Oturum.h"
#include "app/TMusteriSecimi.h"
#include "app/TfrmGirisEkrani.h"
#include "app/TfrmUserPasswordChange.h"
#include "app/session/TDataListeModul.h"
#include "app/session/TProgramUser.h"

bool oturumAc(QWidget *anaPencere, TProperties &ayarlar, TDataListeModul &dm, TProgramUser &kullanici,
              TSifreKasasi &kasa, TMusteriSecimi &secim)
{
    bool sifreZorunlu = false;
    {
        TfrmGirisEkrani giris(ayarlar, dm, kullanici, kasa, anaPencere);
        giris.exec();
        if (!giris.girisKabul())
            return false;
        sifreZorunlu = giris.sifreDegisimZorunlu();
    }
    if (sifreZorunlu) {
        TfrmUserPasswordChange degistir(dm.dbSirket(), kullanici, anaPencere);
        degistir.Zorunlu = true;
        degistir.exec();
    }
    if (kullanici.temsilciMi() && !secim.ilkSecim())
        return false;
    dm.varlikBaslat();
    return true;
}
