// Two office users on one order, each with a connection of their own to the company: what one
// of them transfers, changes or ships is what the order holds at that moment, and a window whose
// copy is stale is told why nothing was written.
#include "SiparisDurumuOrtami.h"
#include "ModalPencere.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "orders/SiparisAktarim.h"
#include "orders/SiparisBakiyeleri.h"
#include "orders/SiparisDetay.h"
#include "orders/SiparisIrsaliye.h"
#include "orders/SiparisTakip.h"
#include "orders/TFrmSiparisDetay.h"
#include "orders/TfrmSepetStokGuncel.h"
#include "orders/TfrmSiparisBirlestirme.h"
#include "orders/TfrmSiparisKapatma.h"
#include "server/DbError.h"
#include "server/GridModel.h"
#include "server/Saat.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QMutex>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <latch>
#include <thread>

namespace {

constexpr qint64 Bekleyen = 1001; // waiting, three lines

class IkiKullanici : public ::testing::Test
{
public: // the cases' lambdas act as the second user through these
    void SetUp() override
    {
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        dosya = dir.filePath("s.db");
        dbA = CompanyDb::openEmbedded(dosya);
        dbB = CompanyDb::openExisting(dosya);
        ayarlar = std::make_unique<TProperties>(dir.filePath("Ayarlar.ini"));
        ofisHazirla(*dbA, *ayarlar, ofis);
        ortamA = {dbA.get(), &ofis, ayarlar.get(), &ayar};
        ortamB = {dbB.get(), &ofis, ayarlar.get(), &ayar};
        TErpOturumu::setUretici([this] { return std::make_unique<TGomuluErp>(*dbA); });
    }
    void TearDown() override { TErpOturumu::setUretici({}); }
    // The ERP sessions windows open from now on work on this user's connection.
    void erpBagla(TConnection &c)
    {
        TErpOturumu::setUretici([&c] { return std::make_unique<TGomuluErp>(c); });
    }

    // User A's order window as loaded now: header, lines and an open ERP session.
    void pencereAc(qint64 no = Bekleyen)
    {
        oturumA = std::make_unique<TErpOturumu>(std::make_unique<TGomuluErp>(*dbA));
        oturumA->ac(demoErpGirisi(*dbA));
        durumA = TSiparisDetayDurumu{};
        siparisDurumuDoldur(*dbA, no, durumA);
        durumA.erp = oturumA.get();
        durumA.belgeNo = QStringLiteral("W%1").arg(++belge, 14, 10, QLatin1Char('0'));
        durumA.tarih = Saat::bugun();
    }
    TAktarimSonu aktarA()
    {
        etkilesim.cevapla({true});
        return siparisiAktar(ortamA, durumA, nullptr);
    }
    // A line of the order as a window shows it.
    SiparisDetay::TSatirKopyasi satir(TConnection &c, int sira, qint64 no = Bekleyen)
    {
        const TRecordSet r = openQuery(c, "SELECT inckeyno, miktar FROM tb_siparisdetay WHERE siparis_no = :N AND SIRA = :S",
                                       {{"N", no}, {"S", sira}});
        SiparisDetay::TSatirKopyasi k;
        k.siparisNo = no;
        k.inckeyno = r.cell(0, 0).toLongLong();
        k.miktar = r.cell(0, 1).toDouble();
        return k;
    }
    QString deger(const QString &sql, TParams p = {}) { return openQuery(*dbA, sql, p).cell(0, 0).toString(); }
    int erpBelgesi(qint64 no = Bekleyen)
    {
        return deger("SELECT COUNT(*) FROM TBLSIPAMAS WHERE ACIKLAMA = :N", {{"N", QString::number(no)}}).toInt();
    }
    // The ERP order's lines against the order's: item and quantity, line by line.
    bool erpSiparisiUyar(TConnection &c, qint64 no)
    {
        const TRecordSet erp = openQuery(c,
                                         "SELECT T.STOK_KODU, T.STHAR_GCMIK FROM TBLSIPATRA T JOIN TBLSIPAMAS M ON "
                                         "M.FATIRS_NO = T.FISNO AND M.FTIRSIP = '6' WHERE M.ACIKLAMA = :N ORDER BY T.STRA_SIPKONT",
                                         {{"N", QString::number(no)}});
        const TRecordSet sip = openQuery(c, "SELECT stok_kodu, miktar FROM tb_siparisdetay WHERE siparis_no = :N ORDER BY SIRA, inckeyno",
                                         {{"N", no}});
        if (erp.recordCount() != sip.recordCount())
            return false;
        for (int r = 0; r < erp.recordCount(); ++r)
            if (erp.cell(r, 0).toString() != sip.cell(r, 0).toString() || erp.cell(r, 1).toDouble() != sip.cell(r, 1).toDouble())
                return false;
        return true;
    }

