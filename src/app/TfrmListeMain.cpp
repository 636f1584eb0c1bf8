#include "app/TfrmListeMain.h"
#include "app/TfrmPreloader.h"
#include "app/AnaPencereMetinleri.h"
#include "app/AnaPencereSimgeleri.h"
#include "app/TFormArkaplan.h"
#include "app/TMusteriSecimi.h"
#include "app/TTemsilciKutusu.h"
#include "app/TfrmPopupMessage.h"
#include "app/TfrmAbout.h"
#include "app/TfrmCalculator.h"
#include "app/TfrmTusBilgi.h"
#include "app/TfrmUserPasswordChange.h"
#include "app/UzakDestek.h"
#include "app/metinler.h"
#include "app/session/TBildirim.h"
#include "app/session/TDataListeModul.h"
#include "app/session/TProgramUser.h"
#include "app/session/TProperties.h"
#include "app/session/TVarlikBaglantisi.h"
#include "analyses/TPlasiyerSayfasi.h"
#include "analyses/TSatisDestekSayfasi.h"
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
#include "catalogue/TOemFiyatlarSayfasi.h"
#include "common/Guncelleme.h"
#include "common/Yardimci.h"
#include "content/TKampanyaSayfasi.h"
#include "content/TWebSayfasi.h"
#include "finance/TFinansSayfasi.h"
#include "orders/TSiparisSayfasi.h"
#include "server/Bicim.h"
#include "server/GridModel.h"
#include "server/Query.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

// Resources of a static library are registered by name, outside any namespace.
static void anaPencereKaynaklari()
{
    Q_INIT_RESOURCE(anapencere);
}

namespace {

constexpr int TakipListesiSuresi = 7200000;
constexpr int ReklamSuresi = 242000;
constexpr int Reklam2Suresi = 300000;
constexpr int SiparisOnaySuresi = 60000;
constexpr int YuruyenYaziSuresi = 30000;
constexpr int FooterYuksekligi = 54;
const QString YerlesimGrubu = QStringLiteral("frmListeMain");

QString renk(const QColor &c) { return c.name(QColor::HexRgb); }

QString dikey(const QColor &ust, const QColor &alt)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(renk(ust), renk(alt));
}

// Stand-in for the footer picture until the pictures come from the server.
QPixmap footerYeri(int genislik)
{
    QPixmap p(qMax(genislik, 200), FooterYuksekligi);
    p.fill(Qt::transparent);
    QPainter g(&p);
    QLinearGradient lg(0, 0, p.width(), 0);
    lg.setColorAt(0, QColor(0xf3, 0xe6, 0xcf));
    lg.setColorAt(1, QColor(0xfb, 0xf6, 0xec));
    g.fillRect(p.rect(), lg);
    g.setPen(QColor(0x8a, 0x6a, 0x3c));
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Duyuru ve kampanyalarımız burada yer alır."));
    return p;
}

} // namespace

TfrmListeMain::TfrmListeMain(QWidget *parent)
    : TfrmListeMain(std::make_unique<TProperties>(), std::make_unique<TProgramUser>(), parent)
{
}

TfrmListeMain::TfrmListeMain(std::unique_ptr<TProperties> ayarlar, std::unique_ptr<TProgramUser> kullanici,
                             QWidget *parent)
    : QMainWindow(parent), m_ozelAyarlar(std::move(ayarlar)), m_ozelKullanici(std::move(kullanici)),
      m_ayarlar(m_ozelAyarlar.get()), m_kullanici(m_ozelKullanici.get())
{
    olustur();
    FormCreate();
}

TfrmListeMain::TfrmListeMain(TProperties &ayarlar, TProgramUser &kullanici, QWidget *parent)
    : QMainWindow(parent), m_ayarlar(&ayarlar), m_kullanici(&kullanici)
{
    olustur();
    FormCreate();
}

TfrmListeMain::~TfrmListeMain()
{
    qApp->removeEventFilter(this);
}

void TfrmListeMain::kur(TDataListeModul &dm, TMusteriSecimi &secim, TFormArkaplan *arkaplan, TSifreKasasi *kasa)
{
    m_dm = &dm;
    m_secim = &secim;
    m_arkaplan = arkaplan;
    m_kasa = kasa;
}

// ---------------------------------------------------------------------------------------------
// Controls

QAction *TfrmListeMain::dugme(QToolBar *bar, QAction *&a, const char *ad, const QString &metin, const QString &ipucu,
                              int simge, void (TfrmListeMain::*tiklama)())
{
    a = new QAction(anaPencereSimgesi(TAnaSimge(simge)), metin, this);
    a->setObjectName(QString::fromLatin1(ad));
    a->setToolTip(ipucu.isEmpty() ? metin : ipucu);
    bar->addAction(a);
    if (QWidget *w = bar->widgetForAction(a)) {
        w->setObjectName(QString::fromLatin1(ad));
        w->setCursor(Qt::PointingHandCursor);
    }
    connect(a, &QAction::triggered, this, tiklama);
    return a;
}

