#include "common/TTarayici.h"
#include "common/Etkilesim.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <atomic>
#include <cfenv>
#include <future>
#include <mutex>

#if defined(Q_OS_WIN)
#include <float.h>
#endif

namespace {

std::once_flag temizlikBayragi;
std::shared_future<void> temizlik;
std::atomic<bool> motor{false};

// Masks every floating-point exception while the engine navigates and puts the program's own
// state back afterwards.
class TKayanNoktaMaskesi
{
public:
    TKayanNoktaMaskesi()
    {
#if defined(Q_OS_WIN)
        _controlfp_s(&m_eski, 0, 0);
        unsigned int yeni = 0;
        _controlfp_s(&yeni, 0x133F, _MCW_EM | _MCW_RC | _MCW_PC | _MCW_IC);
#else
        feholdexcept(&m_eski);
#endif
    }
    ~TKayanNoktaMaskesi()
    {
#if defined(Q_OS_WIN)
        unsigned int x = 0;
        _controlfp_s(&x, m_eski, _MCW_EM | _MCW_RC | _MCW_PC | _MCW_IC);
#else
        fesetenv(&m_eski);
#endif
    }
    TKayanNoktaMaskesi(const TKayanNoktaMaskesi &) = delete;
    TKayanNoktaMaskesi &operator=(const TKayanNoktaMaskesi &) = delete;

private:
#if defined(Q_OS_WIN)
    unsigned int m_eski = 0;
#else
    fenv_t m_eski;
#endif
};

// The profile every browser shares: its cache in our own folder, so the clearing at start knows
// what to remove without starting the engine.
QWebEngineProfile *profil()
{
    static QWebEngineProfile *p = [] {
        if (temizlik.valid())
            temizlik.wait();
        auto *x = new QWebEngineProfile(QStringLiteral("Velunor"), qApp);
        x->setCachePath(TTarayici::onbellekKlasoru());
        x->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        QWebEngineSettings *s = x->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        // Window requests must reach the page so that it can refuse them.
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
        motor = true;
        return x;
    }();
    return p;
}

} // namespace

class TTarayiciSayfasi : public QWebEnginePage
{
public:
    TTarayiciSayfasi(QWebEngineProfile *p, TTarayici *sahip) : QWebEnginePage(p, sahip), m_sahip(sahip)
    {
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &istek) {
            // Not opened: the request fails and no window appears.
            Q_EMIT m_sahip->yeniPencereEngellendi(istek.requestedUrl());
        });
    }

protected:
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

private:
    TTarayici *m_sahip;
};

TTarayici::TTarayici(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wbTarayici"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    actGeri = new QAction(QStringLiteral("Geri"), this);
    actIleri = new QAction(QStringLiteral("İleri"), this);
    actYenile = new QAction(QStringLiteral("Yenile"), this);
    actSistemTarayicisi = new QAction(QStringLiteral("Sistem Tarayıcısında Aç"), this);
    actSistemTarayicisi->setObjectName(QStringLiteral("actSistemTarayicisi"));
    connect(actGeri, &QAction::triggered, this, [this] {
        if (m_gorunum)
            m_gorunum->back();
    });
    connect(actIleri, &QAction::triggered, this, [this] {
        if (m_gorunum)
            m_gorunum->forward();
    });
    connect(actYenile, &QAction::triggered, this, &TTarayici::yenile);
    connect(actSistemTarayicisi, &QAction::triggered, this, [this] {
        const QUrl u = adres();
        if (u.isValid() && !u.isEmpty())
            TEtkilesim::aktif().adresAc(u.toString());
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TTarayici::menuGoster);
}

TTarayici::~TTarayici()
{
    // The page goes before the view and both before the shared profile.
    delete m_gorunum;
}

QWebEngineView *TTarayici::gorunum()
{
    if (m_gorunum)
        return m_gorunum;
    m_gorunum = new QWebEngineView(this);
    m_gorunum->setObjectName(QStringLiteral("wbGorunum"));
    m_sayfa = new TTarayiciSayfasi(profil(), this);
    m_gorunum->setPage(m_sayfa);
    m_gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_gorunum, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { menuGoster(m_gorunum->mapTo(this, p)); });
    connect(m_gorunum, &QWebEngineView::loadFinished, this, &TTarayici::yuklendi);
    layout()->addWidget(m_gorunum);
    return m_gorunum;
}

void TTarayici::ac(const QUrl &adres)
{
    m_adres = adres;
    QWebEngineView *v = gorunum();
    TKayanNoktaMaskesi maske;
    v->setUrl(adres);
}

void TTarayici::yenile()
{
    if (m_gorunum && !m_gorunum->url().isEmpty()) {
        TKayanNoktaMaskesi maske;
        m_gorunum->reload();
    } else if (!m_adres.isEmpty()) {
        ac(m_adres);
    }
}

QUrl TTarayici::adres() const
{
    if (m_gorunum && !m_gorunum->url().isEmpty())
        return m_gorunum->url();
    return m_adres;
}

void TTarayici::menuGoster(const QPoint &yer)
{
    QMenu m(this);
    actGeri->setEnabled(m_gorunum && m_gorunum->history()->canGoBack());
    actIleri->setEnabled(m_gorunum && m_gorunum->history()->canGoForward());
    actSistemTarayicisi->setEnabled(!adres().isEmpty());
    m.addAction(actGeri);
    m.addAction(actIleri);
    m.addAction(actYenile);
    m.addSeparator();
    m.addAction(actSistemTarayicisi);
    m.exec(mapToGlobal(yer));
}

void TTarayici::uygulamaOncesiHazirla() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

QString TTarayici::onbellekKlasoru()
{
    QString kok = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (kok.isEmpty())
        kok = QDir::temp().filePath(QStringLiteral("velunor-onbellek"));
    return QDir(kok).filePath(QStringLiteral("tarayici"));
}

void TTarayici::onbellekTemizlemeyiBaslat()
{
    std::call_once(temizlikBayragi, [] {
        // Once the engine runs, its cache is its own; clearing it under it would break pages.
        if (motor)
            return;
        const QString klasor = onbellekKlasoru();
        temizlik = std::async(std::launch::async, [klasor] { QDir(klasor).removeRecursively(); }).share();
    });
}

bool TTarayici::motorBasladi() { return motor; }
