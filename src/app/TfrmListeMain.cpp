/*
 * The program's main window: it builds the toolbars, the stacked work pages, the status bar, the
 * shortcuts and the timers from the tables of AnaPencereAraclari, then runs the login and wires
 * every page to the session's connection. Construction calls olustur and FormCreate; kur must
 * supply the data module before FormShow, which runs the login and, on acceptance, oturumuBaslat.
 * Much of the traffic between pages goes through the signals of the TBildirim singleton, which the
 * timers and buttons here only emit. ProgramClose stops timers and links and writes the layout
 * once, whichever path closes the window.
 */
#include "app/TfrmListeMain.h"
#include "app/BaslangicOlcumu.h"
#include "app/TfrmPreloader.h"
#include "app/AnaPencereMetinleri.h"
#include "app/AnaPencereAraclari.h"
#include "app/AnaPencereTema.h"
#include "app/GridTekerlegi.h"
#include "app/GuncellemeKurulumu.h"
#include "app/ModalIzleyici.h"
#include "app/PencereYerlesimi.h"
#include "app/SunucuIcerigi.h"
#include "app/TAltBant.h"
#include "app/TDurumCubugu.h"
#include "app/TFormArkaplan.h"
#include "app/TMusteriSecimi.h"
#include "app/TTemsilciKutusu.h"
#include "app/TfrmGirisEkrani.h"
#include "app/TfrmPopupMessage.h"
#include "app/TfrmAbout.h"
#include "app/TfrmCalculator.h"
#include "app/TfrmTusBilgi.h"
#include "app/TfrmUserPasswordChange.h"
#include "app/UzakDestek.h"
#include "app/metinler.h"
#include "session/TBildirim.h"
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "session/TVarlikBaglantisi.h"
#include "analyses/TAnalizListesi.h"
#include "analyses/TPlasiyerSayfasi.h"
#include "analyses/TSatisDestekSayfasi.h"
#include "orders/SiparisBakiyeleri.h"
#include "orders/TSiparisBakiyeIslemSayfasi.h"
#include "analyses/TSiparisOnaySayfasi.h"
#include "orders/TFrmSiparisDetay.h"
#include "analyses/TStokSayfasi.h"
#include "basket/SepeteEkle.h"
#include "basket/TakipListesi.h"
#include "basket/TTakipKontrolSayfasi.h"
#include "basket/TTakipListesiSayfasi.h"
#include "catalogue/TSirketProfili.h"
#include "catalogue/TStok.h"
#include "basket/TSepetSayfasi.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TAramaSorgulamaSayfasi.h"
#include "catalogue/TKatalogSayfasi.h"
#include "catalogue/UrunBilgisi.h"
#include "catalogue/TIslemlerSayfasi.h"
#include "basket/TfrmMuadilSiparis.h"
#include "catalogue/TOemFiyatlarSayfasi.h"
#include "common/Guncelleme.h"
#include "common/Yardimci.h"
#include "content/TKampanyaSayfasi.h"
#include "content/TWebSayfasi.h"
#include "common/TTarayici.h"
#include "app/OdemeBaglantilari.h"
#include "finance/TTaksitBandi.h"
#include "finance/TFinansSayfasi.h"
#include "orders/TSiparisSayfasi.h"
#include "server/Query.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QSoundEffect>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

// Resources of a static library are registered by name, outside any namespace.
static void anaPencereKaynaklari()
{
    // Called first in olustur, so these resources, among them :/ses_wav read after login, are
    // registered before this window reads any of them.
    Q_INIT_RESOURCE(anapencere);
}

namespace {

// The window's layout store: a group of QSettings("Velunor", company key).
const QString YerlesimGrubu = QStringLiteral("frmListeMain");

// Runs its work once the login window is on screen: after its first paint and after what that
// moment queued (the demo aid's typing, the start-up timing), so the window shows first.
class TGirisBeklerken : public QObject
{
public:
    // Installed on the application so it sees the Expose events of every window, the login window
    // included.
    explicit TGirisBeklerken(std::function<void()> is) : m_is(std::move(is)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Always returns false: it only watches and never eats an event.
        if (e->type() != QEvent::Expose || !o->isWindowType() || !static_cast<QWindow *>(o)->isExposed())
            return false;
        // Maps the exposed QWindow back to its widget; only the login dialog counts.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == o && qobject_cast<TfrmGirisEkrani *>(w)) {
                // Removed at the first match, so the work is scheduled at most once per watcher.
                qApp->removeEventFilter(this);
                // Only while the window just waits: not once it is closed, nor from inside the
                // check of a login already submitted (the waiting window is up then and lets
                // events through); the start-up after the login builds them then.
                QPointer<QWidget> giris(w);
                // Each zero-delay timer waits one pass of the event loop; the nested second one
                // also lets what the first pass queued run before the work.
                QTimer::singleShot(0, this, [this, giris] {
                    QTimer::singleShot(0, this, [this, giris] {
                        const TfrmPreloader *bekle = TfrmPreloader::aktif();
                        // The QPointer turns null if the login window is deleted meanwhile; a
                        // hidden window or a visible wait window skips the work.
                        if (giris && giris->isVisible() && !(bekle && bekle->isVisible()))
                            m_is();
                    });
                });
                break;
            }
        return false;
    }

private:
    std::function<void()> m_is;
};

} // namespace

// Creates and owns fresh settings and user objects, then goes through the owning constructor.
TfrmListeMain::TfrmListeMain(QWidget *parent)
    : TfrmListeMain(std::make_unique<TProperties>(), std::make_unique<TProgramUser>(), parent)
{
}

// The raw pointers read the unique_ptrs just filled, so the rest of the class uses m_ayarlar and
// m_kullanici whichever constructor ran.
TfrmListeMain::TfrmListeMain(std::unique_ptr<TProperties> ayarlar, std::unique_ptr<TProgramUser> kullanici,
                             QWidget *parent)
    : QMainWindow(parent), m_ozelAyarlar(std::move(ayarlar)), m_ozelKullanici(std::move(kullanici)),
      m_ayarlar(m_ozelAyarlar.get()), m_kullanici(m_ozelKullanici.get())
{
    olustur();
    FormCreate();
}

