// The order's money on its whole road: a basket saved as an order, the order window's totals and
// lines, the ERP order written by the transfer, the waybill made from it and its invoice carry the
// same amounts to the cent, for every mix of the seven rates, the extra discount, the customer's price
// multiplier and pricing conditions.
#include "SiparisDurumuOrtami.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "companydb/GomuluErpFatura.h"
#include "orders/SiparisAktarim.h"
#include "orders/SiparisDetay.h"
#include "orders/SiparisIrsaliye.h"
#include "orders/TfrmSiparisBirlestirme.h"
#include "server/Saat.h"
#include "server/Tutar.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One basket line of a case. Its price, VAT rate and campaign are written to the item card, and
// its quantity and extra discount are written to the basket row.
struct Kalem
{
    double fiyat;  // the card's list price
    double miktar;
    double kdv;
    double cep;    // the representative's extra discount
    int kampanya;  // 0 none, 1 net price, 2 percentage (the seventh rate)
    // With kampanya 1 this goes to KMP_FIAT, with 2 to KMP_ORAN, and the other column is set to 0.
    double kmp;    // campaign price or rate
};

// One pricing case: the multiplier goes to CARICARPAN, the chain to ISKONTO1-3, the four condition
// rates to the single detail row of condition TK1, and kosulUygula is passed to the transfer.
struct Durum
{
    const char *ad;
    double carpan;
    double cari[3];  // the customer's own chain (rates 1-3)
    bool kosul;      // the customer has a condition (rates 4-7)
    double kosulIsk[4];
    bool kosulUygula; // the ERP applies conditions (branch parameter)
    Kalem kalemler[3];
};

const Durum Durumlar[] = {
    {"yalin", 1.0, {0, 0, 0}, false, {}, false, {{100, 3, 20, 0, 0, 0}, {49.99, 7, 10, 0, 0, 0}, {0.35, 1000, 1, 0, 0, 0}}},
    {"cari zinciri", 1.0, {10, 5, 2.5}, false, {}, false,
     {{100, 3, 20, 0, 0, 0}, {49.99, 7, 10, 0, 0, 0}, {12.345, 11, 20, 0, 0, 0}}},
    {"carpan, yedinci oran ve cep", 1.2, {10, 5, 0}, false, {}, false,
     {{843.27, 1, 20, 0, 2, 1}, {312.15, 3, 20, 5, 0, 0}, {77.7, 2, 20, 0, 0, 0}}},
    {"kosul acik", 1.15, {5, 0, 0}, true, {3, 2, 1, 4}, true,
     {{250, 4, 20, 2.5, 0, 0}, {19.9, 13, 10, 0, 0, 0}, {1234.56, 1, 20, 7.5, 0, 0}}},
    {"kosul kapali", 1.15, {5, 0, 0}, true, {3, 2, 1, 4}, false,
     {{250, 4, 20, 2.5, 0, 0}, {19.9, 13, 10, 0, 0, 0}, {1234.56, 1, 20, 7.5, 0, 0}}},
    {"yedi oran ve cep", 0.97, {12.5, 7, 3.33}, true, {4, 2, 1.5, 0.75}, true,
     {{999.99, 2, 20, 1.25, 0, 0}, {0.07, 333, 18, 3, 2, 2.5}, {45.5, 9, 8, 0.5, 0, 0}}},
    {"net fiyat kampanyasi", 1.3, {10, 0, 0}, false, {}, false,
     {{500, 2, 20, 4, 1, 420.5}, {60, 5, 20, 0, 0, 0}, {33.33, 3, 1, 2, 2, 3}}},
};

struct Toplam
{
    // Gross amount, discount, VAT and grand total, in that order, for both the order header and
    // the ERP headers.
    double brut, iskonto, kdv, genel;
};

// Google Test uses this to print a Toplam in failure messages instead of raw bytes.
void PrintTo(const Toplam &t, std::ostream *os)
{
    *os << "{" << t.brut << ", " << t.iskonto << ", " << t.kdv << ", " << t.genel << "}";
}

bool operator==(const Toplam &a, const Toplam &b)
{
    // All four amounts must match through Tutar::esit, so EXPECT_EQ on two Toplam values never
    // compares the doubles exactly.
    return Tutar::esit(a.brut, b.brut) && Tutar::esit(a.iskonto, b.iskonto) && Tutar::esit(a.kdv, b.kdv) &&
           Tutar::esit(a.genel, b.genel);
}

