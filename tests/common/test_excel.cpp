// The spreadsheet export, read back by readers that share no code with it: python3-xlrd for
// .xls, xlsx2csv and the package's own XML for .xlsx.
#include "common/ExcelAktarim.h"
#include "common/KayitliEtkilesim.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Tur = TExcelAktarim::Tur;

// Every sheet as [{"ad", "satir", "hucreler": [[kind, value, format, bold], ...]}]; kind is
// "bos", "metin", "sayi", "tarih" (value as ISO text) or "mantik". At most `sinir` rows per
// sheet, and the last one.
const char *XlsOkuyucu = R"PY(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
lim = int(sys.argv[2])
out = []
for sh in b.sheets():
    rows = list(range(min(sh.nrows, lim))) + ([sh.nrows - 1] if sh.nrows > lim else [])
    hucreler = []
    for r in rows:
        row = []
        for c in range(sh.ncols):
            x = sh.cell(r, c)
            if x.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                row.append(["bos", "", "", False]); continue
            xf = b.xf_list[x.xf_index]
            fmt = b.format_map[xf.format_key].format_str
            kind = {1: "metin", 2: "sayi", 3: "tarih", 4: "mantik"}[x.ctype]
            v = x.value
            if x.ctype == xlrd.XL_CELL_DATE:
                v = xlrd.xldate.xldate_as_datetime(v, b.datemode).isoformat()
            row.append([kind, v, fmt, bool(b.font_list[xf.font_index].bold)])
        hucreler.append(row)
    out.append({"ad": sh.name, "satir": sh.nrows, "hucreler": hucreler})
print(json.dumps(out, ensure_ascii=False))
)PY";

// The same from the parts of an .xlsx package.
const char *XlsxOkuyucu = R"PY(
import sys, json, re, zipfile, datetime
import xml.etree.ElementTree as ET
ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}
z = zipfile.ZipFile(sys.argv[1])
lim = int(sys.argv[2])
st = ET.fromstring(z.read("xl/styles.xml"))
fmts = {0: "General", 1: "0", 2: "0.00", 3: "#,##0", 4: "#,##0.00", 14: "m/d/yy", 20: "h:mm", 21: "h:mm:ss", 22: "m/d/yy h:mm"}
for f in st.iterfind("m:numFmts/m:numFmt", ns):
    fmts[int(f.get("numFmtId"))] = f.get("formatCode")
fonts = [f.find("m:b", ns) is not None for f in st.iterfind("m:fonts/m:font", ns)]
xfs = [(int(x.get("numFmtId", 0)), int(x.get("fontId", 0))) for x in st.iterfind("m:cellXfs/m:xf", ns)]
def tarih(f):
    f = re.sub(r'"[^"]*"|\\.', "", f)
    return f != "General" and "0" not in f and "#" not in f and re.search("[dmyhs]", f, re.I) is not None
wb = ET.fromstring(z.read("xl/workbook.xml"))
rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
hedef = {r.get("Id"): r.get("Target") for r in rels}
def kolon(ref):
    n = 0
    for ch in re.match("[A-Z]+", ref).group(0):
        n = n * 26 + ord(ch) - 64
    return n - 1
out = []
for s in wb.iterfind("m:sheets/m:sheet", ns):
    sh = ET.fromstring(z.read("xl/" + hedef[s.get("{%s}id" % ns["r"])]))
    satirlar = sh.findall("m:sheetData/m:row", ns)
    n = int(satirlar[-1].get("r")) if satirlar else 0
    secilen = list(range(min(n, lim))) + ([n - 1] if n > lim else [])
    harita = {int(r.get("r")) - 1: r for r in satirlar}
    ncols = 1 + max([kolon(c.get("r")) for r in satirlar for c in r] + [-1])
    hucreler = []
    for i in secilen:
        row = [["bos", "", "", False] for _ in range(ncols)]
        for c in (harita[i] if i in harita else []):
            fid, font = xfs[int(c.get("s", 0))]
            fmt = fmts.get(fid, "?")
            t = c.get("t", "n")
            if t == "inlineStr":
                kind, v = "metin", "".join(x.text or "" for x in c.iter("{%s}t" % ns["m"]))
            elif t == "b":
                kind, v = "mantik", int(c.find("m:v", ns).text)
            else:
                v = float(c.find("m:v", ns).text)
                kind = "sayi"
                if tarih(fmt):
                    kind = "tarih"
                    v = datetime.datetime(1899, 12, 30) + datetime.timedelta(seconds=round(v * 86400))
                    v = v.isoformat() if v.year > 1899 else v.time().isoformat()
            row[kolon(c.get("r"))] = [kind, v, fmt, fonts[font]]
        hucreler.append(row)
    out.append({"ad": s.get("name"), "satir": n, "hucreler": hucreler})