// Borrowed settings and user, with every page built at once.
TfrmListeMain::TfrmListeMain(TProperties &ayarlar, TProgramUser &kullanici, QWidget *parent)
    : TfrmListeMain(ayarlar, kullanici, Sayfalar::Hemen, parent)
{
}

// With any mode other than Sayfalar::Hemen only the search page is built here; sayfalariKur builds
// the others later.
TfrmListeMain::TfrmListeMain(TProperties &ayarlar, TProgramUser &kullanici, Sayfalar sayfalar, QWidget *parent)
    : QMainWindow(parent), m_ayarlar(&ayarlar), m_kullanici(&kullanici), m_sayfalar(sayfalar)
{
    olustur();
    FormCreate();
}

// Defaulted in this file, where the types held by the unique_ptr members are complete.
TfrmListeMain::~TfrmListeMain() = default;

// Must run before FormShow: the login and oturumuBaslat dereference m_dm. The content object is
// made on the first call only; its lambda reads m_dm each time, so it follows a data module set by
// a later call.
void TfrmListeMain::kur(TDataListeModul &dm, TMusteriSecimi &secim, TFormArkaplan *arkaplan, TSifreKasasi *kasa)
{
    m_dm = &dm;
    m_secim = &secim;
    m_arkaplan = arkaplan;
    m_kasa = kasa;
    if (!m_icerik)
        m_icerik = new TSunucuIcerigi(*this, [this]() -> TConnection & { return m_dm->dbSirket(); }, *m_kullanici,
                                      *m_ayarlar);
}

// Controls

// Top bar: page buttons on the left, the small toolbars and the representative box right; all
// from the tables of AnaPencereAraclari.
void TfrmListeMain::aracCubuklari()
{
    pnlUst = new QWidget(centralWidget());
    pnlUst->setObjectName(QStringLiteral("pnlUst"));
    pnlUst->setAttribute(Qt::WA_StyledBackground);
    // Each table row names the member, by pointer-to-member, that receives the new toolbar.
    for (const TAracCubugu &c : anaPencereCubuklari()) {
        QToolBar *bar = new QToolBar(pnlUst);
        bar->setObjectName(QString::fromLatin1(c.ad));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(c.simgeBoyu, c.simgeBoyu));
        bar->setToolButtonStyle(c.stil);
        this->*c.uye = bar;
    }
    // The page buttons show which page is up.
    m_sayfaDugmeleri = new QActionGroup(this);
    // At most one page button is checked, and none may be, which dugmeleriEsle relies on when no
    // button matches the page.
    m_sayfaDugmeleri->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const TAracDugmesi &d : anaPencereDugmeleri()) {
        // The target toolbar must have been created by the loop above.
        QToolBar *bar = this->*d.cubuk;
        auto *a = new QAction(anaPencereSimgesi(d.simge), d.metin, this);
        a->setObjectName(QString::fromLatin1(d.ad));
        a->setToolTip(d.ipucu.isEmpty() ? d.metin : d.ipucu);
        bar->addAction(a);
        // The tool button gets the action's name too, so styles and lookups by name reach the
        // visible widget.
        if (QWidget *w = bar->widgetForAction(a)) {
            w->setObjectName(a->objectName());
            w->setCursor(Qt::PointingHandCursor);
        }
        connect(a, &QAction::triggered, this, d.tiklama);
        // Only page buttons are checkable and join the exclusive group; the rest are plain
        // commands.
        if (d.sayfa) {
            a->setCheckable(true);
            m_sayfaDugmeleri->addAction(a);
        }
        a->setVisible(!d.gizli);
        this->*d.uye = a;
    }
    auto *ust = new QHBoxLayout(pnlUst);
    ust->setContentsMargins(6, 4, 6, 4);
    ust->setSpacing(6);
    ust->addWidget(tbrMain);
    ust->addStretch(1);
    auto *araclar = new QGridLayout;
    araclar->setContentsMargins(0, 0, 0, 0);
    araclar->setHorizontalSpacing(4);
    araclar->setVerticalSpacing(2);
    // RzToolbar1 spans the three columns of the first row; the three others share the second row.
    araclar->addWidget(RzToolbar1, 0, 0, 1, 3, Qt::AlignRight);
    araclar->addWidget(RzToolbar2, 1, 0, Qt::AlignRight);
    araclar->addWidget(RzToolbar3, 1, 1);
    araclar->addWidget(RzToolbar4, 1, 2);
    ust->addLayout(araclar);
    grpTemsilci = new TTemsilciKutusu(RzToolbar8);
    grpTemsilci->setObjectName(QStringLiteral("grpTemsilci"));
    // The returned action controls the box's visibility; it stays hidden until
    // temsilciKutusunuDoldur finds something to show.
    m_temsilciEylemi = RzToolbar8->addWidget(grpTemsilci);
    m_temsilciEylemi->setVisible(false);
    ust->addWidget(RzToolbar8);
}

