// The waybill window on the embedded ERP: an order transferred, its open lines listed, shipped in
// two waybills (each line linked to its order line, the stock lowered), the request workflow's
// closing, the checks before a waybill and a failing save that leaves nothing behind.
#include "SiparisDurumuOrtami.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "orders/SiparisAktarim.h"
#include "orders/SiparisIrsaliye.h"
#include "orders/TfrmSiparisBirlestirme.h"
#include "orders/TfrmSiparisKapatma.h"
#include "server/KayitliErp.h"
#include "server/Bicim.h"
#include "server/Tutar.h"
#include "server/GridModel.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SiparisIrsaliye : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
        executeSql(*db, "DELETE FROM tb_siparisbakiyeislem"); // only the requests a test files
        ayarlar = std::make_unique<TProperties>(dir.filePath("Ayarlar.ini"));
        ayarlar->AktarimSirketi = demoErpGirisi(*db).sirket;
        ayarlar->DepoKodu = 1;
        kullanici.KullaniciKodu = "OFIS";
        kullanici.PlasiyerKodu = "OFIS";
        kullanici.TicarisetUser = "OFIS";
        kullanici.TicarisetPassword = "1234";
        ortam = TSiparisOrtami{db.get(), &kullanici, ayarlar.get(), &ayar};
        TErpOturumu::setUretici([this] { return std::make_unique<TGomuluErp>(*db); });
        setAktarimIrsaliyeAcici([](const TSiparisOrtami &, const QString &, QWidget *) {});
    }
    void TearDown() override
    {
        TErpOturumu::setUretici({});
        setAktarimIrsaliyeAcici({});
    }

    // Transfers a demo order through the embedded ERP; its ERP number.
    QString aktar(qint64 no, const QString &erpNo)
    {
        TErpOturumu o;
        o.ac(demoErpGirisi(*db));
        TSiparisDetayDurumu d;
        siparisDurumuDoldur(*db, no, d);
        d.erp = &o;
        d.belgeNo = erpNo;
        d.tarih = QDate(2026, 12, 13);
        etkilesim.cevapla({true});
        EXPECT_EQ(siparisiAktar(ortam, d, nullptr), TAktarimSonu::PencereKapansin);
        cari = d.baslik.value("KAYIT_CARIKODU").toString();
        kalemler = d.kalemler;
        etkilesim.kayitlar.clear();
        return erpNo;
    }
    QVariant deger(const QString &sql, TParams p = {}) { return openQuery(*db, sql, p).cell(0, 0); }
    double bakiye(const QString &stok)
    {
        return deger("SELECT STOK_BAKIYE FROM TB_STOKSABIT WHERE STOK_KODU = :S", {{"S", stok}}).toDouble();
    }
    // Rows of the listed record set whose column equals the value.
    int satir(TSiparisSatirPenceresi &f, const char *alan, const QVariant &v)
    {
        return f.liste().findFirst(QString::fromLatin1(alan), v);
    }
    QVariant hucre(TSiparisSatirPenceresi &f, int r, const char *alan)
    {
        return f.liste().cell(r, f.liste().fieldIndex(QString::fromLatin1(alan)));
    }

    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    std::unique_ptr<TProperties> ayarlar;
    TAyar ayar;
    TProgramUser kullanici;
    TSiparisOrtami ortam;
    TKayitliEtkilesim etkilesim;
    QString cari;
    QList<QVariantHash> kalemler;
};

