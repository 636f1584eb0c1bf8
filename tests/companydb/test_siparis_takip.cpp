// Order lists of the embedded company: the customer's lists of the orders page and the office's
// approval list, over the demo orders, called with the statements the client sends.
#include "DemoSirket.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"

#include <QCryptographicHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// The customer code the customer-list tests query; the demo data must hold open, approved and 'S'
// orders for it, or the ASSERT_GT checks in the second test fail.
const QString Bayi = QStringLiteral("120.01.001");

class SiparisTakip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own copy of the demo company in a fresh temporary directory, so the
        // UPDATEs in one test cannot change another test's counts; a failed copy stops the test
        // before any connection is opened.
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
    }
    TRecordSet siparis(const QString &cari, const QString &onay)
    {
        // Binds the customer code and the state letter by name; the tests read 'H' as the open
        // orders and 'E' as the approved ones, and each list holds only its own state.
        return openQuery(*db, "EXEC ap_Siparis :CARIKOD,:ONAY", {{"CARIKOD", cari}, {"ONAY", onay}});
    }
    TRecordSet detay(const QString &cari, const QString &onay)
    {
        return openQuery(*db, "EXEC ap_SiparisDetay :CARIKOD,:ONAY", {{"CARIKOD", cari}, {"ONAY", onay}});
    }
    TRecordSet bekleyen(const QVariant &kilit)
    {
        // The value is passed through unchanged, so a null QVariant, an empty string and 'H' reach
        // the procedure as three different inputs; only 'H' drops the locked rows.
        return openQuery(*db, "EXEC ap_BekleyenSiparis :KILIT", {{"KILIT", kilit}});
    }
    // Gathers the distinct text values of one column over all rows, rewinding with first() so the
    // caller's position does not matter; a set with no rows gives an empty set.
    static QSet<QString> durumlar(TRecordSet rs, const char *alan)
    {
        QSet<QString> s;
        for (rs.first(); !rs.eof(); rs.next())
            s.insert(rs.asString(QString::fromLatin1(alan)));
        return s;
    }

    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
};

TEST_F(SiparisTakip, ApprovalListHoldsWaitingAndFailedOrdersAndLeavesLockedOnesOutWhenAsked)
{
    TRecordSet hepsi = bekleyen(QVariant());
    TRecordSet kilitsiz = bekleyen(QStringLiteral("H"));
    // Only waiting ('H') and failed ('X') orders may appear; approved and deleted orders must be
    // absent.
    EXPECT_EQ(durumlar(hepsi, "ONAYLANMIS"), (QSet<QString>{"H", "X"}));
    EXPECT_EQ(durumlar(hepsi, "kilitli"), (QSet<QString>{"H", "E"}));
    EXPECT_EQ(durumlar(kilitsiz, "kilitli"), QSet<QString>{"H"});
    // The demo data hold exactly one locked waiting order, so asking for unlocked rows removes
    // exactly one row.
    EXPECT_EQ(kilitsiz.recordCount() + 1, hepsi.recordCount());
    EXPECT_GE(durumlar(hepsi, "cari_kodu").size(), 3);
    // An empty text is not 'H': the locked ones stay in.
    EXPECT_EQ(bekleyen(QString()).recordCount(), hepsi.recordCount());

    // The client's column names, in the grid's order first.
    const QStringList ilk = {"KILIT_SEBEP", "siparis_no",    "tarih",      "SEVKTIPI",     "SEVKFIRMA",
                             "kilitli",     "cari_kodu",     "muhasebe_onay", "cari_isim", "genel_toplam",
                             "siparis_not", "ONAYLANMIS"};
    // Only the first twelve columns are checked by position; the rest are looked up by name, so
    // later columns may move without breaking this test.
    for (int i = 0; i < ilk.size(); ++i)
        EXPECT_EQ(hepsi.fieldName(i), ilk[i]);
    for (const char *alan : {"HATAACK", "SIPARIS_NO", "kilit_sifre", "KILIT_ACIKLAMA"})
        EXPECT_GE(hepsi.fieldIndex(QString::fromLatin1(alan)), 0) << alan;

    int kilitli = 0, hatali = 0;
    for (hepsi.first(); !hepsi.eof(); hepsi.next()) {
        EXPECT_FALSE(hepsi.asString("cari_isim").isEmpty());
        if (hepsi.asString("kilitli") == "E") {
            ++kilitli;
            // A locked row's reason text must begin with its lock description, while an unlocked
            // row leaves the reason empty.
            EXPECT_TRUE(hepsi.asString("KILIT_SEBEP").startsWith(hepsi.asString("KILIT_ACIKLAMA")));
            EXPECT_FALSE(hepsi.asString("KILIT_ACIKLAMA").isEmpty());
            // Only the digest rests in the row.
            EXPECT_EQ(hepsi.asString("kilit_sifre"),
                      QString::fromLatin1(QCryptographicHash::hash("1234", QCryptographicHash::Md5).toHex().toUpper()));
        } else {
            EXPECT_TRUE(hepsi.asString("KILIT_SEBEP").isEmpty());
        }
        if (hepsi.asString("ONAYLANMIS") == "X") {
            ++hatali;
            // A failed order must carry a non-empty HATAACK text.
            EXPECT_FALSE(hepsi.asString("HATAACK").isEmpty());
        }
    }
    // These counts come from the demo seed; a seed with more locked or failed orders makes these
    // checks fail.
    EXPECT_EQ(kilitli, 1);
    EXPECT_EQ(hatali, 1);

    // A transferred or deleted order leaves the list; an order set waiting again comes back.
    const qint64 no = hepsi.cell(0, hepsi.fieldIndex("siparis_no")).toLongLong();
    // The first listed order is marked approved, then set back to 'H'; the count drops by one and
    // returns, so the list follows the current ONAYLANMIS value on each call.
    executeSql(*db, "UPDATE TB_SIPARIS  SET ONAYLANMIS = 'E' WHERE SIPARIS_NO=:SIPARIS_NO", {{"SIPARIS_NO", no}});
    EXPECT_EQ(bekleyen(QVariant()).recordCount(), hepsi.recordCount() - 1);
    executeSql(*db, "UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO", {{"SIPARIS_NO", no}});
    EXPECT_EQ(bekleyen(QVariant()).recordCount(), hepsi.recordCount());
}

