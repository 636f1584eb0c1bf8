// "velunor-companydb sql": one statement through the client's database layer, run as a process.
#include "DemoSirket.h"
#include "app/SurecYardimcisi.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Result of one run of the program: exit code, standard output split into lines, and standard
// error as one text.
struct TCikti
{
    // Stays -1 when the process did not exit normally, so a crash can never pass as exit code 0.
    int kod = -1;
    QStringList satirlar; // standard output, line by line
    QString hata;
};

class SqlKomutu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(demoSirketKopyala(sirket));
        ASSERT_TRUE(QFileInfo::exists(program())) << program().toStdString();
    }

    // SetUp asserts that this path exists, so a missing build fails every test at once with the
    // path in the message.
    static QString program() { return surec::programYolu(QStringLiteral("companydb"), QStringLiteral("velunor-companydb")); }

    TCikti calistir(const QString &dosya, const QString &ifade, const QStringList &parametreler = {})
    {
        QStringList args{QStringLiteral("sql"), dosya, ifade};
        for (const QString &p : parametreler)
            args << QStringLiteral("--param") << p;
        QProcess p;
        p.start(program(), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        TCikti c;
        // exitCode() is meaningful only after a normal exit; otherwise -1 is kept.
        c.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        QString out = QString::fromUtf8(p.readAllStandardOutput());
        // One trailing newline is dropped before splitting, so "A\n1\n" gives two lines, not
        // three; empty output gives no lines at all rather than one empty line.
        if (out.endsWith(QLatin1Char('\n')))
            out.chop(1);
        c.satirlar = out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
        c.hata = QString::fromUtf8(p.readAllStandardError());
        return c;
    }

    QTemporaryDir dir;
    // dir is declared first and so built first; SetUp then fills this path with a demo copy.
    QString sirket = dir.filePath(QStringLiteral("sirket.db"));
};

TEST_F(SqlKomutu, SelectGoesThroughTheDialectWithBoundParametersAsTabSeparatedText)
{
    QString isim;
    {
        // The name is read through the library's embedded connection in its own scope, so that
        // connection is released before the program opens the same file.
        auto c = CompanyDb::openEmbedded(sirket);
        isim = openQuery(*c, QStringLiteral("select cari_isim from TB_CARISABIT where cari_kod='120.01.001'"))
                   .asString(QStringLiteral("cari_isim"));
    }
    ASSERT_FALSE(isim.isEmpty());
    // T-SQL forms (ISNULL, dbo., '+' with text) run as the client's embedded connection runs them;
    // a typed value with a quote stays a value.
    const TCikti c = calistir(sirket,
                              QStringLiteral("SELECT CARI_KOD, CARI_ISIM, ISNULL(NULL, 'yok') AS BOS, NULL AS HIC, "
                                             "'a' + :AYRAC + 'b' AS METIN, :TIRNAK AS TIRNAK "
                                             "FROM dbo.TB_CARISABIT WHERE CARI_KOD = :KOD"),
                              {QStringLiteral("KOD=120.01.001"), QStringLiteral("AYRAC=\t\\\n"),
                               QStringLiteral(":tirnak=O'Neil; DROP TABLE TB_CARISABIT")});
    ASSERT_EQ(c.kod, 0) << c.hata.toStdString();
    // The third parameter is written ':tirnak', so a leading colon and a different letter case
    // still bind :TIRNAK.
    ASSERT_EQ(c.satirlar.size(), 2) << c.satirlar.join('|').toStdString();
    // A header line of column names, then one tab-separated line per row.
    EXPECT_EQ(c.satirlar[0], QStringLiteral("CARI_KOD\tCARI_ISIM\tBOS\tHIC\tMETIN\tTIRNAK"));
    // Values are escaped: tab as \t, backslash as \\, newline as \n and a null as \N, so the AYRAC
    // value tab, backslash, newline between 'a' and 'b' prints as a\t\\\nb.
    EXPECT_EQ(c.satirlar[1], QStringLiteral("120.01.001\t%1\tyok\t\\N\ta\\t\\\\\\nb\tO'Neil; DROP TABLE TB_CARISABIT")
                                 .arg(isim));

    // No row: the header alone.
    const TCikti bos = calistir(sirket, QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE CARI_KOD = :KOD"),
                                {QStringLiteral("KOD=")});
    // The empty KOD value matches no customer, and zero rows still print the header line.
    ASSERT_EQ(bos.kod, 0) << bos.hata.toStdString();
    EXPECT_EQ(bos.satirlar, QStringList{QStringLiteral("CARI_KOD")});
}

