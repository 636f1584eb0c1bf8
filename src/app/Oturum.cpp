/*
 * The login window lives on the stack and is destroyed on return, so only the two flags read
 * before that survive.
 */
#include "app/Oturum.h"
#include "app/TfrmGirisEkrani.h"

TGirisSonucu girisPenceresiniAc(QWidget *anaPencere, TProperties &ayarlar, TDataListeModul &dm,
                               TProgramUser &kullanici, TSifreKasasi &kasa)
{
    TfrmGirisEkrani giris(ayarlar, dm, kullanici, kasa, anaPencere);
    giris.exec();
    return {giris.girisKabul(), giris.sifreDegisimZorunlu()};
}