    QTemporaryDir dir;
    QString dosya;
    std::unique_ptr<TConnection> dbA, dbB;
    std::unique_ptr<TProperties> ayarlar;
    TAyar ayar;
    TProgramUser ofis;
    TSiparisOrtami ortamA, ortamB;
    TKayitliEtkilesim etkilesim;
    std::unique_ptr<TErpOturumu> oturumA;
    TSiparisDetayDurumu durumA;
    int belge = 800;
};

// A transfer from a window whose lines another user changed or deleted is refused and the window
// reloads; after the reload the ERP receives the order as it stands.
TEST_F(IkiKullanici, TransferAfterAnotherUsersLineChange)
{
    const QString degisti = SiparisDetay::DegistiMesaji;
    struct Durum
    {
        const char *ad;
        std::function<QString(IkiKullanici &)> degistir;
    };
    qint64 no = Bekleyen;
    const Durum durumlar[] = {
        {"quantity", [&no](IkiKullanici &t) { return SiparisDetay::miktarGuncelle(*t.dbB, t.satir(*t.dbB, 1, no), 77); }},
        {"delete", [&no](IkiKullanici &t) { return SiparisDetay::satirSil(*t.dbB, t.satir(*t.dbB, 2, no)); }},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        pencereAc(no);
        ASSERT_EQ(d.degistir(*this), QString());
        etkilesim.kayitlar.clear();
        EXPECT_EQ(aktarA(), TAktarimSonu::PencereYenilensin);
        EXPECT_EQ(etkilesim.mesajlar(), QStringList{degisti});
        EXPECT_EQ(erpBelgesi(no), 0);
        EXPECT_EQ(deger("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = :N", {{"N", no}}), "H");

        pencereAc(no); // the window read again
        EXPECT_EQ(aktarA(), TAktarimSonu::PencereKapansin);
        EXPECT_EQ(erpBelgesi(no), 1);
        EXPECT_TRUE(erpSiparisiUyar(*dbA, no));
        no = 1002;
    }
}

// Each state another user can leave the order in stops the transfer and the line changes of a
// window loaded before, with its own reason, and nothing is written.
TEST_F(IkiKullanici, RefusalsNameTheirReason)
{
    struct Durum
    {
        const char *ad;
        std::function<void(IkiKullanici &)> baskasi;
        QString mesaj;
        TAktarimSonu sonuc;
    };
    const Durum durumlar[] = {
        {"transferred",
         [](IkiKullanici &t) {
             TErpOturumu o(std::make_unique<TGomuluErp>(*t.dbB));
             o.ac(demoErpGirisi(*t.dbB));
             TSiparisDetayDurumu d = t.durumA;
             d.erp = &o;
             d.belgeNo = "W00000000000999";
             t.etkilesim.cevapla({true});
             ASSERT_EQ(siparisiAktar(t.ortamB, d, nullptr), TAktarimSonu::PencereKapansin);
         },
         "Sipariş sisteme aktarılmış tekrar aktaramazsınız..", TAktarimSonu::PencereKapansin},
        {"locked", [](IkiKullanici &t) { SiparisTakip::kilitle(*t.dbB, Bekleyen, "gizli", "Fiyat sorulacak", "DESTEK"); },
         "Sipariş Kilitlenmiş işlem yapamazsınız...", TAktarimSonu::PencereKapansin},
        {"deleted", [](IkiKullanici &t) { ASSERT_TRUE(SiparisDetay::siparisiSil(*t.dbB, Bekleyen, "DESTEK")); },
         "Sipariş başka bir kullanıcı tarafından silinmiş; işlem yapılmadı.", TAktarimSonu::PencereKapansin},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        executeSql(*dbA, "UPDATE tb_siparis SET onaylanmis = 'H', kilitli = 'H' WHERE siparis_no = :N", {{"N", Bekleyen}});
        executeSql(*dbA, "DELETE FROM TBLSIPATRA WHERE FISNO IN (SELECT FATIRS_NO FROM TBLSIPAMAS WHERE ACIKLAMA = '1001')");
        executeSql(*dbA, "DELETE FROM TBLSIPAMAS WHERE ACIKLAMA = '1001'");
        pencereAc();
        const SiparisDetay::TSatirKopyasi kopya = satir(*dbA, 1);
        d.baskasi(*this);
        const QString belgeler = deger("SELECT COUNT(*) FROM TBLSIPAMAS");
        const QString miktarlar = deger("SELECT SUM(miktar) FROM tb_siparisdetay WHERE siparis_no = 1001");

        etkilesim.kayitlar.clear();
        EXPECT_EQ(aktarA(), d.sonuc);
        EXPECT_EQ(etkilesim.mesajlar(), QStringList{d.mesaj});
        EXPECT_EQ(SiparisDetay::miktarGuncelle(*dbA, kopya, 9), d.mesaj);
        EXPECT_EQ(SiparisDetay::satirSil(*dbA, kopya), d.mesaj);
        EXPECT_EQ(deger("SELECT COUNT(*) FROM TBLSIPAMAS"), belgeler);
        EXPECT_EQ(deger("SELECT SUM(miktar) FROM tb_siparisdetay WHERE siparis_no = 1001"), miktarlar);
    }
}

// A line change from a stale window: the line another user changed or deleted is not touched.
TEST_F(IkiKullanici, LineChangeFromAStaleWindow)
{
    const SiparisDetay::TSatirKopyasi a1 = satir(*dbA, 1), a2 = satir(*dbA, 2);
    ASSERT_EQ(SiparisDetay::miktarGuncelle(*dbB, satir(*dbB, 1), 5), QString());
    ASSERT_EQ(SiparisDetay::satirSil(*dbB, satir(*dbB, 2)), QString());
    EXPECT_EQ(SiparisDetay::miktarGuncelle(*dbA, a1, 9), SiparisDetay::DegistiMesaji);
    EXPECT_EQ(SiparisDetay::satirSil(*dbA, a1), SiparisDetay::DegistiMesaji);
    EXPECT_EQ(SiparisDetay::miktarGuncelle(*dbA, a2, 9), SiparisDetay::DegistiMesaji);
    EXPECT_EQ(deger("SELECT miktar FROM tb_siparisdetay WHERE inckeyno = :K", {{"K", a1.inckeyno}}).toDouble(), 5);
    EXPECT_EQ(deger("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = 1001"), "2");
}

// The real order window: its transfer refused after another user's change reloads what it shows.
TEST_F(IkiKullanici, OrderWindowReloadsWhenTheOrderChanged)
{
    TPencereAyarlari p;
    ASSERT_TRUE(ayarlariOku(*dbA, ayar, *ayarlar, p));
    ofis.TicarisetUser =
        openQuery(*dbA, "SELECT MIN(NETSISADI) FROM TB_PLASIYER WHERE NETSISADI <> ''").cell(0, 0).toString();
    ayar.MuhasebeOnay = false;
    TFrmSiparisDetay f(ortamA, Bekleyen);
    ASSERT_TRUE(f.baslat());
    f.edtSiparisNo->setText("W00000000000901");
    ASSERT_EQ(SiparisDetay::miktarGuncelle(*dbB, satir(*dbB, 1), 42), QString());
    etkilesim.cevapla({true});
    f.actTicariExecute();
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{SiparisDetay::DegistiMesaji});
    EXPECT_EQ(erpBelgesi(), 0);
    const TRecordSet &k = f.grdSiparisDetayModel->recordSet();
    EXPECT_EQ(k.cell(0, k.fieldIndex("miktar")).toDouble(), 42);
    etkilesim.cevapla({true});
    f.actTicariExecute();
    EXPECT_EQ(erpBelgesi(), 1);
    EXPECT_TRUE(erpSiparisiUyar(*dbA, Bekleyen));
}

