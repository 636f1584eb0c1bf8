// Price, hint texts, note and currency rates of the current stock, on a copy of the demo company.
#include "DemoSirket.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TSirketProfili.h"
#include "catalogue/TStok.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Stok : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The directory and database live for the whole suite, so every test shares one copy of
        // the demo company and sees the changes earlier tests made to it.
        s_dir = new QTemporaryDir;
        const QString f = s_dir->filePath(QStringLiteral("stok.db"));
        ASSERT_TRUE(demoSirketKopyala(f));
        // The connection is released from its owning pointer into a raw static and deleted in
        // TearDownTestSuite.
        s_db = CompanyDb::openEmbedded(f).release();
        // A customer whose price goes through a full chain: own rates and a condition code.
        s_musteri = deger(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE ISKONTO1 > 0 AND KOSUL_KODU <> '' "
                                         "ORDER BY CARI_KOD LIMIT 1"))
                        .toString();
    }
    static void TearDownTestSuite()
    {
        // The connection is deleted before the directory, so the database file is closed before
        // QTemporaryDir removes it.
        delete s_db;
        delete s_dir;
    }
    // Returns the first column of the first row, for lookups that expect a single value; the
    // parameters default to none.
    static QVariant deger(const QString &sql, TParams p = {}) { return openQuery(*s_db, sql, p).cell(0, 0); }

    // The search procedure's row for one item, as the result grid gets it.
    static TRecordSet aramaSatiri(const QString &kod)
    {
        TQuery q(*s_db);
        // The same procedure and parameter list the search page runs, so the row compared below is
        // the one the result grid would show for the suite's customer.
        q.setSql(QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                                ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
        // Every group and relation filter is sent as an empty string, so only the text and the
        // customer narrow the result.
        for (const char *bos : {"MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL", "MUADIL",
                                "TAMAMLAYICI"})
            q.setParam(QString::fromLatin1(bos), QString());
        // METIN is a search text, so it can match several items; findFirst below picks the row
        // whose stok_kodu is exactly this code.
        q.setParam(QStringLiteral("METIN"), kod);
        q.setParam(QStringLiteral("CARIKOD"), s_musteri);
        // The stock-state filter is a single space, not an empty string, as the search page sends
        // it.
        q.setParam(QStringLiteral("STOKDURUM"), QStringLiteral(" "));
        q.setParam(QStringLiteral("KMP"), false);
        q.setParam(QStringLiteral("YENI"), false);
        q.setParam(QStringLiteral("ISPLASIYER"), false);
        TRecordSet r = q.open();
        const int satir = r.findFirst(QStringLiteral("stok_kodu"), kod);
        // The current record is moved to the matching row because asFloat and asString read the
        // current record.
        if (satir >= 0)
            r.setRecNo(satir);
        // An empty record set tells the caller the item was not found, which is why callers assert
        // isEmpty is false.
        return satir >= 0 ? r : TRecordSet();
    }

    // A program user carrying the suite's customer, so TStok prices items with that customer's
    // rates and condition code.
    TProgramUser kullanici() const
    {
        TProgramUser u;
        u.CariKodu = s_musteri;
        return u;
    }

    static inline QTemporaryDir *s_dir = nullptr;
    static inline TConnection *s_db = nullptr;
    // Filled once in SetUpTestSuite; the first test asserts it is not empty because every priced
    // test depends on it.
    static inline QString s_musteri;
};

