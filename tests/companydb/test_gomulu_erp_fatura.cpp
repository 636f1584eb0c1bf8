// The embedded ERP's invoicing of waybills: header, lines, the customer's debit with its due
// date, numbering, refusals; the support command; the demo company's ERP documents.
#include "DemoSirket.h"
#include "app/SurecYardimcisi.h"
#include "companydb/CompanyDb.h"
#include "companydb/GomuluErp.h"
#include "companydb/GomuluErpFatura.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "server/Tutar.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const TErpGiris Giris{"DEMO", "NETSIS", "s3cr3t", 0};

class ErpFatura : public ::testing::Test
{
protected:
    // Declared before db so it is destroyed after it, since members are destroyed in reverse
    // order; the connection is closed before the temporary directory and its database file are
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;

    // Each test starts from a fresh embedded database in its own temporary directory. The rows
    // give customer C1 a 45-day payment term and salesperson P1, customer C2 no term, and two
    // stock items with their prices, VAT rates and balances. The company row and user match Giris,
    // so sessions opened in irsaliye can log in.
    void SetUp() override
    {
        db = CompanyDb::openEmbedded(dir.filePath("erp.db"));
        for (const char *sql : {
                 "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, VADE_GUNU, PLASIYER_KODU) VALUES ('C1', 'Bayi', 45, 'P1')",
                 "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, VADE_GUNU) VALUES ('C2', 'Başka', 0)",
                 "INSERT INTO TB_STOKSABIT (ID, STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI, STOK_BAKIYE)"
                 " VALUES (1, 'A', 'Balata', 'BOSCH', 200, 20, 100)",
                 "INSERT INTO TB_STOKSABIT (ID, STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI, STOK_BAKIYE)"
                 " VALUES (2, 'B', 'Filtre', 'XYZ', 50, 10, 100)",
                 "INSERT INTO TBLERPSIRKET (SIRKET) VALUES ('DEMO')",
             })
            executeSql(*db, QString::fromUtf8(sql));
        // The user's password is stored as the hash from sifreOzeti, not as text. The login in
        // Giris only matches if both sides use the same password.
        executeSql(*db, "INSERT INTO TBLERPKULLANICI (KULLANICI_ADI, SIFRE_OZET) VALUES ('NETSIS', :O)",
                   {{"O", TGomuluErp::sifreOzeti("s3cr3t")}});
    }

    // One waybill line for irsaliye: stock code, quantity, gross unit price and the two values
    // written to ISK1 and ISK2.
    struct Kalem
    {
        QString stok;
        double miktar, brut, isk1, isk2;
    };

    // A waybill saved by the embedded ERP, dated 14 March 2026, with its extra texts.
    void irsaliye(const QString &no, const QString &cari, const QList<Kalem> &kalemler)
    {
        // Each call opens its own session on the fixture's connection. ac must come before
        // yeniBelge, and the header and lines are only stored once kaydet runs.
        TErpOturumu o(std::make_unique<TGomuluErp>(*db));
        o.ac(Giris);
        const int b = o.yeniBelge(TErpBelgeTuru::Irsaliye);
        o.baslikYaz(b, "FATIRS_NO", no);
        o.baslikYaz(b, "CARI_KODU", cari);
        o.baslikYaz(b, "TARIH", QDate(2026, 3, 14));
        // ACIK1 and ACIK2 are the extra texts that the first test later expects in TBLFATUEK under
        // the invoice's number.
        o.baslikYaz(b, "ACIK1", "3");
        o.baslikYaz(b, "ACIK2", "Ambar");
        for (const Kalem &k : kalemler) {
            // yeniKalem returns the index that kalemYaz needs to address the line just added to
            // document b.
            const int i = o.yeniKalem(b, k.stok);
            o.kalemYaz(b, i, "STHAR_GCMIK", k.miktar);
            o.kalemYaz(b, i, "STHAR_BF", k.brut);
            o.kalemYaz(b, i, "ISK1", k.isk1);
            o.kalemYaz(b, i, "ISK2", k.isk2);
        }
        o.kaydet(b);
    }

