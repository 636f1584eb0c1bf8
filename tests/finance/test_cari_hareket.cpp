// The statement tab on the demo company and on small fixtures: totals and the balance caption,
// the prints read back from PDF, the invoice row opening the invoice window and its print; the
// finance password; the overdue control.
#include "DemoSirket.h"
#include "ModalPencere.h"
#include "common/KayitliEtkilesim.h"
#include "common/Rapor.h"
#include "common/Yardimci.h"
#include "finance/TBolgeYaslandirmaSayfasi.h"
#include "finance/TCariHareketSayfasi.h"
#include "finance/TfrmNetsisSifre.h"
#include "finance/VadeKontrolu.h"
#include "finance/Yaslandirma.h"
#include "orders/TFrmFaturaDetay.h"
#include "server/Bicim.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "server/Tutar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs pdftotext with -layout, so each printed line stays one line of text, and reads the text
// from standard output ("-"). If the tool takes over 20 s or exits with an error, it records a
// non-fatal failure and returns an empty string. The contains() checks that follow then fail
// instead of the test stopping here.
QString pdfMetni(const QString &yol)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString para(double v) { return Bicim::formatFloat(QStringLiteral(",0.00;-,0.00"), v); }

// Each test gets its own copy of the demo company in a fresh temporary directory, logged in as
// dealer 120.01.001. Members are destroyed in reverse order, so sayfa goes before the user and
// connection it was set up with, and the connection goes before the directory holding its file.
// kayit holds the reports and messages the page produces, which the tests read back.
class CariHareketDemo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test runs against
        // a missing database.
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
        kullanici.CariKodu = kullanici.KullaniciKodu = QStringLiteral("120.01.001");
        kullanici.Cariisim = QStringLiteral("DEMO BAYİ");
        sayfa.kur(*db, kullanici);
        sayfa.musteriAdi = [] { return QStringLiteral("DEMO BAYİ (panel)"); };
    }
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    TProgramUser kullanici;
    TKayitliEtkilesim kayit;
    TCariHareketSayfasi sayfa;
};

TEST_F(CariHareketDemo, TotalsAreTheSumsOfTheRowsAndThePrintCarriesThem)
{
    // Printing before any load loads the statement first.
    sayfa.btnCariPrintClick();
    // The print click must have loaded the grid on its own, since nothing loaded it before.
    ASSERT_TRUE(sayfa.yuklendi());
    const TRecordSet &rs = sayfa.grdCariHareketModel->recordSet();
    ASSERT_GT(rs.recordCount(), 10);
    // Sums are kept as whole kuruş (integers), so adding many rows gives exact totals with no
    // floating-point drift, and they compare exactly with the boxes.
    qint64 borc = 0, alacak = 0;
    for (int i = 0; i < rs.recordCount(); ++i) {
        borc += Tutar::kurusSayisi(rs.cell(i, rs.fieldIndex("BORC")).toDouble());
        alacak += Tutar::kurusSayisi(rs.cell(i, rs.fieldIndex("ALACAK")).toDouble());
    }
    EXPECT_EQ(sayfa.numBorcToplami->text(), para(borc / 100.0));
    EXPECT_EQ(sayfa.numAlacakToplami->text(), para(alacak / 100.0));
    // The box shows the size of the balance only; the caption carries the side. When debit equals
    // credit the caption is "Alacak Bakiye", as in the "equal" case of the small fixture.
    EXPECT_EQ(sayfa.numBakiye->text(), para(std::abs(borc - alacak) / 100.0));
    EXPECT_EQ(sayfa.grpBakiye->title(), borc > alacak ? "Borç Bakiye" : "Alacak Bakiye");
    // The latest movement has the focus.
    EXPECT_EQ(sayfa.grdCariHareket->currentIndex().row(), rs.recordCount() - 1);

    // The single print click should have recorded exactly one report.
    ASSERT_EQ(kayit.raporlar.size(), 1);
    const QString pdf = dir.filePath("cari.pdf");
    raporPdf(*kayit.raporlar.first(), pdf);
    const QString metin = pdfMetni(pdf);
    EXPECT_TRUE(metin.contains(para(borc / 100.0)));
    EXPECT_TRUE(metin.contains(para(alacak / 100.0)));
    // Unlike the box, the printed balance keeps its sign: debit minus credit.
    EXPECT_TRUE(metin.contains(para((borc - alacak) / 100.0)));
    EXPECT_TRUE(metin.contains("DEMO BAYİ"));
}

