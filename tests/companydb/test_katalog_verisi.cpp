// Equivalents, pictures and stock movements of the embedded company database and its demo data.
#include "DemoSirket.h"
#include "companydb/CompanyDb.h"
#include "companydb/DemoVeriKatalog.h"
#include "server/DbError.h"
#include "server/Query.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class KatalogVerisi : public ::testing::Test
{
protected:
    // Each test gets its own fresh copy of the database file made by demoSirketKopyala, so changes
    // made in one test never reach another.
    void SetUp() override
    {
        const QString f = m_dir.filePath(QStringLiteral("k.db"));
        // A fatal failure here ends SetUp early, so the database is never opened and gtest skips
        // the test body.
        ASSERT_TRUE(demoSirketKopyala(f));
        m_db = CompanyDb::openEmbedded(f);
        // The smallest customer code serves as the customer in every search call and every
        // ap_MuadilStok call.
        m_cari = openQuery(*m_db, QStringLiteral("SELECT MIN(CARI_KOD) FROM TB_CARISABIT")).cell(0, 0).toString();
    }
    // Calls the search procedure with its fourteen positional arguments. Only the text, customer,
    // equivalents group and complements list are filled; the rest are blanks or zeros. For
    // example, ara(kod) searches for one code with no group filter.
    TRecordSet ara(const QString &metin, const QString &muadil = QString(), const QString &tamamlayici = QString(),
                   const QString &proc = QStringLiteral("ap_Liste"))
    {
        // The procedure name is spliced into the SQL text. The four values are bound as named
        // parameters.
        return openQuery(*m_db,
                         QStringLiteral("EXEC %1 :METIN,'',:CARIKOD,'','','','','',:MUADIL,:TAMAMLAYICI,' ',0,0,0").arg(proc),
                         {{QStringLiteral("METIN"), metin},
                          {QStringLiteral("CARIKOD"), m_cari},
                          {QStringLiteral("MUADIL"), muadil},
                          {QStringLiteral("TAMAMLAYICI"), tamamlayici}});
    }
    // Returns one column as strings in row order, and an empty list for an empty set. Callers
    // compare the result with QStringList equality, so row order matters.
    static QStringList sutun(const TRecordSet &r, const QString &alan)
    {
        QStringList s;
        for (int i = 0; i < r.recordCount(); ++i)
            s << r.cell(i, r.fieldIndex(alan)).toString();
        return s;
    }
    // m_db is declared after m_dir, so it is destroyed first. The connection therefore closes
    // before the temporary directory and its file are removed.
    QTemporaryDir m_dir;
    std::unique_ptr<TConnection> m_db;
    QString m_cari;
};

// The search's equivalents family of a member is its group; ap_MuadilStok lists exactly the
// group's members with the prices the search gives them, and the demo groups mix stock states.
TEST_F(KatalogVerisi, MuadilGrubuAramaIleAyniUyeleriVerir)
{
    // Each row is one equivalents group with its member count. More than 20 groups are needed for
    // the stock-state mix below to mean anything.
    const TRecordSet gruplar = openQuery(*m_db, QStringLiteral("SELECT muadil_id, COUNT(*) FROM tb_muadil_urundetay GROUP BY muadil_id"));
    ASSERT_GT(gruplar.recordCount(), 20);
    // Counts groups whose members show more than one STOK_DURUM. Each comparison adds 0 or 1.
    int karisik = 0;
    for (int g = 0; g < gruplar.recordCount(); ++g) {
        const QString id = gruplar.cell(g, 0).toString();
        const TRecordSet m = openQuery(*m_db, QStringLiteral("EXEC ap_MuadilStok :C,:M"), {{QStringLiteral("C"), m_cari}, {QStringLiteral("M"), id}});
        const TRecordSet uyeler = openQuery(*m_db, QStringLiteral("SELECT stok_kodu FROM tb_muadil_urundetay WHERE muadil_id = :M ORDER BY stok_kodu"),
                                            {{QStringLiteral("M"), id}});
        // Both lists are compared in order, so ap_MuadilStok must return members sorted by stock
        // code, just like the ORDER BY query.
        ASSERT_EQ(sutun(m, QStringLiteral("STOK_KODU")), sutun(uyeler, QStringLiteral("stok_kodu"))) << qPrintable(id);
        const QStringList d = sutun(m, QStringLiteral("STOK_DURUM"));
        const QSet<QString> durumlar(d.begin(), d.end());
        karisik += durumlar.size() > 1;
        // The price check runs only for the first member of the first group.
        if (g == 0) {
            // The same net cost as the search shows the member at.
            const QString kod = m.cell(0, m.fieldIndex(QStringLiteral("STOK_KODU"))).toString();
            const TRecordSet s = ara(kod);
            // A negative result means the code was not found. The search's columns are lower case,
            // while ap_MuadilStok's are upper case.
            const int r = s.findFirst(QStringLiteral("stok_kodu"), kod);
            ASSERT_GE(r, 0);
            EXPECT_DOUBLE_EQ(s.cell(r, s.fieldIndex(QStringLiteral("netmaliyet"))).toDouble(),
                             m.cell(0, m.fieldIndex(QStringLiteral("NETMALIYET"))).toDouble());
            EXPECT_EQ(s.cell(r, s.fieldIndex(QStringLiteral("muadil_kod"))).toString(), id);
        }
    }
    EXPECT_GT(karisik, 3);
    // An unknown group lists nothing.
    EXPECT_TRUE(openQuery(*m_db, QStringLiteral("EXEC ap_MuadilStok :C,'999999'"), {{QStringLiteral("C"), m_cari}}).isEmpty());
}