    // Builds an invoicing request from waybill numbers and passes it to GomuluErpFatura::faturala.
    // Refusals come back as a thrown TDbError, which the refusal test catches.
    GomuluErpFatura::TFatura faturala(const QStringList &irsaliyeler, const QDateTime &tarih = {},
                                      const QString &numara = {})
    {
        GomuluErpFatura::TIstek istek;
        istek.irsaliyeler = irsaliyeler;
        // An invalid (default) date means 20 March 15:30, six days after the waybills' 14 March
        // date, so the date check passes unless a test sets its own date.
        istek.tarih = tarih.isValid() ? tarih : QDateTime(QDate(2026, 3, 20), QTime(15, 30));
        // An empty number lets the series numbering choose one, giving FTR000000000001 and so on
        // in the tests. A non-empty one is used as it is.
        istek.numara = numara;
        return GomuluErpFatura::faturala(*db, istek);
    }

    TRecordSet baslik(const QString &ftirsip, const QString &no)
    {
        // In these tests FTIRSIP '3' selects waybill headers and '1' invoice headers in the same
        // table.
        return openQuery(*db, "SELECT * FROM TBLFATUIRS WHERE FTIRSIP = :F AND FATIRS_NO = :N", {{"F", ftirsip}, {"N", no}});
    }

    // First column of the first row as a 64-bit integer, for COUNT and SUM queries.
    qint64 sayi(const QString &sql) { return openQuery(*db, sql).cell(0, 0).toLongLong(); }
};

} // namespace