class SiparisTutarYolu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
        ayarlar = std::make_unique<TProperties>(dir.filePath("Ayarlar.ini"));
        ofisHazirla(*db, *ayarlar, ofis);
        // ortam keeps only pointers to the database, the office user, the settings file and the
        // settings. It is declared after all of them, so it is destroyed before them.
        ortam = {db.get(), &ofis, ayarlar.get(), &ayar};
        // Every ERP session opened during the test gets the embedded ERP on the same database. The
        // factory captures this fixture, so TearDown must clear it before the fixture is gone.
        TErpOturumu::setUretici([this] { return std::make_unique<TGomuluErp>(*db); });
        cari = openQuery(*db, "SELECT MIN(CARI_KOD) FROM TB_CARISABIT").cell(0, 0).toString();
        const TRecordSet s = openQuery(*db, "SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU");
        for (int i = 0; i < 3; ++i)
            stok << s.cell(i * 7, 0).toString();
        // Condition TK1 is created once per test; each case only replaces its detail row.
        executeSql(*db, "INSERT INTO TB_KOSUL (KOSUL_KODU, ACIKLAMA) VALUES ('TK1', 'Test')");
    }
    void TearDown() override { TErpOturumu::setUretici({}); }

    // The case's customer, items and basket; the basket saved as an order. Its number.
    qint64 siparisKaydet(const Durum &d)
    {
        // Customers without a condition get an empty KOSUL_KODU, which detaches them from TK1.
        executeSql(*db,
                   "UPDATE TB_CARISABIT SET CARICARPAN = :K, ISKONTO1 = :A, ISKONTO2 = :B, ISKONTO3 = :C, "
                   "KOSUL_KODU = :KOSUL WHERE CARI_KOD = :CARI",
                   {{"K", d.carpan},
                    {"A", d.cari[0]},
                    {"B", d.cari[1]},
                    {"C", d.cari[2]},
                    {"KOSUL", d.kosul ? "TK1" : ""},
                    {"CARI", cari}});
        // Deleting first keeps exactly one TK1 detail row, whatever the earlier case wrote.
        executeSql(*db, "DELETE FROM TB_KOSULDETAY WHERE KOSUL_KODU = 'TK1'");
        executeSql(*db, "INSERT INTO TB_KOSULDETAY (KOSUL_KODU, MARKA, ISK1, ISK2, ISK3, ISK4) VALUES ('TK1', '', :A, :B, :C, :D)",
                   {{"A", d.kosulIsk[0]}, {"B", d.kosulIsk[1]}, {"C", d.kosulIsk[2]}, {"D", d.kosulIsk[3]}});
        // The customer's basket is emptied, so the order holds exactly these three lines.
        executeSql(*db, "DELETE FROM tb_sepet WHERE cari_kodu = :C", {{"C", cari}});
        for (int i = 0; i < 3; ++i) {
            const Kalem &k = d.kalemler[i];
            // The large stock balance covers quantities such as 1000 and 333.
            executeSql(*db,
                       "UPDATE TB_STOKSABIT SET SATIS_FIAT1 = :F, KDV_ORANI = :KDV, KAMPANYA = :KMP, KMP_FIAT = :KF, "
                       "KMP_ORAN = :KO, STOK_BAKIYE = 100000 WHERE STOK_KODU = :S",
                       {{"F", k.fiyat},
                        {"KDV", k.kdv},
                        {"KMP", k.kampanya},
                        {"KF", k.kampanya == 1 ? k.kmp : 0.0},
                        {"KO", k.kampanya == 2 ? k.kmp : 0.0},
                        {"S", stok[i]}});
            executeSql(*db,
                       "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                       "cep_isk, kayit_id, sp_not, sp_onay, kayit_zamani) VALUES (:C, :S, :M, 'E', 'P01', 1, :CEP, 'P01', "
                       "'', 1, GETDATE())",
                       {{"C", cari}, {"S", stok[i]}, {"M", k.miktar}, {"CEP", k.cep}});
        }
        // The procedure saves the basket, with TUMU set to 1, and returns the new order number in
        // the first cell.
        const TRecordSet r = openQuery(*db,
                                       "EXEC ap_SiparisKaydet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,"
                                       ":SIPARISNOT,:SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE",
                                       {{"CARIKOD", cari},
                                        {"PLASIYERMI", "E"},
                                        {"PLASIYERKODU", "P01"},
                                        {"TERMINALNO", 1},
                                        {"TUMU", 1},
                                        {"SIPARISNOT", ""},
                                        {"SEVKTIPI", "N"},
                                        {"SEVKFIRMA", ""},
                                        {"GONDERENID", "P01"},
                                        {"NAKLIYE", 0}});
        return r.cell(0, 0).toLongLong();
    }

    Toplam siparisToplami(qint64 no)
    {
        const TRecordSet h = openQuery(*db, "SELECT brut_toplam, iskonto, kdv, genel_toplam FROM tb_siparis WHERE siparis_no = :N",
                                       {{"N", no}});
        return {h.asFloat("brut_toplam"), h.asFloat("iskonto"), h.asFloat("kdv"), h.asFloat("genel_toplam")};
    }
    // The table name is inserted into the text, so the same reader serves both the ERP order
    // (TBLSIPAMAS) and the waybill (TBLFATUIRS).
    Toplam erpToplami(const char *tablo, const QString &no)
    {
        const TRecordSet h = openQuery(
            *db, QStringLiteral("SELECT BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM FROM %1 WHERE FATIRS_NO = :N").arg(tablo),
            {{"N", no}});
        return {h.asFloat("BRUTTUTAR"), h.asFloat("SAT_ISKT"), h.asFloat("KDV"), h.asFloat("GENELTOPLAM")};
    }

    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    std::unique_ptr<TProperties> ayarlar;
    TAyar ayar;
    TProgramUser ofis;
    TSiparisOrtami ortam;
    TKayitliEtkilesim etkilesim;
    QString cari;
    QStringList stok;
};

