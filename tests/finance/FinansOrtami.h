#pragma once
// A copy of the demo company for one test, with the clock fixed so "today" is known.
#include "DemoSirket.h"
#include "common/KayitliEtkilesim.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "session/TProgramUser.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class TFinansOrtami : public ::testing::Test
{
protected:
    static QDate bugun() { return QDate(2026, 3, 10); }

    // The demo company seeded on our day. The program's shared copy is seeded on whatever day the
    // first test that asks for it has, and the demo dates run back from the seeding day.
    static const QString &sablon()
    {
        static QTemporaryDir sablonDir;
        static const QString file = [] {
            Saat::ayarla(QDateTime(bugun(), QTime(9, 30)));
            const QString f = sablonDir.filePath("finans.db");
            auto c = CompanyDb::openEmbedded(f);
            CompanyDb::seed(*c, 200);
            executeSql(*c, "PRAGMA wal_checkpoint(TRUNCATE)");
            return f;
        }();
        return file;
    }

    QTemporaryDir dir;
    std::unique_ptr<TConnection> conn;
    TKayitliEtkilesim kayit;
    TProgramUser temsilci;

    void SetUp() override
    {
        Saat::ayarla(QDateTime(bugun(), QTime(9, 30)));
        const QString f = dir.filePath("sirket.db");
        ASSERT_TRUE(QFile::copy(sablon(), f));
        conn = CompanyDb::openEmbedded(f);
        // A representative working for one of his customers.
        const TRecordSet c = openQuery(*conn, QStringLiteral("SELECT CARI_KOD, CARI_ISIM, PLASIYER_KODU FROM TB_CARISABIT "
                                                             "WHERE PLASIYER_KODU <> '' ORDER BY CARI_KOD"));
        ASSERT_FALSE(c.isEmpty());
        temsilci.KullaniciTipi = 1;
        temsilci.Plasiyermi = QStringLiteral("E");
        temsilci.CariKodu = c.asString(QStringLiteral("CARI_KOD"));
        temsilci.Cariisim = c.asString(QStringLiteral("CARI_ISIM"));
        temsilci.PlasiyerKodu = c.asString(QStringLiteral("PLASIYER_KODU"));
        temsilci.CariPlasiyerKodu = temsilci.PlasiyerKodu;
    }

    void TearDown() override
    {
        conn.reset();
        Saat::ayarla(QDateTime());
    }

    qint64 say(const QString &sql, TParams p = {}) { return openQuery(*conn, sql, p).cell(0, 0).toLongLong(); }
};
