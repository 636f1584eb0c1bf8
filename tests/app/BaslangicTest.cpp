/*
 * Tests startup in two ways. The first way calls the option reader and the company opener
 * directly: the default company file, the environment variable and the command line that overrides
 * it, the seed size, the screenshot path and rejected arguments, a demo company built once with
 * progress steps and no leftover temporary files, and a Turkish error that leaves no file behind.
 * The second way runs a private copy of the built program on the offscreen platform. It covers a
 * first start with a screenshot and a second copy that finds the first one through a local socket
 * and then ends. It also checks that a killed first copy does not block the next start and that a
 * company that cannot be made gives a non-zero exit.
 */
#include "SurecYardimcisi.h"
#include "app/Baslangic.h"
#include "app/CheckPrevious.h"
#include "server/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(BaslangicOptions, CompanyFileSeedSizeAndErrors)
{
    const QString prog = QStringLiteral("velunor");
    // Unset, so the parse below has to fall back to the default company file.
    qunsetenv("VELUNOR_COMPANY");

    auto s = Baslangic::secenekleriOku({prog});
    EXPECT_TRUE(s.hata.isEmpty());
    EXPECT_EQ(s.sirketDosyasi, Baslangic::varsayilanSirketDosyasi());
    EXPECT_TRUE(s.sirketDosyasi.endsWith(QStringLiteral("/demo-sirket.db")));
    EXPECT_EQ(s.demoBoyutu, CompanyDb::DemoStockItems);
    EXPECT_TRUE(s.ekranGoruntusu.isEmpty());

    qputenv("VELUNOR_COMPANY", "/tmp/ortam.db");
    s = Baslangic::secenekleriOku({prog});
    EXPECT_EQ(s.sirketDosyasi, QStringLiteral("/tmp/ortam.db"));
    // The command line wins over the environment; a relative name is made absolute.
    s = Baslangic::secenekleriOku({prog, QStringLiteral("--company"), QStringLiteral("x.db"),
                                   QStringLiteral("--seed-size"), QStringLiteral("300"),
                                   QStringLiteral("--screenshot"), QStringLiteral("/tmp/s.png")});
    // The variable is cleared straight after the parse so it cannot reach the checks below or
    // later tests.
    qunsetenv("VELUNOR_COMPANY");
    EXPECT_TRUE(s.hata.isEmpty());
    // "x.db" is a relative name, so the expected value resolves it against the current directory.
    EXPECT_EQ(s.sirketDosyasi, QDir::current().absoluteFilePath(QStringLiteral("x.db")));
    EXPECT_EQ(s.demoBoyutu, 300);
    EXPECT_EQ(s.ekranGoruntusu, QStringLiteral("/tmp/s.png"));

    // Each list must give a non-empty error: a zero seed size, a seed size that is not a number,
    // an unknown option, and a stray positional argument.
    for (const QStringList &yanlis : {QStringList{prog, QStringLiteral("--seed-size"), QStringLiteral("0")},
                                      QStringList{prog, QStringLiteral("--seed-size"), QStringLiteral("çok")},
                                      QStringList{prog, QStringLiteral("--bilinmeyen")},
                                      QStringList{prog, QStringLiteral("fazla")}})
        EXPECT_FALSE(Baslangic::secenekleriOku(yanlis).hata.isEmpty()) << yanlis.join(' ').toStdString();
}

TEST(BaslangicCompany, FirstStartCreatesTheDemoCompanyOnceAndCompletely)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    // The "alt" folder does not exist yet, so opening the database also has to create it.
    const QString dosya = d.filePath(QStringLiteral("alt/demo-sirket.db"));

    int adimlar = 0;
    {
        // The callback only counts progress steps, and the inner block closes the connection
        // before the file and the folder are checked.
        auto conn = Baslangic::sirketVeritabaniniAc(dosya, CompanyDb::TestStockItems,
                                                    [&](int, const QString &) { ++adimlar; });
        EXPECT_EQ(Baslangic::stokSayisi(*conn), CompanyDb::TestStockItems);
    }
    EXPECT_GT(adimlar, 0);
    EXPECT_TRUE(QFileInfo::exists(dosya));
    // No "*.hazirlaniyor*" file may be left in the folder once the database is ready.
    EXPECT_EQ(QDir(d.filePath(QStringLiteral("alt"))).entryList({QStringLiteral("*.hazirlaniyor*")}, QDir::Files).size(), 0);

    // Second start: the file is opened as it is, nothing is generated again.
    adimlar = 0;
    // A seed size of 5000 is asked for, but the count stays at TestStockItems and no step is
    // reported, which shows the existing file was opened as it is.
    auto conn = Baslangic::sirketVeritabaniniAc(dosya, 5000, [&](int, const QString &) { ++adimlar; });
    EXPECT_EQ(adimlar, 0);
    EXPECT_EQ(Baslangic::stokSayisi(*conn), CompanyDb::TestStockItems);
}

TEST(BaslangicCompany, FailureIsReportedInTurkishAndLeavesNoFile)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    // A folder that cannot be made: its parent is a plain file.
    QFile engel(d.filePath(QStringLiteral("dosya")));
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    const QString dosya = d.filePath(QStringLiteral("dosya/demo-sirket.db"));
    // A return without an exception fails the test; only std::runtime_error is caught here.
    try {
        Baslangic::sirketVeritabaniniAc(dosya, CompanyDb::TestStockItems);
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Demo şirket oluşturulamadı."))) << e.what();
    }
    // The failed attempt must leave no company file behind.
    EXPECT_FALSE(QFileInfo::exists(dosya));
}

