/*
 * Tests the TErpOturumu session against the recording fake TKayitliErp. The fake's shared Durum
 * keeps the calls made, each with its operation and values, and can be set to fail a chosen
 * operation. The helpers wrap a new fake in a session and also return its Durum, so a test can
 * still read the calls after the session is gone. The cases cover releasing the kernel on each way
 * out, the factory used by a default-constructed session, recording an order, and failing at a
 * chosen call.
 */
#include "server/KayitliErp.h"
#include <gtest/gtest.h>

namespace {

TErpGiris giris() { return TErpGiris{"DEMO", "NETUSER", "gizli", 3}; }

std::pair<std::unique_ptr<TErpOturumu>, std::shared_ptr<TKayitliErp::Durum>> kayitliOturum(
    const std::function<void(TKayitliErp &)> &hazirla = {})
{
    auto erp = std::make_unique<TKayitliErp>();
    if (hazirla)
        hazirla(*erp);
    // Taken before erp is moved into the session, since the pointer is empty after the move.
    auto durum = erp->durum();
    return {std::make_unique<TErpOturumu>(std::move(erp)), durum};
}

} // namespace

TEST(ErpOturumu, ReleasedOnceOnEveryWayOut)
{
    // Normal end of the window.
    {
        auto [o, d] = kayitliOturum();
        o->ac(giris());
        o.reset();
        EXPECT_EQ(d->cagrilari(TErpIslem::Birak).size(), 1);
    }
    // An error unwinds through the window's work.
    {
        auto [o, d] = kayitliOturum([](TKayitliErp &e) { e.hataVer(TErpIslem::Kaydet, "kilitli"); });
        try {
            // This fake shares d, so the single Birak counted at 454 is the one this session makes
            // while the exception unwinds.
            TErpOturumu oturum(std::make_unique<TKayitliErp>(d));
            oturum.ac(giris());
            oturum.kaydet(oturum.yeniBelge(TErpBelgeTuru::Siparis));
            FAIL() << "kaydet must throw";
        } catch (const TErpHatasi &h) {
            EXPECT_EQ(h.islem(), TErpIslem::Kaydet);
            EXPECT_EQ(h.mesaj(), "kilitli");
        }
        EXPECT_EQ(d->cagrilari(TErpIslem::Birak).size(), 1);
    }
    // The company refused: the kernel exists and is released.
    {
        // The kernel was created before the company failed, so destroying the session still
        // releases it once.
        auto [o, d] = kayitliOturum([](TKayitliErp &e) { e.hataVer(TErpIslem::SirketAc, "Şifre hatalı"); });
        EXPECT_THROW(o->ac(giris()), TErpHatasi);
        EXPECT_FALSE(o->acik());
        o.reset();
        EXPECT_EQ(d->cagrilari(TErpIslem::Birak).size(), 1);
    }
    // No kernel: nothing to release.
    {
        // Kernel creation failed, so there is nothing to release.
        auto [o, d] = kayitliOturum([](TKayitliErp &e) { e.hataVer(TErpIslem::KernelOlustur, "yok"); });
        EXPECT_THROW(o->ac(giris()), TErpHatasi);
        o.reset();
        EXPECT_TRUE(d->cagrilari(TErpIslem::Birak).isEmpty());
    }
    // A release by hand is not repeated by the destructor.
    {
        auto [o, d] = kayitliOturum();
        o->ac(giris());
        o->birak();
        o.reset();
        EXPECT_EQ(d->cagrilari(TErpIslem::Birak).size(), 1);
    }
}

TEST(ErpOturumu, WithoutAnErpTheKernelFailsWithTheSettingsText)
{
    // An empty factory makes a default-constructed session fail at kernel creation with the
    // settings message.
    TErpOturumu::setUretici({});
    TErpOturumu o;
    try {
        o.ac(giris());
        FAIL();
    } catch (const TErpHatasi &h) {
        EXPECT_EQ(h.islem(), TErpIslem::KernelOlustur);
        EXPECT_EQ(h.mesaj(), "NetopenX ayarları bulunamıyor...");
    }

    auto d = std::make_shared<TKayitliErp::Durum>();
    // The factory returns a fake sharing d, so the calls of p can be checked after p is destroyed.
    TErpOturumu::setUretici([d] { return std::make_unique<TKayitliErp>(d); });
    {
        TErpOturumu p;
        p.ac(giris());
    }
    TErpOturumu::setUretici({});
    EXPECT_EQ(d->islemler(), QList<TErpIslem>({TErpIslem::KernelOlustur, TErpIslem::SirketAc, TErpIslem::Birak}));
    EXPECT_EQ(d->cagrilar[1].degerler, QVariantList({"DEMO", "NETUSER", "gizli", 3}));
}