TEST_F(Stok, BilgiGetirGivesTheSearchPriceForEveryKindOfItem)
{
    ASSERT_FALSE(s_musteri.isEmpty());
    const TProgramUser u = kullanici();
    // Plain item, net-price campaign, percentage campaign.
    for (int kampanya : {0, 1, 2}) {
        SCOPED_TRACE(kampanya);
        // SATIS_FIAT1 > 0 keeps items with a real price, so the list price and the discounted net
        // price can be compared.
        const QString kod = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE KAMPANYA = :K "
                                                 "AND SATIS_FIAT1 > 0 ORDER BY ID LIMIT 1"),
                                  {{QStringLiteral("K"), kampanya}})
                                .toString();
        ASSERT_FALSE(kod.isEmpty());
        const TRecordSet liste = aramaSatiri(kod);
        ASSERT_FALSE(liste.isEmpty());

        // A fresh TStok for each kind, so no value can carry over from the previous iteration.
        TStok s(*s_db, u);
        s.StokKodu = kod;
        s.BilgiGetir();
        EXPECT_DOUBLE_EQ(s.ListeFiat, liste.asFloat(QStringLiteral("LISTE_FIAT")));
        // Net prices come from a computed discount chain, so they are compared with a tolerance
        // rather than exactly.
        EXPECT_NEAR(s.NetFiat, liste.asFloat(QStringLiteral("netmaliyet")), 1e-9);
        EXPECT_NEAR(s.KdvliNetFiyat, liste.asFloat(QStringLiteral("KDVNETMALIYET")), 1e-9);
        if (kampanya == 1) // a net-price campaign takes no discount
            EXPECT_DOUBLE_EQ(s.NetFiat, s.ListeFiat);
        else
            EXPECT_LT(s.NetFiat, s.ListeFiat);
        EXPECT_EQ(s.StokAdi, liste.asString(QStringLiteral("stok_adi")));
        EXPECT_EQ(s.StokDurum, liste.asString(QStringLiteral("stok_durum")));
        EXPECT_EQ(s.Birim, liste.asString(QStringLiteral("olcu_br1")));
        EXPECT_EQ(s.MinSiparis, liste.asInteger(QStringLiteral("br1_payda")));
        EXPECT_EQ(s.KoliAdedi, liste.asInteger(QStringLiteral("br2_payda")));
        EXPECT_EQ(s.IskontoKisit, liste.asInteger(QStringLiteral("KISIT")));
        // The picture flag is read straight from the stock master, because the search row used
        // above does not supply it.
        EXPECT_EQ(s.Image, deger(QStringLiteral("SELECT IMG FROM TB_STOKSABIT WHERE STOK_KODU = :S"),
                                 {{QStringLiteral("S"), kod}})
                               .toInt());
        // BilgiGetir leaves the code it was asked for unchanged.
        EXPECT_EQ(s.StokKodu, kod);
    }
}

TEST_F(Stok, WithoutDiscountsTheNetPriceIsTheListPriceAndVatIsAdded)
{
    // Another customer is chosen so that stripping its discounts does not change the prices the
    // other tests expect for s_musteri.
    const QString cari = deger(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE CARI_KOD <> :C LIMIT 1"),
                               {{QStringLiteral("C"), s_musteri}})
                             .toString();
    // All three discount rates are zeroed and the condition code is set to 'YOK', leaving nothing
    // that could lower the price.
    executeSql(*s_db, QStringLiteral("UPDATE TB_CARISABIT SET ISKONTO1 = 0, ISKONTO2 = 0, ISKONTO3 = 0, "
                                     "KOSUL_KODU = 'YOK' WHERE CARI_KOD = :C"),
               {{QStringLiteral("C"), cari}});
    // A 20% VAT item with no campaign: for example a list price of 100 gives a net price of 100
    // and a VAT-inclusive net price of 120.
    const QString kod = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE KAMPANYA = 0 AND KDV_ORANI = 20 "
                                             "ORDER BY ID LIMIT 1"))
                            .toString();
    TProgramUser u;
    u.CariKodu = cari;
    TStok s(*s_db, u);
    s.StokKodu = kod;
    s.BilgiGetir();
    ASSERT_GT(s.ListeFiat, 0);
    EXPECT_DOUBLE_EQ(s.NetFiat, s.ListeFiat);
    EXPECT_NEAR(s.KdvliNetFiyat, s.ListeFiat * 1.2, 1e-9);
}

