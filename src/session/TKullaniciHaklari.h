#pragma once

// What a dealer terminal may see, from TB_CARIYETKI; everything shown when no row exists.
struct TKullaniciHaklari
{
    bool hareketGorme = true;       // page "Cari Hareket"
    bool yaslandirmaGorme = true;   // button "Yaşlandırma Hesapla"
    bool posKullanim = true;        // pages "Sanal Pos İşlem", "Pos Makbuzları"
    bool bekleyenEvrakGorme = true;   // page "Beklemedeki Evrak Listesi"
    bool enCokSatanGorme = true;    // page "En Çok Satan Ürünler"
    bool repxpertGorme = true;      // tool button "Repxpert"; the company setting decides again later
};