print(json.dumps(out, ensure_ascii=False))
)PY";

// Waits up to 300,000 ms; a timeout, a crash or a non-zero exit records a test failure with the
// program's error output and returns an empty string.
QString calistir(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QJsonArray oku(const QString &yol, Tur tur, int sinir = 1000)
{
    // The Debian interpreter, where python3-xlrd is installed (not one a PATH may put first).
    static const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                     : QStringLiteral("python3");
    // The reader script goes in with -c, and the path and row limit follow as its sys.argv[1] and
    // sys.argv[2]; failed or empty output parses to an empty array, which the callers' size checks
    // catch.
    const QString cikti = calistir(python,
        {QStringLiteral("-c"), QString::fromUtf8(tur == Tur::Xls ? XlsOkuyucu : XlsxOkuyucu), yol, QString::number(sinir)});
    return QJsonDocument::fromJson(cikti.toUtf8()).array();
}

QStringList dosyalar(const QTemporaryDir &klasor)
{
    // Hidden entries are listed too, so a leftover temporary file shows up whatever its name.
    return QDir(klasor.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// With the defaults, the column has no display format, no footer and is visible.
TGridColumn kolon(const QString &alan, const QString &baslik, const QString &bicim = QString(),
                  TFooterKind alt = TFooterKind::None, bool gorunur = true)
{
    TGridColumn c;
    c.field = alan;
    c.caption = baslik;
    c.format = bicim;
    c.footer = alt;
    c.visible = gorunur;
    return c;
}

// Each of the six Turkish-specific letters, in upper and lower case.
const QString Turkce = QStringLiteral("ĞÜŞİÖÇ ğüşıöç");

// Three products, a hidden column, footers, and stock rows as the detail level of two of them.
struct TOrnekListe
{
    TGridModel model;
    TRecordSet stoklar;
    TExcelDetay detay;

    TOrnekListe()
    {
        // Column 2 is hidden and must not appear in the export; column 3 has a sum footer, column
        // 5 a count footer, and columns 6 and 7 hold dates.
        QVector<TGridColumn> kolonlar{
            kolon(QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu")),
            kolon(QStringLiteral("STOK_ADI"), QStringLiteral("Ürün Adı")),
            kolon(QStringLiteral("GIZLI"), QStringLiteral("Gizli"), QString(), TFooterKind::None, false),
            kolon(QStringLiteral("LISTE_FIAT"), QStringLiteral("Liste Fiyatı "), QStringLiteral(",0.00;-,0.00"), TFooterKind::Sum),
            kolon(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), QStringLiteral(",0.00 TL;-,0.00 TL")),
            kolon(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), QStringLiteral("###,##0"), TFooterKind::Count),
            kolon(QStringLiteral("TARIH"), QStringLiteral("Tarih")),
            kolon(QStringLiteral("ZAMAN"), QStringLiteral("Saat"), QStringLiteral("hh:nn:ss")),
        };
        // The caption of the sum footer, which the export carries into the footer cell's number
        // format.
        kolonlar[3].footerCaption = QStringLiteral("Toplam");
        model.setColumns(kolonlar);
        const QDateTime gun(QDate(2024, 3, 15), QTime(0, 0));
        // Three records of eight values each, flattened row by row in field order; S002 has no
        // time, and S003 has no name, amount, date or time, so those cells must come out empty.
        model.setRecordSet(TRecordSet(
            {QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"), QStringLiteral("GIZLI"), QStringLiteral("LISTE_FIAT"),
             QStringLiteral("TUTAR"), QStringLiteral("MIKTAR"), QStringLiteral("TARIH"), QStringLiteral("ZAMAN")},
            {QStringLiteral("S001"), Turkce, QStringLiteral("gizli1"), 1234.5, -12.25, 7, gun, QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)),
             QStringLiteral("S002"), QStringLiteral("Fren Balatası"), QStringLiteral("gizli2"), -5.0, 1e6, 1500,
             QDateTime(QDate(2024, 12, 31), QTime(8, 15)), QVariant(),
             QStringLiteral("S003"), QString(), QStringLiteral("gizli3"), 0.125, QVariant(), 3, QVariant(), QVariant()}));
        // Two stock rows for S001, one for S003 and none for S002; S001's two rows are not next to
        // each other.
        stoklar = TRecordSet({QStringLiteral("STOK_KODU"), QStringLiteral("DEPO"), QStringLiteral("MIKTAR")},
                             {QStringLiteral("S001"), QStringLiteral("Merkez"), 2, QStringLiteral("S003"), QStringLiteral("İzmir"), 4.5,
                              QStringLiteral("S001"), QStringLiteral("Ankara"), 5});
        // Detail rows are matched to a master record by equal STOK_KODU values in the two record
        // sets; the detail level sums its MIKTAR column.
        detay = TExcelAktarim::detayBagla(
            {kolon(QStringLiteral("DEPO"), QStringLiteral("Depo")),
             kolon(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), QStringLiteral(",0.00"), TFooterKind::Sum)},
            model.recordSet(), QStringLiteral("STOK_KODU"), stoklar, QStringLiteral("STOK_KODU"));
    }
};

