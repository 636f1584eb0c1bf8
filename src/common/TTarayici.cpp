/*
 * Embeds a web view whose engine lives in a separately loaded module; the widget holds only a
 * hidden notice label until the first navigation. The first gorunum call checks whether root with
 * the sandbox on blocks the engine, sets up the shared OpenGL context, resolves the module's
 * factory once per process, waits for any pending cache clearing, then creates the view and adds
 * it under the label. Process-wide state links the browsers: a once flag and shared future for the
 * background cache removal, and an atomic flag set when a view exists, which stops later clearing
 * and answers motorBasladi. Navigation, reload and the context menu go through the view when there
 * is one and fall back to the last requested address.
 */
#include "common/TTarayici.h"
#include "common/Etkilesim.h"
#include "common/KayanNoktaMaskesi.h"
#include "common/TarayiciMotoru.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QDir>
#include <QMenu>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <atomic>
#include <future>
#include <mutex>

#if !defined(Q_OS_WIN)
#include <unistd.h>
#endif

Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

// Lets the cache clearing be decided at most once per process, whether or not it then ran.
std::once_flag temizlikBayragi;
// Holds the clearing's result so that gorunum can wait for it; it stays invalid when no clearing
// was started.
std::shared_future<void> temizlik;
// Set once any view exists; read by the cache clearing and by motorBasladi.
std::atomic<bool> motor{false};

