// From order to shipment on the demo company: an order of three items transferred, a ship and a
// cancel request filed against two of its lines, the first shipped partly from the request list,
// the second closed, the rest shipped; the balance lists follow every step and end empty.
#include "SiparisDurumuOrtami.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "orders/SiparisAktarim.h"
#include "orders/SiparisBakiyeleri.h"
#include "orders/SiparisIrsaliye.h"
#include "orders/TSiparisBakiyeIslemSayfasi.h"
#include "orders/TfrmSiparisBirlestirme.h"
#include "orders/TfrmSiparisKapatma.h"
#include "server/Bicim.h"
#include "server/GridModel.h"
#include "server/Saat.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QCheckBox>
#include <QSet>
#include <QDateEdit>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SiparisSevkYolu, OrderToShipmentWithRequests)
{
    TOfisMasasi m;
    auto &db = m.db;
    const TSiparisOrtami &ortam = m.ortam;
    // Installs the embedded ERP; the setUretici({}) at the end of the test resets the producer.
    m.erpKur<TGomuluErp>();
    TKayitliEtkilesim etkilesim;
    // Only this test's requests: the demo's own wait for the office too.
    executeSql(*db, "DELETE FROM tb_siparisbakiyeislem");

    // The office transfers the waiting order 1001 (three items).
    TSiparisDetayDurumu d;
    {
        // The ERP session lives only for the transfer.
        TErpOturumu o;
        o.ac(demoErpGirisi(*db));
        siparisDurumuDoldur(*db, 1001, d);
        d.erp = &o;
        d.belgeNo = "W00000000000700";
        d.tarih = Saat::bugun();
        // One "yes" is queued for the confirmation the transfer asks for.
        etkilesim.cevapla({true});
        ASSERT_EQ(siparisiAktar(ortam, d, nullptr), TAktarimSonu::PencereKapansin);
    }
    const QString cari = d.baslik.value("KAYIT_CARIKODU").toString();
    const QString erpNo = "W00000000000700";
    ASSERT_EQ(d.kalemler.size(), 3);
    QStringList stok;
    for (const QVariantHash &k : d.kalemler)
        stok << k.value("STOK_KODU").toString();
    // The second item has 2 in stock against 4 ordered, so it can ship only partly; 20 covers the
    // other two items.
    executeSql(*db, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 2 WHERE STOK_KODU = :S", {{"S", stok[1]}}); // 4 ordered
    executeSql(*db, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 20 WHERE STOK_KODU IN (:A, :C)", {{"A", stok[0]}, {"C", stok[2]}});

    // Open balance of this order per item, from the customer's balance list.
    auto kalanlar = [&] {
        QMap<QString, double> m;
        TRecordSet rs = openQuery(*db, "EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH",
                                  {{"CARKODS", cari}, {"ILKTARIH", QDate(1900, 1, 1)}, {"SONTARIH", QDate(2050, 12, 31)}});
        for (rs.first(); !rs.eof(); rs.next())
            if (rs.asString("FISNO") == erpNo)
                m[rs.asString("STOK_KODU")] = rs.asFloat("KALANMIK");
        return m;
    };
    // Counts the rows the order lookup returns: 1 while the order has open lines, 0 once none
    // remain.
    auto rehberde = [&] {
        return openQuery(*db, "SELECT FATIRS_NO FROM VW_MUSTERI_SIPARIS WHERE CARI_KOD = :C AND FATIRS_NO = :N",
                         {{"C", cari}, {"N", erpNo}})
                   .recordCount();
    };
    EXPECT_EQ(rehberde(), 1); // the order lookup offers it while it has open lines
    const QMap<QString, double> basta = kalanlar();
    ASSERT_EQ(basta.size(), 3);
    EXPECT_EQ(basta.value(stok[1]), 4);

    // A representative files a ship request for the second line and a cancel request for the third.
    for (const auto &[s, islem] : {std::pair{stok[1], "SEVK"}, std::pair{stok[2], "IPTAL"}}) {
        TQuery q(*db);
        q.setSql("INSERT INTO tb_siparisbakiyeislem\n(cari_kod\n,islem_tarih\n,stok_kodu\n,siparis_no\n,kalan_miktar\n"
                 ",islem\n,durum)\nVALUES\n(:cari_kod\n,:islem_tarih\n,:stok_kodu\n,:siparis_no\n,:kalan_miktar\n"
                 ",:islem\n,:durum)");
        q.setParam("cari_kod", cari);
        q.setParam("islem_tarih", Saat::bugun());
        q.setParam("stok_kodu", s);
        q.setParam("siparis_no", erpNo);
        q.setParam("kalan_miktar", basta.value(s));
        q.setParam("islem", QString::fromLatin1(islem));
        q.setParam("durum", QStringLiteral("A"));
        q.execute();
    }

    TSiparisBakiyeIslemSayfasi sayfa;
    sayfa.kur(ortam);
    QStringList acilanlar;
    // Stands in for the shipment window: it loads the customer, expects one line with 2 to ship (2
    // in stock of 4 ordered) and writes waybill 701 for it.
    sayfa.irsaliyeAc = [&](const TSiparisOrtami &o, const QString &c, QWidget *) {
        acilanlar << "SEVK " + c;
        TfrmSiparisBirlestirme f(o);
        ASSERT_TRUE(f.baslat());
        f.musteriYukle(c, true);
        ASSERT_EQ(f.liste().recordCount(), 1);
        EXPECT_EQ(f.liste().cell(0, f.liste().fieldIndex("KESILECEKMIK")).toDouble(), 2);
        f.edtIrsaliyeNo->setText("I00000000000701");
        f.satirlariSec({0});
        etkilesim.cevapla({true});
        f.irsaliyeOlustur();
    };
    // Stands in for the closing window: it closes the single line listed for the customer.
    sayfa.kapatmaAc = [&](const TSiparisOrtami &o, const QString &c, QWidget *) {
        acilanlar << "IPTAL " + c;
        TfrmSiparisKapatma f(o);
        ASSERT_TRUE(f.baslat());
        f.musteriYukle(c, true);
        ASSERT_EQ(f.liste().recordCount(), 1);
        f.satirlariSec({0});
        etkilesim.cevapla({true});
        f.siparisleriKapat();
    };
    sayfa.yenile();
    ASSERT_EQ(sayfa.grdBakiyeIslemModel->rowCount(), 2);
    const TRecordSet &istekler = sayfa.grdBakiyeIslemModel->recordSet();
    const int sevk = istekler.findFirst("islem", "SEVK");
    // Opening the SEVK row runs irsaliyeAc and closes that request.
    sayfa.istegiAc(sevk);
    EXPECT_EQ(sayfa.grdBakiyeIslemModel->rowCount(), 1); // the ship request is closed
    QMap<QString, double> simdi = kalanlar();
    // 4 ordered minus 2 shipped leaves 2 open, and the stock of 2 drops to 0.
    EXPECT_EQ(simdi.value(stok[1]), 2);
    EXPECT_EQ(openQuery(*db, "SELECT STOK_BAKIYE FROM TB_STOKSABIT WHERE STOK_KODU = :S", {{"S", stok[1]}}).cell(0, 0).toDouble(), 0);
    // The waybill line refers back to the ERP order, and STRA_SIPKONT carries 2.
    const TRecordSet h = openQuery(*db, "SELECT STHAR_SIPNUM, STRA_SIPKONT FROM TBLSTHAR WHERE FISNO = 'I00000000000701'");
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.cell(0, 0).toString(), erpNo);
    EXPECT_EQ(h.cell(0, 1).toInt(), 2);

    // The IPTAL request is the only row left, so it is at index 0.
    sayfa.istegiAc(0);
    EXPECT_EQ(acilanlar, (QStringList{"SEVK " + cari, "IPTAL " + cari}));
    EXPECT_EQ(sayfa.grdBakiyeIslemModel->rowCount(), 0);
    simdi = kalanlar();
    // The cancelled third item drops out; the first item (untouched) and the second (2 left)
    // remain.
    EXPECT_EQ(simdi.size(), 2);
    EXPECT_FALSE(simdi.contains(stok[2]));

    // The rest goes out once the stock has come in.
    executeSql(*db, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 10 WHERE STOK_KODU = :S", {{"S", stok[1]}});
    TfrmSiparisBirlestirme f(ortam);
    ASSERT_TRUE(f.baslat());
    f.edtCariKodu->setText(cari);
    f.edtBelgeNo->setText(erpNo);
    // Fetches the open lines of this customer's order by document number: the first and second
    // items.
    f.stokGetir();
    ASSERT_EQ(f.liste().recordCount(), 2);
    f.edtIrsaliyeNo->setText("I00000000000702");
    f.satirlariSec({0, 1});
    etkilesim.cevapla({true});
    f.irsaliyeOlustur();
    // Everything is shipped: no balance, no lookup row, no representative row, no requests, and
    // order 1001 is approved ('E').
    EXPECT_TRUE(kalanlar().isEmpty());
    EXPECT_EQ(rehberde(), 0);
    // Called with a null representative code and branch 0.
    const TRecordSet pls = openQuery(*db, "EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU", {{"PLASIYERKODU", QVariant()}, {"SUBEKODU", 0}});
    EXPECT_LT(pls.findFirst("fisno", erpNo), 0);
    EXPECT_TRUE(openQuery(*db, "EXEC ap_SiparisBakiyeIslemleri").isEmpty());
    EXPECT_EQ(openQuery(*db, "SELECT onaylanmis FROM tb_siparis WHERE siparis_no = 1001").cell(0, 0).toString(), "E");
    // Resets the ERP producer so later tests do not inherit the embedded ERP.
    TErpOturumu::setUretici({});
}

// "İşlemleri Kapat" closes every listed request, also those nobody handled.
TEST(SiparisSevkYolu, CloseAllRequests)
{
    QTemporaryDir dir;
    ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
    auto db = CompanyDb::openEmbedded(dir.filePath("s.db"));
    TProperties ayarlar(dir.filePath("Ayarlar.ini"));
    TAyar ayar;
    TProgramUser ofis;
    ofis.PlasiyerKodu = "OFIS";
    executeSql(*db, "DELETE FROM tb_siparisbakiyeislem");
    // Numbers the stock codes S1, S2, S3.
    int stok = 0;
    for (const char *islem : {"SEVK", "IPTAL", "SEVK"})
        executeSql(*db, "INSERT INTO tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no, kalan_miktar, islem, durum, "
                        "kapatan_kullanici) VALUES ('C', :S, 'N', 1, :I, 'A', '')",
                   {{"I", islem}, {"S", QStringLiteral("S%1").arg(++stok)}});
    TSiparisBakiyeIslemSayfasi sayfa;
    sayfa.kur(TSiparisOrtami{db.get(), &ofis, &ayarlar, &ayar});
    // Shown, the tab lists the open requests without "Yenile".
    sayfa.show();
    ASSERT_EQ(sayfa.grdBakiyeIslemModel->rowCount(), 3);
    TKayitliEtkilesim etkilesim;
    // One "yes" for the confirmation question.
    etkilesim.cevapla({true});
    sayfa.islemleriKapat();
    EXPECT_EQ(etkilesim.sorular(), QStringList{"Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz.."});
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{"İşlemler tamamlandı.."});
    EXPECT_EQ(sayfa.grdBakiyeIslemModel->rowCount(), 0);
    // All three are closed with status 'K', and the closing user is the office user's
    // PlasiyerKodu.
    EXPECT_EQ(openQuery(*db, "SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE durum = 'K' AND kapatan_kullanici = 'OFIS'")
                  .cell(0, 0)
                  .toInt(),
              3);
}

// The representative's request dialog over the balance list: only rows given an action become
// requests, the total counts the "SEVK" rows; the item dialog lists the open balance of an item.
TEST(SiparisSevkYolu, RequestDialogAndBalanceDialogs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
    auto db = CompanyDb::openEmbedded(dir.filePath("s.db"));
    // Emptied so the transfer starts without earlier requests.
    executeSql(*db, "DELETE FROM tb_siparisbakiyeislem"); // only the requests this test files
    TProperties ayarlar(dir.filePath("Ayarlar.ini"));
    TAyar ayar;
    TProgramUser pls;
    // The producer is set only for the transfer and reset right after it, before the
    // representative's views are built.
    TErpOturumu::setUretici([&db] { return std::make_unique<TGomuluErp>(*db); });
    TKayitliEtkilesim etkilesim;
    TSiparisDetayDurumu d;
    {
        TErpOturumu o;
        o.ac(demoErpGirisi(*db));
        siparisDurumuDoldur(*db, 1001, d);
        d.erp = &o;
        d.belgeNo = "W00000000000800";
        d.tarih = Saat::bugun();
        etkilesim.cevapla({true});
        const TSiparisOrtami ofis{db.get(), &pls, &ayarlar, &ayar};
        ASSERT_EQ(siparisiAktar(ofis, d, nullptr), TAktarimSonu::PencereKapansin);
    }
    TErpOturumu::setUretici({});
    // The user is made a representative of the order's customer.
    pls.CariKodu = d.baslik.value("KAYIT_CARIKODU").toString();
    pls.Plasiyermi = "E";
    const TSiparisOrtami ortam{db.get(), &pls, &ayarlar, &ayar};

    TSiparisBakiyeleriSayfasi sayfa;
    sayfa.kur(ortam);
    // Yesterday to today covers the order transferred today.
    sayfa.dtSipBas->setDate(Saat::bugun().addDays(-1));
    sayfa.dtSipBit->setDate(Saat::bugun());
    sayfa.getir();
    const TRecordSet liste = sayfa.grdSiparisBakiyeModel->recordSet();
    const int bizim = liste.findFirst("FISNO", "W00000000000800");
    ASSERT_GE(bizim, 0);
    int satir = 0;
    for (int r = 0; r < liste.recordCount(); ++r)
        satir += liste.cell(r, liste.fieldIndex("FISNO")).toString() == "W00000000000800";
    // One row for each of the order's three items.
    EXPECT_EQ(satir, 3);

    // Emptied again so only the dialog's own requests are counted.
    executeSql(*db, "DELETE FROM tb_siparisbakiyeislem"); // only the requests of this dialog
    TfrmSiparisBakiyeIslem f(ortam, liste, false);
    ASSERT_EQ(f.grdIslem->rowCount(), liste.recordCount());
    EXPECT_TRUE(f.grdIslem->isColumnHidden(TfrmSiparisBakiyeIslem::Bakiye));
    // Saving with no action chosen writes nothing and shows a message.
    f.kaydet();
    EXPECT_EQ(etkilesim.mesajlar().last(), "En az bir sipariş için işlem seçmelisiniz...");
    // SEVK on our first row and IPTAL on the row after it.
    f.islemSec(bizim, "SEVK");
    f.islemSec(bizim + 1, "IPTAL");
    const double net = liste.cell(bizim, liste.fieldIndex("NETTUTAR")).toDouble();
    // The total counts only the SEVK row: that row's NETTUTAR with two decimals.
    EXPECT_EQ(f.lblSonuc->text(), "Seçilenlerin Tutarı : " + Bicim::formatFloat("0.00", net));
    etkilesim.cevapla({true});
    f.kaydet();
    // Ordered by inc_key_no so the SEVK row comes first.
    const TRecordSet istek = openQuery(*db, "SELECT cari_kod, stok_kodu, siparis_no, kalan_miktar, islem, durum "
                                            "FROM tb_siparisbakiyeislem ORDER BY inc_key_no");
    ASSERT_EQ(istek.recordCount(), 2);
    EXPECT_EQ(istek.cell(0, 0).toString(), pls.CariKodu);
    EXPECT_EQ(istek.cell(0, 1).toString(), liste.cell(bizim, liste.fieldIndex("STOK_KODU")).toString());
    EXPECT_EQ(istek.cell(0, 2).toString(), liste.cell(bizim, liste.fieldIndex("FISNO")).toString());
    // The requested quantity is the row's KALANMIK.
    EXPECT_EQ(istek.cell(0, 3).toDouble(), liste.cell(bizim, liste.fieldIndex("KALANMIK")).toDouble());
    EXPECT_EQ(istek.cell(0, 4).toString(), "SEVK");
    EXPECT_EQ(istek.cell(1, 4).toString(), "IPTAL");
    EXPECT_EQ(istek.cell(1, 5).toString(), "A");

    // The representatives' list: without a representative in charge every customer's balances.
    // A customer of another representative with an open line of his own:
    const QString baskaCari =
        openQuery(*db, "SELECT MIN(CARI_KOD) FROM TB_CARISABIT WHERE PLASIYER_KODU <> '' AND PLASIYER_KODU <> :P",
                  {{"P", d.baslik.value("KART_PLASIYER_KODU")}})
            .cell(0, 0)
            .toString();
    ASSERT_FALSE(baskaCari.isEmpty());
    // An order header and a line of 3 of our first item, filed for that other customer.
    executeSql(*db, "INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU) VALUES ('6', 'Y00000000000001', :C)", {{"C", baskaCari}});
    executeSql(*db, "INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_GCMIK) "
                    "VALUES ('Y00000000000001', :S, :C, :C, 3)",
               {{"S", d.kalemler[0].value("STOK_KODU")}, {"C", baskaCari}});
    TMusteriSiparisBakiyeSayfasi plsSayfa;
    plsSayfa.kur(ortam);
    plsSayfa.yenile();
    const TRecordSet &hepsi = plsSayfa.grdMusteriSiparisBakiyeModel->recordSet();
    QSet<QString> temsilciler;
    for (int i = 0; i < hepsi.recordCount(); ++i)
        temsilciler << hepsi.cell(i, hepsi.fieldIndex("PLASIYER_KODU")).toString();
    // With no representative in charge, the list spans more than one representative.
    EXPECT_GT(temsilciler.size(), 1);
    // With a representative in charge, only his customers' balances remain.
    pls.CariPlasiyerKodu = d.baslik.value("KART_PLASIYER_KODU").toString();
    plsSayfa.yenile();
    const TRecordSet &kendi = plsSayfa.grdMusteriSiparisBakiyeModel->recordSet();
    EXPECT_GE(kendi.findFirst("fisno", "W00000000000800"), 0);
    for (int i = 0; i < kendi.recordCount(); ++i)
        EXPECT_EQ(kendi.cell(i, kendi.fieldIndex("PLASIYER_KODU")).toString(), pls.CariPlasiyerKodu);

    const QString stok = d.kalemler[0].value("STOK_KODU").toString();
    TfrmMusteriSiparis stokDialog(ortam, stok);
    const TRecordSet &s = stokDialog.model->recordSet();
    const int r = s.findFirst("FISNO", "W00000000000800");
    ASSERT_GE(r, 0);
    // Nothing has shipped, so the open quantity equals the ordered quantity.
    EXPECT_EQ(s.cell(r, s.fieldIndex("KALANMIK")).toDouble(), d.kalemler[0].value("MIKTAR").toDouble());
    TfrmMusteriSiparisCari cariDialog(ortam);
    // The customer dialog also lists our order.
    EXPECT_GE(cariDialog.model->recordSet().findFirst("FISNO", "W00000000000800"), 0);
}

} // namespace