void TfrmListeMain::olustur()
{
    anaPencereKaynaklari();
    setObjectName(QStringLiteral("frmListeMain"));
    setWindowTitle(metin::SirketAdi);
    setMinimumSize(1024, 640);
    // Most of the screen at first; the stored layout may change it.
    QSize boyut(1280, 800);
    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        const QSize alan = ekran->availableSize();
        boyut = QSize(qMax(qMin(alan.width(), 1280), alan.width() * 92 / 100),
                      qMax(qMin(alan.height(), 800), alan.height() * 92 / 100));
    }
    resize(boyut);

    auto *orta = new QWidget(this);
    orta->setObjectName(QStringLiteral("pnlOrta"));
    setCentralWidget(orta);
    auto *dikeyYer = new QVBoxLayout(orta);
    dikeyYer->setContentsMargins(0, 0, 0, 0);
    dikeyYer->setSpacing(0);

    // Top bar: page buttons on the left, the small toolbars and the representative box right.
    pnlUst = new QWidget(orta);
    pnlUst->setObjectName(QStringLiteral("pnlUst"));
    pnlUst->setAttribute(Qt::WA_StyledBackground);
    auto *ust = new QHBoxLayout(pnlUst);
    ust->setContentsMargins(6, 4, 6, 4);
    ust->setSpacing(6);
    auto arac = [this](QToolBar *&bar, const char *ad, int simge, Qt::ToolButtonStyle stil) {
        bar = new QToolBar(pnlUst);
        bar->setObjectName(QString::fromLatin1(ad));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(simge, simge));
        bar->setToolButtonStyle(stil);
        return bar;
    };
    arac(tbrMain, "tbrMain", 32, Qt::ToolButtonTextUnderIcon);
    using S = TAnaSimge;
    auto ana = [this](QAction *&a, const char *ad, const QString &m, S s, void (TfrmListeMain::*t)()) {
        return dugme(tbrMain, a, ad, m, QString(), int(s), t);
    };
    ana(btnArama, "btnArama", metin::Arama, S::Arama, &TfrmListeMain::btnAramaClick);
    ana(btnSepet, "btnSepet", metin::Sepet, S::Sepet, &TfrmListeMain::btnSepetClick);
    ana(btnSiparis, "btnSiparis", metin::Siparis, S::Siparis, &TfrmListeMain::btnSiparisClick);
    ana(btnStok, "btnStok", metin::Stok, S::Stok, &TfrmListeMain::btnStokClick);
    ana(btnFinans, "btnFinans", metin::Finans, S::Finans, &TfrmListeMain::btnFinansClick);
    ana(btnSanalPos, "btnSanalPos", metin::SanalPos, S::SanalPos, &TfrmListeMain::btnSanalPosClick);
    ana(btnKatalog, "btnKatalog", metin::Kataloglar, S::Katalog, &TfrmListeMain::btnKatalogClick);
    ana(btnTaccat, "btnTaccat", metin::Repxpert, S::Repxpert, &TfrmListeMain::btnTaccatClick);
    ana(btnKampanya, "btnKampanya", metin::Kampanya, S::Kampanya, &TfrmListeMain::btnKampanyaClick);
    ana(btnOemFiyatlar, "btnOemFiyatlar", metin::OemFiyatlar, S::OemFiyat, &TfrmListeMain::btnOemFiyatlarClick);
    ana(btnPlasiyer, "btnPlasiyer", metin::Plasiyer, S::Plasiyer, &TfrmListeMain::btnPlasiyerClick);
    ana(btnSatisDestek, "btnSatisDestek", metin::SatisDestek, S::SatisDestek, &TfrmListeMain::btnSatisDestekClick);
    ana(btnIstekSikayet, "btnIstekSikayet", metin::IstekOneri, S::IstekOneri, &TfrmListeMain::btnIstekSikayetClick);
    ust->addWidget(tbrMain);
    ust->addStretch(1);

    // The page buttons show which page is up.
    m_sayfaDugmeleri = new QActionGroup(this);
    m_sayfaDugmeleri->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *a : {btnArama, btnSepet, btnSiparis, btnStok, btnFinans, btnSanalPos, btnKatalog, btnTaccat,
                       btnKampanya, btnOemFiyatlar, btnPlasiyer, btnSatisDestek}) {
        a->setCheckable(true);
        m_sayfaDugmeleri->addAction(a);
    }
    // Hidden at design; the session and the company settings show the others.
    for (QAction *a : {btnKampanya, btnOemFiyatlar, btnSanalPos, btnTaccat, btnPlasiyer, btnSatisDestek})
        a->setVisible(false);

    auto *araclar = new QGridLayout;
    araclar->setContentsMargins(0, 0, 0, 0);
    araclar->setHorizontalSpacing(4);
    araclar->setVerticalSpacing(2);
    arac(RzToolbar1, "RzToolbar1", 18, Qt::ToolButtonTextBesideIcon);
    dugme(RzToolbar1, btnTakipDenetle, "btnTakipDenetle", metin::TakipListesiDenetle, QString(), int(S::TakipDenetle),
          &TfrmListeMain::btnTakipDenetleClick);
    arac(RzToolbar2, "RzToolbar2", 18, Qt::ToolButtonIconOnly);
    dugme(RzToolbar2, btnVade, "btnVade", QString(), metin::OrtalamaVadeHesabi, int(S::Vade), &TfrmListeMain::btnVadeClick);
    dugme(RzToolbar2, RzToolButton1, "RzToolButton1", QString(), metin::KisayolTuslari, int(S::Kisayol),
          &TfrmListeMain::RzToolButton1Click);
    arac(RzToolbar3, "RzToolbar3", 18, Qt::ToolButtonIconOnly);
    dugme(RzToolbar3, btnPasswordChange, "btnPasswordChange", QString(), metin::SifreDegistir, int(S::Sifre),
          &TfrmListeMain::btnPasswordChangeClick);
    dugme(RzToolbar3, btnRemoteDesktop, "btnRemoteDesktop", QString(), metin::UzaktanYardim, int(S::UzakYardim),
          &TfrmListeMain::btnRemoteDesktopClick);
    arac(RzToolbar4, "RzToolbar4", 18, Qt::ToolButtonIconOnly);
    dugme(RzToolbar4, btnHelp, "btnHelp", QString(), metin::ZeqYazilim, int(S::Yardim), &TfrmListeMain::btnHelpClick);
    araclar->addWidget(RzToolbar1, 0, 0, 1, 3, Qt::AlignRight);
    araclar->addWidget(RzToolbar2, 1, 0, Qt::AlignRight);
    araclar->addWidget(RzToolbar3, 1, 1);
    araclar->addWidget(RzToolbar4, 1, 2);
    ust->addLayout(araclar);
    arac(RzToolbar8, "RzToolbar8", 16, Qt::ToolButtonIconOnly);
    grpTemsilci = new TTemsilciKutusu(RzToolbar8);
    grpTemsilci->setObjectName(QStringLiteral("grpTemsilci"));
    m_temsilciEylemi = RzToolbar8->addWidget(grpTemsilci);
    m_temsilciEylemi->setVisible(false);
    ust->addWidget(RzToolbar8);
    dikeyYer->addWidget(pnlUst);

    pnlMusteriAdi = new QLabel(orta);
    pnlMusteriAdi->setObjectName(QStringLiteral("pnlMusteriAdi"));
    pnlMusteriAdi->setAlignment(Qt::AlignCenter);
    pnlMusteriAdi->setMinimumHeight(32);
    QFont ad = pnlMusteriAdi->font();
    ad.setBold(true);
    ad.setPointSizeF(ad.pointSizeF() * 1.3);
    pnlMusteriAdi->setFont(ad);
    pnlMusteriAdi->setVisible(false);
    dikeyYer->addWidget(pnlMusteriAdi);

    // Work area: pages with hidden tabs, switched only by the toolbar.
    pgcWorkArea = new QStackedWidget(orta);
    pgcWorkArea->setObjectName(QStringLiteral("pgcWorkArea"));
    tabArama = new TAramaSayfasi(pgcWorkArea);
    connect(tabArama, &TAramaSayfasi::sayfaIstendi, this, &TfrmListeMain::btnAramaClick);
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
    for (QWidget *s : std::initializer_list<QWidget *>{tabArama, tabSepet, tabSiparis, tabStok, tabKampanya, tabFinans,
                                                        tabTeccat, tabKatalog, tabPlasiyer, tabSatisDestek,
                                                        TabOemFiyatlar, tabOemWeb})
        pgcWorkArea->addWidget(s);
    dikeyYer->addWidget(pgcWorkArea, 1);

    // Footer along the bottom; its arrows stand over the picture.
    pnlFooter = new QWidget(orta);
    pnlFooter->setObjectName(QStringLiteral("pnlFooter"));
    pnlFooter->setFixedHeight(FooterYuksekligi);
    auto *footer = new QHBoxLayout(pnlFooter);
    footer->setContentsMargins(0, 0, 0, 0);
    imgFooter = new QLabel(pnlFooter);
    imgFooter->setObjectName(QStringLiteral("imgFooter"));
    imgFooter->setToolTip(QStringLiteral("Detaylar için çift tıklayınız.."));
    imgFooter->setScaledContents(true);
    imgFooter->setPixmap(footerYeri(1200));
    imgFooter->setMinimumWidth(1);
    footer->addWidget(imgFooter);
    auto ok = [this](QToolButton *&b, const char *ad, Qt::ArrowType yon, const QString &ipucu, int x) {
        b = new QToolButton(pnlFooter);
        b->setObjectName(QString::fromLatin1(ad));
        b->setArrowType(yon);
        b->setToolTip(ipucu);
        b->setAutoRaise(true);
        b->setFixedSize(22, 22);
        b->move(x, (FooterYuksekligi - 22) / 2);
    };
    ok(btnFooterGeri, "btnFooterGeri", Qt::LeftArrow, QStringLiteral("Geri"), 4);
    ok(btnFooterIleri, "btnFooterIleri", Qt::RightArrow, QStringLiteral("İleri"), 28);
    pnlFooter->setVisible(false);
    dikeyYer->addWidget(pnlFooter);

    for (int i = 0; i < 6; ++i) {
        stbPanel[i] = new QLabel(this);
        stbPanel[i]->setObjectName(QStringLiteral("stbPanel%1").arg(i));
        statusBar()->addWidget(stbPanel[i], i == 5 ? 1 : 0);
    }
    m_lblDosya = new QLabel(this);
    m_lblDosya->setObjectName(QStringLiteral("lblSirketDosyasi"));
    m_lblDosya->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblStok = new QLabel(this);
    m_lblStok->setObjectName(QStringLiteral("lblStokSayisi"));
    statusBar()->addPermanentWidget(m_lblDosya);
    statusBar()->addPermanentWidget(m_lblStok);

    auto tus = [this](QAction *&a, const char *ad, const QKeySequence &k) {
        a = new QAction(this);
        a->setObjectName(QString::fromLatin1(ad));
        a->setShortcut(k);
        addAction(a);
        return a;
    };
    tus(ackCariSecim, "ackCariSecim", QKeySequence(Qt::CTRL | Qt::Key_1));
    tus(ackMusteriSepetSecim, "ackMusteriSepetSecim", QKeySequence(Qt::CTRL | Qt::Key_B));
    tus(ackSepetSecim, "ackSepetSecim", QKeySequence(Qt::CTRL | Qt::Key_M));
    tus(ackTumSepetSecim, "ackTumSepetSecim", QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(tus(actTemizle, "actTemizle", QKeySequence(Qt::Key_F3)), &QAction::triggered, tabArama,
            &TAramaSayfasi::temizle);
    connect(tus(actIskonto, "actIskonto", QKeySequence(Qt::Key_F12)), &QAction::triggered, this,
            [this] { tabArama->pnlIskonto->setVisible(tabArama->pnlIskonto->isHidden()); });
    connect(tus(ackHizliArama, "ackHizliArama", QKeySequence(Qt::CTRL | Qt::Key_F)), &QAction::triggered, this,
            &TfrmListeMain::btnAramaClick);
    connect(tus(actSepet, "actSepet", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
            &TfrmListeMain::btnSepetClick);
    connect(tus(actResim, "actResim", QKeySequence(Qt::CTRL | Qt::Key_R)), &QAction::triggered, tabArama,
            &TAramaSayfasi::resimGoster);
    connect(tus(actHesapMakinasi, "actHesapMakinasi", QKeySequence(Qt::CTRL | Qt::Key_H)), &QAction::triggered, this,
            [this] {
                TfrmCalculator frm(this);
                frm.exec();
            });
    connect(tus(actFooter, "actFooter", QKeySequence(Qt::Key_F11)), &QAction::triggered, this, [this] {
        if (m_ayar.FooterIsActive)
            pnlFooter->setVisible(pnlFooter->isHidden());
    });

    auto zamanlayici = [this](QTimer *&t, const char *ad, int sure, void (TfrmListeMain::*isleyici)()) {
        t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(ad));
        t->setInterval(sure);
        connect(t, &QTimer::timeout, this, isleyici);
    };
    zamanlayici(tmrTakipListesi, "tmrTakipListesi", TakipListesiSuresi, &TfrmListeMain::tmrTakipListesiTimer);
    zamanlayici(tmrReklam, "tmrReklam", ReklamSuresi, &TfrmListeMain::tmrReklamTimer);
    zamanlayici(tmrReklam2, "tmrReklam2", Reklam2Suresi, &TfrmListeMain::tmrReklam2Timer);
    zamanlayici(tmrSiparisOnay, "tmrSiparisOnay", SiparisOnaySuresi, &TfrmListeMain::tmrSiparisOnayTimer);
    zamanlayici(tmrYuruyenYazi, "tmrYuruyenYazi", YuruyenYaziSuresi, &TfrmListeMain::tmrYuruyenYaziTimer);
    zamanlayici(tmrBanner, "tmrBanner", 10000, &TfrmListeMain::tmrBannerTimer);
    zamanlayici(tmrFooter, "tmrFooter", 10000, &TfrmListeMain::tmrFooterTimer);
    zamanlayici(tmrAktif, "tmrAktif", 1000, &TfrmListeMain::tmrAktifTimer);

    connect(&TBildirim::ornek(), &TBildirim::siparisBakiyeleriBulundu, this, &TfrmListeMain::siparisBakiyeleriniGoster);

    sayfaGoster(tabArama);
}

