#include "SurecYardimcisi.h"
#include "app/CheckPrevious.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <list>

namespace {

// Each case runs its own copy of the helper from a fresh folder, so no two cases (and no stale
// record of an earlier run) share an instance record.
class TekKopya : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(klasor.isValid());
        const QString kaynak = surec::programYolu(QStringLiteral("tests"), QStringLiteral("velunor-tekkopya"));
        ASSERT_TRUE(QFileInfo::exists(kaynak)) << kaynak.toStdString();
        program = surec::kopyala(kaynak, klasor.path());
        ASSERT_FALSE(program.isEmpty());
    }

    void TearDown() override
    {
        // Ended normally where possible, so no record stays behind.
        for (QProcess &p : surecler) {
            if (p.state() == QProcess::NotRunning)
                continue;
            p.closeWriteChannel();
            if (!p.waitForFinished(10000)) {
                p.kill();
                p.waitForFinished(10000);
            }
        }
    }

    // Starts a copy and returns it with its first answer.
    QProcess &baslat(const QString &yol, QString *cevap)
    {
        QProcess &p = surecler.emplace_back();
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(yol, {});
        *cevap = p.waitForStarted(10000) ? surec::satirOku(p) : QStringLiteral("başlamadı");
        return p;
    }

    // A running copy that ends normally: stdin closes, it signs off and exits.
    static void kapat(QProcess &p)
    {
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
    }

    QTemporaryDir klasor;
    QString program;
    std::list<QProcess> surecler;
};

TEST_F(TekKopya, SecondCopyFromSameFolderIsBlockedAndRaisesTheFirst)
{
    QString cevap;
    QProcess &ilk = baslat(program, &cevap);
    ASSERT_EQ(cevap, "RUN");

    QProcess &ikinci = baslat(program, &cevap);
    EXPECT_EQ(cevap, "BLOCKED");
    ASSERT_TRUE(ikinci.waitForFinished(20000));
    EXPECT_EQ(ikinci.exitCode(), 0);

    // The first copy was minimised; the request restored it.
    EXPECT_EQ(surec::satirOku(ilk), "RAISE normal");

    // A second refused copy reaches the first again.
    baslat(program, &cevap);
    EXPECT_EQ(cevap, "BLOCKED");
    EXPECT_EQ(surec::satirOku(ilk), "RAISE normal");
}

TEST_F(TekKopya, CopyInAnotherFolderRunsAlongside)
{
    QString cevap;
    baslat(program, &cevap);
    ASSERT_EQ(cevap, "RUN");

    QTemporaryDir baska;
    ASSERT_TRUE(baska.isValid());
    const QString oteki = surec::kopyala(program, baska.path());
    QProcess &ikinci = baslat(oteki, &cevap);
    EXPECT_EQ(cevap, "RUN");
    kapat(ikinci);
}

TEST_F(TekKopya, AfterTheFirstEndsTheCountIsBackToZero)
{
    QString cevap;
    QProcess &ilk = baslat(program, &cevap);
    ASSERT_EQ(cevap, "RUN");
    kapat(ilk);

    QProcess &yeni = baslat(program, &cevap);
    ASSERT_EQ(cevap, "RUN");
    // Counted once, not twice: the next one is refused again.
    baslat(program, &cevap);
    EXPECT_EQ(cevap, "BLOCKED");
    kapat(yeni);
    baslat(program, &cevap);
    EXPECT_EQ(cevap, "RUN");
}

TEST_F(TekKopya, KilledFirstCopyDoesNotBlockLaterStarts)
{
    QString cevap;
    QProcess &ilk = baslat(program, &cevap);
    ASSERT_EQ(cevap, "RUN");
    ilk.kill(); // SIGKILL: no chance to sign off
    ASSERT_TRUE(ilk.waitForFinished(20000));

    QProcess &yeni = baslat(program, &cevap);
    ASSERT_EQ(cevap, "RUN");
    // The new copy owns the record and the raise requests now.
    baslat(program, &cevap);
    EXPECT_EQ(cevap, "BLOCKED");
    EXPECT_EQ(surec::satirOku(yeni), "RAISE normal");
}

TEST(CheckPreviousKey, FollowsTheProgramPathWithoutBackslashes)
{
    const QString a = CheckPrevious::anahtarOlustur(QStringLiteral("C:\\Program Files\\Velunor\\velunor.exe"));
    EXPECT_EQ(a, CheckPrevious::anahtarOlustur(QStringLiteral("C:Program FilesVelunorvelunor.exe")));
    EXPECT_NE(a, CheckPrevious::anahtarOlustur(QStringLiteral("C:\\Program Files\\Velunor2\\velunor.exe")));
    EXPECT_NE(CheckPrevious::anahtarOlustur(QStringLiteral("/opt/a/velunor")),
              CheckPrevious::anahtarOlustur(QStringLiteral("/opt/b/velunor")));
    // Usable as a file name for the local socket and the IPC key files.
    for (QChar c : a)
        EXPECT_TRUE(c.isLetterOrNumber() || c == QLatin1Char('-')) << a.toStdString();
}

TEST(CheckPreviousOwner, AliveOnlyWhenTheSameProgramRunsUnderThatId)
{
    const quint32 biz = quint32(QCoreApplication::applicationPid());
    const QString bizimYol = QCoreApplication::applicationFilePath();

    struct Durum
    {
        const char *ad;
        quint32 pid;
        QString yol;
        bool beklenen;
    };
    const Durum durumlar[] = {
        {"this process, this program", biz, bizimYol, true},
        {"this process, another program", biz, QStringLiteral("/usr/bin/baska-program"), false},
        {"no owner recorded", 0, bizimYol, false},
        {"no such process (above the kernel's pid limit)", 0x7ffffff0u, bizimYol, false},
    };
    for (const Durum &d : durumlar)
        EXPECT_EQ(ayniProgramCalisiyor(d.pid, d.yol), d.beklenen) << d.ad;
}

} // namespace
