// Presence link against a listener on loopback: the line format, the ping, re-announcing after a
// lost link, and silence about every error.
#include "session/TVarlikBaglantisi.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class VarlikBaglantisi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sunucu.listen(QHostAddress::LocalHost));
        QObject::connect(&m_sunucu, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_sunucu.nextPendingConnection()) {
                const int i = int(m_soketler.size());
                m_soketler.append(s);
                m_gelen.append(QByteArray());
                QObject::connect(s, &QTcpSocket::readyRead, [this, s, i] { m_gelen[i] += s->readAll(); });
            }
        });
        m_baglanti.setSunucu(QStringLiteral("127.0.0.1"), m_sunucu.serverPort());
    }

    // What connection i has received once it holds `beklenen` bytes (or whatever came in time).
    QByteArray gelen(int i, qsizetype beklenen)
    {
        [[maybe_unused]] const bool geldi =
            QTest::qWaitFor([&] { return m_soketler.size() > i && m_gelen[i].size() >= beklenen; }, 10000);
        return m_soketler.size() > i ? m_gelen[i] : QByteArray();
    }

    QTcpServer m_sunucu;
    QList<QTcpSocket *> m_soketler;
    QList<QByteArray> m_gelen;
    TVarlikBaglantisi m_baglanti;
};

TEST_F(VarlikBaglantisi, DuyuruSatiriVePingTekBaglantidanGider)
{
    // Codes may hold dots and Turkish letters; the line goes out as UTF-8 with CR LF.
    const QString satir = TVarlikBaglantisi::duyuruSatiri(QStringLiteral("120.ŞÜ.001"), 3, QStringLiteral("1.0.0.1"));
    EXPECT_EQ(satir, QStringLiteral("120.ŞÜ.001.t3.v1.0.0.1"));
    m_baglanti.duyur(satir);
    EXPECT_TRUE(m_baglanti.bagliMi());
    const QByteArray duyuru = QByteArray("120.\xC5\x9E\xC3\x9C.001.t3.v1.0.0.1\r\n");
    EXPECT_EQ(gelen(0, duyuru.size()), duyuru);

    m_baglanti.canliTut();
    m_baglanti.canliTut();
    EXPECT_EQ(gelen(0, duyuru.size() + 10), duyuru + "PNG\r\nPNG\r\n");
    EXPECT_EQ(m_soketler.size(), 1);
}

TEST_F(VarlikBaglantisi, KopanBaglantiSonrakiTikteYenidenDuyurulur)
{
    const QByteArray duyuru = "C001.t2.v1.0.0.1\r\n";
    m_baglanti.duyur(QStringLiteral("C001.t2.v1.0.0.1"));
    ASSERT_EQ(gelen(0, duyuru.size()), duyuru);

    // The service drops the link.
    m_soketler[0]->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_baglanti.bagliMi(); }, 10000));

    m_baglanti.canliTut();
    EXPECT_TRUE(m_baglanti.bagliMi());
    EXPECT_EQ(gelen(1, duyuru.size()), duyuru);
    m_baglanti.canliTut();
    EXPECT_EQ(gelen(1, duyuru.size() + 5), duyuru + "PNG\r\n");

    // Closing at program end: the service sees the link go; a later tick opens it again.
    m_baglanti.kes();
    EXPECT_FALSE(m_baglanti.bagliMi());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_soketler[1]->state() == QAbstractSocket::UnconnectedState; }, 10000));
    m_baglanti.canliTut();
    EXPECT_EQ(gelen(2, duyuru.size()), duyuru);
}

TEST_F(VarlikBaglantisi, HatalarSessizGecer)
{
    // Nothing announced yet: a tick opens nothing.
    m_baglanti.canliTut();
    EXPECT_FALSE(m_baglanti.bagliMi());

    // A port nobody listens on, a name nobody knows, and no host at all.
    const quint16 port = m_sunucu.serverPort();
    m_sunucu.close();
    for (const QString &host : {QStringLiteral("127.0.0.1"), QStringLiteral("yok.invalid"), QString()}) {
        SCOPED_TRACE(host.toStdString());
        m_baglanti.setSunucu(host, port);
        m_baglanti.duyur(QStringLiteral("C001.t1.v1.0.0.1"));
        EXPECT_FALSE(m_baglanti.bagliMi());
        m_baglanti.canliTut();
        EXPECT_FALSE(m_baglanti.bagliMi());
        m_baglanti.kes();
    }

    // The service comes back, named this time: a tick finds it with the remembered line once
    // the name is looked up.
    ASSERT_TRUE(m_sunucu.listen(QHostAddress::LocalHost, port));
    m_baglanti.setSunucu(QStringLiteral("localhost"), port);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            m_baglanti.canliTut();
            return m_baglanti.bagliMi();
        },
        10000));
    EXPECT_EQ(gelen(0, 18), QByteArray("C001.t1.v1.0.0.1\r\n"));
}

} // namespace
