// Account movements of the embedded company: the demo rows add up (invoice lines to headers,
// headers to movements, movements to balances) and the procedures of the statement, the overdue
// control and the regional aging list answer from them.
#include "DemoSirket.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "server/Tutar.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CariDemo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
    }
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
};

qint64 kurus(const TRecordSet &rs, const char *alan) { return Tutar::kurusSayisi(rs.asFloat(QString::fromLatin1(alan))); }

TEST_F(CariDemo, InvoiceLinesHeadersMovementsAndBalancesAddUp)
{
    // Every customer invoice (purchases from suppliers have no customer account here): its lines give its gross amount, discounts and quantity; its total is
    // gross - line discounts + VAT; its movement carries that total.
    TRecordSet f = openQuery(*db, "SELECT F.FTIRSIP, F.FATIRS_NO, F.BRUTTUTAR, F.SAT_ISKT, F.KDV, F.GENELTOPLAM, "
                                  "F.FATKALEM_ADEDI, (SELECT SUM(S.STHAR_GCMIK * S.STHAR_BF) FROM TBLSTHAR S "
                                  "WHERE S.FISNO = F.FATIRS_NO AND S.STHAR_FTIRSIP = F.FTIRSIP) AS SATIR_BRUT, "
                                  "(SELECT SUM(S.STHAR_GCMIK * S.STHAR_NF) FROM TBLSTHAR S WHERE S.FISNO = F.FATIRS_NO "
                                  "AND S.STHAR_FTIRSIP = F.FTIRSIP) AS SATIR_NET, "
                                  "(SELECT SUM(S.STHAR_GCMIK) FROM TBLSTHAR S WHERE S.FISNO = F.FATIRS_NO "
                                  "AND S.STHAR_FTIRSIP = F.FTIRSIP) AS SATIR_ADET, "
                                  "(SELECT SUM(H.BORC + H.ALACAK) FROM TBLCAHAR H WHERE H.BELGE_NO = F.FATIRS_NO "
                                  "AND H.CARI_KOD = F.CARI_KODU) AS HAREKET FROM TBLFATUIRS F WHERE F.FTIRSIP IN ('1', '2') "
                                  "AND F.CARI_KODU IN (SELECT CARI_KOD FROM TB_CARISABIT)");
    ASSERT_GT(f.recordCount(), 100);
    for (f.first(); !f.eof(); f.next()) {
        SCOPED_TRACE(f.asString("FATIRS_NO").toStdString());
        EXPECT_EQ(kurus(f, "BRUTTUTAR"), kurus(f, "SATIR_BRUT"));
        EXPECT_EQ(kurus(f, "BRUTTUTAR") - kurus(f, "SAT_ISKT"), kurus(f, "SATIR_NET"));
        EXPECT_EQ(kurus(f, "GENELTOPLAM"), kurus(f, "BRUTTUTAR") - kurus(f, "SAT_ISKT") + kurus(f, "KDV"));
        EXPECT_EQ(kurus(f, "GENELTOPLAM"), kurus(f, "HAREKET"));
        EXPECT_EQ(f.asFloat("FATKALEM_ADEDI"), f.asFloat("SATIR_ADET"));
    }

    // Each customer's statement ends on the balance the customer list shows, and no customer was
    // paid more than he owed.
    TRecordSet b = openQuery(*db, "SELECT CARI_KOD, BAKIYE FROM VW_CARIBAKIYE");
    int hareketli = 0;
    QSet<QString> turler;
    for (b.first(); !b.eof(); b.next()) {
        TRecordSet h = openQuery(*db, "EXEC ap_CariHareket :CARIKOD", {{"CARIKOD", b.asString("CARI_KOD")}});
        if (h.isEmpty())
            continue;
        ++hareketli;
        qint64 bakiye = 0;
        for (h.first(); !h.eof(); h.next()) {
            bakiye += kurus(h, "BORC") - kurus(h, "ALACAK");
            EXPECT_EQ(bakiye, kurus(h, "BAKIYE"));
            EXPECT_GE(bakiye, 0);
            turler.insert(h.asString("HAREKET_TURU"));
        }
        EXPECT_EQ(bakiye, kurus(b, "BAKIYE"));
    }
    EXPECT_EQ(hareketli, b.recordCount());
    EXPECT_EQ(turler, (QSet<QString>{"A", "B", "C", "D", "E"}));
}

