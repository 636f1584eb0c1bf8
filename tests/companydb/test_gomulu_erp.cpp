// The embedded ERP on a small company of its own: numbering, computed lines, saving orders and
// waybills, and failures that must leave nothing behind.
#include "companydb/CompanyDb.h"
#include "companydb/GomuluErp.h"
#include "server/Connection.h"
#include "server/Query.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <latch>
#include <thread>

namespace {

// The login every fixture session opens with: company, user, password and branch code 0. SetUp
// stores this user with the digest of the same password.
const TErpGiris Giris{"DEMO", "NETSIS", "s3cr3t", 0};

// Each test gets a new embedded database. It holds customer C1 under condition K1 and customer C2
// with no condition, and items A (brand row in K1, price 200, VAT 20) and B (no brand row, price
// 50, VAT 10). K1 also has a row with an empty brand, used for any other brand.
class GomuluErp : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;

    // The path is kept so the threaded test can open further connections to the same database
    // file.
    QString dosya() const { return dir.filePath("erp.db"); }

    void SetUp() override
    {
        db = CompanyDb::openEmbedded(dosya());
        for (const char *sql : {
                 "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU) VALUES ('C1', 'Koşullu', 'K1')",
                 "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('C2', 'Koşulsuz')",
                 "INSERT INTO TB_STOKSABIT (ID, STOK_KODU, MARKA, SATIS_FIAT1, KDV_ORANI) VALUES (1, 'A', 'BOSCH', 200, 20)",
                 "INSERT INTO TB_STOKSABIT (ID, STOK_KODU, MARKA, SATIS_FIAT1, KDV_ORANI) VALUES (2, 'B', 'XYZ', 50, 10)",
                 "INSERT INTO TB_KOSUL (KOSUL_KODU, ACIKLAMA) VALUES ('K1', 'Bayi')",
                 "INSERT INTO TB_KOSULDETAY (KOSUL_KODU, MARKA, ISK1, ISK2, ISK3, ISK4) VALUES ('K1', 'BOSCH', 20, 10, 0, 0)",
                 "INSERT INTO TB_KOSULDETAY (KOSUL_KODU, MARKA, ISK1, ISK2, ISK3, ISK4) VALUES ('K1', '', 5, 0, 0, 0)",
                 "INSERT INTO TBLERPSIRKET (SIRKET) VALUES ('DEMO')",
             })
            executeSql(*db, QString::fromUtf8(sql));
        // The user row holds the value of TGomuluErp::sifreOzeti for the password, not the
        // password text itself.
        executeSql(*db, "INSERT INTO TBLERPKULLANICI (KULLANICI_ADI, SIFRE_OZET) VALUES ('NETSIS', :O)",
                   {{"O", TGomuluErp::sifreOzeti("s3cr3t")}});
    }

    // Builds a session that owns a new embedded ERP on the given connection and opens it with the
    // fixture login. A failing open throws out of this helper.
    std::unique_ptr<TErpOturumu> oturum(TConnection &c)
    {
        auto o = std::make_unique<TErpOturumu>(std::make_unique<TGomuluErp>(c));
        o->ac(Giris);
        return o;
    }

    // Counts the rows of a table whose name is pasted into the SQL.
    int sayi(const QString &tablo)
    {
        return int(openQuery(*db, QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(tablo)).asInteger("N"));
    }

    // One document line as the tests write it: item code, quantity, gross unit price, six discount
    // rates in percent, and the VAT rate.
    struct Kalem
    {
        QString stok;
        double miktar, brut;
        std::array<double, 6> isk;
        double kdv;
    };

    // Creates a document of the given kind dated 14 March 2026 and writes its number and customer.
    // It then adds each line and writes its quantity, gross price, VAT and all six rates ISK1 to
    // ISK6. It returns the handle the session's other calls take. Nothing is saved here.
    int belge(TErpOturumu &o, TErpBelgeTuru tur, const QString &no, const QString &cari, const QList<Kalem> &kalemler)
    {
        const int b = o.yeniBelge(tur);
        o.baslikYaz(b, "FATIRS_NO", no);
        o.baslikYaz(b, "CARI_KODU", cari);
        o.baslikYaz(b, "TARIH", QDate(2026, 3, 14));
        for (const Kalem &k : kalemler) {
            const int i = o.yeniKalem(b, k.stok);
            o.kalemYaz(b, i, "STHAR_GCMIK", k.miktar);
            o.kalemYaz(b, i, "STHAR_BF", k.brut);
            o.kalemYaz(b, i, "STHAR_KDV", k.kdv);
            for (int r = 0; r < 6; ++r)
                o.kalemYaz(b, i, QStringLiteral("ISK%1").arg(r + 1), k.isk[r]);
        }
        return b;
    }
};

} // namespace