// The quantity dialog reads the typed text by the add-to-basket rules: nothing it refuses is
// written, and cancelling still shows the order's totals.
TEST_F(IkiKullanici, QuantityDialogRefusesWhatIsNoWholeQuantity)
{
    TPencereAyarlari p;
    ASSERT_TRUE(ayarlariOku(*dbA, ayar, *ayarlar, p));
    ofis.TicarisetUser =
        openQuery(*dbA, "SELECT MIN(NETSISADI) FROM TB_PLASIYER WHERE NETSISADI <> ''").cell(0, 0).toString();
    TFrmSiparisDetay f(ortamA, Bekleyen);
    ASSERT_TRUE(f.baslat());
    const double once = satir(*dbA, 1).miktar;
    for (const char *yazilan : {"2,5", "-5", "0", "1e3", "abc"}) {
        SCOPED_TRACE(yazilan);
        f.grdSiparisDetay->setCurrentIndex(f.grdSiparisDetayModel->index(0, 0));
        etkilesim.kayitlar.clear();
        bool acikKaldi = false;
        ASSERT_TRUE(pencereyle<TfrmSepetStokGuncel>(
            [&](TfrmSepetStokGuncel &d) {
                d.edtMiktar->setText(QString::fromLatin1(yazilan));
                d.btnGuncelle->click();
                acikKaldi = d.isVisible();
            },
            [&] { f.satirCiftTiklandi(); }));
        EXPECT_TRUE(acikKaldi);
        EXPECT_EQ(etkilesim.mesajlar().size(), 1);
        EXPECT_EQ(satir(*dbA, 1).miktar, once);
    }
    // Totals written by hand are put right however the dialog ends.
    executeSql(*dbA, "UPDATE tb_siparis SET genel_toplam = 1 WHERE siparis_no = 1001");
    ASSERT_TRUE(pencereyle<TfrmSepetStokGuncel>([](TfrmSepetStokGuncel &d) { d.btnIptal->click(); },
                                                [&] { f.satirCiftTiklandi(); }));
    EXPECT_GT(deger("SELECT genel_toplam FROM tb_siparis WHERE siparis_no = 1001").toDouble(), 1);
}