TEST_F(CariDemo, PreviousYearHoldsLastYearsRowsAndItsTotalsAreTheirSums)
{
    const QString kod = QStringLiteral("120.01.001");
    TRecordSet h = openQuery(*db, "EXEC ap_OncekiSeneCariHareket :CARIKOD", {{"CARIKOD", kod}});
    ASSERT_FALSE(h.isEmpty());
    qint64 borc = 0, alacak = 0;
    for (h.first(); !h.eof(); h.next()) {
        EXPECT_EQ(h.asDateTime("tarih").date().year(), Saat::bugun().year() - 1);
        borc += kurus(h, "BORC");
        alacak += kurus(h, "ALACAK");
    }
    TRecordSet t = openQuery(*db, "EXEC ap_OncekiSeneCariToplam :CARIKOD", {{"CARIKOD", kod}});
    EXPECT_EQ(Tutar::kurusSayisi(t.cell(0, 0).toDouble()), borc);
    EXPECT_EQ(Tutar::kurusSayisi(t.cell(0, 1).toDouble()), alacak);
}

TEST_F(CariDemo, LatePayerIsOverdueAndTheDemoDealerIsNot)
{
    const TRecordSet cariler = openQuery(*db, "SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD");
    auto s1 = [this](const QString &kod) {
        return openQuery(*db, "EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE", {{"CARIKOD", kod}, {"VADE", 30}})
            .asFloat("S1");
    };
    EXPECT_LE(s1(cariler.cell(0, 0).toString()), 1000.0);
    EXPECT_GT(s1(cariler.cell(1, 0).toString()), 1000.0);
}

// A small company of its own: one customer with the movements of the example below.
class CariOrnek : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = CompanyDb::openEmbedded(dir.filePath("k.db"));
        executeSql(*db, "INSERT INTO TB_BOLGE (BOLGE_KODU, KOD_ACIKLAMA) VALUES ('01', 'MARMARA')");
        executeSql(*db, "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, BOLGE_KODU, PLASIYER_KODU) VALUES "
                        "('C1', 'BİR', '01', 'P01'), ('C2', 'İKİ', '01', 'P02')");
        Saat::ayarla(QDateTime(QDate(2025, 3, 10), QTime(12, 0)));
    }
    void TearDown() override { Saat::ayarla(QDateTime()); }
    void hareket(const char *cari, const char *tarih, const char *vade, double borc, double alacak)
    {
        executeSql(*db, "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, HAREKET_TURU, BORC, ALACAK) "
                        "VALUES (:C, :T, :V, 'X', 'B', :B, :A)",
                   {{"C", cari}, {"T", tarih}, {"V", vade}, {"B", borc}, {"A", alacak}});
    }
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
};

TEST_F(CariOrnek, OverdueAmountAndBucketsSettleTheBalanceFirstInFirstOut)
{
    // Balance 1,500: D1 is paid by C1; D2 (37 days past due) and D3 (9 days) stay open.
    hareket("C1", "2025-01-01 00:00:00", "2025-01-01 00:00:00", 1000, 0);
    hareket("C1", "2025-01-05 00:00:00", "2025-01-05 00:00:00", 0, 1000);
    hareket("C1", "2025-02-01 00:00:00", "2025-02-01 00:00:00", 800, 0);
    hareket("C1", "2025-03-01 00:00:00", "2025-03-01 00:00:00", 700, 0);
    hareket("C2", "2025-03-01 00:00:00", "2025-05-01 00:00:00", 50, 0);

    // GUN: the age of the oldest overdue part (D2's 37 days), 0 when nothing is overdue.
    const struct
    {
        int gun;
        double s1;
        qint64 enEski;
    } durumlar[] = {{5, 1500, 37}, {9, 1500, 37}, {10, 800, 37}, {37, 800, 37}, {38, 0, 0}, {0, 1500, 37}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.gun);
        const TRecordSet r =
            openQuery(*db, "EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE", {{"CARIKOD", "C1"}, {"VADE", d.gun}});
        EXPECT_DOUBLE_EQ(r.asFloat("S1"), d.s1);
        EXPECT_EQ(r.asInteger("GUN"), d.enEski);
    }

    TRecordSet hepsi = openQuery(*db, "EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU", {{"PLASIYERKODU", QVariant()}});
    ASSERT_EQ(hepsi.recordCount(), 2);
    TRecordSet p1 = openQuery(*db, "EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU", {{"PLASIYERKODU", "P01"}});
    ASSERT_EQ(p1.recordCount(), 1);
    EXPECT_EQ(p1.asString("KOD_ACIKLAMA"), "MARMARA");
    EXPECT_DOUBLE_EQ(p1.asFloat("BAKIYE"), 1500);
    EXPECT_DOUBLE_EQ(p1.asFloat("VADE"), 24); // 35,900 / 1,500 = 23.93
    const double kovalar[] = {0, 700, 0, 800, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(p1.asFloat(QStringLiteral("S%1").arg(i + 1)), kovalar[i]) << i + 1;
    // Not due for 52 more days: the first bucket.
    hepsi.last();
    EXPECT_DOUBLE_EQ(hepsi.asFloat("S1"), 50);
    EXPECT_DOUBLE_EQ(hepsi.asFloat("VADE"), -52);
}

} // namespace