// The context the engine's drawing shares (Qt::AA_ShareOpenGLContexts). Set before the
// application object, Qt would make it there and load the OpenGL driver at every start (a tenth
// of a second and more); made here, the first browser pays for it. QtGui exports the setter but
// declares it only in its private headers.
void paylasilanBaglamiKur()
{
    // A context already set, by Qt or by an earlier browser, is kept, so every browser after the
    // first shares the same one.
    if (QOpenGLContext::globalShareContext())
        return;
    auto *baglam = new QOpenGLContext; // lives as long as the process, as Qt's own would
    baglam->setFormat(QSurfaceFormat::defaultFormat());
    baglam->create();
    qt_gl_set_global_share_context(baglam);
    // What the engine's own late set-up does too (Qt warns that the attribute comes late).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The engine module: beside the program, or where the build put it.
TTarayiciGorunumuUretici uretici()
{
    // A function-local static, so the module lookup runs once; a failed load is kept as nullptr
    // too, so later browsers neither retry nor warn again.
    static TTarayiciGorunumuUretici u = [] () -> TTarayiciGorunumuUretici {
        // First candidate: the module beside the executable; QLibrary tries the platform's library
        // prefixes and suffixes on the bare name.
        QStringList yerler{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velunor-tarayici"))};
#ifdef VELUNOR_TARAYICI_MODULU
        yerler << QStringLiteral(VELUNOR_TARAYICI_MODULU);
#endif
        QStringList hatalar;
        for (const QString &yer : yerler) {
            QLibrary modul(yer);
            if (auto f = reinterpret_cast<TTarayiciGorunumuUretici>(modul.resolve(VELUNOR_TARAYICI_GIRISI)))
                return f; // the module stays loaded for the process
            // Each candidate's error is kept, so the single warning says why every place failed.
            hatalar << modul.errorString();
        }
        qWarning("Web tarayıcısı yüklenemedi: %s", qPrintable(hatalar.join(QStringLiteral("; "))));
        return nullptr;
    }();
    return u;
}

} // namespace

// Default check: never root on Windows, elsewhere an effective user id of 0.
bool (*TTarayici::yoneticiMi)() = [] {
#if defined(Q_OS_WIN)
    return false;
#else
    return ::geteuid() == 0;
#endif
};

QString TTarayici::motorEngeli(bool yonetici, const QByteArray &sandboxKapali, const QByteArray &chromiumBayraklari,
                               const QStringList &argumanlar)
{
    // An empty result lets the engine start: not root, or the sandbox switched off by any one of
    // the three switches. Example: root with QTWEBENGINE_CHROMIUM_FLAGS "--foo --no-sandbox"
    // splits into "--foo" and "--no-sandbox", so nothing blocks; any non-empty
    // QTWEBENGINE_DISABLE_SANDBOX counts as off.
    if (!yonetici || !sandboxKapali.isEmpty() || chromiumBayraklari.split(' ').contains("--no-sandbox") ||
        argumanlar.contains(QStringLiteral("--no-sandbox")))
        return {};
    return QStringLiteral("Bu sayfa gösterilemiyor: program yönetici (root) hesabıyla çalışıyor ve web tarayıcısı "
                          "bu hesapta güvenlik korumasıyla açılamıyor. Sayfayı görmek için programı kendi "
                          "kullanıcı hesabınızla başlatın.");
}

QString TTarayici::motorEngeli()
{
    // The same decision taken with this process's real identity, environment and arguments.
    return motorEngeli(yoneticiMi(), qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                       QCoreApplication::arguments());
}

// Builds only the notice label and the actions; the engine view waits for gorunum.
TTarayici::TTarayici(QWidget *parent, bool gizli) : QWidget(parent), m_gizli(gizli)
{
    setObjectName(QStringLiteral("wbTarayici"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    lblEngel = new QLabel(this);
    lblEngel->setObjectName(QStringLiteral("lblEngel"));
    lblEngel->setWordWrap(true);
    lblEngel->setAlignment(Qt::AlignCenter);
    lblEngel->setMargin(24);
    lblEngel->setVisible(false);
    l->addWidget(lblEngel);
    actGeri = new QAction(QStringLiteral("Geri"), this);
    actIleri = new QAction(QStringLiteral("İleri"), this);
    actYenile = new QAction(QStringLiteral("Yenile"), this);
    actSistemTarayicisi = new QAction(QStringLiteral("Sistem Tarayıcısında Aç"), this);
    actSistemTarayicisi->setObjectName(QStringLiteral("actSistemTarayicisi"));
    // The actions exist before any view, so back and forward do nothing until one is made.
    connect(actGeri, &QAction::triggered, this, [this] {
        if (m_gorunum)
            m_gorunum->geri();
    });
    connect(actIleri, &QAction::triggered, this, [this] {
        if (m_gorunum)
            m_gorunum->ileri();
    });
    connect(actYenile, &QAction::triggered, this, &TTarayici::yenile);
    // Goes through adres(), so the last requested address opens even when the engine never
    // started.
    connect(actSistemTarayicisi, &QAction::triggered, this, [this] {
        const QUrl u = adres();
        if (u.isValid() && !u.isEmpty())
            TEtkilesim::aktif().adresAc(u.toString());
    });
    // The container's own menu; the engine widget gets its own connection once it exists.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TTarayici::menuGoster);
}

TTarayici::~TTarayici() = default;

QWidget *TTarayici::gorunum()
{
    // Once made, the same widget is returned and the checks below are skipped.
    if (m_gorunum)
        return m_gorunum->widget();
    // Started anyway, the engine would end the program without a word.
    const QString engel = motorEngeli();
    if (!engel.isEmpty()) {
        // The label is empty only on the first blocked call, so each browser logs the warning once
        // however often ac is called.
        if (lblEngel->text().isEmpty())
            qWarning("Web tarayıcısı başlatılmadı: program root olarak çalışıyor ve tarayıcının koruma alanı açık.");
        lblEngel->setText(engel);
        lblEngel->setVisible(true);
        return nullptr;
    }
    paylasilanBaglamiKur();
    TTarayiciGorunumuUretici yap = uretici();
    // Module unavailable: no view and no notice; ac then only remembers the address.
    if (!yap)
        return nullptr;
    // The engine never sees a half-removed cache.
    if (temizlik.valid())
        temizlik.wait();
    // The masking object lives until the function returns, so it covers the engine's creation.
    TKayanNoktaMaskesi maske;
    TTarayiciOlaylari olaylar;
    // The callbacks capture this and only re-emit the browser's own signals.
    olaylar.yuklendi = [this](bool basarili) { Q_EMIT yuklendi(basarili); };
    olaylar.yeniPencereEngellendi = [this](const QUrl &u) { Q_EMIT yeniPencereEngellendi(u); };
    // The view is made with this as owner of its widget; the unique_ptr owns the interface object.
    m_gorunum.reset(yap(this, onbellekKlasoru(), m_gizli, olaylar));
    // From here on onbellekTemizlemeyiBaslat leaves the cache alone.
    motor = true;
    QWidget *w = m_gorunum->widget();
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point is mapped from the engine widget into this widget, because menuGoster maps from
    // this widget to the screen.
    connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &p) { menuGoster(w->mapTo(this, p)); });
    layout()->addWidget(w);
    return w;
}

void TTarayici::ac(const QUrl &adres)
{
    // Stored before the view is made, so yenile and adres have it even when the engine cannot
    // start.
    m_adres = adres;
    if (!gorunum())
        return;
    TKayanNoktaMaskesi maske;
    m_gorunum->ac(adres);
}

void TTarayici::yenile()
{
    // Reloads only when the engine has a page; otherwise navigates again to the remembered
    // address, and does nothing when there is none.
    if (m_gorunum && !m_gorunum->adres().isEmpty()) {
        TKayanNoktaMaskesi maske;
        m_gorunum->yenile();
    } else if (!m_adres.isEmpty()) {
        ac(m_adres);
    }
}

QUrl TTarayici::adres() const
{
    // The engine's address wins once it has one, for example after a redirect or a link.
    if (m_gorunum && !m_gorunum->adres().isEmpty())
        return m_gorunum->adres();
    return m_adres;
}

void TTarayici::menuGoster(const QPoint &yer)
{
    QMenu m(this);
    // Enabled states are refreshed on every opening, since the history changes between menus.
    actGeri->setEnabled(m_gorunum && m_gorunum->geriGidebilir());
    actIleri->setEnabled(m_gorunum && m_gorunum->ileriGidebilir());
    actSistemTarayicisi->setEnabled(!adres().isEmpty());
    m.addAction(actGeri);
    m.addAction(actIleri);
    m.addAction(actYenile);
    m.addSeparator();
    m.addAction(actSistemTarayicisi);
    // exec blocks until the menu closes; the menu object then ends with this function.
    m.exec(mapToGlobal(yer));
}

QString TTarayici::onbellekKlasoru()
{
    // An empty result falls back to the temp folder, giving for example
    // <temp>/velunor-onbellek/tarayici.
    QString kok = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (kok.isEmpty())
        kok = QDir::temp().filePath(QStringLiteral("velunor-onbellek"));
    return QDir(kok).filePath(QStringLiteral("tarayici"));
}

void TTarayici::onbellekTemizlemeyiBaslat()
{
    // Only the first call decides: if a view already existed then, the flag is used up and no
    // clearing ever runs.
    std::call_once(temizlikBayragi, [] {
        // Once the engine runs, its cache is its own; clearing it under it would break pages.
        if (motor)
            return;
        const QString klasor = onbellekKlasoru();
        // Runs on its own thread; the shared future lets gorunum wait without owning the task.
        temizlik = std::async(std::launch::async, [klasor] { QDir(klasor).removeRecursively(); }).share();
    });
}

bool TTarayici::motorBasladi() { return motor; }