TEST_F(CariHareketDemo, InvoiceRowOpensTheInvoiceWhoseTotalPrintsInWords)
{
    sayfa.btnCariHesapClick();
    const TRecordSet &rs = sayfa.grdCariHareketModel->recordSet();
    // The account history's first invoice, and the latest invoice the ERP made of goods shipped
    // against the dealer's transferred orders.
    const QString sevkFaturasi =
        openQuery(*db, "SELECT MAX(FISNO) AS N FROM TBLSTHAR WHERE STHAR_FTIRSIP = '1' AND IRSALIYE_NO <> ''"
                       " AND STHAR_CARIKOD = '120.01.001'")
            .asString("N");
    // -1 means "not found yet". fatura is the first "B" row, sevk the row whose document number is
    // the shipped-goods invoice, tahsilat the first "D" row.
    int fatura = -1, sevk = -1, tahsilat = -1;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString tur = rs.cell(i, rs.fieldIndex("HAREKET_TURU")).toString();
        if (tur == "B" && fatura < 0)
            fatura = i;
        if (tur == "B" && rs.cell(i, rs.fieldIndex("BELGE_NO")).toString() == sevkFaturasi)
            sevk = i;
        if (tur == "D" && tahsilat < 0)
            tahsilat = i;
    }
    ASSERT_GE(fatura, 0);
    ASSERT_FALSE(sevkFaturasi.isEmpty());
    ASSERT_GE(sevk, 0);
    ASSERT_GE(tahsilat, 0);
    // A payment row opens nothing.
    EXPECT_FALSE(pencereyle<TFrmFaturaDetay>([](TFrmFaturaDetay &) {}, [&] { sayfa.satirAc(tahsilat); }));

    for (const int satirNo : {fatura, sevk}) {
        SCOPED_TRACE(satirNo);
        double genelToplam = 0;
        QString numara, isim;
        int satir = 0;
        // The window's values are copied out inside the callback and checked after it returns.
        EXPECT_TRUE(pencereyle<TFrmFaturaDetay>(
            [&](TFrmFaturaDetay &f) {
                numara = f.kutu("FATIRS_NO")->text();
                isim = f.edtCariIsim->text();
                satir = f.qryFaturaSatir.recordCount();
                genelToplam = f.qryFatura.asFloat("GENELTOPLAM");
                EXPECT_EQ(f.kutu("GENELTOPLAM")->text(), para(genelToplam));
                EXPECT_FALSE(f.kutu("ACIK2")->text().isEmpty());
                EXPECT_TRUE(f.btnKargomNerede->isHidden());
                f.btnBasimYapClick();
            },
            [&] { sayfa.satirAc(satirNo); }));
        EXPECT_EQ(numara, rs.cell(satirNo, rs.fieldIndex("BELGE_NO")).toString());
        EXPECT_EQ(isim, "DEMO BAYİ (panel)");
        EXPECT_GT(satir, 0);
        EXPECT_EQ(satir, openQuery(*db, "SELECT COUNT(*) AS N FROM TBLSTHAR WHERE STHAR_FTIRSIP = '1' AND FISNO = :N",
                                   {{"N", numara}})
                             .asInteger("N"));
        // The invoice's grand total must equal the debit its statement row carries.
        EXPECT_DOUBLE_EQ(genelToplam, rs.cell(satirNo, rs.fieldIndex("BORC")).toDouble());

        ASSERT_FALSE(kayit.raporlar.isEmpty());
        const QString pdf = dir.filePath(numara + ".pdf");
        raporPdf(*kayit.raporlar.takeLast(), pdf);
        EXPECT_TRUE(kayit.raporlar.isEmpty());
        // simplified() folds line breaks and runs of spaces into single spaces, so text that the
        // layout spreads over lines still matches as one run.
        const QString metin = pdfMetni(pdf).simplified();
        // Only the first 20 characters of the amount in words are required to appear.
        EXPECT_TRUE(metin.contains("YALNIZ : " + AmountInWords(0, genelToplam).left(20))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(numara));
        // The VAT line names the rate(s) the lines carry.
        const TRecordSet oranlar = openQuery(*db, "SELECT DISTINCT STHAR_KDV FROM TBLSTHAR WHERE FISNO = :NO AND STHAR_FTIRSIP = '1'",
                                             {{"NO", numara}});
        ASSERT_GE(oranlar.recordCount(), 1);
        for (int i = 0; i < oranlar.recordCount(); ++i) {
            // QString::number(20.0) gives "20", so each distinct rate is looked for as "%20".
            const QString oran = "%" + QString::number(oranlar.cell(i, 0).toDouble());
            EXPECT_TRUE(metin.contains(oran)) << oran.toStdString() << "\n" << metin.toStdString();
        }
    }
}