TEST_F(SiparisIrsaliye, PartialThenFullShipmentAgainstTheOrderLines)
{
    const QString erpNo = aktar(1001, "W00000000000501");
    ASSERT_EQ(kalemler.size(), 3);
    const QString stok0 = kalemler[0].value("STOK_KODU").toString(); // 1 ordered
    const QString stok1 = kalemler[1].value("STOK_KODU").toString(); // 4 ordered
    ASSERT_EQ(kalemler[1].value("MIKTAR").toDouble(), 4);
    executeSql(*db, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 3 WHERE STOK_KODU = :S", {{"S", stok1}});
    executeSql(*db, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 50 WHERE STOK_KODU = :S", {{"S", stok0}});
    const double bakiye0 = bakiye(stok0);

    TfrmSiparisBirlestirme f(ortam);
    ASSERT_TRUE(f.baslat());
    f.edtBelgeNo->setText(erpNo);
    f.stokGetir();
    ASSERT_EQ(f.liste().recordCount(), 3);
    const int r0 = satir(f, "STOK_KODU", stok0), r1 = satir(f, "STOK_KODU", stok1);
    EXPECT_EQ(hucre(f, r1, "KALANMIK").toDouble(), 4);
    EXPECT_EQ(hucre(f, r1, "KESILECEKMIK").toDouble(), 3); // capped at the stock balance
    EXPECT_EQ(hucre(f, r0, "ACIKLAMA").toString(), "1001");

    // The checks, in order: no customer and no waybill number only move the focus; then the
    // selection.
    f.satirlariSec({r1});
    f.irsaliyeOlustur();
    f.edtCariKodu->setText(cari);
    f.irsaliyeOlustur();
    EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
    f.edtIrsaliyeNo->setText("I00000000000001");
    f.satirlariSec({});
    f.irsaliyeOlustur();
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{"İrsaliye'ye çevirilecek satırları seçmelisiniz..."});
    f.satirlariSec({r1, r0});
    // The total is what will ship: the capped quantity of r1 (3 of 4 open), not its open amount.
    auto gidecek = [&](int r) {
        return Tutar::kurus(hucre(f, r, "KESILECEKMIK").toDouble() * hucre(f, r, "STHAR_NF").toDouble());
    };
    const double secilen = gidecek(r1) + gidecek(r0);
    EXPECT_LT(secilen, hucre(f, r1, "NETTUTAR").toDouble() + hucre(f, r0, "NETTUTAR").toDouble());
    EXPECT_EQ(f.lblSonuc->text(), "Seçilenlerin Tutarı : " + Bicim::formatFloat("0.00", secilen));
    etkilesim.kayitlar.clear();
    etkilesim.cevapla({true});
    f.irsaliyeOlustur();
    EXPECT_EQ(etkilesim.sorular(), QStringList{"Sipariş irsaliyeleştirilecek. Eminmisiniz"});
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{"Sipariş hatasız bir şekilde irsaliyeye çevrildi..."});

    // The waybill's lines carry their order line; the order lines and the stock moved.
    const TRecordSet h = openQuery(*db, "SELECT STOK_KODU, STHAR_GCMIK, STHAR_SIPNUM, STRA_SIPKONT FROM TBLSTHAR "
                                        "WHERE FISNO = 'I00000000000001' ORDER BY SIRA");
    ASSERT_EQ(h.recordCount(), 2);
    EXPECT_EQ(h.cell(0, 0).toString(), stok1);
    EXPECT_EQ(h.cell(0, 1).toDouble(), 3);
    EXPECT_EQ(h.cell(0, 2).toString(), erpNo);
    EXPECT_EQ(h.cell(0, 3).toInt(), 2);
    EXPECT_EQ(h.cell(1, 3).toInt(), 1);
    EXPECT_EQ(deger("SELECT CARI_KODU FROM TBLFATUIRS WHERE FTIRSIP = '3' AND FATIRS_NO = 'I00000000000001'").toString(), cari);
    EXPECT_EQ(bakiye(stok1), 0);
    EXPECT_EQ(bakiye(stok0), bakiye0 - 1);
    // The window is ready for the next waybill.
    EXPECT_FALSE(f.listeAcik());
    EXPECT_TRUE(f.edtBelgeNo->text().isEmpty() && f.edtCariKodu->text().isEmpty() && f.edtIrsaliyeNo->text().isEmpty());

    // Second waybill in the same window: only what is still open, nothing to ship without stock.
    f.musteriYukle(cari, false);
    f.edtBelgeNo->setText(erpNo);
    f.stokGetir();
    ASSERT_EQ(f.liste().recordCount(), 2);
    const int kalan = satir(f, "STOK_KODU", stok1);
    EXPECT_EQ(hucre(f, kalan, "KALANMIK").toDouble(), 1);
    EXPECT_EQ(hucre(f, kalan, "KESILECEKMIK").toDouble(), 0);
    f.edtCariKodu->setText(cari);
    f.edtIrsaliyeNo->setText("I00000000000002");
    f.satirlariSec({kalan});
    etkilesim.kayitlar.clear();
    f.irsaliyeOlustur();
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{"Teslim edilecek stok bulunamadı......"});
    EXPECT_TRUE(etkilesim.sorular().isEmpty());

    executeSql(*db, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 10 WHERE STOK_KODU <> ''");
    f.stokGetir();
    f.satirlariSec({0, 1});
    etkilesim.cevapla({true});
    f.irsaliyeOlustur();
    f.edtBelgeNo->setText(erpNo);
    f.stokGetir();
    EXPECT_EQ(f.liste().recordCount(), 0); // fully delivered: gone from the list
}