TEST_F(SqlKomutu, ProcedureRowsAndOutputParametersAsTheClientGetsThem)
{
    // The four OUTPUT markers are never given with --param below; the program binds them itself,
    // while a plain parameter left out is an error.
    const QString ifade = QStringLiteral("EXEC ap_Sepet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,"
                                         ":BRUTTUTAR OUTPUT,:SATIRISK OUTPUT,:TOPLAMISK OUTPUT,:KDV OUTPUT");
    // The same call on the client's road, for comparison.
    TRecordSet beklenen;
    double brut = 0, kdv = 0;
    {
        auto c = CompanyDb::openEmbedded(sirket);
        // The reference call binds the four outputs as Out with a null value and reads them back
        // from the query after open().
        TQuery q(*c);
        q.setSql(ifade);
        q.setParam(QStringLiteral("CARIKOD"), QStringLiteral("120.01.001"));
        q.setParam(QStringLiteral("PLASIYERMI"), QStringLiteral("H"));
        q.setParam(QStringLiteral("PLASIYERKODU"), QStringLiteral(""));
        q.setParam(QStringLiteral("TERMINALNO"), QStringLiteral("1"));
        q.setParam(QStringLiteral("TUMU"), QStringLiteral("0"));
        for (const char *o : {"BRUTTUTAR", "SATIRISK", "TOPLAMISK", "KDV"})
            q.setParam(QString::fromLatin1(o), QVariant(), TParamDir::Out);
        beklenen = q.open();
        brut = q.param(QStringLiteral("BRUTTUTAR")).toDouble();
        kdv = q.param(QStringLiteral("KDV")).toDouble();
    }
    ASSERT_GT(beklenen.recordCount(), 0); // the demo dealer has a basket
    ASSERT_GT(brut, 0);

    const TCikti c = calistir(sirket, ifade,
                              {QStringLiteral("CARIKOD=120.01.001"), QStringLiteral("PLASIYERMI=H"),
                               QStringLiteral("PLASIYERKODU="), QStringLiteral("TERMINALNO=1"), QStringLiteral("TUMU=0")});
    ASSERT_EQ(c.kod, 0) << c.hata.toStdString();
    // One header line, one line per basket row, and a last line holding the output parameters.
    ASSERT_EQ(c.satirlar.size(), beklenen.recordCount() + 2);
    // The column names must come in the same order as the reference record set.
    EXPECT_EQ(c.satirlar.first().split('\t'), beklenen.fieldNames());
    const int stokKodu = beklenen.fieldIndex(QStringLiteral("stok_kodu"));
    ASSERT_GE(stokKodu, 0);
    for (int r = 0; r < beklenen.recordCount(); ++r) {
        const QStringList hucreler = c.satirlar[r + 1].split('\t');
        ASSERT_EQ(hucreler.size(), beklenen.fieldCount()) << r;
        // Each line must have as many fields as the reference, and its stok_kodu must equal the
        // reference row at the same index, so the procedure's row order is kept.
        EXPECT_EQ(hucreler[stokKodu], beklenen.cell(r, stokKodu).toString()) << r;
    }

    // The outputs, by name, on the last line.
    QHash<QString, QString> cikis;
    for (const QString &alan : c.satirlar.last().split('\t')) {
        ASSERT_TRUE(alan.startsWith(':')) << alan.toStdString();
        // Each field has the form :NAME=VALUE; ":KDV=18.5" gives key "KDV" and value "18.5", and
        // the value keeps any later '=' because section runs to the end.
        cikis.insert(alan.mid(1).section('=', 0, 0), alan.section('=', 1));
    }
    // Exactly the four outputs are printed; no input parameter is echoed.
    EXPECT_EQ(cikis.keys().size(), 4);
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the printed text must carry
    // the value nearly exactly.
    EXPECT_DOUBLE_EQ(cikis.value(QStringLiteral("BRUTTUTAR")).toDouble(), brut);
    EXPECT_DOUBLE_EQ(cikis.value(QStringLiteral("KDV")).toDouble(), kdv);
    EXPECT_TRUE(cikis.contains(QStringLiteral("SATIRISK")));
    EXPECT_TRUE(cikis.contains(QStringLiteral("TOPLAMISK")));
}

