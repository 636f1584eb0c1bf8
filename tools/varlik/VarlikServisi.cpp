/*
 * Runs a TCP presence service that accepts client links, splits each one's bytes into lines, and
 * mirrors every link that has announced itself into TB_ONLINE for one company. New sockets enter
 * through yeniBaglantilar, oku cuts their bytes into lines, and satirIsle turns each line into an
 * announcement or a ping and marks the link in m_kirli. kaldir drops a link and, if it has a row,
 * queues it in m_silinecek. yaz runs on a timer and flushes both sets in one transaction; when
 * m_tamYaz is set it instead deletes all of the company's rows and inserts every announced link
 * again. baslat must run first, because it clears rows left by an earlier run and starts the
 * listener and both timers.
 */
#include "VarlikServisi.h"

#include "server/DbError.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QStringDecoder>
#include <QTcpSocket>
#include <cstdio>

namespace {

// The terminal field is capped at 5 digits, so the toInt below stays within 0..99999 and cannot
// overflow.
constexpr int KodSiniri = 35;      // TB_ONLINE.KULLANICI_KODU
constexpr int VersiyonSiniri = 30; // TB_ONLINE.VERSIYON
constexpr int TerminalBasamak = 5;

void gunluk(const QString &metin)
{
    std::fprintf(stderr, "%s velunor-varlik: %s\n", qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)),
                 qPrintable(metin));
    std::fflush(stderr);
}

// Returns true for an empty string, so callers must reject empty text themselves, as duyuruCoz
// does.
bool yalnizRakam(const QString &s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

// Example: "ali.veli.t12.v1.0.3" has its last ".v" at index 12, and the last ".t" before it is at
// index 8. That gives the code "ali.veli", terminal 12 and version "1.0.3", so dots inside the
// code survive.
std::optional<TDuyuru> duyuruCoz(const QByteArray &satir)
{
    // A stateless decoder reads each line on its own. Invalid UTF-8 or any non-printing character,
    // such as a tab or a stray CR, rejects the whole line.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8(satir);
    if (utf8.hasError())
        return std::nullopt;
    for (const QChar c : s)
        if (!c.isPrint())
            return std::nullopt;
    const qsizetype v = s.lastIndexOf(QLatin1String(".v"));
    if (v < 0)
        return std::nullopt;
    // Searching back from v-1 keeps the ".t" in front of the ".v". An empty terminal between them
    // is rejected below.
    const qsizetype t = s.lastIndexOf(QLatin1String(".t"), v - 1);
    if (t < 0)
        return std::nullopt;
    TDuyuru d;
    // Only outer spaces are trimmed, so "  ali .t1.v2" gives the code "ali". A code that is empty
    // after trimming fails the check below.
    d.kod = s.left(t).trimmed();
    const QString terminal = s.mid(t + 2, v - t - 2);
    d.versiyon = s.mid(v + 2);
    if (d.kod.isEmpty() || d.kod.size() > KodSiniri)
        return std::nullopt;
    if (terminal.isEmpty() || terminal.size() > TerminalBasamak || !yalnizRakam(terminal))
        return std::nullopt;
    d.terminal = terminal.toInt();
    // The program file version: numbers and dots.
    if (d.versiyon.isEmpty() || d.versiyon.size() > VersiyonSiniri)
        return std::nullopt;
    for (const QChar c : d.versiyon)
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return std::nullopt;
    return d;
}

TVarlikServisi::TVarlikServisi(TVarlikAyarlari ayarlar, TVeritabaniAcici veritabaniAcici, bool veritabaniSart,
                               QObject *parent)
    : QObject(parent)
    , m_ayar(std::move(ayarlar))
    , m_acici(std::move(veritabaniAcici))
    , m_veritabaniSart(veritabaniSart)
{
    // The clock starts here so that sonHayatMs, m_sonrakiAcmaMs and the silence limit all use the
    // same monotonic time.
    m_saat.start();
    // Accepted links wait in Qt's queue only until newConnection drains it; the system's backlog
    // absorbs a burst of logins at the start of the working day.
    m_sunucu.setMaxPendingConnections(1024);
    m_sunucu.setListenBacklogSize(1024);
    connect(&m_sunucu, &QTcpServer::newConnection, this, &TVarlikServisi::yeniBaglantilar);
    connect(&m_sunucu, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        // Qt stops accepting after a failed accept (no descriptors left); try again shortly.
        gunluk(QStringLiteral("bağlantı kabul edilemedi: %1").arg(m_sunucu.errorString()));
        // After one second resumeAccepting lets the listener pick up pending links again.
        QTimer::singleShot(1000, this, [this] { m_sunucu.resumeAccepting(); });
    });

    m_tmrYaz.setInterval(m_ayar.yazmaAraligiMs);
    connect(&m_tmrYaz, &QTimer::timeout, this, &TVarlikServisi::yaz);
    // The silence check runs at a quarter of the timeout, kept between 250 ms and 5 s. With the
    // default 150 s, 37500 ms is clamped to 5000 ms, so a silent link is closed at most about 5 s
    // after its limit runs out.
    m_tmrSessizlik.setInterval(qBound(250, m_ayar.sessizlikSn * 1000 / 4, 5000));
    connect(&m_tmrSessizlik, &QTimer::timeout, this, &TVarlikServisi::sessizleriKapat);
}

