// Aging: which debits make up the open balance, their days past due, the weighted delay and
// the acceptable payment date; and the report it fills.
#include "common/KayitliEtkilesim.h"
#include "common/Rapor.h"
#include "companydb/CompanyDb.h"
#include "finance/Yaslandirma.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One account movement: the document number, the date and due date as ISO strings, and its debit
// and credit amounts.
struct THar
{
    const char *belge;
    const char *tarih;
    const char *vade;
    double borc, alacak;
};

// Builds an in-memory record set with the columns the aging code reads. The document number fills
// both BELGE_NO and ACIKLAMA. Dates that fail to parse become invalid QDateTime values.
TRecordSet hareketler(std::initializer_list<THar> h)
{
    QVector<QVariant> c;
    for (const THar &x : h)
        c << QString::fromLatin1(x.belge) << QDateTime::fromString(QString::fromLatin1(x.tarih), Qt::ISODate)
          << QString::fromLatin1(x.belge) << QDateTime::fromString(QString::fromLatin1(x.vade), Qt::ISODate) << x.borc
          << x.alacak;
    return TRecordSet({"BELGE_NO", "TARIH", "ACIKLAMA", "VADE_TARIHI", "BORC", "ALACAK"}, c);
}

// A fixed "today", so the days past due do not depend on the clock.
const QDate Bugun(2025, 3, 10);

// The worked example: D1 paid by C1, D2 partly... fully open, D3 open.
TRecordSet ornek()
{
    // With a balance of 1500, D3 (700) and D2 (800) add up to exactly 1500, so D1, which C1
    // cleared, stays out.
    return hareketler({{"D1", "2025-01-01", "2025-01-01", 1000, 0},
                       {"C1", "2025-01-05", "2025-01-05", 0, 1000},
                       {"D2", "2025-02-01", "2025-02-01", 800, 0},
                       {"D3", "2025-03-01", "2025-03-01", 700, 0}});
}

TEST(Yaslandirma, WorkedExample)
{
    // D2, due 1 February, is 37 days old on 10 March, so its adat is 800*37 = 29600. D3 is 9 days
    // old, so its adat is 6300. The weighted total is 35900, and 35900/1500 = 23.93 rounds to 24
    // days. 10 March plus 24 days is 3 April.
    const TYaslandirmaSonucu s = yaslandirmaHesapla(ornek(), 1500, Bugun);
    ASSERT_EQ(s.satirlar.size(), 2);
    const struct
    {
        const char *fis;
        double tutar, toplam, gun, adat;
    } beklenen[] = {{"D2", 800, 800, 37, 29600}, {"D3", 700, 1500, 9, 6300}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.satirlar[i].fisno, beklenen[i].fis);
        // Keys count from 1 in the order the rows come out, which is D2 before D3 here.
        EXPECT_EQ(s.satirlar[i].key, i + 1);
        EXPECT_DOUBLE_EQ(s.satirlar[i].tutar, beklenen[i].tutar);
        EXPECT_DOUBLE_EQ(s.satirlar[i].toplamTutar, beklenen[i].toplam);
        EXPECT_DOUBLE_EQ(s.satirlar[i].gun, beklenen[i].gun);
        EXPECT_DOUBLE_EQ(s.satirlar[i].adat, beklenen[i].adat);
    }
    EXPECT_DOUBLE_EQ(s.agirlikli, 35900);
    EXPECT_EQ(s.cariGun, 24);
    EXPECT_EQ(s.odemeTarihi, QDate(2025, 4, 3));
    // The open debits together reached the whole balance.
    EXPECT_TRUE(s.kapsandi);
}