void TfrmListeMain::olustur()
{
    anaPencereKaynaklari();
    setObjectName(QStringLiteral("frmListeMain"));
    setWindowTitle(metin::SirketAdi);
    setMinimumSize(1024, 640);
    // Most of the screen at first, frame and title bar included (so the status bar stays on a
    // 720-line screen); the stored layout may change it.
    QSize boyut(1280, 800);
    // Example: a 1280×680 free area gives min(1272, max(1280, 1177)) = 1272 by min(640, max(800,
    // 625)) = 640; a 1920×1040 area gives 1766 by 956.
    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        const QSize alan = ekran->availableSize();
        boyut = QSize(qMin(alan.width() - 8, qMax(1280, alan.width() * 92 / 100)),
                      qMin(alan.height() - 40, qMax(800, alan.height() * 92 / 100)));
    }
    resize(boyut);

    auto *orta = new QWidget(this);
    orta->setObjectName(QStringLiteral("pnlOrta"));
    setCentralWidget(orta);
    auto *dikeyYer = new QVBoxLayout(orta);
    dikeyYer->setContentsMargins(0, 0, 0, 0);
    dikeyYer->setSpacing(0);
    aracCubuklari();
    dikeyYer->addWidget(pnlUst);

    pnlMusteriAdi = new QLabel(orta);
    pnlMusteriAdi->setObjectName(QStringLiteral("pnlMusteriAdi"));
    pnlMusteriAdi->setAlignment(Qt::AlignCenter);
    pnlMusteriAdi->setMinimumHeight(32);
    QFont ad = pnlMusteriAdi->font();
    ad.setBold(true);
    // The customer name shows 1.3 times the label's default size.
    ad.setPointSizeF(ad.pointSizeF() * 1.3);
    pnlMusteriAdi->setFont(ad);
    // Shown only when the company settings ask for it, in sirketAyarlariniOku.
    pnlMusteriAdi->setVisible(false);
    dikeyYer->addWidget(pnlMusteriAdi);

    // Work area: pages with hidden tabs, switched only by the toolbar.
    pgcWorkArea = new QStackedWidget(orta);
    pgcWorkArea->setObjectName(QStringLiteral("pgcWorkArea"));
    tabArama = new TAramaSayfasi(pgcWorkArea);
    connect(tabArama, &TAramaSayfasi::sayfaIstendi, this, &TfrmListeMain::btnAramaClick);
    pgcWorkArea->addWidget(tabArama);
    // Maps each page to its toolbar button for dugmeleriEsle; btnArama already exists because
    // aracCubuklari ran above.
    m_sayfaDugmesi.insert(tabArama, btnArama);
    if (m_sayfalar == Sayfalar::Hemen)
        sayfalariOlustur();
    dikeyYer->addWidget(pgcWorkArea, 1);

    // Hidden until the company's AltBanner setting turns it on.
    pnlFooter = new TAltBant(orta);
    pnlFooter->setVisible(false);
    dikeyYer->addWidget(pnlFooter);
    pnlBanka = new TTaksitBandi(orta);
    dikeyYer->addWidget(pnlBanka, 0, Qt::AlignLeft);

    m_durum = std::make_unique<TDurumCubugu>(statusBar());
    // Keeps the status bar's panels in stbPanel; sirketAyarlariniOku writes into stbPanel[5].
    std::copy(std::begin(m_durum->panel), std::end(m_durum->panel), std::begin(stbPanel));

    // A shortcut row without a handler still creates its action and stores it in its member.
    for (const TKisayol &k : anaPencereKisayollari()) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(k.ad));
        a->setShortcut(k.tus);
        addAction(a);
        if (k.tiklama)
            connect(a, &QAction::triggered, this, k.tiklama);
        this->*k.uye = a;
    }

    // The timers are created stopped; the session start, the company settings and the application
    // state start them.
    for (const TZamanlayici &z : anaPencereZamanlayicilari()) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(z.ad));
        t->setInterval(z.sure);
        connect(t, &QTimer::timeout, this, z.tiklama);
        this->*z.uye = t;
    }

    connect(&TBildirim::ornek(), &TBildirim::siparisBakiyeleriBulundu, this, &TfrmListeMain::siparisBakiyeleriniGoster);

    // Puts the search page up and checks its button.
    sayfaGoster(tabArama);
}

// The pages behind the search page, in the order of the work area.
void TfrmListeMain::sayfalariOlustur()
{
    tabSepet = new TSepetSayfasi(pgcWorkArea);
    tabSiparis = new TSiparisSayfasi(pgcWorkArea);
    tabStok = new TStokSayfasi(pgcWorkArea);
    tabKampanya = new TKampanyaSayfasi(pgcWorkArea);
    tabFinans = new TFinansSayfasi(pgcWorkArea);
    tabTeccat = new TWebSayfasi("tabTeccat", metin::Repxpert, pgcWorkArea);
    tabKatalog = new TKatalogSayfasi(pgcWorkArea);
    tabPlasiyer = new TPlasiyerSayfasi(pgcWorkArea);
    tabSatisDestek = new TSatisDestekSayfasi(pgcWorkArea);
    TabOemFiyatlar = new TOemFiyatlarSayfasi(pgcWorkArea);
    tabOemWeb = new TWebSayfasi("tabOemWeb", metin::OemFiyatlar, pgcWorkArea);
    // The order of addWidget fixes the pages' indices in the stack.
    for (QWidget *s : std::initializer_list<QWidget *>{tabSepet, tabSiparis, tabStok, tabKampanya, tabFinans, tabTeccat,
                                                        tabKatalog, tabPlasiyer, tabSatisDestek, TabOemFiyatlar, tabOemWeb})
        pgcWorkArea->addWidget(s);
    // Both OEM pages map to btnOemFiyatlar, so that button is checked whichever of them
    // btnOemFiyatlarClick shows.
    const std::pair<QWidget *, QAction *> dugmeler[] = {
        {tabSepet, btnSepet},       {tabSiparis, btnSiparis},         {tabStok, btnStok},
        {tabFinans, btnFinans},     {tabKatalog, btnKatalog},         {tabTeccat, btnTaccat},
        {tabKampanya, btnKampanya}, {tabOemWeb, btnOemFiyatlar},      {TabOemFiyatlar, btnOemFiyatlar},
        {tabPlasiyer, btnPlasiyer}, {tabSatisDestek, btnSatisDestek}};
    for (const auto &[sayfa, dugme] : dugmeler)
        m_sayfaDugmesi.insert(sayfa, dugme);
}

void TfrmListeMain::sayfalariKur()
{
    // tabSepet marks that the pages exist, so the idle watcher and oturumuBaslat can both call
    // this and only the first builds.
    if (tabSepet)
        return;
    sayfalariOlustur();
    // The layout store was read before these pages existed.
    QSettings depo(QStringLiteral("Velunor"), m_ayarlar->CompanyBr);
    depo.beginGroup(YerlesimGrubu);
    // The search page is skipped: it already existed when yerlesimiOku read the store.
    for (int i = 0; i < pgcWorkArea->count(); ++i)
        if (QWidget *sayfa = pgcWorkArea->widget(i); sayfa != tabArama)
            PencereYerlesimi::oku(depo, sayfa);
    depo.endGroup();
}

// Creation

