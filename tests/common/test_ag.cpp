// Web address and TCP port probes against servers on the loopback interface.
#include "common/Yardimci.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// A few canned HTTP answers by path; records every request head it receives.
class TKucukHttpSunucu : public QObject
{
public:
    TKucukHttpSunucu()
    {
        // Port 0 lets the system choose a free loopback port; if listening fails, port() returns
        // 0, which the first test asserts against before probing.
        sunucu_.listen(QHostAddress::LocalHost, 0);
        connect(&sunucu_, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection in one signal, since several connections may queue
            // before the slot runs.
            while (QTcpSocket *soket = sunucu_.nextPendingConnection()) {
                // Parenting ties each socket's lifetime to this object, so open sockets are
                // deleted with the server at the end of a test.
                soket->setParent(this);
                connect(soket, &QTcpSocket::readyRead, soket, [this, soket] { oku(soket); });
            }
        });
    }

    quint16 port() const { return sunucu_.serverPort(); }
    QString adres(const char *yol) const
    {
        return QStringLiteral("127.0.0.1:%1%2").arg(port()).arg(QLatin1String(yol));
    }

    // Each complete request head, in arrival order; tests clear it between probes to count
    // requests per probe.
    QList<QByteArray> istekler;

private:
    void oku(QTcpSocket *soket)
    {
        // Bytes are kept per socket because a request head may arrive over several readyRead
        // signals; the reference lets the hash entry be changed in place.
        QByteArray &tampon = tamponlar_[soket];
        tampon += soket->readAll();
        // Waits for the blank line that ends the head; anything after it in the same chunk is
        // recorded along with the head.
        if (!tampon.contains("\r\n\r\n"))
            return;
        istekler.append(tampon);
        // For "GET /ok HTTP/1.1", splitting on spaces gives "/ok" as the second piece; a line
        // without a space gives an empty path and so a 404 answer.
        const QByteArray yol = tampon.split(' ').value(1);
        tampon.clear();
        if (yol == "/sessiz")
            return; // accepts and never answers
        QByteArray durum = "404 Not Found";
        QByteArray ekBaslik;
        if (yol == "/ok")
            durum = "200 OK";
        else if (yol == "/tasindi") {
            durum = "302 Found";
            // The 302 points at a path that answers 404, so a probe that followed it would come
            // out false.
            ekBaslik = "Location: /yok\r\n";
        } else if (yol == "/kalici") {
            durum = "301 Moved Permanently";
            // The 301 points at "/ok", so a probe that followed it would come out true; the test
            // expecting false shows that only a direct 302 counts.
            ekBaslik = "Location: /ok\r\n";
        } else if (yol == "/hata")
            durum = "500 Internal Server Error";
        soket->write("HTTP/1.1 " + durum + "\r\n" + ekBaslik
                     + "Content-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
        // Every answer has a 2-byte body and closes the connection.
        soket->disconnectFromHost();
    }

    QTcpServer sunucu_;
    QHash<QTcpSocket *, QByteArray> tamponlar_;
};

// Gives a port that was free a moment ago and on which nothing listens now, for probes that should
// be refused.
quint16 kapaliPort()
{
    QTcpServer gecici;
    gecici.listen(QHostAddress::LocalHost, 0);
    const quint16 port = gecici.serverPort();
    gecici.close();
    return port;
}

TEST(WebAdresiErisilebilir, ReachableOnlyOn200And302)
{
    TKucukHttpSunucu sunucu;
    ASSERT_NE(sunucu.port(), 0);
    const struct
    {
        const char *yol;
        bool beklenen;
    } durumlar[] = {
        {"/ok", true}, {"/tasindi", true}, {"/kalici", false}, {"/yok", false}, {"/hata", false},
    };
    for (const auto &d : durumlar) {
        sunucu.istekler.clear();
        EXPECT_EQ(WebAdresiErisilebilir(QStringLiteral("http://") + sunucu.adres(d.yol)), d.beklenen) << d.yol;
        // Redirects are not followed: one request per probe.
        EXPECT_EQ(sunucu.istekler.size(), 1) << d.yol;
    }
}

TEST(WebAdresiErisilebilir, SendsTheAgentAndForcesAReload)
{
    TKucukHttpSunucu sunucu;
    ASSERT_TRUE(WebAdresiErisilebilir(QStringLiteral("http://") + sunucu.adres("/ok")));
    ASSERT_EQ(sunucu.istekler.size(), 1);
    // Lowercasing makes the header checks independent of the case the client uses in names and
    // values.
    const QByteArray istek = sunucu.istekler.first().toLower();
    EXPECT_TRUE(istek.startsWith("get /ok http/1.1\r\n")) << istek.constData();
    EXPECT_TRUE(istek.contains("\r\nuser-agent: ineturl:/1.0\r\n")) << istek.constData();
    EXPECT_TRUE(istek.contains("\r\ncache-control: no-cache\r\n")) << istek.constData();
}

TEST(WebAdresiErisilebilir, SchemeIsAddedOnlyWhenMissing)
{
    TKucukHttpSunucu sunucu;
    EXPECT_TRUE(WebAdresiErisilebilir(sunucu.adres("/ok")));
    // The upper-case scheme must be seen as present and not doubled; two recorded requests show
    // that both probes reached the server.
    EXPECT_TRUE(WebAdresiErisilebilir(QStringLiteral("HTTP://") + sunucu.adres("/ok")));
    EXPECT_EQ(sunucu.istekler.size(), 2);
}

TEST(WebAdresiErisilebilir, FailuresGiveFalse)
{
    // A refused connection, an empty address and a scheme with no host are all expected to give
    // false.
    EXPECT_FALSE(WebAdresiErisilebilir(QStringLiteral("http://127.0.0.1:%1/").arg(kapaliPort())));
    EXPECT_FALSE(WebAdresiErisilebilir(QString()));
    EXPECT_FALSE(WebAdresiErisilebilir(QStringLiteral("http://")));

    // A server that never answers is given up after the time limit.
    TKucukHttpSunucu sunucu;
    // The second argument is the time limit; the server records the request and stays silent, so
    // only the limit can end the probe.
    EXPECT_FALSE(WebAdresiErisilebilir(QStringLiteral("http://") + sunucu.adres("/sessiz"), 300));
}

TEST(PortAcik, TrueOnlyWhenSomethingListens)
{
    QTcpServer dinleyen;
    ASSERT_TRUE(dinleyen.listen(QHostAddress::LocalHost, 0));
    EXPECT_TRUE(PortAcik(QStringLiteral("127.0.0.1"), dinleyen.serverPort()));

    EXPECT_FALSE(PortAcik(QStringLiteral("127.0.0.1"), kapaliPort()));
    EXPECT_FALSE(PortAcik(QStringLiteral("127.0.0.1"), 0));
    // Port 0 and 70000, which is above 65535, the largest TCP port, are expected to give false.
    EXPECT_FALSE(PortAcik(QStringLiteral("127.0.0.1"), 70000));
    // An empty host gives false even though the port has a listener.
    EXPECT_FALSE(PortAcik(QString(), dinleyen.serverPort()));
}

} // namespace
