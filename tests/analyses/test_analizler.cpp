// The lists of the stock, representatives' and sales-support pages on a demo company copy: each
// list's figures against a computation of its own over the movements and documents, the input
// rules, the row hand-over of the product lists, the export read back, and the movement summary
// the heavy lists read.
#include "DemoSirket.h"
#include "analyses/TAnalizListesi.h"
#include "analyses/TPlasiyerSayfasi.h"
#include "analyses/TSatisDestekSayfasi.h"
#include "analyses/TStokSayfasi.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "session/TProgramUser.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using TDegerler = QMap<QString, double>;

// Sums a value column by key over rows (a key may repeat: an item twice in one order).
TDegerler topla(const TRecordSet &rs, const QString &anahtar, const QString &deger)
{
    // The key and value are read by column name, so each list can be compared under whatever names
    // its own result set uses.
    TDegerler d;
    // EXPECT rather than ASSERT: a missing column is reported by its name and the function still
    // returns its map.
    const int a = rs.fieldIndex(anahtar), v = rs.fieldIndex(deger);
    EXPECT_GE(a, 0) << anahtar.toStdString();
    EXPECT_GE(v, 0) << deger.toStdString();
    // QMap::operator[] starts a new key at 0.0 and each row adds to it. Rows (A, 2) and (A, 3)
    // therefore give A = 5, which is how one item appearing twice in one order is counted once
    // with its total.
    for (int r = 0; r < rs.recordCount(); ++r)
        d[rs.cell(r, a).toString()] += Deger::toFloat(rs.cell(r, v));
    return d;
}

// Each test gets its own copy of the seeded demo company in a temporary folder. The stock,
// representative and sales-support pages are set up on that copy for a representative user, so a
// test that writes to the database cannot affect another test.
class Analizler : public ::testing::Test
{
public:
    // The copy has to exist before openEmbedded opens it. The user fields are filled in before the
    // pages are set up with that user. destek fills its representative boxes after kur; the
    // parameter cases later pick P02 from those boxes.
    void SetUp() override
    {
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
        // The smallest customer code becomes the user's customer, and the direct computations use
        // it as :C.
        bayi = openQuery(*db, "SELECT MIN(CARI_KOD) FROM TB_CARISABIT").cell(0, 0).toString();
        temsilci.KullaniciTipi = 1;
        temsilci.Plasiyermi = QStringLiteral("E");
        temsilci.CariKodu = bayi;
        // The representative lists' direct computations filter by P01.
        // KomutlarYalnizGerektigindeVeKuralinaGoreGider changes this field after setup and expects
        // the next query to send the changed value.
        temsilci.CariPlasiyerKodu = QStringLiteral("P01");
        stok.kur(*db, temsilci);
        plasiyer.kur(*db, temsilci, QString());
        destek.kur(*db);
        destek.plasiyerleriDoldur(*db);
    }
    // Sums column 1 by column 0, whatever those columns are called. Every direct query written for
    // it therefore selects the key first and the value second.
    TDegerler sorgu(const QString &sql, TParams p = {})
    {
        const TRecordSet rs = openQuery(*db, sql, p);
        return topla(rs, rs.fieldName(0), rs.fieldName(1));
    }
    // yilBasi and yilSonu form a half-open range that is used with >= and <. In 2026 they give
    // 2026-01-01 and 2027-01-01, so a timestamp late on 31 December still counts. The ISO text
    // compares in date order.
    QString yilBasi() const { return QDate(Saat::bugun().year(), 1, 1).toString("yyyy-MM-dd"); }
    QString yilSonu() const { return QDate(Saat::bugun().year() + 1, 1, 1).toString("yyyy-MM-dd"); }

    // Declared first so that it is destroyed last, after db has closed the file inside it.
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    QString bayi;
    TProgramUser temsilci;
    TStokSayfasi stok;
    TPlasiyerSayfasi plasiyer;
    TSatisDestekSayfasi destek;
};

// One parameter case holds four things: a name, which is also the test's name; a function that
// sets the page controls and returns the list; the list's key and value columns; and the direct
// computation the list must match.
struct TListeDurumu
{
    const char *ad;
    std::function<TAnalizListesi *(Analizler &)> liste; // sets the controls, returns the list
    // Spelled exactly as each list's result set spells them, which is why the case differs from
    // list to list.
    const char *anahtar, *deger;
    std::function<TDegerler(Analizler &)> dogrudan;
};

// Delivered (out) less returned (in) on sales documents, as amount or quantity.
#define SATIS_TUTARI "SUM(CASE WHEN H.STHAR_GCKOD = 'C' THEN 1 ELSE -1 END * H.STHAR_GCMIK * H.STHAR_NF)"
// Same sign rule as SATIS_TUTARI but without the price. A 'C' row of 5 and a returned row of 2
// give 5 − 2 = 3.
#define SATIS_MIKTARI "SUM(CASE WHEN H.STHAR_GCKOD = 'C' THEN 1 ELSE -1 END * H.STHAR_GCMIK)"