void TfrmListeMain::FormCreate()
{
    // Needs tabArama and grpTemsilci, so it must follow olustur.
    temaUygula();
    guncellemeyiKur(*m_ayarlar);
    // The application's active state drives the activity timer behind aktifSure and aktifDakika.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState durum) {
        if (durum == Qt::ApplicationActive)
            ActivePrg();
        else
            DeactivePrg();
    });
    // Modal windows anywhere dim the screen; the wheel over the window's grids steps by lines.
    m_modalIzleyici = new TModalIzleyici(this, [this](QWidget *d) { ModalBegin(d); }, [this] { ModalEnd(); });
    // The watcher covers modal windows of the whole application; FormShow opens it only after the
    // login.
    qApp->installEventFilter(m_modalIzleyici);
    qApp->installEventFilter(new TGridTekerlegi(this));
    // Read last, after the pages built so far exist.
    yerlesimiOku();
}

void TfrmListeMain::temaUygula()
{
    const TProperties &p = *m_ayarlar;
    AnaPencereTema::fusionKur();
    setPalette(AnaPencereTema::palet(p, palette()));
    setStyleSheet(AnaPencereTema::stil(p));
    tabArama->setKampanyaRengi(p.P_GridKmpColor);
    grpTemsilci->arkaPlanRengi(p.P_TopBarColorStart);
}

// The window's layout store lives under the company key.
void TfrmListeMain::yerlesimiOku()
{
    QSettings depo(QStringLiteral("Velunor"), m_ayarlar->CompanyBr);
    depo.beginGroup(YerlesimGrubu);
    const QByteArray geometri = depo.value(QStringLiteral("geometry")).toByteArray();
    // With nothing stored the size chosen in olustur stays.
    if (!geometri.isEmpty())
        restoreGeometry(geometri);
    PencereYerlesimi::oku(depo, this);
    // Receivers get a pointer to a local store that dies when this method returns, so they must
    // use it during the emit.
    Q_EMIT TBildirim::ornek().yerlesimOkunsun(&depo);
    depo.endGroup();
}

void TfrmListeMain::yerlesimiYaz()
{
    QSettings depo(QStringLiteral("Velunor"), m_ayarlar->CompanyBr);
    depo.beginGroup(YerlesimGrubu);
    depo.setValue(QStringLiteral("geometry"), saveGeometry());
    PencereYerlesimi::yaz(depo, this);
    Q_EMIT TBildirim::ornek().yerlesimYazilsin(&depo);
    depo.endGroup();
    // Written to disk now, as this runs while the program closes.
    depo.sync();
}

// Start-up

bool TfrmListeMain::FormShow()
{
    // Pages not built yet are built while the login window waits for the user; a login accepted
    // before that builds them itself, and the watcher goes with the login window.
    std::unique_ptr<QObject> bosta;
    // The watcher exists only while pages are missing and only for the time the login takes.
    if (!tabSepet)
        bosta = std::make_unique<TGirisBeklerken>([this] { sayfalariKur(); });
    TGirisSonucu giris;
    // A set girisCalistir replaces the login window; with neither it nor the objects from kur,
    // giris keeps its default-constructed value.
    if (girisCalistir)
        giris = girisCalistir();
    else if (m_dm && m_kasa)
        giris = girisPenceresiniAc(this, *m_ayarlar, *m_dm, *m_kullanici, *m_kasa);

    // Destroying the watcher also drops its pending zero-delay timers, which use it as context, so
    // it cannot build pages during the session start.
    bosta.reset();
    bool devam = false;
    if (giris.kabul) {
        BaslangicOlcumu::an("giris-kabul");
        devam = oturumuBaslat(giris.sifreZorunlu);
    }
    else
        ProgramClose();
    // In every case: modal windows dim the screen from now on.
    m_modalIzleyici->acik = true;
    return devam;
}

bool TfrmListeMain::oturumuBaslat(bool sifreZorunlu)
{
    Q_ASSERT(m_dm);
    // Builds the pages when the login was accepted before the idle watcher built them.
    sayfalariKur();
    TBildirim &b = TBildirim::ornek();
    // A forced password change comes before anything else of the session; the session goes on once
    // the dialog closes.
    if (sifreZorunlu) {
        TfrmUserPasswordChange degistir(m_dm->dbSirket(), *m_kullanici, this);
        degistir.Zorunlu = true;
        degistir.exec();
    }
    m_girisYapildi = true;
    // The search page works on the connection the login opened. The embedded file cannot lose its
    // link, and reopening it before every search would throw away the search engine's warm state.
    tabArama->kur(m_dm->dbSirket(), *m_kullanici, m_ayarlar->CompanyBr);
    tabArama->ayarlar = m_ayarlar;
    tabArama->baglantiKontrol = [this] {
        // Short-circuit order: with ZEQHost or an embedded SQLite file the data module's own check
        // is never called.
        return m_ayarlar->ZEQHost || m_dm->dbSirket().kind() == TBaglantiTuru::Sqlite || m_dm->BaglantiKontrol();
    };
    tabArama->aktifDakika = [this] { return aktifDakika(); };
    tabArama->beklemePenceresiGizle = &TfrmPreloader::gizle;
    // The first search should not pay for loading the engine's index.
    tabArama->aramaIsit();
    tabPlasiyer->tabAramaSorgulama->kur(m_dm->dbSirket());
    // The basket and order pages are wired before the signals below, so their receivers find the
    // pages ready.
    basketKur();
    Q_EMIT b.girisKabulEdildi();
    Q_EMIT b.girisMesajlariIstendi();
    // A representative must pick a first customer; with no selection object or no choice, the
    // program closes and the start reports failure.
    if (m_kullanici->temsilciMi() && !(m_secim && m_secim->ilkSecim())) {
        ProgramClose();
        return false;
    }
    // Rights first, company settings next: both set btnTaccat's visibility and the settings have
    // the last word.
    haklariUygula();
    sirketAyarlariniOku();
    odemeSayfalariniBagla(*this, m_dm->dbSirket(), *m_ayarlar, *m_kullanici);
    cariKur();
    tabArama->grdAramaModel->setMuadilVarYok(m_ayarlar->MuadilVarYok);
    Q_EMIT b.aramaGridiHazirlansin();
    tabSatisDestek->plasiyerleriDoldur(m_dm->dbSirket());
    AppUserKontrol();
    Q_EMIT b.aramaListeleriIstendi();
    tmrTakipListesi->start();
    Q_EMIT b.kolonAyarlariIstendi();
    Q_EMIT b.sirketProfiliIstendi();
    Q_EMIT b.vadeKontroluIstendi();
    tmrReklam->start();
    tmrReklam2->start();
    // The embedded browser's cache, cleared once per start in the background.
    TTarayici::onbellekTemizlemeyiBaslat();
    setWindowTitle(m_ayarlar->Company);
    kilitUyarilari();
    // The announcement was made above; only the keep-alive starts here.
    if (!m_ayarlar->ZEQHost)
        m_dm->tmrKontrol->start();
    // Office users (type 2) load the order sound; without it siparisSesiCal only beeps.
    if (m_kullanici->KullaniciTipi == 2) {
        QFile ses(QStringLiteral(":/ses_wav"));
        if (ses.open(QIODevice::ReadOnly))
            m_siparisSesi = ses.readAll();
    }
    // m_ayar.Versiyon comes from the company settings read above; any mismatch runs the update
    // wizard and closes the program, whether the wizard succeeds or not.
    if (ProgramVersiyonu() != m_ayar.Versiyon) {
        if (!Guncelleme::sihirbaziCalistir(m_ayar.Versiyon))
            MesajGoster(metin::GuncellemeBasarisiz, 2);
        ProgramClose();
        return false;
    }
    if (m_ayar.SiparisBakiyeGorunsun)
        Q_EMIT b.siparisBakiyeleriIstendi();
    return true;
}