TEST_F(SiparisTakip, CustomerListsSplitByStateAndLinesAddUpToTheHeader)
{
    TRecordSet acik = siparis(Bayi, "H");
    TRecordSet onayli = siparis(Bayi, "E");
    ASSERT_GT(acik.recordCount(), 0);
    ASSERT_GT(onayli.recordCount(), 0);
    EXPECT_EQ(durumlar(acik, "ONAYLANMIS"), (QSet<QString>{"H"}));
    EXPECT_EQ(durumlar(onayli, "ONAYLANMIS"), QSet<QString>{"E"});
    for (onayli.first(); !onayli.eof(); onayli.next()) {
        // Every approved order carries a 15-character entegre_no, a non-empty AKTARAN and a
        // non-null onay_tarih.
        EXPECT_EQ(onayli.asString("entegre_no").size(), 15);
        EXPECT_FALSE(onayli.asString("AKTARAN").isEmpty());
        EXPECT_FALSE(onayli.value("onay_tarih").isNull());
    }
    // Deleted orders are in neither list.
    const qint64 silinen = openQuery(*db, "SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu=:c AND onaylanmis='S'",
                                     {{"c", Bayi}})
                               .cell(0, 0)
                               .toLongLong();
    EXPECT_GT(silinen, 0);
    // The open, approved and deleted counts must add up to the customer's total, so any other
    // state for this customer fails here.
    EXPECT_EQ(openQuery(*db, "SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu=:c", {{"c", Bayi}}).cell(0, 0).toLongLong(),
              acik.recordCount() + onayli.recordCount() + silinen);

    for (const QString onay : {"H", "E"}) {
        TRecordSet basliklar = siparis(Bayi, onay);
        TRecordSet satirlar = detay(Bayi, onay);
        for (const char *alan : {"stok_kodu", "stok_adi", "URETICI_KODU", "miktar", "net_fiat", "nettutar",
                                 "kdvnettutar", "KAYIT_ID", "GONDEREN_ID"})
            EXPECT_GE(satirlar.fieldIndex(QString::fromLatin1(alan)), 0) << alan;
        // Sums kdvnettutar per order number; lines of 100.00 and 18.50 on order 7 give toplam[7] =
        // 118.50, which must match that order's genel_toplam within 0.005.
        std::map<qint64, double> toplam;
        for (satirlar.first(); !satirlar.eof(); satirlar.next()) {
            toplam[satirlar.asInteger("siparis_no")] += satirlar.asFloat("kdvnettutar");
            EXPECT_FALSE(satirlar.asString("stok_adi").isEmpty());
        }
        // The lookup below uses operator[], which inserts 0 for a header without lines, so such an
        // order fails unless its genel_toplam is zero.
        EXPECT_EQ(int(toplam.size()), basliklar.recordCount());
        for (basliklar.first(); !basliklar.eof(); basliklar.next())
            EXPECT_NEAR(toplam[basliklar.asInteger("siparis_no")], basliklar.asFloat("genel_toplam"), 0.005)
                << basliklar.asInteger("siparis_no");
    }
}

TEST_F(SiparisTakip, ACustomerWithoutOrdersGetsEmptyLists)
{
    // The highest customer code is taken as one without orders; the ASSERT guards that assumption
    // against the demo data.
    const QString cari = openQuery(*db, "SELECT MAX(CARI_KOD) FROM TB_CARISABIT").cell(0, 0).toString();
    ASSERT_EQ(openQuery(*db, "SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu=:c", {{"c", cari}}).cell(0, 0).toLongLong(), 0);
    for (const QString onay : {"H", "E"}) {
        EXPECT_EQ(siparis(cari, onay).recordCount(), 0);
        EXPECT_EQ(detay(cari, onay).recordCount(), 0);
    }
}

} // namespace
