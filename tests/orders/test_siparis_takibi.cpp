// The orders page's two order lists and the order lock's server calls, on a demo company copy.
#include "DemoSirket.h"
#include "companydb/CompanyDb.h"
#include "orders/SiparisTakip.h"
#include "orders/TSiparisSayfasi.h"
#include "orders/TSiparisTakipListesi.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TProgramUser.h"

#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SiparisTakibi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
        kullanici.CariKodu = QStringLiteral("120.01.001");
        kullanici.KullaniciKodu = QStringLiteral("OFIS");
    }
    qint64 sayi(const QString &sql, const QVariant &p = {})
    {
        return openQuery(*db, sql, {{"p", p}}).cell(0, 0).toLongLong();
    }
    static QStringList basliklar(const TGridModel *m)
    {
        QStringList l;
        for (int i = 0; i < m->columnCount(); ++i)
            l << m->headerData(i, Qt::Horizontal).toString();
        return l;
    }

    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    TProgramUser kullanici;
};

TEST_F(SiparisTakibi, EachTabListsItsOrdersWhenShownWithTheLinesOfTheFocusedOrderBelow)
{
    TSiparisSayfasi sayfa;
    sayfa.resize(1000, 700);
    sayfa.kur(*db, kullanici);
    TSiparisTakipListesi *acik = sayfa.tab_bekleyensiparistakibi;
    // Nothing is read before the page is on screen.
    EXPECT_EQ(acik->grdSiparisModel->rowCount(), 0);
    sayfa.show();
    ASSERT_EQ(sayfa.aktifAltSayfa(), TSiparisSayfasi::Onaylanmamis);
    const QString benim = "SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu = :p AND onaylanmis IN ('H','X')";
    ASSERT_GT(sayi(benim, kullanici.CariKodu), 0);
    EXPECT_EQ(acik->grdSiparisModel->rowCount(), sayi(benim, kullanici.CariKodu));
    EXPECT_EQ(basliklar(acik->grdSiparisModel), (QStringList{"Siparis No", "Tarih", "Genel Toplam", "Mesaj"}));
    EXPECT_EQ(basliklar(acik->grdSiparisDetayModel),
              (QStringList{"Stok Kodu", "Stok Adı", "Üretici Kodu", "Miktar", "Net Fiyat", "Net Tutar",
                           "Kdv Dahil Net Tutar "}));

    // The lines grid shows the focused order's lines only, and follows the focus.
    auto satirSayisi = [&](int satir) {
        const TRecordSet &rs = acik->grdSiparisModel->recordSet();
        return sayi("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :p",
                    rs.cell(satir, rs.fieldIndex("siparis_no")));
    };
    EXPECT_EQ(acik->grdSiparisDetay->model()->rowCount(), satirSayisi(0));
    if (acik->grdSiparisModel->rowCount() > 1) {
        acik->grdSiparis->setCurrentIndex(acik->grdSiparisModel->index(1, 0));
        EXPECT_EQ(acik->grdSiparisDetay->model()->rowCount(), satirSayisi(1));
    }
    // Amounts in the list's format.
    const int toplam = acik->grdSiparisModel->visibleColumnOf("genel_toplam");
    EXPECT_TRUE(acik->grdSiparisModel->data(acik->grdSiparisModel->index(0, toplam)).toString().contains(','));

    // The approved tab loads when it comes up, with its own columns.
    TSiparisTakipListesi *onayli = sayfa.tab_onaylanmissiparistakibi;
    EXPECT_EQ(onayli->grdSiparisModel->rowCount(), 0);
    ASSERT_TRUE(sayfa.altSayfaGoster(TSiparisSayfasi::Onaylanmis));
    EXPECT_EQ(onayli->grdSiparisModel->rowCount(),
              sayi("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu = :p AND onaylanmis = 'E'", kullanici.CariKodu));
    EXPECT_EQ(basliklar(onayli->grdSiparisModel),
              (QStringList{"Siparis No", "Tarih", "Entegre No", "Onaylayan", "Aktaran", "Aktarım Tarihi",
                           "Genel Toplam", "Mesaj", "Yanıt"}));
    EXPECT_EQ(basliklar(onayli->grdSiparisDetayModel).mid(2, 3),
              (QStringList{"Üretici Kodu", "Kaydeden", "Gönderen"}));
    EXPECT_GT(onayli->grdSiparisDetay->model()->rowCount(), 0);

    // A new order of the customer shows the next time the tab comes up.
    executeSql(*db, "UPDATE tb_siparis SET onaylanmis = 'E' WHERE cari_kodu = :c AND onaylanmis = 'H'",
               {{"c", kullanici.CariKodu}});
    sayfa.altSayfaGoster(TSiparisSayfasi::Onaylanmamis);
    sayfa.altSayfaGoster(TSiparisSayfasi::Onaylanmis);
    EXPECT_EQ(onayli->grdSiparisModel->rowCount(),
              sayi("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu = :p AND onaylanmis = 'E'", kullanici.CariKodu));
}