// No price row clears what the previous item left, so the dialog never shows its prices.
TEST_F(Stok, NoRowClearsThePreviousItem)
{
    const TProgramUser u = kullanici();
    TStok s(*s_db, u);
    // A code containing a quote and a comment marker must be treated as plain text and match
    // nothing, so it exercises the no-row path.
    s.StokKodu = QStringLiteral("YOK' OR 1=1 --");
    s.StokAdi = QStringLiteral("ÖNCEKİ");
    // Every field is set to a non-zero value first, so each check below proves BilgiGetir reset
    // it.
    s.ListeFiat = 12.5, s.NetFiat = 10, s.KdvliNetFiyat = 12;
    s.StokDurum = QStringLiteral("2KRT");
    s.MinSiparis = 4, s.IskontoKisit = 7, s.KoliAdedi = 20, s.Image = 1;
    s.Birim = QStringLiteral("TAKIM");
    s.BilgiGetir();
    EXPECT_TRUE(s.StokAdi.isEmpty());
    EXPECT_EQ(s.ListeFiat, 0);
    EXPECT_EQ(s.NetFiat, 0);
    EXPECT_EQ(s.KdvliNetFiyat, 0);
    EXPECT_TRUE(s.StokDurum.isEmpty());
    EXPECT_EQ(s.MinSiparis, 0);
    EXPECT_EQ(s.IskontoKisit, 0);
    EXPECT_EQ(s.KoliAdedi, 0);
    EXPECT_EQ(s.Image, 0);
    EXPECT_TRUE(s.Birim.isEmpty());

    // A known item for an unknown customer is no row either.
    TProgramUser baska;
    // A customer code absent from the demo company, so even an existing item returns no price row.
    baska.CariKodu = QStringLiteral("999.99.999");
    TStok t(*s_db, baska);
    t.StokKodu = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY ID LIMIT 1")).toString();
    t.BilgiGetir();
    EXPECT_EQ(t.ListeFiat, 0);
    EXPECT_TRUE(t.StokAdi.isEmpty());
}

TEST_F(Stok, SelvikConditionRatesAreTheSaleRatesOfAPlainItem)
{
    const TProgramUser u = kullanici();
    TStok s(*s_db, u);
    const QString kod = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE KAMPANYA = 0 AND MARKA <> '' "
                                             "ORDER BY ID LIMIT 1"))
                            .toString();
    // Seven rates, zero-initialised, filled by reference; the return value is the list price.
    std::array<double, 7> isk{};
    const double fiyat = s.SelvikGetStokBilgi(kod, isk[0], isk[1], isk[2], isk[3], isk[4], isk[5], isk[6]);
    // VW_SATIS is the reference: its LISTE_FIAT and ORAN1 to ORAN7 for this item and customer must
    // equal what SelvikGetStokBilgi returns.
    const TRecordSet v = openQuery(*s_db, QStringLiteral("SELECT * FROM VW_SATIS WHERE STOK_KODU = :S AND CARI_KOD = :C"),
                                   {{QStringLiteral("S"), kod}, {QStringLiteral("C"), s_musteri}});
    EXPECT_DOUBLE_EQ(fiyat, v.asFloat(QStringLiteral("LISTE_FIAT")));
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(isk[std::size_t(i)], v.asFloat(QStringLiteral("ORAN%1").arg(i + 1))) << i;

    // No row: 0, and the caller's values stay.
    std::array<double, 7> onceki{1, 2, 3, 4, 5, 6, 7};
    std::array<double, 7> a = onceki;
    EXPECT_EQ(s.SelvikGetStokBilgi(QStringLiteral("YOK"), a[0], a[1], a[2], a[3], a[4], a[5], a[6]), 0);
    EXPECT_EQ(a, onceki);
}

// One hint case: a name for the trace, the grid row, the campaign price, the condition price,
// seven condition rates and the expected UTF-8 text.
struct IpucuDurumu
{
    const char *ad;
    TFiyatIpucuSatiri satir;
    double kmpFiat;
    double kosulFiyati;
    std::array<double, 7> isk;
    const char *beklenen;
};