// Without a TBLERPSIRKET row, opening fails while the kernel is created, with that message. Once
// the company exists, three logins fail while the company is opened: the right password in the
// wrong case, an unknown user, and an unknown company. The right login then opens.
TEST_F(GomuluErp, KernelNeedsAConfiguredErpAndCompanyChecksTheUser)
{
    executeSql(*db, "DELETE FROM TBLERPSIRKET");
    {
        TErpOturumu o(std::make_unique<TGomuluErp>(*db));
        try {
            o.ac(Giris);
            // Reached only if ac returned instead of throwing.
            FAIL();
        } catch (const TErpHatasi &h) {
            EXPECT_EQ(h.islem(), TErpIslem::KernelOlustur);
            EXPECT_EQ(h.mesaj(), "Bu kurulumda ERP tanımlı değil: ERP şirketi kayıtlı değil.");
        }
    }
    executeSql(*db, "INSERT INTO TBLERPSIRKET (SIRKET) VALUES ('DEMO')");
    const TErpGiris yanlis[] = {{"DEMO", "NETSIS", "S3CR3T", 0}, {"DEMO", "KIMSE", "s3cr3t", 0}, {"BASKA", "NETSIS", "s3cr3t", 0}};
    for (const TErpGiris &g : yanlis) {
        TErpOturumu o(std::make_unique<TGomuluErp>(*db));
        try {
            o.ac(g);
            FAIL() << g.sirket.toStdString() << g.kullanici.toStdString();
        } catch (const TErpHatasi &h) {
            EXPECT_EQ(h.islem(), TErpIslem::SirketAc);
        }
    }
    EXPECT_NO_THROW(oturum(*db));
}

TEST_F(GomuluErp, ComputedLinesFollowTheDiscountChainVatAndCents)
{
    auto o = oturum(*db);
    const int b = belge(*o, TErpBelgeTuru::Siparis, "S1", "C2",
                        {{"A", 3, 100, {10, 5, 0, 0, 0, 0}, 20},
                         {"A", 7, 19.99, {12.5, 3, 2, 0, 0, 1}, 10},
                         {"B", 1, 10.05, {50, 0, 0, 0, 0, 0}, 20}});
    // The expected fields of one computed line. The unit net price is unrounded. Gross is quantity
    // x gross price; net is rounded to cents. Discount is gross minus net; VAT and the total with
    // VAT are in cents.
    struct Beklenen
    {
        double nf, brut, net, isk, kdv, kdvli;
    };
    // By hand: 100 x 0.90 x 0.95 = 85.50; 19.99 x 0.875 x 0.97 x 0.98 x 0.99 = 16.46091...,
    // x 7 = 115.2264 -> 115.23; 10.05 x 0.5 = 5.025 -> 5.03 (half away from zero), VAT 1.006 -> 1.01.
    const Beklenen beklenen[] = {
        {85.5, 300.00, 256.50, 43.50, 51.30, 307.80},
        {16.4609104275, 139.93, 115.23, 24.70, 11.52, 126.75},
        {5.025, 10.05, 5.03, 5.02, 1.01, 6.04},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TErpAlanlar k = o->hesaplanmisKalem(b, i, false);
        // Only the unit net price is compared with a tolerance, since it is not rounded to cents.
        EXPECT_NEAR(k.value("STHAR_NF").toDouble(), beklenen[i].nf, 1e-9);
        EXPECT_DOUBLE_EQ(k.value("BRUT_TUTAR").toDouble(), beklenen[i].brut);
        EXPECT_DOUBLE_EQ(k.value("NET_TUTAR").toDouble(), beklenen[i].net);
        EXPECT_DOUBLE_EQ(k.value("ISKONTO_TUTAR").toDouble(), beklenen[i].isk);
        EXPECT_DOUBLE_EQ(k.value("KDV_TUTAR").toDouble(), beklenen[i].kdv);
        EXPECT_DOUBLE_EQ(k.value("KDVLI_TUTAR").toDouble(), beklenen[i].kdvli);
    }
    // Price and VAT from the stock card when the line gives none.
    const int c = o->yeniBelge(TErpBelgeTuru::Siparis);
    o->baslikYaz(c, "CARI_KODU", "C2");
    // This line sets only item B and quantity 2. The card gives price 50 and VAT 10 %, so 2 x 50 =
    // 100 and the VAT is 10.
    o->kalemYaz(c, o->yeniKalem(c, "B"), "STHAR_GCMIK", 2);
    const TErpAlanlar k = o->hesaplanmisKalem(c, 0, false);
    EXPECT_DOUBLE_EQ(k.value("STHAR_BF").toDouble(), 50);
    EXPECT_DOUBLE_EQ(k.value("KDV_TUTAR").toDouble(), 10);
}