// A leading comma means thousands grouping, printf-style forms give their number of decimals, and
// text after a number is quoted.
TEST(ExcelAktarim, DisplayFormatsBecomeSpreadsheetFormats)
{
    const struct
    {
        const char16_t *urun, *excel;
    } ornekler[] = {
        {u"", u""},
        {u",0.00;-,0.00", u"#,##0.00;-#,##0.00"},
        {u",0.00 TL;-,0.00 TL", u"#,##0.00 \"TL\";-#,##0.00 \"TL\""},
        {u"###,##0.00", u"#,##0.00"},
        {u"###,##0", u"#,##0"},
        {u",0.;-,0.", u"#,##0;-#,##0"},
        {u"#,###.##", u"#,##0.00"},
        {u"##.0000", u"0.0000"},
        {u"0.00", u"0.00"},
        {u"%2.2n", u"#,##0.00"},
        {u"%.3f", u"0.000"},
        {u"%d", u"0"},
        {u"%.2f TL", u"0.00 \"TL\""},
        {u"0.00;;\"Yok\"", u"0.00;-0.00;\"Yok\""}, // empty negative section: the positive with a minus
        {u"'Toplam: '#,##0", u"\"Toplam:\" #,##0"},
    };
    // For example, ",0.00 TL" keeps grouping and two decimals and quotes the suffix, giving
    // "#,##0.00 \"TL\"" in both sections.
    for (const auto &o : ornekler)
        EXPECT_EQ(TExcelAktarim::sayiBicimi(QString::fromUtf16(o.urun)), QString::fromUtf16(o.excel)) << QString::fromUtf16(o.urun).toStdString();

    const struct
    {
        const char16_t *urun, *excel;
    } tarihler[] = {
        {u"dd.mm.yyyy", u"dd.mm.yyyy"},
        {u"hh:nn:ss", u"hh:mm:ss"},
        {u"dd.mm.yyyy hh:nn", u"dd.mm.yyyy hh:mm"},
        {u"d mmmm yyyy dddd", u"d mmmm yyyy dddd"},
        {u"hh:nn:ss.zzz", u"hh:mm:ss.000"},
    };
    // Every form must be recognised as a date; "nn" for minutes becomes "mm" and "zzz" for
    // milliseconds becomes "000".
    for (const auto &o : tarihler) {
        EXPECT_TRUE(TExcelAktarim::tarihResmi(QString::fromUtf16(o.urun)));
        EXPECT_EQ(TExcelAktarim::tarihBicimi(QString::fromUtf16(o.urun)), QString::fromUtf16(o.excel));
    }
}