// A member moved into another group changes the search's family at the next search.
TEST_F(KatalogVerisi, UyeDegisinceAramaAilesiIzler)
{
    // The member with the lowest inckeyno is the one moved into the new group.
    const TRecordSet u = openQuery(*m_db, QStringLiteral("SELECT stok_kodu, muadil_id FROM tb_muadil_urundetay ORDER BY inckeyno"));
    const QString kod = u.cell(0, 0).toString();
    ara(kod); // loads the in-memory arrays
    executeSql(*m_db, QStringLiteral("INSERT INTO tb_muadil_urun (aciklama) VALUES ('YENİ GRUP')"));
    // The new group's id is taken as the largest muadil_id in the table.
    const QString yeni = openQuery(*m_db, QStringLiteral("SELECT MAX(muadil_id) FROM tb_muadil_urun")).cell(0, 0).toString();
    executeSql(*m_db, QStringLiteral("UPDATE tb_muadil_urundetay SET muadil_id = :Y WHERE stok_kodu = :K"),
               {{QStringLiteral("Y"), yeni}, {QStringLiteral("K"), kod}});
    // An empty text with the new group id must list exactly the moved code. The arrays loaded by
    // the earlier search must therefore reflect the UPDATE.
    const TRecordSet r = ara(QString(), yeni);
    EXPECT_EQ(sutun(r, QStringLiteral("stok_kodu")), QStringList{kod});
}