// The program itself: first start on a fresh file, screenshot mode, second copy, failure exit.
class Program : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(klasor.isValid());
        const QString kaynak = surec::programYolu(QStringLiteral("src/app"), QStringLiteral("velunor"));
        ASSERT_TRUE(QFileInfo::exists(kaynak)) << kaynak.toStdString();
        // Its own copy, so a velunor started by hand from the build does not count.
        program = surec::kopyala(kaynak, klasor.path());
        ASSERT_FALSE(program.isEmpty());
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The data folder goes inside the test folder, and VELUNOR_COMPANY is removed so only the
        // arguments choose the company file.
        env.insert(QStringLiteral("XDG_DATA_HOME"), klasor.filePath(QStringLiteral("xdg")));
        env.remove(QStringLiteral("VELUNOR_COMPANY"));
        ortam = env;
    }

    // The copy left running in the background is killed so it does not outlive the test.
    void TearDown() override
    {
        if (arkada.state() != QProcess::NotRunning) {
            arkada.kill();
            arkada.waitForFinished(10000);
        }
    }

    void calistir(QProcess &p, const QStringList &args)
    {
        p.setProcessEnvironment(ortam);
        p.start(program, args);
        ASSERT_TRUE(p.waitForStarted(10000));
    }

    QTemporaryDir klasor;
    QString program;
    QProcessEnvironment ortam;
    QProcess arkada;
};

TEST_F(Program, FirstStartScreenshotThenSecondCopyEnds)
{
    const QString db = klasor.filePath(QStringLiteral("demo.db"));
    const QString png = klasor.filePath(QStringLiteral("ekran.png"));
    QProcess p;
    calistir(p, {QStringLiteral("--company"), db, QStringLiteral("--seed-size"), QString::number(CompanyDb::TestStockItems),
                 QStringLiteral("--screenshot"), png});
    // Creating the demo company on the first start gets up to 300 seconds.
    ASSERT_TRUE(p.waitForFinished(300000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Only the picture's path on standard output.
    EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardOutput()), png + QLatin1Char('\n'));
    EXPECT_FALSE(QImage(png).isNull());
    EXPECT_TRUE(QFileInfo::exists(db));

    // A running copy, then a second one from the same program file.
    calistir(arkada, {QStringLiteral("--company"), db});
    // The key comes from the canonical path of the copied program. Each round tries to connect for
    // 100 ms and then waits 100 ms for an exit, so 600 rounds allow about two minutes, and the
    // loop stops early if the first copy ends.
    const QString anahtar = CheckPrevious::anahtarOlustur(QFileInfo(program).canonicalFilePath());
    bool dinliyor = false;
    for (int i = 0; i < 600 && !dinliyor && arkada.state() == QProcess::Running; ++i) {
        QLocalSocket s;
        s.connectToServer(anahtar);
        dinliyor = s.waitForConnected(100);
        if (!dinliyor)
            arkada.waitForFinished(100);
    }
    ASSERT_TRUE(dinliyor) << "the first copy does not answer";

    // The second one shows its message and ends without touching any company file.
    const QString db2 = klasor.filePath(QStringLiteral("ikinci.db"));
    const QString png2 = klasor.filePath(QStringLiteral("ikinci.png"));
    QProcess ikinci;
    calistir(ikinci, {QStringLiteral("--company"), db2, QStringLiteral("--seed-size"), QStringLiteral("10"),
                      QStringLiteral("--screenshot"), png2});
    ASSERT_TRUE(ikinci.waitForFinished(60000));
    EXPECT_EQ(ikinci.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(png2));
    // The second copy still writes its screenshot, but it never creates its own company file, and
    // the first copy keeps running.
    EXPECT_FALSE(QFileInfo::exists(db2));
    EXPECT_EQ(arkada.state(), QProcess::Running);

    // Started plainly (no screenshot to end it), the second copy hands over to the first and
    // ends by itself: no message of its own waits behind the first copy's window.
    QProcess elle;
    calistir(elle, {QStringLiteral("--company"), db2});
    ASSERT_TRUE(elle.waitForFinished(30000)) << "the refused copy stayed alive";
    EXPECT_EQ(elle.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(db2));
    EXPECT_EQ(arkada.state(), QProcess::Running);

    // Killed without signing off, the first copy does not hold the next start back.
    arkada.kill();
    ASSERT_TRUE(arkada.waitForFinished(20000));
    const QString png3 = klasor.filePath(QStringLiteral("ucuncu.png"));
    QProcess ucuncu;
    calistir(ucuncu, {QStringLiteral("--company"), db, QStringLiteral("--screenshot"), png3});
    ASSERT_TRUE(ucuncu.waitForFinished(60000));
    EXPECT_EQ(ucuncu.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(ucuncu.readAllStandardOutput()), png3 + QLatin1Char('\n'));
}

TEST_F(Program, CompanyThatCannotBeMadeEndsWithAnError)
{
    // A plain file stands where the company's folder should go, so the folder cannot be made.
    QFile engel(klasor.filePath(QStringLiteral("dosya")));
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    QProcess p;
    calistir(p, {QStringLiteral("--company"), klasor.filePath(QStringLiteral("dosya/demo.db")),
                 QStringLiteral("--screenshot"), klasor.filePath(QStringLiteral("hata.png"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_NE(p.exitCode(), 0);
}

} // namespace
