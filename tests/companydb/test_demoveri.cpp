// Demo company generator: determinism, sizes, codes, states, digests, settings.
#include "companydb/CompanyDb.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

namespace {

class DemoVeri : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Sets Saat to 15 March 2024 10:00 before the generator runs, so anything it derives from
        // today's date is the same in every run. TearDown passes an invalid QDateTime to
        // Saat::ayarla, so later tests do not inherit this moment.
        Saat::ayarla(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    }
    void TearDown() override { Saat::ayarla(QDateTime()); }

    // Opens a new embedded database under the given file name in the fixture's temporary directory
    // and fills it through CompanyDb::seed with the given number of stock items. The caller owns
    // the returned connection.
    std::unique_ptr<TConnection> seeded(const QString &name, int items)
    {
        auto conn = CompanyDb::openEmbedded(m_dir.filePath(name));
        CompanyDb::seed(*conn, items);
        return conn;
    }

    // Returns the first column of the first row as a 64-bit integer, so sql must be a single-value
    // query such as SELECT COUNT(*).
    static qint64 count(TConnection &conn, const QString &sql)
    {
        return openQuery(conn, sql).cell(0, 0).toLongLong();
    }

    // Digest of every user table's rows, read through the raw handle in key order.
    static QByteArray contentDigest(TConnection &conn)
    {
        // Rows are read through the raw sqlite3 handle instead of TRecordSet, so each value is
        // hashed in SQLite's own text form of it.
        sqlite3 *db = conn.sqliteHandle();
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QStringList tables;
        // Leaves out SQLite's internal tables and the schema-version table. Sorting by name keeps
        // the table order the same for two databases with the same schema.
        const TRecordSet t = openQuery(conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND "
                                                            "name NOT LIKE 'sqlite_%' AND name <> 'tb_sema_surum' "
                                                            "ORDER BY name"));
        for (int r = 0; r < t.recordCount(); ++r)
            tables << t.cell(r, 0).toString();
        for (const QString &table : tables) {
            // The table name goes into the hash ahead of its rows, so the same rows under another
            // table name give a different digest.
            hash.addData(table.toUtf8());
            // Ordering by the first two columns gives a stable row order. A table with a single
            // column would make the prepare below fail, and the EXPECT_EQ reports that.
            const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table).toUtf8();
            sqlite3_stmt *st = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                    // A NULL is hashed as a fixed marker, so it differs from an empty string. Each
                    // value is followed by a 0x1f byte, so "ab","c" and "a","bc" give different
                    // digests.
                    hash.addData(QByteArray(text ? text : "\x01NULL"));
                    hash.addData("\x1f");
                }
            }
            // Runs for each table, also after a failed prepare; sqlite3_finalize on a null
            // statement does nothing.
            sqlite3_finalize(st);
        }
        return hash.result();
    }

    QTemporaryDir m_dir;
};

// Two separate databases seeded with the same size must give the same digest over every table. The
// OEM count keeps the comparison from passing on two empty tables.
TEST_F(DemoVeri, SameSizeGivesSameContent)
{
    auto a = seeded(QStringLiteral("a.db"), CompanyDb::TestStockItems);
    auto b = seeded(QStringLiteral("b.db"), CompanyDb::TestStockItems);
    EXPECT_EQ(contentDigest(*a), contentDigest(*b));
    EXPECT_GT(count(*a, QStringLiteral("SELECT COUNT(*) FROM TB_STOKOEM")), 0);
}

