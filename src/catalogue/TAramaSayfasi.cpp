/*
 * The catalogue's search page. The constructor builds the banners, a stock-state legend, the
 * criteria panel, a result grid with an OEM tab, and a product-information panel. A search reads
 * the panel into a TAramaKriteri through kriter(). AramaKurallari turns that into a procedure call
 * on a TQuery; sonucuGoster shows the record set, and aramayiKaydet writes the log row and feeds
 * the four-entry history. Typed searches go through TYazarkenArama on a connection of their own.
 * m_yazarkenNo ties each answer to the latest request, and two single-shot timers delay the search
 * and its log row. Until kur() stores the connection and user, every query path returns early, and
 * each optional callable hook is tested before it is called.
 */
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/BulunamayanAramalar.h"
#include "catalogue/YazarkenArama.h"
#include "catalogue/TResimDelegate.h"
#include "session/TBildirim.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TKolonAyar.h"
#include "catalogue/TStok.h"
#include "catalogue/TTedarikciListesi.h"
#include "common/ExcelAktarim.h"
#include "companydb/AramaMotoru.h"
#include "companydb/CompanyDb.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"
#include "server/Query.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QMenu>
#include <QAbstractItemView>
#include <QSignalBlocker>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QScrollArea>
#include <QSettings>
#include <QScreen>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Full banner size. bannerBoyutla shrinks the height and scales the width by the same ratio.
constexpr int BannerGenislik = 345;
constexpr int BannerYukseklik = 152;

// Builds a 12×12 transparent pixmap with an antialiased disc in the colour, outlined in a darker
// shade of it. It is the dot of each legend entry.
QPixmap nokta(const QColor &renk)
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(renk.darker(140), 1));
    g.setBrush(renk);
    g.drawEllipse(QRectF(1, 1, 10, 10));
    return p;
}

// Builds a legend entry: the dot and its text side by side, with no margins and 4 px between them.
// The returned widget is owned by `parent`.
QWidget *lejantKutusu(const QString &metin, const QColor &renk, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    auto *img = new QLabel(w);
    img->setPixmap(nokta(renk));
    l->addWidget(img);
    l->addWidget(new QLabel(metin, w));
    return w;
}

} // namespace