// The road of an order: the search, the basket, the watch list and the order pages share the
// session's connection and the current-stock object.
void TfrmListeMain::basketKur()
{
    TConnection &conn = m_dm->dbSirket();
    // Each call makes a new current-stock object and points the search grid's model at it.
    m_stok = std::make_unique<TStok>(conn, *m_kullanici);
    tabArama->grdAramaModel->stok = m_stok.get();
    tabSepet->kur(conn, *m_kullanici, *m_ayarlar);
    // Entries from the basket page use the Sepet target, those from the search page the Liste
    // target; SepeteEkle treats them differently.
    tabSepet->sepetGirisi = [this](const QString &kod) { SepeteEkle(kod, ekleMetin::Sepet); };
    tabArama->sepeteEkle = [this](const QString &kod) { SepeteEkle(kod, ekleMetin::Liste); };
    tabArama->takipListesineEkle = [this](const QString &kod, const QString &ad) {
        takipListesineEkle(m_dm->dbSirket(), *m_kullanici, kod, ad, this);
    };
    tabArama->sepetSayfasiAcik = [this] { return pgcWorkArea->currentWidget() == tabSepet; };
    tabSiparis->kur(conn, *m_kullanici);
    tabPlasiyer->tabTakipKontrol->kur(conn, *m_kullanici);
    analizSayfalariniKur();
    TSiparisOnaySayfasi *onay = tabSatisDestek->tabSiparisOnay;
    onay->kur(conn, *m_kullanici);
    onay->masaustuBildirimi = [this](const QString &metin, int adet) { PopupMessage(metin, adet); };
    onay->programAktif = [this] { return m_programAktif; };
    onay->bildirimSesi = [this] { siparisSesiCal(); };
    ortakParcalariBagla();
    // Reads the connection when a window opens, not when this is set.
    onay->siparisPenceresi = [this](qint64 no) {
        TFrmSiparisDetay::goster({&m_dm->dbSirket(), m_kullanici, m_ayarlar, &m_ayar}, no, this);
    };
    // The order context holds pointers only; the lambdas below keep copies of it.
    const TSiparisOrtami siparisOrtami{&conn, m_kullanici, m_ayarlar, &m_ayar};
    tabSatisDestek->tabSiparisBakiyeIslem->kur(siparisOrtami);
    tabSatisDestek->tabSiparisIslemleri->kur(siparisOrtami);
    tabSiparis->tab_SiparisBakiye->kur(siparisOrtami);
    tabPlasiyer->tabMusteriSiparisBakiye->kur(siparisOrtami);
    tabArama->stokSiparisBakiyeleri = [this, siparisOrtami](const QString &kod) {
        TfrmMusteriSiparis(siparisOrtami, kod, this).exec();
    };
    tabArama->cariSiparisBakiyeleri = [this, siparisOrtami] { TfrmMusteriSiparisCari(siparisOrtami, this).exec(); };
    // Product information: pictures, complements, stock movements, equivalents, catalogues.
    UrunBilgisi::kancalariKur(*tabArama, conn, *m_kullanici, *m_ayarlar);
    tabKatalog->kur(conn);
    tabSatisDestek->tabIslemler->kur(conn);
    tabArama->muadilSiralama = [this](const QString &kod, const TDurumSutunlari &s) {
        muadilSiparisAc(m_dm->dbSirket(), *m_kullanici, *m_ayarlar, *tabArama, kod, s, this);
    };
    tabSepet->muadilIstendi = [this](const QString &kod, const std::array<bool, 6> &g) {
        // The six flags from the basket page become two groups of three columns.
        const TDurumSutunlari s{{g[0], g[1], g[2]}, {g[3], g[4], g[5]}};
        if (muadilSiparisAc(m_dm->dbSirket(), *m_kullanici, *m_ayarlar, *tabArama, kod, s, this))
            tabSepet->actSepetOpen();
    };

    // The setters above are redone on every call, but the signal connections below are made once,
    // so a second call does not duplicate their slots.
    if (m_sepetBaglandi)
        return;
    m_sepetBaglandi = true;
    TBildirim &b = TBildirim::ornek();
    // A customer change reloads the basket when it is on screen (the search page does the rest).
    connect(&b, &TBildirim::musteriDegisti, this, [this] {
        if (pgcWorkArea->currentWidget() == tabSepet)
            tabSepet->actSepetOpen();
    });
    connect(&b, &TBildirim::siparisOnayYoklamasi, tabSatisDestek->tabSiparisOnay, &TSiparisOnaySayfasi::yoklama);
    connect(&b, &TBildirim::takipListesiDenetlensin, this,
            [this] { takipListesiDenetle(m_dm->dbSirket(), *m_kullanici, this, tmrTakipListesi); });
    connect(&b, &TBildirim::aramaGridiHazirlansin, this, [this] {
        tabSepet->iskontoBasliklari({m_ayarlar->IskKolon1, m_ayarlar->IskKolon2, m_ayarlar->IskKolon3,
                                     m_ayarlar->IskKolon4, m_ayarlar->IskKolon5, m_ayarlar->IskKolon6,
                                     m_ayarlar->IskKolon7});
    });
    connect(tabArama, &TAramaSayfasi::kolonAyarlariOkundu, tabSepet, &TSepetSayfasi::kolonAyarlariniUygula);
    // The company profile can hide the basket delete button and the stock page's BugunGiren page;
    // nothing here shows them again.
    connect(&b, &TBildirim::sirketProfiliIstendi, this, [this] {
        const TSirketProfili &p = tabArama->profil();
        if (p.sepetSilGizli)
            tabSepet->btnSepetSil->hide();
        if (p.bugunGirenGizli)
            tabStok->setAltSayfaGorunur(TStokSayfasi::BugunGiren, false);
    });
}