TEST_F(GomuluErp, TheConditionAccessorAppliesTheCustomersConditionWhenTheDocumentDoes)
{
    auto o = oturum(*db);
    const int b = belge(*o, TErpBelgeTuru::Siparis, "S1", "C1",
                        {{"A", 2, 200, {1, 1, 0, 0, 5, 0}, 20}, {"B", 1, 50, {0, 0, 0, 0, 0, 0}, 10}});
    // Conditions off: both accessors give the line's own chain (200 x 0.99 x 0.99 x 0.95).
    EXPECT_NEAR(o->hesaplanmisKalem(b, 0, true).value("STHAR_NF").toDouble(), 186.219, 1e-9);
    // fiyatKosullari switches the customer's condition on for this document. From here, only the
    // accessor called with true gives the condition's rates. The one called with false still gives
    // the line's own chain.
    o->fiyatKosullari(b, true);
    EXPECT_NEAR(o->hesaplanmisKalem(b, 0, false).value("STHAR_NF").toDouble(), 186.219, 1e-9);
    // Brand row of K1: 20 % and 10 % replace rates 1 to 4, rate 5 stays: 200 x 0.8 x 0.9 x 0.95.
    const TErpAlanlar a = o->hesaplanmisKalem(b, 0, true);
    EXPECT_NEAR(a.value("STHAR_NF").toDouble(), 136.8, 1e-9);
    EXPECT_DOUBLE_EQ(a.value("NET_TUTAR").toDouble(), 273.60);
    EXPECT_EQ(a.value("KOSULKODU").toString(), "K1");
    EXPECT_DOUBLE_EQ(a.value("KOSUL_ISK").toDouble(), 20);
    // No row for the brand: the row with an empty brand.
    EXPECT_NEAR(o->hesaplanmisKalem(b, 1, true).value("STHAR_NF").toDouble(), 47.5, 1e-9);

    // A customer without a condition keeps the line's chain.
    const int c = belge(*o, TErpBelgeTuru::Siparis, "S2", "C2", {{"A", 1, 200, {1, 0, 0, 0, 0, 0}, 20}});
    o->fiyatKosullari(c, true);
    // C2 has no condition, so even with conditions on and the true accessor, its line keeps its
    // own rate: 200 x 0.99 = 198.
    EXPECT_NEAR(o->hesaplanmisKalem(c, 0, true).value("STHAR_NF").toDouble(), 198, 1e-9);
}