// Later code finds several labels by object name, so the names given here are part of how the page
// works.
TAramaSayfasi::TAramaSayfasi(QWidget *parent) : TCalismaSayfasi("tabArama", QStringLiteral("Arama"), parent)
{
    // The page shows no title label of its own.
    lblBaslik->hide();

    // Banners at the top; the arrows stand over the area and are placed on resize.
    pnlBanner = new QWidget(this);
    pnlBanner->setObjectName(QStringLiteral("pnlBanner"));
    auto *banner = new QHBoxLayout(pnlBanner);
    banner->setContentsMargins(0, 0, 0, 0);
    banner->setSpacing(8);
    // Each banner label starts at full size and stretches its picture to fit. bannerBoyutla,
    // called at the end of the constructor and on every show, sets the real size.
    auto resim = [this](const char *ad) {
        auto *l = new QLabel(pnlBanner);
        l->setObjectName(QString::fromLatin1(ad));
        l->setFixedSize(BannerGenislik, BannerYukseklik);
        l->setScaledContents(true);
        l->setToolTip(QStringLiteral("Detaylar için çift tıklayınız.."));
        return l;
    };
    imgBanner = resim("imgBanner");
    imgBanner2 = resim("imgBanner2");
    banner->addWidget(imgBanner);
    banner->addWidget(imgBanner2);
    banner->addStretch();
    // The arrow buttons are children of pnlBanner but are not put in its layout. eventFilter
    // places them by hand on each resize.
    auto ok = [this](const char *ad, QStyle::StandardPixmap simge, const QString &ipucu) {
        auto *b = new QToolButton(pnlBanner);
        b->setObjectName(QString::fromLatin1(ad));
        b->setIcon(style()->standardIcon(simge));
        b->setToolTip(ipucu);
        b->setAutoRaise(true);
        b->setFixedSize(24, 24);
        return b;
    };
    btnBannerGeri = ok("btnBannerGeri", QStyle::SP_ArrowLeft, QStringLiteral("Geri"));
    btnBannerIleri = ok("btnBannerIleri", QStyle::SP_ArrowRight, QStringLiteral("İleri"));
    // Banners and the scrolling line show once the company settings ask for them.
    pnlBanner->setVisible(false);
    // The fold button lives in the legend row (added below), not in the banner panel. It therefore
    // stays reachable while the banners are hidden.
    btnBannerKatla = new QToolButton(this);
    btnBannerKatla->setObjectName(QStringLiteral("btnBannerKatla"));
    btnBannerKatla->setCheckable(true);
    btnBannerKatla->setAutoRaise(true);
    btnBannerKatla->setVisible(false);
    // A click stores an explicit user choice. From then on bannerAcik follows this choice instead
    // of the screen height.
    connect(btnBannerKatla, &QToolButton::clicked, this, [this](bool acik) {
        m_bannerSecim = acik;
        bannerGuncelle();
    });
    // If the saved layout has no "aramaBanner" value, m_bannerSecim keeps what it had, and an
    // unset choice leaves the decision to the screen height.
    connect(&TBildirim::ornek(), &TBildirim::yerlesimOkunsun, this, [this](QSettings *depo) {
        const QVariant v = depo->value(QStringLiteral("aramaBanner"));
        if (v.isValid())
            m_bannerSecim = v.toBool();
        bannerGuncelle();
    });
    // Only a choice the user actually made is written back. A page never toggled keeps following
    // the screen height on the next start.
    connect(&TBildirim::ornek(), &TBildirim::yerlesimYazilsin, this, [this](QSettings *depo) {
        if (m_bannerSecim)
            depo->setValue(QStringLiteral("aramaBanner"), *m_bannerSecim);
    });
    // Needed for the resize that positions the arrow buttons.
    pnlBanner->installEventFilter(this);
    yerlesim->addWidget(pnlBanner);

    // Legend of the stock states above the criteria.
    pnlLejant = new QWidget(this);
    pnlLejant->setObjectName(QStringLiteral("pnlLejant"));
    auto *lejant = new QHBoxLayout(pnlLejant);
    lejant->setContentsMargins(2, 2, 2, 2);
    lejant->setSpacing(8);
    lejant->addWidget(btnBannerKatla);
    // Each text here is also the key under which its widget is stored in m_lejant, and lejantOgesi
    // looks it up by the same text.
    const struct
    {
        const char *metin;
        QColor renk;
    } ogeler[] = {
        {"Tamamlayıcısı var", QColor(0x1f, 0x9e, 0x9a)}, {"Tedarik Sürecinde", QColor(0x2f, 0x7c, 0xc9)},
        {"Kritik Miktar", QColor(0xf0, 0x9a, 0x1a)},     {"Stok Yok", QColor(0xd2, 0x3a, 0x2e)},
        {"Stok Var", QColor(0x2e, 0x9e, 0x4f)},          {"Sipariş İle", QColor(0x8a, 0x5c, 0xc0)},
        {"Arayınız..", QColor(0x90, 0x90, 0x90)},
    };
    for (const auto &o : ogeler) {
        const QString m = QString::fromUtf8(o.metin);
        QWidget *w = lejantKutusu(m, o.renk, pnlLejant);
        m_lejant.insert(m, w);
        lejant->addWidget(w);
    }
    // Equivalents: one entry, or two (in stock / not in stock) when the company tells them apart.
    // The colours are those of the grid's icons.
    auto *muadil = new QWidget(pnlLejant);
    muadil->setObjectName(QStringLiteral("lejantMuadil"));
    auto *muadilYerlesim = new QHBoxLayout(muadil);
    muadilYerlesim->setContentsMargins(0, 0, 0, 0);
    muadilYerlesim->setSpacing(14);
    const QColor muadilRenk[] = {QColor(0xc9, 0xa2, 0x27), QColor(0x9a, 0x9a, 0x9a)};
    // One box per colour of muadilRenk, named lejantMuadil1, lejantMuadil2, and so on.
    for (std::size_t i = 0; i < m_lejantMuadil.size(); ++i) {
        m_lejantMuadil[i] = lejantKutusu(QStringLiteral("Muadili var"), muadilRenk[i], muadil);
        m_lejantMuadil[i]->setObjectName(QStringLiteral("lejantMuadil%1").arg(i + 1));
        muadilYerlesim->addWidget(m_lejantMuadil[i]);
    }
    m_lejant.insert(QStringLiteral("Muadili var"), muadil);
    lejant->addWidget(muadil);
    // Starts with only the first entry shown. The model's muadilVarYokDegisti signal later shows
    // the second one when the company distinguishes the two cases.
    muadilLejantiniGuncelle(false);
    // Its background is set by setKampanyaRengi through the palette's Window colour. That colour
    // only paints because autoFillBackground is on.
    m_lblKampanya = new QLabel(QStringLiteral("Kampanyalı ürünler"), pnlLejant);
    m_lblKampanya->setObjectName(QStringLiteral("pnlKampanyaliUrunler"));
    m_lblKampanya->setAutoFillBackground(true);
    m_lblKampanya->setMargin(2);
    m_lblKampanya->setIndent(6);
    m_lblKampanya->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lejant->addWidget(m_lblKampanya);
    lejant->addStretch();
    pnlDoviz = new TDovizPaneli(pnlLejant);
    pnlDoviz->setMinimumWidth(pnlDoviz->sizeHint().width()); // never squeezed over its labels
    lejant->addWidget(pnlDoviz);
    yerlesim->addWidget(pnlLejant);

    auto *govde = new QHBoxLayout;
    govde->setSpacing(8);

    // The fixed width is also used below to size the scroll area around this panel.
    pnlKriter = new QGroupBox(QStringLiteral("Arama Kriterleri"), this);
    pnlKriter->setObjectName(QStringLiteral("pnlKriter"));
    pnlKriter->setFixedWidth(240);
    auto *kriter = new QVBoxLayout(pnlKriter);
    {
        auto *satir = new QHBoxLayout;
        satir->addWidget(new QLabel(QStringLiteral("Hızlı Arama"), pnlKriter));
        satir->addStretch();
        chkYazarkenAra = new QCheckBox(QStringLiteral("Yazarken ara"), pnlKriter);
        chkYazarkenAra->setObjectName(QStringLiteral("chkYazarkenAra"));
        chkYazarkenAra->setToolTip(QStringLiteral("Sonuçlar yazarken gelir; kapalıyken arama Enter ile yapılır."));
        satir->addWidget(chkYazarkenAra);
        kriter->addLayout(satir);
    }
    edtHizliArama = new QLineEdit(pnlKriter);
    edtHizliArama->setObjectName(QStringLiteral("edtHizliArama"));
    edtHizliArama->setPlaceholderText(QStringLiteral("Stok kodu, ürün adı, OEM no"));
    kriter->addWidget(edtHizliArama);
    auto *dugmeler = new QHBoxLayout;
    btnBul = new QPushButton(QStringLiteral("Bul"), pnlKriter);
    btnBul->setObjectName(QStringLiteral("btnBul"));
    // Makes Enter press "Bul". eventFilter turns this off while the grid has the focus and back on
    // when the grid loses it.
    btnBul->setDefault(true);
    // Every way of searching goes through this action: the button (wired below) and Enter in a
    // criterion control (in eventFilter).
    actBul = new QAction(QStringLiteral("Bul"), this);
    actBul->setObjectName(QStringLiteral("actBul"));
    connect(actBul, &QAction::triggered, this, &TAramaSayfasi::bul);
    btnTemizle = new QPushButton(QStringLiteral("Temizle"), pnlKriter);
    btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    connect(btnTemizle, &QPushButton::clicked, this, &TAramaSayfasi::temizle);
    dugmeler->addWidget(btnBul);
    dugmeler->addWidget(btnTemizle);
    kriter->addLayout(dugmeler);
    // The "tag" property holds the current view: 0 for the list, 1 for the catalogue.
    // btnGorunumClick reads and flips it.
    btnGorunum = new QPushButton(QStringLiteral("Katalog Görünüm"), pnlKriter);
    btnGorunum->setObjectName(QStringLiteral("btnGorunum"));
    btnGorunum->setProperty("tag", 0);
    btnGorunum->hide();
    connect(btnGorunum, &QPushButton::clicked, this, &TAramaSayfasi::btnGorunumClick);
    kriter->addWidget(btnGorunum);
    // Adds a label above the control, named "lbl" plus the control's name without its first three
    // letters. For example, "cmbAracMarka" gives "lblAracMarka". kriterEtiketi and the hiding loop
    // below depend on the same rule.
    auto etiketli = [this, kriter](const QString &etiket, auto *w, const char *ad) {
        w->setObjectName(QString::fromLatin1(ad));
        auto *l = new QLabel(etiket, pnlKriter);
        l->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(ad).mid(3));
        kriter->addWidget(l);
        kriter->addWidget(w);
        return w;
    };
    cmbMarka = etiketli(QStringLiteral("Tedarikçi"), new QComboBox(pnlKriter), "cmbMarka");
    // The label opens the full brand list.
    lblTedarikci = pnlKriter->findChild<QLabel *>(QStringLiteral("lblMarka"));
    lblTedarikci->setObjectName(QStringLiteral("lblTedarikci"));
    lblTedarikci->setToolTip(QStringLiteral("Tüm Liste için Tıklayınız"));
    lblTedarikci->setCursor(Qt::PointingHandCursor);
    // The anchor only makes the text look like a link. With text interaction off, the click
    // reaches eventFilter, which opens the brand list.
    lblTedarikci->setText(QStringLiteral("<a href=\"#\" style=\"color:palette(window-text)\">Tedarikçi</a>"));
    lblTedarikci->setTextInteractionFlags(Qt::NoTextInteraction);
    lblTedarikci->installEventFilter(this);
    cmbAracMarka = etiketli(QStringLiteral("Araç Marka"), new QComboBox(pnlKriter), "cmbAracMarka");
    cmbModel = etiketli(QStringLiteral("Araç Model"), new QComboBox(pnlKriter), "cmbModel");
    cmbAna = etiketli(QStringLiteral("Ana Ürün Grubu"), new QComboBox(pnlKriter), "cmbAna");
    cmbAlt1 = etiketli(QStringLiteral("Alt Ürün Grubu 1"), new QComboBox(pnlKriter), "cmbAlt1");
    cmbAlt2 = etiketli(QStringLiteral("Alt Ürün Grubu 2"), new QComboBox(pnlKriter), "cmbAlt2");
    cmbDurum = etiketli(QStringLiteral("Stok Durumu"), new QComboBox(pnlKriter), "cmbDurum");
    // Each item's shown text is the description and its item data is the value code. The first
    // item is a blank value that still counts as a chosen state.
    const struct
    {
        const char *deger, *aciklama, *simge;
    } durumlar[] = {{" ", "", ""},          {"S1", "Var", "1VAR"},        {"S2", "Kritik", "2KRT"},
                    {"S3", "Tedarik Sürecinde", "3YOL"}, {"S4", "Sipariş İle", "4SU"}, {"S5", "Yok", "5YOK"},
                    {"S6", "Arayınız", "3ARA"}};
    for (const auto &d : durumlar)
        cmbDurum->addItem(AramaSimge::stokDurumu(QString::fromLatin1(d.simge)), QString::fromUtf8(d.aciklama),
                          QString::fromLatin1(d.deger));
    // No state chosen at the start. Index -1 differs from index 0, the blank item, which counts as
    // a criterion.
    cmbDurum->setCurrentIndex(-1);
    edtOrjinalKodu = etiketli(QStringLiteral("Orjinal Kodu"), new QLineEdit(pnlKriter), "edtOrjinalKodu");
    edtGrupKodu = etiketli(QStringLiteral("Grup Kodu"), new QLineEdit(pnlKriter), "edtGrupKodu");
    // These two criteria and their labels start hidden. setKriterGorunur can show them again.
    for (QWidget *w : {static_cast<QWidget *>(edtOrjinalKodu), static_cast<QWidget *>(edtGrupKodu)}) {
        w->hide();
        pnlKriter->findChild<QLabel *>(QStringLiteral("lbl") + w->objectName().mid(3))->hide();
    }
    auto *secimler = new QHBoxLayout;
    chkKmp = new QCheckBox(QStringLiteral("Kampanya"), pnlKriter);
    chkKmp->setObjectName(QStringLiteral("chkKmp"));
    chkYeni = new QCheckBox(QStringLiteral("Yeni Ürün"), pnlKriter);
    chkYeni->setObjectName(QStringLiteral("chkYeni"));
    chkLDYedek = new QCheckBox(QStringLiteral("Motor"), pnlKriter);
    chkLDYedek->setObjectName(QStringLiteral("chkLDYedek"));
    chkLDYedek->hide();
    secimler->addWidget(chkKmp);
    secimler->addWidget(chkYeni);
    secimler->addWidget(chkLDYedek);
    kriter->addLayout(secimler);
    // These two fields are never laid out. muadilleriGoster and tamamlayiciAra fill one of them,
    // search, then clear it again, so it carries the value into kriter() for a single search.
    edtMuadil = new QLineEdit(pnlKriter);
    edtMuadil->setObjectName(QStringLiteral("edtMuadil"));
    edtMuadil->hide();
    edtTamamlayici = new QLineEdit(pnlKriter);
    edtTamamlayici->setObjectName(QStringLiteral("edtTamamlayici"));
    edtTamamlayici->hide();
    btnOnceki = new QPushButton(QStringLiteral("<"), pnlKriter);
    btnOnceki->setObjectName(QStringLiteral("btnOnceki"));
    btnOnceki->setToolTip(QStringLiteral("Önceki Aramalar"));
    btnOnceki->setFixedWidth(28);
    // Placed in front of "Bul" and "Temizle" in the same row.
    dugmeler->insertWidget(0, btnOnceki);
    connect(btnOnceki, &QPushButton::clicked, this, &TAramaSayfasi::oncekiArama);
    connect(btnBul, &QPushButton::clicked, actBul, &QAction::trigger);
    // A double click takes the whole text, not one word of it.
    edtHizliArama->installEventFilter(this);
    connect(edtHizliArama, &QLineEdit::returnPressed, this, &TAramaSayfasi::bul);
    // textEdited fires only on the user's edits, so the setText here does not trigger it again.
    // The text is upper-cased with the default locale's rules. The cursor position is restored
    // because setText moves the cursor to the end.
    connect(edtHizliArama, &QLineEdit::textEdited, this, [this](const QString &s) {
        const QString b = QLocale().toUpper(s);
        if (b != s) {
            const int p = edtHizliArama->cursorPosition();
            edtHizliArama->setText(b);
            edtHizliArama->setCursorPosition(p);
        }
    });
    // Results as you type: each keystroke restarts the pause; the search runs when it ends.
    m_yazarken = new TYazarkenArama(this);
    connect(m_yazarken, &TYazarkenArama::bulundu, this, &TAramaSayfasi::yazarkenSonucu);
    // An error from a superseded request is ignored. The current one is shown in the result tabs'
    // corner label instead of a message box, so typing is not interrupted.
    connect(m_yazarken, &TYazarkenArama::hata, this, [this](quint64 no, const QString &metin) {
        if (no != m_yazarkenNo)
            return;
        lblKayitSiniri->setText(QStringLiteral("Arama yapılamadı: ") + metin);
        lblKayitSiniri->show();
    });
    // The pause after the last keystroke before a typed search runs.
    m_tmrYazarken = new QTimer(this);
    m_tmrYazarken->setSingleShot(true);
    connect(m_tmrYazarken, &QTimer::timeout, this, &TAramaSayfasi::yazarkenBul);
    // The pause a typed result must stay on screen before it is logged.
    m_tmrYazarkenKayit = new QTimer(this);
    m_tmrYazarkenKayit->setSingleShot(true);
    connect(m_tmrYazarkenKayit, &QTimer::timeout, this, &TAramaSayfasi::yazarkenBekleyenKaydet);
    // Any of the three typed fields restarts the pause. With typed search off, nothing happens and
    // Enter still searches.
    for (QLineEdit *e : {edtHizliArama, edtOrjinalKodu, edtGrupKodu})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!yazarkenAra())
                return;
            // The previous typed search is not what the user settled on: not logged.
            m_tmrYazarkenKayit->stop();
            m_yazarkenSonuc = TRecordSet();
            m_tmrYazarken->start(yazarkenGecikme);
        });
    // The default is on. kur() then applies the saved setting. setChecked does not emit clicked,
    // so neither call writes the ini.
    chkYazarkenAra->setChecked(true);
    // Switching off drops both a pending pause and a request already running.
    connect(chkYazarkenAra, &QCheckBox::toggled, this, [this](bool acik) {
        if (!acik) {
            m_tmrYazarken->stop();
            m_yazarken->iptal();
        }
    });
    // The user's own choice goes to the settings file.
    connect(chkYazarkenAra, &QCheckBox::clicked, this, [](bool acik) {
        IniYaz(AyarDosyasiYolu(QStringLiteral("Ayarlar.ini")), QStringLiteral("Arama"), QStringLiteral("YazarkenAra"),
               acik ? QStringLiteral("E") : QStringLiteral("H"));
    });
    // A new vehicle brand reloads the model list.
    connect(cmbAracMarka, &QComboBox::currentTextChanged, this, &TAramaSayfasi::modelleriYukle);
    // A cleared main group (empty text) leaves the first sub-group list alone. temizle clears that
    // list itself.
    connect(cmbAna, &QComboBox::currentTextChanged, this, [this](const QString &s) {
        if (!s.isEmpty())
            altGruplariYukle();
    });
    kriter->addStretch();
    // Enter in any criterion searches, as it does in the quick-search box.
    for (QWidget *w : pnlKriter->findChildren<QWidget *>())
        if (w != edtHizliArama && (qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) ||
                                   qobject_cast<QLineEdit *>(w)))
            w->installEventFilter(this);
    // On a low screen the criteria scroll instead of squeezing their boxes.
    scrKriter = new QScrollArea(this);
    scrKriter->setObjectName(QStringLiteral("scrKriter"));
    scrKriter->setFrameShape(QFrame::NoFrame);
    scrKriter->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrKriter->setWidgetResizable(true);
    scrKriter->setWidget(pnlKriter);
    // The panel's width, a vertical scroll bar's width and 2 px. The bar can then appear without
    // covering the controls.
    scrKriter->setFixedWidth(pnlKriter->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    govde->addWidget(scrKriter);

    auto *orta = new QVBoxLayout;
    orta->setSpacing(4);
    // Starts hidden.
    ledHaber = new QLabel(this);
    ledHaber->setObjectName(QStringLiteral("ledHaber"));
    ledHaber->setFixedHeight(26);
    ledHaber->setIndent(10);
    ledHaber->setVisible(false);
    orta->addWidget(ledHaber);
    auto *sonuc = altSayfalarOlustur("pgcArama", {}, this);
    grdArama = liste(sonuc, "grdArama");
    grdAramaModel = new TAramaGridModel(grdArama);
    grdArama->setModel(grdAramaModel);
    // The legend follows the model when it starts or stops telling in-stock and out-of-stock
    // equivalents apart.
    connect(grdAramaModel, &TAramaGridModel::muadilVarYokDegisti, this, &TAramaSayfasi::muadilLejantiniGuncelle);
    // The header has a fixed height, and its columns cannot be dragged into another order.
    grdArama->horizontalHeader()->setFixedHeight(35);
    grdArama->horizontalHeader()->setSectionsMovable(false);
    grdArama->installEventFilter(this);
    grdArama->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu and its actions must exist before the context-menu handler uses mnuArama.
    grdAramaMenusu();
    // The enabled states are refreshed just before the menu opens, since the hooks may have been
    // set after construction.
    connect(grdArama, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        menuGuncelle();
        mnuArama->popup(grdArama->viewport()->mapToGlobal(p));
    });
    connect(grdArama, &QAbstractItemView::doubleClicked, this, &TAramaSayfasi::gridCiftTiklandi);
    grdAramaModel->applyWidths(grdArama);
    sonuc->addTab(grdArama, QStringLiteral("Stok Listesi"));
    QWidget *oem = oemSayfasi(sonuc);
    sonuc->addTab(oem, QStringLiteral("OEM Numaraları"));
    // The OEM numbers are loaded only when their tab is chosen, for the result grid's current row
    // at that moment.
    connect(sonuc, &QTabWidget::currentChanged, this, [this, sonuc, oem](int i) {
        if (sonuc->widget(i) == oem)
            oemNumaralariGoster();
    });
    // Shown when the result is only the first rows of a larger match.
    lblKayitSiniri = new QLabel(sonuc);
    lblKayitSiniri->setObjectName(QStringLiteral("lblKayitSiniri"));
    lblKayitSiniri->setStyleSheet(QStringLiteral("color: #8a3b12; font-weight: 600; padding: 0 8px;"));
    lblKayitSiniri->hide();
    sonuc->setCornerWidget(lblKayitSiniri, Qt::TopRightCorner);
    orta->addWidget(sonuc, 1);
    govde->addLayout(orta, 1);

    pnlIskonto = new QGroupBox(QStringLiteral("Ürün Bilgileri (F12)"), this);
    pnlIskonto->setObjectName(QStringLiteral("pnlIskonto"));
    pnlIskonto->setFixedWidth(240);
    auto *fiyat = new QFormLayout(pnlIskonto);
    // Adds a right-aligned value label as a form row and returns it, so urunBilgisiGoster can fill
    // it.
    auto deger = [this, fiyat](const QString &etiket, const char *ad) {
        auto *l = new QLabel(pnlIskonto);
        l->setObjectName(QString::fromLatin1(ad));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fiyat->addRow(etiket, l);
        return l;
    };
    m_bilgiListeFiat = deger(QStringLiteral("Liste Fiyatı"), "lblListeFiat");
    // The seven rate labels share one object name. Their index in m_bilgiOran matches the fields
    // ORAN1 to ORAN7.
    for (int i = 0; i < 7; ++i)
        m_bilgiOran[std::size_t(i)] = deger(QStringLiteral("İSK %1").arg(i + 1), "lblOran");
    m_bilgiNet = deger(QStringLiteral("Net Maliyet"), "lblNetMaliyet");
    m_bilgiKdvliNet = deger(QStringLiteral("Kdvli Net Maliyet"), "lblKdvliNetMaliyet");
    memBilgi = new QPlainTextEdit(pnlIskonto);
    memBilgi->setObjectName(QStringLiteral("memBilgi"));
    memBilgi->setReadOnly(true);
    memBilgi->setContextMenuPolicy(Qt::NoContextMenu);
    memBilgi->installEventFilter(this);
    fiyat->addRow(memBilgi);
    // The product panel follows the grid's current row. A query for the information text runs on
    // each change.
    connect(grdArama->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { urunBilgisiGoster(i.row()); });
    // The product panel starts hidden.
    pnlIskonto->setVisible(false);
    govde->addWidget(pnlIskonto);


    yerlesim->addLayout(govde, 1);

    // Application-wide notifications: lists, customer change, column settings, company profile and
    // grid preparation.
    TBildirim &b = TBildirim::ornek();
    connect(&b, &TBildirim::aramaListeleriIstendi, this, &TAramaSayfasi::listeleriYukle);
    connect(&b, &TBildirim::musteriDegisti, this, &TAramaSayfasi::musteriDegisti);
    connect(&b, &TBildirim::kolonAyarlariIstendi, this, &TAramaSayfasi::kolonAyarlariniUygula);
    connect(&b, &TBildirim::sirketProfiliIstendi, this, &TAramaSayfasi::sirketProfiliniUygula);
    // Without the company settings, neither the discount names nor the exchange rates can be set,
    // so the whole step is skipped.
    connect(&b, &TBildirim::aramaGridiHazirlansin, this, [this] {
        if (!ayarlar)
            return;
        iskontoAdlariniAyarla({ayarlar->IskKolon1, ayarlar->IskKolon2, ayarlar->IskKolon3, ayarlar->IskKolon4,
                               ayarlar->IskKolon5, ayarlar->IskKolon6, ayarlar->IskKolon7});
        // The company settings have just been read: the rates are read once, when wanted.
        if (m_conn)
            pnlDoviz->yukle(*m_conn, *ayarlar);
    });
    // At most one warm-up job runs at a time. A second aramaIsit waits in the pool's queue.
    m_isitma.setMaxThreadCount(1);
    // Sizes the banners for the screen the page is on now.
    bannerBoyutla();
}