TEST_F(SiparisTakibi, ACustomerWithoutOrdersSeesEmptyLists)
{
    kullanici.CariKodu = openQuery(*db, "SELECT MAX(CARI_KOD) FROM TB_CARISABIT").cell(0, 0).toString();
    TSiparisSayfasi sayfa;
    sayfa.kur(*db, kullanici);
    sayfa.show();
    EXPECT_EQ(sayfa.tab_bekleyensiparistakibi->grdSiparisModel->rowCount(), 0);
    EXPECT_EQ(sayfa.tab_bekleyensiparistakibi->grdSiparisDetay->model()->rowCount(), 0);
}

TEST_F(SiparisTakibi, LockKeepsOnlyTheDigestAndOpensWithTheExactPassword)
{
    const qint64 no = openQuery(*db, "SELECT MIN(siparis_no) FROM tb_siparis WHERE kilitli = 'H' AND onaylanmis = 'H'")
                          .cell(0, 0)
                          .toLongLong();
    SiparisTakip::kilitle(*db, no, QStringLiteral("Gizli1"), QStringLiteral("Fiyat sorulacak"), QStringLiteral("OFIS"));
    TRecordSet r = openQuery(*db, "SELECT kilitli, kilit_sifre, kilit_aciklama, kilit_kullanici FROM tb_siparis "
                                  "WHERE siparis_no = :n", {{"n", no}});
    EXPECT_EQ(r.asString("kilitli"), "E");
    EXPECT_NE(r.asString("kilit_sifre"), "Gizli1");
    EXPECT_EQ(r.asString("kilit_sifre").size(), 32);
    EXPECT_EQ(r.asString("kilit_aciklama"), "Fiyat sorulacak");
    EXPECT_EQ(r.asString("kilit_kullanici"), "OFIS");
    // Locked orders leave the list that asks so.
    EXPECT_EQ(SiparisTakip::bekleyenler(*db, true).findFirst("siparis_no", no), -1);
    EXPECT_GE(SiparisTakip::bekleyenler(*db, false).findFirst("siparis_no", no), 0);

    const QString ozet = r.asString("kilit_sifre");
    EXPECT_TRUE(SiparisTakip::sifreDogru("Gizli1", ozet));
    for (const char *yanlis : {"gizli1", "GIZLI1", "Gizli", "", "Gizli1 "})
        EXPECT_FALSE(SiparisTakip::sifreDogru(QString::fromUtf8(yanlis), ozet)) << yanlis;
    EXPECT_FALSE(SiparisTakip::sifreDogru("", ""));

    SiparisTakip::kilitAc(*db, no);
    r = openQuery(*db, "SELECT kilitli, kilit_sifre, kilit_aciklama FROM tb_siparis WHERE siparis_no = :n", {{"n", no}});
    EXPECT_EQ(r.asString("kilitli"), "H");
    EXPECT_EQ(r.asString("kilit_sifre"), "");
    EXPECT_EQ(r.asString("kilit_aciklama"), "Fiyat sorulacak");
}

} // namespace