// The lists of the stock, representatives' and sales-support pages: the session's connection, the
// add-to-basket entry and picture window for product rows, the wait window for long lists.
void TfrmListeMain::analizSayfalariniKur()
{
    TConnection &conn = m_dm->dbSirket();
    // Static hooks, shared by every analysis list, show and hide the wait window around long
    // loads.
    TAnalizListesi::beklemeBasla = &TfrmPreloader::goster;
    TAnalizListesi::beklemeBitti = &TfrmPreloader::gizle;
    const auto sepete = [this](const QString &kod) { SepeteEkle(kod, ekleMetin::Liste); };
    const auto resim = [this](const QString &kod, const QString &ad) {
        // The search page's picture hook may be unset; then a picture request does nothing.
        if (tabArama->resimAc)
            tabArama->resimAc(kod, ad);
    };
    tabStok->kur(conn, *m_kullanici);
    tabStok->urunEylemleri(sepete, resim);
    tabPlasiyer->kur(conn, *m_kullanici, m_ayarlar->CompanyBr);
    tabPlasiyer->urunEylemleri(sepete, resim);
    tabSatisDestek->kur(conn);
}

bool TfrmListeMain::SepeteEkle(const QString &stokKodu, const QString &gonderimYeri)
{
    // Refused before basketKur has made the stock object, and for an empty code.
    if (!m_stok || stokKodu.isEmpty())
        return false;
    TSepetBaglami b;
    b.conn = &m_dm->dbSirket();
    b.user = m_kullanici;
    b.ayarlar = m_ayarlar;
    b.ayar = &m_ayar;
    b.stok = m_stok.get();
    // The dialog's price rows follow the search grid's price columns.
    b.kolonGorunur = [this](const QString &alan) { return tabArama->fiyatKolonuGorunur(alan); };
    b.resimIstendi = [this](const QString &kod, const QString &ad) {
        if (tabArama->resimAc)
            tabArama->resimAc(kod, ad);
    };
    const bool yazildi = sepeteEkle(b, stokKodu, gonderimYeri, this);
    // A row written to the Liste target while the basket page is on screen reloads that page so
    // the new row shows.
    if (yazildi && gonderimYeri == ekleMetin::Liste && pgcWorkArea->currentWidget() == tabSepet)
        tabSepet->actSepetOpen();
    return yazildi;
}

void TfrmListeMain::AppUserKontrol()
{
    if (m_dm)
        m_dm->AppUserKontrol();
}

// A dealer terminal's rights (all granted for representatives).
void TfrmListeMain::haklariUygula()
{
    const TKullaniciHaklari &h = m_dm->haklar();
    tabFinans->setAltSayfaGorunur(TFinansSayfasi::CariHareket, h.hareketGorme);
    tabFinans->setAltSayfaGorunur(TFinansSayfasi::BekleyenEvrak, h.bekleyenEvrakGorme);
    tabFinans->setAltSayfaGorunur(TFinansSayfasi::SanalPosIslem, h.posKullanim);
    tabFinans->setAltSayfaGorunur(TFinansSayfasi::PosMakbuzlari, h.posKullanim);
    // The ageing button may be missing on the finance page; it is then left alone.
    if (tabFinans->btnYaslandirma)
        tabFinans->btnYaslandirma->setVisible(h.yaslandirmaGorme);
    tabStok->setAltSayfaGorunur(TStokSayfasi::EnCokSatan, h.enCokSatanGorme);
    // The company setting read next decides again.
    btnTaccat->setVisible(h.repxpertGorme);
}

void TfrmListeMain::sirketAyarlariniOku()
{
    TPencereAyarlari p;
    // When the company settings cannot be read, these screen items keep their present state, but
    // the session-based part below still runs.
    if (ayarlariOku(m_dm->dbSirket(), m_ayar, *m_ayarlar, p)) {
        m_pencereAyar = p;
        btnTaccat->setVisible(p.IsKatalog);
        btnTaccat->setText(p.KatalogName);
        btnTaccat->setToolTip(p.KatalogName);
        tabTeccat->lblBaslik->setText(p.KatalogName);
        tabTeccat->setAdres(m_ayar.katalogAdresi);
        tabOemWeb->setAdres(p.OemWebAdres);
        stbPanel[5]->setText(p.PrgBilgi);
        pnlMusteriAdi->setVisible(p.MusteriIsim);
        tabArama->ledHaber->setVisible(p.YuruyenYazi);
        if (p.YuruyenYazi)
            tmrYuruyenYazi->start();
        if (!p.PosImage.isEmpty())
            tabFinans->setPosResmi(p.PosImage);
        pnlFooter->setVisible(p.AltBanner);
        tabArama->pnlIskonto->setVisible(p.FiyatSekmesi);
        tabArama->setBannerGorunur(p.UstBanner);
        // A period of 0 would spin; the shortest is a second.
        const int sure = qMax(1, m_ayar.BannerSure) * 1000;
        if (p.UstBanner) {
            tmrBanner->setInterval(sure);
            tmrBanner->start();
            // Called once at once so the first banner shows without waiting a whole period.
            tmrBannerTimer();
        }
        if (p.AltBanner) {
            tmrFooter->setInterval(sure);
            tmrFooter->start();
            tmrFooterTimer();
        }
        if (m_secim)
            m_secim->CokluCari = m_ayarlar->CokluCari;
    }
    // By session: the pages, timers and menu items of office users and representatives.
    if (m_kullanici->KullaniciTipi == 2)
        tmrSiparisOnay->start();
    btnSatisDestek->setVisible(m_kullanici->KullaniciTipi == 2);
    btnPlasiyer->setVisible(m_kullanici->temsilciMi());
    tabSiparis->btnSiparisIslem->setVisible(m_kullanici->temsilciMi());
    tabArama->oturumOgeleriniGoster(*m_kullanici);
    temsilciKutusunuDoldur();
}

