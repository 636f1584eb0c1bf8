/*
 * Builds and sends the error-report mail. HataPostaAyarlariOku reads the Posta section of an INI
 * file into THataPostaAyarlari, and the helpers encode headers and body in ISO-8859-9. SendMesaj
 * checks the settings, builds the whole message once through mesajMetni, and uploads it over SMTP
 * with libcurl, feeding it through the okuma callback over a TOkuma cursor. libcurl's global
 * initialisation runs once per process, when the first TMailSend is constructed.
 */
#include "common/TMailSend.h"

#include "common/Yardimci.h"

#include <QDateTime>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSettings>
#include <QUuid>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

QString ayarMetni(const QSettings &ayar, const QString &key)
{
    const QVariant v = ayar.value(key);
    // An unquoted value with commas reads back as a list (two support addresses).
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(',')).trimmed();
    return v.toString().trimmed();
}

// An empty string also counts as printable, so KodluBaslik returns it without encoding.
bool yazdirilabilirAscii(const QString &s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

// The same bracketed form serves both the headers and the SMTP envelope (MAIL FROM, RCPT TO).
QString adresKismi(const QString &adres)
{
    return QStringLiteral("<") + adres.trimmed() + QStringLiteral(">");
}

// A read cursor over the finished message. konum counts the bytes curl has already taken.
struct TOkuma
{
    QByteArray veri;
    qsizetype konum = 0;
};

// libcurl read callback. It copies at most boyut*adet bytes from the cursor, and returning 0 once
// the message is exhausted ends the upload. For example, a 1000-byte message read into a 16 KiB
// buffer goes in one call, and the next call returns 0.
size_t okuma(char *hedef, size_t boyut, size_t adet, void *kullanici)
{
    auto *o = static_cast<TOkuma *>(kullanici);
    const size_t kalan = size_t(o->veri.size() - o->konum);
    const size_t n = std::min(kalan, boyut * adet);
    std::memcpy(hedef, o->veri.constData() + o->konum, n);
    o->konum += qsizetype(n);
    return n;
}

void curlHazirla()
{
    static std::once_flag bir;
    // curl_global_init must run before any easy handle is used. std::call_once keeps simultaneous
    // first constructions from running it twice.
    std::call_once(bir, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

THataPostaAyarlari HataPostaAyarlariOku(const QString &iniDosyasi, const QString &sifre)
{
    namespace k = postaanahtari;
    QSettings ayar(iniDosyasi, QSettings::IniFormat);
    ayar.beginGroup(k::Bolum);
    THataPostaAyarlari p;
    p.sunucu = ayarMetni(ayar, k::Sunucu);
    bool tamam = false;
    // A value that fails to parse or lies outside 1–65535 leaves the default 587 in place.
    const int port = ayarMetni(ayar, k::Port).toInt(&tamam);
    if (tamam && port > 0 && port < 65536)
        p.port = port;
    p.kullanici = ayarMetni(ayar, k::Kullanici);
    p.gonderen = ayarMetni(ayar, k::Gonderen);
    p.alici = ayarMetni(ayar, k::Alici);
    // Only a value equal to H, in any case, turns TLS off. A missing value or any other text keeps
    // it on.
    p.tls = ayarMetni(ayar, k::TLS).compare(QLatin1String("H"), Qt::CaseInsensitive) != 0;
    p.sifre = sifre;
    return p;
}

QByteArray Iso8859_9(const QString &text)
{
    // ISO-8859-9 is Windows-1254 without the printable characters at 0x80-0x9F (€, „, …).
    QByteArray b = KodSayfasi1254(text);
    // For example, € is byte 0x80 in Windows-1254 and is replaced with '?'.
    for (char &c : b)
        if (static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) <= 0x9F)
            c = '?';
    return b;
}

QByteArray KodluBaslik(const QString &text)
{
    if (yazdirilabilirAscii(text))
        return text.toLatin1();
    // Encoded words stay within 75 characters: 42 bytes make 56 Base64 characters.
    const QByteArray bayt = Iso8859_9(text);
    QByteArray sonuc;
    // Bytes go in 42-byte chunks. Because 42 is a multiple of 3, each full chunk encodes to 56
    // Base64 characters, and the 17-character wrapper brings the word to 73. A 100-byte header
    // becomes words of 42, 42 and 16 bytes.
    for (qsizetype i = 0; i < bayt.size(); i += 42) {
        // Each later word starts a folded header line: CRLF followed by a space.
        if (!sonuc.isEmpty())
            sonuc += "\r\n ";
        sonuc += "=?iso-8859-9?B?" + bayt.mid(i, 42).toBase64() + "?=";
    }
    return sonuc;
}

QStringList PostaAlicilari(const QString &alici)
{
    QStringList sonuc;
    // Splits on commas and semicolons, drops blank items and trims the rest. For example, "a@x;
    // ,b@y" gives two addresses.
    for (const QString &a : alici.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            sonuc.append(a.trimmed());
    return sonuc;
}

TMailSend::TMailSend(THataPostaAyarlari ayar, QString gorunenAd)
    : m_ayar(std::move(ayar)), m_gorunenAd(std::move(gorunenAd))
{
    curlHazirla();
}

bool TMailSend::tlsKullanilir() const
{
    if (m_ayar.tls)
        return true;
    const QString h = m_ayar.sunucu.trimmed();
    // localhost is matched by name, because QHostAddress does not parse host names. With tls false
    // and any other host, TLS stays on.
    return !(h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(h).isLoopback());
}

QByteArray TMailSend::mesajMetni(const QStringList &alicilar, const QString &konu, const QStringList &govde) const
{
    // Without a sender address, the mailbox user name is used.
    const QString gonderen = m_ayar.gonderen.isEmpty() ? m_ayar.kullanici : m_ayar.gonderen;
    QByteArray gorunen;
    if (!m_gorunenAd.isEmpty()) {
        // An ASCII display name becomes a quoted string with its backslashes and quotes escaped.
        // Any other name goes out as encoded words.
        if (yazdirilabilirAscii(m_gorunenAd)) {
            QString q = m_gorunenAd;
            q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
            gorunen = '"' + q.toLatin1() + "\" ";
        } else {
            gorunen = KodluBaslik(m_gorunenAd) + ' ';
        }
    }
    QStringList kime;
    for (const QString &a : alicilar)
        kime.append(adresKismi(a));
    // The sender's domain names the Message-ID. Without an '@' the domain is empty and a fixed
    // domain is used instead.
    const QString alan = gonderen.section(QLatin1Char('@'), 1);

    QByteArray m;
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "From: " + gorunen + adresKismi(gonderen).toUtf8() + "\r\n";
    m += "To: " + kime.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    m += "Subject: " + KodluBaslik(konu) + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
         + (alan.isEmpty() ? QByteArray("velunor") : alan.toUtf8()) + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/html; charset=iso-8859-9\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    // Each govde entry becomes one CRLF-terminated ISO-8859-9 line, and the whole body is
    // Base64-encoded at once.
    QByteArray metin;
    for (const QString &s : govde)
        metin += Iso8859_9(s) + "\r\n";
    const QByteArray b64 = metin.toBase64();
    // The Base64 text is broken into 76-character lines, the MIME line limit.
    for (qsizetype i = 0; i < b64.size(); i += 76)
        m += b64.mid(i, 76) + "\r\n";
    return m;
}

bool TMailSend::SendMesaj(const QStringList &alicilar, const QString &konu, const QStringList &govde)
{
    m_hata.clear();
    const QString gonderen = m_ayar.gonderen.isEmpty() ? m_ayar.kullanici : m_ayar.gonderen;
    // Missing server, sender or recipients fail before any curl handle is created.
    if (m_ayar.sunucu.trimmed().isEmpty() || gonderen.isEmpty() || alicilar.isEmpty()) {
        m_hata = QStringLiteral("Posta ayarları eksik (sunucu, gönderen veya alıcı).");
        return false;
    }

    CURL *c = curl_easy_init();
    if (!c) {
        m_hata = QStringLiteral("libcurl başlatılamadı");
        return false;
    }
    QString host = m_ayar.sunucu.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QStringLiteral("[") + host + QStringLiteral("]"); // IPv6 literal
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(host).arg(m_ayar.port).toUtf8();
    const QByteArray kullanici = m_ayar.kullanici.toUtf8();
    QByteArray sifre = m_ayar.sifre.toUtf8();
    const QByteArray kimden = adresKismi(gonderen).toUtf8();
    TOkuma okunan{mesajMetni(alicilar, konu, govde)};

    curl_slist *rcpt = nullptr;
    for (const QString &a : alicilar)
        rcpt = curl_slist_append(rcpt, adresKismi(a).toUtf8().constData());

    // curl writes its detailed error text here. The buffer must stay alive through
    // curl_easy_perform.
    char hataTamponu[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, hataTamponu);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // CURLUSESSL_ALL makes the transfer fail rather than continue unencrypted when the server
    // refuses STARTTLS.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(tlsKullanilir() ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    // Credentials are set only when there is a user name; without one the server is used without
    // authentication.
    if (!kullanici.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, kullanici.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, sifre.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, kimden.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &okuma);
    curl_easy_setopt(c, CURLOPT_READDATA, &okunan);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // NOSIGNAL stops libcurl from using signals for its timeouts, which matters when this runs on
    // a worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // The connection gets 15 seconds and the whole transfer 60.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);

    const CURLcode sonuc = curl_easy_perform(c);
    if (sonuc != CURLE_OK)
        m_hata = QString::fromUtf8(hataTamponu[0] ? hataTamponu : curl_easy_strerror(sonuc));

    // The recipient list and the handle are freed after both success and failure.
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(c);
    // The local UTF-8 copy of the password is overwritten once curl no longer needs it.
    sifre.fill('\0');
    return sonuc == CURLE_OK;
}