// Every parameter case runs against a fresh SetUp, so the controls a case sets do not carry over
// into the next case.
class ListeRakamlari : public Analizler, public ::testing::WithParamInterface<TListeDurumu>
{
};

// The list must have exactly the same keys as the direct computation, with no extra or missing
// row. Each value may differ by just over one cent, which absorbs rounding.
TEST_P(ListeRakamlari, DemoSatirlarinaGoreDogrudanHesapIleAyni)
{
    const TListeDurumu &d = GetParam();
    TAnalizListesi *l = d.liste(*this);
    ASSERT_TRUE(l->getir());
    const TDegerler beklenen = d.dogrudan(*this);
    // Prevents a pass where both the list and the direct result are empty.
    ASSERT_FALSE(beklenen.isEmpty()) << "the demo company has no rows for " << d.ad;
    const TDegerler liste = topla(l->model->recordSet(), QString::fromLatin1(d.anahtar), QString::fromLatin1(d.deger));
    // QMap keys come back sorted, so comparing the two key lists compares the two sets.
    ASSERT_EQ(liste.keys(), beklenen.keys());
    for (auto it = beklenen.constBegin(); it != beklenen.constEnd(); ++it)
        EXPECT_NEAR(liste.value(it.key()), it.value(), 0.011) << d.ad << " " << it.key().toStdString();
}

// Months 1..12 of this year for a representative: by brand from the movement lines.
TDegerler markaToplamlari(Analizler &a, const QString &pls)
{
    // Uses the same half-open year range as the list. Documents of kinds '1' and '3' are the sales
    // documents here, and each line is signed by direction.
    return a.sorgu(QStringLiteral("SELECT S.MARKA, " SATIS_TUTARI " FROM TBLSTHAR H JOIN TB_STOKSABIT S ON "
                                  "S.STOK_KODU = H.STOK_KODU WHERE H.STHAR_FTIRSIP IN ('1','3') AND H.PLASIYER_KODU = :P "
                                  "AND H.STHAR_TARIH >= :B AND H.STHAR_TARIH < :S GROUP BY S.MARKA"),
                   {{"P", pls}, {"B", a.yilBasi()}, {"S", a.yilSonu()}});
}

// Commission of a representative this year: each invoice's lines net of VAT times his rate.
TDegerler primler(Analizler &a, const QString &pls)
{
    // Each line is rounded to cents before the sum, then the sum is multiplied by the rate. Lines
    // of 10.004 and 2.346 give 10.00 + 2.35 = 12.35, and at a rate of 5 that is 0.6175. An invoice
    // of TIPI 4 subtracts its commission.
    return a.sorgu(QStringLiteral("SELECT F.FATIRS_NO, SUM(ROUND(H.STHAR_GCMIK * H.STHAR_NF, 2)) * "
                                  "CASE WHEN F.TIPI = 4 THEN -1 ELSE 1 END * P.PRIM_ORANI / 100 FROM TBLFATUIRS F "
                                  "JOIN TBLSTHAR H ON H.FISNO = F.FATIRS_NO AND H.STHAR_FTIRSIP = F.FTIRSIP "
                                  "JOIN TB_PLSKAYIT P ON P.KOD = F.PLA_KODU WHERE F.FTIRSIP = '1' AND F.PLA_KODU = :P "
                                  "AND F.TARIH >= :B AND F.TARIH < :S GROUP BY F.FATIRS_NO"),
                   {{"P", pls}, {"B", a.yilBasi()}, {"S", a.yilSonu()}});
}

// Open customer order lines by order and item, with the stock covering the rest or not.
TDegerler sevkKalanlari(Analizler &a, bool hazir)
{
    // The key is order number and item joined with '/', so the same item on two orders stays
    // separate. Only lines with something left to ship are included. With 10 ordered and
    // FIRMA_DOVTUT 4, 6 is left: a balance of 6 makes the line ready, 5 does not.
    return a.sorgu(QStringLiteral("SELECT T.FISNO || '/' || T.STOK_KODU, T.STHAR_GCMIK - T.FIRMA_DOVTUT FROM TBLSIPATRA T "
                                  "JOIN TB_STOKSABIT S ON S.STOK_KODU = T.STOK_KODU WHERE T.STHAR_FTIRSIP = '6' AND "
                                  "T.STHAR_HTUR = 'H' AND T.STHAR_GCMIK > T.FIRMA_DOVTUT AND ") +
                   (hazir ? QStringLiteral("S.STOK_BAKIYE >= T.STHAR_GCMIK - T.FIRMA_DOVTUT")
                          : QStringLiteral("S.STOK_BAKIYE < T.STHAR_GCMIK - T.FIRMA_DOVTUT")));
}