// Separator between the discount block and the campaign-price block in the campaign variant of the
// hint.
#define AYRAC "\r-----------------------------------------\r"

TEST(FiyatIpucu, TextsOfBothVariants)
{
    // Rates 10, 5, 0, 2, 0, 3 with a net of 1234.56 and a VAT-inclusive net of 1481.472; the
    // latter shows as 1.481,47 after rounding to two decimals.
    const TFiyatIpucuSatiri ornek{{10, 5, 0, 2, 0, 3}, 1234.56, 1481.472};
    // Expected texts use a comma as the decimal mark and dots for thousands, for example
    // 1234567.891 becomes 1.234.567,89 TL, and \r as the line break.
    const IpucuDurumu durumlar[] = {
        {"rates joined, zeros skipped", ornek, 0, 0, {},
         "İskonto : %10+5+2+3\r\rNet Fiyat : 1.234,56 TL\rKDV'li Net Fiyat : 1.481,47 TL"},
        {"no rates", {{}, 0.5, 0.6}, 0, 0, {}, "İskonto : %\r\rNet Fiyat : 0,50 TL\rKDV'li Net Fiyat : 0,60 TL"},
        {"fractions in general format, large amounts grouped", {{12.5, 0, 0, 0, 7.25, 0}, 1234567.891, 0}, 0, 0, {},
         "İskonto : %12,5++7,25\r\rNet Fiyat : 1.234.567,89 TL\rKDV'li Net Fiyat : 0,00 TL"},
        {"fourth rate alone", {{0, 0, 0, 4, 0, 0}, 96, 115.2}, 0, 0, {},
         "İskonto : %4\r\rNet Fiyat : 96,00 TL\rKDV'li Net Fiyat : 115,20 TL"},
        {"selvik without campaign is the plain hint", ornek, 0, 1000, {50, 0, 0, 0, 0, 0, 0},
         "İskonto : %10+5+2+3\r\rNet Fiyat : 1.234,56 TL\rKDV'li Net Fiyat : 1.481,47 TL"},
        {"selvik campaign: six rates on the condition price, fixed VAT", ornek, 1, 2000, {10, 5, 0, 0, 0, 0, 0},
         "İskonto : %10+5+\r\rNet Fiyat : 1.710,00 TL\rKDV'li Net Fiyat : 2.017,80 TL" AYRAC
         "KDV'siz Kmp. Fiyatı : 1.234,56 TL\rKDV'li Kmp. Fiyatı : 1.481,47 TL"},
        {"selvik seventh rate changes nothing", ornek, 1, 2000, {10, 5, 0, 0, 0, 0, 40},
         "İskonto : %10+5+\r\rNet Fiyat : 1.710,00 TL\rKDV'li Net Fiyat : 2.017,80 TL" AYRAC
         "KDV'siz Kmp. Fiyatı : 1.234,56 TL\rKDV'li Kmp. Fiyatı : 1.481,47 TL"},
        {"selvik campaign without condition row", ornek, 0.01, 0, {},
         "İskonto : %\r\rNet Fiyat : 0,00 TL\rKDV'li Net Fiyat : 0,00 TL" AYRAC
         "KDV'siz Kmp. Fiyatı : 1.234,56 TL\rKDV'li Kmp. Fiyatı : 1.481,47 TL"},
    };
    // In the campaign cases the net comes from the condition price: 2000 less 10% gives 1800, less
    // 5% gives 1710, and the fixed VAT gives 1710 × 1.18 = 2017.80; the row's own prices move into
    // the campaign block.
    for (const IpucuDurumu &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString beklenen = QString::fromUtf8(d.beklenen);
        // The plain hint takes neither price, so it is only compared in cases where both are zero;
        // a case with a condition price but no campaign price must still give the plain text in
        // the campaign variant.
        if (d.kmpFiat == 0 && d.kosulFiyati == 0)
            EXPECT_EQ(ListeFiyatiIpucu(d.satir), beklenen);
        EXPECT_EQ(SelvikListeFiyatiIpucu(d.satir, d.kmpFiat, d.kosulFiyati, d.isk), beklenen);
    }
}