TEST_F(GomuluErp, SavesAnOrderIntoTheOrderTablesWithItsTotals)
{
    auto o = oturum(*db);
    const int b = belge(*o, TErpBelgeTuru::Siparis, "S00000000000007", "C2",
                        {{"A", 3, 100, {10, 5, 0, 0, 0, 0}, 20}, {"B", 7, 19.99, {12.5, 3, 2, 0, 0, 1}, 10}});
    o->baslikYaz(b, "ACIKLAMA", "1234");
    o->baslikYaz(b, "ACIK8", "not");
    // The header totals below are sums over both lines. Gross is 300 + 139.93 = 439.93 and
    // discounts are 43.50 + 24.70 = 68.20. VAT is 51.30 + 11.52 = 62.82, so the grand total is
    // 439.93 - 68.20 + 62.82 = 434.55.
    o->kaydet(b);
    EXPECT_EQ(o->baslikOku(b, "FATIRS_NO").toString(), "S00000000000007");

    const TRecordSet h = openQuery(*db, "SELECT * FROM TBLSIPAMAS WHERE FATIRS_NO = 'S00000000000007'");
    ASSERT_EQ(h.recordCount(), 1);
    // An order header lands in TBLSIPAMAS with FTIRSIP "6". The extra texts are keyed with FKOD
    // '6' as well.
    EXPECT_EQ(h.asString("FTIRSIP"), "6");
    EXPECT_EQ(h.asString("CARI_KODU"), "C2");
    EXPECT_EQ(h.asString("ACIKLAMA"), "1234");
    EXPECT_TRUE(h.asString("TARIH").startsWith("2026-03-14"));
    EXPECT_DOUBLE_EQ(h.asFloat("BRUTTUTAR"), 439.93);
    EXPECT_DOUBLE_EQ(h.asFloat("SAT_ISKT"), 68.20);
    EXPECT_DOUBLE_EQ(h.asFloat("KDV"), 62.82);
    EXPECT_DOUBLE_EQ(h.asFloat("GENELTOPLAM"), 434.55);

    // The first rate is stored as the percent divided by 100000, so the query multiplies it back
    // to 10. The sixth rate is read back as the plain percent 1.
    TRecordSet l = openQuery(*db, "SELECT STOK_KODU, STRA_SIPKONT, STHAR_GCMIK, STHAR_NF, STHAR_SATISK*100000 AS ISK1,"
                                        " STHAR_SATISK2, STRA_SATISK6, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_HTUR, INCKEYNO"
                                        " FROM TBLSIPATRA WHERE FISNO = 'S00000000000007' ORDER BY STRA_SIPKONT");
    ASSERT_EQ(l.recordCount(), 2);
    EXPECT_EQ(l.asInteger("STRA_SIPKONT"), 1);
    EXPECT_NEAR(l.asFloat("ISK1"), 10, 1e-9);
    EXPECT_DOUBLE_EQ(l.asFloat("STHAR_NF"), 85.5);
    // On an order line, STHAR_ACIKLAMA holds the customer code. A new line has STHAR_HTUR "H", and
    // INCKEYNO is given a positive value.
    EXPECT_EQ(l.asString("STHAR_ACIKLAMA"), "C2");
    EXPECT_EQ(l.asString("STHAR_HTUR"), "H");
    EXPECT_GT(l.asInteger("INCKEYNO"), 0);
    l.next();
    EXPECT_NEAR(l.asFloat("ISK1"), 12.5, 1e-9);
    EXPECT_DOUBLE_EQ(l.asFloat("STRA_SATISK6"), 1);

    EXPECT_EQ(openQuery(*db, "SELECT ACIK8 FROM TBLFATUEK WHERE FATIRSNO = 'S00000000000007' AND CKOD = 'C2' AND FKOD = '6'")
                  .asString("ACIK8"),
              "not");
    // The same number cannot be saved twice.
    const int tekrar = belge(*o, TErpBelgeTuru::Siparis, "S00000000000007", "C2", {{"A", 1, 1, {}, 20}});
    // A second document with the same number throws on save. The line count stays at the two lines
    // of the first order.
    EXPECT_THROW(o->kaydet(tekrar), TErpHatasi);
    EXPECT_EQ(sayi("TBLSIPATRA"), 2);
}

TEST_F(GomuluErp, OnAConditionDocumentTheCallersRatesWinAndTheConditionIsRecorded)
{
    auto o = oturum(*db);
    const int b = belge(*o, TErpBelgeTuru::Siparis, "S1", "C1", {{"A", 2, 200, {1, 1, 0, 0, 5, 0}, 20}});
    o->fiyatKosullari(b, true);
    // A second line with no rates of its own takes the condition's.
    o->kalemYaz(b, o->yeniKalem(b, "A"), "STHAR_GCMIK", 1);
    o->kaydet(b);
    TRecordSet l = openQuery(*db, "SELECT STHAR_NF, STHAR_SATISK*100000 AS ISK1, STHAR_SATISK2, KOSULKODU, KOSUL_ISK"
                                  " FROM TBLSIPATRA WHERE FISNO = 'S1' ORDER BY STRA_SIPKONT");
    ASSERT_EQ(l.recordCount(), 2);
    EXPECT_NEAR(l.asFloat("STHAR_NF"), 186.219, 1e-9);
    EXPECT_NEAR(l.asFloat("ISK1"), 1, 1e-9);
    EXPECT_EQ(l.asString("KOSULKODU"), "K1");
    EXPECT_DOUBLE_EQ(l.asFloat("KOSUL_ISK"), 20);
    l.next();
    EXPECT_NEAR(l.asFloat("STHAR_NF"), 144, 1e-9); // 200 from the card x 0.8 x 0.9
    EXPECT_NEAR(l.asFloat("ISK1"), 20, 1e-9);
    EXPECT_DOUBLE_EQ(l.asFloat("STHAR_SATISK2"), 10);
    // KOSULLU "E" on the header marks that the document was saved with conditions on.
    EXPECT_EQ(openQuery(*db, "SELECT KOSULLU FROM TBLSIPAMAS WHERE FATIRS_NO = 'S1'").asString("KOSULLU"), "E");
}