// Builds the grid's context menu. Each entry is stored in its member action, and some start
// hidden.
void TAramaSayfasi::grdAramaMenusu()
{
    mnuArama = new QMenu(grdArama);
    mnuArama->setObjectName(QStringLiteral("mnuArama"));
    // Shortcuts work while the grid has the focus. Ctrl+R is the main window's own key.
    auto oge = [this](QAction *&a, const char *ad, const QString &metin, auto isleyici, QKeySequence kisayol = {},
                      bool gorunur = true) {
        a = mnuArama->addAction(metin, this, isleyici);
        a->setObjectName(QString::fromLatin1(ad));
        a->setVisible(gorunur);
        if (!kisayol.isEmpty()) {
            a->setShortcut(kisayol);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // Adding Ctrl+R to the grid as well would put two actions with the same key in one
            // scope, which Qt treats as ambiguous.
            if (kisayol != QKeySequence(Qt::CTRL | Qt::Key_R))
                grdArama->addAction(a);
        }
    };
    // Wraps a (stock code, stock name) handler into a slot for the selected row. Without result
    // rows it does nothing.
    auto satir = [this](auto islem) {
        return [this, islem] {
            const int r = seciliSatir();
            if (r >= 0)
                islem(satirAlani(r, QStringLiteral("stok_kodu")), satirAlani(r, QStringLiteral("stok_adi")));
        };
    };
    oge(actTakipListesi, "actTakipListesi", QStringLiteral("Takip Listesine Ekle"),
        satir([this](const QString &k, const QString &a) {
            if (takipListesineEkle)
                takipListesineEkle(k, a);
        }));
    oge(actAlanAyarlari, "actAlanAyarlari", QStringLiteral("Alan Ayarları"), &TAramaSayfasi::kolonAyarlariAc);
    oge(actResimGoster, "actResimGoster", QStringLiteral("Resim Göster"), &TAramaSayfasi::resimGoster,
        QKeySequence(Qt::CTRL | Qt::Key_R));
    oge(actMuadilGoster, "actMuadilGoster", QStringLiteral("Muadillerini Göster"), &TAramaSayfasi::muadilleriGoster,
        QKeySequence(Qt::CTRL | Qt::Key_D));
    oge(actTamamlayiciGoster, "actTamamlayiciGoster", QStringLiteral("Tamamlayıcı Ürünleri Göster"),
        satir([this](const QString &k, const QString &) {
            if (tamamlayicilar)
                tamamlayicilar(k);
        }),
        {}, false);
    // Hidden here; oturumOgeleriniGoster decides whether it is shown.
    oge(actExcel, "actExcel", QStringLiteral("Excel'e Aktar"), [this] { TExcelAktarim::aktar(*grdAramaModel, this); }, {},
        false);
    oge(actCariStokHareket, "actCariStokHareket", QStringLiteral("Cari Bazda Stok Hareket"),
        satir([this](const QString &k, const QString &a) {
            if (stokHareket)
                stokHareket(k, a, true);
        }),
        QKeySequence(Qt::CTRL | Qt::Key_W));
    oge(actStokHareket, "actStokHareket", QStringLiteral("Stok Hareket"),
        satir([this](const QString &k, const QString &a) {
            if (stokHareket)
                stokHareket(k, a, false);
        }),
        QKeySequence(Qt::CTRL | Qt::Key_Q), false);
    oge(actStokKoduKopyala, "actStokKoduKopyala", QStringLiteral("Stok Kodu Kopyala"), &TAramaSayfasi::stokKoduKopyala,
        QKeySequence(Qt::CTRL | Qt::Key_C));
    oge(actStokSiparisBakiye, "actStokSiparisBakiye", QStringLiteral("Stok Bazında Sipariş Bakiyelerini Göster"),
        satir([this](const QString &k, const QString &) {
            if (stokSiparisBakiyeleri)
                stokSiparisBakiyeleri(k);
        }),
        {}, false);
    oge(actCariSiparisBakiye, "actCariSiparisBakiye", QStringLiteral("Cari Bazında Sipariş Bakiyelerini Göster"),
        [this] {
            if (cariSiparisBakiyeleri)
                cariSiparisBakiyeleri();
        },
        {}, false);
    // The enabled states are checked again each time the menu is about to open.
    connect(mnuArama, &QMenu::aboutToShow, this, &TAramaSayfasi::menuGuncelle);
    menuGuncelle();
}

