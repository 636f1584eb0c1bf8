#include "session/TVarlikBaglantisi.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>

#include <condition_variable>
#include <mutex>
#include <thread>

// A name lookup shared with the thread that runs it; whichever side is left frees it.
struct TVarlikBaglantisi::Cozumleme
{
    QString host;
    std::mutex kilit;
    std::condition_variable bitti;
    bool hazir = false;
    QHostAddress adres; // first IPv4 address; null when there is none
};

TVarlikBaglantisi::TVarlikBaglantisi(QObject *parent)
    : QObject(parent)
    , m_soket(new QTcpSocket(this))
{
    // The service never answers; whatever arrives is dropped so it cannot pile up.
    connect(m_soket, &QTcpSocket::readyRead, this, [this] { m_soket->readAll(); });
}

TVarlikBaglantisi::~TVarlikBaglantisi() { m_soket->abort(); }

QString TVarlikBaglantisi::duyuruSatiri(const QString &kod, int terminal, const QString &versiyon)
{
    return kod + QStringLiteral(".t") + QString::number(terminal) + QStringLiteral(".v") + versiyon;
}

void TVarlikBaglantisi::setSunucu(const QString &host, quint16 port)
{
    m_host = host.trimmed();
    m_port = port;
}

bool TVarlikBaglantisi::bagliMi() const { return m_soket->state() == QAbstractSocket::ConnectedState; }

bool TVarlikBaglantisi::baglan()
{
    if (bagliMi())
        return true;
    m_soket->abort();
    if (m_host.isEmpty())
        return false;
    const QDeadlineTimer sure(BaglanmaSuresiMs);
    QHostAddress adres;
    if (!adres.setAddress(m_host)) {
        if (!m_cozumleme || m_cozumleme->host != m_host) {
            m_cozumleme = std::make_shared<Cozumleme>();
            m_cozumleme->host = m_host;
            std::thread([c = m_cozumleme] {
                const QHostInfo bilgi = QHostInfo::fromName(c->host);
                QHostAddress ilk;
                for (const QHostAddress &a : bilgi.addresses())
                    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                        ilk = a;
                        break;
                    }
                const std::lock_guard<std::mutex> l(c->kilit);
                c->adres = ilk;
                c->hazir = true;
                c->bitti.notify_all();
            }).detach();
        }
        std::unique_lock<std::mutex> l(m_cozumleme->kilit);
        // Not answered in time: the lookup goes on and the next tick uses it.
        if (!m_cozumleme->bitti.wait_for(l, std::chrono::milliseconds(sure.remainingTime()),
                                         [this] { return m_cozumleme->hazir; }))
            return false;
        adres = m_cozumleme->adres;
        l.unlock();
        // Looked up again for the next connection, so a changed address is found.
        m_cozumleme.reset();
        if (adres.isNull())
            return false;
    }
    m_soket->connectToHost(adres, m_port);
    if (m_soket->waitForConnected(qMax<qint64>(1, sure.remainingTime())))
        return true;
    m_soket->abort();
    return false;
}

void TVarlikBaglantisi::gonder(const QString &satir)
{
    // One line per write: a line break inside a code would split it into two lines.
    QString tek = satir;
    tek.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray veri = tek.toUtf8() + "\r\n";
    if (m_soket->write(veri) != veri.size()) {
        m_soket->abort();
        return;
    }
    // Hands the bytes to the system now rather than on the next event loop pass; on a write
    // error Qt closes the socket itself, so the next tick announces again.
    m_soket->flush();
}

void TVarlikBaglantisi::duyur(const QString &satir)
{
    m_sonSatir = satir;
    if (baglan())
        gonder(satir);
}

void TVarlikBaglantisi::canliTut()
{
    if (bagliMi())
        gonder(QStringLiteral("PNG"));
    else if (!m_sonSatir.isEmpty())
        duyur(m_sonSatir);
}

void TVarlikBaglantisi::kes()
{
    if (m_soket->state() == QAbstractSocket::UnconnectedState)
        return;
    m_soket->flush();
    m_soket->disconnectFromHost();
    if (m_soket->state() != QAbstractSocket::UnconnectedState)
        m_soket->abort();
}