// The whole grid in both forms: captions of the visible columns, numbers and dates with their
// formats, Turkish text, the detail level under its master rows, the footer row.
TEST(ExcelAktarim, GridRoundTripsThroughIndependentReaders)
{
    TOrnekListe liste;
    const QString tl = QStringLiteral("#,##0.00 \"TL\";-#,##0.00 \"TL\"");
    const QString tutar = QStringLiteral("#,##0.00;-#,##0.00");
    // Positions count visible columns only, so LISTE_FIAT is column 2; the footer sum 1234.5 − 5.0
    // + 0.125 = 1229.625 carries "Toplam" quoted into both sections, and S002's date with a time
    // of day gets a format with hours while S001's midnight date gets the date alone.
    const struct
    {
        int satir, kolon;
        const char *tur;
        QVariant deger;
        QString bicim;
        // Only captions and footer cells are bold.
        bool kalin = false;
    } beklenen[] = {
        {0, 0, "metin", QStringLiteral("Stok Kodu"), QStringLiteral("General"), true},
        {0, 1, "metin", QStringLiteral("Ürün Adı"), QStringLiteral("General"), true},
        {0, 2, "metin", QStringLiteral("Liste Fiyatı "), QStringLiteral("General"), true}, // hidden column left out
        {0, 6, "metin", QStringLiteral("Saat"), QStringLiteral("General"), true},
        {1, 0, "metin", QStringLiteral("S001"), QStringLiteral("General")},
        {1, 1, "metin", Turkce, QStringLiteral("General")},
        {1, 2, "sayi", 1234.5, tutar},
        {1, 3, "sayi", -12.25, tl},
        {1, 4, "sayi", 7, QStringLiteral("#,##0")},
        {1, 5, "tarih", QStringLiteral("2024-03-15T00:00:00"), QStringLiteral("dd.mm.yyyy")},
        {1, 6, "tarih", QStringLiteral("2024-03-15T14:30:05"), QStringLiteral("hh:mm:ss")},
        // Detail level of S001: heading, two rows and their sum, one column to the right.
        {2, 0, "bos", QString(), QString()},
        {2, 1, "metin", QStringLiteral("Depo"), QStringLiteral("General"), true},
        {2, 2, "metin", QStringLiteral("Miktar"), QStringLiteral("General"), true},
        {3, 1, "metin", QStringLiteral("Merkez"), QStringLiteral("General")},
        {3, 2, "sayi", 2, QStringLiteral("#,##0.00")},
        {4, 1, "metin", QStringLiteral("Ankara"), QStringLiteral("General")},
        {5, 2, "sayi", 7, QStringLiteral("#,##0.00"), true},
        // S002 has no detail rows.
        {6, 0, "metin", QStringLiteral("S002"), QStringLiteral("General")},
        {6, 2, "sayi", -5.0, tutar},
        {6, 3, "sayi", 1e6, tl},
        {6, 5, "tarih", QStringLiteral("2024-12-31T08:15:00"), QStringLiteral("dd.mm.yyyy hh:mm:ss")},
        {6, 6, "bos", QString(), QString()},
        {7, 1, "bos", QString(), QString()},
        {8, 1, "metin", QStringLiteral("Depo"), QStringLiteral("General"), true},
        {9, 1, "metin", QStringLiteral("İzmir"), QStringLiteral("General")},
        {9, 2, "sayi", 4.5, QStringLiteral("#,##0.00")},
        // Footer: the sum in the column's format with its caption, the count of rows.
        {11, 0, "bos", QString(), QString()},
        {11, 2, "sayi", 1229.625, QStringLiteral("\"Toplam\" #,##0.00;\"Toplam\" -#,##0.00"), true},
        {11, 4, "sayi", 3, QStringLiteral("General"), true},
    };

    // Both forms must give the same cells, since both readers report kind, value, format and
    // boldness in the same shape.
    for (Tur tur : {Tur::Xls, Tur::Xlsx}) {
        SCOPED_TRACE(tur == Tur::Xls ? "xls" : "xlsx");
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(tur == Tur::Xls ? QStringLiteral("liste.xls") : QStringLiteral("liste.xlsx"));
        QString hata;
        // The detail level and the error text are optional; the error text is printed when writing
        // fails.
        ASSERT_TRUE(TExcelAktarim::yaz(liste.model, yol, tur, &liste.detay, &hata)) << hata.toStdString();
        // Only the final file remains, with no temporary file beside it.
        EXPECT_EQ(dosyalar(klasor), QStringList{QFileInfo(yol).fileName()});

        const QJsonArray sayfalar = oku(yol, tur);
        ASSERT_EQ(sayfalar.size(), 1);
        const QJsonObject sayfa = sayfalar[0].toObject();
        EXPECT_EQ(sayfa[QStringLiteral("ad")].toString(), QStringLiteral("Sayfa1"));
        // Twelve rows: the heading, three masters, S001's detail heading, two rows and sum, S003's
        // detail heading, one row and sum, and the footer.
        EXPECT_EQ(sayfa[QStringLiteral("satir")].toInt(), 12);
        const QJsonArray hucreler = sayfa[QStringLiteral("hucreler")].toArray();
        // Cells are checked by position; cells not listed are left unchecked.
        for (const auto &b : beklenen) {
            const QJsonArray h = hucreler[b.satir].toArray()[b.kolon].toArray();
            const std::string yer = std::to_string(b.satir) + "," + std::to_string(b.kolon);
            EXPECT_EQ(h[0].toString().toStdString(), b.tur) << yer;
            // Empty cells are checked by kind only.
            if (QLatin1String(b.tur) == QLatin1String("bos"))
                continue;
            if (QLatin1String(b.tur) == QLatin1String("sayi")) {
                // Numbers compare as doubles, since the JSON may give 7 as 7.0.
                EXPECT_DOUBLE_EQ(h[1].toDouble(), b.deger.toDouble()) << yer;
            } else {
                EXPECT_EQ(h[1].toString(), b.deger.toString()) << yer;
            }
            EXPECT_EQ(h[2].toString(), b.bicim) << yer;
            EXPECT_EQ(h[3].toBool(), b.kalin) << yer;
        }
        // No value anywhere may come from the hidden GIZLI column.
        for (const auto &satir : hucreler)
            for (const auto &h : satir.toArray())
                EXPECT_FALSE(h.toArray()[1].toString().startsWith(QStringLiteral("gizli")));
    }
}