// Copies the result set and appends an ANAHTAR column built from two columns joined with '/'. This
// gives the list rows the same key shape as sevkKalanlari, so topla can compare the two.
TRecordSet anahtarli(const TRecordSet &rs, const QString &a, const QString &b)
{
    // The field list grows by one, so every row below gets exactly one more value than the source
    // row.
    TRecordSet::Builder yeni(QStringList(rs.fieldNames()) << QStringLiteral("ANAHTAR"));
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVector<QVariant> satir;
        for (int c = 0; c < rs.fieldCount(); ++c)
            satir << rs.cell(r, c);
        satir << rs.cell(r, rs.fieldIndex(a)).toString() + QLatin1Char('/') + rs.cell(r, rs.fieldIndex(b)).toString();
        yeni.addRow(satir);
    }
    return yeni.finish();
}

// The direct computation of each case repeats the list's filters in its own SQL, so the list's
// query and this one can only agree if both follow the same rule.
const TListeDurumu durumlar[] = {
    {"BugunGiren", [](Analizler &a) { return a.stok.lstBugunGiren; }, "stok_kodu", "GIRIS_MIKTARI",
     [](Analizler &a) {
         // STHAR_TARIH also carries a time, so only its first ten characters are compared with
         // today's date.
         return a.sorgu("SELECT STOK_KODU, SUM(STHAR_GCMIK) FROM TBLSTHAR WHERE STHAR_GCKOD = 'G' AND "
                        "STHAR_FTIRSIP IN ('2','4') AND substr(STHAR_TARIH, 1, 10) = :G GROUP BY STOK_KODU",
                        {{"G", Saat::bugun().toString("yyyy-MM-dd")}});
     }},
    // The merged demo sells more than a hundred items, so the cut and its order count.
    {"EnCokSatan", [](Analizler &a) { return a.stok.lstEnCokSatan; }, "stok_kodu", "SATIS_MIKTARI",
     [](Analizler &a) {
         // The hundred items delivered most, equal quantities by code.
         const TRecordSet rs = openQuery(*a.db, "SELECT H.STOK_KODU, " SATIS_MIKTARI " AS M FROM TBLSTHAR H WHERE "
                                                "H.STHAR_FTIRSIP IN ('1','3') GROUP BY H.STOK_KODU HAVING M > 0 "
                                                "ORDER BY M DESC, H.STOK_KODU");
         // Checks that there are more than a hundred items, so the list's cut at a hundred is
         // really exercised. Items with equal quantity are ordered by code, so the item at the
         // hundredth place is picked the same way as in the list.
         EXPECT_GT(rs.recordCount(), 100);
         TDegerler d;
         for (int r = 0; r < rs.recordCount() && r < 100; ++r)
             d[rs.cell(r, 0).toString()] = Deger::toFloat(rs.cell(r, 1));
         return d;
     }},
    {"CariMarka", [](Analizler &a) { return a.stok.lstMarkaAnaliz; }, "marka", "satis_tutari",
     [](Analizler &a) {
         // Brand totals limited to the user's customer, bayi.
         return a.sorgu("SELECT S.MARKA, " SATIS_TUTARI " FROM TBLSTHAR H JOIN TB_STOKSABIT S ON S.STOK_KODU = H.STOK_KODU "
                        "WHERE H.STHAR_FTIRSIP IN ('1','3') AND H.STHAR_CARIKOD = :C GROUP BY S.MARKA",
                        {{"C", a.bayi}});
     }},
    {"SiparisAnaliz",
     [](Analizler &a) {
         // Only the start date is set. The direct query uses the same date, 30 days back, with >=.
         a.plasiyer.dtSiparisBaslangic->setDate(Saat::bugun().addDays(-30));
         return a.plasiyer.lstSiparisAnaliz;
     },
     "siparis_no", "genel_toplam",
     [](Analizler &a) {
         return a.sorgu("SELECT H.siparis_no, H.genel_toplam FROM tb_siparis H JOIN TB_CARISABIT C ON C.CARI_KOD = "
                        "H.cari_kodu WHERE C.PLASIYER_KODU = 'P01' AND H.onaylanmis <> 'S' AND H.tarih >= :B",
                        {{"B", Saat::bugun().addDays(-30).toString("yyyy-MM-dd")}});
     }},
    {"HareketsizStok", [](Analizler &a) { return a.plasiyer.lstHareketsiz; }, "stok_kodu", "stok_bakiye",
     [](Analizler &a) {
         // addDays(-29) with >= covers the thirty calendar days ending today. On 2026-03-31 it
         // starts at 2026-03-02, and a timestamp on that day still compares as greater than or
         // equal to the bare date.
         return a.sorgu("SELECT S.STOK_KODU, S.STOK_BAKIYE FROM TB_STOKSABIT S WHERE S.STOK_BAKIYE > 0 AND NOT EXISTS "
                        "(SELECT 1 FROM TBLSTHAR H WHERE H.STOK_KODU = S.STOK_KODU AND H.STHAR_TARIH >= :B)",
                        {{"B", Saat::bugun().addDays(-29).toString("yyyy-MM-dd")}});
     }},
    {"FiyatiDegisen", [](Analizler &a) { return a.plasiyer.lstFiyatiDegisen; }, "stok_kodu", "FIAT1",
     [](Analizler &a) {
         // Takes the last change of each item (no later row for the same item), from nine days
         // back onward. The old price is multiplied by the user's customer multiplier; the single
         // customer row comes from the cross join.
         return a.sorgu("SELECT F.STOK_KODU, F.ESKI_FIYAT * C.CARICARPAN FROM TB_FIYAT_GECMISI F, TB_CARISABIT C "
                        "WHERE C.CARI_KOD = :C AND F.TARIH >= :B AND NOT EXISTS (SELECT 1 FROM TB_FIYAT_GECMISI Y "
                        "WHERE Y.STOK_KODU = F.STOK_KODU AND Y.TARIH > F.TARIH)",
                        {{"C", a.bayi}, {"B", Saat::bugun().addDays(-9).toString("yyyy-MM-dd")}});
     }},
    {"PlasiyerPrim", [](Analizler &a) { return a.plasiyer.lstPrim; }, "BELGE_NO", "PRIM",
     [](Analizler &a) { return primler(a, "P01"); }},
    {"PlasiyerMarka", [](Analizler &a) { return a.plasiyer.lstMarka; }, "marka", "satis_tutari",
     [](Analizler &a) { return markaToplamlari(a, "P01"); }},
    {"TahsilatIade", [](Analizler &a) { return a.plasiyer.lstOdeme; }, "ISLEM", "MIKTAR",
     [](Analizler &a) {
         // The invoice query and the collection query share one year range.
         const TParams p{{"B", a.yilBasi()}, {"S", a.yilSonu()}};
         const TDegerler fatura =
             a.sorgu("SELECT CASE WHEN TIPI = 4 THEN 'I' ELSE 'S' END, GENELTOPLAM FROM TBLFATUIRS WHERE FTIRSIP = '1' "
                     "AND PLA_KODU = 'P01' AND TARIH >= :B AND TARIH < :S", p);
         // Collections are keyed by the first two characters of the document number, so a number
         // starting "CK" adds to CK.
         const TDegerler tahsilat =
             a.sorgu("SELECT substr(H.BELGE_NO, 1, 2), H.ALACAK FROM TBLCAHAR H JOIN TB_CARISABIT C ON C.CARI_KOD = "
                     "H.CARI_KOD WHERE H.HAREKET_TURU = 'A' AND C.PLASIYER_KODU = 'P01' AND H.TARIH >= :B AND "
                     "H.TARIH < :S", p);
         const double satis = fatura.value("S");
         // The share of sales in percent, rounded to two decimals. 1234.5 against sales of 10000
         // gives round(1234.5) / 100 = 12.35.
         auto yuzde = [satis](double v) { return std::round(10000 * v / satis) / 100; };
         // The keys are the list's ISLEM labels. A kind that is absent reads 0 through value(), so
         // it still appears as a row with 0.
         return TDegerler{{"İADE", yuzde(fatura.value("I"))},         {"ÇEK TAHSİLATI", yuzde(tahsilat.value("CK"))},
                          {"SENET TAHSİLATI", yuzde(tahsilat.value("SN"))}, {"NAKİT TAHSİLAT", yuzde(tahsilat.value("NK"))},
                          {"HAVALE TAHSİLATI", yuzde(tahsilat.value("HV"))},
                          {"K.KARTI TAHSİLATI", yuzde(tahsilat.value("KK"))}};
     }},
    {"TumPlasiyerPrim",
     [](Analizler &a) {
         // The company-wide list runs for the representative chosen in its box. Choosing P02
         // checks that it does not fall back to the user's P01.
         a.destek.cmbPlsPrim->setCurrentIndex(a.destek.cmbPlsPrim->findData("P02"));
         return a.destek.lstTumPrim;
     },
     "BELGE_NO", "PRIM", [](Analizler &a) { return primler(a, "P02"); }},
    {"TumMarka",
     [](Analizler &a) {
         a.destek.cmbPlasiyer->setCurrentIndex(a.destek.cmbPlasiyer->findData("P02"));
         return a.destek.lstMarka;
     },
     "marka", "satis_tutari", [](Analizler &a) { return markaToplamlari(a, "P02"); }},
    {"KritikStok", [](Analizler &a) { return a.destek.lstKritikStok; }, "STOK_KODU", "CIKIS_MIK",
     [](Analizler &a) {
         // All-time outgoing quantity, for items whose balance is at or below their critical
         // amount.
         return a.sorgu("SELECT H.STOK_KODU, SUM(H.STHAR_GCMIK) FROM TBLSTHAR H JOIN TB_STOKSABIT S ON S.STOK_KODU = "
                        "H.STOK_KODU WHERE H.STHAR_GCKOD = 'C' AND S.STOK_BAKIYE <= S.KRITIK_MIKTAR GROUP BY H.STOK_KODU");
     }},
};