TVarlikServisi::~TVarlikServisi() { durdur(); }

bool TVarlikServisi::baslat(QString *hata)
{
    // Rows a previous run left behind go before anyone is listed.
    m_tamYaz = true;
    yaz();
    // yaz leaves m_tamYaz set when the open or the delete fails, so this test catches both cases.
    // Without veritabaniSart the service listens anyway and the write timer keeps retrying.
    if (m_veritabaniSart && (!m_db || m_tamYaz)) {
        if (hata)
            *hata = QStringLiteral("Şirket veritabanı açılamadı");
        return false;
    }
    if (!m_sunucu.listen(m_ayar.dinlenen, m_ayar.port)) {
        if (hata)
            *hata = QStringLiteral("%1:%2 dinlenemiyor: %3")
                        .arg(m_ayar.dinlenen.toString())
                        .arg(m_ayar.port)
                        .arg(m_sunucu.errorString());
        return false;
    }
    // The timers start only after listening succeeds, so a failed baslat leaves nothing running.
    m_tmrYaz.start();
    m_tmrSessizlik.start();
    return true;
}

void TVarlikServisi::durdur()
{
    m_tmrYaz.stop();
    m_tmrSessizlik.stop();
    if (m_sunucu.isListening())
        m_sunucu.close();
    // A second call, such as the destructor's after main has already called durdur, finds no links
    // and no connection and returns without writing.
    if (m_baglantilar.empty() && !m_db)
        return;
    for (auto &[no, b] : m_baglantilar) {
        // Each socket is cut from this object before abort, so a disconnected signal cannot reach
        // kaldir while the map is being cleared.
        b.soket->disconnect(this);
        b.soket->abort();
        b.soket->deleteLater();
    }
    m_baglantilar.clear();
    m_terminaller.clear();
    m_kirli.clear();
    m_silinecek.clear();
    // With the map now empty, a full rewrite only deletes the company's rows. The connection is
    // then closed.
    m_tamYaz = true;
    yaz();
    m_db.reset();
}

