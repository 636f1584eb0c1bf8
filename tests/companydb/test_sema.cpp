#include "companydb/CompanyDb.h"
#include "server/DbError.h"
#include "server/Query.h"
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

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

// Two programs starting on one file that still needs schema files: whichever comes second finds
// the files the first has committed and skips them instead of failing to start.
TEST(Sema, TwoConnectionsUpgradingOneFileAtOnceBothStart)
{
    for (int tur = 0; tur < 8; ++tur) {
        QTemporaryDir dir;
        const QString sifir = dir.filePath(QStringLiteral("yaris.db"));
        {
            // The file as a first open leaves it: journal in WAL mode, no schema yet.
            TConnection c(CompanyDb::embeddedSettings(sifir, true));
            c.open();
        }
        std::atomic<int> hazir{0};
        QString sonuc[2];
        auto ac = [&](int i) {
            ++hazir;
            while (hazir.load() < 2)
                std::this_thread::yield();
            try {
                auto c = CompanyDb::openEmbedded(sifir);
                sonuc[i] = QString::number(CompanyDb::schemaVersion(*c));
            } catch (const std::exception &e) {
                sonuc[i] = QString::fromUtf8(e.what());
            }
        };
        std::thread a(ac, 0), b(ac, 1);
        a.join();
        b.join();
        const QString beklenen = QString::number(CompanyDb::latestVersion());
        EXPECT_EQ(sonuc[0].toStdString(), beklenen.toStdString()) << "tur " << tur;
        EXPECT_EQ(sonuc[1].toStdString(), beklenen.toStdString()) << "tur " << tur;
        auto c = CompanyDb::openEmbedded(sifir);
        EXPECT_EQ(openQuery(*c, "SELECT COUNT(*) AS N FROM tb_sema_surum").asInteger("N"),
                  openQuery(*c, "SELECT COUNT(DISTINCT SURUM) AS N FROM tb_sema_surum").asInteger("N"));
    }
}

// An existing company is opened without "create": a file that vanished, or one that holds no
// company any more, is a lost connection and never becomes a new, empty company.
TEST(Sema, AnExistingCompanyIsNeverCreatedAgain)
{
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("sirket.db"));
    CompanyDb::openEmbedded(dosya).reset();
    {
        auto c = CompanyDb::openExisting(dosya);
        EXPECT_EQ(CompanyDb::schemaVersion(*c), CompanyDb::latestVersion());
    }

    const QString yok = dir.filePath(QStringLiteral("yok.db"));
    const QString bos = dir.filePath(QStringLiteral("bos.db"));
    QFile(bos).open(QIODevice::WriteOnly);
    for (const QString &f : {yok, bos}) {
        try {
            CompanyDb::openExisting(f);
            ADD_FAILURE() << "opened " << qPrintable(f);
        } catch (const TDbError &e) {
            EXPECT_TRUE(e.isConnectionError()) << qPrintable(e.message());
        }
        // Also through a connection the caller made, as the data module's re-test does.
        TConnection c(CompanyDb::embeddedSettings(f));
        EXPECT_THROW(CompanyDb::prepareEmbedded(c), TDbError);
        EXPECT_FALSE(c.isOpen());
    }
    EXPECT_FALSE(QFile::exists(yok));
    TConnection ham(CompanyDb::embeddedSettings(bos));
    ham.open();
    EXPECT_EQ(openQuery(ham, "SELECT COUNT(*) AS N FROM sqlite_master").asInteger("N"), 0);
}
