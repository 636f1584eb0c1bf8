/*
 * Parses the demo-login command-line options and, when they are allowed, installs an
 * application-wide event filter that drives the login by itself. ayikla first strips "--demo-page"
 * and "--demo-search" with their values, then girisAyikla finds "--demo-login" (as a separate
 * value or with '='), and coz splits that value into code, password, terminal and mode. kur asks
 * engel first and only then installs a TSurucu owned by qApp. TSurucu watches Show and Expose
 * events to fill and submit the login window once it is on screen, answer the finance password
 * window, click notifications away and take the first row of the first lookup; after
 * TBildirim::girisKabulEdildi it runs the search and page actions on a delay.
 */
#include "analyses/TSatisDestekSayfasi.h"
#include "analyses/TSiparisOnaySayfasi.h"
#include "app/DemoGiris.h"
#include "app/BaslangicOlcumu.h"
#include "catalogue/TAramaSayfasi.h"
#include "app/TfrmBildirim.h"
#include "finance/TfrmNetsisSifre.h"
#include "app/TfrmGirisEkrani.h"
#include "app/TfrmListeMain.h"
#include "session/TBildirim.h"
#include "session/TProperties.h"
#include "catalogue/TBaseRehberForm.h"
#include "server/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QWindow>

namespace DemoGiris {

namespace {

// Matched both as a whole argument followed by its value and as the prefix of "--demo-login=VALUE"
// in girisAyikla.
const QString Secenek = QStringLiteral("--demo-login");

// Errors are reported in hata instead of thrown, and the fields after a bad one are still filled.
// Example: "ali:123:2:plasiyer" gives kod "ali", sifre "123", terminal 2 and girisSekli 0;
// "ali:123" keeps terminal 1 and girisSekli 1.
TBilgi coz(const QString &deger)
{
    TBilgi b;
    const QStringList p = deger.split(QLatin1Char(':'));
    if (p.size() < 2 || p.size() > 4 || p[0].isEmpty()) {
        b.hata = QStringLiteral("--demo-login KOD:ŞİFRE[:TERMİNAL[:bayi|plasiyer]] biçiminde olmalı.");
        return b;
    }
    b.kod = p[0];
    b.sifre = p[1];
    bool ok = true;
    // An empty or missing terminal part keeps the default 1; a non-number makes toInt clear ok and
    // return 0, and either case is caught by the check below.
    if (p.size() > 2 && !p[2].isEmpty())
        b.terminal = p[2].toInt(&ok);
    if (!ok || b.terminal < 1)
        b.hata = QStringLiteral("--demo-login: terminal numarası geçersiz: %1").arg(p[2]);
    if (p.size() > 3) {
        // The mode is lowered first, so "Bayi" and "PLASIYER" are accepted; any other word sets
        // hata and leaves girisSekli at 1.
        const QString m = p[3].toLower();
        if (m == QLatin1String("0") || m == QLatin1String("plasiyer"))
            b.girisSekli = 0;
        else if (m == QLatin1String("1") || m == QLatin1String("bayi"))
            b.girisSekli = 1;
        else
            b.hata = QStringLiteral("--demo-login: giriş tipi bayi ya da plasiyer olmalı: %1").arg(p[3]);
    }
    return b;
}

// Parented to qApp, so it lives as long as the application. Its flags make the login fill and the
// first-lookup answer happen once each.
class TSurucu : public QObject
{
public:
    explicit TSurucu(TBilgi b) : QObject(qApp), m_b(std::move(b))
    {
        if (!m_b.arama.isEmpty()) {
            // Connected only when a search text was given. After each accepted login it waits 500
            // ms, then runs the quick search in every TfrmListeMain among the top-level windows.
            connect(&TBildirim::ornek(), &TBildirim::girisKabulEdildi, this, [this] {
                QTimer::singleShot(500, this, [this] {
                    for (QWidget *w : QApplication::topLevelWidgets())
                        if (auto *ana = qobject_cast<TfrmListeMain *>(w)) {
                            ana->tabArama->edtHizliArama->setText(m_b.arama);
                            ana->tabArama->bul();
                        }
                });
            });
        }
        // Without a page there is nothing more to connect; the search hook above stays in place.
        if (m_b.sayfa.isEmpty())
            return;
        // Long enough for the start-up, with its first customer, to have finished.
        connect(&TBildirim::ornek(), &TBildirim::girisKabulEdildi, this, [this] {
            // 600 ms is later than the search's 500 ms, so when both options are given the search
            // starts first.
            QTimer::singleShot(600, this, [this] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *ana = qobject_cast<TfrmListeMain *>(w)) {
                        // "siparis:N" opens the order window of order N (office users).
                        if (m_b.sayfa.startsWith(QLatin1String("siparis:"))) {
                            TSiparisOnaySayfasi *onay = ana->tabSatisDestek->tabSiparisOnay;
                            // The hook is a callable member, checked before the call. "siparis:"
                            // has 8 characters, so "siparis:1234" gives order 1234; a non-number
                            // gives 0.
                            if (onay->siparisPenceresi)
                                onay->siparisPenceresi(m_b.sayfa.mid(8).toLongLong());
                        } else if (m_b.sayfa.startsWith(QLatin1String("irsaliye:"))) {
                            // "irsaliye:CARI" opens the waybill window for that customer.
                            if (ana->tabSatisDestek->siparisBirlestir)
                                ana->tabSatisDestek->siparisBirlestir(m_b.sayfa.mid(9));
                        } else if (auto *a = ana->findChild<QAction *>(m_b.sayfa)) {
                            // Any other value is taken as the object name of a QAction under the
                            // main window; when none matches, nothing happens.
                            a->trigger();
                        }
                    }
            });
        });
    }

protected:
    // Returns false for every event, so each one still reaches its target; the filter only
    // watches.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Expose arrives on the QWindow and not on the widget, hence the comparison with
        // windowHandle(); Show comes before the window is drawn.
        if (e->type() == QEvent::Expose) {
            // Typed in once it is on screen, as a user would; the start-up timing takes its
            // moment there too.
            if (m_giris && !m_girisYapildi && o == m_giris->windowHandle() && m_giris->windowHandle()->isExposed()) {
                // Set before the deferred fill, so further Expose events cannot submit the login a
                // second time.
                m_girisYapildi = true;
                // The zero-delay timer moves filling and clicking out of the event delivery, so
                // the button click does not run inside the filter.
                QTimer::singleShot(0, this, [this] {
                    BaslangicOlcumu::girisPenceresiGorundu();
                    // m_giris is a QPointer and is null when the window was destroyed before the
                    // timer ran.
                    if (m_giris)
                        doldur(*m_giris);
                });
            }
            return false;
        }
        if (e->type() != QEvent::Show)
            return false;
        // Show only records the login window; the Expose branch above fills it. Once the login is
        // done, later login windows are no longer recorded.
        if (auto *giris = qobject_cast<TfrmGirisEkrani *>(o); giris && !m_girisYapildi) {
            m_giris = giris;
        } else if (auto *sifre = qobject_cast<TfrmNetsisSifre *>(o)) {
            // The demo dealer's finance password is his login password.
            QPointer<TfrmNetsisSifre> f(sifre);
            // Runs for every finance password window; the QPointer guards against the window being
            // gone before the timer fires.
            QTimer::singleShot(0, this, [this, f] {
                if (!f)
                    return;
                f->edtSifre->setText(m_b.sifre);
                f->btnTamam->click();
            });
        } else if (auto *bildirim = qobject_cast<TfrmBildirim *>(o)) {
            // The user reads the server's message and clicks it away, so the page shows.
            QPointer<TfrmBildirim> b(bildirim);
            QTimer::singleShot(0, this, [b] {
                if (b)
                    b->tikla();
            });
        } else if (auto *rehber = qobject_cast<TBaseRehberForm *>(o); rehber && !m_secildi) {
            // Set before the deferred work, so only the first lookup window is answered and later
            // ones are left to the user.
            m_secildi = true;
            QPointer<TBaseRehberForm> r(rehber);
            QTimer::singleShot(0, this, [r] {
                if (!r)
                    return;
                // The search runs first; with no rows the lookup stays open, otherwise the first
                // row is selected and confirmed.
                r->btnBulClick();
                if (r->model()->rowCount() == 0)
                    return;
                r->grdRehber()->setCurrentIndex(r->model()->index(0, 0));
                r->btnTamamClick();
            });
        }
        return false;
    }