TEST_F(CariHareketDemo, PreviousYearPrintsLastYearsRowsWithItsOwnTotalsAndLeavesTheTabAlone)
{
    int gizlendi = 0;
    // Counts how often the waiting indicator is hidden; one load should hide it exactly once.
    sayfa.beklemeGizle = [&] { ++gizlendi; };
    sayfa.btnCariHesapClick();
    EXPECT_EQ(gizlendi, 1);
    const QString borcKutusu = sayfa.numBorcToplami->text();
    sayfa.btnOncekiSeneClick();
    ASSERT_EQ(kayit.raporlar.size(), 1);
    // The procedure returns last year's debit in column 0 and credit in column 1.
    const TRecordSet t = openQuery(*db, "EXEC ap_OncekiSeneCariToplam :CARIKOD", {{"CARIKOD", "120.01.001"}});
    const double borc = t.cell(0, 0).toDouble(), alacak = t.cell(0, 1).toDouble();
    const TRapor &r = *kayit.raporlar.first();
    // Report variables hold quoted plain numbers; the balance is signed, debit minus credit.
    EXPECT_EQ(r.degisken("ToplamBorc"), TRapor::tirnakla(duzSayi(borc)));
    EXPECT_EQ(r.degisken("Bakiye"), TRapor::tirnakla(duzSayi(borc - alacak)));
    const QString pdf = dir.filePath("onceki.pdf");
    raporPdf(r, pdf);
    const QString metin = pdfMetni(pdf);
    EXPECT_TRUE(metin.contains(para(borc)));
    EXPECT_TRUE(metin.contains(QString::number(Saat::bugun().year() - 1)));
    // The tab's totals are not touched.
    EXPECT_EQ(sayfa.numBorcToplami->text(), borcKutusu);
}

// After clearing, the customer code is switched to one with no movements. The print then loads
// that customer, finds nothing, and records no report.
TEST_F(CariHareketDemo, ClearEmptiesTheListAndThePrintLoadsTheNewCustomer)
{
    sayfa.btnCariHesapClick();
    sayfa.temizle();
    EXPECT_EQ(sayfa.grdCariHareketModel->rowCount(), 0);
    EXPECT_EQ(sayfa.numBorcToplami->text(), "0,00");
    EXPECT_EQ(sayfa.numBakiye->text(), "0,00");
    kullanici.CariKodu = QStringLiteral("YOK");
    sayfa.btnCariPrintClick();
    EXPECT_TRUE(kayit.raporlar.isEmpty());
}

// Movements of one customer on an empty company.
class CariHareketKucuk : public ::testing::Test
{
protected:
    // Starts from an empty company created in place (no demo copy) with a single customer, C1.
    void SetUp() override
    {
        db = CompanyDb::openEmbedded(dir.filePath("k.db"));
        executeSql(*db, "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('C1', 'BİR')");
        kullanici.CariKodu = QStringLiteral("C1");
        sayfa.kur(*db, kullanici);
    }
    // Adds one "D" movement for C1 with fixed dates and document number; only the debit and credit
    // amounts vary.
    void hareket(double borc, double alacak)
    {
        executeSql(*db, "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, HAREKET_TURU, BORC, ALACAK) "
                        "VALUES ('C1', '2025-01-02 10:00:00', '2025-01-02 00:00:00', 'X1', 'D', :B, :A)",
                   {{"B", borc}, {"A", alacak}});
    }
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    TProgramUser kullanici;
    TKayitliEtkilesim kayit;
    TCariHareketSayfasi sayfa;
};