TEST_F(SiparisTutarYolu, EveryStepCarriesTheSavedTotals)
{
    // sira runs from 1 to 7 and gives each case its own ERP and waybill numbers.
    int sira = 0;
    for (const Durum &d : Durumlar) {
        SCOPED_TRACE(d.ad);
        ++sira;
        const qint64 no = siparisKaydet(d);
        ASSERT_GT(no, 0);
        // These saved header totals are the reference that every later step is compared with.
        const Toplam kayit = siparisToplami(no);

        // The saved lines: each line's net is its net price times the quantity.
        const TRecordSet satirlar = openQuery(*db,
                                              "SELECT brutfiyat, netfiyat, miktar, nettoplam, isk7, cep_isk FROM "
                                              "tb_siparisdetay WHERE siparis_no = :N ORDER BY SIRA",
                                              {{"N", no}});
        ASSERT_EQ(satirlar.recordCount(), 3);

        // The order window: its computed totals, its lines' footers, and a quantity change that
        // changes nothing.
        const SiparisDetay::TToplamlar t = SiparisDetay::toplamlariHesapla(*db, no, 0, 0, 0);
        EXPECT_EQ((Toplam{t.brut, t.iskonto, t.kdv, t.genelToplam}), kayit);
        const TRecordSet pencere = SiparisDetay::kalemler(*db, no);
        // Each line is turned into kuruş before adding, so the sums are whole numbers that do not
        // drift.
        qint64 brut = 0, iskontolu = 0, kdv = 0;
        for (int r = 0; r < pencere.recordCount(); ++r) {
            brut += Tutar::kurusSayisi(pencere.cell(r, pencere.fieldIndex("tutar")).toDouble());
            iskontolu += Tutar::kurusSayisi(pencere.cell(r, pencere.fieldIndex("iskonto_yapilmis_tutar")).toDouble());
            kdv += Tutar::kurusSayisi(pencere.cell(r, pencere.fieldIndex("kdv_tutar")).toDouble());
            EXPECT_EQ(Tutar::kurusSayisi(pencere.cell(r, pencere.fieldIndex("nettoplam")).toDouble()),
                      Tutar::kurusSayisi(pencere.cell(r, pencere.fieldIndex("iskonto_yapilmis_tutar")).toDouble()));
        }
        // Discount is gross minus discounted, and grand total is discounted plus VAT. For example,
        // 30000, 27000 and 5400 kuruş give {300, 30, 54, 324}.
        EXPECT_EQ((Toplam{brut / 100.0, (brut - iskontolu) / 100.0, kdv / 100.0, (iskontolu + kdv) / 100.0}), kayit);
        SiparisDetay::TSatirKopyasi kopya;
        kopya.siparisNo = no;
        kopya.inckeyno = pencere.cell(0, pencere.fieldIndex("inckeyno")).toLongLong();
        kopya.miktar = pencere.cell(0, pencere.fieldIndex("miktar")).toDouble();
        // Writing the same quantity back must return no error text and leave the header totals
        // unchanged.
        EXPECT_EQ(SiparisDetay::miktarGuncelle(*db, kopya, kopya.miktar), QString());
        EXPECT_EQ(siparisToplami(no), kayit);

        // The transfer: the ERP order's header and lines.
        const QString erpNo = QStringLiteral("W%1").arg(700 + sira, 14, 10, QLatin1Char('0'));
        {
            // The ERP session exists only inside these braces.
            TErpOturumu o;
            o.ac(demoErpGirisi(*db));
            TSiparisDetayDurumu dd;
            siparisDurumuDoldur(*db, no, dd);
            dd.erp = &o;
            dd.belgeNo = erpNo;
            dd.tarih = Saat::bugun();
            // Taken from the case, so "kosul acik" and "kosul kapali" differ only here.
            dd.KosuluygulamasiVarMi = d.kosulUygula;
            etkilesim.cevapla({true});
            // If the transfer fails, the recorded messages are printed, separated by "|".
            ASSERT_EQ(siparisiAktar(ortam, dd, nullptr), TAktarimSonu::PencereKapansin) << etkilesim.mesajlar().join("|").toStdString();
        }
        EXPECT_EQ(erpToplami("TBLSIPAMAS", erpNo), kayit);
        // Ordered by STRA_SIPKONT so that each ERP line lines up with the saved line of the same
        // row.
        const TRecordSet erpSatir = openQuery(*db, "SELECT STHAR_NF, STHAR_GCMIK, LISTE_FIAT, STHAR_BF FROM TBLSIPATRA "
                                                   "WHERE FISNO = :N ORDER BY STRA_SIPKONT",
                                              {{"N", erpNo}});
        ASSERT_EQ(erpSatir.recordCount(), 3);
        for (int r = 0; r < 3; ++r) {
            // Net price times quantity, in kuruş, must equal the saved line's net total.
            EXPECT_EQ(Tutar::kurusSayisi(erpSatir.cell(r, 0).toDouble() * erpSatir.cell(r, 1).toDouble()),
                      Tutar::kurusSayisi(satirlar.cell(r, satirlar.fieldIndex("nettoplam")).toDouble()));
            // The list price carries the multiplier once: it is the order's gross price.
            EXPECT_DOUBLE_EQ(erpSatir.cell(r, 2).toDouble(), satirlar.cell(r, satirlar.fieldIndex("brutfiyat")).toDouble());
            EXPECT_DOUBLE_EQ(erpSatir.cell(r, 3).toDouble(), satirlar.cell(r, satirlar.fieldIndex("brutfiyat")).toDouble());
        }

        // The waybill of the whole order, through the waybill window.
        const QString irsNo = QStringLiteral("I%1").arg(700 + sira, 14, 10, QLatin1Char('0'));
        TfrmSiparisBirlestirme f(ortam);
        ASSERT_TRUE(f.baslat());
        f.edtCariKodu->setText(cari);
        f.edtBelgeNo->setText(erpNo);
        f.stokGetir();
        // The window must list all three lines of the transferred order for this customer and
        // number.
        ASSERT_EQ(f.liste().recordCount(), 3);
        f.edtIrsaliyeNo->setText(irsNo);
        f.satirlariSec({0, 1, 2});
        etkilesim.cevapla({true});
        f.irsaliyeOlustur();
        // The waybill of the whole order must carry the saved totals.
        EXPECT_EQ(erpToplami("TBLFATUIRS", irsNo), kayit);

        // The ERP's office invoices the waybill.
        GomuluErpFatura::TIstek istek;
        istek.irsaliyeler = {irsNo};
        const GomuluErpFatura::TFatura fatura = GomuluErpFatura::faturala(*db, istek);
        // The invoice made from the waybill must end on the same grand total.
        EXPECT_TRUE(Tutar::esit(fatura.genelToplam, kayit.genel));
    }
}

} // namespace
