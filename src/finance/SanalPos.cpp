/*
 * Builds the address the embedded browser loads for virtual-POS payment. With the POS off it
 * points to a fixed path on the information site. With the POS on it takes the configured page,
 * accepts it only over https or plain http to this machine, and appends the customer, key and user
 * identifiers as percent-encoded query parameters. Any failure sets hata and leaves adres empty.
 */
#include "finance/SanalPos.h"
#include "session/TProgramUser.h"

#include <QHostAddress>

namespace SanalPos {

// Representatives are identified by PlasiyerKodu and everyone else by CariKodu.
QString kullaniciKimligi(const TProgramUser &k) { return k.temsilciMi() ? k.PlasiyerKodu : k.CariKodu; }

bool yerelAdres(const QUrl &adres)
{
    const QString host = adres.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

TOdemeAdresi odemeSayfasi(bool posAktif, const QString &webAdres, const QString &bilgiSitesi,
                          const TProgramUser &kullanici, const QString &posAnahtari)
{
    TOdemeAdresi s;
    if (!posAktif) {
        QString site = bilgiSitesi.trimmed();
        if (site.isEmpty()) {
            s.hata = QStringLiteral("Bilgi sayfasının adresi tanımlı değil.");
            return s;
        }
        // Trailing slashes are removed so the path joins cleanly; for example "site/" gives
        // "site/POS/pos1.html" and not "site//POS/...".
        while (site.endsWith(QLatin1Char('/')))
            site.chop(1);
        s.adres = QUrl::fromUserInput(site + QStringLiteral("/POS/pos1.html"));
        return s;
    }
    const QString taban = webAdres.trimmed();
    // Strict parsing rejects malformed addresses instead of silently repairing them.
    const QUrl u(taban, QUrl::StrictMode);
    if (taban.isEmpty() || !u.isValid() || u.host().isEmpty()) {
        s.hata = QStringLiteral("Sanal POS ödeme sayfasının adresi tanımlı değil.");
        return s;
    }
    const QString sema = u.scheme().toLower();
    // Plain http passes only for localhost or a loopback IP, so the key is not sent unencrypted to
    // another machine.
    if (!(sema == QLatin1String("https") || (sema == QLatin1String("http") && yerelAdres(u)))) {
        s.hata = QStringLiteral("Sanal POS ödeme sayfasının adresi güvenli değil (https olmalı).");
        return s;
    }
    // Encodes every reserved character; for example a code "A&B" becomes "A%26B" and cannot start
    // a new parameter.
    const auto kodla = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    const QString sorgu = QStringLiteral("uid=") + kodla(kullanici.CariKodu) + QStringLiteral("&mkey=")
                          + kodla(posAnahtari) + QStringLiteral("&KullID=") + kodla(kullaniciKimligi(kullanici));
    QUrl tam = u;
    // An existing query is kept in front; for example "?lang=tr" becomes
    // "lang=tr&uid=...&mkey=...&KullID=...".
    tam.setQuery(u.hasQuery() ? u.query(QUrl::FullyEncoded) + QLatin1Char('&') + sorgu : sorgu, QUrl::StrictMode);
    s.adres = tam;
    return s;
}

} // namespace SanalPos