TEST_F(ErpFatura, AWaybillBecomesAnInvoiceWithItsLinesTotalsAndTheCustomersDebit)
{
    // Net prices with more than two decimals: the invoice carries the waybill's cents as saved.
    irsaliye("I1", "C1", {{"A", 3, 100, 10, 5}, {"B", 7, 19.99, 12.5, 3}});
    // Snapshots taken before invoicing: the waybill header's totals, its lines, the summed
    // quantities and the stock balances. They are compared afterwards to show invoicing copies
    // amounts and moves no goods.
    const TRecordSet irs = baslik("3", "I1");
    const TRecordSet satirlarOnce =
        openQuery(*db, "SELECT STOK_KODU, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_SATISK, STHAR_SATISK2, STHAR_KDV"
                       " FROM TBLSTHAR WHERE FISNO = 'I1' ORDER BY SIRA");
    // The summed quantity is multiplied by 1000 so that quantities with up to three decimals still
    // compare as whole numbers.
    const qint64 ozetOnce = sayi("SELECT SUM(SATIS_MIK) * 1000 FROM TB_STOK_HAREKET_OZET");
    const double bakiyeOnce = openQuery(*db, "SELECT SUM(STOK_BAKIYE) AS B FROM TB_STOKSABIT").asFloat("B");

    // The clock is pinned to 21 March 9:00 so KAYITTARIHI can be checked exactly. Setting an
    // invalid QDateTime afterwards releases it for later tests.
    Saat::ayarla(QDateTime(QDate(2026, 3, 21), QTime(9, 0)));
    const GomuluErpFatura::TFatura f = faturala({"I1"});
    Saat::ayarla(QDateTime());

    EXPECT_EQ(f.numara, "FTR000000000001");
    EXPECT_EQ(f.cariKodu, "C1");
    EXPECT_EQ(f.vadeGunu, 45);
    // The due date is the invoice date plus C1's 45 days. 20 March plus 11 days reaches 31 March,
    // plus 30 more reaches 30 April, and the last 4 give 4 May.
    EXPECT_EQ(f.vadeTarihi, QDate(2026, 5, 4));
    EXPECT_EQ(f.kalemSayisi, 2);

    const TRecordSet h = baslik("1", f.numara);
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.asString("CARI_KODU"), "C1");
    // TARIH comes from the request's date, while KAYITTARIHI comes from the clock pinned above.
    // The two are deliberately different so each can be checked.
    EXPECT_EQ(h.asDateTime("TARIH"), QDateTime(QDate(2026, 3, 20), QTime(15, 30)));
    EXPECT_EQ(h.asDateTime("ODEMETARIHI"), QDateTime(QDate(2026, 5, 4), QTime(0, 0)));
    EXPECT_EQ(h.asInteger("ODEMEGUNU"), 45);
    EXPECT_EQ(h.asDateTime("KAYITTARIHI"), QDateTime(QDate(2026, 3, 21), QTime(9, 0)));
    EXPECT_EQ(h.asString("PLA_KODU"), "P1");
    // FATKALEM_ADEDI is the sum of the quantities, 3 + 7 = 10, not the number of lines, which is
    // 2.
    EXPECT_DOUBLE_EQ(h.asFloat("FATKALEM_ADEDI"), 10);
    // Totals are compared in whole cents via kurusSayisi, so floating-point noise in sums of net
    // prices cannot fail the check.
    for (const char *alan : {"BRUTTUTAR", "SAT_ISKT", "KDV", "GENELTOPLAM"})
        EXPECT_EQ(Tutar::kurusSayisi(h.asFloat(alan)), Tutar::kurusSayisi(irs.asFloat(alan))) << alan;
    EXPECT_GT(h.asFloat("GENELTOPLAM"), 0);
    EXPECT_DOUBLE_EQ(f.genelToplam, h.asFloat("GENELTOPLAM"));

    // The waybill's movements are the invoice's now, unchanged, numbered from 1 and naming it.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3'"), 0);
    // The waybill's movement rows are re-keyed to the invoice rather than copied. None remain
    // under '3', and both appear under '1' with the invoice's number.
    TRecordSet s = openQuery(*db, "SELECT * FROM TBLSTHAR WHERE STHAR_FTIRSIP = '1' AND FISNO = :N ORDER BY SIRA",
                             {{"N", f.numara}});
    ASSERT_EQ(s.recordCount(), 2);
    qint64 netKurus = 0;
    for (int r = 0; r < 2; ++r, s.next()) {
        EXPECT_EQ(s.asInteger("SIRA"), r + 1);
        EXPECT_EQ(s.asString("STHAR_BGTIP"), "F");
        EXPECT_EQ(s.asString("STHAR_GCKOD"), "C");
        EXPECT_EQ(s.asString("IRSALIYE_NO"), "I1");
        EXPECT_EQ(s.asDateTime("IRSALIYE_TARIH").date(), QDate(2026, 3, 14));
        for (const char *alan : {"STOK_KODU", "STHAR_GCMIK", "STHAR_BF", "STHAR_NF", "STHAR_SATISK", "STHAR_SATISK2", "STHAR_KDV"})
            EXPECT_EQ(s.value(alan), satirlarOnce.cell(r, satirlarOnce.fieldIndex(alan))) << alan;
        // Net line amounts are summed in cents. Their total must equal GENELTOPLAM minus KDV, i.e.
        // the header's pre-VAT amount.
        netKurus += Tutar::kurusSayisi(s.asFloat("STHAR_NF") * s.asFloat("STHAR_GCMIK"));
    }
    EXPECT_EQ(netKurus, Tutar::kurusSayisi(h.asFloat("GENELTOPLAM") - h.asFloat("KDV")));
    // Invoicing moves no goods: the waybill did.
    EXPECT_EQ(sayi("SELECT SUM(SATIS_MIK) * 1000 FROM TB_STOK_HAREKET_OZET"), ozetOnce);
    EXPECT_DOUBLE_EQ(openQuery(*db, "SELECT SUM(STOK_BAKIYE) AS B FROM TB_STOKSABIT").asFloat("B"), bakiyeOnce);

    // The statement lists the debit; the invoice window finds header, lines and texts by what the
    // statement hands it.
    const TRecordSet ekstre = openQuery(*db, "EXEC ap_CariHareket :CARIKOD", {{"CARIKOD", "C1"}});
    // One statement row for C1: the invoice's debit. The waybill itself left no debit.
    ASSERT_EQ(ekstre.recordCount(), 1);
    EXPECT_EQ(ekstre.asString("BELGE_NO"), f.numara);
    EXPECT_EQ(ekstre.asString("HAREKET_TURU"), "B");
    EXPECT_EQ(ekstre.asString("PLASIYER_KODU"), "P1");
    EXPECT_EQ(ekstre.asDateTime("VADE_TARIHI").date(), QDate(2026, 5, 4));
    EXPECT_DOUBLE_EQ(ekstre.asFloat("BORC"), h.asFloat("GENELTOPLAM"));
    // Repeats the invoice window's lookup by the number, customer and date taken from the
    // statement row. Exactly one header must match, and it must be an invoice ('1').
    const TRecordSet pencere = openQuery(
        *db,
        "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,"
        "TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT "
        "WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU"
        " AND FATIRS_NO=:NO AND CARI_KODU=:KOD AND TARIH =:TARIH",
        {{"NO", ekstre.asString("BELGE_NO")}, {"KOD", "C1"}, {"TARIH", ekstre.asDateTime("TARIH")}});
    ASSERT_EQ(pencere.recordCount(), 1);
    EXPECT_EQ(pencere.asString("FTIRSIP"), "1");
    // SUBE_KODU is read from the found header. Lines and extra texts must carry the same value, or
    // the window would find the header but not its lines and texts.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_FTIRSIP = '1' AND STHAR_GCKOD = 'C' AND "
                                  "STHAR_BGTIP = 'F' AND FISNO = '%1' AND SUBE_KODU = %2 AND STHAR_CARIKOD = 'C1'")
                       .arg(f.numara)
                       .arg(pencere.asInteger("SUBE_KODU"))),
              2);
    const TRecordSet ek = openQuery(*db, "SELECT ACIK1, ACIK2 FROM TBLFATUEK WHERE SUBE_KODU = :S AND FKOD = '1' AND"
                                         " FATIRSNO = :N AND CKOD = 'C1'",
                                    {{"S", pencere.asInteger("SUBE_KODU")}, {"N", f.numara}});
    ASSERT_EQ(ek.recordCount(), 1);
    EXPECT_EQ(ek.asString("ACIK1"), "3");
    EXPECT_EQ(ek.asString("ACIK2"), "Ambar");
}