// ---------------------------------------------------------------------------------------------
// Creation

QVector<TGridColumn> TfrmListeMain::primKolonlari()
{
    const QString para = QStringLiteral(",0.00 TL;-,0.00 TL");
    auto kolon = [](const char *baslik, const char *alan, int genislik, const QString &bicim = QString()) {
        TGridColumn k;
        k.caption = QString::fromUtf8(baslik);
        k.field = QString::fromLatin1(alan);
        k.width = genislik;
        k.format = bicim;
        return k;
    };
    QVector<TGridColumn> k{kolon("Tipi", "TIPI", 100),           kolon("Belge No", "BELGE_NO", 100),
                           kolon("Tarih", "TARIH", 100),         kolon("Cari Kod", "CARI_KOD", 100),
                           kolon("Cari İsim", "CARI_ISIM", 250), kolon("Açıklama", "ACIKLAMA", 150),
                           kolon("Tutar", "TUTAR", 100, para),   kolon("Prim", "PRIM", 100, para)};
    for (TGridColumn &c : k) {
        if (c.field == QLatin1String("TUTAR") || c.field == QLatin1String("PRIM")) {
            c.footer = TFooterKind::Sum;
            c.footerFormat = QStringLiteral("#,###.##");
        }
    }
    return k;
}

QVector<TGridColumn> TfrmListeMain::sanalPosKolonlari()
{
    auto kolon = [](const char *baslik, const char *alan, int genislik) {
        TGridColumn k;
        k.caption = QString::fromUtf8(baslik);
        k.field = QString::fromLatin1(alan);
        k.width = genislik;
        return k;
    };
    QVector<TGridColumn> k{kolon("Cari Kod", "cari_kod", 100),      kolon("Cari İsim", "cari_isim", 300),
                           kolon("Plasiyer", "PLASIYER_KODU", 100), kolon("Tarih", "ISLEMTARIHI", 140),
                           kolon("Banka", "BANKAADI", 120),         kolon("Taksit", "TAKSITSAYISI", 40),
                           kolon("Kart Sahibi", "KARTUZERINDEKIISIM", 100), kolon("3D", "IS3D", 40),
                           kolon("Tutar", "TUTAR", 80)};
    k.last().format = QStringLiteral(",0.00 TL;-,0.00 TL");
    k.last().footer = TFooterKind::Sum;
    k.last().footerFormat = QStringLiteral("#,###.##");
    return k;
}