TEST(ExcelAktarim, Xlsx2csvReadsTheWorkbook)
{
    TOrnekListe liste;
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(QStringLiteral("liste.xlsx"));
    ASSERT_TRUE(TExcelAktarim::yaz(liste.model, yol, Tur::Xlsx, &liste.detay));
    // xlsx2csv prints one line per row, so the twelve rows give at least twelve lines.
    const QStringList satirlar = calistir(QStringLiteral("xlsx2csv"), {yol}).split(QLatin1Char('\n'));
    ASSERT_GE(satirlar.size(), 12);
    // The caption keeps its trailing space, and the hidden column is absent.
    EXPECT_EQ(satirlar[0].trimmed(), QStringLiteral("Stok Kodu,Ürün Adı,Liste Fiyatı ,Tutar,Miktar,Tarih,Saat"));
    EXPECT_TRUE(satirlar[1].startsWith(QStringLiteral("S001,") + Turkce + QLatin1Char(','))) << satirlar[1].toStdString();
    // Row 3 is Merkez's detail row, shifted one column to the right, so its first field is empty.
    EXPECT_TRUE(satirlar[3].startsWith(QStringLiteral(",Merkez,"))) << satirlar[3].toStdString();
}

// 70,000 rows do not fit one .xls sheet (65,536 rows): the rest goes on a second sheet under
// the same heading. The file is large enough for the compound file's FAT to need DIFAT sectors,
// and the shared strings run over many CONTINUE records.
TEST(ExcelAktarim, XlsContinuesOnTheNextSheet)
{
    // 70,000 rows are more than one sheet can hold, so the data has to continue on a second sheet.
    const int adet = 70000;
    const QStringList alanlar = {QStringLiteral("KOD"), QStringLiteral("AD"), QStringLiteral("A"), QStringLiteral("B"),
                                 QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("ADET"), QStringLiteral("TARIH")};
    TRecordSet::Builder b(alanlar);
    b.reserve(adet);
    // Each row mixes text with Turkish letters, fractional and negative numbers, an integer and a
    // date that cycles through 366 days.
    for (int i = 0; i < adet; ++i)
        b.addRow({QStringLiteral("K%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Ürün %1 ğış").arg(i),
                  i + 0.1, i * 1.37, -i / 3.0, i + 0.7, i, QDateTime(QDate(2024, 1, 1).addDays(i % 366), QTime(0, 0))});
    TGridModel model;
    QVector<TGridColumn> kolonlar;
    for (const QString &a : alanlar)
        kolonlar.append(kolon(a, a, a == QLatin1String("A") ? QStringLiteral(",0.00;-,0.00") : QString()));
    // ADET gets a sum footer, which goes on the last sheet.
    kolonlar[6].footer = TFooterKind::Sum;
    model.setColumns(kolonlar);
    model.setRecordSet(b.finish());

    QTemporaryDir klasor;
    const QString yol = klasor.filePath(QStringLiteral("buyuk.xls"));
    QString hata;
    ASSERT_TRUE(TExcelAktarim::yaz(model, yol, Tur::Xls, nullptr, &hata)) << hata.toStdString();
    // 109 × 128 × 512 = 7,137,280 bytes.
    EXPECT_GT(QFileInfo(yol).size(), 109LL * 128 * 512); // beyond what the header's FAT list covers

    // A limit of 2 returns rows 0 and 1 of each sheet plus its last row, so index 2 is the last
    // row.
    const QJsonArray sayfalar = oku(yol, Tur::Xls, 2);
    ASSERT_EQ(sayfalar.size(), 2);
    const QJsonObject ilk = sayfalar[0].toObject(), ikinci = sayfalar[1].toObject();
    EXPECT_EQ(ilk[QStringLiteral("ad")].toString(), QStringLiteral("Sayfa1"));
    EXPECT_EQ(ikinci[QStringLiteral("ad")].toString(), QStringLiteral("Sayfa2"));
    // The heading plus data rows 0 to 65534 make 65,536 rows.
    EXPECT_EQ(ilk[QStringLiteral("satir")].toInt(), 65536);
    // 1 + (70,000 − 65,535) + 1 = 4,467 rows.
    EXPECT_EQ(ikinci[QStringLiteral("satir")].toInt(), 1 + (adet - 65535) + 1); // heading, rows, footer

    auto hucre = [](const QJsonObject &s, int satir, int kolon) -> QJsonValue {
        return s[QStringLiteral("hucreler")].toArray()[satir].toArray()[kolon].toArray()[1];
    };
    for (const QJsonObject &s : {ilk, ikinci})
        EXPECT_EQ(hucre(s, 0, 0).toString(), QStringLiteral("KOD"));
    EXPECT_EQ(hucre(ilk, 1, 0).toString(), QStringLiteral("K000000"));
    EXPECT_EQ(hucre(ilk, 2, 1).toString(), QStringLiteral("Ürün 65534 ğış")); // the sheet's last row
    // The second sheet starts with the first row that did not fit on the first.
    EXPECT_EQ(hucre(ikinci, 1, 0).toString(), QStringLiteral("K065535"));
    EXPECT_DOUBLE_EQ(hucre(ikinci, 1, 3).toDouble(), 65535 * 1.37);
    // Row 65535 gets 2024-01-01 plus 65535 mod 366 = 21 days, which is 2024-01-22.
    EXPECT_EQ(hucre(ikinci, 1, 7).toString(), QStringLiteral("2024-01-22T00:00:00"));
    // 0 + 1 + … + 69,999 = 70,000 × 69,999 / 2 = 2,449,965,000, which is past the 32-bit int
    // range, so the expectation is computed in double.
    EXPECT_DOUBLE_EQ(hucre(ikinci, 2, 6).toDouble(), double(adet) * (adet - 1) / 2); // footer sum
}