TEST_F(GomuluErp, AFailingSaveLeavesNothingWritten)
{
    auto o = oturum(*db);
    // Second line names an item the ERP does not know: the header and first line are already out.
    const int b = belge(*o, TErpBelgeTuru::Siparis, "S1", "C2", {{"A", 1, 10, {}, 20}, {"YOK", 1, 10, {}, 20}});
    o->baslikYaz(b, "ACIK1", "x");
    // Computing the unknown item's line on its own already throws, before any save is tried.
    EXPECT_THROW(o->hesaplanmisKalem(b, 1, false), TErpHatasi);
    try {
        o->kaydet(b);
        FAIL();
    } catch (const TErpHatasi &h) {
        EXPECT_EQ(h.islem(), TErpIslem::Kaydet);
        EXPECT_EQ(h.mesaj(), "Stok kodu bulunamadı: YOK");
    }
    // After the failed save, the order header, the order lines and the extra-text table are all
    // empty. Nothing written for the first line survives.
    EXPECT_EQ(sayi("TBLSIPAMAS"), 0);
    EXPECT_EQ(sayi("TBLSIPATRA"), 0);
    EXPECT_EQ(sayi("TBLFATUEK"), 0);

    // A waybill whose second line points at a missing order line leaves the first order line's
    // delivered quantity as it was.
    const int s = belge(*o, TErpBelgeTuru::Siparis, "S2", "C2", {{"A", 5, 10, {}, 20}});
    o->kaydet(s);
    const int w = belge(*o, TErpBelgeTuru::Irsaliye, "I1", "C2", {{"A", 2, 10, {}, 20}, {"A", 1, 10, {}, 20}});
    o->kalemYaz(w, 0, "SIPARIS_NO", "S2");
    o->kalemYaz(w, 0, "SIPARIS_KALEM", 1);
    o->kalemYaz(w, 1, "SIPARIS_NO", "S2");
    o->kalemYaz(w, 1, "SIPARIS_KALEM", 9);
    EXPECT_THROW(o->kaydet(w), TErpHatasi);
    EXPECT_EQ(sayi("TBLFATUIRS"), 0);
    EXPECT_EQ(sayi("TBLSTHAR"), 0);
    // FIRMA_DOVTUT is the delivered quantity on an order line. It stays 0, although the waybill's
    // first line refers to the existing line.
    EXPECT_DOUBLE_EQ(openQuery(*db, "SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = 'S2'").asFloat("FIRMA_DOVTUT"), 0);
}

// Shipping 2 of the 5 ordered: 10 x 0.9 = 9 net per unit, 2 x 9 = 18, plus 20 % VAT, gives 21.60.
// The waybill header has FTIRSIP "3", and its stock movement is outgoing ('C') with document type
// 'I'. The order line's open quantity drops from 5 to 3.
TEST_F(GomuluErp, AWaybillWritesStockMovementsAndShipsTheOrderLine)
{
    auto o = oturum(*db);
    o->kaydet(belge(*o, TErpBelgeTuru::Siparis, "S2", "C2", {{"A", 5, 10, {}, 20}}));
    const int w = belge(*o, TErpBelgeTuru::Irsaliye, "I1", "C2", {{"A", 2, 10, {10, 0, 0, 0, 0, 0}, 20}});
    o->kalemYaz(w, 0, "SIPARIS_NO", "S2");
    o->kalemYaz(w, 0, "SIPARIS_KALEM", 1);
    o->kaydet(w);
    const TRecordSet h = openQuery(*db, "SELECT * FROM TBLFATUIRS WHERE FATIRS_NO = 'I1'");
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.asString("FTIRSIP"), "3");
    EXPECT_DOUBLE_EQ(h.asFloat("GENELTOPLAM"), 21.60);
    const TRecordSet l = openQuery(*db, "SELECT * FROM TBLSTHAR WHERE FISNO = 'I1'");
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.asString("STHAR_GCKOD"), "C");
    EXPECT_EQ(l.asString("STHAR_BGTIP"), "I");
    EXPECT_EQ(l.asString("STHAR_SIPNUM"), "S2");
    EXPECT_DOUBLE_EQ(l.asFloat("STHAR_NF"), 9);
    EXPECT_DOUBLE_EQ(openQuery(*db, "SELECT STHAR_GCMIK - FIRMA_DOVTUT AS KALAN FROM TBLSIPATRA WHERE FISNO = 'S2'").asFloat("KALAN"), 3);
}

