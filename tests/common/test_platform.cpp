// The platform helper's Linux branch: the calls shared code used to make itself.
#include "common/Platform.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

TEST(Platform, ProcessLookupTellsRunningMissingAndItsProgram)
{
    const quint32 biz = quint32(QCoreApplication::applicationPid());
    const Platform::TSurec s = Platform::surec(biz);
    ASSERT_EQ(s.durum, Platform::TSurec::Var);
    EXPECT_TRUE(Platform::ayniProgram(s.program, QCoreApplication::applicationFilePath())) << s.program.toStdString();
    EXPECT_FALSE(Platform::ayniProgram(s.program, QStringLiteral("/usr/bin/baska-program")));

    for (quint32 yok : {0u, 0x7ffffff0u})
        EXPECT_EQ(Platform::surec(yok).durum, Platform::TSurec::Yok) << yok;

    // Process 1 always runs; whether its program file can be read depends on who we are.
    EXPECT_NE(Platform::surec(1).durum, Platform::TSurec::Yok);
}

TEST(Platform, UserIdAndResidentSize)
{
    EXPECT_EQ(Platform::kullaniciKimligi(), QByteArray::number(qulonglong(::getuid())));
    // A running test program holds at least a few megabytes.
    EXPECT_GT(Platform::yerlesikBellekKb(), 1000);
    EXPECT_GE(Platform::tanimlayiciSiniriniYukselt(), 256);
}