void TfrmListeMain::FormCreate()
{
    temaUygula();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState durum) {
        if (durum == Qt::ApplicationActive)
            ActivePrg();
        else
            DeactivePrg();
    });
    tabSatisDestek->grdPlsPrimModel->setColumns(primKolonlari());
    tabSatisDestek->grdPlsPrimModel->applyWidths(tabSatisDestek->grdPlsPrimView);
    tabPlasiyer->grdPrimModel->setColumns(primKolonlari());
    tabPlasiyer->grdPrimModel->applyWidths(tabPlasiyer->grdPrimView);
    tabPlasiyer->grdPlsSanalPOSModel->setColumns(sanalPosKolonlari());
    tabPlasiyer->grdPlsSanalPOSModel->applyWidths(tabPlasiyer->grdPlsSanalPOSView);
    // Wheel over grids and modal windows anywhere are seen here.
    qApp->installEventFilter(this);
    yerlesimiOku();
}

void TfrmListeMain::temaUygula()
{
    const TProperties &p = *m_ayarlar;
    // One skin for the whole application: Fusion takes the palette's colours everywhere.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, p.P_FormColor);
    pal.setColor(QPalette::WindowText, p.P_FormTextColor);
    pal.setColor(QPalette::Text, p.P_FormTextColor);
    pal.setColor(QPalette::Base, p.P_GridFirstColor);
    pal.setColor(QPalette::AlternateBase, p.P_GridNextColor);
    pal.setColor(QPalette::Highlight, p.P_GridActiveColor);
    pal.setColor(QPalette::HighlightedText, p.P_GridActiveTextColor);
    pal.setColor(QPalette::Button, p.P_FormColor.lighter(103));
    setPalette(pal);

    const QColor kenar = p.P_TopBarButtonColorStop.darker(160);
    const QString dugmeler = QStringLiteral("#tbrMain QToolButton, #RzToolbar1 QToolButton, #RzToolbar2 QToolButton, "
                                            "#RzToolbar3 QToolButton, #RzToolbar4 QToolButton");
    auto secici = [&dugmeler](const char *durum) {
        QStringList s = dugmeler.split(QStringLiteral(", "));
        for (QString &x : s)
            x += QString::fromLatin1(durum);
        return s.join(QStringLiteral(", "));
    };
    QString css;
    css += QStringLiteral("#pnlUst { background: %1; border-bottom: 1px solid %2; }\n")
               .arg(dikey(p.P_TopBarColorStart, p.P_TopBarColorStop), renk(p.P_TopBarColorStart));
    // The toolbars share the top bar's gradient.
    css += QStringLiteral("#tbrMain, #RzToolbar1, #RzToolbar2, #RzToolbar3, #RzToolbar4, #RzToolbar8 "
                          "{ background: transparent; border: none; spacing: 4px; }\n");
    css += dugmeler + QStringLiteral(" { color: %1; background: %2; border: 1px solid %3; border-radius: 5px; "
                                     "padding: 3px 5px; margin: 1px; }\n")
                          .arg(renk(p.P_TopBarTextColor), dikey(p.P_TopBarButtonColorStart, p.P_TopBarButtonColorStop),
                               renk(kenar));
    css += QStringLiteral("#tbrMain QToolButton { min-width: 64px; font-weight: 600; }\n");
    css += secici(":hover") + QStringLiteral(" { background: %1; }\n")
                                  .arg(dikey(p.P_TopBarButtonColorStart.lighter(106),
                                             p.P_TopBarButtonColorStop.lighter(112)));
    css += secici(":pressed") + QStringLiteral(", ") + secici(":checked") +
           QStringLiteral(" { background: %1; border: 1px solid %2; }\n")
               .arg(dikey(p.P_TopBarButtonColorStop, p.P_TopBarButtonColorStart), renk(kenar.darker(130)));
    css += QStringLiteral("#pnlMusteriAdi { background: %1; color: %2; border-bottom: 1px solid %3; padding: 3px 12px; }\n")
               .arg(dikey(p.P_NameBarColorStar, p.P_NameBarColorStop), renk(p.P_NameBarTextColor),
                    renk(p.P_NameBarColorStop.darker(130)));
    // Grids: header, first and second row, selected row.
    css += QStringLiteral("QTableView { background: %1; alternate-background-color: %2; selection-background-color: %3; "
                          "selection-color: %4; gridline-color: #d9ccb4; }\n")
               .arg(renk(p.P_GridFirstColor), renk(p.P_GridNextColor), renk(p.P_GridActiveColor),
                    renk(p.P_GridActiveTextColor));
    css += QStringLiteral("QHeaderView::section { color: %1; background: %2; border: none; "
                          "border-right: 1px solid #d6c6a8; border-bottom: 1px solid #c9b48f; padding: 4px 6px; "
                          "font-weight: 600; }\n")
               .arg(renk(p.P_HeaderTextColor), dikey(QColor(0xfc, 0xf8, 0xf1), QColor(0xec, 0xe0, 0xca)));
    // The focused editor.
    css += QStringLiteral("QLineEdit:focus, QComboBox:focus, QAbstractSpinBox:focus, QPlainTextEdit:focus, "
                          "QTextEdit:focus { background: %1; }\n")
               .arg(renk(p.P_ComponentsFocusColor));
    css += QStringLiteral("#ledHaber { background: #2b1d0a; color: #ffcf70; border-radius: 3px; font-weight: 600; }\n");
    css += QStringLiteral("#pnlFooter { background: %1; border-top: 1px solid %2; }\n")
               .arg(renk(p.P_FormColor), renk(p.P_NameBarColorStop));
    css += QStringLiteral("QStatusBar { background: %1; } QStatusBar::item { border: none; } "
                          "QStatusBar QLabel { padding: 1px 8px; border-right: 1px solid #cdbb9a; }\n")
               .arg(dikey(QColor(0xf7, 0xf1, 0xe6), QColor(0xe6, 0xd9, 0xc1)));
    css += QStringLiteral("#lblSayfaBaslik { color: %1; }\n").arg(renk(p.P_NameBarTextColor));
    setStyleSheet(css);
    tabArama->setKampanyaRengi(p.P_GridKmpColor);
    grpTemsilci->arkaPlanRengi(p.P_TopBarColorStart);
}