// An action is enabled only while its hook is set. "Alan Ayarları", the equivalents, the Excel
// export and code copying are left enabled.
void TAramaSayfasi::menuGuncelle()
{
    actTakipListesi->setEnabled(bool(takipListesineEkle));
    actResimGoster->setEnabled(bool(resimAc));
    actTamamlayiciGoster->setEnabled(bool(tamamlayicilar));
    actCariStokHareket->setEnabled(bool(stokHareket));
    // Enabled exactly while shown (and wired).
    actStokHareket->setEnabled(actStokHareket->isVisible() && stokHareket);
    actStokSiparisBakiye->setEnabled(bool(stokSiparisBakiyeleri));
    actCariSiparisBakiye->setEnabled(bool(cariSiparisBakiyeleri));
}

// The OEM tab: read-only fields showing the code and name of the row being shown, over a
// one-column grid of the numbers.
QWidget *TAramaSayfasi::oemSayfasi(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("tabOem"));
    auto *l = new QVBoxLayout(w);
    auto *ust = new QFormLayout;
    auto kutu = [w](const char *ad) {
        auto *e = new QLineEdit(w);
        e->setObjectName(QString::fromLatin1(ad));
        e->setReadOnly(true);
        e->setMaximumWidth(420);
        return e;
    };
    edtOemStokKodu = kutu("edtOemStokKodu");
    edtOemStokAdi = kutu("edtOemStokAdi");
    ust->addRow(QStringLiteral("Stok Kodu"), edtOemStokKodu);
    ust->addRow(QStringLiteral("Stok Adı"), edtOemStokAdi);
    l->addLayout(ust);
    grdOem = liste(w, "grdOem", &grdOemModel);
    // A single column, BILGI, which stretches to the grid's width.
    grdOemModel->setColumns({{QStringLiteral("BILGI"), QStringLiteral("Oem Numaraları"), 260}});
    grdOem->horizontalHeader()->setStretchLastSection(true);
    grdOem->installEventFilter(this);
    // Enter and a double click act on the result list's current row.
    connect(grdOem, &QAbstractItemView::doubleClicked, this, [this] { sepeteGonder(); });
    l->addWidget(grdOem, 1);
    return w;
}

// Tells whether the grid shows a field. The comparison with "LISTE_FIAT" ignores case. For
// example, "liste_fiat" with a profile field set is checked under that field's name. Any other
// name, or an empty profile field, is checked as given.
bool TAramaSayfasi::fiyatKolonuGorunur(const QString &alan) const
{
    // A profile may bind the list-price column to another result field.
    const QString &liste = m_profil.listeFiyatiAlani;
    const bool listeFiyati = alan.compare(QLatin1String("LISTE_FIAT"), Qt::CaseInsensitive) == 0;
    return grdAramaModel->visibleColumnOf(listeFiyati && !liste.isEmpty() ? liste : alan) >= 0;
}

bool TAramaSayfasi::sonucVar() const { return grdAramaModel->rowCount() > 0; }

// Returns -1 only when there are no rows. Without a current index it falls back to row 0, so menu
// actions right after a search act on the first row.
int TAramaSayfasi::seciliSatir() const
{
    if (!sonucVar())
        return -1;
    const int r = grdArama->currentIndex().row();
    return r >= 0 ? r : 0;
}

// Reads a field of a row by name from the model and returns it as text.
QString TAramaSayfasi::satirAlani(int row, const QString &alan) const
{
    return grdAramaModel->alan(row, alan).toString();
}

// Checks the state and balance columns for the suffixes "", "1" and "2". For example, a visible
// "stok_bakiye2" sets bakiye[2]. muadilSiralama receives the result.
TDurumSutunlari TAramaSayfasi::durumSutunlari() const
{
    TDurumSutunlari d;
    const QString ek[] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    for (std::size_t i = 0; i < 3; ++i) {
        d.durum[i] = grdAramaModel->visibleColumnOf(QStringLiteral("stok_durum") + ek[i]) >= 0;
        d.bakiye[i] = grdAramaModel->visibleColumnOf(QStringLiteral("stok_bakiye") + ek[i]) >= 0;
    }
    return d;
}

void TAramaSayfasi::sepeteGonder()
{
    const int r = seciliSatir();
    if (r >= 0 && sepeteEkle)
        sepeteEkle(satirAlani(r, QStringLiteral("stok_kodu")));
}

