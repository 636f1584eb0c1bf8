// "Bulunamayan Aramalar" on the sales-support page over a seeded search log: groups by folded
// text, counts, searchers, dates, the marks the search leaves, the date range, who searched and
// the spreadsheet file.
#include "DemoSirket.h"
#include "ModalPencere.h"
#include "analyses/TAnalizListesi.h"
#include "analyses/TSatisDestekSayfasi.h"
#include "common/KayitliEtkilesim.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture for each test: a fresh copy of the demo company in a temporary folder, with the search
// log emptied so that only the rows written by kaydet count.
class BulunamayanAramalarSayfasi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
        // The first three customers by code; ORDER BY keeps the choice the same on every run, and
        // the demo company must have at least three.
        const TRecordSet c = openQuery(*db, "SELECT CARI_KOD, CARI_ISIM FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 3");
        for (int i = 0; i < 3; ++i)
            musteri[i] = c.cell(i, 0).toString(), isim[i] = c.cell(i, 1).toString();
        // With no ORDER BY, whichever representative comes first is taken; the tests only compare
        // against that row's own code and name.
        const TRecordSet p = openQuery(*db, "SELECT PLASIYER_GIRIS_KODU, PLASIYER_ADI FROM TB_PLASIYER LIMIT 1");
        plasiyer = p.cell(0, 0).toString();
        plasiyerAdi = p.cell(0, 1).toString();
        // Emptied before the page is set up, so every count below comes only from the rows each
        // test writes.
        executeSql(*db, "DELETE FROM TB_ARAMA");
        destek.kur(*db);
    }
    // Writes one log row. Its time is gunOnce days before Saat::bugun() at the time in saat; for
    // example, gunOnce 3 with "09:00:00" stores that date followed by " 09:00:00". kisit is the
    // search summary and sonuc goes into SONUC.
    void kaydet(const QString &kim, int gunOnce, const char *saat, const char *kisit, int sonuc)
    {
        executeSql(*db,
                   "INSERT INTO TB_ARAMA (ZAMANI, KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE) "
                   "VALUES (:Z, :K, 1, :S, :N, 0)",
                   {{"Z", Saat::bugun().addDays(-gunOnce).toString("yyyy-MM-dd ") + QString::fromLatin1(saat)},
                    {"K", kim},
                    {"S", QString::fromUtf8(kisit)},
                    {"N", sonuc}});
    }
    // Finds the column by name, so the checks do not depend on column order.
    QVariant hucre(const TRecordSet &rs, int r, const char *alan) { return rs.cell(r, rs.fieldIndex(alan)); }
    // Both METIN and DIGER have to match. The empty default for DIGER means "SANZIMAN YAGI" alone
    // does not match the branded group. -1 means no match, and the ASSERT_GE after each call
    // catches it.
    int satirBul(const TRecordSet &rs, const QString &metin, const QString &diger = QString())
    {
        for (int r = 0; r < rs.recordCount(); ++r)
            if (hucre(rs, r, "METIN").toString() == metin && hucre(rs, r, "DIGER").toString() == diger)
                return r;
        return -1;
    }
    // Rebuilds the exact moment kaydet stored, for comparing with ILK and SON.
    QDateTime zaman(int gunOnce, const char *saat)
    {
        return QDateTime(Saat::bugun().addDays(-gunOnce), QTime::fromString(QString::fromLatin1(saat), "HH:mm:ss"));
    }

    // Declared before db, so the connection is destroyed before the temporary folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    QString musteri[3], isim[3], plasiyer, plasiyerAdi;
    TSatisDestekSayfasi destek;
    // Records messages and save dialogs, and supplies file choices, in place of real windows.
    TKayitliEtkilesim etkilesim;
};

