#pragma once
// A small HTTP server on 127.0.0.1 for the embedded browser's tests: answers every request with
// the page set for its path (or a plain page) and records the request targets in order.
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

class TTestSunucusu : public QObject
{
public:
    TTestSunucusu()
    {
        sunucu.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&sunucu, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = sunucu.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { oku(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    QString kok() const { return QStringLiteral("http://127.0.0.1:%1").arg(sunucu.serverPort()); }
    // Request targets ("/path?query") in order, the browser's own icon requests left out.
    QStringList istekler;
    QHash<QString, QByteArray> sayfalar; // path -> HTML
    bool onbellekli = false;             // answers may be cached for an hour

    // The decoded query values of the last request for this path.
    QUrlQuery sonSorgu(const QString &yol) const
    {
        for (auto i = istekler.crbegin(); i != istekler.crend(); ++i) {
            const QUrl u(kok() + *i);
            if (u.path() == yol)
                return QUrlQuery(u);
        }
        return {};
    }

private:
    QTcpServer sunucu;
    QHash<QTcpSocket *, QByteArray> tampon;

    void oku(QTcpSocket *s)
    {
        QByteArray &t = tampon[s];
        t += s->readAll();
        if (!t.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> ilk = t.left(t.indexOf("\r\n")).split(' ');
        tampon.remove(s);
        const QString hedef = ilk.size() > 1 ? QString::fromLatin1(ilk[1]) : QString();
        const QString yol = QUrl(kok() + hedef).path();
        if (yol != QLatin1String("/favicon.ico"))
            istekler << hedef;
        const QByteArray govde = sayfalar.value(yol, QByteArrayLiteral("<html><body>tamam</body></html>"));
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n" +
                 (onbellekli ? QByteArray("Cache-Control: public, max-age=3600\r\n") : QByteArray()) +
                 "Content-Length: " + QByteArray::number(govde.size()) + "\r\n\r\n" + govde);
        s->disconnectFromHost();
    }
};
