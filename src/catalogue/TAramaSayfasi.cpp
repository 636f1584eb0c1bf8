#include "catalogue/TAramaSayfasi.h"
#include "server/GridModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int BannerGenislik = 345;
constexpr int BannerYukseklik = 152;

// A calm stand-in for a banner picture until the pictures come from the server.
QPixmap bannerYeri(const QString &metin)
{
    QPixmap p(BannerGenislik, BannerYukseklik);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient lg(0, 0, 0, BannerYukseklik);
    lg.setColorAt(0, QColor(0xfb, 0xf4, 0xe6));
    lg.setColorAt(1, QColor(0xf0, 0xdd, 0xbd));
    g.setBrush(lg);
    g.setPen(QPen(QColor(0xc9, 0xa8, 0x78), 1));
    g.drawRoundedRect(QRectF(0.5, 0.5, BannerGenislik - 1, BannerYukseklik - 1), 6, 6);
    g.setPen(QColor(0x7a, 0x5a, 0x2e));
    QFont f = g.font();
    f.setPointSizeF(11);
    g.setFont(f);
    g.drawText(p.rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, metin);
    return p;
}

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

QWidget *lejantOgesi(const QString &metin, const QColor &renk, QWidget *parent)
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

TAramaSayfasi::TAramaSayfasi(QWidget *parent) : TCalismaSayfasi("tabArama", QStringLiteral("Arama"), parent)
{
    lblBaslik->hide();

    // Banners at the top; the arrows stand over the area and are placed on resize.
    pnlBanner = new QWidget(this);
    pnlBanner->setObjectName(QStringLiteral("pnlBanner"));
    auto *banner = new QHBoxLayout(pnlBanner);
    banner->setContentsMargins(0, 0, 0, 0);
    banner->setSpacing(8);
    auto resim = [this](const char *ad) {
        auto *l = new QLabel(pnlBanner);
        l->setObjectName(QString::fromLatin1(ad));
        l->setFixedSize(BannerGenislik, BannerYukseklik);
        l->setToolTip(QStringLiteral("Detaylar için çift tıklayınız.."));
        l->setPixmap(bannerYeri(QStringLiteral("Kampanyalar ve duyurular burada gösterilir")));
        return l;
    };
    imgBanner = resim("imgBanner");
    imgBanner2 = resim("imgBanner2");
    banner->addWidget(imgBanner);
    banner->addWidget(imgBanner2);
    banner->addStretch();
    auto ok = [this](const char *ad, QStyle::StandardPixmap simge, const QString &ipucu) {
        auto *b = new QToolButton(pnlBanner);
        b->setObjectName(QString::fromLatin1(ad));
        b->setIcon(style()->standardIcon(simge));
        b->setToolTip(ipucu);
        b->setAutoRaise(true);
        b->setFixedSize(22, 22);
        return b;
    };
    btnBannerGeri = ok("btnBannerGeri", QStyle::SP_ArrowLeft, QStringLiteral("Geri"));
    btnBannerIleri = ok("btnBannerIleri", QStyle::SP_ArrowRight, QStringLiteral("İleri"));
    // Banners and the scrolling line show once the company settings ask for them.
    pnlBanner->setVisible(false);
    yerlesim->addWidget(pnlBanner);

    // Legend of the stock states above the criteria.
    pnlLejant = new QWidget(this);
    pnlLejant->setObjectName(QStringLiteral("pnlLejant"));
    auto *lejant = new QHBoxLayout(pnlLejant);
    lejant->setContentsMargins(2, 2, 2, 2);
    lejant->setSpacing(14);
    const struct
    {
        const char *metin;
        QColor renk;
    } ogeler[] = {
        {"Stok Var", QColor(0x2e, 0x9e, 0x4f)},        {"Kritik Miktar", QColor(0xf0, 0x9a, 0x1a)},
        {"Tedarik Sürecinde", QColor(0x2f, 0x7c, 0xc9)}, {"Sipariş İle", QColor(0x8a, 0x5c, 0xc0)},
        {"Arayınız..", QColor(0x90, 0x90, 0x90)},        {"Stok Yok", QColor(0xd2, 0x3a, 0x2e)},
        {"Tamamlayıcısı var", QColor(0x1f, 0x9e, 0x9a)}, {"Muadili var", QColor(0xc9, 0xa2, 0x27)},
    };
    for (const auto &o : ogeler)
        lejant->addWidget(lejantOgesi(QString::fromUtf8(o.metin), o.renk, pnlLejant));
    m_lblKampanya = new QLabel(QStringLiteral(" Kampanyalı ürünler "), pnlLejant);
    m_lblKampanya->setObjectName(QStringLiteral("pnlKampanyaliUrunler"));
    m_lblKampanya->setAutoFillBackground(true);
    lejant->addWidget(m_lblKampanya);
    lejant->addStretch();
    yerlesim->addWidget(pnlLejant);

    auto *govde = new QHBoxLayout;
    govde->setSpacing(8);

    pnlKriter = new QGroupBox(QStringLiteral("Arama Kriterleri"), this);
    pnlKriter->setObjectName(QStringLiteral("pnlKriter"));
    pnlKriter->setFixedWidth(240);
    auto *kriter = new QVBoxLayout(pnlKriter);
    kriter->addWidget(new QLabel(QStringLiteral("Hızlı Arama"), pnlKriter));
    edtHizliArama = new QLineEdit(pnlKriter);
    edtHizliArama->setObjectName(QStringLiteral("edtHizliArama"));
    edtHizliArama->setPlaceholderText(QStringLiteral("Stok kodu, ürün adı, OEM no"));
    kriter->addWidget(edtHizliArama);
    auto *dugmeler = new QHBoxLayout;
    btnBul = new QPushButton(QStringLiteral("Bul"), pnlKriter);
    btnBul->setObjectName(QStringLiteral("btnBul"));
    btnBul->setDefault(true);
    auto *btnTemizle = new QPushButton(QStringLiteral("Temizle"), pnlKriter);
    btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    connect(btnTemizle, &QPushButton::clicked, this, &TAramaSayfasi::temizle);
    dugmeler->addWidget(btnBul);
    dugmeler->addWidget(btnTemizle);
    kriter->addLayout(dugmeler);
    auto *diger = new QLabel(QStringLiteral("Marka, grup, araç ve stok durumu seçimleri: ") + Hazirlaniyor, pnlKriter);
    diger->setWordWrap(true);
    diger->setEnabled(false);
    kriter->addSpacing(8);
    kriter->addWidget(diger);
    kriter->addStretch();
    govde->addWidget(pnlKriter);

    auto *orta = new QVBoxLayout;
    orta->setSpacing(4);
    ledHaber = new QLabel(this);
    ledHaber->setObjectName(QStringLiteral("ledHaber"));
    ledHaber->setFixedHeight(30);
    ledHaber->setIndent(10);
    ledHaber->setText(QStringLiteral("Duyurular burada akar."));
    ledHaber->setVisible(false);
    orta->addWidget(ledHaber);
    auto *sonuc = altSayfalarOlustur("pgcArama", {}, this);
    grdArama = liste(sonuc, "grdArama", &grdAramaModel);
    grdAramaModel->setColumns({
        {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 140},
        {QStringLiteral("STOK_ADI"), QStringLiteral("Ürün Adı"), 300},
        {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 120},
        {QStringLiteral("MARKA"), QStringLiteral("Marka"), 110},
        {QStringLiteral("STOK_DURUM"), QStringLiteral("Stok Durumu"), 100},
        {QStringLiteral("LISTE_FIAT"), QStringLiteral("Liste Fiyatı"), 100},
    });
    grdAramaModel->applyWidths(grdArama);
    sonuc->addTab(grdArama, QStringLiteral("Stok Listesi"));
    sonuc->addTab(hazirlaniyorSayfasi(QStringLiteral("OEM Numaraları"), sonuc), QStringLiteral("OEM Numaraları"));
    orta->addWidget(sonuc, 1);
    govde->addLayout(orta, 1);

    pnlIskonto = new QGroupBox(QStringLiteral("Fiyat Bilgisi"), this);
    pnlIskonto->setObjectName(QStringLiteral("pnlIskonto"));
    pnlIskonto->setFixedWidth(220);
    auto *fiyat = new QVBoxLayout(pnlIskonto);
    auto *fiyatNot = new QLabel(QStringLiteral("Seçili ürünün fiyat ve iskontoları burada gösterilir."), pnlIskonto);
    fiyatNot->setWordWrap(true);
    fiyatNot->setEnabled(false);
    fiyat->addWidget(fiyatNot);
    fiyat->addStretch();
    pnlIskonto->setVisible(false);
    govde->addWidget(pnlIskonto);

    yerlesim->addLayout(govde, 1);
}

void TAramaSayfasi::setKampanyaRengi(const QColor &renk)
{
    QPalette p = m_lblKampanya->palette();
    p.setColor(QPalette::Window, renk);
    m_lblKampanya->setPalette(p);
}

void TAramaSayfasi::temizle()
{
    edtHizliArama->clear();
    grdAramaModel->setRecordSet({});
}

void TAramaSayfasi::hizliAramaOdakla()
{
    edtHizliArama->setFocus(Qt::ShortcutFocusReason);
    edtHizliArama->selectAll();
}

void TAramaSayfasi::resimGoster() {}

void TAramaSayfasi::showEvent(QShowEvent *e)
{
    TCalismaSayfasi::showEvent(e);
    hizliAramaOdakla();
}
