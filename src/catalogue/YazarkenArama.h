#pragma once
#include "server/RecordSet.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>

class TConnection;

// Searches while the user types, off the window's thread so typing never waits for the database:
// one worker thread with a connection of its own (opened on first use, kept for the next
// keystrokes). Only the newest request counts: one still queued when a newer one comes is never
// run, and the answer of one overtaken while it ran is dropped, so an older result is never
// painted over a newer one.
class TYazarkenArama : public QObject
{
    Q_OBJECT
public:
    using Baglayici = std::function<std::unique_ptr<TConnection>()>;
    using Is = std::function<TRecordSet(TConnection &)>;

    explicit TYazarkenArama(QObject *parent = nullptr);
    ~TYazarkenArama() override;

    // Opens the worker's connection (in the worker thread). A new one drops the old connection.
    void setBaglayici(Baglayici b);
    bool hazir() const { return bool(m_baglayici); }

    // Runs `is` on the worker's connection; the answer comes as `bulundu` or `hata` with the
    // returned number, unless a newer request or `iptal` came first.
    quint64 iste(Is is);
    // Whatever is queued or running no longer answers (a search of the window's own came first).
    void iptal();
    // The newest request's number.
    quint64 son() const;
    // Requests the worker actually ran (tests see that an overtaken one was skipped).
    int calisan() const;
    // Processor time the worker spent on the last request it ran, in ms (benchmarks).
    double sonIsCpu() const;
    // Waits until the worker is idle (tests, benchmarks). Not the pool's waitForDone: that ends
    // the pool's thread, and the connection belongs to it.
    bool bekle(int ms = -1);

Q_SIGNALS:
    void bulundu(quint64 no, const TRecordSet &sonuc);
    void hata(quint64 no, const QString &metin);

private:
    struct TDurum;
    std::shared_ptr<TDurum> m_durum;
    Baglayici m_baglayici;
    QThreadPool m_havuz;
};
