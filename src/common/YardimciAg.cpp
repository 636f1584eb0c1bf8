/*
 * Checks whether a web address or a TCP port can be reached, each within a time limit. The web
 * check sends an uncached GET without following redirects and runs a local event loop until the
 * first HTTP status code arrives, the reply finishes or the timer fires. The reply is then
 * aborted, so the body is never read. The port check makes a direct, blocking connection attempt.
 * Each function returns false on bad input and on any exception.
 */
#include "common/Yardimci.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {
// Wait used by the one-argument overload: 10 seconds, both as the transfer timeout and as the
// event-loop cap.
constexpr int kWebZamanAsimiMs = 10000;
}

bool WebAdresiErisilebilir(const QString &address)
{
    return WebAdresiErisilebilir(address, kWebZamanAsimiMs);
}

bool WebAdresiErisilebilir(const QString &address, int timeoutMs)
{
    try {
        QString adres = address;
        const QString kucuk = adres.toLower();
        if (!kucuk.contains(QLatin1String("https://")) && !kucuk.contains(QLatin1String("http://")))
            adres.prepend(QLatin1String("http://"));
        const QUrl url(adres);
        if (!url.isValid() || url.host().isEmpty())
            return false;

        QNetworkRequest istek(url);
        istek.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("InetURL:/1.0"));
        // Forced reload: never answered from a cache on the way.
        istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        istek.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        istek.setRawHeader("Cache-Control", "no-cache");
        istek.setRawHeader("Pragma", "no-cache");
        // A 302 counts as reachable by itself, so redirects are not followed.
        istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        istek.setTransferTimeout(timeoutMs);

        QNetworkAccessManager ag;
        QNetworkReply *cevap = ag.get(istek);
        QEventLoop dongu;
        // Stays 0 when no status code ever arrives (timeout, refused connection, DNS failure), and
        // 0 makes the result false.
        int durum = 0;
        // Only the status line matters; the body is not waited for.
        auto durumOku = [&] {
            const QVariant kod = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (kod.isValid()) {
                durum = kod.toInt();
                dongu.quit();
            }
        };
        QObject::connect(cevap, &QNetworkReply::metaDataChanged, &dongu, durumOku);
        QObject::connect(cevap, &QNetworkReply::finished, &dongu, [&] {
            durumOku();
            dongu.quit();
        });
        QTimer::singleShot(timeoutMs, &dongu, &QEventLoop::quit);
        // A reply that has already finished needs no loop, so there is no wait for the timer.
        if (!cevap->isFinished())
            dongu.exec(QEventLoop::ExcludeUserInputEvents);
        // Disconnecting first keeps abort() from firing finished into the lambda, which captures
        // locals by reference, so the status already read stays as it is.
        QObject::disconnect(cevap, nullptr, &dongu, nullptr);
        cevap->abort();
        // Only these two codes count as reachable; for example 301, 404 or 500 all give false.
        return durum == 200 || durum == 302;
    } catch (...) {
        return false;
    }
}

bool PortAcik(const QString &host, int port, int timeoutMs)
{
    try {
        // Without this check the quint16 cast below would wrap: 70000 would become 4464.
        if (port <= 0 || port > 65535 || host.isEmpty())
            return false;
        QTcpSocket soket;
        // No proxy is used, so the test is of a direct connection to the host and not to a proxy.
        soket.setProxy(QNetworkProxy::NoProxy);
        soket.connectToHost(host, quint16(port));
        const bool acik = soket.waitForConnected(timeoutMs);
        if (acik)
            soket.disconnectFromHost();
        soket.abort();
        return acik;
    } catch (...) {
        return false;
    }
}