// Each instance is named by its ad field, so a failure names the list it happened in.
INSTANTIATE_TEST_SUITE_P(Listeler, ListeRakamlari, ::testing::ValuesIn(durumlar),
                         [](const ::testing::TestParamInfo<TListeDurumu> &i) { return std::string(i.param.ad); });

// The shipping lists key their rows by order and item.
TEST_F(Analizler, SevkListeleriAcikSiparisSatirlariniStoguKarsilayipKarsilamamasinaGoreAyirir)
{
    // Both lists come from the same open order lines. Whether the stock covers the remaining
    // quantity decides which list a line belongs to.
    for (const bool hazir : {true, false}) {
        TAnalizListesi *l = hazir ? destek.lstSevkeHazir : destek.lstSevkEdilemeyen;
        ASSERT_TRUE(l->getir());
        const TDegerler beklenen = sevkKalanlari(*this, hazir);
        ASSERT_FALSE(beklenen.isEmpty());
        // The list rows are keyed as in sevkKalanlari and compared exactly, because these are
        // quantities and not rounded amounts.
        EXPECT_EQ(topla(anahtarli(l->model->recordSet(), "fisno", "STOK_KODU"), "ANAHTAR", "KALANMIK"), beklenen) << hazir;
        // Each list labels its footer differently, and the footer must carry its own list's label.
        EXPECT_TRUE(l->altBilgi().contains(hazir ? QStringLiteral("Kalan Tutar: ") : QStringLiteral("Kalan Sip. Tutarı: ")));
    }
}