// The window's layout store lives under the company key.
void TfrmListeMain::yerlesimiOku()
{
    QSettings depo(QStringLiteral("Velunor"), m_ayarlar->CompanyBr);
    depo.beginGroup(YerlesimGrubu);
    const QByteArray geometri = depo.value(QStringLiteral("geometry")).toByteArray();
    if (!geometri.isEmpty())
        restoreGeometry(geometri);
    Q_EMIT TBildirim::ornek().yerlesimOkunsun(&depo);
    depo.endGroup();
}

void TfrmListeMain::yerlesimiYaz()
{
    QSettings depo(QStringLiteral("Velunor"), m_ayarlar->CompanyBr);
    depo.beginGroup(YerlesimGrubu);
    depo.setValue(QStringLiteral("geometry"), saveGeometry());
    Q_EMIT TBildirim::ornek().yerlesimYazilsin(&depo);
    depo.endGroup();
    depo.sync();
}

// ---------------------------------------------------------------------------------------------
// Start-up

bool TfrmListeMain::FormShow()
{
    TGirisSonucu giris;
    if (girisCalistir)
        giris = girisCalistir();
    else if (m_dm && m_kasa)
        giris = girisPenceresiniAc(this, *m_ayarlar, *m_dm, *m_kullanici, *m_kasa);

    bool devam = false;
    if (giris.kabul)
        devam = oturumuBaslat(giris.sifreZorunlu);
    else
        ProgramClose();
    // In every case: modal windows dim the screen from now on.
    m_modalIzleme = true;
    return devam;
}

