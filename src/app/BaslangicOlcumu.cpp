#include "app/BaslangicOlcumu.h"

#include "app/TfrmGirisEkrani.h"

#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace BaslangicOlcumu {

namespace {

bool g_acik = false;

QSet<QByteArray> &yazilanlar()
{
    static QSet<QByteArray> s;
    return s;
}

// The login window's first expose; its paint runs while the event is delivered, so the moment is
// taken once the event loop comes back.
class TGozcu : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Expose || !o->isWindowType())
            return false;
        auto *pencere = static_cast<QWindow *>(o);
        if (!pencere->isExposed())
            return false;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() != pencere || !qobject_cast<TfrmGirisEkrani *>(w))
                continue;
            QTimer::singleShot(0, this, [] { girisPenceresiGorundu(); });
            qApp->removeEventFilter(this);
            break;
        }
        return false;
    }
};

} // namespace

void ac()
{
    if (g_acik)
        return;
    g_acik = true;
    qApp->installEventFilter(new TGozcu(qApp));
}

bool acik() { return g_acik; }

void an(const char *ad)
{
    if (!g_acik || yazilanlar().contains(ad))
        return;
    yazilanlar().insert(ad);
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::fprintf(stderr, "velunor-an %s %lld\n", ad, static_cast<long long>(us));
    std::fflush(stderr);
}

void girisPenceresiGorundu() { an("giris-penceresi"); }

void anaPencereHazir(QWidget *anaPencere)
{
    if (!g_acik)
        return;
    QTimer::singleShot(0, anaPencere, [] {
        // Layout and paint requests the start-up left behind are part of "ready".
        QCoreApplication::sendPostedEvents();
        an("ana-pencere");
        QCoreApplication::exit(0);
    });
}

} // namespace BaslangicOlcumu