private:
    TBilgi m_b;
    QPointer<TfrmGirisEkrani> m_giris;
    bool m_girisYapildi = false;
    bool m_secildi = false;

    // findData looks the mode up in the combo's item data; when no item carries it, the combo
    // keeps its current choice. btnEvet is clicked last, after all fields are set.
    void doldur(TfrmGirisEkrani &g)
    {
        g.edtKullaniciKodu->setText(m_b.kod);
        g.edtKullaniciSifre->setText(m_b.sifre);
        const int i = g.cmbGirisSekli->findData(m_b.girisSekli);
        if (i >= 0)
            g.cmbGirisSekli->setCurrentIndex(i);
        g.spnTerminal->setValue(m_b.terminal);
        g.btnEvet->click();
    }
};

} // namespace

static std::optional<TBilgi> girisAyikla(QStringList &args);

// The page and search options are always removed, but they are kept only when a login option is
// also present. Example: [prog, --demo-page, btnFinans, --demo-login, a:b] gives sayfa
// "btnFinans", and args end as [prog].
std::optional<TBilgi> ayikla(QStringList &args)
{
    QString sayfa;
    const int s = args.indexOf(QStringLiteral("--demo-page"));
    // s > 0 never matches the program name at index 0; an option in the last place, without a
    // value, stays in args.
    if (s > 0 && s + 1 < args.size()) {
        sayfa = args[s + 1];
        args.remove(s, 2);
    }
    QString arama;
    const int a = args.indexOf(QStringLiteral("--demo-search"));
    if (a > 0 && a + 1 < args.size()) {
        arama = args[a + 1];
        args.remove(a, 2);
    }
    std::optional<TBilgi> b = girisAyikla(args);
    if (b) {
        b->sayfa = sayfa;
        b->arama = arama;
    }
    return b;
}