TEST_F(BulunamayanAramalarSayfasi, GunlukKayittanGruplarSayilarVeArayanlar)
{
    // One group typed four ways (case, Turkish letters, punctuation, word order) by two customers
    // and a representative; the same text beside a brand is a group of its own.
    kaydet(musteri[0], 3, "09:00:00", "[Hızlı Arama]->{ŞANZIMAN YAĞI} ", 0);
    kaydet(musteri[0], 2, "10:15:00", "[Hızlı Arama]->{şanzıman yağı} ", 0);
    kaydet(musteri[1], 1, "11:30:00", "[Hızlı Arama]->{YAGI  SANZIMAN.} ", 0);
    kaydet(plasiyer, 0, "08:45:00", "[Hızlı Arama]->{ŞANZIMAN YAĞI} ", 0);
    // The same text next to a supplier and a campaign forms a separate group, whose DIGER is
    // expected to read "Tedarikçi: ZZMARKA, Kampanya".
    kaydet(musteri[2], 0, "09:00:00", "[Hızlı Arama]->{ŞANZIMAN YAĞI} [Tedarikçi]->{ZZMARKA} [Kampanya]->{x} ", 0);
    // Found, but nothing in stock; found with a corrected word; found in stock (left out).
    kaydet(musteri[1], 5, "12:00:00", "[Hızlı Arama]->{AMORTİSÖR TAKOZU} [Stokta Yok]->{x} ", 4);
    // This row and the "Stokta Yok" row before it fold into one group of 2 searches by 2
    // customers, and 1 of them is marked out of stock.
    kaydet(musteri[2], 4, "12:00:00", "[Hızlı Arama]->{AMORTISOR TAKOZU} ", 0);
    // Result 12, but the search is still listed because a correction was made; the next row, found
    // as typed, is expected to be left out.
    kaydet(musteri[0], 1, "16:00:00", "[Hızlı Arama]->{FLITRE} [Düzeltme]->{FİLTRE} ", 12);
    kaydet(musteri[0], 1, "16:01:00", "[Hızlı Arama]->{FİLTRE} ", 12);
    // Outside the default 30 days, and an empty summary (a complements search).
    kaydet(musteri[0], 30, "23:59:59", "[Hızlı Arama]->{ESKI ARAMA} ", 0);
    kaydet(musteri[0], 0, "10:00:00", "", 0);

    ASSERT_TRUE(destek.lstBulunamayan->getir());
    const TRecordSet &g = destek.lstBulunamayan->model->recordSet();
    // The expected groups are the folded oil text, the branded oil text, the shock mount and
    // FLITRE; the old search, the empty summary and the plain found search do not appear.
    ASSERT_EQ(g.recordCount(), 4);

    // Most searched first.
    EXPECT_EQ(hucre(g, 0, "METIN").toString(), "SANZIMAN YAGI");
    const int yag = 0;
    EXPECT_EQ(hucre(g, yag, "ADET").toInt(), 4);
    // The three distinct searchers are musteri[0], musteri[1] and the representative, who counts
    // here as well.
    EXPECT_EQ(hucre(g, yag, "MUSTERI").toInt(), 3);
    EXPECT_EQ(hucre(g, yag, "STOKTA_YOK").toInt(), 0);
    // musteri[2]'s search today at 09:00 belongs to the branded group, so the latest time here is
    // the representative's 08:45.
    EXPECT_EQ(hucre(g, yag, "ILK").toDateTime(), zaman(3, "09:00:00"));
    EXPECT_EQ(hucre(g, yag, "SON").toDateTime(), zaman(0, "08:45:00"));

    const int markali = satirBul(g, "SANZIMAN YAGI", "Tedarikçi: ZZMARKA, Kampanya");
    ASSERT_GE(markali, 0);
    EXPECT_EQ(hucre(g, markali, "ADET").toInt(), 1);

    const int takoz = satirBul(g, "AMORTISOR TAKOZU");
    ASSERT_GE(takoz, 0);
    EXPECT_EQ(hucre(g, takoz, "ADET").toInt(), 2);
    EXPECT_EQ(hucre(g, takoz, "MUSTERI").toInt(), 2);
    EXPECT_EQ(hucre(g, takoz, "STOKTA_YOK").toInt(), 1);

    const int flitre = satirBul(g, "FLITRE");
    ASSERT_GE(flitre, 0);
    EXPECT_EQ(hucre(g, flitre, "DUZELTME").toString(), "FİLTRE");
    EXPECT_EQ(hucre(g, flitre, "ADET").toInt(), 1);

    // The footer counts 4 groups and 4+1+2+1 = 8 searches.
    EXPECT_EQ(destek.lstBulunamayan->altBilgi(), "Aranan: 4    Toplam Arama: 8");

    // Who searched the largest group: the first customer twice, then the others once each,
    // the representative under his own name.
    std::unique_ptr<QDialog> d(destek.arayanlarPenceresi(yag));
    ASSERT_TRUE(d);
    auto *grd = d->findChild<QTableView *>("grdArayanlar");
    ASSERT_TRUE(grd);
    const TRecordSet &a = static_cast<TGridModel *>(grd->model())->recordSet();
    // musteri[0] comes first with 2 searches; the other two have 1 each, so their order is not
    // checked and they are sorted before comparing.
    ASSERT_EQ(a.recordCount(), 3);
    EXPECT_EQ(hucre(a, 0, "KULLID").toString(), musteri[0]);
    EXPECT_EQ(hucre(a, 0, "CARI_ISIM").toString(), isim[0]);
    EXPECT_EQ(hucre(a, 0, "ADET").toInt(), 2);
    EXPECT_EQ(hucre(a, 0, "ILK").toDateTime(), zaman(3, "09:00:00"));
    EXPECT_EQ(hucre(a, 0, "SON").toDateTime(), zaman(2, "10:15:00"));
    QStringList digerleri{hucre(a, 1, "CARI_ISIM").toString(), hucre(a, 2, "CARI_ISIM").toString()};
    digerleri.sort();
    QStringList beklenen{isim[1], plasiyerAdi};
    beklenen.sort();
    EXPECT_EQ(digerleri, beklenen);
    EXPECT_EQ(d->findChild<QLabel *>("lblArayanSayisi")->text(), "Arayan: 3");
    // A row index equal to the row count is out of range and gives no window.
    EXPECT_EQ(destek.arayanlarPenceresi(g.recordCount()), nullptr);

    // A double click opens the same window, modally.
    const bool acildi = pencereyle<QDialog>(
        [](QDialog &p) { EXPECT_TRUE(p.windowTitle().startsWith("Arayanlar: SANZIMAN YAGI")); },
        [&] { destek.lstBulunamayan->satirIstegi(yag, 0); });
    EXPECT_TRUE(acildi);

    // The range reaches back to the older search; a single day keeps only that day's groups.
    destek.dtBulunamayanBas->setDate(Saat::bugun().addDays(-30));
    ASSERT_TRUE(destek.lstBulunamayan->getir());
    EXPECT_GE(satirBul(destek.lstBulunamayan->model->recordSet(), "ESKI ARAMA"), 0);
    destek.dtBulunamayanBas->setDate(Saat::bugun());
    destek.dtBulunamayanBit->setDate(Saat::bugun());
    ASSERT_TRUE(destek.lstBulunamayan->getir());
    const TRecordSet &bugun = destek.lstBulunamayan->model->recordSet();
    // Today holds the representative's oil search and the branded search; the empty summary does
    // not form a group.
    ASSERT_EQ(bugun.recordCount(), 2);
    EXPECT_EQ(hucre(bugun, satirBul(bugun, "SANZIMAN YAGI"), "ADET").toInt(), 1);
}

