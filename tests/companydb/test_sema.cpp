#include "companydb/CompanyDb.h"
#include "server/DbError.h"
#include "server/Query.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Sema, FreshAndRepeatedUpgradesTakeTheSameRoad)
{
    QTemporaryDir dir;
    auto conn = CompanyDb::openEmbedded(dir.filePath("s.db"));
    const int son = CompanyDb::latestVersion();
    ASSERT_GT(son, 0);
    EXPECT_EQ(CompanyDb::schemaVersion(*conn), son);
    const qint64 kayit = openQuery(*conn, "SELECT COUNT(*) AS N FROM tb_sema_surum").asInteger("N");

    // Nothing left to do: the same version, no file applied twice.
    EXPECT_EQ(CompanyDb::upgrade(*conn), son);
    EXPECT_EQ(openQuery(*conn, "SELECT COUNT(*) AS N FROM tb_sema_surum").asInteger("N"), kayit);

    // A file recorded as missing (it came with a later change under a lower number) is applied;
    // the lookup file creates only what is not there yet, so it can run again.
    executeSql(*conn, "DELETE FROM tb_sema_surum WHERE SURUM = 4");
    EXPECT_EQ(CompanyDb::upgrade(*conn), son);
    EXPECT_EQ(openQuery(*conn, "SELECT COUNT(*) AS N FROM tb_sema_surum").asInteger("N"), kayit);
    // One that cannot run again is reported and rolled back, leaving the record as it was.
    executeSql(*conn, "DELETE FROM tb_sema_surum WHERE SURUM = 1");
    EXPECT_THROW(CompanyDb::upgrade(*conn), TDbError);
    EXPECT_EQ(openQuery(*conn, "SELECT COUNT(*) AS N FROM tb_sema_surum").asInteger("N"), kayit - 1);

    // A database newer than the program is refused, not damaged.
    executeSql(*conn, "INSERT INTO tb_sema_surum VALUES (:S, 'gelecek.sql', GETDATE())", {{"S", son + 100}});
    try {
        CompanyDb::upgrade(*conn);
        FAIL() << "upgraded a newer database";
    } catch (const TDbError &e) {
        EXPECT_TRUE(e.driverText().contains("yeni")) << qPrintable(e.driverText());
    }
}