// A test double that also records the filter list and answers with a chosen filter.
class TFiltreliEtkilesim : public TKayitliEtkilesim
{
public:
    // sunulan keeps the filter list that was offered; secilecek is the filter to report as chosen,
    // with empty meaning the first.
    QString sunulan, secilecek;
    QString dosyaKaydetFiltreli(const QString &baslik, const QString &onerilen, const QString &filtre,
                                QString *secilenFiltre) override
    {
        sunulan = filtre;
        if (secilenFiltre)
            *secilenFiltre = secilecek.isEmpty() ? filtre.section(QStringLiteral(";;"), 0, 0) : secilecek;
        // The path comes from the base class's scripted answers through dosyaKaydet, so
        // kaydetmeler counts this dialog.
        return dosyaKaydet(baslik, onerilen, filtre);
    }
};

TEST(ExcelAktarim, DialogChoosesNameAndType)
{
    TOrnekListe liste;
    // The first filter gives .xls; the xlsx filter adds .xlsx; a typed .xls wins over the filter;
    // ".2024" is not taken as an extension, so .xlsx is still added.
    const struct
    {
        const char *yazilan;
        QString filtre;
        const char *dosya;
        QByteArray imza;
    } ornekler[] = {
        {"liste", QString(), "liste.xls", QByteArray("\xD0\xCF\x11\xE0", 4)},
        {"liste", TExcelAktarim::XlsxFiltresi, "liste.xlsx", QByteArray("PK")},
        {"liste.xls", TExcelAktarim::XlsxFiltresi, "liste.xls", QByteArray("\xD0\xCF\x11\xE0", 4)},
        {"Mart.2024", TExcelAktarim::XlsxFiltresi, "Mart.2024.xlsx", QByteArray("PK")},
    };
    for (const auto &o : ornekler) {
        SCOPED_TRACE(o.yazilan);
        QTemporaryDir klasor;
        TFiltreliEtkilesim etk;
        etk.secilecek = o.filtre;
        // Scripts the path that the dialog will return.
        etk.dosyaSec({klasor.filePath(QLatin1String(o.yazilan))});
        EXPECT_TRUE(TExcelAktarim::aktar(liste.model, nullptr, &liste.detay));
        // The offered list puts the xls filter first.
        EXPECT_EQ(etk.sunulan, QStringLiteral("Excel  (*.xls);;Excel  (*.xlsx)"));
        EXPECT_EQ(dosyalar(klasor), QStringList{QLatin1String(o.dosya)});
        QFile f(klasor.filePath(QLatin1String(o.dosya)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The first bytes must be the ones expected for the form the name calls for.
        EXPECT_TRUE(f.read(4).startsWith(o.imza));
        // A successful export shows no message.
        EXPECT_TRUE(etk.mesajlar().isEmpty());
    }
}

TEST(ExcelAktarim, CancelledDialogDoesNothing)
{
    TOrnekListe liste;
    TFiltreliEtkilesim etk; // no path scripted: the dialog is cancelled
    EXPECT_FALSE(TExcelAktarim::aktar(liste.model));
    // The dialog was shown exactly once.
    EXPECT_EQ(etk.kaydetmeler().size(), 1);
    EXPECT_TRUE(etk.mesajlar().isEmpty());
}

// A target that cannot be written: the user is told, and neither the file nor a temporary
// one is left. A folder under the chosen name fails only at the final rename, after the whole
// workbook was written; a missing folder fails at once.
TEST(ExcelAktarim, UnwritableFileIsReportedAndLeavesNothing)
{
    TOrnekListe liste;
    for (const char *ad : {"liste.xls", "liste.xlsx"}) {
        SCOPED_TRACE(ad);
        QTemporaryDir klasor;
        ASSERT_TRUE(QDir(klasor.path()).mkdir(QLatin1String(ad)));
        // Two targets: the name taken by a folder, and a file inside a missing folder.
        for (const QString &yol : {klasor.filePath(QLatin1String(ad)), klasor.filePath(QStringLiteral("yok/") + QLatin1String(ad))}) {
            TFiltreliEtkilesim etk;
            etk.dosyaSec({yol});
            EXPECT_FALSE(TExcelAktarim::aktar(liste.model, nullptr, &liste.detay));
            ASSERT_EQ(etk.mesajlar().size(), 1);
            // The message names the target with native separators.
            EXPECT_TRUE(etk.mesajlar()[0].startsWith(QStringLiteral("Excel dosyası kaydedilemedi:\n") + QDir::toNativeSeparators(yol)))
                << etk.mesajlar()[0].toStdString();
            EXPECT_EQ(etk.kayitlar.last().mesajTuru, 2);
            // The folder stays the only entry and is still a folder, so no temporary file remains.
            EXPECT_EQ(dosyalar(klasor), QStringList{QLatin1String(ad)});
            EXPECT_TRUE(QFileInfo(klasor.filePath(QLatin1String(ad))).isDir());
        }
    }
}

TEST(ExcelAktarim, StoppedExportLeavesNoFile)
{
    TOrnekListe liste;
    for (Tur tur : {Tur::Xls, Tur::Xlsx}) {
        QTemporaryDir klasor;
        // Pre-filled so the test can see it cleared, because a stop is not an error.
        QString hata = QStringLiteral("x");
        // The path has no extension, and the callback always returns false, which stops the
        // export.
        EXPECT_FALSE(TExcelAktarim::yaz(liste.model, klasor.filePath(QStringLiteral("liste")), tur, nullptr, &hata,
                                        [](int, int) { return false; }));
        EXPECT_TRUE(hata.isEmpty());
        // Nothing is left, neither a temporary file nor the final one.
        EXPECT_TRUE(dosyalar(klasor).isEmpty());
    }
}

// Level export: every field of the focused level's records, hidden or not in its grid, under
// the field's name.
TEST(ExcelAktarim, LevelExportHasOneColumnPerField)
{
    TOrnekListe liste;
    QTemporaryDir klasor;
    TFiltreliEtkilesim etk;
    etk.dosyaSec({klasor.filePath(QStringLiteral("siparis.xls"))});
    // seviyeAktar takes the record set directly, with no grid columns.
    ASSERT_TRUE(TExcelAktarim::seviyeAktar(liste.stoklar));
    const QJsonArray satirlar = oku(klasor.filePath(QStringLiteral("siparis.xls")), Tur::Xls)[0].toObject()[QStringLiteral("hucreler")].toArray();
    // One heading row plus three stock records.
    ASSERT_EQ(satirlar.size(), 4);
    QStringList basliklar;
    for (const auto &h : satirlar[0].toArray())
        basliklar.append(h.toArray()[1].toString());
    // The headings are the field names, in order.
    EXPECT_EQ(basliklar, liste.stoklar.fieldNames());
    // Row 2 is the second record, S003's İzmir stock, with 4.5 kept as a number.
    EXPECT_EQ(satirlar[2].toArray()[1].toArray()[1].toString(), QStringLiteral("İzmir"));
    EXPECT_DOUBLE_EQ(satirlar[2].toArray()[2].toArray()[1].toDouble(), 4.5);
}

} // namespace