// The clicked column's field decides the action. Picture columns open the picture, the equivalents
// column opens the equivalents, and the complements column opens the complements. Any other column
// adds the row's stock code to the basket.
void TAramaSayfasi::gridCiftTiklandi(const QModelIndex &i)
{
    if (!i.isValid() || !sonucVar())
        return;
    const int r = i.row();
    const QString f = grdAramaModel->columnAt(i.column()).field;
    const QString kod = satirAlani(r, QStringLiteral("stok_kodu"));
    if (f.compare(QLatin1String("IMG"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("STOK_IMG"), Qt::CaseInsensitive) == 0) {
        // The catalogue view brings the picture itself instead of the flag.
        const QVariant img = grdAramaModel->alan(r, QStringLiteral("IMG"));
        // In the list view, IMG holds "1" for a row with a picture. Without IMG, a non-null
        // STOK_IMG counts as a picture.
        const bool var = img.isValid() ? img.toString() == QLatin1String("1")
                                       : !grdAramaModel->alan(r, QStringLiteral("STOK_IMG")).isNull();
        if (var && resimAc)
            resimAc(kod, satirAlani(r, QStringLiteral("stok_adi")));
        return;
    }
    if (f == QLatin1String("muadil")) {
        // Any positive value in the equivalents column opens the equivalents, with the visible
        // state and balance columns passed along.
        if (grdAramaModel->alan(r, f).toInt() > 0 && muadilSiralama)
            muadilSiralama(satirAlani(r, QStringLiteral("muadil_kod")), durumSutunlari());
        return;
    }
    if (f == QLatin1String("tamamlayici")) {
        // Only the exact value 1 opens the complements.
        if (grdAramaModel->alan(r, f).toInt() == 1 && tamamlayicilar)
            tamamlayicilar(kod);
        return;
    }
    if (sepeteEkle)
        sepeteEkle(kod);
}

// The search runs through the hidden equivalents field after temizle has emptied the panel.
// Because that field is set, aramayiKaydet leaves this search out of the history.
void TAramaSayfasi::muadilleriGoster()
{
    const int r = seciliSatir();
    // Only an equivalent in stock (1) is searched this way.
    if (r < 0 || grdAramaModel->alan(r, QStringLiteral("muadil")).toInt() != 1)
        return;
    const QString kod = satirAlani(r, QStringLiteral("muadil_kod"));
    temizle();
    edtMuadil->setText(kod);
    bul();
    edtMuadil->clear();
}

// The dialog's brand is selected, or appended first when the combo lacks it. The search runs
// whenever the combo holds a brand, even after a cancelled dialog.
void TAramaSayfasi::tedarikciListesi()
{
    if (!m_conn)
        return;
    TfrmTedarikciListesi f(TfrmTedarikciListesi::markalar(*m_conn), this);
    if (f.exec() == QDialog::Accepted && !f.secilen().isEmpty()) {
        int i = cmbMarka->findText(f.secilen());
        if (i < 0) {
            cmbMarka->addItem(f.secilen());
            i = cmbMarka->count() - 1;
        }
        cmbMarka->setCurrentIndex(i);
    }
    if (!cmbMarka->currentText().isEmpty())
        bul();
}

// With no row or no connection, the tab is emptied. Otherwise it shows the row's code and name,
// and loads its OEM numbers by stock code.
void TAramaSayfasi::oemNumaralariGoster()
{
    const int r = seciliSatir();
    if (r < 0 || !m_conn) {
        edtOemStokKodu->clear();
        edtOemStokAdi->clear();
        grdOemModel->setRecordSet({});
        return;
    }
    const QString kod = satirAlani(r, QStringLiteral("stok_kodu"));
    edtOemStokKodu->setText(kod);
    edtOemStokAdi->setText(satirAlani(r, QStringLiteral("stok_adi")));
    grdOemModel->setRecordSet({});
    // The stock code is passed through TurkceHarfCevir before it becomes the procedure's
    // parameter.
    grdOemModel->setRecordSet(openQuery(*m_conn, QStringLiteral("exec ap_GetStokOEM :STOKKODU"),
                                        {{QStringLiteral("STOKKODU"), TurkceHarfCevir(kod)}}));
}

// Names the seven discount rows of the grid and of the product panel. A missing or empty name
// falls back to "İSK n". For example, three names leave rows 4 to 7 as "İSK 4" to "İSK 7".
void TAramaSayfasi::iskontoAdlariniAyarla(const QStringList &adlar)
{
    grdAramaModel->setIskontoAdlari(adlar);
    auto *form = qobject_cast<QFormLayout *>(pnlIskonto->layout());
    for (int i = 0; i < 7; ++i) {
        const QString ad = i < adlar.size() && !adlar[i].isEmpty() ? adlar[i] : QStringLiteral("İSK %1").arg(i + 1);
        if (auto *l = qobject_cast<QLabel *>(form->labelForField(m_bilgiOran[std::size_t(i)])))
            l->setText(ad);
    }
}

// The profile is chosen by the company key given to kur(). It is applied to the page only when a
// user is known. Menu states are then refreshed, since the profile may change which actions show.
void TAramaSayfasi::sirketProfiliniUygula()
{
    m_profil = TSirketProfili::sec(m_sirket);
    if (m_user)
        m_profil.uygula(*this, *m_user);
    menuGuncelle();
}

// Excel export shows when the profile allows it or for user type 2. The two order-balance entries
// show only for a rep. Visibility is set before menuGuncelle, because actStokHareket's enabled
// state reads its visibility.
void TAramaSayfasi::oturumOgeleriniGoster(const TProgramUser &user)
{
    actExcel->setVisible(m_profil.excelGorunur || user.KullaniciTipi == 2);
    actStokSiparisBakiye->setVisible(user.temsilciMi());
    actCariSiparisBakiye->setVisible(user.temsilciMi());
    menuGuncelle();
}

// Finds a control's label by the naming rule of the constructor's etiketli. It returns null when
// no such label exists.
QLabel *TAramaSayfasi::kriterEtiketi(QWidget *kontrol) const
{
    return pnlKriter->findChild<QLabel *>(kontrol == cmbMarka ? QStringLiteral("lblTedarikci")
                                                              : QStringLiteral("lbl") + kontrol->objectName().mid(3));
}

// Shows or hides a criterion together with its label.
void TAramaSayfasi::setKriterGorunur(QWidget *kontrol, bool gorunur)
{
    kontrol->setVisible(gorunur);
    if (QLabel *l = kriterEtiketi(kontrol))
        l->setVisible(gorunur);
}

void TAramaSayfasi::setKriterEtiketi(QWidget *kontrol, const QString &etiket)
{
    if (QLabel *l = kriterEtiketi(kontrol))
        l->setText(etiket);
}

// Null for a text that was never registered in the legend.
QWidget *TAramaSayfasi::lejantOgesi(const QString &metin) const { return m_lejant.value(metin); }

// The second entry shows only when the company tells the two cases apart. In that case the first
// entry's tooltip names the in-stock case.
void TAramaSayfasi::muadilLejantiniGuncelle(bool muadilVarYok)
{
    m_lejantMuadil[0]->setToolTip(muadilVarYok ? QStringLiteral("Muadili var Stokta mevcut") : QStringLiteral("Muadili var"));
    m_lejantMuadil[1]->setToolTip(QStringLiteral("Muadili var Stokta mevcut değil"));
    m_lejantMuadil[1]->setVisible(muadilVarYok);
}

// Warms up a SQLite company file in the background with a dummy search on its own connection. The
// file, customer and procedure are copied into the job, so it reads no member while it runs. Other
// connection kinds, or no file, skip the warm-up.
void TAramaSayfasi::aramaIsit()
{
    if (!m_conn || m_conn->kind() != TBaglantiTuru::Sqlite || m_conn->settings().databaseFile.isEmpty())
        return;
    const QString dosya = m_conn->settings().databaseFile;
    const QString musteri = m_user ? m_user->CariKodu : QString();
    const QString proc = prosedur;
    m_isitma.start([dosya, musteri, proc] {
        // The engine's arrays are shared by every connection to the file; a search that finds
        // nothing is enough to load them and the file's pages.
        try {
            auto c = CompanyDb::openExisting(dosya);
            TAramaKriteri k;
            k.metin = QStringLiteral("ISITMA");
            // A state criterion of index 0 with the blank value makes the warm-up a complete
            // search request. The empty company key means no profile overrides.
            k.durumIndex = 0;
            k.durumDeger = QStringLiteral(" ");
            TProgramUser u;
            u.CariKodu = musteri;
            TQuery q(*c);
            AramaKurallari::aramaHazirla(q, proc, k, QString(), u);
            q.open();
        } catch (...) {
            // Only a head start; the real search reports its own errors.
        }
#if defined(__GLIBC__)
        // The load's buffers and this connection's pages were freed in this thread's own heap;
        // hand them back instead of keeping them resident.
        malloc_trim(0);
#endif
    });
}

// Returns whether the warm-up finished within `ms` milliseconds.
bool TAramaSayfasi::aramaIsitmaBekle(int ms) { return m_isitma.waitForDone(ms); }

// Reads the saved column settings into the model, falling back to a state setting of 1 without
// company settings. It then applies the widths and refreshes the product panel, then passes the
// settings on.
void TAramaSayfasi::kolonAyarlariniUygula()
{
    if (!m_conn || !m_user)
        return;
    const TKolonAyarlari ayar = GetGridValues(*m_conn, *m_user, *grdAramaModel, ayarlar ? ayarlar->StokDurum : 1);
    grdAramaModel->applyWidths(grdArama);
    // The rates of the product panel follow their grid columns.
    urunBilgisiGoster(grdArama->currentIndex().row());
    Q_EMIT kolonAyarlariOkundu(ayar);
}

// Opens the column dialog with the company's discount names. The grid is reread only when the
// dialog is accepted.
void TAramaSayfasi::kolonAyarlariAc()
{
    if (!m_conn || !m_user)
        return;
    QStringList isk;
    if (ayarlar)
        isk = {ayarlar->IskKolon1, ayarlar->IskKolon2, ayarlar->IskKolon3, ayarlar->IskKolon4,
               ayarlar->IskKolon5, ayarlar->IskKolon6, ayarlar->IskKolon7};
    TfrmKolonAyar f(*m_conn, *m_user, isk, this);
    if (f.exec() == QDialog::Accepted)
        kolonAyarlariniUygula();
}

// The same colour paints campaign rows in the grid and the legend's campaign label.
void TAramaSayfasi::setKampanyaRengi(const QColor &renk)
{
    grdAramaModel->kampanyaRengi = renk;
    QPalette p = m_lblKampanya->palette();
    p.setColor(QPalette::Window, renk);
    m_lblKampanya->setPalette(p);
}

// Keeps the addresses of the connection and user, so both must outlive the page. The search
// methods do nothing until this has run.
void TAramaSayfasi::kur(TConnection &conn, const TProgramUser &user, const QString &sirket)
{
    m_conn = &conn;
    m_user = &user;
    m_sirket = sirket;
    grdAramaModel->baglanti = &conn;
    // The typed searches run on a connection of their own, to the same company.
    m_yazarken->setBaglayici([kind = conn.kind(), ayar = conn.settings()]() -> std::unique_ptr<TConnection> {
        if (kind == TBaglantiTuru::Sqlite)
            return CompanyDb::openExisting(ayar.databaseFile);
        auto c = std::make_unique<TConnection>(ayar);
        c->open();
        return c;
    });
    const QString ini = AyarDosyasiYolu(QStringLiteral("Ayarlar.ini"));
    // Any saved value other than "H" turns typed search on. A missing value reads as "E".
    setYazarkenAra(IniOku(ini, QStringLiteral("Arama"), QStringLiteral("YazarkenAra"), QStringLiteral("E")) !=
                   QLatin1String("H"));
    bool sayi = false;
    // The pause is accepted only as a number from 0 to 5000. For example, "300" sets 300 ms. "abc"
    // or "9000" leave yazarkenGecikme as it was.
    const int ms = IniOku(ini, QStringLiteral("Arama"), QStringLiteral("YazarkenAraGecikme")).toInt(&sayi);
    if (sayi && ms >= 0 && ms <= 5000)
        yazarkenGecikme = ms;
}

const TRecordSet &TAramaSayfasi::sonuc() const { return grdAramaModel->recordSet(); }

// Reads the panel into plain values. A combo with nothing chosen leaves its index at -1 and its
// value and text empty.
TAramaKriteri TAramaSayfasi::kriter() const
{
    TAramaKriteri k;
    k.metin = edtHizliArama->text();
    // Punctuation alone ("%", "_", "-", "'") gives nothing to match on: no text.
    if (std::none_of(k.metin.cbegin(), k.metin.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        k.metin.clear();
    k.marka = cmbMarka->currentText();
    k.aracMarka = cmbAracMarka->currentText();
    k.aracModel = cmbModel->currentText();
    auto grup = [](const QComboBox *c, int &index, QString &deger, QString &metin) {
        index = c->currentIndex();
        if (index >= 0) {
            deger = c->currentData().toString();
            metin = c->currentText();
        }
    };
    grup(cmbAna, k.anaIndex, k.anaDeger, k.anaMetin);
    grup(cmbAlt1, k.alt1Index, k.alt1Deger, k.alt1Metin);
    grup(cmbAlt2, k.alt2Index, k.alt2Deger, k.alt2Metin);
    grup(cmbDurum, k.durumIndex, k.durumDeger, k.durumAciklama);
    k.kampanya = chkKmp->isChecked();
    k.yeni = chkYeni->isChecked();
    k.ldYedek = chkLDYedek->isChecked();
    k.muadil = edtMuadil->text();
    k.tamamlayici = edtTamamlayici->text();
    k.orjinalKodu = edtOrjinalKodu->text();
    k.grupKodu = edtGrupKodu->text();
    return k;
}

// Asks to be brought forward only when hidden. It always focuses the quick box and switches to the
// stock list tab.
void TAramaSayfasi::sayfayiGoster()
{
    if (!isVisible())
        Q_EMIT sayfaIstendi();
    hizliAramaOdakla();
    altSayfaGoster(QStringLiteral("Stok Listesi"));
}

// The full search run by "Bul" and Enter. It cancels typed work, checks the criteria, queries,
// shows, focuses, then logs. The button stays disabled for the whole run.
void TAramaSayfasi::bul()
{
    btnBul->setEnabled(false);
    // The button comes back and the wait window goes whatever happens below; errors go on to the
    // window's handler.
    struct Geri
    {
        TAramaSayfasi *s;
        ~Geri()
        {
            s->btnBul->setEnabled(true);
            if (s->beklemePenceresiGizle)
                s->beklemePenceresiGizle();
        }
    } geri{this};
    // The next "<" starts again from the newest history entry.
    m_gecmis.imleciSifirla();
    // This search is the newest: a typed one still waiting or running never paints over it.
    m_tmrYazarken->stop();
    m_yazarken->iptal();
    m_yazarkenNo = 0;
    // A typed result shown just now is followed by this one: only this one is logged.
    m_tmrYazarkenKayit->stop();
    m_yazarkenKriter = TAramaKriteri();
    m_yazarkenSonuc = TRecordSet();
    sayfayiGoster();
    if (!m_conn || !m_user)
        return;
    // This optional hook runs before any query of the search.
    if (baglantiKontrol)
        baglantiKontrol();
    const TAramaKriteri k = kriter();
    if (!AramaKurallari::kriterVar(k)) {
        MesajGoster(AramaKurallari::KriterYok, 1);
        return;
    }
    // The grid and the limit note are cleared before the query. A query that throws therefore
    // leaves no rows from the previous search.
    grdAramaModel->setRecordSet({});
    lblKayitSiniri->hide();
    TQuery q(*m_conn);
    AramaKurallari::aramaHazirla(q, prosedur, k, m_sirket, *m_user);
    const TRecordSet r = q.open();
    sonucuGoster(r);
    // Message and focus only while the page is still on screen.
    if (isVisible()) {
        if (r.isEmpty()) {
            const QString m = AramaKurallari::bulunamadiMesaji(k);
            if (!m.isEmpty())
                MesajGoster(m, 1);
            edtHizliArama->setFocus();
        } else {
            grdArama->setFocus();
        }
    }
    // The search is logged even when the page was hidden meanwhile.
    aramayiKaydet(k, r);
}

// Shows a record set and selects its first row. For example, TOPLAM_KAYIT 12345 with 1000 rows
// shows "İlk 1.000 kayıt gösteriliyor (toplam 12.345)". Without TOPLAM_KAYIT, 1000 or more rows
// also show the note, as "(daha fazlası var)".
void TAramaSayfasi::sonucuGoster(const TRecordSet &r)
{
    grdAramaModel->setRecordSet(r);
    urunBilgisiGoster(r.isEmpty() ? -1 : 0);
    if (!r.isEmpty())
        grdArama->setCurrentIndex(grdAramaModel->index(0, 0));
    // The search returns its first rows; the total is what it matched (the log keeps that).
    const qint64 toplam = AramaKurallari::toplamKayit(r);
    if (toplam > r.recordCount() || (r.fieldIndex(QStringLiteral("TOPLAM_KAYIT")) < 0 &&
                                     r.recordCount() >= AramaKurallari::EnFazlaSatir)) {
        lblKayitSiniri->setText(AramaKurallari::kayitSiniriMetni(r.recordCount(), toplam));
        lblKayitSiniri->show();
    } else {
        lblKayitSiniri->hide();
    }
}

// The log row holds the criteria text followed by the result labels. Its count is the matched
// total, not the rows shown.
void TAramaSayfasi::aramayiKaydet(const TAramaKriteri &k, const TRecordSet &r)
{
    const qint64 toplam = AramaKurallari::toplamKayit(r);
    // Purchasing reads the searches that found nothing or only items out of stock from the log.
    AramaKurallari::aramaKaydet(*m_conn, *m_user,
                                AramaKurallari::kisitMetni(k) +
                                    BulunamayanAramalar::sonucEtiketleri(QString(),
                                                                         BulunamayanAramalar::stoktaYok(r, toplam)),
                                int(toplam), aktifDakika ? aktifDakika() : 0);
    // A search by equivalent is not kept in the history.
    if (k.muadil.isEmpty())
        m_gecmis.ekle(TAramaGecmisi::kriterden(k));
}

void TAramaSayfasi::setYazarkenAra(bool acik) { chkYazarkenAra->setChecked(acik); }

bool TAramaSayfasi::yazarkenAra() const { return chkYazarkenAra->isChecked(); }

// Runs when the typing pause ends. Each request gets a number from iste(), and yazarkenSonucu
// drops any answer that is not the latest.
void TAramaSayfasi::yazarkenBul()
{
    m_tmrYazarken->stop();
    if (!m_conn || !m_user || !yazarkenAra())
        return;
    const TAramaKriteri k = kriter();
    // One letter would list nearly the whole catalogue on every first keystroke; Enter still
    // searches it. Without any criterion left (the box emptied) the result goes too.
    const QString katli = QString::fromStdString(Arama::normal(k.metin));
    // With every criterion emptied, the pending request is dropped and the grid, product panel and
    // note are cleared.
    if (!AramaKurallari::kriterVar(k)) {
        m_yazarken->iptal();
        m_yazarkenNo = 0;
        grdAramaModel->setRecordSet({});
        urunBilgisiGoster(-1);
        lblKayitSiniri->hide();
        return;
    }
    // For example, "A" alone keeps the previous result on screen, while "AB" searches. The length
    // counted is that of the normalised text. A code criterion lifts the limit.
    if (!k.metin.isEmpty() && katli.size() < 2 && k.orjinalKodu.isEmpty() && k.grupKodu.isEmpty())
        return;
    m_yazarkenKriter = k;
    // The request takes copies of the procedure, company key and user, so it holds nothing of the
    // page while it runs.
    const QString proc = prosedur, sirket = m_sirket;
    const TProgramUser kullanici = *m_user;
    m_yazarkenNo = m_yazarken->iste([k, proc, sirket, kullanici](TConnection &c) {
        TQuery q(c);
        AramaKurallari::aramaHazirla(q, proc, k, sirket, kullanici);
        return q.open();
    });
}

// Shows a typed result only if it answers the latest request. Resetting the number tells the Down
// key that nothing is on its way.
void TAramaSayfasi::yazarkenSonucu(quint64 no, const TRecordSet &r)
{
    if (no != m_yazarkenNo)
        return;
    m_yazarkenNo = 0;
    sonucuGoster(r);
    // The typing goes on in the box: no message, no focus change; a quiet note for nothing found.
    if (r.isEmpty()) {
        const QString m = AramaKurallari::bulunamadiMesaji(m_yazarkenKriter).simplified();
        lblKayitSiniri->setText(m.isEmpty() ? QStringLiteral("Ürün bulunamadı.") : m);
        lblKayitSiniri->show();
    }
    m_yazarkenSonuc = r;
    // The log timer is stopped by the next keystroke and by bul(). Only a result left on screen
    // for the whole pause is logged.
    m_tmrYazarkenKayit->start(yazarkenKayitGecikme);
}

// The pending criteria and result are taken and cleared before logging, so a second call logs
// nothing. After bul() has cleared them, kriterVar fails and nothing is logged.
void TAramaSayfasi::yazarkenBekleyenKaydet()
{
    m_tmrYazarkenKayit->stop();
    if (!m_conn || !m_user || !AramaKurallari::kriterVar(m_yazarkenKriter))
        return;
    const TAramaKriteri k = m_yazarkenKriter;
    const TRecordSet r = m_yazarkenSonuc;
    m_yazarkenKriter = TAramaKriteri();
    m_yazarkenSonuc = TRecordSet();
    aramayiKaydet(k, r);
}

// Fills the panel from the history entry the cursor steps back to, without searching. A brand or
// model no longer in its combo gives index -1, which clears that combo.
void TAramaSayfasi::oncekiArama()
{
    const TAramaGecmisi::Kayit &g = m_gecmis.geri();
    edtHizliArama->setText(g.metin);
    chkKmp->setChecked(g.kampanya);
    chkYeni->setChecked(g.yeni);
    cmbMarka->setCurrentIndex(cmbMarka->findText(g.marka));
    // The vehicle brand must come before the model. Its change runs modelleriYukle, which clears
    // and reloads the model list that findText then searches.
    cmbAracMarka->setCurrentIndex(cmbAracMarka->findText(g.aracMarka));
    cmbModel->setCurrentIndex(cmbModel->findText(g.aracModel));
    cmbDurum->setCurrentIndex(g.durumIndex);
    edtGrupKodu->setText(g.grupKodu);
    // setText does not emit textEdited, so restoring the fields starts no typed search.
    edtOrjinalKodu->setText(g.orjinalKodu);
}

// Repeats the current criteria for the new customer, or clears the page when none are set. Nothing
// happens while the basket page reports itself open.
void TAramaSayfasi::musteriDegisti()
{
    if (!m_conn || !m_user || (sepetSayfasiAcik && sepetSayfasiAcik()))
        return;
    if (AramaKurallari::kriterVar(kriter()))
        bul();
    else
        temizle();
}

// Copies the shown text of the current cell, whatever its column.
void TAramaSayfasi::stokKoduKopyala()
{
    const QModelIndex i = grdArama->currentIndex();
    if (!i.isValid())
        return;
    QApplication::clipboard()->setText(grdAramaModel->data(i, Qt::DisplayRole).toString());
}

namespace {

// A text list: one empty entry, then the first column of the rows.
void metinListesi(QComboBox *c, const TRecordSet &r, int sutun = 0)
{
    // Signals are blocked so that refilling the list does not fire currentTextChanged, and with it
    // modelleriYukle.
    const QSignalBlocker b(c);
    c->clear();
    // The leading empty entry lets the user go back to no choice.
    c->addItem(QString());
    for (int i = 0; i < r.recordCount(); ++i)
        c->addItem(r.cell(i, sutun).toString());
    c->setCurrentIndex(-1);
}

// A value/description list; a query without rows leaves the list as it was.
void degerListesi(QComboBox *c, const TRecordSet &r)
{
    // Shown text comes from column 1, and item data from column 0.
    if (r.isEmpty() || r.fieldCount() < 2)
        return;
    const QSignalBlocker b(c);
    c->clear();
    for (int i = 0; i < r.recordCount(); ++i)
        c->addItem(r.cell(i, 1).toString(), r.cell(i, 0).toString());
    c->setCurrentIndex(-1);
}

} // namespace

void TAramaSayfasi::listeleriYukle()
{
    if (!m_conn)
        return;
    const TRecordSet marka = openQuery(*m_conn, QStringLiteral("EXEC ap_Marka"));
    // Without a MARKA column, fieldIndex gives -1, and qMax falls back to the first column.
    metinListesi(cmbMarka, marka, qMax(0, marka.fieldIndex(QStringLiteral("MARKA"))));
    metinListesi(cmbAracMarka, openQuery(*m_conn, QStringLiteral("EXEC ap_AracMarka")));
    degerListesi(cmbAna, openQuery(*m_conn, QStringLiteral("EXEC ap_AnaKategori")));
}

// The list is emptied first, so an empty brand or a missing connection leaves no models from the
// previous brand.
void TAramaSayfasi::modelleriYukle()
{
    cmbModel->clear();
    cmbModel->setCurrentIndex(-1);
    const QString marka = cmbAracMarka->currentText();
    if (!m_conn || marka.isEmpty())
        return;
    const TRecordSet r =
        openQuery(*m_conn, QStringLiteral("EXEC ap_AracModel :MARKA"), {{QStringLiteral("MARKA"), marka}});
    const QSignalBlocker b(cmbModel);
    for (int i = 0; i < r.recordCount(); ++i)
        cmbModel->addItem(r.cell(i, 0).toString());
    cmbModel->setCurrentIndex(-1);
}

// Loads the first sub-groups whose code starts with the main group's value. For example, the value
// "10" is sent as "10%". The list is emptied first, so a query without rows leaves it empty.
void TAramaSayfasi::altGruplariYukle()
{
    cmbAlt1->clear();
    cmbAlt1->setCurrentIndex(-1);
    if (!m_conn)
        return;
    degerListesi(cmbAlt1, openQuery(*m_conn, QStringLiteral("EXEC ap_AltKategori :KOD"),
                                    {{QStringLiteral("KOD"), cmbAna->currentData().toString() + QLatin1Char('%')}}));
}

// Loads the second sub-group list without any parameter, keeping the current list when the query
// returns no rows.
void TAramaSayfasi::altGrup2Yukle()
{
    if (m_conn)
        degerListesi(cmbAlt2, openQuery(*m_conn, QStringLiteral("EXEC ap_AltKategori2")));
}

// Cancels typed work and empties every criterion, the grid and the product panel. The history
// keeps its entries; only its cursor goes back to the newest.
void TAramaSayfasi::temizle()
{
    m_tmrYazarken->stop();
    m_yazarken->iptal();
    m_yazarkenNo = 0;
    lblKayitSiniri->hide();
    for (QLineEdit *e : {edtHizliArama, edtMuadil, edtTamamlayici, edtGrupKodu, edtOrjinalKodu})
        e->clear();
    cmbMarka->setCurrentIndex(-1);
    cmbAracMarka->setCurrentIndex(-1);
    for (QCheckBox *c : {chkKmp, chkYeni, chkLDYedek})
        c->setChecked(false);
    for (QComboBox *c : {cmbModel, cmbAna, cmbDurum, cmbAlt2})
        c->setCurrentIndex(-1);
    // The dependent lists are emptied, not just deselected, since their items belong to the old
    // parent choice.
    cmbAlt1->clear();
    cmbModel->clear();
    grdAramaModel->setRecordSet({});
    urunBilgisiGoster(-1);
    sayfayiGoster();
    m_gecmis.imleciSifirla();
}

// Fills the product panel from a row. An out-of-range row such as -1 empties every value and the
// information text.
void TAramaSayfasi::urunBilgisiGoster(int row)
{
    const bool var = row >= 0 && row < grdAramaModel->rowCount();
    auto para = [this, row, var](const char *alan) {
        return var ? Bicim::formatFloat(QStringLiteral(",0.00;-,0.00"),
                                        grdAramaModel->alan(row, QString::fromLatin1(alan)).toDouble())
                   : QString();
    };
    m_bilgiListeFiat->setText(para("liste_fiat"));
    auto *form = qobject_cast<QFormLayout *>(pnlIskonto->layout());
    for (int i = 0; i < 7; ++i) {
        QLabel *l = m_bilgiOran[std::size_t(i)];
        l->setText(para(QStringLiteral("ORAN%1").arg(i + 1).toLatin1().constData()));
        // A rate is shown only while its grid column is.
        const QString sutun = i < 4 ? QStringLiteral("oran%1").arg(i + 1) : QStringLiteral("ORAN%1").arg(i + 1);
        form->setRowVisible(l, grdAramaModel->visibleColumnOf(sutun) >= 0);
    }
    m_bilgiNet->setText(para("netmaliyet"));
    m_bilgiKdvliNet->setText(para("KDVNETMALIYET"));
    QString bilgi;
    if (var && m_conn) {
        // The information text comes from a query by the row's stock code. It stays empty without
        // rows or without a connection.
        const TRecordSet r = openQuery(*m_conn, QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOK_KODU"),
                                       {{QStringLiteral("STOK_KODU"), grdAramaModel->alan(row, QStringLiteral("STOK_KODU"))}});
        if (!r.isEmpty())
            bilgi = r.cell(0, 0).toString();
    }
    memBilgi->setPlainText(bilgi);
}

// Handles events of several child widgets. Returning true stops an event from reaching its widget;
// everything else goes on to the base class.
bool TAramaSayfasi::eventFilter(QObject *o, QEvent *e)
{
    // The arrows stand over the right end of the banner area.
    if (o == pnlBanner && e->type() == QEvent::Resize) {
        // The arrows sit 28 px above the panel's bottom, 40 px and 66 px from its right edge.
        // raise() keeps them above the banner labels added later.
        const int y = pnlBanner->height() - 28;
        btnBannerIleri->move(pnlBanner->width() - 40, y);
        btnBannerGeri->move(pnlBanner->width() - 66, y);
        btnBannerGeri->raise();
        btnBannerIleri->raise();
    }
    if (o == edtHizliArama && e->type() == QEvent::MouseButtonDblClick) {
        edtHizliArama->selectAll();
        return true;
    }
    // From the box down into the results that came while typing. A typed search still on its way
    // is settled first, as Enter would (and goes to the grid when it found rows), so the list does
    // not change under the user.
    if (o == edtHizliArama && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Down) {
        // A typed search still pending or running is settled by a full search, so Down never lands
        // in a list about to be replaced.
        if (m_tmrYazarken->isActive() || m_yazarkenNo != 0) {
            bul();
            return true;
        }
        if (sonucVar()) {
            grdArama->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // The information text is for reading only: it cannot be copied out.
    if (o == memBilgi) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->matches(QKeySequence::Copy))
            return true;
        // On any key release inside the information text, a non-empty clipboard is cleared.
        if (e->type() == QEvent::KeyRelease && !QApplication::clipboard()->text().isEmpty())
            QApplication::clipboard()->clear();
    }
    // While the grid has the focus, Enter belongs to the grid, not to "Bul".
    if (o == grdArama) {
        if (e->type() == QEvent::FocusIn) {
            btnBul->setDefault(false);
            menuGuncelle();
        } else if (e->type() == QEvent::FocusOut) {
            btnBul->setDefault(true);
        }
    }
    // Enter in either grid sends the result grid's current row to the basket, as long as there are
    // results.
    if ((o == grdArama || o == grdOem) && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && sonucVar()) {
            sepeteGonder();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && o != edtHizliArama &&
        static_cast<QWidget *>(o)->parentWidget() == pnlKriter) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        auto *cmb = qobject_cast<QComboBox *>(o);
        // An open list takes Enter as its choice.
        if (enter && k->modifiers() == Qt::NoModifier && !(cmb && cmb->view()->isVisible())) {
            actBul->trigger();
            return true;
        }
    }
    // A left click on the brand label opens the full brand list, whose choice then searches.
    if (o == lblTedarikci && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        tedarikciListesi();
        return true;
    }
    return TCalismaSayfasi::eventFilter(o, e);
}


// Focuses the quick box and selects its whole text, so the next keystroke replaces the old search.
void TAramaSayfasi::hizliAramaOdakla()
{
    edtHizliArama->setFocus(Qt::ShortcutFocusReason);
    edtHizliArama->selectAll();
}

// Switches between the list view (tag 0, ap_Liste) and the catalogue view (tag 1, ap_ListeNew),
// then searches again with the new procedure. Each picture column becomes, going into the
// catalogue, STOK_IMG at 200 px without icons. Going back, it becomes the first column of the
// model's default set.
void TAramaSayfasi::btnGorunumClick()
{
    QVector<TGridColumn> k = grdAramaModel->columns();
    const bool katalogdan = btnGorunum->property("tag").toInt() == 1;
    for (TGridColumn &c : k) {
        if (c.field.compare(QLatin1String("IMG"), Qt::CaseInsensitive) != 0 &&
            c.field.compare(QLatin1String("STOK_IMG"), Qt::CaseInsensitive) != 0)
            continue;
        if (katalogdan) {
            c = TAramaGridModel::sutunlar(grdAramaModel->muadilVarYok).first();
        } else {
            c.field = QStringLiteral("STOK_IMG");
            c.width = 200;
            c.icons.clear();
        }
    }
    grdAramaModel->setColumns(k);
    const int sutun = grdAramaModel->visibleColumnOf(QStringLiteral("STOK_IMG"));
    // All per-column delegates are removed, since the picture column's position may have changed.
    // Only the STOK_IMG column gets the picture delegate back.
    for (int i = 0; i < grdAramaModel->columnCount(); ++i)
        grdArama->setItemDelegateForColumn(i, nullptr);
    if (katalogdan) {
        btnGorunum->setText(QStringLiteral("Katalog Görünüm"));
        btnGorunum->setProperty("tag", 0);
        prosedur = QStringLiteral("ap_Liste");
        grdArama->verticalHeader()->setDefaultSectionSize(m_satirYuksekligi);
    } else {
        // The picture delegate is made once and reused. Each picture it finishes repaints the
        // grid's viewport.
        if (!m_resimDelegate) {
            m_resimDelegate = new TResimDelegate(*grdAramaModel, QSize(196, 92), grdArama);
            connect(m_resimDelegate, &TResimDelegate::resimHazir, grdArama->viewport(), qOverload<>(&QWidget::update));
        }
        if (sutun >= 0)
            grdArama->setItemDelegateForColumn(sutun, m_resimDelegate);
        // The list view's row height is saved before rows grow to 96 px, and restored when going
        // back.
        m_satirYuksekligi = grdArama->verticalHeader()->defaultSectionSize();
        grdArama->verticalHeader()->setDefaultSectionSize(96);
        btnGorunum->setText(QStringLiteral("Liste Görünüm"));
        btnGorunum->setProperty("tag", 1);
        prosedur = QStringLiteral("ap_ListeNew");
    }
    grdAramaModel->applyWidths(grdArama);
    bul();
}

TResimDelegate *TAramaSayfasi::resimDelegate() const { return m_resimDelegate; }

void TAramaSayfasi::tamamlayiciAra(const QString &liste)
{
    temizle();
    edtTamamlayici->setText(liste);
    bul();
    edtTamamlayici->clear();
}

void TAramaSayfasi::resimGoster()
{
    const int r = seciliSatir();
    // Only a row with a picture ("1" in IMG).
    if (r >= 0 && resimAc && grdAramaModel->alan(r, QStringLiteral("IMG")).toString() == QLatin1String("1"))
        resimAc(satirAlani(r, QStringLiteral("stok_kodu")), satirAlani(r, QStringLiteral("stok_adi")));
}

// For example, an available height of 768 gives 768 / 7 = 109, so the banners are 247 × 109. A
// height of 1080 gives 154, capped at 152. A height of 300 gives 42, raised to 60.
void TAramaSayfasi::bannerBoyutla()
{
    // Banners take at most a seventh of the screen's height, keeping their proportions: full
    // size from 1080 lines up, smaller on a laptop. The screen, not the page, decides, so the
    // banner never holds the window at a height it once had.
    const QScreen *ekran = screen();
    const int satir = ekran ? ekran->availableGeometry().height() : 1080;
    const int h = qBound(60, satir / 7, BannerYukseklik);
    for (QLabel *l : {imgBanner, imgBanner2})
        l->setFixedSize(BannerGenislik * h / BannerYukseklik, h);
}

// The company's wish is kept apart from the user's choice; both are combined in bannerGuncelle.
void TAramaSayfasi::setBannerGorunur(bool sirketIstiyor)
{
    m_bannerSirket = sirketIstiyor;
    bannerGuncelle();
}

// The user's explicit choice wins. Otherwise the banners open on a screen at least
// BannerEkranYuksekligi high, or when no screen is known.
bool TAramaSayfasi::bannerAcik() const
{
    if (m_bannerSecim)
        return *m_bannerSecim;
    const QScreen *ekran = screen();
    return !ekran || ekran->availableGeometry().height() >= BannerEkranYuksekligi;
}

// Banners show only when the company wants them and they are open. The fold button shows whenever
// the company wants them, so the user can reopen them.
void TAramaSayfasi::bannerGuncelle()
{
    const bool acik = bannerAcik();
    pnlBanner->setVisible(m_bannerSirket && acik);
    btnBannerKatla->setVisible(m_bannerSirket);
    btnBannerKatla->setChecked(acik);
    btnBannerKatla->setArrowType(acik ? Qt::UpArrow : Qt::DownArrow);
    btnBannerKatla->setToolTip(acik ? QStringLiteral("Reklamları gizle") : QStringLiteral("Reklamları göster"));
}

// On each show, the banner state and size are recomputed for the current screen and the quick box
// takes the focus.
void TAramaSayfasi::showEvent(QShowEvent *e)
{
    TCalismaSayfasi::showEvent(e);
    bannerGuncelle(); // the screen may have changed
    bannerBoyutla();
    hizliAramaOdakla();
}