TEST(Yaslandirma, EdgeCasesOfTheWalk)
{
    // The cariGun values are worked out as follows. For "credit between debits", (300*37 +
    // 300*9)/600 = 23. For "balance above debits", 100*9/400 = 2.25 gives 2, because the divisor
    // is the balance and not the 100 actually found. For "due later", a due date 20 days ahead
    // gives -20.
    const struct
    {
        const char *ad;
        TRecordSet h;
        double bakiye;
        QStringList fisler;
        QList<double> tutarlar;
        int cariGun;
        bool kapsandi;
    } durumlar[] = {
        // The last debit equals the balance: one row, its full amount.
        {"last debit equals balance", ornek(), 700, {"D3"}, {700}, 9, true},
        // The oldest open debit is open only in part.
        {"partly open", ornek(), 1000, {"D2", "D3"}, {300, 700}, int(std::nearbyint((300 * 37 + 700 * 9) / 1000.0)), true},
        // A credit between debits neither appears nor reduces what remains.
        {"credit between debits",
         hareketler({{"D1", "2025-02-01", "2025-02-01", 500, 0},
                     {"C1", "2025-02-15", "2025-02-15", 0, 200},
                     {"D2", "2025-03-01", "2025-03-01", 300, 0}}),
         600, {"D1", "D2"}, {300, 300}, 23, true},
        // Not yet due: negative days, and the payment date before today.
        {"due later", hareketler({{"D1", "2025-03-01", "2025-03-30", 100, 0}}), 100, {"D1"}, {100}, -20, true},
        // More balance than recorded debits: every debit whole, the walk ends at the first row.
        {"balance above debits",
         hareketler({{"C0", "2025-01-01", "2025-01-01", 0, 50}, {"D1", "2025-03-01", "2025-03-01", 100, 0}}), 400, {"D1"},
         {100}, 2, false},
        {"no movements", hareketler({}), 100, {}, {}, 0, false},
        // 2.5 days on average rounds to the even 2.
        {"tie to even",
         hareketler({{"D1", "2025-03-07", "2025-03-07", 100, 0}, {"D2", "2025-03-08", "2025-03-08", 100, 0}}), 200,
         {"D1", "D2"}, {100, 100}, 2, true},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TYaslandirmaSonucu s = yaslandirmaHesapla(d.h, d.bakiye, Bugun);
        QStringList fisler;
        QList<double> tutarlar;
        for (const TYaslandirmaSatiri &x : s.satirlar)
            fisler << x.fisno, tutarlar << x.tutar;
        EXPECT_EQ(fisler, d.fisler);
        EXPECT_EQ(tutarlar, d.tutarlar);
        EXPECT_EQ(s.cariGun, d.cariGun);
        // The payment date is today plus cariGun in every case, so a negative day count gives a
        // date before today.
        EXPECT_EQ(s.odemeTarihi, Bugun.addDays(d.cariGun));
        EXPECT_EQ(s.kapsandi, d.kapsandi);
    }
}

TEST(Yaslandirma, ReportCarriesTheCustomerCardAndTheResult)
{
    QTemporaryDir dir;
    auto db = CompanyDb::openEmbedded(dir.filePath("y.db"));
    // A customer card row, so the report has the name and address to show.
    executeSql(*db, "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, ADRES1, IL, ILCE, TEL1) VALUES "
                    "('C1', 'ÇAĞLAR OTO', 'Sanayi Sitesi 4', 'İZMİR', 'BORNOVA', '0232 000 00 00')");
    // Amounts are signed here: positive values go in as debits and negative values as credits.
    const char *satirlar[][4] = {{"LQF000000000001", "2025-01-01 10:00:00", "2025-01-01 00:00:00", "1000"},
                                 {"TH0000000000001", "2025-01-05 10:00:00", "2025-01-05 00:00:00", "-1000"},
                                 {"LQF000000000002", "2025-02-01 10:00:00", "2025-02-01 00:00:00", "800"},
                                 {"LQF000000000003", "2025-03-01 10:00:00", "2025-03-01 00:00:00", "700"}};
    for (const auto &s : satirlar) {
        const double t = QString::fromLatin1(s[3]).toDouble();
        // The sign splits the amount into BORC or ALACAK, with the other column set to 0.
        executeSql(*db, "INSERT INTO TBLCAHAR (CARI_KOD, BELGE_NO, TARIH, VADE_TARIHI, ACIKLAMA, BORC, ALACAK) "
                        "VALUES ('C1', :B, :T, :V, 'Hareket', :BORC, :ALACAK)",
                   {{"B", s[0]}, {"T", s[1]}, {"V", s[2]}, {"BORC", t > 0 ? t : 0.0}, {"ALACAK", t < 0 ? -t : 0.0}});
    }
    // The clock is fixed to Bugun so the report matches the worked example. It is set back with a
    // null QDateTime straight after, so other tests are not affected.
    Saat::ayarla(QDateTime(Bugun, QTime(15, 30)));
    setFirmaUnvan(QStringLiteral("DEMO A.Ş."));
    // While kayit exists, the reports opened are collected in its raporlar list, which is checked
    // below.
    TKayitliEtkilesim kayit;
    yaslandirmaRaporuAc(nullptr, *db, QStringLiteral("C1"), 1500);
    Saat::ayarla(QDateTime());
    ASSERT_EQ(kayit.raporlar.size(), 1);
    const TRapor &r = *kayit.raporlar.first();
    // The report variables arrive wrapped in single quotes, and the date in dd.MM.yyyy form.
    EXPECT_EQ(r.degisken("CariGun"), "'24'");
    EXPECT_EQ(r.degisken("OdemeTarihi"), "'03.04.2025'");
    EXPECT_EQ(r.degisken("BorcToplami"), "'1500'");
    EXPECT_EQ(r.degisken("CariIsim"), "'ÇAĞLAR OTO'");
    EXPECT_EQ(r.degisken("FirmaUnvan"), "'DEMO A.Ş.'");
    const QString metin = r.hazirla().sayfaMetni(0);
    // The document number as its first character in brackets and its last nine.
    EXPECT_TRUE(metin.contains("(L)000000002")) << metin.toStdString();
    EXPECT_TRUE(metin.contains("(L)000000003"));
    // Document 1 was cleared by the credit, so it is not open and must not be listed.
    EXPECT_FALSE(metin.contains("(L)000000001"));
    EXPECT_TRUE(metin.contains("1.500,00"));
    EXPECT_TRUE(metin.contains("03.04.2025"));
}

} // namespace
