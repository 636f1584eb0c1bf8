// The web engine module: the only code that links Qt WebEngine. Loaded by TTarayici on first use.
#include "common/TarayiciMotoru.h"

#include <QCoreApplication>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

void ayarla(QWebEngineProfile *x)
{
    QWebEngineSettings *s = x->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // Window requests must reach the page so that it can refuse them.
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
}

// The profile every browser shares: its cache in the program's own folder, so the clearing at
// start knows what to remove without starting the engine. A private browser (the payment page,
// whose address carries the POS key) gets an off-the-record profile instead: a profile without a
// storage name writes nothing to disk.
QWebEngineProfile *profil(const QString &onbellekKlasoru, bool gizli)
{
    if (gizli) {
        static QWebEngineProfile *g = [] {
            auto *x = new QWebEngineProfile(qApp);
            x->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
            x->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
            ayarla(x);
            return x;
        }();
        return g;
    }
    static QWebEngineProfile *p = [&] {
        auto *x = new QWebEngineProfile(QStringLiteral("Velunor"), qApp);
        x->setCachePath(onbellekKlasoru);
        x->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        ayarla(x);
        return x;
    }();
    return p;
}

class TSayfa : public QWebEnginePage
{
public:
    TSayfa(QWebEngineProfile *p, QObject *sahip, std::function<void(const QUrl &)> yeniPencere)
        : QWebEnginePage(p, sahip)
    {
        connect(this, &QWebEnginePage::newWindowRequested, this,
                [yeniPencere](QWebEngineNewWindowRequest &istek) {
                    // Not opened: the request fails and no window appears.
                    if (yeniPencere)
                        yeniPencere(istek.requestedUrl());
                });
    }

protected:
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

class TGorunum : public TTarayiciGorunumu
{
public:
    TGorunum(QWidget *sahip, const QString &onbellek, bool gizli, const TTarayiciOlaylari &olaylar)
        : m_view(new QWebEngineView(sahip))
    {
        m_view->setObjectName(QStringLiteral("wbGorunum"));
        // The page goes with its view, and both before the shared profile.
        m_view->setPage(new TSayfa(profil(onbellek, gizli), m_view, olaylar.yeniPencereEngellendi));
        if (olaylar.yuklendi)
            QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, olaylar.yuklendi);
    }
    ~TGorunum() override { delete m_view; }

    QWidget *widget() override { return m_view; }
    void ac(const QUrl &adres) override { m_view->setUrl(adres); }
    void yenile() override { m_view->reload(); }
    QUrl adres() const override { return m_view->url(); }
    bool geriGidebilir() const override { return m_view->history()->canGoBack(); }
    bool ileriGidebilir() const override { return m_view->history()->canGoForward(); }
    void geri() override { m_view->back(); }
    void ileri() override { m_view->forward(); }

private:
    QWebEngineView *m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT TTarayiciGorunumu *velunorTarayiciGorunumu(QWidget *sahip, const QString &onbellekKlasoru,
                                                                     bool gizli, const TTarayiciOlaylari &olaylar)
{
    return new TGorunum(sahip, onbellekKlasoru, gizli, olaylar);
}
