#pragma once
#include <QUrl>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class TTarayiciGorunumu;

// The program's one embedded web browser (Qt WebEngine). The engine is started only when a
// browser first navigates, so a session that never opens a web page pays nothing for it; its
// libraries are loaded then too, from the module velunor-tarayici (TarayiciMotoru.h).
//
// Every browser: JavaScript on, plug-ins off, new windows refused (the attempt is cancelled and
// reported through yeniPencereEngellendi), script messages swallowed. A failed navigation shows
// no message of ours; the page shows the engine's own error text. Certificate errors are not
// overridden: a page with a bad certificate does not load. The context menu carries "Geri",
// "İleri", "Yenile" and "Sistem Tarayıcısında Aç" (the address through the interaction interface).
class TTarayici : public QWidget
{
    Q_OBJECT
public:
    // gizli: the browser keeps nothing on disk (an off-the-record profile of its own).
    explicit TTarayici(QWidget *parent = nullptr, bool gizli = false);
    ~TTarayici() override;

    // Navigates with the floating-point exceptions masked (the engine's code expects them off).
    void ac(const QUrl &adres);
    // Reloads the current page; navigates to the last address when nothing was loaded yet.
    void yenile();
    // The address shown (the last asked for until the engine answers).
    QUrl adres() const;
    // Whether this browser has started its engine view.
    bool olusturuldu() const { return m_gorunum != nullptr; }
    // The engine view, created on the first call; null when the engine module cannot be loaded.
    QWidget *gorunum();

    // "Sistem Tarayıcısında Aç": the current address with the system's browser.
    QAction *actSistemTarayicisi = nullptr;
    QAction *actGeri = nullptr;
    QAction *actIleri = nullptr;
    QAction *actYenile = nullptr;

    // Starts the one-time clearing of the browser cache on a background thread; later calls do
    // nothing. The first browser waits for it, so the engine never sees a half-removed cache.
    static void onbellekTemizlemeyiBaslat();
    // Folder of the engine's HTTP cache (the program's cache folder + "/tarayici").
    static QString onbellekKlasoru();
    // Whether any browser started the engine in this process.
    static bool motorBasladi();

    // Why the engine cannot start in this process, empty when it can. The engine ends the whole
    // process when it is started by root with its sandbox on, so the browser then shows this
    // text instead of starting it. The sandbox counts as off through the engine's own switches:
    // QTWEBENGINE_DISABLE_SANDBOX or "--no-sandbox" in QTWEBENGINE_CHROMIUM_FLAGS or the arguments.
    static QString motorEngeli();
    static QString motorEngeli(bool yonetici, const QByteArray &sandboxKapali, const QByteArray &chromiumBayraklari,
                               const QStringList &argumanlar);
    // Whether the process runs as root; tests replace it.
    static bool (*yoneticiMi)();
    // The text shown in place of the page when the engine cannot start (hidden otherwise).
    QLabel *lblEngel = nullptr;

Q_SIGNALS:
    void yuklendi(bool basarili);
    void yeniPencereEngellendi(const QUrl &istenen);

private:
    std::unique_ptr<TTarayiciGorunumu> m_gorunum;
    QUrl m_adres;
    bool m_gizli = false;
    void menuGoster(const QPoint &yer);
};