TEST(ErpOturumu, RecordsAnOrderWithItsValuesAndScriptedComputedLines)
{
    auto [o, d] = kayitliOturum();
    TKayitliErp::Durum &durum = *d;
    durum.kosulluHesaplananlar[0] = {{"STHAR_NF", 72.5}, {"KOSULKODU", "K1"}};
    o->ac(giris());
    const int b = o->yeniBelge(TErpBelgeTuru::Siparis);
    // Numbers are the prefix followed by a counter padded to 14 digits, counting up on each call.
    EXPECT_EQ(o->sonrakiNumara(b, "S"), "S00000000000001");
    EXPECT_EQ(o->sonrakiNumara(b, "S"), "S00000000000002");
    // Written as 'fatirs_no' and read as 'FATIRS_NO', so header names are matched regardless of
    // case.
    o->baslikYaz(b, "fatirs_no", "S00000000000002");
    o->fiyatKosullari(b, true);
    const int k = o->yeniKalem(b, "ABC");
    o->kalemYaz(b, k, "STHAR_GCMIK", 4);
    EXPECT_EQ(o->hesaplanmisKalem(b, 0, true).value("STHAR_NF").toDouble(), 72.5);
    // Unscripted: the fields written on that line.
    EXPECT_EQ(o->hesaplanmisKalem(b, 0, false).value("STHAR_GCMIK").toInt(), 4);
    o->kaydet(b);
    EXPECT_EQ(o->baslikOku(b, "FATIRS_NO").toString(), "S00000000000002");

    ASSERT_EQ(durum.belgeler.size(), 1);
    EXPECT_TRUE(durum.belgeler[0].kaydedildi);
    EXPECT_TRUE(durum.belgeler[0].kosullarUygulandi);
    // New document sets option 0 to false, as every caller does.
    const auto secenek = durum.cagrilari(TErpIslem::BelgeSecenegi);
    ASSERT_EQ(secenek.size(), 1);
    EXPECT_EQ(secenek[0].degerler, QVariantList({b, 0, false}));
    EXPECT_EQ(durum.cagrilari(TErpIslem::KalemYaz)[0].degerler, QVariantList({b, k, "STHAR_GCMIK", 4}));
}

TEST(ErpOturumu, AFailureCanBeAskedForAtAnyCallOfAnOperation)
{
    struct Durum
    {
        TErpIslem islem;
        int kacinci;
    };
    // Each case names an operation and which call of it (1-based) fails. The script calls
    // SonrakiNumara twice, YeniKalem twice and KalemYaz four times, so counts 2, 2 and 3 are
    // reachable.
    const Durum durumlar[] = {
        {TErpIslem::YeniBelge, 1},  {TErpIslem::SonrakiNumara, 2}, {TErpIslem::BaslikYaz, 1},
        {TErpIslem::YeniKalem, 2},  {TErpIslem::KalemYaz, 3},      {TErpIslem::HesaplanmisKalem, 1},
        {TErpIslem::Kaydet, 1},     {TErpIslem::Yazdir, 1},        {TErpIslem::SorguCalistir, 1},
    };
    for (const Durum &t : durumlar) {
        SCOPED_TRACE(erpIslemAdi(t.islem).toStdString());
        auto [o, d] = kayitliOturum([&](TKayitliErp &e) { e.hataVer(t.islem, "ERP: reddedildi", t.kacinci); });
        // Birak is not among the cases, so a run that never throws fails the check at 568.
        TErpIslem hataVeren = TErpIslem::Birak;
        try {
            o->ac(giris());
            const int b = o->yeniBelge(TErpBelgeTuru::Irsaliye);
            o->sonrakiNumara(b, "I");
            o->sonrakiNumara(b, "I");
            o->baslikYaz(b, "CARI_KODU", "120.01");
            for (int i = 0; i < 2; ++i) {
                const int k = o->yeniKalem(b, "X");
                o->kalemYaz(b, k, "STHAR_GCMIK", 1);
                o->kalemYaz(b, k, "STHAR_BF", 10.0);
            }
            o->hesaplanmisKalem(b, 0, false);
            o->kaydet(b);
            o->sorguCalistir("UPDATE T SET A = :A", {{"A", 1}});
            o->yazdir(TErpBelgeTuru::Irsaliye, "I1", "120.01");
        } catch (const TErpHatasi &h) {
            hataVeren = h.islem();
            EXPECT_EQ(h.mesaj(), "ERP: reddedildi");
        }
        EXPECT_EQ(hataVeren, t.islem);
        // The failing call is recorded, and nothing after it runs, so the count equals the call
        // that failed.
        EXPECT_EQ(d->cagrilari(t.islem).size(), t.kacinci);
    }
}

TEST(ErpMetin, CallersWrapTheErpMessage)
{
    // Each message kind puts the ERP's text after a fixed lead-in.
    EXPECT_EQ(ErpMetin::metin(ErpMetin::NumaraAlinamadi, "seri yok"), "Numara Alınamadı. Hata mesaji: seri yok");
    EXPECT_EQ(ErpMetin::metin(ErpMetin::UyariMesaji, "x"), "Netsis Uyari Mesajı: x");
    EXPECT_EQ(QString::fromUtf8(ErpMetin::Hata) + "x", "Netsis Hata : x");
}