TEST_F(GomuluErp, SaveRunsInsideTheClientsTransaction)
{
    auto o = oturum(*db);
    const int b = belge(*o, TErpBelgeTuru::Siparis, "S1", "C2", {{"A", 1, 10, {}, 20}});
    {
        // No commit is called on tx before it leaves scope. The counts after the block show that
        // the order saved inside it was rolled back with it.
        TTransaction tx(*db);
        o->kaydet(b);
        EXPECT_EQ(sayi("TBLSIPAMAS"), 1);
        // The client's own step fails after the ERP save: its rollback takes the document too.
    }
    EXPECT_EQ(sayi("TBLSIPAMAS"), 0);
    EXPECT_EQ(sayi("TBLSIPATRA"), 0);
}

TEST_F(GomuluErp, NumbersOfASeriesAreNeverHandedOutTwiceAlsoWithTwoClients)
{
    {
        auto o = oturum(*db);
        const int b = o->yeniBelge(TErpBelgeTuru::Siparis);
        // The prefix is padded with zeros to 15 characters. "S" gets 14 digits and "AB" gets 13. A
        // 15-character prefix leaves no room for digits, and an empty one is refused; both throw.
        EXPECT_EQ(o->sonrakiNumara(b, "S"), "S00000000000001");
        EXPECT_EQ(o->sonrakiNumara(b, "AB"), "AB0000000000001");
        // A number typed by hand and saved is skipped.
        o->kaydet(belge(*o, TErpBelgeTuru::Siparis, "S00000000000002", "C2", {{"A", 1, 10, {}, 20}}));
        // The hand-typed and saved number 2 is passed over, so the counter goes from 1 to 3.
        EXPECT_EQ(o->sonrakiNumara(b, "S"), "S00000000000003");
        // Waybills count on their own.
        EXPECT_EQ(o->sonrakiNumara(o->yeniBelge(TErpBelgeTuru::Irsaliye), "S"), "S00000000000001");
        EXPECT_THROW(o->sonrakiNumara(b, "123456789012345"), TErpHatasi);
        EXPECT_THROW(o->sonrakiNumara(b, ""), TErpHatasi);
    }

    constexpr int Tur = 40;
    // Both threads wait at the latch after opening their sessions, so their 40 draws each overlap
    // in time.
    std::latch basla(2);
    std::atomic<int> hata{0};
    QStringList alinan[2];
    auto istemci = [&](int i) {
        // Each thread opens its own connection to the same database file.
        auto c = CompanyDb::openEmbedded(dosya());
        {
            TErpOturumu o(std::make_unique<TGomuluErp>(*c));
            try {
                o.ac(Giris);
                const int b = o.yeniBelge(TErpBelgeTuru::Siparis);
                basla.arrive_and_wait();
                for (int t = 0; t < Tur; ++t)
                    alinan[i] << o.sonrakiNumara(b, "S");
            } catch (const std::exception &e) {
                // Exceptions are caught inside the thread, because one escaping a std::thread
                // would end the whole test run. Each is counted and reported.
                ++hata;
                ADD_FAILURE() << e.what();
            }
        }
    };
    std::thread a(istemci, 0), b(istemci, 1);
    a.join(), b.join();
    EXPECT_EQ(hata, 0);
    QSet<QString> hepsi;
    for (const QStringList &l : alinan)
        for (const QString &n : l)
            hepsi.insert(n);
    // All 80 numbers must be distinct. The first block handed out 1 and 3, so the threads draw 4
    // to 83. 83 = 3 + 2 x 40 must be among them and 3 must not.
    EXPECT_EQ(hepsi.size(), 2 * Tur);
    EXPECT_TRUE(hepsi.contains(TGomuluErp::belgeNumarasi("S", 3 + 2 * Tur)));
    EXPECT_FALSE(hepsi.contains(TGomuluErp::belgeNumarasi("S", 3)));
}