bool TfrmListeMain::oturumuBaslat(bool sifreZorunlu)
{
    Q_ASSERT(m_dm);
    TBildirim &b = TBildirim::ornek();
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
        return m_ayarlar->ZEQHost || m_dm->dbSirket().kind() == TBaglantiTuru::Sqlite || m_dm->BaglantiKontrol();
    };
    tabArama->aktifDakika = [this] { return aktifDakika(); };
    tabArama->beklemePenceresiGizle = &TfrmPreloader::gizle;
    // The first search should not pay for loading the engine's index.
    tabArama->aramaIsit();
    tabPlasiyer->tabAramaSorgulama->kur(m_dm->dbSirket());
    basketKur();
    Q_EMIT b.girisKabulEdildi();
    Q_EMIT b.girisMesajlariIstendi();
    if (m_kullanici->temsilciMi() && !(m_secim && m_secim->ilkSecim())) {
        ProgramClose();
        return false;
    }
    haklariUygula();
    sirketAyarlariniOku();
    tabArama->grdAramaModel->setMuadilVarYok(m_ayarlar->MuadilVarYok);
    Q_EMIT b.aramaGridiHazirlansin();
    temsilciListeleriniDoldur();
    AppUserKontrol();
    Q_EMIT b.aramaListeleriIstendi();
    tmrTakipListesi->start();
    Q_EMIT b.kolonAyarlariIstendi();
    Q_EMIT b.sirketProfiliIstendi();
    Q_EMIT b.vadeKontroluIstendi();
    tmrReklam->start();
    tmrReklam2->start();
    // The cache of the search page's hidden browser would be cleared here; there is no browser yet.
    setWindowTitle(m_ayarlar->Company);
    kilitUyarilari();
    // The announcement was made above; only the keep-alive starts here.
    if (!m_ayarlar->ZEQHost)
        m_dm->tmrKontrol->start();
    if (m_kullanici->KullaniciTipi == 2) {
        QFile ses(QStringLiteral(":/ses_wav"));
        if (ses.open(QIODevice::ReadOnly))
            m_siparisSesi = ses.readAll();
    }
    if (ProgramVersiyonu() != m_ayar.Versiyon) {
        Guncelleme::sihirbaziCalistir();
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
    m_stok = std::make_unique<TStok>(conn, *m_kullanici);
    tabArama->grdAramaModel->stok = m_stok.get();
    tabSepet->kur(conn, *m_kullanici, *m_ayarlar);
    tabSepet->sepetGirisi = [this](const QString &kod) { SepeteEkle(kod, ekleMetin::Sepet); };
    tabArama->sepeteEkle = [this](const QString &kod) { SepeteEkle(kod, ekleMetin::Liste); };
    tabArama->takipListesineEkle = [this](const QString &kod, const QString &ad) {
        takipListesineEkle(m_dm->dbSirket(), *m_kullanici, kod, ad, this);
    };
    tabArama->sepetSayfasiAcik = [this] { return pgcWorkArea->currentWidget() == tabSepet; };
    tabSiparis->tab_stoktakibi->kur(conn, *m_kullanici);
    tabPlasiyer->tabTakipKontrol->kur(conn, *m_kullanici);

    if (m_sepetBaglandi)
        return;
    m_sepetBaglandi = true;
    TBildirim &b = TBildirim::ornek();
    // A customer change reloads the basket when it is on screen (the search page does the rest).
    connect(&b, &TBildirim::musteriDegisti, this, [this] {
        if (pgcWorkArea->currentWidget() == tabSepet)
            tabSepet->actSepetOpen();
    });
    connect(&b, &TBildirim::takipListesiDenetlensin, this,
            [this] { takipListesiDenetle(m_dm->dbSirket(), *m_kullanici, this, tmrTakipListesi); });
    connect(&b, &TBildirim::aramaGridiHazirlansin, this, [this] {
        tabSepet->iskontoBasliklari({m_ayarlar->IskKolon1, m_ayarlar->IskKolon2, m_ayarlar->IskKolon3,
                                     m_ayarlar->IskKolon4, m_ayarlar->IskKolon5, m_ayarlar->IskKolon6,
                                     m_ayarlar->IskKolon7});
    });
    connect(tabArama, &TAramaSayfasi::kolonAyarlariOkundu, tabSepet, &TSepetSayfasi::kolonAyarlariniUygula);
    connect(&b, &TBildirim::sirketProfiliIstendi, this, [this] {
        const TSirketProfili &p = tabArama->profil();
        if (p.sepetSilGizli)
            tabSepet->btnSepetSil->hide();
        if (p.bugunGirenGizli)
            tabStok->setAltSayfaGorunur(TStokSayfasi::BugunGiren, false);
    });
}

bool TfrmListeMain::SepeteEkle(const QString &stokKodu, const QString &gonderimYeri)
{
    if (!m_stok || stokKodu.isEmpty())
        return false;
    TSepetBaglami b;
    b.conn = &m_dm->dbSirket();
    b.user = m_kullanici;
    b.ayarlar = m_ayarlar;
    b.ayar = &m_ayar;
    b.stok = m_stok.get();
    // The dialog's price rows follow the search grid's price columns.
    b.kolonGorunur = [this](const QString &alan) {
        // A profile may bind the list-price column to another result field.
        const QString &liste = tabArama->profil().listeFiyatiAlani;
        const bool listeFiyati = alan.compare(QLatin1String("LISTE_FIAT"), Qt::CaseInsensitive) == 0;
        return tabArama->grdAramaModel->visibleColumnOf(listeFiyati && !liste.isEmpty() ? liste : alan) >= 0;
    };
    b.resimIstendi = [this](const QString &kod, const QString &ad) {
        if (tabArama->resimAc)
            tabArama->resimAc(kod, ad);
    };
    const bool yazildi = sepeteEkle(b, stokKodu, gonderimYeri, this);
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
    if (tabFinans->btnYaslandirma)
        tabFinans->btnYaslandirma->setVisible(h.yaslandirmaGorme);
    tabStok->setAltSayfaGorunur(TStokSayfasi::EnCokSatan, h.enCokSatanGorme);
    // The company setting read next decides again.
    btnTaccat->setVisible(h.repxpertGorme);
}