// Opened from a shipment request: only the requested lines; the waybill closes the request. A
// save that fails leaves the request open, the order line and the stock as they were.
TEST_F(SiparisIrsaliye, ShipmentRequestClosesWithTheWaybillOnly)
{
    const QString erpNo = aktar(1001, "W00000000000502");
    const QString stok = kalemler[2].value("STOK_KODU").toString();
    executeSql(*db, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 10 WHERE STOK_KODU <> ''");
    executeSql(*db, "INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum)"
                    " VALUES (:C, '2026-12-13 00:00:00', :S, :N, 2, 'SEVK', 'A')",
               {{"C", cari}, {"S", stok}, {"N", erpNo}});
    executeSql(*db, "INSERT INTO TBLFATUIRS (FTIRSIP, FATIRS_NO, CARI_KODU) VALUES ('3', 'I00000000000009', :C)", {{"C", cari}});

    TfrmSiparisBirlestirme f(ortam);
    ASSERT_TRUE(f.baslat());
    f.musteriYukle(cari, true);
    ASSERT_EQ(f.liste().recordCount(), 1);
    EXPECT_EQ(hucre(f, 0, "STOK_KODU").toString(), stok);

    f.edtIrsaliyeNo->setText("I00000000000009"); // already used: the ERP refuses the save
    f.satirlariSec({0});
    etkilesim.cevapla({true});
    f.irsaliyeOlustur();
    ASSERT_EQ(etkilesim.mesajlar().size(), 1);
    EXPECT_TRUE(etkilesim.mesajlar()[0].startsWith("Netsis Uyari Mesajı: ")) << etkilesim.mesajlar()[0].toStdString();
    EXPECT_EQ(deger("SELECT durum FROM tb_siparisbakiyeislem").toString(), "A");
    EXPECT_EQ(deger("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = :N AND STOK_KODU = :S", {{"N", erpNo}, {"S", stok}})
                  .toDouble(),
              0);
    EXPECT_EQ(bakiye(stok), 10);

    f.musteriYukle(cari, true);
    f.edtIrsaliyeNo->setText("I00000000000010");
    f.satirlariSec({0});
    etkilesim.kayitlar.clear();
    etkilesim.cevapla({true});
    f.irsaliyeOlustur();
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{"Sipariş hatasız bir şekilde irsaliyeye çevrildi..."});
    EXPECT_EQ(deger("SELECT CONCAT(durum, '|', kapatan_kullanici) FROM tb_siparisbakiyeislem").toString(), "K|OFIS");
    f.musteriYukle(cari, true);
    EXPECT_EQ(f.liste().recordCount(), 0);
}

TEST_F(SiparisIrsaliye, StartFailsWithoutErpAndNumbersComeFromTheSeries)
{
    {
        TErpOturumu::setUretici({});
        TfrmSiparisBirlestirme f(ortam);
        EXPECT_FALSE(f.baslat());
        EXPECT_EQ(etkilesim.mesajlar().value(0), "NetopenX ayarları bulunamıyor...");
    }
    TErpOturumu::setUretici([this] { return std::make_unique<TGomuluErp>(*db); });
    ayar.SeriOtomatik = true;
    ayar.SeriNo = "I";
    ayarlar->IsPrintCheck = true;
    TfrmSiparisBirlestirme f(ortam);
    ASSERT_TRUE(f.baslat());
    EXPECT_EQ(f.edtIrsaliyeNo->text(), TGomuluErp::belgeNumarasi("I", 1));
    EXPECT_TRUE(f.chkBasim->isChecked());
}