// Brands and their items: the detail level shows the focused brand's items; footer "Toplam".
TEST_F(Analizler, MarkaAnaliziDetayiOdaktakiMarkanınKalemleriniGosterir)
{
    // The footer value must equal the sum of column 1 over all rows, and the footer text must be
    // "Toplam: " followed by the model's footer text for column 1.
    TAnalizListesi *l = stok.lstMarkaAnaliz;
    ASSERT_TRUE(l->getir());
    ASSERT_GT(l->model->rowCount(), 1);
    double toplam = 0;
    for (int r = 0; r < l->model->rowCount(); ++r)
        toplam += l->model->recordSet().cell(r, 1).toDouble();
    EXPECT_EQ(l->altBilgi(), QStringLiteral("Toplam: ") + l->model->footerText(1));
    EXPECT_NEAR(l->model->footerValue(1).toDouble(), toplam, 0.001);

    // Selects the second row, so the detail is checked for a brand other than the first one.
    l->grd->setCurrentIndex(l->model->index(1, 0));
    const QString marka = l->model->recordSet().cell(1, 0).toString();
    const TDegerler beklenen = sorgu("SELECT H.STOK_KODU, " SATIS_MIKTARI " FROM TBLSTHAR H JOIN TB_STOKSABIT S ON "
                                     "S.STOK_KODU = H.STOK_KODU WHERE H.STHAR_FTIRSIP IN ('1','3') AND H.STHAR_CARIKOD = :C "
                                     "AND S.MARKA = :M GROUP BY H.STOK_KODU",
                                     {{"C", bayi}, {"M", marka}});
    TDegerler detay;
    // The detail grid shows a filtering proxy. Each shown row is mapped back to its source row
    // before the record set is read, so only the rows the filter keeps are summed.
    auto *m = qobject_cast<QSortFilterProxyModel *>(l->grdDetay->model());
    ASSERT_TRUE(m);
    const TRecordSet &rs = l->detayModel->recordSet();
    for (int r = 0; r < m->rowCount(); ++r) {
        const int kaynak = m->mapToSource(m->index(r, 0)).row();
        detay[rs.cell(kaynak, rs.fieldIndex("STOK_KODU")).toString()] += rs.cell(kaynak, rs.fieldIndex("MIKTAR")).toDouble();
    }
    EXPECT_EQ(detay, beklenen);
}

// The ten-day rule of today's arrivals: ten days run, eleven are refused and the rows stay.
TEST_F(Analizler, BugunGirenEnFazlaOnGunSorgular)
{
    // Collects the messages the page would show in kayitlar, instead of showing them.
    TKayitliEtkilesim etkilesim;
    stok.dtBaslangic->setDate(Saat::bugun());
    stok.dtBitis->setDate(Saat::bugun());
    // A first run for today gives the row count that a refused run must leave in place.
    ASSERT_TRUE(stok.lstBugunGiren->getir());
    const int oncekiSatir = stok.lstBugunGiren->model->rowCount();
    ASSERT_GT(oncekiSatir, 0);
    struct
    {
        QDate bas, bit;
        bool calisir;
    } const durumlar[] = {{QDate(2026, 3, 1), QDate(2026, 3, 12), false}, {QDate(2026, 3, 1), QDate(2026, 3, 11), true}};
    for (const auto &d : durumlar) {
        // Cleared for each case, so that case counts only its own messages.
        etkilesim.temizle();
        stok.dtBaslangic->setDate(d.bas);
        stok.dtBitis->setDate(d.bit);
        EXPECT_EQ(stok.lstBugunGiren->getir(), d.calisir);
        if (d.calisir) {
            EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
        } else {
            ASSERT_EQ(etkilesim.kayitlar.size(), 1);
            EXPECT_EQ(etkilesim.kayitlar[0].metin, TStokSayfasi::OnGunUyarisi);
            // The refused run left the rows of the run before it.
            EXPECT_EQ(stok.lstBugunGiren->model->rowCount(), oncekiSatir);
        }
    }
    // Two statements ran: the baseline run and the ten-day case. The refused case sent none.
    EXPECT_EQ(stok.lstBugunGiren->calistirilanKomut, 2);
}