TEST_F(ErpFatura, SeveralWaybillsOfOneCustomerMakeOneInvoiceNumberedInItsSeries)
{
    // I1 and I2 belong to C1 and I3 to C2. C2's invoice is made first, so the shared FTR series
    // gives number 1 to C2 and number 2 to C1.
    irsaliye("I1", "C1", {{"A", 1, 33.33, 10, 0}, {"B", 2, 10, 0, 0}});
    irsaliye("I2", "C1", {{"B", 3, 7.77, 5, 5}});
    irsaliye("I3", "C2", {{"A", 1, 100, 0, 0}});

    // C2 has VADE_GUNU 0, so the due date equals the default invoice date.
    const GomuluErpFatura::TFatura tek = faturala({"I3"});
    EXPECT_EQ(tek.numara, "FTR000000000001");
    // No payment term: due on the invoice's day.
    EXPECT_EQ(tek.vadeTarihi, QDate(2026, 3, 20));

    // A waybill named twice counts once; lines follow the waybills in the order given.
    const GomuluErpFatura::TFatura f = faturala({"I2", "I1", " i2 "});
    // " i2 " is matched to I2 despite the spaces and lower case, and is dropped as a repeat. This
    // gives 1 line from I2 plus 2 from I1 = 3.
    EXPECT_EQ(f.numara, "FTR000000000002");
    EXPECT_EQ(f.kalemSayisi, 3);
    const TRecordSet h = baslik("1", f.numara);
    for (const char *alan : {"BRUTTUTAR", "SAT_ISKT", "KDV", "GENELTOPLAM"})
        EXPECT_EQ(Tutar::kurusSayisi(h.asFloat(alan)),
                  Tutar::kurusSayisi(baslik("3", "I1").asFloat(alan)) + Tutar::kurusSayisi(baslik("3", "I2").asFloat(alan)))
            << alan;
    // Quantities summed over all three lines: 1 + 2 from I1 and 3 from I2 = 6.
    EXPECT_DOUBLE_EQ(h.asFloat("FATKALEM_ADEDI"), 6);
    const TRecordSet s = openQuery(*db, "SELECT SIRA, IRSALIYE_NO, STOK_KODU FROM TBLSTHAR WHERE FISNO = :N ORDER BY SIRA",
                                   {{"N", f.numara}});
    ASSERT_EQ(s.recordCount(), 3);
    // Column 1 is IRSALIYE_NO. The lines run in the order the waybills were named (I2 first, then
    // I1's two), and I1's second line is item B.
    EXPECT_EQ(s.cell(0, 1).toString(), "I2");
    EXPECT_EQ(s.cell(1, 1).toString(), "I1");
    EXPECT_EQ(s.cell(2, 1).toString(), "I1");
    EXPECT_EQ(s.cell(2, 2).toString(), "B");
    // Two waybills produce a single debit row for C1.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM TBLCAHAR WHERE CARI_KOD = 'C1'"), 1);
    // The FTR series has issued two numbers, matching FTR000000000002 above.
    EXPECT_EQ(sayi("SELECT SON_NO FROM TBLERPSERI WHERE BELGE_TURU = 1 AND SERI = 'FTR'"), 2);

    // Another series counts on its own; a number of its own is taken as given.
    irsaliye("I4", "C2", {{"A", 1, 10, 0, 0}});
    irsaliye("I5", "C2", {{"A", 1, 10, 0, 0}});
    GomuluErpFatura::TIstek istek;
    istek.irsaliyeler = {"I4"};
    istek.seri = "EF";
    istek.tarih = QDateTime(QDate(2026, 3, 20), QTime(16, 0));
    // The EF series starts from 1 on its own. The number is padded to 15 characters, as FTR's is:
    // 2 letters plus 13 digits here, 3 plus 12 for FTR.
    EXPECT_EQ(GomuluErpFatura::faturala(*db, istek).numara, "EF0000000000001");
    // A number given by the caller is used as it is, without the series format.
    EXPECT_EQ(faturala({"I5"}, {}, "ELLE-7").numara, "ELLE-7");
}