// Waybills: two windows loaded before either saved, a list loaded before the lines were closed,
// and a line listed twice by two requests never deliver more than was ordered.
TEST_F(IkiKullanici, WaybillsNeverDeliverMoreThanOrdered)
{
    pencereAc();
    ASSERT_EQ(aktarA(), TAktarimSonu::PencereKapansin);
    const QString erpNo = durumA.belgeNo;
    const QString cari = durumA.baslik.value("KAYIT_CARIKODU").toString();
    executeSql(*dbA, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 1000 WHERE STOK_KODU IN (SELECT stok_kodu FROM tb_siparisdetay "
                     "WHERE siparis_no = 1001)");
    auto teslim = [&] {
        return deger("SELECT SUM(FIRMA_DOVTUT) FROM TBLSIPATRA WHERE FISNO = :N", {{"N", erpNo}}).toDouble();
    };
    auto stok = [&] { return deger("SELECT SUM(STOK_BAKIYE) FROM TB_STOKSABIT WHERE STOK_BAKIYE >= 900").toDouble(); };
    const double siparis = deger("SELECT SUM(STHAR_GCMIK) FROM TBLSIPATRA WHERE FISNO = :N", {{"N", erpNo}}).toDouble();
    const double stokBasta = stok();

    auto pencere = [&](const TSiparisOrtami &o) {
        erpBagla(*o.conn);
        auto f = std::make_unique<TfrmSiparisBirlestirme>(o);
        EXPECT_TRUE(f->baslat());
        f->edtCariKodu->setText(cari);
        f->edtBelgeNo->setText(erpNo);
        f->stokGetir();
        f->satirlariSec({0, 1, 2});
        return f;
    };
    auto a = pencere(ortamA);
    auto b = pencere(ortamB);
    a->edtIrsaliyeNo->setText("I00000000000801");
    b->edtIrsaliyeNo->setText("I00000000000802");
    etkilesim.cevapla({true});
    a->irsaliyeOlustur();
    EXPECT_EQ(teslim(), siparis);
    etkilesim.kayitlar.clear();
    etkilesim.cevapla({true});
    b->irsaliyeOlustur();
    ASSERT_EQ(etkilesim.mesajlar().size(), 1);
    EXPECT_TRUE(etkilesim.mesajlar()[0].startsWith("Sipariş satırları liste açıldıktan sonra değişti")) << etkilesim.mesajlar()[0].toStdString();
    EXPECT_TRUE(etkilesim.mesajlar()[0].contains(erpNo + " / 1"));
    EXPECT_EQ(teslim(), siparis);
    EXPECT_EQ(stok(), stokBasta - siparis);
    EXPECT_EQ(deger("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO = 'I00000000000802'"), "0");
    EXPECT_EQ(b->liste().recordCount(), 0); // the list as it stands now: nothing left open

    // A second order: its lines closed by another user after the list was loaded.
    pencereAc(1002);
    ASSERT_EQ(aktarA(), TAktarimSonu::PencereKapansin);
    const QString erpNo2 = durumA.belgeNo;
    const QString cari2 = durumA.baslik.value("KAYIT_CARIKODU").toString();
    executeSql(*dbA, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 1000 WHERE STOK_KODU IN (SELECT stok_kodu FROM tb_siparisdetay "
                     "WHERE siparis_no = 1002)");
    erpBagla(*dbA);
    TfrmSiparisBirlestirme c(ortamA);
    ASSERT_TRUE(c.baslat());
    c.edtCariKodu->setText(cari2);
    c.edtBelgeNo->setText(erpNo2);
    c.stokGetir();
    const int satirSayisi = c.liste().recordCount();
    ASSERT_GT(satirSayisi, 0);
    {
        erpBagla(*dbB);
        TfrmSiparisKapatma k(ortamB);
        ASSERT_TRUE(k.baslat());
        k.edtCariKodu->setText(cari2);
        k.edtBelgeNo->setText(erpNo2);
        k.stokGetir();
        k.satirlariSec({0});
        etkilesim.cevapla({true});
        k.siparisleriKapat();
    }
    QList<int> hepsi;
    for (int i = 0; i < satirSayisi; ++i)
        hepsi << i;
    c.satirlariSec(hepsi);
    c.edtIrsaliyeNo->setText("I00000000000803");
    etkilesim.kayitlar.clear();
    etkilesim.cevapla({true});
    c.irsaliyeOlustur();
    ASSERT_EQ(etkilesim.mesajlar().size(), 1);
    EXPECT_TRUE(etkilesim.mesajlar()[0].contains("satır kapatılmış")) << etkilesim.mesajlar()[0].toStdString();
    EXPECT_EQ(deger("SELECT SUM(FIRMA_DOVTUT) FROM TBLSIPATRA WHERE FISNO = :N", {{"N", erpNo2}}).toDouble(), 0);
}

// A second request for the same order line and kind brings the first up to date; the list of
// requests never shows one line twice.
TEST_F(IkiKullanici, OneOpenRequestPerLineAndKind)
{
    auto ekle = [&](double miktar) {
        return executeSql(*dbA,
                          "INSERT INTO tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no, kalan_miktar, islem, durum, "
                          "kapatan_kullanici) VALUES ('C1', 'S1', 'W1', :M, 'SEVK', 'A', '')",
                          {{"M", miktar}});
    };
    ASSERT_EQ(ekle(4), 1);
    EXPECT_THROW(ekle(4), TDbError);
    // Closed requests and other kinds do not count.
    executeSql(*dbA, "INSERT INTO tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no, kalan_miktar, islem, durum, "
                     "kapatan_kullanici) VALUES ('C1', 'S1', 'W1', 4, 'IPTAL', 'A', '')");
    executeSql(*dbA, "UPDATE tb_siparisbakiyeislem SET durum = 'K' WHERE islem = 'SEVK'");
    EXPECT_EQ(ekle(2), 1);
}

// Both users at once on many orders, the office's way: one opens an order and transfers it a
// moment later while the other changes a quantity, deletes a line or locks the order. No ERP
// order may differ from its order, and every refusal is one of the known reasons.
TEST_F(IkiKullanici, ConcurrentDeskKeepsErpAndOrdersEqual)
{
    // Orders to work on: copies of the demo's waiting order 1001.
    constexpr int Adet = 60;
    for (int i = 0; i < Adet; ++i) {
        const qint64 no = 50000 + i;
        executeSql(*dbA,
                   "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, plasiyermi, plasiyer_kodu, "
                   "brut_toplam, iskonto, kdv, genel_toplam, onaylanmis, muhasebe_onay) SELECT :N, cari_kodu, "
                   "kayit_carikodu, tarih, plasiyermi, plasiyer_kodu, brut_toplam, iskonto, kdv, genel_toplam, 'H', 'E' "
                   "FROM tb_siparis WHERE siparis_no = 1001",
                   {{"N", no}});
        executeSql(*dbA,
                   "INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, isk2, "
                   "isk3, isk4, isk5, isk6, isk7, cep_isk, netfiyat, kdv_orani) SELECT :N, SIRA, cari_kodu, stok_kodu, "
                   "miktar, brutfiyat, isk1, isk2, isk3, isk4, isk5, isk6, isk7, cep_isk, netfiyat, kdv_orani FROM "
                   "tb_siparisdetay WHERE siparis_no = 1001",
                   {{"N", no}});
    }
    std::atomic<int> kapanan{0}, yenilenen{0}, acikKalan{0}, degisen{0}, reddedilen{0};
    QStringList bilinmeyen;
    QMutex kilit;
    std::latch basla(2);
    std::atomic<int> acilan{-1}; // the last order the first user has opened
    auto aktaran = [&] {
        auto c = CompanyDb::openExisting(dosya);
        TErpOturumu o(std::make_unique<TGomuluErp>(*c));
        o.ac(demoErpGirisi(*c));
        TSiparisOrtami ort{c.get(), &ofis, ayarlar.get(), &ayar};
        basla.arrive_and_wait();
        for (int i = 0; i < Adet; ++i) {
            TSiparisDetayDurumu d;
            siparisDurumuDoldur(*c, 50000 + i, d);
            d.erp = &o;
            d.belgeNo = QStringLiteral("W%1").arg(70000 + i, 14, 10, QLatin1Char('0'));
            d.tarih = QDate(2026, 12, 13);
            acilan = i;
            std::this_thread::sleep_for(std::chrono::milliseconds(10)); // the user reads, then presses
            switch (siparisiAktar(ort, d, nullptr)) {
            case TAktarimSonu::PencereKapansin: // transferred, or refused for the order's state
                ++kapanan;
                break;
            case TAktarimSonu::PencereYenilensin:
                ++yenilenen;
                break;
            case TAktarimSonu::PencereAcikKalsin:
                ++acikKalan;
                break;
            }
        }
    };
    auto degistiren = [&] {
        auto c = CompanyDb::openExisting(dosya);
        basla.arrive_and_wait();
        for (int i = 0; i < Adet; ++i) {
            const qint64 no = 50000 + i;
            // The second user works on the order the first one has open, a little earlier or
            // later than the first one presses.
            while (acilan.load() < i)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds((i * 7) % 17));
            const TRecordSet r = openQuery(*c, "SELECT inckeyno, miktar FROM tb_siparisdetay WHERE siparis_no = :N ORDER BY SIRA",
                                           {{"N", no}});
            if (r.isEmpty())
                continue;
            SiparisDetay::TSatirKopyasi k;
            k.siparisNo = no;
            k.inckeyno = r.cell(0, 0).toLongLong();
            k.miktar = r.cell(0, 1).toDouble();
            QString neden;
            switch (i % 3) {
            case 0:
                neden = SiparisDetay::miktarGuncelle(*c, k, k.miktar + 1);
                break;
            case 1:
                neden = SiparisDetay::satirSil(*c, k);
                break;
            default:
                SiparisTakip::kilitle(*c, no, "x", "", "B");
                break;
            }
            if (neden.isEmpty())
                ++degisen;
            else if (neden == SiparisDetay::haliMesaji(SiparisDetay::TSiparisHali::Aktarildi))
                ++reddedilen;
            else {
                QMutexLocker l(&kilit);
                bilinmeyen << neden;
            }
        }
    };
    {
        TKayitliEtkilesim sessiz; // answers yes to every transfer question
        sessiz.cevaplar = QList<bool>(Adet, true);
        std::thread a(aktaran), b(degistiren);
        a.join(), b.join();
    }
    EXPECT_TRUE(bilinmeyen.isEmpty()) << bilinmeyen.join('\n').toStdString();
    int uymayan = 0, belgeli = 0;
    for (int i = 0; i < Adet; ++i) {
        const qint64 no = 50000 + i;
        const QString durum = deger("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = :N", {{"N", no}});
        if (erpBelgesi(no) > 0) {
            ++belgeli;
            EXPECT_EQ(durum, "E") << no;
            if (!erpSiparisiUyar(*dbA, no))
                ++uymayan;
        } else
            EXPECT_EQ(durum, "H") << no;
    }
    EXPECT_EQ(uymayan, 0);
    EXPECT_EQ(acikKalan.load(), 0);
    EXPECT_EQ(kapanan + yenilenen, Adet);
    EXPECT_LE(belgeli, kapanan.load());
    std::printf("[ concurrent ] %d orders: %d transferred, %d windows reloaded (lines changed), %d refused (locked); "
                "the other user changed %d, was refused %d times on transferred orders; ERP documents unlike their "
                "order: %d\n",
                Adet, belgeli, yenilenen.load(), kapanan.load() - belgeli, degisen.load(), reddedilen.load(), uymayan);
}

} // namespace