TEST_F(Stok, HintsFromTheDatabase)
{
    // The grid's own row gives the default hint.
    const QString kod = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE KAMPANYA = 0 ORDER BY ID LIMIT 1"))
                            .toString();
    const TRecordSet liste = aramaSatiri(kod);
    ASSERT_FALSE(liste.isEmpty());
    // fiyatIpucuSatiri reads the grid row's rates and prices; index 4 holds ORAN5, which shows the
    // array starts at ORAN1.
    const TFiyatIpucuSatiri satir = fiyatIpucuSatiri(liste);
    EXPECT_DOUBLE_EQ(satir.oran[4], liste.asFloat(QStringLiteral("ORAN5")));
    // The last hint line must carry the row's KDVNETMALIYET, formatted in the default locale with
    // two decimals.
    EXPECT_TRUE(ListeFiyatiIpucu(satir).endsWith(
        QStringLiteral("KDV'li Net Fiyat : %1 TL").arg(QLocale().toString(liste.asFloat(QStringLiteral("KDVNETMALIYET")), 'f', 2))));

    // The campaign variant asks the condition price only for a campaign row.
    const TProgramUser u = kullanici();
    TStok s(*s_db, u);
    // A campaign price of 0 means no campaign, so the campaign variant must return exactly the
    // plain hint.
    EXPECT_EQ(SelvikListeFiyatiGetCellHint(s, kod, 0, satir), ListeFiyatiIpucu(satir));
    const QString kmp = SelvikListeFiyatiGetCellHint(s, kod, 10, satir);
    // Only the first \r-separated line, the discount line, is compared, because the price lines of
    // a campaign hint come from the condition price.
    EXPECT_TRUE(kmp.startsWith(ListeFiyatiIpucu(satir).section(QLatin1Char('\r'), 0, 0))) << kmp.toStdString();
    EXPECT_TRUE(kmp.contains(QStringLiteral("KDV'siz Kmp. Fiyatı : ")));
}

TEST_F(Stok, SelvikGridAsksTheConditionPriceForCampaignRowsOnly)
{
    const QString kod = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE KAMPANYA = 0 ORDER BY ID LIMIT 1"))
                            .toString();
    // The rates and net prices of a real item, put into a hand-built record set below.
    const TFiyatIpucuSatiri satir = fiyatIpucuSatiri(aramaSatiri(kod));
    // The profile's columns: the list price is KDVLILISTEFIAT, the campaign price KMP_FIAT.
    TRecordSet::Builder b({QStringLiteral("stok_kodu"), QStringLiteral("KDVLILISTEFIAT"), QStringLiteral("KMP_FIAT"),
                           QStringLiteral("oran1"), QStringLiteral("oran2"), QStringLiteral("oran3"),
                           QStringLiteral("oran4"), QStringLiteral("ORAN5"), QStringLiteral("ORAN6"),
                           QStringLiteral("netmaliyet"), QStringLiteral("KDVNETMALIYET")});
    // Row 0 carries a campaign price of 10 and row 1 carries none, so one grid shows both kinds of
    // hint.
    for (double kmp : {10.0, 0.0}) {
        QVector<QVariant> r{kod, 100.0, kmp};
        for (double o : satir.oran)
            r << o;
        r << satir.netMaliyet << satir.kdvNetMaliyet;
        b.addRow(r);
    }
    const TProgramUser u = kullanici();
    TStok stok(*s_db, u);
    TAramaSayfasi sayfa;
    // Applying the profile sets up the page's grid and its hint columns as that profile defines
    // them.
    TSirketProfili::sec(QStringLiteral("Selvik")).uygula(sayfa, u);
    TAramaGridModel &m = *sayfa.grdAramaModel;
    // The model prices campaign rows through this TStok; it must be set before the hints are read.
    m.stok = &stok;
    m.setRecordSet(b.finish());
    const int sutun = m.visibleColumnOf(QStringLiteral("KDVLILISTEFIAT"));
    ASSERT_GE(sutun, 0);
    // The grid hint uses \n where the hint functions use \r, so expected texts are converted
    // before they are compared.
    auto satirlar = [](QString s) { return s.replace(QLatin1Char('\r'), QLatin1Char('\n')); };
    const QString kampanyali = m.ipucu(0, sutun);
    EXPECT_EQ(kampanyali, satirlar(SelvikListeFiyatiGetCellHint(stok, kod, 10, satir)));
    EXPECT_TRUE(kampanyali.contains(QStringLiteral("KDV'siz Kmp. Fiyatı : ")));
    // The row without a campaign price gets the plain hint even though a TStok is present.
    EXPECT_EQ(m.ipucu(1, sutun), satirlar(ListeFiyatiIpucu(satir)));
    // Without the current-stock object the plain hint stands.
    m.stok = nullptr;
    EXPECT_EQ(m.ipucu(0, sutun), satirlar(ListeFiyatiIpucu(satir)));
}