// Example, "credit above debit by 150": debits 100 and credits 250 give the box 150,00 and the
// caption "Alacak Bakiye", while the report prints the signed '-150'. With debits of -40, the
// debit total counts as 0, so the balance is 10,00 and prints '-10'.
TEST_F(CariHareketKucuk, BalanceCaptionAndPrintedSign)
{
    const struct
    {
        const char *ad;
        QList<std::pair<double, double>> hareketler;
        const char *borc, *alacak, *bakiye, *baslik, *basilan;
    } durumlar[] = {
        {"owes", {{300, 0}, {0, 100}}, "300,00", "100,00", "200,00", "Borç Bakiye", "'200'"},
        {"equal", {{100, 0}, {0, 100}}, "100,00", "100,00", "0,00", "Alacak Bakiye", "'0'"},
        {"credit above debit by 150", {{100, 0}, {0, 250}}, "100,00", "250,00", "150,00", "Alacak Bakiye", "'-150'"},
        // A negative sum of debits counts as 0.
        {"negative debits", {{-40, 0}, {0, 10}}, "0,00", "10,00", "10,00", "Alacak Bakiye", "'-10'"},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Rows would pile up across cases without this delete.
        executeSql(*db, "DELETE FROM TBLCAHAR");
        for (const auto &[b, a] : d.hareketler)
            hareket(b, a);
        sayfa.btnCariHesapClick();
        EXPECT_EQ(sayfa.numBorcToplami->text(), d.borc);
        EXPECT_EQ(sayfa.numAlacakToplami->text(), d.alacak);
        EXPECT_EQ(sayfa.numBakiye->text(), d.bakiye);
        EXPECT_EQ(sayfa.grpBakiye->title(), d.baslik);
        EXPECT_EQ(sayfa.cariHesapRaporu().degisken("Bakiye"), d.basilan);
    }

    // No movement: empty list, zeros, the caption kept from before.
    executeSql(*db, "DELETE FROM TBLCAHAR");
    sayfa.btnCariHesapClick();
    EXPECT_EQ(sayfa.grdCariHareketModel->rowCount(), 0);
    EXPECT_EQ(sayfa.numBorcToplami->text(), "0,00");
    EXPECT_EQ(sayfa.numBakiye->text(), "0,00");
    EXPECT_EQ(sayfa.grpBakiye->title(), "Alacak Bakiye");

    // Aging with no debt, and a previous year with no movement, only say so.
    sayfa.btnYaslandirmaClick();
    sayfa.btnOncekiSeneClick();
    // Each empty case gives exactly one message, in this order, and neither prints.
    EXPECT_EQ(kayit.mesajlar(),
              (QStringList{"Borcunuz bulunmamaktadır..", "Önceki seneden cari hareketi bulunmamaktadır."}));
    EXPECT_TRUE(kayit.raporlar.isEmpty());
}

// Each invoice type maps to a pair of line codes. Type "6" and the empty type give false and leave
// both codes empty.
TEST(FaturaDetay, LineParametersAndTrackingAddress)
{
    const struct
    {
        const char *tip, *gc, *bg;
        bool var;
    } tipler[] = {{"1", "C", "F", true}, {"2", "G", "F", true}, {"3", "C", "I", true}, {"4", "G", "I", true},
                  {"6", "", "", false}, {"", "", "", false}};
    for (const auto &t : tipler) {
        QString gc, bg;
        EXPECT_EQ(TFrmFaturaDetay::satirParametreleri(t.tip, gc, bg), t.var) << t.tip;
        EXPECT_EQ(gc, t.gc);
        EXPECT_EQ(bg, t.bg);
    }
    EXPECT_EQ(TFrmFaturaDetay::kargoAdresi("https://takip.example.com", "LQF000000123456", "99"),
              "https://takip.example.com/iactive/mngkargo_gonderitakip.asp?txtSiparisNo=123456&musterino=99");
    // A number shorter than 6 characters goes whole.
    EXPECT_EQ(TFrmFaturaDetay::kargoAdresi("takip.example.com", "F12", "99"),
              "http://takip.example.com/iactive/mngkargo_gonderitakip.asp?txtSiparisNo=F12&musterino=99");
}