TEST_F(ErpFatura, RefusalsNameTheReasonAndLeaveNothingBehind)
{
    irsaliye("I1", "C1", {{"A", 1, 10, 0, 0}});
    irsaliye("I2", "C2", {{"A", 1, 10, 0, 0}});
    irsaliye("I3", "C1", {{"B", 1, 10, 0, 0}});
    // I3 is invoiced under its own number F-VAR. This sets up both the already-invoiced case and
    // the number-in-use case below.
    faturala({"I3"}, {}, "F-VAR");

    struct Durum
    {
        QStringList irsaliyeler;
        QDateTime tarih;
        QString numara, neden;
    };
    // One minute before the waybills' 14 March 00:00 date, so it must be refused. The last check
    // of the test shows that the same day at 00:00 is accepted.
    const QDateTime once(QDate(2026, 3, 13), QTime(23, 59));
    // Each case gives the waybills, date and number to send, and the exact message expected in
    // TDbError::driverText. Empty date and number fall back to faturala's defaults.
    const Durum durumlar[] = {
        {{}, {}, {}, "Faturalanacak irsaliye verilmedi."},
        {{"YOK"}, {}, {}, "İrsaliye bulunamadı: YOK"},
        {{"I1", "I2"}, {}, {}, "İrsaliyeler tek bir cariye ait olmalı: I1 C1 carisinin, I2 C2 carisinin."},
        {{"I1", "I3"}, {}, {}, "İrsaliye zaten faturalandı: I3 (fatura F-VAR)"},
        {{"I1"}, once, {}, "Fatura tarihi irsaliye tarihinden önce olamaz: I1 (14.03.2026 00:00)"},
        {{"I1"}, {}, "F-VAR", "Bu belge numarası kullanılmış: F-VAR"},
        {{"I1"}, {}, "F0123456789ABCDE", "Belge numarası 15 karakterden uzun: F0123456789ABCDE"},
    };
    // Fingerprint of everything invoicing writes: headers, customer movements, movement rows still
    // on waybills, extra-text rows and the sum of series counters. An unchanged fingerprint after
    // a refusal shows nothing was half-written.
    const auto durum = [&] {
        return QStringLiteral("%1/%2/%3/%4/%5")
            .arg(sayi("SELECT COUNT(*) FROM TBLFATUIRS"))
            .arg(sayi("SELECT COUNT(*) FROM TBLCAHAR"))
            .arg(sayi("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3'"))
            .arg(sayi("SELECT COUNT(*) FROM TBLFATUEK"))
            .arg(sayi("SELECT IFNULL(SUM(SON_NO), 0) FROM TBLERPSERI"));
    };
    const QString basta = durum();
    // A case that does not throw is reported as a failure naming the expected reason. The state is
    // compared after every case, whether or not it threw.
    for (const Durum &d : durumlar) {
        try {
            faturala(d.irsaliyeler, d.tarih, d.numara);
            ADD_FAILURE() << d.neden.toStdString();
        } catch (const TDbError &e) {
            EXPECT_EQ(e.driverText(), d.neden);
        }
        EXPECT_EQ(durum(), basta) << d.neden.toStdString();
    }
    // Same day as the waybill is fine.
    EXPECT_NO_THROW(faturala({"I1"}, QDateTime(QDate(2026, 3, 14), QTime(0, 0))));
}