void TVarlikServisi::yeniBaglantilar()
{
    // The loop drains the whole pending queue, so the 1024-slot Qt queue does not fill up.
    while (QTcpSocket *s = m_sunucu.nextPendingConnection()) {
        if (int(m_baglantilar.size()) >= m_ayar.enFazlaBaglanti) {
            // The client tries again on its next tick.
            s->abort();
            s->deleteLater();
            continue;
        }
        // Numbers start at 1 and are never reused. That lets 0 mean "no link" in m_terminaller
        // lookups, and a row number never belongs to two links.
        const qint64 no = ++m_sonNo;
        Baglanti &b = m_baglantilar[no];
        b.soket = s;
        b.no = no;
        QHostAddress adres = s->peerAddress();
        bool v4 = false;
        const quint32 ipv4 = adres.toIPv4Address(&v4);
        if (v4)
            adres = QHostAddress(ipv4);
        // A link that was reset before it was taken has no address; TB_ONLINE.IP_ADRES is NOT NULL,
        // and one NULL would fail the whole batch, so it is written as empty text.
        b.ip = adres.isNull() ? QStringLiteral("") : adres.toString();
        b.baglanma = Saat::simdi();
        b.sonHayatMs = m_saat.elapsed();
        // Bounds what one link can make the service hold between two reads.
        s->setReadBufferSize(4 * SatirSiniri);
        connect(s, &QTcpSocket::readyRead, this, [this, no] { oku(no); });
        connect(s, &QTcpSocket::disconnected, this, [this, no] { kaldir(no); });
        // Bytes that arrived before readyRead was connected raise no signal, so they are read now.
        if (s->bytesAvailable() > 0)
            oku(no);
    }
}

void TVarlikServisi::oku(qint64 no)
{
    auto it = m_baglantilar.find(no);
    // The link may already have been removed, for example by sessizleriKapat or a replacing
    // announcement, before this call runs.
    if (it == m_baglantilar.end())
        return;
    Baglanti &b = it->second;
    const QByteArray gelen = b.soket->readAll();
    qsizetype bas = 0;
    while (bas < gelen.size()) {
        const qsizetype son = gelen.indexOf('\n', bas);
        const qsizetype uzunluk = (son < 0 ? gelen.size() : son) - bas;
        // Example with a limit of 256: a 300-byte fragment with no newline counts one bad line and
        // sets atlanan to 0. If 600 more bytes then arrive before the newline, atlanan goes 600 →
        // 344 → 88 and counts two more bad lines, and the third bad line closes the link.
        if (b.atlanan >= 0) {
            // Inside an overlong line: each further limit's worth of bytes is one more bad line.
            b.atlanan += uzunluk;
            while (b.atlanan > SatirSiniri) {
                b.atlanan -= SatirSiniri;
                // After a false return, kaldir has erased b, so the loop must stop before touching
                // b again. The same holds for the two returns below.
                if (!kotuSatir(b))
                    return;
            }
            if (son >= 0)
                b.atlanan = -1;
        } else if (b.tampon.size() + uzunluk > SatirSiniri + 1) { // + the CR
            b.tampon.clear();
            if (!kotuSatir(b))
                return;
            if (son < 0)
                b.atlanan = 0;
        } else {
            // The tampon can grow to 257 bytes: a full 256-byte line plus its CR, which is chopped
            // once the LF arrives.
            b.tampon.append(gelen.constData() + bas, uzunluk);
            if (son >= 0) {
                QByteArray satir = std::exchange(b.tampon, QByteArray());
                if (satir.endsWith('\r'))
                    satir.chop(1);
                if (!satirIsle(b, std::move(satir)))
                    return;
            }
        }
        if (son < 0)
            break;
        bas = son + 1;
    }
}

// Returns false only when the link was removed. An empty line, including a bare CR after chopping,
// is neither counted nor refused.
bool TVarlikServisi::satirIsle(Baglanti &b, QByteArray satir)
{
    if (satir.isEmpty())
        return true;
    if (satir == "PNG") {
        // A ping before any announcement names nobody and keeps nothing alive.
        if (b.duyurdu) {
            b.kotuSatir = 0;
            b.sonHayatMs = m_saat.elapsed();
            b.sonPing = Saat::simdi();
            m_kirli.insert(b.no);
        }
        return true;
    }
    const std::optional<TDuyuru> d = duyuruCoz(satir);
    if (!d)
        return kotuSatir(b);
    b.kotuSatir = 0;
    // The old key is removed only if it still points to this link, since the announcement may
    // change the code or the terminal.
    if (b.duyurdu && m_terminaller.value(terminalAnahtari(b)) == b.no)
        m_terminaller.remove(terminalAnahtari(b));
    b.duyurdu = true;
    b.duyuru = *d;
    b.sonHayatMs = m_saat.elapsed();
    b.sonPing = Saat::simdi();
    m_kirli.insert(b.no);
    // The same terminal announcing again from the same address has lost its old link without the
    // service seeing it close; the old row must not stay beside the new one.
    const qint64 eski = m_terminaller.value(terminalAnahtari(b));
    m_terminaller.insert(terminalAnahtari(b), b.no);
    // value() returns 0 for a missing key, and link numbers start at 1, so 0 means there is no
    // earlier link.
    if (eski != 0 && eski != b.no)
        kaldir(eski);
    return true;
}