// Statements sent: the detail only after master rows; company-wide lists only with a
// representative chosen; "rep code or NULL" sends NULL when the login returned no code.
TEST_F(Analizler, KomutlarYalnizGerektigindeVeKuralinaGoreGider)
{
    // Only calls to this one procedure are kept, so the two runs below can be found at indexes 0
    // and 1.
    QList<TGonderilenKomut> giden;
    TQuery::setKomutIzleyici([&giden](const TGonderilenKomut &k) {
        if (k.prosedur.compare(QLatin1String("ap_PlsMarkaAnaliz"), Qt::CaseInsensitive) == 0)
            giden << k;
    });

    // A two-day window in 2001 with no orders. The master statement runs and returns nothing, and
    // since there are no master rows the detail statement is never sent.
    plasiyer.dtSiparisBaslangic->setDate(QDate(2001, 1, 1));
    plasiyer.dtSiparisBitis->setDate(QDate(2001, 1, 2));
    ASSERT_TRUE(plasiyer.lstSiparisAnaliz->getir());
    EXPECT_EQ(plasiyer.lstSiparisAnaliz->model->rowCount(), 0);
    EXPECT_EQ(plasiyer.lstSiparisAnaliz->calistirilanKomut, 1);

    // No representative is chosen yet in either box, so both lists refuse to run and send nothing.
    EXPECT_FALSE(destek.lstTumPrim->getir());
    EXPECT_FALSE(destek.lstMarka->getir());
    EXPECT_EQ(destek.lstTumPrim->calistirilanKomut + destek.lstMarka->calistirilanKomut, 0);

    giden.clear();
    temsilci.CariPlasiyerKodu.clear();
    plasiyer.lstMarka->getir();
    temsilci.CariPlasiyerKodu = QStringLiteral("P01");
    plasiyer.lstMarka->getir();
    // Unhooked before the asserts: an ASSERT that returns early would otherwise leave the watcher
    // writing into the destroyed local giden.
    TQuery::setKomutIzleyici({});
    ASSERT_EQ(giden.size(), 2);
    // The position is found in the first call and reused for the second call, so both calls must
    // bind their parameters in the same order.
    const int i = giden[0].adlar.indexOf(QStringLiteral("PLASIYERKODU"));
    ASSERT_GE(i, 0);
    EXPECT_TRUE(giden[0].degerler[i].isNull());
    EXPECT_EQ(giden[1].degerler[i].toString(), QStringLiteral("P01"));
    // The months 1 to 12 follow the representative code.
    EXPECT_EQ(giden[1].degerler.mid(i + 1), (QVector<QVariant>{1, 12}));
}

