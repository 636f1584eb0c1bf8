// Report engine: the product's five layouts rendered to PDF and read back, the expression and
// layout rules on small layouts of the test's own, and the preview window.
#include "common/Yardimci.h"
#include "common/KayitliEtkilesim.h"
#include "common/Rapor.h"
#include "common/TfrmRaporOnizleme.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A date at midnight; the layouts print these fields as day.month.year, so gun(2023, 1, 5) appears
// as 05.01.2023.
QDateTime gun(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// pdftotext (poppler-utils) with the layout kept, so a printed line stays one text line.
QString pdfMetni(const QString &yol, const QStringList &secenek = {})
{
    QProcess p;
    // secenek goes first, ahead of -layout and the file; the trailing '-' sends the text to
    // standard output, which is read back as UTF-8.
    p.start(QStringLiteral("pdftotext"), secenek + QStringList{QStringLiteral("-layout"), yol, QStringLiteral("-")});
    // A timeout or a non-zero exit records a failure and returns an empty string, so the later
    // checks fail instead of hanging.
    if (!p.waitForFinished(20000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed (poppler-utils installed?): " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs a tool on one file and returns its standard output as text, waiting at most twenty seconds;
// the exit status is not inspected, so the callers' checks on the content decide.
QString araclaCalistir(const QString &program, const QString &yol)
{
    QProcess p;
    p.start(program, {yol});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The first text line containing `parca`, spaces squeezed (std::string: gtest prints it readably).
std::string satir(const QString &metin, const QString &parca)
{
    // simplified() squeezes the runs of spaces that -layout puts in for column alignment, so a
    // whole line compares as single-spaced words; an empty std::string means no line matched.
    for (const QString &s : metin.split(QLatin1Char('\n')))
        if (s.simplified().contains(parca))
            return s.simplified().toStdString();
    return {};
}

bool icerir(const std::string &s, const char *parca)
{
    return s.find(parca) != std::string::npos;
}

// The first row is an invoice of 1234.56; each later row is a payment of 10 one day later, so the
// balance falls by 10 per row, and satirSayisi 80 gives a last document number of T00000079.
TRecordSet ekstre(int satirSayisi)
{
    TRecordSet::Builder b({"TARIH", "BELGE_NO", "ACIKLAMA", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE"});
    b.addRow({gun(2023, 1, 5), "F00000001", "Satış faturası şanzıman ğüşıöç İĞŞ", gun(2023, 2, 4), 1234.56, 0.0, 1234.56});
    double bakiye = 1234.56;
    for (int i = 1; i < satirSayisi; ++i) {
        bakiye -= 10;
        b.addRow({gun(2023, 1, 5).addDays(i), QStringLiteral("T%1").arg(i, 8, 10, QLatin1Char('0')), "Tahsilat",
                  gun(2023, 1, 5).addDays(i), 0.0, 10.0, bakiye});
    }
    return b.finish();
}

TRaporBaglama ekstreBaglama(int satirSayisi)
{
    TRaporBaglama b;
    b.veriler.insert(QStringLiteral("frxGecenSene"), ekstre(satirSayisi));
    // Each value is expression text, with strings in single quotes; even quoted, '-150' is a plain
    // number and comes out formatted as -150,00, while '1.234,56' is printed as given.
    b.degiskenler = {{"FirmaUnvan", "'ÇAĞLAR IŞIK OTOMOTİV A.Ş.'"}, {"CariKod", "'120.01.001'"},
                     {"CariIsim", "'Güneş Oto Yedek Parça'"}, {"CariAdres", "'Atatürk Cad. No: 5'"},
                     {"CariIL", "'İZMİR'"}, {"CariILCE", "'Karşıyaka'"}, {"CariTEL", "'0232 111 22 33'"},
                     {"ToplamBorc", "'1.234,56'"}, {"ToplamAlacak", "'1.000,00'"}, {"Bakiye", "'-150'"}};
    return b;
}

// Each test gets a fresh temporary directory, removed together with the fixture, so the PDFs of
// different tests never collide.
class RaporPdf : public ::testing::Test
{
protected:
    QTemporaryDir dizin;
    QString yol(const char *ad) const { return dizin.filePath(QString::fromLatin1(ad)); }
};

TEST_F(RaporPdf, StatementShowsHeadTotalsAndTurkishLetters)
{
    const QString pdf = yol("ekstre.pdf");
    // raporPdf returns the number of pages it wrote; two rows fit on one page.
    ASSERT_EQ(raporPdf(QStringLiteral("OncekiSeneHareket"), ekstreBaglama(2), pdf), 1);
    const QString m = pdfMetni(pdf);

    EXPECT_TRUE(m.contains("ÇAĞLAR IŞIK OTOMOTİV A.Ş.")) << m.toStdString();
    EXPECT_PRED2(icerir, satir(m, "Kod"), "120.01.001");
    EXPECT_PRED2(icerir, satir(m, "Kod"), "Tel : 0232 111 22 33"); // [CariTel] binds CariTEL
    EXPECT_PRED2(icerir, satir(m, "Sayın"), "Güneş Oto Yedek Parça");
    EXPECT_TRUE(m.contains("Karşıyaka / İZMİR"));
    EXPECT_EQ(satir(m, "Vade Tarihi"), "Tarih Fiş No Açıklama Vade Tarihi Borç Alacak Bakiye");
    // One row line checks the column order and the formats together: dates as dd.MM.yyyy, amounts
    // with '.' for thousands and ',' for decimals, and zero as 0,00.
    EXPECT_EQ(satir(m, "F00000001"), "05.01.2023 F00000001 Satış faturası şanzıman ğüşıöç İĞŞ 04.02.2023 1.234,56 0,00 1.234,56");
    // Footer: texts handed over formatted stay as they are; the signed plain number is formatted.
    EXPECT_EQ(satir(m, "1.000,00"), "1.234,56 1.000,00 -150,00");
    EXPECT_EQ(satir(m, "Sayfa"), "Sayfa 1 / 1");

    // The embedded font is the one with the Turkish letters.
    const QString fontlar = araclaCalistir(QStringLiteral("pdffonts"), pdf);
    // pdffonts prints one line per font with an embedded column; " yes " there means the font
    // travels inside the PDF.
    EXPECT_TRUE(fontlar.contains("DejaVuSans")) << fontlar.toStdString();
    for (const QString &s : fontlar.split('\n'))
        if (s.contains("DejaVu"))
            EXPECT_TRUE(s.contains(" yes ")) << "not embedded: " << s.toStdString();
}

TEST_F(RaporPdf, LongStatementBreaksPagesAndCountsThem)
{
    const QString pdf = yol("uzun.pdf");
    // Eighty rows overflow one page, so the result is 2; the count raporPdf returns and the
    // footer's total must agree.
    ASSERT_EQ(raporPdf(QStringLiteral("OncekiSeneHareket"), ekstreBaglama(80), pdf), 2);
    // pdftotext separates pages with form feeds.
    const QStringList sayfalar = pdfMetni(pdf).split(QLatin1Char('\f'));
    ASSERT_GE(sayfalar.size(), 2);
    EXPECT_EQ(satir(sayfalar[0], "Sayfa"), "Sayfa 1 / 2");
    EXPECT_EQ(satir(sayfalar[1], "Sayfa"), "Sayfa 2 / 2");
    // Headings on every page, the title and the totals once.
    EXPECT_FALSE(satir(sayfalar[1], "Vade Tarihi").empty());
    EXPECT_TRUE(sayfalar[0].contains("ÇAĞLAR IŞIK"));
    EXPECT_FALSE(sayfalar[1].contains("ÇAĞLAR IŞIK"));
    // The totals come only after the last row, so -150,00 appears on page 2 alone.
    EXPECT_FALSE(sayfalar[0].contains("-150,00"));
    EXPECT_TRUE(sayfalar[1].contains("-150,00"));
    EXPECT_TRUE(sayfalar[1].contains("T00000079"));
}

TEST_F(RaporPdf, AgingReport)
{
    TRecordSet::Builder b({"tarih", "fisno", "aciklama", "vade", "tutar", "adat", "key", "gun", "TOPLAMTUTAR"});
    // Values match the builder's column names by position: tutar 800, gun 37, and TOPLAMTUTAR a
    // running sum of 800 and then 2034.56.
    b.addRow({gun(2023, 1, 20), "(F)000000002", "Fatura", gun(2023, 2, 1), 800.0, 29600.0, 1, 37.0, 800.0});
    b.addRow({gun(2023, 2, 15), "(F)000000003", "Fatura", gun(2023, 3, 1), 1234.56, 11111.04, 2, 9.0, 2034.56});
    TRaporBaglama bag;
    bag.veriler.insert("frxCariHareket", b.finish());
    bag.degiskenler = {{"FirmaUnvan", "'LINDQAR OTOMOTİV'"}, {"CariKod", "'120.01.001'"}, {"BorcToplami", "'2034.56'"},
                       {"CariGun", "'24'"}, {"OdemeTarihi", "'03.04.2023'"}};
    const QString pdf = yol("yas.pdf");
    ASSERT_EQ(raporPdf(QStringLiteral("YaslandirmaReport"), bag, pdf), 1);
    const QString m = pdfMetni(pdf);

    // There are two Tutar headings, the row amount and, after Gün, the running TOPLAMTUTAR, as the
    // (F)000000003 line shows with 1.234,56, 9 and 2.034,56.
    EXPECT_EQ(satir(m, "Vade Tarihi"), "Tarih Fiş No Açıklama Vade Tarihi Tutar Gün Tutar");
    EXPECT_EQ(satir(m, "(F)000000003"), "15.02.2023 (F)000000003 Fatura 01.03.2023 1.234,56 9 2.034,56");
    // The footer prints the quoted BorcToplami '2034.56' as 2.034,56, followed by CariGun.
    EXPECT_EQ(satir(m, "2.034,56 24"), "2.034,56 24");
    EXPECT_EQ(satir(m, "Toplam Gecikme"), "Toplam Gecikme Günü : 24");
    EXPECT_EQ(satir(m, "Kabul Edilebilir"), "Kabul Edilebilir Ödeme Tarihi : 03.04.2023");
    EXPECT_EQ(satir(m, "Sayfa"), "Sayfa 1 / 1");
}

// One header row in frxSiparis and one line in frxSiparisDetay; the header totals agree with each
// other: 2469.12 - 123.46 - 117.28 = 2228.38, and adding 401.11 gives 2629.49.
TRaporBaglama faturaBaglama()
{
    TRecordSet::Builder ust({"CARI_KOD", "CARI_ISIM", "ADRES1", "IL", "ILCE", "FATIRS_NO", "TARIH", "BRUTTUTAR",
                             "SAT_ISKT", "GEN_ISK1O", "GEN_ISK1T", "GEN_ISK2O", "GEN_ISK2T", "GEN_ISK3O", "GEN_ISK3T",
                             "ARATOPLAM", "KDV", "GENELTOPLAM"});
    ust.addRow({"120.01.001", "Güneş Oto Yedek Parça Ltd. Şti.", "Atatürk Cad. No: 5", "İZMİR", "Karşıyaka",
                "F00000000000042", gun(2023, 3, 10), 2469.12, 123.46, 5.0, 117.28, 0.0, 0.0, 0.0, 0.0, 2228.38, 401.11,
                2629.49});
    TRecordSet::Builder satirlar({"STOK_KODU", "STOK_ADI", "STHAR_GCMIK", "STHAR_BF", "ISK1", "STHAR_SATISK2",
                                  "STRA_SATISK3", "STRA_SATISK4", "BRUT_TUTAR"});
    satirlar.addRow({"AMR.1001", "Amortisör ön sağ", 2.0, 1234.56, 5.0, 0.0, 0.0, 0.0, 2469.12});
    TRaporBaglama b;
    b.veriler.insert("frxSiparis", ust.finish());
    b.veriler.insert("frxSiparisDetay", satirlar.finish());
    // tirnakla turns plain text into a quoted string expression; AmountInWords spells 2629.49 as
    // the YALNIZ text checked below.
    b.degiskenler.insert("YaziIle", TRapor::tirnakla("YALNIZ : " + AmountInWords(0, 2629.49)));
    b.degiskenler.insert("KdvOrani", TRapor::tirnakla("%18")); // the rate the lines carry
    return b;
}

TEST_F(RaporPdf, InvoiceWithTotalsBlockAtTheBottom)
{
    const QString pdf = yol("fatura.pdf");
    ASSERT_EQ(raporPdf(QStringLiteral("FaturaReport"), faturaBaglama(), pdf), 1);
    const QString m = pdfMetni(pdf);

    EXPECT_TRUE(m.contains("Güneş Oto Yedek Parça Ltd. Şti."));
    EXPECT_PRED2(icerir, satir(m, "Belge No"), "F00000000000042");
    EXPECT_PRED2(icerir, satir(m, "Tarih :"), "10.03.2023");
    // The quantity prints as 2 with no decimals, while the discounts and amounts carry two
    // decimals.
    EXPECT_EQ(satir(m, "AMR.1001"), "AMR.1001 2 Amortisör ön sağ 5,00 0,00 0,00 1.234,56 0,00 2.469,12");
    EXPECT_PRED2(icerir, satir(m, "BRÜT TOPLAM"), "BRÜT TOPLAM 2.469,12");
    EXPECT_PRED2(icerir, satir(m, "SATIR İSKONTO"), "123,46");
    EXPECT_PRED2(icerir, satir(m, "İSKONTO %5,00"), "117,28");
    EXPECT_EQ(satir(m, "K.D.V."), "K.D.V. %18 401,11");
    EXPECT_EQ(satir(m, "GENEL TOPLAM"), "GENEL TOPLAM 2.629,49");
    EXPECT_TRUE(m.contains("YALNIZ : İKİBİNALTIYÜZYİRMİDOKUZ.TL / KIRKDOKUZ.KR"));
    EXPECT_PRED2(icerir, satir(m, "Sayfa 1 / 1"), "P09-FROI");

    // The totals stand right above the page footer, not under the single line.
    TRapor r(QStringLiteral("FaturaReport"));
    r.bagla(faturaBaglama());
    const THazirRapor h = r.hazirla();
    for (const TRaporOgesi &o : h.sayfalar[0].ogeler)
        if (o.metin == "GENEL TOPLAM")
            EXPECT_NEAR(o.kutu.bottom(), 297 - 10 - 7, 2.5);
}

// Two receipt rows; last() puts the cursor on the second, and the receipt layouts print only the
// current row, so the first row's values must not appear.
TRecordSet makbuzlar()
{
    TRecordSet::Builder b({"ISLEMTARIHI", "BANKAADI", "TAKSITSAYISI", "KARTUZERINDEKIISIM", "ONAYKODU", "ISLEMNO",
                           "KOMISYONLUTUTAR", "CARI_KOD", "CARI_ISIM", "KARTNO", "TUTAR", "IPADRES", "ADRES", "TEL1"});
    b.addRow({QDateTime(QDate(2023, 3, 1), QTime(9, 15)), "Akbank (Axess)", 1, "ALİ VELİ", "111111", "İŞ-1", 100.0,
              "120.01.009", "Başka Cari", "4355 **** **** 1111", 100.0, "10.0.0.9", "Adres", "0000"});
    b.addRow({QDateTime(QDate(2023, 3, 2), QTime(14, 5)), "Garanti (Bonus)", 3, "ŞÜKRÜ ÖZGÜR IŞIK", "654321", "İŞ-2",
              1271.6, "120.01.001", "Güneş Oto Yedek Parça", "5400 **** **** 4242", 1234.56, "10.0.0.5",
              "Atatürk Cad. No: 5 Karşıyaka / İZMİR", "0232 111 22 33"});
    TRecordSet rs = b.finish();
    rs.last(); // the row the user stands on
    return rs;
}

TEST_F(RaporPdf, CardReceiptPrintsTheCurrentRowOnA5Landscape)
{
    TRaporBaglama bag;
    bag.veriler.insert("frxMakbuz", makbuzlar());
    const QString pdf = yol("makbuz.pdf");
    ASSERT_EQ(raporPdf(QStringLiteral("Makbuz"), bag, pdf), 1);
    const QString m = pdfMetni(pdf);

    // A5 landscape is 595 points wide and about 420 high; the pattern allows the fractional part
    // that pdfinfo prints.
    EXPECT_TRUE(araclaCalistir("pdfinfo", pdf).contains(QRegularExpression("Page size: +595[.0-9]* x 4[12][0-9][.0-9]* pts \\(A5\\)")));
    EXPECT_TRUE(m.contains("Kredi Kartı Makbuzu"));
    EXPECT_PRED2(icerir, satir(m, "TARİH"), ": 02.03.2023 14:05");
    EXPECT_PRED2(icerir, satir(m, "TARİH"), "İŞLEM NO : İŞ-2");
    EXPECT_EQ(satir(m, "CARİ ÜNVAN"), "CARİ ÜNVAN : Güneş Oto Yedek Parça");
    EXPECT_EQ(satir(m, "TUTAR"), "TUTAR : 1.234,56 TL PROVİZYON NO : 654321");
    EXPECT_FALSE(m.contains("Başka Cari"));

    // The sentence is wrapped on paper; in one piece it reads as the product words it.
    TRapor r(QStringLiteral("Makbuz"));
    r.bagla(bag);
    EXPECT_TRUE(r.hazirla().sayfaMetni(0).contains(
        "Bu işlem ile 1.234,56 TL lik tutar 3 Taksit ile ilgili cari tarafından 10.0.0.5 Ip Adresinden Bağlanılarak "));
}

TEST_F(RaporPdf, ConsentForm)
{
    TRaporBaglama bag;
    bag.veriler.insert("frxMakbuz", makbuzlar());
    bag.degiskenler.insert("FirmaUnvan", "'LINDQAR OTOMOTİV'");
    const QString pdf = yol("muafakat.pdf");
    ASSERT_EQ(raporPdf(QStringLiteral("PosBelge"), bag, pdf), 1);
    const QString m = pdfMetni(pdf);

    EXPECT_TRUE(m.contains("(MUAFAKATNAME)"));
    EXPECT_TRUE(m.contains("KREDİ KARTI İLE ÖDEME BİLDİRİMİ"));
    EXPECT_EQ(satir(m, "K.KART SAHİBİ"), "K.KART SAHİBİ : ŞÜKRÜ ÖZGÜR IŞIK");
    // The consent form prints KOMISYONLUTUTAR, 1271.6 as 1.271,60, while the receipt prints TUTAR.
    EXPECT_EQ(satir(m, "TUTAR"), "TUTAR : 1.271,60 TL");
    EXPECT_EQ(satir(m, "ADRES"), "ADRES : Atatürk Cad. No: 5 Karşıyaka / İZMİR");
    // simplified() joins the wrapped lines of the paragraph, so FirmaUnvan can be checked inside
    // its sentence.
    EXPECT_TRUE(m.simplified().contains("kabul ve beyan ederim. Bu tahsilat nedeniyle LINDQAR OTOMOTİV firmasını"));
    EXPECT_EQ(satir(m, "Kart Sahibi"), "Kart Sahibi Kredi Kartı Çeken Firma Kaşe İmza");
}

TEST_F(RaporPdf, UnwritablePathThrows)
{
    // The directory yok does not exist inside the temporary directory, so opening the file fails
    // and raporPdf throws std::runtime_error.
    EXPECT_THROW(raporPdf(QStringLiteral("OncekiSeneHareket"), ekstreBaglama(1), yol("yok/yok.pdf")), std::runtime_error);
}

// Every object of every layout stays inside the margins, on its own paper and on the other one.
TEST(RaporYerlesim, ObjectsStayInsideTheMargins)
{
    struct Durum { const char *ad; TRaporBaglama bag; };
    TRaporBaglama makbuz;
    makbuz.veriler.insert("frxMakbuz", makbuzlar());
    // YaslandirmaReport gets an empty binding and is laid out with no data; every layout is tried
    // on both A4 and A5 with 10 mm margins, keeping its own orientation.
    const Durum durumlar[] = {{"OncekiSeneHareket", ekstreBaglama(80)}, {"YaslandirmaReport", {}},
                              {"FaturaReport", faturaBaglama()}, {"Makbuz", makbuz}, {"PosBelge", makbuz}};
    for (const Durum &d : durumlar) {
        for (const auto boyut : {QPageSize::A4, QPageSize::A5}) {
            TRapor r(QString::fromLatin1(d.ad));
            r.bagla(d.bag);
            r.setSayfaDuzeni(QPageLayout(QPageSize(boyut), r.sayfaDuzeni().orientation(), QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
            const THazirRapor h = r.hazirla();
            ASSERT_GE(h.sayfaSayisi(), 1) << d.ad;
            for (int s = 0; s < h.sayfaSayisi(); ++s) {
                // The allowed area is the paper less 10 mm on each side, widened by 0.01 mm so
                // that rounding in the layout does not count as overflow.
                const QRectF alan = QRectF(QPointF(0, 0), h.sayfalar[s].kagit).adjusted(10 - 0.01, 10 - 0.01, -10 + 0.01, -10 + 0.01);
                for (const TRaporOgesi &o : h.sayfalar[s].ogeler)
                    EXPECT_TRUE(o.kutu.left() >= alan.left() && o.kutu.right() <= alan.right() && o.kutu.top() >= alan.top()
                                && o.kutu.bottom() <= alan.bottom())
                        << d.ad << " page " << s + 1 << ": " << o.metin.toStdString();
            }
        }
    }
}

// A small layout of the test's own for the expression rules.
const char *kDeneme = R"({
  "ad": "Deneme", "kagit": "A4", "kenar": 10,
  "veriKumeleri": ["liste"],
  "degiskenler": {"Metin": "", "Tutar": "", "Varsayilan": "'ilk değer'"},
  "bantlar": [
    {"tur": "raporBasligi", "yukseklik": 30, "nesneler": [
      {"x": 0, "y": 0, "en": 190, "boy": 5, "metin": "<[Metin]>"},
      {"x": 0, "y": 5, "en": 190, "boy": 5, "metin": "[Tutar]", "bicim": "%2.2n"},
      {"x": 0, "y": 10, "en": 190, "boy": 5, "metin": "[Varsayilan] [Tutar|###,##0.00] [COUNT(liste)]"},
      {"x": 0, "y": 15, "en": 20, "boy": 5, "metin": "Çok uzun bir açıklama metni kesilir"},
      {"x": 40, "y": 15, "en": 20, "boy": 5, "metin": "Çok uzun bir açıklama metni sarılır", "tasma": "sar"}
    ]},
    {"tur": "veri", "yukseklik": 5, "nesneler": [
      {"x": 0, "y": 0, "en": 50, "boy": 5, "metin": "[liste.\"AD\"]: [TUTAR|%2.2n]"}
    ]},
    {"tur": "altlik", "yukseklik": 5, "nesneler": [
      {"x": 0, "y": 0, "en": 50, "boy": 5, "metin": "Toplam [SUM(TUTAR)]", "bicim": "%2.2n"}
    ]}
  ]
})";

// Two rows that sum to 1234.56, which the footer's SUM prints as 1.234,56.
TRecordSet liste()
{
    TRecordSet::Builder b({"AD", "TUTAR"});
    b.addRow({"bir", 1000.5});
    b.addRow({"iki", 234.06});
    return b.finish();
}

TEST(RaporIfade, VariablesFieldsSumsAndFormats)
{
    struct Durum { QString metin, tutar; QStringList beklenen; };
    // In each case the first three page texts are the three title objects: '' inside a quoted
    // string is one quote and brackets inside it stay literal, a quoted formatted text is printed
    // unchanged, and the unquoted -150 is formatted.
    const Durum durumlar[] = {
        {"'O''Neil [x]'", "1234.5", {"<O'Neil [x]>", "1.234,50", "ilk değer 1.234,50 2"}},
        {"'ABC'", "'1.234,56'", {"<ABC>", "1.234,56", "ilk değer 1.234,56 2"}},
        {"''", "-150", {"<>", "-150,00", "ilk değer -150,00 2"}},
        {"'x'", "'tutar yok'", {"<x>", "tutar yok", "ilk değer tutar yok 2"}},
    };
    for (const Durum &d : durumlar) {
        TRapor r = TRapor::tasarimdan(kDeneme);
        r.veriBagla("LISTE", liste()); // names without regard to case
        // 'metin' still reaches the variable Metin, because the name is matched without regard to
        // case.
        r.degiskenAyarla("metin", d.metin);
        r.degiskenAyarla("Tutar", d.tutar);
        // Entries 0 to 2 are the title texts and entries 5 to 7 are the two data rows and the
        // footer; the two long texts between them are not compared here.
        const QStringList satirlar = r.hazirla().sayfaMetni(0).split('\n');
        ASSERT_GE(satirlar.size(), 8) << d.metin.toStdString();
        EXPECT_EQ(satirlar.mid(0, 3), d.beklenen) << d.metin.toStdString();
        // SUM(TUTAR) is 1000.5 + 234.06 = 1234.56, printed as 1.234,56 through the object's %2.2n
        // format.
        EXPECT_EQ(satirlar.mid(5, 3), (QStringList{"bir: 1.000,50", "iki: 234,06", "Toplam 1.234,56"}));
    }
}

TEST(RaporIfade, LongTextIsNeverCut)
{
    // A number slightly too wide, a text far too wide, one word wider than its box, and a text
    // that wraps by design.
    const THazirRapor h = TRapor::tasarimdan(R"({
      "ad": "Tasma", "kagit": "A4", "kenar": 10,
      "bantlar": [{"tur": "raporBasligi", "yukseklik": 10, "nesneler": [
        {"x": 0, "y": 0, "en": 22, "boy": 5, "metin": "LQF000000000020", "punto": 7.5},
        {"x": 30, "y": 0, "en": 20, "boy": 5, "metin": "Çok uzun bir açıklama metni kesilmez"},
        {"x": 60, "y": 0, "en": 10, "boy": 5, "metin": "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"},
        {"x": 80, "y": 0, "en": 20, "boy": 5, "metin": "Çok uzun bir açıklama metni sarılır", "tasma": "sar"}
      ]}]})").hazirla();
    // Items are keyed by their full text, so finding exactly four entries also shows that no text
    // was split into pieces or cut.
    QHash<QString, const TRaporOgesi *> ogeler;
    for (const TRaporOgesi &o : h.sayfalar[0].ogeler)
        ogeler.insert(o.metin, &o);
    ASSERT_EQ(ogeler.size(), 4) << h.sayfaMetni(0).toStdString();
    const TRaporOgesi *numara = ogeler.value("LQF000000000020");
    const TRaporOgesi *uzun = ogeler.value("Çok uzun bir açıklama metni kesilmez");
    const TRaporOgesi *kelime = ogeler.value("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    const TRaporOgesi *sar = ogeler.value("Çok uzun bir açıklama metni sarılır");
    ASSERT_TRUE(numara && uzun && kelime && sar);
    EXPECT_FALSE(numara->sar); // one line, a little smaller
    EXPECT_LT(numara->punto, 7.5);
    EXPECT_GE(numara->punto, 4);
    EXPECT_TRUE(uzun->sar); // wrapped at the smallest size; the band grew
    EXPECT_EQ(uzun->punto, 4);
    EXPECT_GT(uzun->kutu.height(), 5);
    // Only the word without spaces gets herYerden set.
    EXPECT_FALSE(uzun->herYerden);
    EXPECT_TRUE(kelime->herYerden);
    // A text marked to wrap keeps its 9 point size and grows taller instead of shrinking.
    EXPECT_EQ(sar->punto, 9);
    EXPECT_GT(sar->kutu.height(), 9); // several lines: the object grew
}

TEST(RaporIfade, BindingErrorsAreReported)
{
    TRapor r = TRapor::tasarimdan(kDeneme);
    // Data set and variable names must exist in the layout, so frxListe and Tutari are rejected at
    // once.
    EXPECT_THROW(r.veriBagla("frxListe", liste()), std::invalid_argument);
    EXPECT_THROW(r.degiskenAyarla("Tutari", "1"), std::invalid_argument);
    TRecordSet::Builder b({"AD"});
    b.addRow({"bir"});
    r.veriBagla("liste", b.finish());
    // A missing field is found only when the report is prepared, not when the data is bound.
    EXPECT_THROW(r.hazirla(), std::invalid_argument); // TUTAR missing
    EXPECT_THROW(TRapor("YokBoyleRapor"), std::invalid_argument);
    // Faulty designs are rejected when they are parsed, before anything is prepared.
    EXPECT_THROW(TRapor::tasarimdan(R"({"bantlar": [{"tur": "veri", "nesneler": []}]})"), std::invalid_argument);
    EXPECT_THROW(TRapor::tasarimdan(R"({"veriKumeleri": ["a"], "bantlar": [{"tur": "raporBasligi",
        "nesneler": [{"metin": "[b.X]"}]}]})"), std::invalid_argument);
}

TEST(RaporIfade, PageSetupLaysTheReportOutAgain)
{
    TRapor r(QStringLiteral("OncekiSeneHareket"));
    r.bagla(ekstreBaglama(80));
    EXPECT_EQ(r.hazirla().sayfaSayisi(), 2);
    // Landscape A4 with 15 mm margins leaves less height on each page, so the 80 rows need three
    // pages, and the footer's page total follows.
    r.setSayfaDuzeni(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15)));
    const THazirRapor h = r.hazirla();
    EXPECT_EQ(h.sayfaSayisi(), 3);
    // Landscape makes the paper 297 mm wide.
    EXPECT_NEAR(h.sayfalar[0].kagit.width(), 297, 0.5);
    EXPECT_TRUE(h.sayfaMetni(2).contains("Sayfa 3 / 3"));
}

// ----------------------------------------------------------------------------------------------

TEST(RaporOnizleme, PreviewGoesThroughTheInteraction)
{
    // With a recorder installed, raporOnizle hands the report to the interaction instead of
    // opening a window, so the test can inspect it.
    TKayitliEtkilesim e;
    raporOnizle(QStringLiteral("OncekiSeneHareket"), ekstreBaglama(3));
    ASSERT_EQ(e.raporlar.size(), 1);
    EXPECT_EQ(e.son()->metin, "OncekiSeneHareket");
    // The variable lookup ignores case, and the value keeps its quotes as expression text.
    EXPECT_EQ(e.raporlar[0]->degisken("cariKod"), "'120.01.001'");
    EXPECT_EQ(e.raporlar[0]->hazirla().sayfaSayisi(), 1);
}

TEST(RaporOnizleme, ButtonsNavigationZoomPrintAndPdf)
{
    TKayitliEtkilesim e;
    QTemporaryDir dizin;
    TRapor r(QStringLiteral("OncekiSeneHareket"));
    r.bagla(ekstreBaglama(80));
    // The preview works on r; the recorder e answers its file and printer dialogs.
    TfrmRaporOnizleme frm(r);
    frm.show();

    // The statement asks for no find button; the receipt does.
    EXPECT_TRUE(frm.findChild<QAction *>("btnYazdir"));
    EXPECT_TRUE(frm.findChild<QAction *>("btnSayfaAyari"));
    EXPECT_FALSE(frm.findChild<QAction *>("btnBul"));
    {
        TRaporBaglama b;
        b.veriler.insert("frxMakbuz", makbuzlar());
        TRapor m(QStringLiteral("Makbuz"));
        m.bagla(b);
        TfrmRaporOnizleme makbuz(m);
        EXPECT_TRUE(makbuz.findChild<QAction *>("btnBul"));
        // bul finds text on the receipt's page, here the provision number.
        EXPECT_TRUE(makbuz.bul("654321"));
        EXPECT_FALSE(makbuz.bul("bulunmayan"));
    }

    EXPECT_EQ(frm.sayfa(), 0);
    frm.btnSonrakiClick();
    EXPECT_EQ(frm.sayfa(), 1);
    frm.btnSonrakiClick();
    // Next on the last page stays there.
    EXPECT_EQ(frm.sayfa(), 1);
    frm.btnIlkClick();
    EXPECT_EQ(frm.sayfa(), 0);
    // The keyboard pages too, from wherever the focus is.
    QApplication::setActiveWindow(&frm);
    // Keys go to the focused widget when there is one, as the keyboard would send them; PageDown
    // moves one page and Ctrl+Home goes to the first.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &frm, Qt::Key_PageDown);
    EXPECT_EQ(frm.sayfa(), 1);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &frm, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(frm.sayfa(), 0);
    // Finding text moves to the page that holds it: T00000079 is the last row, on page 2 (index
    // 1).
    EXPECT_TRUE(frm.bul("T00000079"));
    EXPECT_EQ(frm.sayfa(), 1);

    frm.yakinlikAyarla(TfrmRaporOnizleme::Yakinlik::Oran, 100);
    EXPECT_EQ(frm.yakinlikYuzdesi(), 100);
    // Zoom moves in steps of 25 points: 100 goes to 125, then two steps out reach 75.
    frm.btnYakinlastirClick();
    EXPECT_EQ(frm.yakinlikYuzdesi(), 125);
    frm.btnUzaklastirClick();
    frm.btnUzaklastirClick();
    EXPECT_EQ(frm.yakinlikYuzdesi(), 75);

    // PDF through the save dialog; a name without suffix gets ".pdf".
    e.dosyaSec({dizin.filePath("ekstre")});
    frm.btnPdfClick();
    // kaydetmeler records the file name offered in the dialog, which is the report title plus
    // .pdf.
    EXPECT_EQ(e.kaydetmeler(), QStringList{"Cari Hesap Ekstresi.pdf"});
    EXPECT_TRUE(pdfMetni(dizin.filePath("ekstre.pdf")).contains("Sayfa 2 / 2"));
    frm.btnPdfClick(); // cancelled: nothing happens
    EXPECT_TRUE(e.mesajlar().isEmpty());

    // Print: cancelled, then accepted on a printer that writes a PDF.
    frm.btnYazdirClick();
    ASSERT_EQ(e.son()->tur, TKayitliEtkilesim::Tur::Yazici);
    // With no printer file set, the recorder answers the print dialog with cancel; setting
    // yaziciPdf makes it accept and print to that file.
    EXPECT_FALSE(e.son()->cevap);
    e.yaziciPdf = dizin.filePath("yazici.pdf");
    frm.btnYazdirClick();
    EXPECT_EQ(e.son()->metin, "2"); // the dialog is offered both pages
    const QString yazilan = pdfMetni(e.yaziciPdf);
    EXPECT_TRUE(yazilan.contains("Sayfa 1 / 2"));
    EXPECT_TRUE(yazilan.contains("Sayfa 2 / 2"));

    // Page setup lays it out again and keeps the user on a page that exists.
    frm.btnSonClick();
    frm.sayfaDuzeniUygula(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
    // A5 has A4's proportions: the statement shrinks as a whole and keeps its pages.
    EXPECT_EQ(frm.hazir().sayfaSayisi(), 2);
    EXPECT_NEAR(frm.hazir().sayfalar[0].kagit.width(), 148, 0.5);
    EXPECT_EQ(frm.sayfa(), 1);
}

} // namespace