void TfrmListeMain::temsilciKutusunuDoldur()
{
    // The representative box shows only when doldur reports something to list.
    m_temsilciEylemi->setVisible(grpTemsilci->doldur(m_dm->dbSirket(), m_kullanici->CariPlasiyerKodu));
}

void TfrmListeMain::kilitUyarilari()
{
    const QString &durum = m_kullanici->Durumu;
    // A customer sees the lock warning for "B" only when FaturaKilit is set, with the settings'
    // own text; a representative gets fixed texts for "B" and "C".
    if (!m_kullanici->temsilciMi()) {
        if (m_ayarlar->FaturaKilit && durum == QLatin1String("B"))
            MesajGoster(m_ayarlar->FaturaMesaj, 2);
    } else if (durum == QLatin1String("B")) {
        MesajGoster(metin::FaturaKilitli, 2);
    } else if (durum == QLatin1String("C")) {
        MesajGoster(metin::TumuKilitli, 2);
    }
}

// Closing

bool TfrmListeMain::FormCloseQuery()
{
    // The basket page answers through the basket list itself ("Tüm Sepet"); any error is "empty".
    if (m_ayarlar->IsSepetSorgu && m_dm && m_dm->baglantiAcik() && tabSepet->sepetteSatirVar()) {
        if (Onayla(metin::SepetDoluCikis))
            return true;
        btnSepetClick();
        return false;
    }
    return Onayla(metin::ProgramdanCikis);
}

void TfrmListeMain::FormClose() { ProgramClose(); }

void TfrmListeMain::ProgramClose()
{
    // Runs once: closeEvent, refused logins and the update path may all reach it.
    if (m_kapandi)
        return;
    m_kapandi = true;
    if (m_dm) {
        // The keep-alive stops before the link is cut.
        m_dm->tmrKontrol->stop();
        m_dm->TCPClient->kes();
    }
    // Every timer made from the table is stopped here.
    for (QTimer *t : {tmrTakipListesi, tmrReklam, tmrReklam2, tmrSiparisOnay, tmrYuruyenYazi, tmrBanner, tmrFooter,
                      tmrAktif})
        t->stop();
    // The data module is closed before the layout is written to the local store.
    if (m_dm)
        m_dm->kapat();
    yerlesimiYaz();
}