TEST_F(GomuluErp, QueryObjectReadsAndWritesWithBoundValues)
{
    auto o = oturum(*db);
    // sorguAc runs a query with named bound values and returns a handle. sorguAlani reads a field
    // of the current row, and sorguSonraki returns false when no further row exists.
    const int q = o->sorguAc("SELECT ISNULL(C_YEDEK16,'H') AS C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU = :S", {{"S", 0}});
    EXPECT_EQ(o->sorguAlani(q, "C_YEDEK16"), "H");
    EXPECT_FALSE(o->sorguSonraki(q));
    o->sorguCalistir("UPDATE TBLSFATUPRM SET C_YEDEK16 = :E WHERE SUBE_KODU = 0", {{"E", "E"}});
    EXPECT_EQ(o->sorguAlani(o->sorguAc("SELECT C_YEDEK16 FROM TBLSFATUPRM"), "C_YEDEK16"), "E");
    // A query on a table that does not exist surfaces as TErpHatasi.
    EXPECT_THROW(o->sorguAc("SELECT * FROM YOK_TABLO"), TErpHatasi);
}

TEST_F(GomuluErp, TheQueryObjectTakesTheErpsShortTableNames)
{
    auto o = oturum(*db);
    o->kaydet(belge(*o, TErpBelgeTuru::Siparis, "S1", "C2", {{"A", 2, 10, {}, 20}, {"B", 1, 10, {}, 20}}));
    const int w = belge(*o, TErpBelgeTuru::Irsaliye, "I1", "C2", {{"A", 1, 10, {}, 20}});
    o->kalemYaz(w, 0, "SIPARIS_NO", "S1");
    o->kalemYaz(w, 0, "SIPARIS_KALEM", 1);
    o->kaydet(w);
    // The line-closing statements as the client builds them, values quoted.
    o->sorguCalistir("UPDATE SIPATRA SET STHAR_HTUR = 'K' WHERE FISNO = N'S1' AND STOK_KODU = N'A' AND STRA_SIPKONT = "
                     "N'1'AND STHAR_ACIKLAMA = N'C2' AND STHAR_GCKOD = 'C'");
    o->sorguCalistir("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = N'S1' AND STOK_KODU = N'A' AND "
                     "STRA_SIPKONT = N'1'AND STHAR_GCKOD = 'C'");
    EXPECT_EQ(openQuery(*db, "SELECT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = 'S1' AND STRA_SIPKONT = 1").asString("STHAR_HTUR"), "K");
    EXPECT_EQ(openQuery(*db, "SELECT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = 'S1' AND STRA_SIPKONT = 2").asString("STHAR_HTUR"), "H");
    EXPECT_EQ(openQuery(*db, "SELECT STHAR_SIP_TURU FROM TBLSTHAR WHERE FISNO = 'I1'").asString("STHAR_SIP_TURU"), "K");
    // A literal that reads like a table name stays text.
    EXPECT_EQ(o->sorguAlani(o->sorguAc("SELECT 'STHAR' AS A FROM SIPAMAS WHERE FATIRS_NO = :N", {{"N", "S1"}}), "A"), "STHAR");
}

TEST_F(GomuluErp, PrintNeedsARendererAndASavedDocument)
{
    auto erp = std::make_unique<TGomuluErp>(*db);
    // A raw pointer is kept before ownership moves into the session, so the renderer can be
    // installed after saving. It stays valid as long as o lives.
    TGomuluErp *ham = erp.get();
    TErpOturumu o(std::move(erp));
    o.ac(Giris);
    o.kaydet(belge(o, TErpBelgeTuru::Siparis, "S1", "C2", {{"A", 1, 10, {}, 20}}));
    try {
        o.yazdir(TErpBelgeTuru::Siparis, "S1", "C2");
        FAIL();
    } catch (const TErpHatasi &h) {
        EXPECT_EQ(h.mesaj(), "Belge basımı bu kurulumda henüz yok: belge tasarımları hazır değil.");
    }

    QStringList basilan;
    QString hata;
    // The renderer gets the document kind as an int, 7 for an order, plus the number and the
    // customer. The text of an error it returns becomes the message of the TErpHatasi thrown by
    // yazdir.
    ham->setBasici([&](TConnection &, TErpBelgeTuru tur, const QString &no, const QString &cari) {
        basilan << QStringLiteral("%1 %2 %3").arg(int(tur)).arg(no, cari);
        return hata.isEmpty() ? TErpSonuc::tamam() : TErpSonuc::hata(hata);
    });
    o.yazdir(TErpBelgeTuru::Siparis, "S1", "C2");
    EXPECT_EQ(basilan, QStringList({"7 S1 C2"}));
    // Not saved, another customer's, or a waybill of that number: refused before rendering.
    EXPECT_THROW(o.yazdir(TErpBelgeTuru::Siparis, "S9", "C2"), TErpHatasi);
    EXPECT_THROW(o.yazdir(TErpBelgeTuru::Siparis, "S1", "C1"), TErpHatasi);
    EXPECT_THROW(o.yazdir(TErpBelgeTuru::Irsaliye, "S1", "C2"), TErpHatasi);
    // All three refused calls left the renderer uncalled; only the first print reached it.
    EXPECT_EQ(basilan.size(), 1);
    hata = QStringLiteral("Yazıcı yok");
    try {
        o.yazdir(TErpBelgeTuru::Siparis, "S1", "C2");
        FAIL();
    } catch (const TErpHatasi &h) {
        EXPECT_EQ(h.mesaj(), "Yazıcı yok");
    }
}