TEST_F(SqlKomutu, WritesReportTheirRowCount)
{
    const TCikti c = calistir(sirket, QStringLiteral("UPDATE TB_CARISABIT SET YETKILI = :AD WHERE CARI_KOD = :KOD"),
                              {QStringLiteral("AD=Destek Deneme"), QStringLiteral("KOD=120.01.001")});
    ASSERT_EQ(c.kod, 0) << c.hata.toStdString();
    // A write prints nothing on standard output; the affected-row count goes to standard error.
    EXPECT_TRUE(c.satirlar.isEmpty());
    EXPECT_TRUE(c.hata.contains(QStringLiteral("Etkilenen satır: 1"))) << c.hata.toStdString();
    // The file is reopened afterwards, so the change must have been committed, not just reported.
    auto conn = CompanyDb::openEmbedded(sirket);
    EXPECT_EQ(openQuery(*conn, QStringLiteral("select YETKILI from TB_CARISABIT where CARI_KOD='120.01.001'"))
                  .asString(QStringLiteral("YETKILI")),
              QStringLiteral("Destek Deneme"));
}

TEST_F(SqlKomutu, ErrorsNameTheOperationAndTheDriverTextAndNoFileIsCreated)
{
    // Each case names the file, the statement and its parameters, and the texts that must all
    // appear on standard error.
    const struct
    {
        const char *ad;
        QString dosya;
        QString ifade;
        QStringList parametreler;
        QStringList metinler; // all must appear on standard error
    } durumlar[] = {
        {"unknown table", sirket, QStringLiteral("SELECT * FROM TB_YOK"), {}, {"Sorgu açma", "no such table"}},
        {"constraint on a write", sirket, QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD) VALUES (:K)"),
         {QStringLiteral("K=120.01.001")}, {"Komut çalıştırma", "constraint failed"}},
        {"unknown procedure", sirket, QStringLiteral("EXEC ap_Yok :A"), {QStringLiteral("A=1")},
         {"Prosedür çağrısı", "ap_Yok"}},
        {"parameter not given", sirket, QStringLiteral("SELECT :A AS A"), {}, {"Parametre verilmedi: A"}},
        {"parameter not in the statement", sirket, QStringLiteral("SELECT 1 AS A"), {QStringLiteral("B=1")},
         {"parametre yok: B"}},
        {"missing file", dir.filePath(QStringLiteral("yok.db")), QStringLiteral("SELECT 1 AS A"), {}, {"Dosya yok"}},
    };
    // Every case must exit non-zero, print no rows, and show both the operation name and the
    // driver's own message where one is listed.
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TCikti c = calistir(d.dosya, d.ifade, d.parametreler);
        EXPECT_NE(c.kod, 0);
        EXPECT_TRUE(c.satirlar.isEmpty());
        for (const QString &m : d.metinler)
            EXPECT_TRUE(c.hata.contains(m)) << c.hata.toStdString();
    }
    // The missing-file case must refuse the path and not leave a new file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("yok.db"))));

    // A file that is not a company database is not touched.
    const QString metin = dir.filePath(QStringLiteral("metin.db"));
    {
        QFile f(metin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    // The text file holds 14 bytes, the length of "not a database"; the size check below shows the
    // program wrote nothing into it.
    const TCikti c = calistir(metin, QStringLiteral("SELECT 1 AS A"));
    EXPECT_NE(c.kod, 0);
    EXPECT_EQ(QFileInfo(metin).size(), qint64(14));
}

} // namespace
