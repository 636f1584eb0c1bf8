#include "catalogue/YazarkenArama.h"
#include "server/Connection.h"
#include "server/DbError.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <ctime>
#include <exception>

namespace {

qint64 isParcacigiCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

struct TYazarkenArama::TDurum
{
    std::atomic<quint64> son{0};
    std::atomic<int> calisan{0};
    std::atomic<int> bekleyen{0}; // jobs queued or running
    std::atomic<qint64> sonIsCpuNs{0};
    // Touched by the worker thread only.
    std::unique_ptr<TConnection> baglanti;
};

TYazarkenArama::TYazarkenArama(QObject *parent) : QObject(parent), m_durum(std::make_shared<TDurum>())
{
    m_havuz.setMaxThreadCount(1);
    // A database connection belongs to the thread that opened it: the thread must not be replaced.
    m_havuz.setExpiryTimeout(-1);
}

TYazarkenArama::~TYazarkenArama()
{
    iptal();
    // The connection goes in its own thread.
    m_havuz.start([d = m_durum] { d->baglanti.reset(); });
    m_havuz.waitForDone();
}

void TYazarkenArama::setBaglayici(Baglayici b)
{
    iptal();
    m_baglayici = std::move(b);
    m_havuz.start([d = m_durum] { d->baglanti.reset(); });
}

quint64 TYazarkenArama::iste(Is is)
{
    const quint64 no = ++m_durum->son;
    if (!m_baglayici)
        return no;
    // The destructor waits for the worker, so `alici` outlives every job; a queued answer to a
    // deleted object is dropped by Qt.
    TYazarkenArama *alici = this;
    ++m_durum->bekleyen;
    m_havuz.start([d = m_durum, no, is = std::move(is), baglayici = m_baglayici, alici] {
        struct TBitti
        {
            TDurum &d;
            ~TBitti() { --d.bekleyen; }
        } bitti{*d};
        if (d->son.load() != no)
            return; // a newer keystroke came while this one waited
        ++d->calisan;
        const qint64 cpu0 = isParcacigiCpuNs();
        TRecordSet sonuc;
        QString hataMetni;
        try {
            if (!d->baglanti)
                d->baglanti = baglayici();
            sonuc = is(*d->baglanti);
        } catch (const TDbError &e) {
            hataMetni = e.driverText().isEmpty() ? QString::fromUtf8(e.what()) : e.driverText();
            d->baglanti.reset();
        } catch (const std::exception &e) {
            hataMetni = QString::fromUtf8(e.what());
            d->baglanti.reset(); // opened again for the next keystroke
        } catch (...) {
            hataMetni = QStringLiteral("Bilinmeyen hata");
            d->baglanti.reset();
        }
        d->sonIsCpuNs = isParcacigiCpuNs() - cpu0;
        if (d->son.load() != no)
            return;
        QMetaObject::invokeMethod(
            alici,
            [alici, d, no, sonuc = std::move(sonuc), hataMetni] {
                // Checked again on the window's thread: a request made meanwhile wins.
                if (d->son.load() != no)
                    return;
                if (hataMetni.isEmpty())
                    Q_EMIT alici->bulundu(no, sonuc);
                else
                    Q_EMIT alici->hata(no, hataMetni);
            },
            Qt::QueuedConnection);
    });
    return no;
}

void TYazarkenArama::iptal() { ++m_durum->son; }

bool TYazarkenArama::bekle(int ms)
{
    QDeadlineTimer son(ms < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(ms));
    while (m_durum->bekleyen.load() > 0) {
        if (son.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

quint64 TYazarkenArama::son() const { return m_durum->son.load(); }

int TYazarkenArama::calisan() const { return m_durum->calisan.load(); }

double TYazarkenArama::sonIsCpu() const { return double(m_durum->sonIsCpuNs.load()) / 1e6; }