void TfrmListeMain::closeEvent(QCloseEvent *e)
{
    // After ProgramClose, for instance from a refused login, the window closes without asking.
    if (m_kapandi) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

// Status and name bar

QLabel *TfrmListeMain::lblStokSayisi() const { return m_durum->lblStok; }

void TfrmListeMain::sirketBilgisiGoster(const QString &dosya, qint64 stokSayisi)
{
    m_durum->sirketGoster(dosya, stokSayisi);
}

void TfrmListeMain::musteriGoster(const TProgramUser &k)
{
    // Whether the name bar shows at all is the company's choice (MUSTERIISIM).
    pnlMusteriAdi->setText(k.Cariisim);
    m_durum->musteriGoster(k);
}

void TfrmListeMain::siparisSesiCal()
{
    // The loaded bytes only tell that a sound exists; playback reads the same resource by URL.
    if (m_siparisSesi.isEmpty()) {
        QApplication::beep();
        return;
    }
    if (!m_ses) {
        // Made once, on the first sound, and kept by the window.
        m_ses = new QSoundEffect(this);
        m_ses->setSource(QUrl(QStringLiteral("qrc:/ses_wav")));
    }
    // A sound that failed to load falls back to the system beep.
    if (m_ses->status() == QSoundEffect::Error)
        QApplication::beep();
    else
        m_ses->play();
}

void TfrmListeMain::PopupMessage(const QString &sMessage, int iCount)
{
    auto *p = TfrmPopupMessage::PopupMessage(sMessage, iCount, this);
    // Clicking the popup opens the order approval page of sales support.
    connect(p, &TfrmPopupMessage::tiklandi, this, [this] {
        tabSatisDestek->altSayfaGoster(TSatisDestekSayfasi::SiparisOnay);
        sayfaGoster(tabSatisDestek);
    });
}

// Toolbar

void TfrmListeMain::sayfaGoster(QWidget *sayfa)
{
    pgcWorkArea->setCurrentWidget(sayfa);
    dugmeleriEsle();
}

// Marks the button of the page that is up (also after a refused page change).
void TfrmListeMain::dugmeleriEsle()
{
    QWidget *s = pgcWorkArea->currentWidget();
    QAction *a = m_sayfaDugmesi.value(s);
    // On the finance page's virtual-POS pages the POS button is marked instead, when it is shown.
    if (s == tabFinans && tabFinans->aktifAltSayfa().startsWith(TFinansSayfasi::SanalPos) && btnSanalPos->isVisible())
        a = btnSanalPos;
    // All other buttons are unchecked; a page with no button leaves none checked.
    for (QAction *x : m_sayfaDugmeleri->actions())
        x->setChecked(x == a);
}

bool TfrmListeMain::finansSifresi()
{
    // Only customers are asked for the finance password, and only when IsHesapPassword is set.
    if (!m_kullanici->temsilciMi() && m_ayarlar->IsHesapPassword)
        return TBildirim::ornek().finansSifresiSor();
    return true;
}

void TfrmListeMain::btnSepetClick() { sayfaGoster(tabSepet); }
void TfrmListeMain::btnKampanyaClick() { sayfaGoster(tabKampanya); }
void TfrmListeMain::btnTaccatClick() { sayfaGoster(tabTeccat); }

void TfrmListeMain::btnFinansClick()
{
    if (!finansSifresi()) {
        // The click has already checked the button; re-marking puts the check back on the page
        // still up.
        dugmeleriEsle();
        return;
    }
    tabFinans->altSayfaGoster(TFinansSayfasi::CariHareket);
    sayfaGoster(tabFinans);
}

void TfrmListeMain::btnSanalPosClick()
{
    if (!finansSifresi()) {
        dugmeleriEsle();
        return;
    }
    tabFinans->altSayfaGoster(TFinansSayfasi::SanalPosDuyuru);
    sayfaGoster(tabFinans);
}

void TfrmListeMain::btnStokClick() { sayfaGoster(tabStok); }
void TfrmListeMain::btnSiparisClick() { sayfaGoster(tabSiparis); }

void TfrmListeMain::btnAramaClick()
{
    sayfaGoster(tabArama);
    tabArama->hizliAramaOdakla();
}

void TfrmListeMain::btnKatalogClick()
{
    sayfaGoster(tabKatalog);
    tabKatalog->listeYukle();
}

void TfrmListeMain::btnPlasiyerClick() { sayfaGoster(tabPlasiyer); }
void TfrmListeMain::btnSatisDestekClick() { sayfaGoster(tabSatisDestek); }

void TfrmListeMain::btnOemFiyatlarClick()
{
    // The company setting WebOem decides between the web page and the built-in price page.
    if (m_ayar.WebOem) {
        sayfaGoster(tabOemWeb);
        tabOemWeb->ac();
    } else {
        sayfaGoster(TabOemFiyatlar);
    }
}

void TfrmListeMain::btnIstekSikayetClick() { Q_EMIT TBildirim::ornek().istekSikayetIstendi(); }

void TfrmListeMain::btnHelpClick()
{
    TfrmAbout frm(m_ayarlar->Company, this);
    frm.exec();
}

void TfrmListeMain::btnRemoteDesktopClick() { uzakDestekBaslat(m_ayarlar->iniDosyasi()); }

void TfrmListeMain::btnPasswordChangeClick()
{
    // Does nothing before the login or without a data module.
    if (!m_girisYapildi || !m_dm)
        return;
    TfrmUserPasswordChange frm(m_dm->dbSirket(), *m_kullanici, this);
    frm.exec();
}

void TfrmListeMain::btnTakipDenetleClick() { Q_EMIT TBildirim::ornek().takipListesiDenetlensin(); }

void TfrmListeMain::RzToolButton1Click()
{
    TfrmTusBilgi frm(*m_kullanici, this);
    frm.exec();
}

void TfrmListeMain::actTemizleClick() { tabArama->temizle(); }
// Toggles the discount panel.
void TfrmListeMain::actIskontoClick() { tabArama->pnlIskonto->setVisible(tabArama->pnlIskonto->isHidden()); }
void TfrmListeMain::actResimClick() { tabArama->resimGoster(); }

void TfrmListeMain::actHesapMakinasiClick()
{
    TfrmCalculator frm(this);
    frm.exec();
}

void TfrmListeMain::actFooterClick()
{
    // Toggles the footer only when the footer feature is active.
    if (m_ayar.FooterIsActive)
        pnlFooter->setVisible(pnlFooter->isHidden());
}

void TfrmListeMain::btnVadeClick() { Q_EMIT TBildirim::ornek().vadeHesabiIstendi(); }

void TfrmListeMain::siparisBakiyeleriniGoster()
{
    tabSiparis->altSayfaGoster(TSiparisSayfasi::SiparisBakiyeleri);
    // Triggering the action runs btnSiparisClick through its connection and checks the button.
    btnSiparis->trigger();
}

// Timers: the work is the features'.

void TfrmListeMain::tmrTakipListesiTimer() { Q_EMIT TBildirim::ornek().takipListesiDenetlensin(); }
void TfrmListeMain::tmrReklamTimer() { Q_EMIT TBildirim::ornek().reklamZamani(); }
void TfrmListeMain::tmrReklam2Timer() { Q_EMIT TBildirim::ornek().reklam2Zamani(); }
void TfrmListeMain::tmrSiparisOnayTimer() { Q_EMIT TBildirim::ornek().siparisOnayYoklamasi(m_programAktif); }
void TfrmListeMain::tmrYuruyenYaziTimer() { Q_EMIT TBildirim::ornek().yuruyenYaziZamani(); }
void TfrmListeMain::tmrBannerTimer() { Q_EMIT TBildirim::ornek().bannerZamani(); }
void TfrmListeMain::tmrFooterTimer() { Q_EMIT TBildirim::ornek().footerZamani(); }
void TfrmListeMain::tmrAktifTimer() { ++m_aktifSaniye; }

// A clock time: after a day it starts again, as the minutes sent with the searches do.
QString TfrmListeMain::aktifSure() const
{
    // Example: 90061 s gives 90061 % 86400 = 3661, shown as "01:01:01"; aktifDakika gives 61 for
    // it.
    return QTime(0, 0).addSecs(m_aktifSaniye % 86400).toString(QStringLiteral("hh:mm:ss"));
}
int TfrmListeMain::aktifDakika() const { return m_aktifSaniye % 86400 / 60; }

void TfrmListeMain::ActivePrg()
{
    m_programAktif = true;
    // Not restarted once the program has closed.
    if (!m_kapandi)
        tmrAktif->start();
}

void TfrmListeMain::DeactivePrg()
{
    m_programAktif = false;
    tmrAktif->stop();
}

// Modal windows

void TfrmListeMain::ModalBegin(QWidget *pencere)
{
    // Dimming needs both the EkrarKarartma setting and a background window from kur.
    if (!m_ayarlar->EkrarKarartma || !m_arkaplan)
        return;
    m_arkaplan->goster(this);
    if (pencere) {
        // Lifts the modal window above the dimming layer and gives it focus.
        pencere->raise();
        pencere->activateWindow();
    }
}

// Lets callers pause the dimming around their own modal windows.
void TfrmListeMain::setModalIzleme(bool acik) { m_modalIzleyici->acik = acik; }

void TfrmListeMain::ModalEnd()
{
    // Hides the dimming layer only when it is showing.
    if (m_arkaplan && m_arkaplan->isVisible())
        m_arkaplan->gizle();
}
