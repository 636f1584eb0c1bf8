/*
 * Holds the main window's toolbars, tool buttons, shortcut keys and timers as static tables of
 * member pointers into TfrmListeMain. Each table is built once on first call and returned by
 * reference for the window to walk. An entry gives an object name, the member the window fills
 * and, where present, the slot to connect. The button table lists buttons in the order they stand
 * on their bar, so reordering entries reorders the bar.
 */
#include "app/AnaPencereAraclari.h"
#include "app/AnaPencereMetinleri.h"
#include "app/TfrmListeMain.h"

const std::vector<TAracCubugu> &anaPencereCubuklari()
{
    using F = TfrmListeMain;
    // Each bar has a name, a member, an icon size in pixels and a button style. Only tbrMain uses
    // 32 px icons with the caption under them.
    static const std::vector<TAracCubugu> t{
        {"tbrMain", &F::tbrMain, 32, Qt::ToolButtonTextUnderIcon},
        {"RzToolbar1", &F::RzToolbar1, 18, Qt::ToolButtonTextBesideIcon},
        {"RzToolbar2", &F::RzToolbar2, 18, Qt::ToolButtonIconOnly},
        {"RzToolbar3", &F::RzToolbar3, 18, Qt::ToolButtonIconOnly},
        {"RzToolbar4", &F::RzToolbar4, 18, Qt::ToolButtonIconOnly},
        {"RzToolbar8", &F::RzToolbar8, 16, Qt::ToolButtonIconOnly},
    };
    return t;
}

const std::vector<TAracDugmesi> &anaPencereDugmeleri()
{
    using F = TfrmListeMain;
    using S = TAnaSimge;
    // This fills whichever of caption or hint a button leaves unused. It is read only while the
    // static table is first built.
    const QString yok;
    // The eighth field marks page buttons, and the ninth hides a button until the session or
    // company settings show it. Only the twelve tbrMain entries before btnIstekSikayet are page
    // buttons. The smaller bars carry hints instead of captions.
    static const std::vector<TAracDugmesi> t{
        {"btnArama", &F::tbrMain, metin::Arama, yok, S::Arama, &F::btnArama, &F::btnAramaClick, true},
        {"btnSepet", &F::tbrMain, metin::Sepet, yok, S::Sepet, &F::btnSepet, &F::btnSepetClick, true},
        {"btnSiparis", &F::tbrMain, metin::Siparis, yok, S::Siparis, &F::btnSiparis, &F::btnSiparisClick, true},
        {"btnStok", &F::tbrMain, metin::Stok, yok, S::Stok, &F::btnStok, &F::btnStokClick, true},
        {"btnFinans", &F::tbrMain, metin::Finans, yok, S::Finans, &F::btnFinans, &F::btnFinansClick, true},
        {"btnSanalPos", &F::tbrMain, metin::SanalPos, yok, S::SanalPos, &F::btnSanalPos, &F::btnSanalPosClick, true,
         true},
        {"btnKatalog", &F::tbrMain, metin::Kataloglar, yok, S::Katalog, &F::btnKatalog, &F::btnKatalogClick, true},
        {"btnTaccat", &F::tbrMain, metin::Repxpert, yok, S::Repxpert, &F::btnTaccat, &F::btnTaccatClick, true, true},
        {"btnKampanya", &F::tbrMain, metin::Kampanya, yok, S::Kampanya, &F::btnKampanya, &F::btnKampanyaClick, true,
         true},
        {"btnOemFiyatlar", &F::tbrMain, metin::OemFiyatlar, yok, S::OemFiyat, &F::btnOemFiyatlar,
         &F::btnOemFiyatlarClick, true, true},
        {"btnPlasiyer", &F::tbrMain, metin::Plasiyer, yok, S::Plasiyer, &F::btnPlasiyer, &F::btnPlasiyerClick, true,
         true},
        {"btnSatisDestek", &F::tbrMain, metin::SatisDestek, yok, S::SatisDestek, &F::btnSatisDestek,
         &F::btnSatisDestekClick, true, true},
        {"btnIstekSikayet", &F::tbrMain, metin::IstekOneri, yok, S::IstekOneri, &F::btnIstekSikayet,
         &F::btnIstekSikayetClick},
        {"btnTakipDenetle", &F::RzToolbar1, metin::TakipListesiDenetle, yok, S::TakipDenetle, &F::btnTakipDenetle,
         &F::btnTakipDenetleClick},
        {"btnVade", &F::RzToolbar2, yok, metin::OrtalamaVadeHesabi, S::Vade, &F::btnVade, &F::btnVadeClick},
        {"RzToolButton1", &F::RzToolbar2, yok, metin::KisayolTuslari, S::Kisayol, &F::RzToolButton1,
         &F::RzToolButton1Click},
        {"btnPasswordChange", &F::RzToolbar3, yok, metin::SifreDegistir, S::Sifre, &F::btnPasswordChange,
         &F::btnPasswordChangeClick},
        {"btnRemoteDesktop", &F::RzToolbar3, yok, metin::UzaktanYardim, S::UzakYardim, &F::btnRemoteDesktop,
         &F::btnRemoteDesktopClick},
        {"btnHelp", &F::RzToolbar4, yok, metin::ZeqYazilim, S::Yardim, &F::btnHelp, &F::btnHelpClick},
    };
    // The same vector is returned on every call.
    return t;
}