bool TVarlikServisi::kotuSatir(Baglanti &b)
{
    // Every valid line resets the counter, so only consecutive bad lines close a link.
    if (++b.kotuSatir < KotuSatirSiniri)
        return true;
    kaldir(b.no);
    return false;
}

QString TVarlikServisi::terminalAnahtari(const Baglanti &b)
{
    // The code is upper-cased, so "ali" and "ALI" on the same terminal and address share one key.
    // The 0x1f separator cannot occur in a code, because duyuruCoz rejects non-printing
    // characters.
    return b.duyuru.kod.toUpper() + QLatin1Char('\x1f') + QString::number(b.duyuru.terminal) + QLatin1Char('\x1f') + b.ip;
}

void TVarlikServisi::kaldir(qint64 no)
{
    auto it = m_baglantilar.find(no);
    if (it == m_baglantilar.end())
        return;
    Baglanti &b = it->second;
    if (b.duyurdu && m_terminaller.value(terminalAnahtari(b)) == no)
        m_terminaller.remove(terminalAnahtari(b));
    // Removing the link from m_kirli keeps yaz from writing it. A row is queued for deletion only
    // if it was actually inserted.
    m_kirli.remove(no);
    if (b.tabloda)
        m_silinecek.insert(no);
    QTcpSocket *s = b.soket;
    m_baglantilar.erase(it);
    s->disconnect(this);
    s->abort();
    // deleteLater is used instead of delete because kaldir can run inside this socket's own
    // readyRead or disconnected signal.
    s->deleteLater();
}

void TVarlikServisi::sessizleriKapat()
{
    // Example: timeout 150 s at elapsed 400000 ms gives a limit of 250000, so a link last alive at
    // 240000 ms is closed. A link that never announces is closed too, because pings before an
    // announcement do not refresh it.
    const qint64 sinir = m_saat.elapsed() - qint64(m_ayar.sessizlikSn) * 1000;
    QVector<qint64> sessizler;
    // Numbers are collected first because kaldir erases entries from the map being walked.
    for (const auto &[no, b] : m_baglantilar)
        if (b.sonHayatMs < sinir)
            sessizler.append(no);
    for (const qint64 no : sessizler)
        kaldir(no);
}

bool TVarlikServisi::veritabaniHazir()
{
    if (m_db && m_db->isOpen())
        return true;
    if (m_saat.elapsed() < m_sonrakiAcmaMs)
        return false;
    try {
        m_db = m_acici();
        // A new connection knows nothing of the table, so the next write rewrites it whole.
        m_tamYaz = true;
        if (m_yazmaHatasi)
            gunluk(QStringLiteral("şirket veritabanı yeniden açıldı"));
        return true;
    } catch (const std::exception &e) {
        m_db.reset();
        // A server that is down is not asked again every second.
        m_sonrakiAcmaMs = m_saat.elapsed() + 10000;
        const auto *db = dynamic_cast<const TDbError *>(&e);
        // m_yazmaHatasi limits logging to the first failure of an outage and the recovery message
        // after it.
        if (!m_yazmaHatasi)
            gunluk(QStringLiteral("şirket veritabanı açılamadı: %1")
                       .arg(db ? db->driverText() : QString::fromUtf8(e.what())));
        m_yazmaHatasi = true;
        return false;
    }
}