// Line closing: the selected lines close in the ERP's order lines (and their movements), the
// others stay open; on the embedded ERP a failure on any line closes none.
TEST_F(SiparisIrsaliye, ClosingSelectedLinesInOneTransaction)
{
    const QString erpNo = aktar(1001, "W00000000000503");
    const QString stok0 = kalemler[0].value("STOK_KODU").toString(), stok2 = kalemler[2].value("STOK_KODU").toString();
    auto htur = [&](const QString &stok) {
        return deger("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = :N AND STOK_KODU = :S", {{"N", erpNo}, {"S", stok}})
            .toString();
    };
    executeSql(*db, "INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum)"
                    " VALUES (:C, '2026-12-13 00:00:00', :S, :N, 1, 'IPTAL', 'A')",
               {{"C", cari}, {"S", stok2}, {"N", erpNo}});

    TfrmSiparisKapatma f(ortam);
    ASSERT_TRUE(f.baslat());
    f.edtBelgeNo->setText(erpNo);
    f.stokGetir();
    ASSERT_EQ(f.liste().recordCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(hucre(f, r, "SIPDURUM").toString(), "Açık");

    // A failure at the second line: the first is not left closed.
    executeSql(*db, QStringLiteral("CREATE TRIGGER TR_TEST_KAPAT BEFORE UPDATE OF STHAR_HTUR ON TBLSIPATRA "
                                   "WHEN NEW.STOK_KODU = '%1' BEGIN SELECT RAISE(ABORT, 'kilitli kayit'); END")
                        .arg(stok2));
    f.satirlariSec({satir(f, "STOK_KODU", stok0), satir(f, "STOK_KODU", stok2)});
    etkilesim.cevapla({true});
    f.siparisleriKapat();
    EXPECT_EQ(etkilesim.sorular(), QStringList{"Siparişler Kapatılacak. Eminmisiniz"});
    ASSERT_EQ(etkilesim.mesajlar().size(), 1);
    EXPECT_TRUE(etkilesim.mesajlar()[0].startsWith("Netsis Uyari Mesajı: kilitli kayit"));
    EXPECT_EQ(htur(stok0), "H");
    executeSql(*db, "DROP TRIGGER TR_TEST_KAPAT");

    etkilesim.kayitlar.clear();
    etkilesim.cevapla({true});
    f.siparisleriKapat();
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{"Siparişler Kapatıldı"});
    EXPECT_EQ(htur(stok0), "K");
    EXPECT_EQ(htur(stok2), "K");
    EXPECT_EQ(htur(kalemler[1].value("STOK_KODU").toString()), "H");
    EXPECT_FALSE(f.listeAcik());
    EXPECT_TRUE(f.edtBelgeNo->text().isEmpty());
    // Not from the request list: the request stays open.
    EXPECT_EQ(deger("SELECT durum FROM tb_siparisbakiyeislem").toString(), "A");
}

// The row values reach the ERP as bound values, four statements for two lines; from the request
// list each closed line closes its request.
TEST_F(SiparisIrsaliye, ClosingBindsTheRowValuesAndClosesRequests)
{
    const QString erpNo = aktar(1001, "W00000000000504");
    const QString stok = kalemler[1].value("STOK_KODU").toString();
    executeSql(*db, "INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum)"
                    " VALUES (:C, '2026-12-13 00:00:00', :S, :N, 4, 'IPTAL', 'A')",
               {{"C", cari}, {"S", stok}, {"N", erpNo}});
    auto kayit = std::make_shared<TKayitliErp::Durum>();
    TErpOturumu::setUretici([kayit] { return std::make_unique<TKayitliErp>(kayit); });
    TfrmSiparisKapatma f(ortam);
    ASSERT_TRUE(f.baslat());
    f.musteriYukle(cari, true);
    ASSERT_EQ(f.liste().recordCount(), 1);
    f.satirlariSec({0});
    etkilesim.cevapla({true});
    f.siparisleriKapat();
    const auto c = kayit->cagrilari(TErpIslem::SorguCalistir);
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].degerler.value(0).toString(), TfrmSiparisKapatma::SipatraKapat);
    const QVariantMap p = c[0].degerler.value(1).toMap();
    EXPECT_EQ(p.value("FISNO").toString(), erpNo);
    EXPECT_EQ(p.value("STOK_KODU").toString(), stok);
    EXPECT_EQ(p.value("STRA_SIPKONT").toString(), "2");
    EXPECT_EQ(p.value("STHAR_ACIKLAMA").toString(), cari);
    EXPECT_EQ(c[1].degerler.value(0).toString(), TfrmSiparisKapatma::StharKapat);
    EXPECT_EQ(deger("SELECT CONCAT(durum, '|', kapatan_kullanici) FROM tb_siparisbakiyeislem").toString(), "K|OFIS");
    EXPECT_FALSE(f.chkSiparisBakiyeIslem->isChecked());
}

} // namespace
