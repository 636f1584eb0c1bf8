#include "app/BaslangicOlcumu.h"
#include "common/Platform.h"

#include "app/TfrmGirisEkrani.h"
#include "catalogue/TAramaSayfasi.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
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

namespace {


// `n` searches typed into the search page once its warm-up is done, then the resident size as
// "velunor-bellek <kB>".
void aramalar(QWidget *anaPencere, int n)
{
    auto *sayfa = anaPencere->findChild<TAramaSayfasi *>();
    if (!sayfa)
        return;
    sayfa->aramaIsitmaBekle();
    static const char *const kelimeler[] = {"FİLTRE", "ÖN", "DİSK", "AMORTİSÖR", "FREN",
                                            "BALATA", "RULMAN", "K",   "POMPA",     "CONTA"};
    for (int i = 0; i < n; ++i) {
        sayfa->temizle();
        sayfa->edtHizliArama->setText(QString::fromUtf8(kelimeler[i % 10]));
        sayfa->bul();
        QCoreApplication::processEvents();
    }
    std::fprintf(stderr, "velunor-bellek %lld\n", static_cast<long long>(Platform::yerlesikBellekKb()));
    std::fflush(stderr);
}

} // namespace

void anaPencereHazir(QWidget *anaPencere)
{
    if (!g_acik)
        return;
    QTimer::singleShot(0, anaPencere, [anaPencere] {
        // Layout and paint requests the start-up left behind are part of "ready".
        QCoreApplication::sendPostedEvents();
        an("ana-pencere");
        if (const int n = qEnvironmentVariableIntValue("VELUNOR_OLCUM_ARAMA"); n > 0)
            aramalar(anaPencere, n);
        QCoreApplication::exit(0);
    });
}

} // namespace BaslangicOlcumu