void TVarlikServisi::yaz()
{
    if (!m_tamYaz && m_kirli.isEmpty() && m_silinecek.isEmpty())
        return;
    // While the database is unavailable the sets are kept, so the changes wait for a later tick.
    if (!veritabaniHazir())
        return;
    const QString sirket = m_ayar.sirket;
    const QString ekle = QStringLiteral(
        "INSERT INTO TB_ONLINE (SIRKET, BAGLANTI_NO, KULLANICI_KODU, TERMINAL_NO, VERSIYON, IP_ADRES, BAGLANMA_ZAMANI, "
        "SON_PING) VALUES (:SIRKET, :NO, :KOD, :TERMINAL, :VERSIYON, :IP, :BAGLANMA, :PING)");
    const QString guncelle = QStringLiteral(
        "UPDATE TB_ONLINE SET KULLANICI_KODU = :KOD, TERMINAL_NO = :TERMINAL, VERSIYON = :VERSIYON, SON_PING = :PING "
        "WHERE SIRKET = :SIRKET AND BAGLANTI_NO = :NO");
    const QString sil = QStringLiteral("DELETE FROM TB_ONLINE WHERE SIRKET = :SIRKET AND BAGLANTI_NO = :NO");
    const QString hepsiniSil = QStringLiteral("DELETE FROM TB_ONLINE WHERE SIRKET = :SIRKET");

    // Both statements take their parameters from the same set; UPDATE leaves some unused.
    auto satirYaz = [&](const QString &sql, const Baglanti &b) {
        executeSql(*m_db, sql,
                   {{QStringLiteral("SIRKET"), sirket},
                    {QStringLiteral("NO"), b.no},
                    {QStringLiteral("KOD"), b.duyuru.kod},
                    {QStringLiteral("TERMINAL"), b.duyuru.terminal},
                    {QStringLiteral("VERSIYON"), b.duyuru.versiyon},
                    {QStringLiteral("IP"), b.ip},
                    {QStringLiteral("BAGLANMA"), b.baglanma},
                    {QStringLiteral("PING"), b.sonPing}});
    };

    // tabloda and both sets change only after commit returns, so a failed batch leaves them
    // untouched and only forces a full rewrite.
    QVector<qint64> eklenen;
    try {
        TTransaction tr(*m_db);
        if (m_tamYaz) {
            executeSql(*m_db, hepsiniSil, {{QStringLiteral("SIRKET"), sirket}});
            for (const auto &[no, b] : m_baglantilar) {
                if (!b.duyurdu)
                    continue;
                satirYaz(ekle, b);
                eklenen.append(no);
            }
        } else {
            // Deletes run before inserts and updates. A number cannot be in both sets, because
            // kaldir removes it from m_kirli.
            for (const qint64 no : std::as_const(m_silinecek))
                executeSql(*m_db, sil, {{QStringLiteral("SIRKET"), sirket}, {QStringLiteral("NO"), no}});
            for (const qint64 no : std::as_const(m_kirli)) {
                const auto it = m_baglantilar.find(no);
                if (it == m_baglantilar.end() || !it->second.duyurdu)
                    continue;
                satirYaz(it->second.tabloda ? guncelle : ekle, it->second);
                if (!it->second.tabloda)
                    eklenen.append(no);
            }
        }
        tr.commit();
    } catch (const std::exception &e) {
        // Nothing is known of what the table holds now: write it whole next time.
        m_tamYaz = true;
        const auto *db = dynamic_cast<const TDbError *>(&e);
        if (!m_yazmaHatasi)
            gunluk(QStringLiteral("çevrimiçi listesi yazılamadı: %1")
                       .arg(db ? db->driverText() : QString::fromUtf8(e.what())));
        m_yazmaHatasi = true;
        // Connection errors and non-database exceptions drop the connection so that
        // veritabaniHazir reopens it. Other database errors keep it open.
        if (!db || db->isConnectionError())
            m_db.reset();
        return;
    }
    if (m_tamYaz)
        for (auto &[no, b] : m_baglantilar)
            b.tabloda = false;
    for (const qint64 no : std::as_const(eklenen))
        m_baglantilar.at(no).tabloda = true;
    m_tamYaz = false;
    m_kirli.clear();
    m_silinecek.clear();
    if (m_yazmaHatasi)
        gunluk(QStringLiteral("çevrimiçi listesi yeniden yazıldı"));
    m_yazmaHatasi = false;
}
