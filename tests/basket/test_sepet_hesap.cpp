// The account strip of the basket page on a copy of the demo company: the statement's balance,
// the limit against the basket total, the locks, and the finance password.
#include "SepetOrtami.h"
#include "basket/TSepetSayfasi.h"
#include "common/KayitliEtkilesim.h"
#include "server/Bicim.h"
#include "server/Tutar.h"
#include "session/TBildirim.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class SepetHesap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(o.bayiGirisi());
        executeSql(o.db(), "DELETE FROM tb_sepet WHERE cari_kodu=:c", {{"c", o.kullanici.CariKodu}});
        for (const QString &k : o.stokKodlari(3))
            o.sepeteKoy(k, 2);
        sayfa.kur(o.db(), o.kullanici, *o.ayarlar);
    }
    void TearDown() override { TBildirim::ornek().finansSifresiIstegi = {}; }
    void ac()
    {
        sayfa.hesapYenile();
        sayfa.actSepetOpen();
    }
    // The statement's balance: debits minus credits of the account movements.
    double ekstreBakiyesi()
    {
        return openQuery(o.db(), "SELECT SUM(BORC) - SUM(ALACAK) FROM TBLCAHAR WHERE CARI_KOD=:c",
                         {{"c", o.kullanici.CariKodu}})
            .cell(0, 0)
            .toDouble();
    }
    void limit(double tutar)
    {
        executeSql(o.db(), "UPDATE TB_CARISABIT SET RISK_LIMITI=:l WHERE CARI_KOD=:c",
                   {{"l", tutar}, {"c", o.kullanici.CariKodu}});
    }

    TSepetOrtami o;
    TKayitliEtkilesim e;
    TSepetSayfasi sayfa;
};

TEST_F(SepetHesap, TheStripShowsTheStatementsBalanceAndTheLimitAgainstTheBasketTotal)
{
    ac();
    ASSERT_TRUE(sayfa.hesap().okundu);
    EXPECT_EQ(Tutar::kurusSayisi(sayfa.hesap().bakiye), Tutar::kurusSayisi(ekstreBakiyesi()));
    EXPECT_TRUE(sayfa.hesapMetni().contains(Bicim::formatFloat(",0.00;-,0.00", sayfa.hesap().bakiye) + " TL"));
    const double toplam = sayfa.genelToplam();
    ASSERT_GT(toplam, 0);

    // What the limit leaves against the basket's general total: equal passes, a cent less does not.
    const struct
    {
        double limit;
        bool asar;
    } durumlar[] = {{0, false}, {ekstreBakiyesi() + toplam, false}, {ekstreBakiyesi() + toplam - 0.01, true},
                    {ekstreBakiyesi() + toplam + 1000, false}};
    for (const auto &d : durumlar) {
        limit(d.limit);
        ac();
        SCOPED_TRACE(d.limit);
        EXPECT_EQ(sayfa.hesap().limitiAsar(sayfa.genelToplam()), d.asar);
        EXPECT_EQ(sayfa.hesapMetni().contains("kalan limiti aşıyor"), d.asar) << sayfa.hesapMetni().toStdString();
        EXPECT_EQ(sayfa.hesapMetni().contains("Limit tanımlı değil"), d.limit == 0);
    }

    // Unticking rows lowers the total the limit is compared with, without reading the account again.
    limit(ekstreBakiyesi() + toplam - 0.01);
    ac();
    ASSERT_TRUE(sayfa.hesapMetni().contains("aşıyor"));
    executeSql(o.db(), "UPDATE tb_sepet SET sp_onay=0 WHERE cari_kodu=:c", {{"c", o.kullanici.CariKodu}});
    limit(0);
    sayfa.actSepetOpen();
    EXPECT_FALSE(sayfa.hesapMetni().contains("aşıyor"));
    EXPECT_TRUE(sayfa.hesap().limitVar()); // still the account as read when the page came up
}

TEST_F(SepetHesap, LocksAndOverdueDebtAreShown)
{
    executeSql(o.db(), "UPDATE TB_CARISABIT SET CARI_DURUMU='C' WHERE CARI_KOD=:c", {{"c", o.kullanici.CariKodu}});
    o.ayarlar->TumKilit = true;
    ac();
    EXPECT_TRUE(sayfa.hesapMetni().contains("Hesap kilitli")) << sayfa.hesapMetni().toStdString();
    o.ayarlar->TumKilit = false;
    o.kullanici.SiparisGecebilme = false;
    ac();
    EXPECT_TRUE(sayfa.hesapMetni().contains("Sipariş kilidi"));
    EXPECT_FALSE(sayfa.hesapMetni().contains("Hesap kilitli"));

    // The overdue control's amount, with the age of its oldest part: today's invoice due 40 days ago.
    executeSql(o.db(), "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC) "
                       "VALUES (:c, GETDATE(), DATEADD(DD, -40, GETDATE()), 1000)", {{"c", o.kullanici.CariKodu}});
    ac();
    const TRecordSet v = openQuery(o.db(), "EXEC ap_VadeKontrolSistemi :c, :v",
                                   {{"c", o.kullanici.CariKodu}, {"v", o.ayarlar->Vade_GecmisGun}});
    EXPECT_DOUBLE_EQ(sayfa.hesap().vadesiGecmis, v.cell(0, 0).toDouble());
    EXPECT_GE(sayfa.hesap().vadesiGecmis, 1000);
    EXPECT_GE(sayfa.hesap().gecikmeGunu, 40);
    EXPECT_TRUE(sayfa.hesapMetni().contains(QString("Vadesi geçmiş: ") + Bicim::formatFloat(",0.00;-,0.00", sayfa.hesap().vadesiGecmis) +
                                            QString(" TL (%1 gün)").arg(sayfa.hesap().gecikmeGunu)))
        << sayfa.hesapMetni().toStdString();
}

TEST_F(SepetHesap, BehindTheFinancePasswordTheFiguresComeOnlyAfterIt)
{
    o.ayarlar->IsHesapPassword = true;
    int soruldu = 0;
    bool cevap = false;
    TBildirim::ornek().finansSifresiIstegi = [&] {
        ++soruldu;
        return cevap;
    };
    ac();
    EXPECT_FALSE(sayfa.hesap().okundu);
    EXPECT_FALSE(sayfa.btnHesapGoster->isHidden());
    EXPECT_FALSE(sayfa.hesapMetni().contains("Bakiye"));

    sayfa.btnHesapGoster->click();
    EXPECT_EQ(soruldu, 1);
    EXPECT_FALSE(sayfa.hesap().okundu);

    cevap = true;
    sayfa.btnHesapGoster->click();
    EXPECT_TRUE(sayfa.hesap().okundu);
    EXPECT_TRUE(sayfa.btnHesapGoster->isHidden());
    EXPECT_TRUE(sayfa.hesapMetni().contains("Bakiye"));
    // Once given, the page does not ask again for the same customer.
    ac();
    EXPECT_EQ(soruldu, 2);
    EXPECT_TRUE(sayfa.hesapMetni().contains("Bakiye"));
}

} // namespace