TEST_F(Stok, StockNote)
{
    // An item that has a note row, chosen in a stable order.
    const QString notlu = deger(QStringLiteral("SELECT STOK_KODU FROM TBLSTOKBIL ORDER BY STOK_KODU LIMIT 1")).toString();
    ASSERT_FALSE(notlu.isEmpty());
    EXPECT_EQ(StokNotGetir(*s_db, notlu), deger(QStringLiteral("SELECT BILGI FROM TBLSTOKBIL WHERE STOK_KODU = :S"),
                                                 {{QStringLiteral("S"), notlu}})
                                               .toString());
    const QString notsuz = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE STOK_KODU NOT IN "
                                                "(SELECT STOK_KODU FROM TBLSTOKBIL) LIMIT 1"))
                               .toString();
    // An item without a note row gives an empty string rather than an error.
    EXPECT_EQ(StokNotGetir(*s_db, notsuz), QString());
}

TEST(DovizKuru, RatesAndThePanel)
{
    // This test makes its own copy, because it drops TB_DOVIZ and the suite's shared database must
    // keep that table.
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("doviz.db"));
    ASSERT_TRUE(demoSirketKopyala(f));
    auto db = CompanyDb::openEmbedded(f);
    // Rates are looked up by number; a number with no row gives 0.
    EXPECT_DOUBLE_EQ(DovizKuruGetir(*db, 2), 35.60);
    EXPECT_DOUBLE_EQ(DovizKuruGetir(*db, 1), 32.85);
    EXPECT_EQ(DovizKuruGetir(*db, 99), 0);

    // The settings file named here does not exist, so only the value set below drives the panel.
    TProperties ayar(dir.filePath(QStringLiteral("yok.ini")));
    ayar.DovizVisible = true;
    TDovizPaneli panel;
    // The panel starts hidden and is shown only by yukle when the setting is on.
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(panel.title(), QStringLiteral("Döviz Kurları"));
    panel.yukle(*db, ayar);
    EXPECT_FALSE(panel.isHidden());
    // Rates are shown with four decimals and a decimal comma, so 35.60 appears as 35,6000.
    EXPECT_EQ(panel.euroKutusu()->text(), QStringLiteral("35,6000"));
    EXPECT_EQ(panel.dolarKutusu()->text(), QStringLiteral("32,8500"));

    // Switched off: hidden and the rate table is not read at all (it is gone here).
    executeSql(*db, QStringLiteral("DROP TABLE TB_DOVIZ"));
    ayar.DovizVisible = false;
    TDovizPaneli kapali;
    EXPECT_NO_THROW(kapali.yukle(*db, ayar));
    EXPECT_TRUE(kapali.isHidden());
}

} // namespace