void TfrmListeMain::sirketAyarlariniOku()
{
    TPencereAyarlari p;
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
        tabArama->pnlBanner->setVisible(p.UstBanner);
        // A period of 0 would spin; the shortest is a second.
        const int sure = qMax(1, m_ayar.BannerSure) * 1000;
        if (p.UstBanner) {
            tmrBanner->setInterval(sure);
            tmrBanner->start();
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
    // By session: the pages and timers of office users and representatives. Their export menu
    // items and extra columns come with the lists that carry them.
    if (m_kullanici->KullaniciTipi == 2)
        tmrSiparisOnay->start();
    btnSatisDestek->setVisible(m_kullanici->KullaniciTipi == 2);
    btnPlasiyer->setVisible(m_kullanici->temsilciMi());
    temsilciKutusunuDoldur();
}

void TfrmListeMain::temsilciListeleriniDoldur()
{
    const TRecordSet rs = openQuery(
        m_dm->dbSirket(),
        QStringLiteral("SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE ISNULL(PLASIYER_KODU,'') <> '' "
                       "GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"));
    if (rs.isEmpty())
        return;
    for (QComboBox *cmb : {tabSatisDestek->cmbPlsPrim, tabSatisDestek->cmbPlasiyer}) {
        cmb->clear();
        for (int i = 0; i < rs.recordCount(); ++i)
            cmb->addItem(rs.cell(i, 1).toString(), rs.cell(i, 0));
        cmb->setCurrentIndex(-1);
    }
}

void TfrmListeMain::temsilciKutusunuDoldur()
{
    m_temsilciEylemi->setVisible(grpTemsilci->doldur(m_dm->dbSirket(), m_kullanici->CariPlasiyerKodu));
}

void TfrmListeMain::kilitUyarilari()
{
    const QString &durum = m_kullanici->Durumu;
    if (!m_kullanici->temsilciMi()) {
        if (m_ayarlar->FaturaKilit && durum == QLatin1String("B"))
            MesajGoster(m_ayarlar->FaturaMesaj, 2);
    } else if (durum == QLatin1String("B")) {
        MesajGoster(metin::FaturaKilitli, 2);
    } else if (durum == QLatin1String("C")) {
        MesajGoster(metin::TumuKilitli, 2);
    }
}

// ---------------------------------------------------------------------------------------------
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
    if (m_kapandi)
        return;
    m_kapandi = true;
    if (m_dm) {
        m_dm->tmrKontrol->stop();
        m_dm->TCPClient->kes();
    }
    for (QTimer *t : {tmrTakipListesi, tmrReklam, tmrReklam2, tmrSiparisOnay, tmrYuruyenYazi, tmrBanner, tmrFooter,
                      tmrAktif})
        t->stop();
    if (m_dm)
        m_dm->kapat();
    yerlesimiYaz();
}

void TfrmListeMain::closeEvent(QCloseEvent *e)
{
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

// ---------------------------------------------------------------------------------------------
// Status and name bar

void TfrmListeMain::sirketBilgisiGoster(const QString &dosya, qint64 stokSayisi)
{
    m_lblDosya->setText(QStringLiteral("Şirket: %1").arg(QDir::toNativeSeparators(dosya)));
    m_lblDosya->setToolTip(QDir::toNativeSeparators(dosya));
    m_lblStok->setText(stokSayisi < 0 ? QStringLiteral("Stok sayısı: -")
                                      : QStringLiteral("Stok sayısı: %1").arg(QLocale().toString(stokSayisi)));
}

void TfrmListeMain::musteriGoster(const TProgramUser &k)
{
    // Whether the name bar shows at all is the company's choice (MUSTERIISIM).
    pnlMusteriAdi->setText(k.Cariisim);
    stbPanel[0]->setText(QStringLiteral("Cari Kodu : ") + k.CariKodu);
    stbPanel[1]->setText(QStringLiteral("Müşteri Ünvanı : ") + k.Cariisim);
    stbPanel[2]->setText(QStringLiteral("Terminal No: ") + QString::number(k.TerninalNo));
    stbPanel[3]->setText(QStringLiteral("K1 : ") + k.KosulKodu);
    stbPanel[4]->setText(QStringLiteral("Tel: ") + k.CariTel);
}

void TfrmListeMain::PopupMessage(const QString &sMessage, int iCount)
{
    auto *p = TfrmPopupMessage::PopupMessage(sMessage, iCount, this);
    connect(p, &TfrmPopupMessage::tiklandi, this, [this] {
        tabSatisDestek->altSayfaGoster(TSatisDestekSayfasi::SiparisOnay);
        sayfaGoster(tabSatisDestek);
    });
}

// ---------------------------------------------------------------------------------------------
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
    QAction *a = nullptr;
    if (s == tabArama)
        a = btnArama;
    else if (s == tabSepet)
        a = btnSepet;
    else if (s == tabSiparis)
        a = btnSiparis;
    else if (s == tabStok)
        a = btnStok;
    else if (s == tabFinans)
        a = tabFinans->aktifAltSayfa().startsWith(TFinansSayfasi::SanalPos) && btnSanalPos->isVisible() ? btnSanalPos
                                                                                                         : btnFinans;
    else if (s == tabKatalog)
        a = btnKatalog;
    else if (s == tabTeccat)
        a = btnTaccat;
    else if (s == tabKampanya)
        a = btnKampanya;
    else if (s == tabOemWeb || s == TabOemFiyatlar)
        a = btnOemFiyatlar;
    else if (s == tabPlasiyer)
        a = btnPlasiyer;
    else if (s == tabSatisDestek)
        a = btnSatisDestek;
    for (QAction *x : m_sayfaDugmeleri->actions())
        x->setChecked(x == a);
}