TEST_F(GomuluErp, SavedOrdersAreFoundByTheWaybillListAndTheirExtraTexts)
{
    // Stock balance 4 is below the open quantity 6, so KESILECEKMIK is capped at 4. NETTUTAR still
    // uses the full open quantity: 6 x (100 x 0.9 x 0.95 = 85.5) = 513.
    executeSql(*db, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 4 WHERE STOK_KODU = 'A'");
    auto o = oturum(*db);
    const int b = belge(*o, TErpBelgeTuru::Siparis, "S1", "C2", {{"A", 6, 100, {10, 5, 0, 0, 0, 0}, 20}});
    o->baslikYaz(b, "ACIKLAMA", "77");
    o->baslikYaz(b, "ACIK3", "N");
    o->kaydet(b);
    // The waybill window's list of open order lines, as the client sends it.
    TRecordSet r = openQuery(
        *db,
        "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,"
        "VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE "
        "ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,"
        "(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE "
        "FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND (STHAR_HTUR = 'H') AND "
        "(ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) "
        "AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') AND "
        "((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR "
        "(((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND "
        "(TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND "
        "(TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND "
        "(STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.STHAR_TARIH DESC",
        {{"SUBE_KODU", 0}, {"CKOD1", "C2"}, {"CKOD2", "C2"}});
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.asString("FISNO"), "S1");
    EXPECT_EQ(r.asInteger("STRA_SIPKONT"), 1);
    EXPECT_NEAR(r.asFloat("STHAR_SATISK1"), 10, 1e-9);
    EXPECT_DOUBLE_EQ(r.asFloat("STHAR_BF"), 100);
    EXPECT_DOUBLE_EQ(r.asFloat("KESILECEKMIK"), 4);
    EXPECT_DOUBLE_EQ(r.asFloat("NETTUTAR"), 513);
    EXPECT_EQ(r.asString("ACIKLAMA"), "77");
    const TRecordSet ek = openQuery(*db,
                                    "SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,"
                                    "ACIK14 FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'",
                                    {{"FATIRSNO", "S1"}, {"CKOD", "C2"}});
    ASSERT_EQ(ek.recordCount(), 1);
    EXPECT_EQ(ek.asString("ACIK3"), "N");
    // ACIK3 was written and reads "N". ACIK1 was never written and reads as an empty string.
    EXPECT_EQ(ek.asString("ACIK1"), "");
    // The order-detail balance statement reads the account movements table.
    EXPECT_EQ(openQuery(*db,
                        "SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC ,case when sum(alacak)>0 then "
                        "sum(alacak) else 0 end TALACAK  from tblcahar where cari_kod=:cari_kod",
                        {{"cari_kod", "C2"}})
                  .asFloat("TBORC"),
              0);
}

// The ERP login is built from the settings row: its database name as the company, the office user
// with the demo password, and its branch code. It must open without throwing.
TEST(GomuluErpDemo, TheDemoCompanyHasItsErpConfigured)
{
    QTemporaryDir dir;
    auto db = CompanyDb::openEmbedded(dir.filePath("demo.db"));
    CompanyDb::seed(*db, CompanyDb::TestStockItems);
    const TRecordSet a = openQuery(*db, "SELECT vtsunucu_dbase, SUBE_KODU FROM TB_AYARLAR");
    TErpOturumu o(std::make_unique<TGomuluErp>(*db));
    // The office login's ERP user with the demo password.
    EXPECT_NO_THROW(o.ac({a.asString("vtsunucu_dbase"), "OFIS", "1234", int(a.asInteger("SUBE_KODU"))}));
}