TEST_F(BulunamayanAramalarSayfasi, TersTarihAraligiUyarirListeDegismez)
{
    kaydet(musteri[0], 0, "09:00:00", "[Hızlı Arama]->{QQZZ} ", 0);
    ASSERT_TRUE(destek.lstBulunamayan->getir());
    // A start date of tomorrow falls after the end date.
    destek.dtBulunamayanBas->setDate(Saat::bugun().addDays(1));
    EXPECT_FALSE(destek.lstBulunamayan->getir());
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{"Başlangıç tarihi bitiş tarihinden sonra olamaz."});
    // The refused fetch keeps the one row from the earlier fetch.
    EXPECT_EQ(destek.lstBulunamayan->model->rowCount(), 1);
}

TEST_F(BulunamayanAramalarSayfasi, XlsxDosyasinaGruplarYazilir)
{
    kaydet(musteri[0], 0, "09:00:00", "[Hızlı Arama]->{ŞANZIMAN YAĞI} ", 0);
    // Two spellings of the same text, so the file should hold one group of 2.
    kaydet(musteri[1], 0, "09:05:00", "[Hızlı Arama]->{sanziman yagi} ", 0);
    ASSERT_TRUE(destek.lstBulunamayan->getir());
    const QString yol = dir.filePath("bulunamayan.xlsx");
    // The chosen path is queued for the save dialog, and kaydetmeler() records the file name the
    // dialog suggested.
    etkilesim.dosyaSec({yol});
    destek.lstBulunamayan->exceleAktar();
    EXPECT_EQ(etkilesim.kaydetmeler(), QStringList{"BulunamayanAramalar.xlsx"});
    QProcess p;
    p.start("xlsx2csv", {yol});
    // This needs xlsx2csv on the PATH; if it cannot start, waitForFinished returns false and the
    // test stops here.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList satirlar = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(satirlar.size(), 2);
    EXPECT_TRUE(satirlar[0].startsWith("Aranan Metin,Diğer Kriterler,Arama Sayısı,Farklı Müşteri,Stokta Yok,Düzeltilen,"))
        << satirlar[0].toStdString();
    // The header must not carry the grouping key column.
    EXPECT_FALSE(satirlar[0].contains("ANAHTAR"));
    // Expected columns: the text, empty other criteria, 2 searches, 2 customers, 0 out of stock,
    // and no correction.
    EXPECT_TRUE(satirlar[1].startsWith("SANZIMAN YAGI,,2,2,0,,")) << satirlar[1].toStdString();
}

} // namespace