// A product row: a double click on the picture column opens the picture only when the product
// has one; elsewhere, or Enter, hands the code to the add-to-basket entry.
TEST_F(Analizler, UrunListesiSatiriSepeteVeResmeGider)
{
    TAnalizListesi *l = stok.lstEnCokSatan;
    QStringList sepet, resim;
    // Hooks both actions: the first receives the code for the basket, the second receives the code
    // and name for the picture.
    stok.urunEylemleri([&](const QString &k) { sepet << k; }, [&](const QString &k, const QString &ad) { resim << k + '|' + ad; });
    ASSERT_TRUE(l->getir());
    ASSERT_GT(l->model->rowCount(), 1);
    const TRecordSet &rs = l->model->recordSet();
    const QString resimli = rs.cell(0, rs.fieldIndex("stok_kodu")).toString();
    // Marks the top product as having a picture, then reads the list again so that the list sees
    // it.
    executeSql(*db, "UPDATE TB_STOKSABIT SET IMG = 1 WHERE STOK_KODU = :K", {{"K", resimli}});
    ASSERT_TRUE(l->getir());
    const QString resimsiz = l->model->recordSet().cell(1, rs.fieldIndex("stok_kodu")).toString();
    const QString ad = l->model->recordSet().cell(0, rs.fieldIndex("stok_adi")).toString();

    // The page has to be shown and sized so the cells have on-screen rectangles; altSayfaGoster
    // brings this list's page to the front.
    stok.resize(1200, 700);
    stok.show();
    stok.altSayfaGoster(TStokSayfasi::EnCokSatan);
    QApplication::processEvents();
    // An empty rectangle means the cell is not visible. The ASSERT there only leaves the lambda,
    // but it still marks the test as failed.
    auto ciftTikla = [l](int satir, int kolon) {
        const QRect r = l->grd->visualRect(l->model->index(satir, kolon));
        ASSERT_FALSE(r.isEmpty());
        QTest::mouseClick(l->grd->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(l->grd->viewport(), Qt::LeftButton, {}, r.center());
    };
    // Row 1 has no picture, so a double click on its picture column does nothing, not even a
    // basket entry.
    ciftTikla(1, 0);
    EXPECT_TRUE(resim.isEmpty());
    EXPECT_TRUE(sepet.isEmpty());
    // Row 0 now has a picture, so the picture action receives its code and name.
    ciftTikla(0, 0);
    EXPECT_EQ(resim, QStringList{resimli + '|' + ad});
    // A column other than the picture column sends row 1 to the basket. Enter on row 0 then adds
    // the pictured product, so the order is row 1 first, then row 0.
    ciftTikla(1, 2);
    l->grd->setCurrentIndex(l->model->index(0, 3));
    QTest::keyClick(l->grd, Qt::Key_Return);
    EXPECT_EQ(sepet, (QStringList{resimsiz, resimli}));
}

// "Excel'e Aktar" writes the whole list; the file reads back with an independent reader.
TEST_F(Analizler, ExcelAktarimiGeriOkunur)
{
    TKayitliEtkilesim etkilesim;
    const QString yol = dir.filePath("prim.xls");
    // Answers the file dialog in advance with the path below.
    etkilesim.dosyaSec({yol});
    TAnalizListesi *l = plasiyer.lstPrim;
    ASSERT_TRUE(l->getir());
    ASSERT_GT(l->model->rowCount(), 0);
    l->exceleAktar();
    ASSERT_TRUE(QFile::exists(yol));

    QProcess p;
    // python3 with xlrd reads the sheet independently of the writer and prints every row as JSON.
    // ensure_ascii=False keeps the Turkish letters as they are.
    p.start("/usr/bin/python3", {"-c", "import sys, json, xlrd\n"
                                       "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                       "print(json.dumps([s.row_values(r) for r in range(s.nrows)], ensure_ascii=False))",
                                 yol});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QJsonArray satirlar = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    // Needs at least the header plus one sheet row per list row. On failure the reader's error
    // output is printed.
    ASSERT_GE(satirlar.size(), l->model->rowCount() + 1) << p.readAllStandardError().toStdString();
    const QJsonArray baslik = satirlar[0].toArray();
    EXPECT_EQ(baslik[1].toString(), QStringLiteral("Belge No"));
    EXPECT_EQ(baslik[7].toString(), QStringLiteral("Prim"));
    double prim = 0;
    // Data starts at sheet row 1, one below the list row index. Column 1 is compared row by row,
    // and column 7 must add up to the list's footer.
    for (int r = 1; r <= l->model->rowCount(); ++r) {
        EXPECT_EQ(satirlar[r].toArray()[1].toString(), l->model->recordSet().cell(r - 1, 1).toString());
        prim += satirlar[r].toArray()[7].toDouble();
    }
    EXPECT_NEAR(prim, l->model->footerValue(7).toDouble(), 0.001);
}

// The movement summary stays equal to the movements whoever writes them.
TEST_F(Analizler, HareketOzetiHareketlerleAyniKalir)
{
    // The movements computed directly, per item: quantity in, quantity out, net sales on kinds '1'
    // and '3' (out minus in), and the last movement date.
    const QString dogrudan = QStringLiteral(
        "SELECT STOK_KODU, SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE 0 END) AS G, "
        "SUM(CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK ELSE 0 END) AS C, SUM(CASE WHEN STHAR_FTIRSIP IN ('1','3') "
        "THEN CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END ELSE 0 END) AS S, MAX(STHAR_TARIH) AS T "
        "FROM TBLSTHAR GROUP BY STOK_KODU");
    auto ayni = [&] {
        // Counts items whose summary row is missing or differs in any figure. IFNULL lets two NULL
        // dates compare as equal. Only items that have movements are checked.
        const int fark = int(openQuery(*db, QStringLiteral("SELECT COUNT(*) FROM (") + dogrudan +
                                                QStringLiteral(") D LEFT JOIN TB_STOK_HAREKET_OZET O ON O.STOK_KODU = "
                                                               "D.STOK_KODU WHERE O.STOK_KODU IS NULL OR O.GIRIS_MIK <> D.G "
                                                               "OR O.CIKIS_MIK <> D.C OR O.SATIS_MIK <> D.S OR "
                                                               "IFNULL(O.SON_HAREKET, '') <> IFNULL(D.T, '')"))
                                 .cell(0, 0)
                                 .toLongLong());
        return fark;
    };
    // Deliveries by month, representative and brand.
    auto markaAyni = [&] {
        // The same check for the month, representative and brand summary. Amounts may differ by up
        // to 0.001.
        return openQuery(*db, "SELECT COUNT(*) FROM (SELECT substr(H.STHAR_TARIH, 1, 7) AS AY, H.PLASIYER_KODU AS P, "
                              "S.MARKA AS M, SUM(CASE WHEN H.STHAR_GCKOD = 'C' THEN 1 ELSE -1 END * H.STHAR_GCMIK * "
                              "H.STHAR_NF) AS T FROM TBLSTHAR H JOIN TB_STOKSABIT S ON S.STOK_KODU = H.STOK_KODU "
                              "WHERE H.STHAR_FTIRSIP IN ('1','3') GROUP BY 1, 2, 3) D LEFT JOIN TB_SATIS_MARKA_OZET O "
                              "ON O.AY = D.AY AND O.PLASIYER_KODU = D.P AND O.MARKA = D.M "
                              "WHERE O.AY IS NULL OR ABS(O.TUTAR - D.T) > 0.001")
            .cell(0, 0)
            .toLongLong();
    };
    EXPECT_EQ(ayni(), 0);
    EXPECT_EQ(markaAyni(), 0);
    const QString kod = openQuery(*db, "SELECT MIN(STOK_KODU) FROM TBLSTHAR").cell(0, 0).toString();
    // A plain SQL insert, not one of the program's own writes. The summaries must follow it with
    // the item's new out quantity, net sales and last date.
    executeSql(*db, "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_TARIH, STHAR_GCMIK, STHAR_NF, PLASIYER_KODU) "
                    "VALUES (:K, 'X1', '3', 'C', '2099-01-01 00:00:00', 7, 12.5, 'P01')",
               {{"K", kod}});
    EXPECT_EQ(ayni(), 0);
    EXPECT_EQ(markaAyni(), 0);
    // Changes the direction, date, price and representative at once, so the row moves between
    // month, representative and brand groups.
    executeSql(*db, "UPDATE TBLSTHAR SET STHAR_GCKOD = 'G', STHAR_TARIH = '2000-01-01 00:00:00', STHAR_NF = 3, "
                    "PLASIYER_KODU = 'P02' WHERE FISNO = 'X1'");
    EXPECT_EQ(ayni(), 0);
    EXPECT_EQ(markaAyni(), 0);
    // Deletes some of the item's rows. Their amounts must leave the summaries too.
    executeSql(*db, "DELETE FROM TBLSTHAR WHERE STOK_KODU = :K AND STHAR_FTIRSIP = '1'", {{"K", kod}});
    EXPECT_EQ(ayni(), 0);
    EXPECT_EQ(markaAyni(), 0);
}

} // namespace