const std::vector<TKisayol> &anaPencereKisayollari()
{
    using F = TfrmListeMain;
    // Four keys have no slot here. ackHizliArama and actSepet reuse btnAramaClick and
    // btnSepetClick, so the key and the button run the same code.
    static const std::vector<TKisayol> t{
        {"ackCariSecim", &F::ackCariSecim, QKeySequence(Qt::CTRL | Qt::Key_1)},
        {"ackMusteriSepetSecim", &F::ackMusteriSepetSecim, QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"ackSepetSecim", &F::ackSepetSecim, QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"ackTumSepetSecim", &F::ackTumSepetSecim, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"actTemizle", &F::actTemizle, QKeySequence(Qt::Key_F3), &F::actTemizleClick},
        {"actIskonto", &F::actIskonto, QKeySequence(Qt::Key_F12), &F::actIskontoClick},
        {"ackHizliArama", &F::ackHizliArama, QKeySequence(Qt::CTRL | Qt::Key_F), &F::btnAramaClick},
        {"actSepet", &F::actSepet, QKeySequence(Qt::CTRL | Qt::Key_S), &F::btnSepetClick},
        {"actResim", &F::actResim, QKeySequence(Qt::CTRL | Qt::Key_R), &F::actResimClick},
        {"actHesapMakinasi", &F::actHesapMakinasi, QKeySequence(Qt::CTRL | Qt::Key_H), &F::actHesapMakinasiClick},
        {"actFooter", &F::actFooter, QKeySequence(Qt::Key_F11), &F::actFooterClick},
    };
    return t;
}

const std::vector<TZamanlayici> &anaPencereZamanlayicilari()
{
    using F = TfrmListeMain;
    // Intervals are in milliseconds: 7200000 is two hours, 242000 is 242 seconds and 300000 is
    // five minutes. 60000 is the one-minute order approval poll, 30000 is 30 seconds, 10000 is 10
    // seconds and 1000 is one second.
    static const std::vector<TZamanlayici> t{
        {"tmrTakipListesi", &F::tmrTakipListesi, 7200000, &F::tmrTakipListesiTimer},
        {"tmrReklam", &F::tmrReklam, 242000, &F::tmrReklamTimer},
        {"tmrReklam2", &F::tmrReklam2, 300000, &F::tmrReklam2Timer},
        {"tmrSiparisOnay", &F::tmrSiparisOnay, 60000, &F::tmrSiparisOnayTimer},
        {"tmrYuruyenYazi", &F::tmrYuruyenYazi, 30000, &F::tmrYuruyenYaziTimer},
        {"tmrBanner", &F::tmrBanner, 10000, &F::tmrBannerTimer}, // the company's period once read
        {"tmrFooter", &F::tmrFooter, 10000, &F::tmrFooterTimer},
        {"tmrAktif", &F::tmrAktif, 1000, &F::tmrAktifTimer},
    };
    // The returned table is static, so the window must not expect its entries to change between
    // calls.
    return t;
}