bool TfrmListeMain::finansSifresi()
{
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

void TfrmListeMain::btnVadeClick() { Q_EMIT TBildirim::ornek().vadeHesabiIstendi(); }

void TfrmListeMain::siparisBakiyeleriniGoster()
{
    tabSiparis->altSayfaGoster(TSiparisSayfasi::SiparisBakiyeleri);
    btnSiparis->trigger();
}

// ---------------------------------------------------------------------------------------------
// Timers: the work is the features'.

void TfrmListeMain::tmrTakipListesiTimer() { Q_EMIT TBildirim::ornek().takipListesiDenetlensin(); }
void TfrmListeMain::tmrReklamTimer() { Q_EMIT TBildirim::ornek().reklamZamani(); }
void TfrmListeMain::tmrReklam2Timer() { Q_EMIT TBildirim::ornek().reklam2Zamani(); }
void TfrmListeMain::tmrSiparisOnayTimer() { Q_EMIT TBildirim::ornek().siparisOnayYoklamasi(m_programAktif); }
void TfrmListeMain::tmrYuruyenYaziTimer() { Q_EMIT TBildirim::ornek().yuruyenYaziZamani(); }
void TfrmListeMain::tmrBannerTimer() { Q_EMIT TBildirim::ornek().bannerZamani(); }
void TfrmListeMain::tmrFooterTimer() { Q_EMIT TBildirim::ornek().footerZamani(); }
void TfrmListeMain::tmrAktifTimer() { ++m_aktifSaniye; }

QString TfrmListeMain::aktifSure() const
{
    // A clock time: after a day it starts again, as the minutes sent with the searches do.
    const QTime t = QTime(0, 0).addSecs(m_aktifSaniye % 86400);
    return Bicim::formatDateTime(QStringLiteral("hh:nn:ss"), QDateTime(QDate(2000, 1, 1), t));
}

int TfrmListeMain::aktifDakika() const
{
    const int s = m_aktifSaniye % 86400;
    return (s / 3600) * 60 + (s % 3600) / 60;
}

void TfrmListeMain::ActivePrg()
{
    m_programAktif = true;
    if (!m_kapandi)
        tmrAktif->start();
}

void TfrmListeMain::DeactivePrg()
{
    m_programAktif = false;
    tmrAktif->stop();
}

// ---------------------------------------------------------------------------------------------
// Modal windows, wheel, resize

void TfrmListeMain::ModalBegin(QWidget *pencere)
{
    if (!m_ayarlar->EkrarKarartma || !m_arkaplan)
        return;
    m_arkaplan->goster(this);
    if (pencere) {
        pencere->raise();
        pencere->activateWindow();
    }
}

void TfrmListeMain::ModalEnd()
{
    if (m_arkaplan && m_arkaplan->isVisible())
        m_arkaplan->gizle();
}

void TfrmListeMain::modalDegisti(QDialog *d, bool acildi)
{
    m_modaller.removeAll(nullptr);
    if (acildi) {
        if (m_modaller.contains(d))
            return;
        m_modaller.append(d);
        ModalBegin(d);
    } else {
        if (!m_modaller.removeAll(d))
            return;
        if (m_modaller.isEmpty())
            ModalEnd();
    }
}

bool TfrmListeMain::FormMouseWheel(QObject *o, QWheelEvent *e)
{
    auto *alan = qobject_cast<QWidget *>(o);
    auto *grid = alan ? qobject_cast<QTableView *>(alan->parentWidget()) : nullptr;
    if (!grid || grid->viewport() != alan || grid->window() != this)
        return false;
    const QPoint d = e->angleDelta();
    if (d.y() == 0 && d.x() != 0)
        return false; // sideways: as usual
    int adim = 0;     // lines, positive up
    if (d.y() == 0) {
        adim = -1;
    } else {
        // One line per notch; the small steps of a touchpad add up to one.
        m_tekerBirikimi += d.y();
        adim = m_tekerBirikimi / 120;
        m_tekerBirikimi %= 120;
    }
    QScrollBar *sb = grid->verticalScrollBar();
    for (int i = 0; i < qAbs(adim); ++i)
        sb->triggerAction(adim > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    e->accept();
    return true;
}

bool TfrmListeMain::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        if (m_modalIzleme && o->isWidgetType()) {
            auto *d = qobject_cast<QDialog *>(o);
            if (d && d->isWindow() && d->isModal())
                modalDegisti(d, e->type() == QEvent::Show);
        }
        break;
    case QEvent::Wheel:
        if (FormMouseWheel(o, static_cast<QWheelEvent *>(e)))
            return true;
        break;
    case QEvent::Resize:
        if (o == tabArama->pnlBanner || o == pnlFooter)
            FormResize();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(o, e);
}

void TfrmListeMain::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TfrmListeMain::FormResize()
{
    QWidget *banner = tabArama->pnlBanner;
    if (tabArama->imgBanner->width() >= 250) {
        const int y = banner->height() - 26;
        tabArama->btnBannerIleri->move(banner->width() - 40, y);
        tabArama->btnBannerGeri->move(banner->width() - 64, y);
    }
    // The picture fills the footer; the footer's width counts, its own is laid out only afterwards.
    if (pnlFooter->width() >= 900) {
        const int y = (pnlFooter->height() - btnFooterGeri->height()) / 2;
        btnFooterGeri->move(pnlFooter->width() - 64, y);
        btnFooterIleri->move(pnlFooter->width() - 40, y);
    }
    btnFooterGeri->raise();
    btnFooterIleri->raise();
    tabArama->btnBannerGeri->raise();
    tabArama->btnBannerIleri->raise();
}