// Item rows equal the requested size exactly: TestStockItems in one database, 10,000 in the other.
// The customer count also changes with size, 20 for the small database and 40 for the large one.
TEST_F(DemoVeri, CountsFollowTheSize)
{
    auto kucuk = seeded(QStringLiteral("kucuk.db"), CompanyDb::TestStockItems);
    auto buyuk = seeded(QStringLiteral("buyuk.db"), 10000);

    EXPECT_EQ(count(*kucuk, QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")), CompanyDb::TestStockItems);
    EXPECT_EQ(count(*buyuk, QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")), 10000);
    EXPECT_EQ(count(*kucuk, QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT")), 20);
    EXPECT_EQ(count(*buyuk, QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT")), 40);

    // Every item has one to three OEM numbers.
    EXPECT_EQ(count(*buyuk, QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT S WHERE (SELECT COUNT(*) FROM "
                                           "TB_STOKOEM O WHERE O.STOK_KODU = S.STOK_KODU) NOT BETWEEN 1 AND 3")),
              0);
    // Each customer's representative has a card and a login.
    EXPECT_EQ(count(*buyuk, QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT C WHERE NOT EXISTS (SELECT 1 FROM "
                                           "TB_PLSKAYIT P WHERE P.KOD = C.PLASIYER_KODU) OR NOT EXISTS (SELECT 1 "
                                           "FROM TB_PLASIYER L WHERE L.PLASIYER_GIRIS_KODU = C.PLASIYER_KODU)")),
              0);
}

// With 3000 items, the IDs run 1 to 3000 in the same order as the codes ascend. Each code has
// three capital letters, a dash, five digits, a dash and one capital letter, for example
// "ABC-12345-D".
TEST_F(DemoVeri, CodesAreUniqueAndIdsFollowCodeOrder)
{
    auto conn = seeded(QStringLiteral("kod.db"), 3000);
    const TRecordSet rs = openQuery(*conn, QStringLiteral("SELECT ID, STOK_KODU FROM TB_STOKSABIT ORDER BY ID"));
    ASSERT_EQ(rs.recordCount(), 3000);
    QString onceki;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString kod = rs.cell(r, 1).toString();
        ASSERT_EQ(rs.cell(r, 0).toLongLong(), r + 1);
        // Requiring each code to sort strictly after the one before proves ascending order and
        // uniqueness in a single check. The empty QString sorts below every code, so row 0 passes.
        ASSERT_LT(onceki, kod) << "row " << r;
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{3}-\\d{5}-[A-Z]$")).match(kod).hasMatch()) << qPrintable(kod);
        onceki = kod;
    }
}

TEST_F(DemoVeri, EveryStateAndFlagOccurs)
{
    auto conn = seeded(QStringLiteral("durum.db"), CompanyDb::TestStockItems);
    // Each of the six stock states must occur at least once. The stored state must also match the
    // CASE rule that follows. An item with STOK_BAKIYE 3 and KRITIK_MIKTAR 5 must be '2KRT'. An
    // item with balance 0 and TEMIN_DURUMU 'YOL' must be '3YOL'. Any other supply state with
    // balance 0 must be '5YOK'.
    for (const char *durum : {"1VAR", "2KRT", "3YOL", "4SU", "3ARA", "5YOK"})
        EXPECT_GT(count(*conn, QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE STOK_DURUM = '%1'").arg(QLatin1String(durum))), 0)
            << durum;
    // The stored state agrees with quantity, critical quantity and supply state.
    EXPECT_EQ(count(*conn, QStringLiteral(
                               "SELECT COUNT(*) FROM TB_STOKSABIT WHERE STOK_DURUM <> CASE "
                               "WHEN STOK_BAKIYE > KRITIK_MIKTAR THEN '1VAR' WHEN STOK_BAKIYE > 0 THEN '2KRT' "
                               "WHEN TEMIN_DURUMU = 'YOL' THEN '3YOL' WHEN TEMIN_DURUMU = 'SU' THEN '4SU' "
                               "WHEN TEMIN_DURUMU = 'ARA' THEN '3ARA' ELSE '5YOK' END")),
              0);
    // Each condition is pasted as-is into the WHERE clause. Together they require both campaign
    // kinds, new items, both VAT rates, items with a zero list price and items priced in a foreign
    // currency.
    for (const char *kosul : {"KAMPANYA = 1 AND KMP_FIAT > 0", "KAMPANYA = 2 AND KMP_ORAN > 0", "YENI_URUN = 'E'",
                              "KDV_ORANI = 10", "KDV_ORANI = 20", "SATIS_FIAT1 = 0", "DOVIZ_TIPI = 2 AND DOV_FIAT > 0"})
        EXPECT_GT(count(*conn, QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE %1").arg(QLatin1String(kosul))), 0)
            << kosul;
    // Prices carry two decimals at most.
    EXPECT_EQ(count(*conn, QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE ABS(SATIS_FIAT1 * 100 - "
                                          "ROUND(SATIS_FIAT1 * 100)) > 1e-6")),
              0);
    // The customers must include at least one in state B and at least one in state C.
    for (const char *durum : {"B", "C"})
        EXPECT_GT(count(*conn, QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT WHERE CARI_DURUMU = '%1'").arg(QLatin1String(durum))), 0);
}

TEST_F(DemoVeri, DemoLoginsAndSettings)
{
    auto conn = seeded(QStringLiteral("giris.db"), CompanyDb::TestStockItems);
    // Digests of the documented demo passwords, computed independently.
    const QString d1234 = QStringLiteral("81DC9BDB52D04DC20036DBD8313ED055");
    // Computed at run time as the upper-case hex MD5 of a short text, which is the same form the
    // stored digest columns use.
    const QString dIlk = QString::fromLatin1(QCryptographicHash::hash("xwv", QCryptographicHash::Md5).toHex().toUpper());

    const TRecordSet bayi = openQuery(*conn, QStringLiteral("SELECT SIFRE1, SIFRE2, SIFRE3 FROM TB_CARISABIT WHERE CARI_KOD = '120.01.001'"));
    ASSERT_EQ(bayi.recordCount(), 1);
    EXPECT_EQ(bayi.cell(0, 0).toString(), d1234);
    EXPECT_EQ(bayi.cell(0, 1).toString(), dIlk);
    // The dealer's third password column reads as an empty QString.
    EXPECT_EQ(bayi.cell(0, 2).toString(), QString());

    struct Giris
    {
        const char *kod;
        int tip;
    };
    // The representative login and the office login share the same password digest and differ only
    // in KULLANICITIPI, 1 and 2.
    for (const Giris &g : {Giris{"P01", 1}, Giris{"OFIS", 2}}) {
        const TRecordSet p = openQuery(*conn, QStringLiteral("SELECT SIFRE, KULLANICITIPI FROM TB_PLASIYER WHERE PLASIYER_GIRIS_KODU = :K"),
                                       {{QStringLiteral("K"), QString::fromLatin1(g.kod)}});
        ASSERT_EQ(p.recordCount(), 1) << g.kod;
        EXPECT_EQ(p.cell(0, 0).toString(), d1234) << g.kod;
        EXPECT_EQ(p.cell(0, 1).toInt(), g.tip) << g.kod;
    }
    // Kinds 3 and 4 keep their password with their customer account.
    EXPECT_EQ(count(*conn, QStringLiteral("SELECT COUNT(*) FROM TB_PLASIYER P JOIN TB_CARISABIT C ON C.CARI_KOD = P.CARI_KOD "
                                          "WHERE P.KULLANICITIPI IN (3, 4) AND C.SIFRE1 = '%1'").arg(d1234)),
              2);

    // The dealer's two terminals: one with every right, one that may only look.
    const TRecordSet y = openQuery(*conn, QStringLiteral("SELECT TERMINALNO, SIPARIS_GECME FROM TB_CARIYETKI WHERE CARIKOD = '120.01.001' ORDER BY 1"));
    // In terminal-number order, the first terminal has SIPARIS_GECME 1 and the second has 0.
    ASSERT_EQ(y.recordCount(), 2);
    EXPECT_EQ(y.cell(0, 1).toInt(), 1);
    EXPECT_EQ(y.cell(1, 1).toInt(), 0);

    // TB_AYARLAR holds exactly one row. Its VERSIYON must equal the version string compiled into
    // the build.
    const TRecordSet ayar = openQuery(*conn, QStringLiteral("select * from tb_ayarlar"));
    ASSERT_EQ(ayar.recordCount(), 1);
    EXPECT_EQ(ayar.value(QStringLiteral("VERSIYON")).toString(), QStringLiteral(VELUNOR_VERSION_STRING));
    EXPECT_TRUE(ayar.value(QStringLiteral("PRG_BASLIK")).toString().contains(QStringLiteral("Lindqar")));

    const TRecordSet kart = openQuery(*conn, QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"), {{QStringLiteral("KOD"), QStringLiteral("P01")}});
    ASSERT_EQ(kart.recordCount(), 1);
    EXPECT_FALSE(kart.value(QStringLiteral("CEPTEL")).toString().isEmpty());
    // The customer view must give the dealer the representative P01, whose card is checked above.
    const TRecordSet cari = openQuery(*conn, QStringLiteral("select * from VW_CARI where cari_kod=:cari_kod"), {{QStringLiteral("cari_kod"), QStringLiteral("120.01.001")}});
    ASSERT_EQ(cari.recordCount(), 1);
    EXPECT_EQ(cari.value(QStringLiteral("PLASIYER_KODU")).toString(), QStringLiteral("P01"));
}

// Progress must never go down and must end at 100. A second seed on the already filled database
// must throw. Afterwards the item count is still TestStockItems, so the failed run added no items.
TEST_F(DemoVeri, RefusesAFilledDatabaseAndReportsProgress)
{
    auto conn = CompanyDb::openEmbedded(m_dir.filePath(QStringLiteral("ilerleme.db")));
    QVector<int> yuzdeler;
    // The callback receives a percentage and a text. Only the percentage is recorded.
    CompanyDb::seed(*conn, CompanyDb::TestStockItems, [&](int yuzde, const QString &) { yuzdeler << yuzde; });
    ASSERT_FALSE(yuzdeler.isEmpty());
    EXPECT_TRUE(std::is_sorted(yuzdeler.begin(), yuzdeler.end()));
    EXPECT_EQ(yuzdeler.last(), 100);

    EXPECT_ANY_THROW(CompanyDb::seed(*conn, CompanyDb::TestStockItems));
    EXPECT_EQ(count(*conn, QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")), CompanyDb::TestStockItems);
}

} // namespace
