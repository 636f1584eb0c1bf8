#include "app/CheckPrevious.h"
#include "common/Platform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedMemory>
#include <QSystemSemaphore>
#include <QWidget>

#include <cstring>
#include <stdexcept>


namespace {

quint32 buSurec()
{
    return quint32(QCoreApplication::applicationPid());
}

std::runtime_error hata(const QString &ne, const QString &neden)
{
    return std::runtime_error(QStringLiteral("%1: %2").arg(ne, neden).toStdString());
}

// Holds the cross-process lock for one read-modify-write of the record.
class KilitTut
{
public:
    explicit KilitTut(QSystemSemaphore &s)
        : m_s(s)
    {
        if (!m_s.acquire())
            throw hata(QStringLiteral("Tek kopya kilidi alınamadı"), m_s.errorString());
    }
    ~KilitTut()
    {
        if (m_sahiplen)
            // Made again in "Create" mode: its count set back to 1 (released) and this process
            // its owner, which removes it at the end.
            m_s.setKey(m_s.key(), 1, QSystemSemaphore::Create);
        else
            m_s.release();
    }
    KilitTut(const KilitTut &) = delete;
    KilitTut &operator=(const KilitTut &) = delete;

    // The lock may have been made by a copy that was killed; such a lock outlives every process
    // unless someone takes it over.
    void sahiplen() { m_sahiplen = true; }

private:
    QSystemSemaphore &m_s;
    bool m_sahiplen = false;
};

// Asks the running copy to bring its window to the front; true when the request went out. The
// request is in the socket once written: the running copy may be busy, and nobody waits for it.
bool oneGetirIste(const QString &anahtar)
{
    QLocalSocket soket;
    soket.connectToServer(anahtar);
    if (!soket.waitForConnected(2000))
        return false;
    soket.write("RAISE\n");
    const bool gitti = soket.waitForBytesWritten(2000) || soket.bytesToWrite() == 0;
    soket.abort();
    return gitti;
}

} // namespace

bool ayniProgramCalisiyor(quint32 pid, const QString &programYolu)
{
    const Platform::TSurec s = Platform::surec(pid);
    switch (s.durum) {
    case Platform::TSurec::Yok:
        return false;
    case Platform::TSurec::Gorulemiyor:
        // Another user's process we cannot see into counts as running.
        return true;
    case Platform::TSurec::Var:
        break;
    }
    return Platform::ayniProgram(s.program, programYolu);
}

QString CheckPrevious::anahtarOlustur(const QString &programYolu)
{
    QString yol = programYolu;
    yol.remove(QLatin1Char('\\'));
    // Per user, as a named object lives in one Windows session: another user's copy is
    // neither counted with ours nor ours to raise.
    QByteArray girdi = yol.toUtf8();
    girdi += '\n';
    girdi += Platform::kullaniciKimligi();
    const QByteArray ozet = QCryptographicHash::hash(girdi, QCryptographicHash::Sha1).toHex().left(24);
    return QStringLiteral("velunor-") + QString::fromLatin1(ozet);
}

CheckPrevious::CheckPrevious(const QString &programYolu, QObject *parent)
    : QObject(parent)
    , m_programYolu(programYolu.isEmpty() ? QCoreApplication::applicationFilePath() : programYolu)
{
    m_anahtar = anahtarOlustur(m_programYolu);
}

CheckPrevious::~CheckPrevious()
{
    birak();
}

bool CheckPrevious::kontrol(int maxKopya)
{
    static_assert(sizeof(Kayit) == 8, "the instance record is 8 bytes");
    if (m_bellek)
        return !m_sayildi;

    m_kilit = std::make_unique<QSystemSemaphore>(m_anahtar + QStringLiteral("-kilit"), 1, QSystemSemaphore::Open);
    if (m_kilit->error() != QSystemSemaphore::NoError)
        throw hata(QStringLiteral("Tek kopya kilidi oluşturulamadı"), m_kilit->errorString());

    {
        KilitTut kilit(*m_kilit);
        m_bellek = std::make_unique<QSharedMemory>(m_anahtar);
        if (m_bellek->create(int(sizeof(Kayit)))) {
            auto *k = static_cast<Kayit *>(m_bellek->data());
            k->adet = 0;
            kayitTut(k);
            return false;
        }
        if (m_bellek->error() != QSharedMemory::AlreadyExists)
            throw hata(QStringLiteral("Paylaşılan bellek oluşturulamadı"), m_bellek->errorString());
        if (!m_bellek->attach() || m_bellek->size() < int(sizeof(Kayit))) {
            m_bellek->detach();
            return true;
        }

        auto *k = static_cast<Kayit *>(m_bellek->data());
        if (k->adet < maxKopya) {
            kayitTut(k);
            return false;
        }
        if (!ayniProgramCalisiyor(k->sahip, m_programYolu)) {
            // The owner ended without signing off (killed): its record is stale, take it over.
            k->adet = 0;
            kayitTut(k);
            kilit.sahiplen();
            return false;
        }
        m_bellek->detach();
    }
    m_devredildi = oneGetirIste(m_anahtar);
    return true;
}

void CheckPrevious::kayitTut(Kayit *k)
{
    k->sahip = buSurec();
    k->adet = qMax(k->adet, 0) + 1;
    m_sayildi = true;
    dinle();
}

void CheckPrevious::dinle()
{
    m_sunucu = new QLocalServer(this);
    m_sunucu->setSocketOptions(QLocalServer::UserAccessOption);
    // A killed owner leaves its socket file behind; the record says we are the owner now.
    QLocalServer::removeServer(m_anahtar);
    if (!m_sunucu->listen(m_anahtar))
        return; // raising is a courtesy; the copy runs without it
    connect(m_sunucu, &QLocalServer::newConnection, this, &CheckPrevious::istekOku);
}

void CheckPrevious::istekOku()
{
    while (QLocalSocket *soket = m_sunucu->nextPendingConnection()) {
        connect(soket, &QLocalSocket::disconnected, soket, &QObject::deleteLater);
        auto oku = [this, soket] {
            while (soket->canReadLine()) {
                if (soket->readLine().trimmed() == "RAISE")
                    oneGetir();
            }
            if (soket->bytesAvailable() > 64)
                soket->abort();
        };
        connect(soket, &QLocalSocket::readyRead, this, oku);
        oku();
    }
}

void CheckPrevious::oneGetir()
{
    if (m_pencere) {
        if (m_pencere->isMinimized())
            m_pencere->setWindowState(m_pencere->windowState() & ~Qt::WindowMinimized);
        m_pencere->show();
        m_pencere->raise();
        m_pencere->activateWindow();
    }
    Q_EMIT oneGetirIstendi();
}

void CheckPrevious::setAnaPencere(QWidget *pencere)
{
    m_pencere = pencere;
}

void CheckPrevious::birak()
{
    if (m_sunucu) {
        m_sunucu->close();
        delete m_sunucu;
        m_sunucu = nullptr;
    }
    if (!m_bellek)
        return;
    if (m_sayildi && m_kilit) {
        try {
            KilitTut kilit(*m_kilit);
            auto *k = static_cast<Kayit *>(m_bellek->data());
            if (k && k->adet > 0)
                --k->adet;
            m_sayildi = false;
            // The last one out removes the block, so the next start creates it afresh.
            m_bellek->detach();
        } catch (const std::exception &) {
            m_bellek->detach();
        }
    }
    m_bellek.reset();
}