static std::optional<TBilgi> girisAyikla(QStringList &args)
{
    // Starts at 1 to skip the program name; only the first occurrence is taken and removed.
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == Secenek) {
            // A missing value still returns a TBilgi, with hata set, rather than nullopt, so the
            // caller can report the mistake.
            if (i + 1 >= args.size()) {
                args.removeAt(i);
                TBilgi b;
                b.hata = QStringLiteral("--demo-login için değer eksik.");
                return b;
            }
            TBilgi b = coz(args[i + 1]);
            args.remove(i, 2);
            return b;
        }
        // mid skips the option name and its '=', so "--demo-login=a:b" passes "a:b" to coz.
        if (a.startsWith(Secenek + QLatin1Char('='))) {
            TBilgi b = coz(a.mid(Secenek.size() + 1));
            args.removeAt(i);
            return b;
        }
    }
    return std::nullopt;
}

QString engel(const TProperties &ayarlar)
{
    if (ayarlar.sunucuTanimli())
        return QStringLiteral("--demo-login yalnız gömülü demo şirketiyle kullanılabilir; Ayarlar.ini'de "
                              "bir sunucu tanımlı.");
    return QString();
}

// The TSurucu is created only when engel gives no reason, so a refusal leaves no filter behind.
QString kur(const TBilgi &bilgi, const TProperties &ayarlar)
{
    const QString neden = engel(ayarlar);
    if (neden.isEmpty())
        qApp->installEventFilter(new TSurucu(bilgi));
    return neden;
}

} // namespace DemoGiris
