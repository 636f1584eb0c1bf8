#include "companydb/CompanyDb.h"
#include "server/DbError.h"
#include "server/KolonGenislikleri.h"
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

// The embedded file refuses what the server refuses: a text longer than its column, a value of
// the wrong type, an unreadable date; on insert and on update, in every table. Values that fit
// pass, Turkish letters count as one character each.
TEST(Sema, TablesRefuseWrongTypesAndOverlongTexts)
{
    QTemporaryDir dir;
    auto conn = CompanyDb::openEmbedded(dir.filePath("s.db"));
    const QString kesilir = "String or binary data would be truncated";
    struct Durum
    {
        const char *sql;
        QVariant deger;
        const char *hata; // empty: accepted
    };
    const Durum durumlar[] = {
        {"INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1) VALUES ('K', 1, :V)", QString(318, 'x'), "column 'KISIT1'"},
        {"INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1) VALUES ('K', 1, :V)", QString(250, QChar(0x130)), ""},
        {"INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (:V, 'Y')", QString(80, 'A'), "column 'd_kelime'"},
        {"INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (:V, 'Y')", QString(50, 'A'), ""},
        {"INSERT INTO tb_sepet (cari_kodu, stok_kodu, plasiyermi) VALUES ('C', 'S', :V)", QString("EVETHAYIR"), "column 'plasiyermi'"},
        {"INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1) VALUES ('K', :V, '')", QString("abc"), "data type int"},
        {"INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1) VALUES ('K', :V, '')", QString("12"), ""},
        {"INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('C', 'T', :V)", QString("çok"), "to float"},
        {"INSERT INTO tb_siparisbakiyeislem (islem_tarih) VALUES (:V)", QString("dün"), "date and/or time"},
        {"INSERT INTO tb_siparisbakiyeislem (islem_tarih) VALUES (:V)", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), ""},
        {"UPDATE tb_robot SET y_kelime = :V", QString(251, 'B'), "column 'y_kelime'"},
        {"UPDATE TB_ARAMA SET SONUC = :V", QString("x"), "data type int"},
    };
    for (const Durum &d : durumlar) {
        QString hata;
        try {
            executeSql(*conn, QString::fromUtf8(d.sql), {{"V", d.deger}});
        } catch (const TDbError &e) {
            hata = e.driverText();
        }
        if (*d.hata == 0) {
            EXPECT_TRUE(hata.isEmpty()) << d.sql << ": " << qPrintable(hata);
        } else {
            EXPECT_TRUE(hata.contains(QString::fromUtf8(d.hata))) << d.sql << ": " << qPrintable(hata);
            if (QByteArray(d.hata).startsWith("column"))
                EXPECT_TRUE(hata.contains(kesilir)) << qPrintable(hata);
        }
    }
    // Every ordinary table carries its checks.
    EXPECT_EQ(openQuery(*conn, "SELECT COUNT(*) FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                               "AND name NOT LIKE 'sqlite[_]%'")
                      .cell(0, 0)
                      .toLongLong() *
                  2,
              openQuery(*conn, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'TR[_]KATI[_]%'")
                  .cell(0, 0)
                  .toLongLong());
}

// A company made before the checks, or a table built without them, gets them when it is opened;
// a row stored before keeps its value until that column is written. A change the code columns'
// comparison would call equal (trailing spaces) is still checked.
TEST(Sema, ExistingCompanyGetsTheChecksOnOpen)
{
    QTemporaryDir dir;
    const QString dosya = dir.filePath("s.db");
    {
        auto conn = CompanyDb::openEmbedded(dosya);
        const TRecordSet t = openQuery(*conn, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'TR[_]KATI[_]%'");
        for (int r = 0; r < t.recordCount(); ++r)
            executeSql(*conn, "DROP TRIGGER " + t.cell(r, 0).toString());
        executeSql(*conn, "INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (:D, 'ESKI')", {{"D", QString(60, 'D')}});
        executeSql(*conn, "CREATE TABLE TB_YENI (KOD VARCHAR(3) NOT NULL COLLATE NOCASE)");
        executeSql(*conn, "INSERT INTO TB_YENI (KOD) VALUES ('AB')");
    }
    auto conn = CompanyDb::openExisting(dosya);
    EXPECT_THROW(executeSql(*conn, "INSERT INTO TB_YENI (KOD) VALUES ('ABCD')"), TDbError);
    EXPECT_THROW(executeSql(*conn, "UPDATE TB_YENI SET KOD = 'ab  '"), TDbError);
    EXPECT_THROW(executeSql(*conn, "INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (:D, 'Y')", {{"D", QString(60, 'D')}}),
                 TDbError);
    EXPECT_NO_THROW(executeSql(*conn, "UPDATE tb_robot SET y_kelime = 'YENI' WHERE y_kelime = 'ESKI'"));
    EXPECT_THROW(executeSql(*conn, "UPDATE tb_robot SET d_kelime = d_kelime + 'X' WHERE y_kelime = 'YENI'"), TDbError);
}

// The client's table of column widths says what the schema declares.
TEST(Sema, ColumnWidthTableMatchesTheSchema)
{
    QTemporaryDir dir;
    auto conn = CompanyDb::openEmbedded(dir.filePath("s.db"));
    for (const TKolonGenisligi &k : KolonGenisligi::Tumu) {
        const TRecordSet t = openQuery(*conn, "SELECT type FROM pragma_table_info(:T) WHERE name = :K COLLATE NOCASE",
                                       {{"T", QString::fromLatin1(k.tablo)}, {"K", QString::fromLatin1(k.kolon)}});
        ASSERT_EQ(t.recordCount(), 1) << k.tablo << "." << k.kolon;
        EXPECT_EQ(t.cell(0, 0).toString().remove(' ').toUpper(), QStringLiteral("VARCHAR(%1)").arg(k.genislik))
            << k.tablo << "." << k.kolon;
    }
}