// The complements criterion as the client builds it (N'..' literals) lists exactly its codes.
TEST_F(KatalogVerisi, TamamlayiciListesiNOnekiyle)
{
    // The first three codes in ID order; the expected result below keeps this order.
    const QStringList kodlar = sutun(openQuery(*m_db, QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY ID LIMIT 3")),
                                     QStringLiteral("STOK_KODU"));
    // Mixes two N'..' literals with one plain '..' literal, with the leading space the client
    // sends.
    const TRecordSet r = ara(QString(), QString(), QStringLiteral(" (N'%1',N'%2','%3')").arg(kodlar[0], kodlar[1], kodlar[2]));
    EXPECT_EQ(sutun(r, QStringLiteral("stok_kodu")), kodlar);
    // A list without quotes must raise TDbError rather than return rows.
    EXPECT_THROW(ara(QString(), QString(), QStringLiteral(" (N%1)").arg(kodlar[0])), TDbError);
}

// Pictures: items flagged IMG have stored files; the catalogue search carries the first one.
TEST_F(KatalogVerisi, ResimlerVeKatalogAramasi)
{
    // No filters, so the whole catalogue is listed.
    const TRecordSet r = ara(QString(), QString(), QString(), QStringLiteral("ap_ListeNew"));
    ASSERT_GT(r.recordCount(), 100);
    int resimli = 0, resimsiz = 0;
    for (int i = 0; i < r.recordCount(); ++i) {
        // Rows flagged IMG = 1 must carry bytes that QImage can decode. All other rows must carry
        // no bytes.
        const QByteArray b = r.cell(i, r.fieldIndex(QStringLiteral("STOK_IMG"))).toByteArray();
        if (r.cell(i, r.fieldIndex(QStringLiteral("IMG"))).toInt() == 1) {
            ++resimli;
            EXPECT_FALSE(QImage::fromData(b).isNull());
        } else {
            ++resimsiz;
            EXPECT_TRUE(b.isEmpty());
        }
    }
    EXPECT_GT(resimli, 50);
    EXPECT_GT(resimsiz, 5);
    // A few hundred distinct drawings at most, shared by the families.
    const int farkli = openQuery(*m_db, QStringLiteral("SELECT COUNT(DISTINCT BILGI) FROM TBLEVRAK")).cell(0, 0).toInt();
    EXPECT_GT(farkli, 20);
    // Each family may hold at most three pictures, so distinct drawings stay at or below 300 × 3.
    EXPECT_LE(farkli, 300 * 3);
    // At least one KOD must own exactly three TBLEVRAK rows.
    EXPECT_GT(openQuery(*m_db, QStringLiteral("SELECT COUNT(*) FROM TBLEVRAK GROUP BY KOD HAVING COUNT(*) = 3")).recordCount(), 0);
}

// ap_GetStokHareket compares the code whole: "_" and "%" in a code match only themselves; the
// year must be one of TB_STOKTABLO's sources.
TEST_F(KatalogVerisi, StokHareketKoduTamEslesir)
{
    const QString kaynak = openQuery(*m_db, QStringLiteral("SELECT SIRKET FROM TB_STOKTABLO ORDER BY YIL DESC")).cell(0, 0).toString();
    ASSERT_FALSE(kaynak.isEmpty());
    // Everything from index 6 onward is treated as the year. For example, "ABCDEF2024" gives
    // "2024".
    const QString yil = kaynak.mid(6);
    // Read as LIKE patterns, "AB_1" would also match "ABX1" and "AB%1", and "AB%1" would match
    // "AB_1" and "ABX1". Exact matching must keep them apart.
    for (const char *kod : {"AB_1", "ABX1", "AB%1", "ab_1x"}) {
        // Each code gets one 'G' and two 'C' movements of 5 each, so 5 goes in and 10 goes out.
        for (const char gc : {'G', 'C', 'C'})
            executeSql(*m_db,
                       QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_TARIH, STHAR_GCMIK, "
                                      "STHAR_NF, STHAR_KDV) VALUES (:K, 'F1', '3', :G, :T, 5, 10, 20)"),
                       {{QStringLiteral("K"), QString::fromLatin1(kod)},
                        {QStringLiteral("G"), QString(QLatin1Char(gc))},
                        {QStringLiteral("T"), yil + QStringLiteral("-03-01 00:00:00")}});
    }
    for (const char *kod : {"AB_1", "AB%1"}) {
        const TRecordSet r = openQuery(*m_db, QStringLiteral("EXEC ap_GetStokHareket :S,:B,:Y"),
                                       {{QStringLiteral("S"), QString::fromLatin1(kod)}, {QStringLiteral("B"), 0}, {QStringLiteral("Y"), kaynak}});
        // Three rows means only the code's own movements matched.
        ASSERT_EQ(r.recordCount(), 3) << kod;
        double giris = 0, cikis = 0, bakiye = 0;
        for (int i = 0; i < 3; ++i) {
            giris += r.cell(i, r.fieldIndex(QStringLiteral("CLC_GIRIS_MIK"))).toDouble();
            cikis += r.cell(i, r.fieldIndex(QStringLiteral("CLC_CIKIS_MIK"))).toDouble();
            bakiye += r.cell(i, r.fieldIndex(QStringLiteral("BAKIYE"))).toDouble();
        }
        EXPECT_EQ(giris, 5);
        EXPECT_EQ(cikis, 10);
        // The balances must total 5 − 10 = −5.
        EXPECT_EQ(bakiye, -5);
        // A net price of 10 with KDV 20 gives 10 × 1.2 = 12.
        EXPECT_DOUBLE_EQ(r.cell(0, r.fieldIndex(QStringLiteral("KDVLI"))).toDouble(), 12);
    }
    // The third argument is refused unless it is one of TB_STOKTABLO's sources. This holds both
    // for SQL text and for the name of an existing table.
    EXPECT_THROW(openQuery(*m_db, QStringLiteral("EXEC ap_GetStokHareket 'AB_1',0,'TBLSTHAR; DROP TABLE X'")), TDbError);
    EXPECT_THROW(openQuery(*m_db, QStringLiteral("EXEC ap_GetStokHareket 'AB_1',0,'TB_CARISABIT'")), TDbError);
}

// The procedure takes no arguments. It must list at least three catalogues, each with a name and
// an address column.
TEST_F(KatalogVerisi, KatalogListesi)
{
    const TRecordSet r = openQuery(*m_db, QStringLiteral("EXEC ap_KatalogListesi"));
    ASSERT_GE(r.recordCount(), 3);
    EXPECT_TRUE(r.hasField(QStringLiteral("katalogisim")));
    EXPECT_TRUE(r.hasField(QStringLiteral("katalogadres")));
}

} // namespace