// Rates are listed once each, smallest first, joined by " / ": {20, 10, 20, 1} gives "%1 / %10 /
// %20". When the lines carry only zero rates, the rate comes from the totals: 4275.07 / 21375.36 ≈
// 0.20, so "%20". No lines and no totals give an empty string.
TEST(FaturaDetay, VatRatesTheDocumentCarries)
{
    const auto satirlar = [](std::initializer_list<double> oranlar) {
        QVector<QVariant> h;
        for (double o : oranlar)
            h << o;
        return TRecordSet({QStringLiteral("STHAR_KDV")}, h);
    };
    const TRecordSet toplam({QStringLiteral("ARATOPLAM"), QStringLiteral("KDV")}, {21375.36, 4275.07});
    EXPECT_EQ(TFrmFaturaDetay::kdvOranlari(satirlar({20, 20}), toplam), "%20");
    EXPECT_EQ(TFrmFaturaDetay::kdvOranlari(satirlar({20, 10, 20, 1}), toplam), "%1 / %10 / %20");
    EXPECT_EQ(TFrmFaturaDetay::kdvOranlari(satirlar({0, 0}), toplam), "%20"); // from the totals
    EXPECT_EQ(TFrmFaturaDetay::kdvOranlari(satirlar({}), TRecordSet()), "");
}

TEST(FaturaDetay, FirstDiscountIsTheStoredRateTimes100000AndKalvoShowsTracking)
{
    QTemporaryDir dir;
    auto db = CompanyDb::openEmbedded(dir.filePath("f.db"));
    executeSql(*db, "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('C1', 'BİR')");
    executeSql(*db, "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI) VALUES ('S1', 'FREN BALATASI')");
    executeSql(*db, "INSERT INTO TBLFATUIRS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR, KDV, GENELTOPLAM) "
                    "VALUES ('1', 'F1', 'C1', '2025-02-03 11:00:00', 2, 100, 20, 120)");
    // Stored discount rate 0.0001 × 100000 = 10. The gross amount is 2 units at 50, which is 100.
    executeSql(*db, "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, SIRA, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, STHAR_GCMIK, "
                    "STHAR_BF, STHAR_NF, STHAR_SATISK, STHAR_CARIKOD) VALUES ('S1', 'F1', 1, '1', 'C', 'F', 2, 50, 45, 0.0001, 'C1')");
    TKayitliEtkilesim kayit;
    TFrmFaturaDetay f(*db);
    f.FaturaNo = "F1";
    f.CariKodu = "C1";
    f.fTarih = QDateTime(QDate(2025, 2, 3), QTime(11, 0));
    f.FCompanyBr = "Kalvo";
    f.FormShow();
    ASSERT_EQ(f.qryFaturaSatir.recordCount(), 1);
    EXPECT_NEAR(f.qryFaturaSatir.asFloat("ISK1"), 10, 1e-9);
    EXPECT_DOUBLE_EQ(f.qryFaturaSatir.asFloat("BRUT_TUTAR"), 100);
    EXPECT_EQ(f.kutu("ARATOPLAM")->text(), "100,00");
    EXPECT_FALSE(f.btnKargomNerede->isHidden());
    f.btnKargomNeredeClick();
    ASSERT_EQ(kayit.adresler().size(), 1);
    EXPECT_TRUE(kayit.adresler().first().contains("txtSiparisNo=F1&"));
}

// The terminal number picks which stored digest is checked. Terminal 1 keeps the demo's digest,
// accepting "1234". Terminal 2 now holds the digest of "ikinci". Terminal 3's is empty, so even an
// empty password is refused. Terminal 9 has no column and refuses everything.
TEST_F(CariHareketDemo, FinancePasswordWorksOnlyAtItsTerminal)
{
    // Terminal 2 of the demo dealer holds another digest; terminal 9 has no column.
    executeSql(*db, "UPDATE TB_CARISABIT SET SIFRE2 = :S, SIFRE3 = '' WHERE CARI_KOD = '120.01.001'",
               {{"S", SifreOzeti("ikinci")}});
    const struct
    {
        int terminal;
        const char *sifre;
        bool kabul;
    } durumlar[] = {{1, "1234", true}, {1, "12345", false}, {2, "1234", false}, {2, "ikinci", true},
                    {3, "", false},   {9, "1234", false}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.terminal << " " << d.sifre);
        // Clears the messages of the previous case, so each case is checked against only its own.
        kayit.temizle();
        kullanici.TerninalNo = d.terminal;
        TfrmNetsisSifre frm(*db, kullanici);
        EXPECT_EQ(frm.edtKullaniciAdi->text(), "120.01.001");
        frm.edtSifre->setText(QString::fromUtf8(d.sifre));
        frm.btnTamamClick();
        EXPECT_EQ(frm.result() == QDialog::Accepted, d.kabul);
        EXPECT_EQ(kayit.mesajlar(), d.kabul ? QStringList() : QStringList{"Gridiğiniz bilgiler yanlış tekrar deneyiniz.."});
    }
    // No customer row: the window stays open without a message.
    kayit.temizle();
    // No customer row matches this code: the dialog is neither accepted nor does it show a
    // message.
    kullanici.KullaniciKodu = "YOK";
    TfrmNetsisSifre frm(*db, kullanici);
    frm.btnTamamClick();
    EXPECT_NE(frm.result(), QDialog::Accepted);
    EXPECT_TRUE(kayit.mesajlar().isEmpty());
}