// ---------------------------------------------------------------------------------------------
// The support command and the demo company's ERP documents.

namespace {

// Works on a copy of the demo company's database, both directly and through the companydb
// program's erp-fatura command run as a separate process.
class ErpFaturaDemo : public ::testing::Test
{
protected:
    // The demo database is copied into the temporary directory first, so tests that invoice never
    // change the shared demo file.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(demoSirketKopyala(sirket));
        db = CompanyDb::openExisting(sirket);
    }

    static QString program() { return surec::programYolu(QStringLiteral("companydb"), QStringLiteral("velunor-companydb")); }

    struct TCikti
    {
        // -1 stays when the process did not exit normally, so a crash never looks like a success
        // code.
        int kod = -1;
        QString cikti, hata;
    };

    // Runs the erp-fatura command with the given arguments. It waits up to 60000 ms (one minute)
    // and returns the exit code with the decoded stdout and stderr.
    TCikti calistir(const QStringList &args)
    {
        QProcess p;
        p.start(program(), QStringList{QStringLiteral("erp-fatura")} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    qint64 sayi(const QString &sql) { return openQuery(*db, sql).cell(0, 0).toLongLong(); }

    QTemporaryDir dir;
    // Initialised from dir, which is why dir must be declared above it: members are built in
    // declaration order.
    QString sirket = dir.filePath(QStringLiteral("sirket.db"));
    std::unique_ptr<TConnection> db;
};

} // namespace

TEST_F(ErpFaturaDemo, TheCommandInvoicesAWaitingWaybillOnceAndRefusesWithTheReason)
{
    // The command binary must have been built where surec::programYolu looks, otherwise the test
    // stops here.
    ASSERT_TRUE(QFileInfo::exists(program())) << program().toStdString();
    // The demo leaves one customer's partial shipment for the office to invoice.
    const TRecordSet bekleyen = openQuery(*db, "SELECT FATIRS_NO, CARI_KODU FROM TBLFATUIRS W WHERE FTIRSIP = '3' AND NOT EXISTS"
                                               " (SELECT 1 FROM TBLSTHAR S WHERE S.STHAR_FTIRSIP = '1' AND S.IRSALIYE_NO = W.FATIRS_NO)");
    // The query finds waybills that no invoice line names yet. The demo is expected to hold
    // exactly one.
    ASSERT_EQ(bekleyen.recordCount(), 1);
    const QString irsaliye = bekleyen.asString("FATIRS_NO");
    const double borcOnce = openQuery(*db, "SELECT IFNULL(SUM(BORC), 0) AS B FROM TBLCAHAR WHERE CARI_KOD = :C",
                                      {{"C", bekleyen.asString("CARI_KODU")}})
                                .asFloat("B");
    // The expected number is the series counter plus one, formatted the way the embedded ERP
    // formats series numbers.
    const QString numara =
        TGomuluErp::belgeNumarasi("FTR", sayi("SELECT SON_NO FROM TBLERPSERI WHERE BELGE_TURU = 1 AND SERI = 'FTR'") + 1);
    // The test's connection is closed so only the command's process has the company file open
    // while it runs; it is reopened afterwards to read what was written.
    db.reset();

    // A date far after the demo's waybills keeps the date check from refusing. The output echoes
    // it back with seconds added.
    const TCikti ok = calistir({sirket, irsaliye, "--tarih", "2099-01-02 11:00"});
    EXPECT_EQ(ok.kod, 0) << ok.hata.toStdString();
    EXPECT_TRUE(ok.cikti.startsWith("Fatura yazıldı: " + numara + "\n")) << ok.cikti.toStdString();
    EXPECT_TRUE(ok.cikti.contains("Tarih: 2099-01-02 11:00:00\n")) << ok.cikti.toStdString();

    db = CompanyDb::openExisting(sirket);
    const TRecordSet f = openQuery(*db, "SELECT GENELTOPLAM, CARI_KODU FROM TBLFATUIRS WHERE FTIRSIP = '1' AND FATIRS_NO = :N",
                                 {{"N", numara}});
    ASSERT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.asString("CARI_KODU"), bekleyen.asString("CARI_KODU"));
    // The customer's debit grows by exactly the new invoice's total, compared in cents.
    EXPECT_EQ(Tutar::kurusSayisi(openQuery(*db, "SELECT SUM(BORC) AS B FROM TBLCAHAR WHERE CARI_KOD = :C",
                                           {{"C", f.asString("CARI_KODU")}})
                                     .asFloat("B")),
              Tutar::kurusSayisi(borcOnce) + Tutar::kurusSayisi(f.asFloat("GENELTOPLAM")));
    db.reset();