namespace {

// The wait window stands around the two brand analyses and goes away after them.
TEST_F(Analizler, MarkaAnalizleriBeklemePenceresiGosterir)
{
    // acik counts windows that are still open; gosterilen counts every window shown.
    int acik = 0, gosterilen = 0;
    TAnalizListesi::beklemeBasla = [&] { ++acik, ++gosterilen; };
    TAnalizListesi::beklemeBitti = [&] { --acik; };
    // Four lists run, of which only two are brand analyses. So two windows are shown, and an acik
    // of 0 means each shown window was closed.
    for (TAnalizListesi *l : {stok.lstMarkaAnaliz, plasiyer.lstMarka, stok.lstEnCokSatan, plasiyer.lstPrim})
        ASSERT_TRUE(l->getir());
    // The hooks are static, so they are cleared here so that later tests do not call into this
    // test's locals.
    TAnalizListesi::beklemeBasla = nullptr;
    TAnalizListesi::beklemeBitti = nullptr;
    EXPECT_EQ(gosterilen, 2);
    EXPECT_EQ(acik, 0);
}

// "Sevke Hazır" is read again after the merge window, also when that window fails.
TEST_F(Analizler, SevkeHazirIsReadAgainWhenTheMergeWindowFails)
{
    TAnalizListesi &l = *destek.lstSevkeHazir;
    ASSERT_TRUE(l.getir());
    ASSERT_GT(l.model->rowCount(), 0);
    QString acilan;
    // The hook throws, standing in for a merge window that fails to open. acilan records the
    // customer code the row passed to it.
    destek.siparisBirlestir = [&](const QString &cari) {
        acilan = cari;
        throw std::runtime_error("birleştirme penceresi açılamadı");
    };
    QSignalSpy okuma(l.model, &QAbstractItemModel::modelReset);
    // The exception leaves satirIstegi, yet the model must still have been reset, which means the
    // list was read again.
    EXPECT_THROW(l.satirIstegi(0, 1), std::runtime_error);
    EXPECT_FALSE(acilan.isEmpty());
    EXPECT_GE(okuma.count(), 1); // the list empties, then refills
}

} // namespace