// One debt of 12.345,60 dated 2000 is far past the 30-day limit. A warning comes only when the
// system is on and the debt is strictly above the lower limit, so "equal" gives none. The settings
// text follows "Dir." with no space between them.
TEST(VadeKontrolu, WarnsOnlyAboveTheLimitWithTheExactText)
{
    QTemporaryDir dir;
    auto db = CompanyDb::openEmbedded(dir.filePath("v.db"));
    executeSql(*db, "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('C1', 'BİR')");
    executeSql(*db, "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, HAREKET_TURU, BORC, ALACAK) "
                    "VALUES ('C1', '2000-01-01 00:00:00', '2000-01-01 00:00:00', 'X', 'B', 12345.6, 0)");
    TProperties ayar(dir.filePath("Ayarlar.ini"));
    ayar.Vade_GecmisGun = 30;
    ayar.Vade_Mesaj = QStringLiteral("Lütfen ödeyiniz.");
    const struct
    {
        const char *ad;
        bool acik;
        double limit;
        bool uyari;
    } durumlar[] = {{"off", false, 0, false}, {"above", true, 1000, true}, {"equal", true, 12345.6, false},
                    {"below", true, 20000, false}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Created inside the loop, so each case records only its own messages.
        TKayitliEtkilesim kayit;
        ayar.Vade_UyariSistemi = d.acik;
        ayar.Vade_AltLimit = d.limit;
        EXPECT_EQ(vadeKontrolu(*db, ayar, "C1"), d.uyari);
        EXPECT_EQ(kayit.mesajlar(), d.uyari ? QStringList{"Vadesi Geçmiş Ödenmeyen Borç Tutarınız 12.345,60 TL Dir.Lütfen ödeyiniz."}
                                            : QStringList());
        if (d.uyari)
            EXPECT_EQ(kayit.son()->mesajTuru, 1);
    }
}

} // namespace

namespace {

TEST(BolgeYaslandirma, EmptyRepresentativeCodeAsksForEveryRegion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(demoSirketKopyala(dir.filePath("b.db")));
    auto db = CompanyDb::openEmbedded(dir.filePath("b.db"));
    TBolgeYaslandirmaSayfasi sayfa;
    TProgramUser temsilci;
    // Before kur there is no connection, and the refresh leaves the grid empty.
    sayfa.btnYenileClick(); // before the login: nothing
    EXPECT_EQ(sayfa.qryPlasiyerYaslandirma->rowCount(), 0);
    sayfa.kur(*db, temsilci);
    sayfa.btnYenileClick();
    // With an empty representative code, every customer in the company gets a row.
    const int hepsi = sayfa.qryPlasiyerYaslandirma->rowCount();
    EXPECT_EQ(hepsi, openQuery(*db, "SELECT COUNT(*) AS N FROM TB_CARISABIT").asInteger("N"));
    temsilci.CariPlasiyerKodu = QStringLiteral("P01");
    sayfa.btnYenileClick();
    const TRecordSet &rs = sayfa.qryPlasiyerYaslandirma->recordSet();
    ASSERT_GT(rs.recordCount(), 0);
    ASSERT_LT(rs.recordCount(), hepsi);
    // The buckets of a customer in debt add up to his balance.
    for (int i = 0; i < rs.recordCount(); ++i) {
        qint64 kovalar = 0;
        for (int k = 1; k <= 6; ++k)
            kovalar += Tutar::kurusSayisi(rs.cell(i, rs.fieldIndex(QStringLiteral("S%1").arg(k))).toDouble());
        EXPECT_EQ(rs.cell(i, rs.fieldIndex("PLASIYER_KODU")).toString(), "P01");
        // The six aging buckets, summed in kuruş, equal the balance when the customer is in debt
        // and 0 when the customer is in credit.
        EXPECT_EQ(kovalar, std::max<qint64>(0, Tutar::kurusSayisi(rs.cell(i, rs.fieldIndex("BAKIYE")).toDouble())));
    }
}

} // namespace