    // Each case lists the arguments, the expected exit code and a piece of stderr. Here 1 marks a
    // refusal or a missing file, and 2 a usage or date-format error.
    const struct
    {
        QStringList args;
        int kod;
        QString hata;
    } hatalar[] = {
        {{sirket, irsaliye}, 1, "İrsaliye zaten faturalandı: " + irsaliye + " (fatura " + numara + ")"},
        {{sirket, irsaliye, "--tarih", "02.01.2099"}, 2, "--tarih yyyy-MM-dd"},
        {{sirket}, 2, "Kullanım:"},
        {{dir.filePath("yok.db"), irsaliye}, 1, "Dosya yok:"},
    };
    for (const auto &h : hatalar) {
        const TCikti c = calistir(h.args);
        EXPECT_EQ(c.kod, h.kod) << h.args.join(' ').toStdString();
        EXPECT_TRUE(c.hata.contains(h.hata)) << c.hata.toStdString();
        // On failure nothing is printed to standard output; the message goes to standard error
        // only.
        EXPECT_TRUE(c.cikti.isEmpty()) << c.cikti.toStdString();
    }
    // A missing company file is reported, not created.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("yok.db")));
}

TEST_F(ErpFaturaDemo, TheDemoErpDocumentsAreDatedNumberedAndAddUp)
{
    // The current time as text in the same format as the stored dates, so the comparisons below
    // work as string comparisons in SQL.
    const QString simdi = Saat::simdi().toString("yyyy-MM-dd HH:mm:ss");
    // Nothing the ERP recorded (orders, waybills, invoices of waybills) lies after now; every order line has its date and number.
    for (const char *sql : {"SELECT COUNT(*) FROM TBLSIPAMAS WHERE TARIH IS NULL OR KAYITTARIHI IS NULL OR KAYITTARIHI > :S"
                            " OR TARIH > :S",
                            "SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_TARIH IS NULL OR STHAR_TARIH > :S OR STRA_SIPKONT < 1",
                            "SELECT COUNT(*) FROM (SELECT 1 FROM TBLSIPATRA GROUP BY STHAR_FTIRSIP, FISNO, STRA_SIPKONT"
                            " HAVING COUNT(*) > 1)",
                            "SELECT COUNT(*) FROM TBLFATUIRS WHERE (FTIRSIP = '3' OR FATIRS_NO IN (SELECT FISNO FROM TBLSTHAR"
                            " WHERE STHAR_FTIRSIP = '1' AND IRSALIYE_NO <> '')) AND (KAYITTARIHI > :S OR TARIH > :S)"})
        EXPECT_EQ(openQuery(*db, QString::fromLatin1(sql), {{"S", simdi}}).cell(0, 0).toLongLong(), 0) << sql;

    // Every transferred order is an ERP order with its lines, its totals those of the client's
    // order to the cent.
    const TRecordSet aktarilan = openQuery(
        *db, "SELECT H.siparis_no, H.entegre_no, H.genel_toplam, M.GENELTOPLAM, (SELECT COUNT(*) FROM TBLSIPATRA T WHERE"
             " T.STHAR_FTIRSIP = '6' AND T.FISNO = H.entegre_no) AS KALEM FROM tb_siparis H LEFT JOIN TBLSIPAMAS M ON"
             " M.FTIRSIP = '6' AND M.FATIRS_NO = H.entegre_no WHERE H.onaylanmis = 'E'");
    ASSERT_GE(aktarilan.recordCount(), 3);
    // The LEFT JOIN keeps client orders with no ERP order. Such an order has zero lines and no ERP
    // total, so it fails these checks instead of being silently skipped.
    for (int r = 0; r < aktarilan.recordCount(); ++r) {
        EXPECT_GT(aktarilan.cell(r, 4).toInt(), 0) << aktarilan.cell(r, 1).toString().toStdString();
        EXPECT_EQ(Tutar::kurusSayisi(aktarilan.cell(r, 3).toDouble()), Tutar::kurusSayisi(aktarilan.cell(r, 2).toDouble()))
            << aktarilan.cell(r, 0).toString().toStdString();
    }

    // The demo dealer's shipped goods are invoiced: each invoice's lines name their waybill, add
    // up to its header, and the statement carries the invoice at its date.
    const QString bayi = openQuery(*db, "SELECT MIN(CARI_KOD) AS K FROM TB_CARISABIT").asString("K");
    // MIN(CARI_KOD), the lowest customer code, is taken as the demo dealer. Only invoices with at
    // least one line naming a waybill are checked, and DISTINCT gives one row per such invoice.
    TRecordSet f = openQuery(*db, "SELECT DISTINCT F.FATIRS_NO, F.TARIH, F.BRUTTUTAR, F.GENELTOPLAM, F.KDV FROM TBLFATUIRS F"
                                  " JOIN TBLSTHAR S ON S.STHAR_FTIRSIP = '1' AND S.FISNO = F.FATIRS_NO AND S.IRSALIYE_NO <> ''"
                                  " WHERE F.FTIRSIP = '1' AND F.CARI_KODU = :C",
                             {{"C", bayi}});
    ASSERT_GE(f.recordCount(), 2);
    for (; !f.eof(); f.next()) {
        const TRecordSet s = openQuery(*db, "SELECT STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_SIPNUM FROM TBLSTHAR WHERE"
                                            " STHAR_FTIRSIP = '1' AND FISNO = :N",
                                       {{"N", f.asString("FATIRS_NO")}});
        // Gross and net are summed in cents per line and must match BRUTTUTAR and GENELTOPLAM
        // minus KDV. Every line must also carry STHAR_SIPNUM.
        qint64 brut = 0, net = 0;
        for (int r = 0; r < s.recordCount(); ++r) {
            brut += Tutar::kurusSayisi(s.cell(r, 0).toDouble() * s.cell(r, 1).toDouble());
            net += Tutar::kurusSayisi(s.cell(r, 0).toDouble() * s.cell(r, 2).toDouble());
            EXPECT_FALSE(s.cell(r, 3).toString().isEmpty());
        }
        EXPECT_EQ(brut, Tutar::kurusSayisi(f.asFloat("BRUTTUTAR")));
        EXPECT_EQ(net, Tutar::kurusSayisi(f.asFloat("GENELTOPLAM") - f.asFloat("KDV")));
        const TRecordSet h = openQuery(*db, "SELECT TARIH, BORC FROM TBLCAHAR WHERE CARI_KOD = :C AND BELGE_NO = :N AND"
                                            " HAREKET_TURU = 'B'",
                                       {{"C", bayi}, {"N", f.asString("FATIRS_NO")}});
        // Each invoice has exactly one debit row on the dealer's statement, with the invoice's
        // date and total.
        ASSERT_EQ(h.recordCount(), 1);
        EXPECT_EQ(h.asDateTime("TARIH"), f.asDateTime("TARIH"));
        EXPECT_DOUBLE_EQ(h.asFloat("BORC"), f.asFloat("GENELTOPLAM"));
    }
}
