/*
 * Shows one pending order in a modal window: header fields, customer balance and score, the order
 * lines with their totals, and actions to transfer the order to the ERP, delete it, approve it for
 * accounting, delete a line or change a line's quantity. goster builds the window, and only when
 * baslat succeeds does it run exec. baslat opens the ERP session and order document, reads the
 * branch parameter and the salesperson list, then reads the header, the lines, the balance and the
 * score. The session lives in m_erp until kapat, which done and each failure path of baslat call.
 * Line edits and the transfer work on a snapshot built by durum or satirKopyasi, and yenidenAc
 * then rereads the lines, the header and the score.
 */
#include "orders/TFrmSiparisDetay.h"

#include "catalogue/TCalismaSayfasi.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"
#include "orders/SiparisAktarim.h"
#include "orders/SiparisDetay.h"
#include "orders/TfrmSepetStokGuncel.h"
#include "server/KolonGenislikleri.h"
#include "server/Bicim.h"
#include "server/DbError.h"
#include "server/Erp.h"
#include "server/GridModel.h"
#include "server/MetinSiniri.h"
#include "server/Tutar.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

// Hook for the debt-ageing report. When it is unset, btnRehberClick stops after its balance check.
// It receives the window, the header's kayit_carikodu and the rounded debt.
std::function<void(QWidget *, const QString &, double)> TFrmSiparisDetay::yaslandirmaRaporu;

namespace {

const QString TutarBicimi = QStringLiteral("#,##0.00");
const QString OranBicimi = QStringLiteral("0.##");
// Row background for lines whose isk4 discount is above zero.
const QColor StyleKirmizi(255, 138, 138);

// Builds a named read-only box, right-aligned when sayi is set. The parent group box owns it and
// deletes it.
QLineEdit *salt(QWidget *parent, const char *ad, bool sayi = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    if (sayi)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// Returns an empty string when the record set has no row, so a missing header shows blank boxes
// instead of failing.
QString metinDegeri(const TRecordSet &rs, const char *alan)
{
    return rs.isEmpty() ? QString() : rs.asString(QString::fromLatin1(alan));
}

} // namespace

// Builds only the widget tree. No data is read here; everything is filled later by baslat.
TFrmSiparisDetay::TFrmSiparisDetay(const TSiparisOrtami &ortam, qint64 siparisNo, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_ortam(ortam), m_siparisNo(siparisNo)
{
    setObjectName(QStringLiteral("FrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    setModal(true);
    // Background as the main window's.
    setAttribute(Qt::WA_WindowPropagation);

    // Sipariş Bilgileri
    auto *grpSiparis = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    edtSiparis = salt(grpSiparis, "edtSiparis");
    edtCariKodu = salt(grpSiparis, "edtCariKodu");
    edtCariIsim = salt(grpSiparis, "edtCariIsim");
    edtTarih = salt(grpSiparis, "edtTarih");
    edtPlasiyer = salt(grpSiparis, "edtPlasiyer");
    edtPlasiyerKodu = salt(grpSiparis, "edtPlasiyerKodu");
    edtNot = salt(grpSiparis, "edtNot");
    edtSevkTipi = salt(grpSiparis, "edtSevkTipi");
    edtSevkFirma = salt(grpSiparis, "edtSevkFirma");
    {
        auto *g = new QGridLayout(grpSiparis);
        // Puts the label in column c and the box in c+1, spanning genislik columns. A span of 3
        // stretches the box across columns 1 to 3, under both label columns.
        auto satir = [&](int r, int c, const QString &etiket, QWidget *w, int genislik = 1) {
            g->addWidget(new QLabel(etiket, grpSiparis), r, c);
            g->addWidget(w, r, c + 1, 1, genislik);
        };
        satir(0, 0, QStringLiteral("Sipariş No"), edtSiparis);
        satir(0, 2, QStringLiteral("Tarih"), edtTarih);
        satir(1, 0, QStringLiteral("Cari Kodu"), edtCariKodu);
        satir(1, 2, QStringLiteral("Plasiyer"), edtPlasiyer);
        satir(2, 0, QStringLiteral("Cari İsim"), edtCariIsim, 3);
        satir(3, 0, QStringLiteral("Plasiyer Kodu"), edtPlasiyerKodu);
        satir(3, 2, QStringLiteral("Sevkiyat Tipi"), edtSevkTipi);
        satir(4, 0, QStringLiteral("Sevk Firma"), edtSevkFirma, 3);
        satir(5, 0, QStringLiteral("Not:"), edtNot, 3);
        // Only the box columns stretch, so the labels keep their natural width when the window
        // grows.
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }

    // Finans
    auto *grpFinans = new QGroupBox(QStringLiteral("Finans"), this);
    numBorc = salt(grpFinans, "numBorc", true);
    numAlacak = salt(grpFinans, "numAlacak", true);
    numBakiye = salt(grpFinans, "numBakiye", true);
    edtPuan = salt(grpFinans, "edtPuan");
    edtPuan->setAlignment(Qt::AlignCenter);
    QFont kalin = edtPuan->font();
    kalin.setBold(true);
    edtPuan->setFont(kalin);
    // Opens the debt-ageing list through btnRehberClick.
    btnRehber = new QPushButton(QStringLiteral("..."), grpFinans);
    btnRehber->setObjectName(QStringLiteral("btnRehber"));
    btnRehber->setToolTip(QStringLiteral("Borç Yaşlandırma Listesi"));
    btnRehber->setFixedWidth(32);
    connect(btnRehber, &QPushButton::clicked, this, &TFrmSiparisDetay::btnRehberClick);
    {
        auto *f = new QFormLayout(grpFinans);
        f->addRow(QStringLiteral("Borç"), numBorc);
        f->addRow(QStringLiteral("Alacak"), numAlacak);
        f->addRow(QStringLiteral("Bakiye"), numBakiye);
        auto *puanSatiri = new QHBoxLayout;
        puanSatiri->addWidget(edtPuan, 1);
        puanSatiri->addWidget(btnRehber);
        f->addRow(QStringLiteral("PUAN"), puanSatiri);
    }

    // Netsis Bilgi Ekranı
    auto *grpNetsis = new QGroupBox(QStringLiteral("Netsis Bilgi Ekranı"), this);
    // The only editable box in the upper part. The event filter installed below asks the ERP for
    // the next number as soon as one character has been typed.
    edtSiparisNo = new QLineEdit(grpNetsis);
    edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    edtSiparisNo->setMaxLength(15);
    // A whole ERP number stays readable.
    edtSiparisNo->setMinimumWidth(edtSiparisNo->fontMetrics().horizontalAdvance(QStringLiteral("W00000000000000")) + 16);
    edtSiparisNo->installEventFilter(this);
    dtSipTarih = new QDateEdit(grpNetsis);
    dtSipTarih->setObjectName(QStringLiteral("dtSipTarih"));
    dtSipTarih->setCalendarPopup(true);
    dtSipTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    chkBasim = new QCheckBox(QStringLiteral("Basım"), grpNetsis);
    chkBasim->setObjectName(QStringLiteral("chkBasim"));
    lblPlasiyerKodu = new QLabel(QStringLiteral("Plasiyer Kodu"), grpNetsis);
    cmbPlasiyerKodu = new QComboBox(grpNetsis);
    cmbPlasiyerKodu->setObjectName(QStringLiteral("cmbPlasiyerKodu"));
    // Hidden until baslat finds IsPlasiyerChange set and fills the list.
    lblPlasiyerKodu->setVisible(false);
    cmbPlasiyerKodu->setVisible(false);
    {
        auto *f = new QFormLayout(grpNetsis);
        f->addRow(QStringLiteral("Sipariş No"), edtSiparisNo);
        f->addRow(QStringLiteral("Tarih"), dtSipTarih);
        f->addRow(QString(), chkBasim);
        f->addRow(lblPlasiyerKodu, cmbPlasiyerKodu);
    }

    // Cevap
    auto *grpCevap = new QGroupBox(QStringLiteral("Cevap"), this);
    edtCevap = new QTextEdit(grpCevap);
    edtCevap->setObjectName(QStringLiteral("edtCevap"));
    edtCevap->setAcceptRichText(false);
    edtCevap->setTabChangesFocus(true);
    // Limits the reply text to the size given by KolonGenisligi::SiparisYaniti.
    girisSiniri(edtCevap, KolonGenisligi::SiparisYaniti);
    (new QVBoxLayout(grpCevap))->addWidget(edtCevap);

    // Lines
    grdSiparisDetay = TCalismaSayfasi::liste(this, "grdSiparisDetay", &grdSiparisDetayModel);
    // Tints a row red when its isk4 converts to more than zero. It returns an invalid colour,
    // which means the default background, when the value is zero or the column is absent (index
    // -1).
    auto kirmizi = [](const TRecordSet &rs, int satir) {
        const int i = rs.fieldIndex(QStringLiteral("isk4"));
        return i >= 0 && Deger::toFloat(rs.cell(satir, i)) > 0 ? StyleKirmizi : QColor();
    };
    // Every column gets the same background callback, so the whole row is tinted and not just one
    // cell.
    auto kolon = [&](const char *alan, const QString &baslik, int genislik, const QString &bicim = QString()) {
        TGridColumn k{QString::fromLatin1(alan), baslik, genislik, bicim};
        k.background = kirmizi;
        return k;
    };
    grdSiparisDetayModel->setColumns({
        kolon("SIRA", QStringLiteral("Sira"), 40),
        kolon("stok_kodu", QStringLiteral("Stok Kodu"), 110),
        kolon("stok_adi", QStringLiteral("Ürün Adı"), 220),
        kolon("sp_not", QStringLiteral("Not"), 100),
        kolon("marka", QStringLiteral("Marka"), 90),
        kolon("RAF_KODU", QStringLiteral("Raf Kodu"), 70),
        kolon("brutfiyat", QStringLiteral("Brüt Fiyatı"), 90, TutarBicimi),
        kolon("miktar", QStringLiteral("Miktar"), 60, QStringLiteral("0")),
        kolon("genel_isk1", QStringLiteral("Genel 1 %"), 60, OranBicimi),
        kolon("genel_isk2", QStringLiteral("Genel 2 %"), 60, OranBicimi),
        kolon("genel_isk3", QStringLiteral("Genel 3 %"), 60, OranBicimi),
        kolon("isk1", QStringLiteral("İsk1 %"), 50, OranBicimi),
        kolon("isk2", QStringLiteral("İsk2 %"), 50, OranBicimi),
        kolon("isk3", QStringLiteral("İsk3 %"), 50, OranBicimi),
        kolon("isk4", QStringLiteral("İsk4 %"), 50, OranBicimi),
        kolon("isk5", QStringLiteral("İsk5 %"), 50, OranBicimi),
        kolon("isk6", QStringLiteral("İsk6 %"), 50, OranBicimi),
        // The rest of the chain the net price carries; empty where the lines do not give them.
        kolon("isk7", QStringLiteral("İsk7 %"), 50, OranBicimi),
        kolon("cep_isk", QStringLiteral("Cep %"), 50, OranBicimi),
        kolon("netfiyat", QStringLiteral("Net Fiyat"), 90, QStringLiteral(",0.000;-,0.000")),
        kolon("nettoplam", QStringLiteral("Net Toplam"), 100, TutarBicimi),
        kolon("stok_bakiye", QStringLiteral("Stok Bakiye"), 80, QStringLiteral("0.##")),
    });
    grdSiparisDetay->horizontalHeader()->setFixedHeight(35);
    grdSiparisDetay->verticalHeader()->setVisible(true);
    grdSiparisDetay->verticalHeader()->setFixedWidth(20);
    grdSiparisDetay->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The grid is never edited in place. Quantity changes go through the double-click dialog, and
    // deletion goes through the context menu.
    grdSiparisDetay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSiparisDetayModel->applyWidths(grdSiparisDetay);
    connect(grdSiparisDetay, &QTableView::doubleClicked, this, &TFrmSiparisDetay::satirCiftTiklandi);
    mnSatirSil = new QAction(QStringLiteral("Satir Sil"), this);
    mnSatirSil->setObjectName(QStringLiteral("mnSatirSil"));
    connect(mnSatirSil, &QAction::triggered, this, &TFrmSiparisDetay::mnSatirSilClick);
    grdSiparisDetay->addAction(mnSatirSil);
    // ActionsContextMenu builds the right-click menu from the grid's actions, which here is only
    // "Satir Sil".
    grdSiparisDetay->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Bold footer labels. kalemleriAc fills them with sums over all lines.
    auto altEtiket = [this](const char *ad) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(ad));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    lblTutar = altEtiket("lblTutar");
    lblIskontoluTutar = altEtiket("lblIskontoluTutar");
    lblKdvTutar = altEtiket("lblKdvTutar");

    // Alt Toplamlar
    auto *grpToplam = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    edtBrutTutar = salt(grpToplam, "edtBrutTutar", true);
    edtIskonto = salt(grpToplam, "edtIskonto", true);
    edtAraToplam = salt(grpToplam, "edtAraToplam", true);
    edtKdv = salt(grpToplam, "edtKdv", true);
    edtGenelToplam = salt(grpToplam, "edtGenelToplam", true);
    edtGenelToplam->setFont(kalin);
    {
        auto *h = new QHBoxLayout(grpToplam);
        auto ekle = [&](const QString &etiket, QLineEdit *e) {
            h->addWidget(new QLabel(etiket, grpToplam));
            e->setMinimumWidth(110);
            h->addWidget(e, 1);
        };
        ekle(QStringLiteral("Brüt Tutar"), edtBrutTutar);
        ekle(QStringLiteral("İskonto"), edtIskonto);
        ekle(QStringLiteral("Ara Toplam"), edtAraToplam);
        ekle(QStringLiteral("KDV"), edtKdv);
        ekle(QStringLiteral("Genel Toplam"), edtGenelToplam);
    }

    // The buttons are not auto-default, so pressing Enter in a box does not fire a transfer, a
    // deletion or an approval.
    auto dugme = [this](const char *ad, const QString &metin) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setMinimumWidth(130);
        b->setAutoDefault(false);
        return b;
    };
    btnTicari = dugme("actTicari", QStringLiteral("Netsis'e Aktar"));
    btnSiparisSil = dugme("actSiparisSil", QStringLiteral("Siparişi Sil"));
    btnMuhasebeOnay = dugme("actMuhasebeOnay", QStringLiteral("Muhasebe Onay"));
    connect(btnTicari, &QPushButton::clicked, this, &TFrmSiparisDetay::actTicariExecute);
    connect(btnSiparisSil, &QPushButton::clicked, this, &TFrmSiparisDetay::actSiparisSilExecute);
    connect(btnMuhasebeOnay, &QPushButton::clicked, this, &TFrmSiparisDetay::actMuhasebeOnayExecute);

    // The stretch factors 5:2:2:3 split the top row's width between the order, finance, ERP and
    // reply groups.
    auto *ust = new QHBoxLayout;
    ust->addWidget(grpSiparis, 5);
    ust->addWidget(grpFinans, 2);
    ust->addWidget(grpNetsis, 2);
    ust->addWidget(grpCevap, 3);

    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(lblTutar);
    footer->addSpacing(24);
    footer->addWidget(lblIskontoluTutar);
    footer->addSpacing(24);
    footer->addWidget(lblKdvTutar);

    auto *alt = new QHBoxLayout;
    alt->addWidget(grpToplam, 1);
    auto *dugmeler = new QVBoxLayout;
    dugmeler->addWidget(btnTicari);
    dugmeler->addWidget(btnMuhasebeOnay);
    dugmeler->addWidget(btnSiparisSil);
    alt->addLayout(dugmeler);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(8, 8, 8, 8);
    kok->addLayout(ust);
    kok->addWidget(grdSiparisDetay, 1);
    kok->addLayout(footer);
    kok->addLayout(alt);

    // As large as the lines want, within the screen the window opens on.
    resize(EkranaSigan(parent, QSize(1600, 900)));
}

TFrmSiparisDetay::~TFrmSiparisDetay() = default;

// The window lives only on this stack frame. When baslat fails, it has already released the
// session and shown the error, so the window is never shown.
void TFrmSiparisDetay::goster(const TSiparisOrtami &ortam, qint64 siparisNo, QWidget *parent)
{
    TFrmSiparisDetay f(ortam, siparisNo, parent);
    if (f.baslat())
        f.exec();
}

bool TFrmSiparisDetay::baslat()
{
    // The settings, user and connection pointers in m_ortam are dereferenced without checks, so
    // the caller must set all of them.
    const TProperties &ayarlar = *m_ortam.ayarlar;
    const TAyar &ayar = *m_ortam.ayar;
    const TProgramUser &user = *m_ortam.user;

    // Delete is hidden for the one company key compared here. Accounting approval is shown only
    // when MuhasebeOnay is set.
    btnSiparisSil->setVisible(ayarlar.CompanyBr != QLatin1String("Nexlo"));
    btnMuhasebeOnay->setVisible(ayar.MuhasebeOnay);

    // The session object exists before anything can throw, so kapat can release it on every
    // failure path below.
    m_erp = std::make_unique<TErpOturumu>();
    try {
        m_erp->ac({ayarlar.AktarimSirketi, user.TicarisetUser, user.TicarisetPassword, ayarlar.SubeKodu});
    } catch (const TErpHatasi &e) {
        // When the kernel cannot be created, the AyarYok text is prefixed unless the message
        // already is exactly that text, which avoids showing it twice. Any other failing step gets
        // the general Hata prefix.
        const QString mesaj = e.islem() == TErpIslem::KernelOlustur
                                  ? (e.mesaj() == QString::fromUtf8(ErpMetin::AyarYok)
                                         ? e.mesaj()
                                         : QString::fromUtf8(ErpMetin::AyarYok) + QLatin1Char(' ') + e.mesaj())
                                  : QString::fromUtf8(ErpMetin::Hata) + e.mesaj();
        kapat();
        MesajGoster(mesaj, 2);
        return false;
    }
    try {
        // Created once and kept in m_belge. numaraIste reuses it for later number requests.
        m_belge = m_erp->yeniBelge(TErpBelgeTuru::Siparis);
        if (ayar.SeriOtomatik)
            edtSiparisNo->setText(m_erp->sonrakiNumara(m_belge, ayar.SeriNo));
        const int sorgu = m_erp->sorguAc(SiparisDetay::subeParametresiSql(ayarlar.SubeKodu));
        // True only when the branch's C_YEDEK16 parameter equals "E". durum passes it to the
        // transfer.
        m_kosulVar = m_erp->sorguAlani(sorgu, QStringLiteral("C_YEDEK16")) == QLatin1String("E");
        if (ayarlar.IsPlasiyerChange) {
            const TRecordSet rs = SiparisDetay::plasiyerler(*m_ortam.conn);
            cmbPlasiyerKodu->clear();
            // The empty first item has no data, so durum sends an empty salesperson code until the
            // user picks one.
            cmbPlasiyerKodu->addItem(QString());
            for (int i = 0; i < rs.recordCount(); ++i) {
                const QString kod = rs.cell(i, rs.fieldIndex(QStringLiteral("PLASIYER_KODU"))).toString();
                const QString ad = rs.cell(i, rs.fieldIndex(QStringLiteral("PLASIYER_ACIKLAMA"))).toString();
                // The item data holds only the code; the visible text is "code - description".
                cmbPlasiyerKodu->addItem(kod + QStringLiteral(" - ") + ad, kod);
            }
            lblPlasiyerKodu->setVisible(true);
            cmbPlasiyerKodu->setVisible(true);
        }
    } catch (const TErpHatasi &e) {
        kapat();
        MesajGoster(QString::fromUtf8(ErpMetin::Hata) + e.mesaj(), 2);
        return false;
    } catch (const TDbError &e) {
        kapat();
        MesajGoster(QString::fromUtf8(ErpMetin::Hata) + e.message(), 2);
        return false;
    }

    // The ERP order date defaults to today.
    dtSipTarih->setDate(QDate::currentDate());
    try {
        // The title shows which step is running. If a step throws, the message below reports it
        // and the window is not shown.
        setWindowTitle(QStringLiteral("Sipariş Detay - Sipariş Açılıyor"));
        basligiAc();
        setWindowTitle(QStringLiteral("Sipariş Detay - Sipariş Detay Açılıyor"));
        kalemleriAc();
        // Balance and score are computed only when the order has lines. For an empty order the
        // "deger" properties stay unset, and btnRehberClick then sees a debt of 0.
        if (!m_kalemler.isEmpty()) {
            setWindowTitle(QStringLiteral("Sipariş Detay - Cari Bakiye Hesaplanıyor"));
            bakiyeHesapla();
            setWindowTitle(QStringLiteral("Sipariş Detay - Puan Hesaplanıyor"));
            puanHesapla();
        }
    } catch (const TDbError &e) {
        kapat();
        MesajGoster(QStringLiteral("Sipariş Açılamadı : ") + e.message(), 2);
        return false;
    }
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    // The print checkbox starts from the IsPrintCheck setting.
    chkBasim->setChecked(ayarlar.IsPrintCheck);
    return true;
}

void TFrmSiparisDetay::kapat()
{
    // Does nothing before baslat has created the session.
    if (!m_erp)
        return;
    try {
        // Errors while releasing are swallowed so that closing the window cannot fail.
        m_erp->birak();
    } catch (const TErpHatasi &) {
        // Nothing is left to do with a session that will not close.
    }
}

// accept, reject and the close button all end here, so the ERP session is released before the
// dialog finishes.
void TFrmSiparisDetay::done(int r)
{
    kapat();
    QDialog::done(r);
}

void TFrmSiparisDetay::basligiAc()
{
    // Replaces the header. All reads go through baslikMetni and baslikSayisi, so a missing order
    // row shows blanks and 0.00 totals.
    m_baslik = SiparisDetay::baslik(*m_ortam.conn, m_siparisNo);
    auto para = [this](const char *alan) { return Bicim::formatFloat(TutarBicimi, baslikSayisi(alan)); };
    edtSiparis->setText(baslikMetni("siparis_no"));
    edtCariKodu->setText(baslikMetni("cari_kodu"));
    edtCariIsim->setText(baslikMetni("cari_isim"));
    // Moves the cursor to the start so that long names and notes show their beginning.
    edtCariIsim->setCursorPosition(0);
    const QDateTime tarih = m_baslik.isEmpty() ? QDateTime() : m_baslik.asDateTime(QStringLiteral("tarih"));
    edtTarih->setText(tarih.isValid() ? tarih.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString());
    edtPlasiyer->setText(baslikMetni("plasiyermi"));
    edtPlasiyerKodu->setText(baslikMetni("plasiyer_kodu"));
    edtNot->setText(baslikMetni("siparis_not"));
    edtNot->setCursorPosition(0);
    edtNot->setToolTip(baslikMetni("siparis_not"));
    const QString sevk = baslikMetni("SEVKTIPI").trimmed();
    // The codes "N" and "A" are shown as words. Any other trimmed value is shown as it stands.
    edtSevkTipi->setText(sevk == QLatin1String("N")   ? QStringLiteral("NORMAL SEVKİYAT")
                         : sevk == QLatin1String("A") ? QStringLiteral("ACİL SEVKİYAT")
                                                      : sevk);
    edtSevkFirma->setText(baslikMetni("SEVKFIRMA"));
    edtBrutTutar->setText(para("brut_toplam"));
    edtIskonto->setText(para("iskonto"));
    edtAraToplam->setText(para("aratoplam"));
    edtKdv->setText(para("kdv"));
    edtGenelToplam->setText(para("genel_toplam"));
}

void TFrmSiparisDetay::kalemleriAc()
{
    // The flag stays false if reading the lines throws, and durum reports it to the transfer code.
    m_kalemlerAcik = false;
    m_kalemler = SiparisDetay::kalemler(*m_ortam.conn, m_siparisNo);
    m_kalemlerAcik = true;
    grdSiparisDetayModel->setRecordSet(m_kalemler);
    // Footer sums over all lines. For example, lines with tutar 100 and 50 make the label show a
    // total of 150 in TutarBicimi.
    double tutar = 0, iskontolu = 0, kdv = 0;
    for (int i = 0; i < m_kalemler.recordCount(); ++i) {
        tutar += Deger::toFloat(kalemDegeri(i, "tutar"));
        iskontolu += Deger::toFloat(kalemDegeri(i, "iskonto_yapilmis_tutar"));
        kdv += Deger::toFloat(kalemDegeri(i, "kdv_tutar"));
    }
    lblTutar->setText(QStringLiteral("Tutar: ") + Bicim::formatFloat(TutarBicimi, tutar));
    lblIskontoluTutar->setText(QStringLiteral("İskontolu Tutar: ") + Bicim::formatFloat(TutarBicimi, iskontolu));
    lblKdvTutar->setText(QStringLiteral("KDV Tutarı: ") + Bicim::formatFloat(TutarBicimi, kdv));
}

void TFrmSiparisDetay::bakiyeHesapla()
{
    // The balance is looked up by the header's kayit_carikodu, not by the displayed cari_kodu.
    const SiparisDetay::TBakiye b = SiparisDetay::bakiye(*m_ortam.conn, baslikMetni("kayit_carikodu"));
    numBorc->setText(Bicim::formatFloat(TutarBicimi, b.borc));
    numAlacak->setText(Bicim::formatFloat(TutarBicimi, b.alacak));
    numBakiye->setText(Bicim::formatFloat(TutarBicimi, b.bakiye));
    // Raw values are kept as the "deger" property so that btnRehberClick calculates from numbers,
    // not from formatted text.
    numBorc->setProperty("deger", b.borc);
    numAlacak->setProperty("deger", b.alacak);
}

void TFrmSiparisDetay::puanHesapla()
{
    // When no score comes back, the box keeps its previous text, including after yenidenAc.
    if (const std::optional<QString> p = SiparisDetay::puan(*m_ortam.conn, m_siparisNo))
        edtPuan->setText(*p);
}

double TFrmSiparisDetay::baslikSayisi(const char *alan) const
{
    // Returns 0.0 when there is no header row.
    return m_baslik.isEmpty() ? 0.0 : Deger::toFloat(m_baslik.value(QString::fromLatin1(alan)));
}

QString TFrmSiparisDetay::baslikMetni(const char *alan) const { return metinDegeri(m_baslik, alan); }

QVariant TFrmSiparisDetay::kalemDegeri(int satir, const char *alan) const
{
    // Returns an invalid QVariant for an absent column, so callers never read column -1.
    const int i = m_kalemler.fieldIndex(QString::fromLatin1(alan));
    return i < 0 ? QVariant() : m_kalemler.cell(satir, i);
}

// Uses the current grid row, otherwise row 0 when there are lines, and -1 when there are none.
// Deletion and editing therefore act on the first line when nothing is selected.
int TFrmSiparisDetay::odakSatiri() const
{
    const QModelIndex i = grdSiparisDetay->currentIndex();
    if (i.isValid())
        return i.row();
    return m_kalemler.isEmpty() ? -1 : 0;
}

TSiparisDetayDurumu TFrmSiparisDetay::durum()
{
    // Snapshot for the transfer. The header row and each line become hashes keyed by upper-case
    // column names, so readers need not match the case the query returned. The erp pointer is
    // valid only while this window and its session are alive.
    TSiparisDetayDurumu d;
    auto satir = [](const TRecordSet &rs, int r) {
        QVariantHash h;
        for (int c = 0; c < rs.fieldCount(); ++c)
            h.insert(rs.fieldName(c).toUpper(), rs.cell(r, c));
        return h;
    };
    if (!m_baslik.isEmpty())
        d.baslik = satir(m_baslik, 0);
    for (int r = 0; r < m_kalemler.recordCount(); ++r)
        d.kalemler.append(satir(m_kalemler, r));
    d.kalemlerAcik = m_kalemlerAcik;
    d.KosuluygulamasiVarMi = m_kosulVar;
    d.erp = m_erp.get();
    d.belgeNo = edtSiparisNo->text().trimmed();
    d.tarih = dtSipTarih->date();
    d.basim = chkBasim->isChecked();
    d.cevap = edtCevap->toPlainText();
    // A salesperson code is sent only when changing it is allowed; otherwise the field keeps its
    // default.
    if (m_ortam.ayarlar->IsPlasiyerChange)
        d.secilenPlasiyerKodu = cmbPlasiyerKodu->currentData().toString();
    // Lets the transfer code put focus back on the number box, for example after rejecting the
    // number.
    d.belgeNoOdakla = [this] { edtSiparisNo->setFocus(); };
    return d;
}

void TFrmSiparisDetay::actTicariExecute()
{
    TSiparisDetayDurumu d = durum();
    // The transfer result decides whether the window closes with accept, rereads the order, or
    // stays as it is.
    switch (siparisiAktar(m_ortam, d, this)) {
    case TAktarimSonu::PencereKapansin:
        accept();
        break;
    case TAktarimSonu::PencereYenilensin:
        yenidenAc();
        break;
    case TAktarimSonu::PencereAcikKalsin:
        break;
    }
}

void TFrmSiparisDetay::actSiparisSilExecute()
{
    if (!Onayla(QStringLiteral("Sipariş Silinecek Eminmisiniz")))
        return;
    // False means the order is no longer pending. The user is told, and the window closes either
    // way.
    if (!SiparisDetay::siparisiSil(*m_ortam.conn, m_siparisNo, m_ortam.user->KullaniciKodu))
        MesajGoster(QStringLiteral("Sipariş artık bekleyen siparişler arasında değil; silinmedi."), 1);
    accept();
}

void TFrmSiparisDetay::actMuhasebeOnayExecute()
{
    // Acts only while muhasebe_onay is "H". Any other value returns silently.
    if (baslikMetni("muhasebe_onay") != QLatin1String("H"))
        return;
    // With Yaslandirma set, the ageing report is shown before the confirmation question.
    if (m_ortam.ayar->Yaslandirma)
        btnRehberClick();
    if (!Onayla(QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...")))
        return;
    SiparisDetay::muhasebeOnayla(*m_ortam.conn, m_siparisNo, m_ortam.user->KullaniciKodu);
    accept();
}

void TFrmSiparisDetay::btnRehberClick()
{
    // Debt is borç minus alacak, passed through Tutar::kurus. Borç 1200 and alacak 200 give 1000,
    // which opens the report. 200 and 200 give 0, which shows only the message.
    const double borc = Tutar::kurus(numBorc->property("deger").toDouble() - numAlacak->property("deger").toDouble());
    if (!(borc > 0)) {
        MesajGoster(QStringLiteral("Borcunuz bulunmamaktadır.."), 0);
        return;
    }
    if (yaslandirmaRaporu)
        yaslandirmaRaporu(this, baslikMetni("kayit_carikodu"), borc);
}

// Carries the header's three general discounts. The line key and quantity are set only for a real
// row (satir >= 0); otherwise they keep their defaults.
SiparisDetay::TSatirKopyasi TFrmSiparisDetay::satirKopyasi(int satir) const
{
    SiparisDetay::TSatirKopyasi k;
    k.siparisNo = m_siparisNo;
    k.genel1 = baslikSayisi("genel_isk1o");
    k.genel2 = baslikSayisi("genel_isk2o");
    k.genel3 = baslikSayisi("genel_isk3o");
    if (satir >= 0) {
        k.inckeyno = Deger::toInteger(kalemDegeri(satir, "inckeyno"));
        k.miktar = Deger::toFloat(kalemDegeri(satir, "miktar"));
    }
    return k;
}

// Lines are read first, then header totals, then the score. The balance is not recomputed.
void TFrmSiparisDetay::yenidenAc()
{
    kalemleriAc();
    basligiAc();
    puanHesapla();
}

void TFrmSiparisDetay::mnSatirSilClick()
{
    const int r = odakSatiri();
    if (r < 0)
        return;
    // When the user declines, the score is still recomputed before returning.
    if (!Onayla(QStringLiteral("Satır silinecek eminmisiniz..."))) {
        puanHesapla();
        return;
    }
    QString neden;
    try {
        // An empty reason means there is nothing to report. Text is shown after the reread as an
        // information message.
        neden = SiparisDetay::satirSil(*m_ortam.conn, satirKopyasi(r));
    } catch (const std::exception &) {
        // The lines and totals are shown as they stand, then the error goes to the handler.
        yenidenAc();
        // Rethrows after the reread, so the caller still receives the error while the grid shows
        // the current database state.
        throw;
    }
    yenidenAc();
    if (!neden.isEmpty())
        MesajGoster(neden, 1);
}

void TFrmSiparisDetay::satirCiftTiklandi()
{
    const int r = odakSatiri();
    if (r < 0)
        return;
    // The edit dialog is filled from the focused line's stock, price, balance, pack size and
    // quantity.
    TfrmSepetStokGuncel::TSatir s;
    s.fIncKeyNo = Deger::toInteger(kalemDegeri(r, "inckeyno"));
    s.stokKodu = kalemDegeri(r, "stok_kodu").toString();
    s.stokAdi = kalemDegeri(r, "stok_adi").toString();
    s.brutFiyat = Deger::toFloat(kalemDegeri(r, "brutfiyat"));
    s.stokBakiye = Deger::toFloat(kalemDegeri(r, "stok_bakiye"));
    s.koliAdedi = Deger::toFloat(kalemDegeri(r, "br1_payda"));
    s.miktar = Deger::toFloat(kalemDegeri(r, "miktar"));
    TfrmSepetStokGuncel d(s, this);
    // Taken before the dialog runs, so the line's key and quantity are from before the edit.
    const SiparisDetay::TSatirKopyasi kopya = satirKopyasi(r);
    QString neden;
    try {
        // Accepting writes the new quantity. Cancelling only refreshes the totals. A TDbError
        // becomes a generic message, and other exceptions propagate.
        if (d.exec() == QDialog::Accepted)
            neden = SiparisDetay::miktarGuncelle(*m_ortam.conn, kopya, d.miktar());
        else
            SiparisDetay::toplamlariTazele(*m_ortam.conn, kopya);
    } catch (const TDbError &) {
        neden = QStringLiteral("İşlem Tamamlanamadı..");
    }
    yenidenAc();
    if (!neden.isEmpty())
        MesajGoster(neden, 2);
    // Reselects the same row position only when the reread list is still long enough to have it.
    if (r < m_kalemler.recordCount())
        grdSiparisDetay->selectRow(r);
}

void TFrmSiparisDetay::numaraIste()
{
    // Uses the text typed so far as the series and replaces it with the full next number. On an
    // ERP error the typed text stays and a message is shown.
    const QString seri = edtSiparisNo->text();
    try {
        edtSiparisNo->setText(m_erp->sonrakiNumara(m_belge, seri));
    } catch (const TErpHatasi &e) {
        MesajGoster(ErpMetin::metin(ErpMetin::NumaraAlinamadi, e.mesaj()), 2);
    }
}

bool TFrmSiparisDetay::eventFilter(QObject *o, QEvent *e)
{
    // Fires only on a key release that is not auto-repeat, leaves exactly one character and finds
    // an open session. Typing "A" therefore fetches the next number of series "A". The event is
    // never consumed and always passes on to QDialog.
    if (o == edtSiparisNo && e->type() == QEvent::KeyRelease) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (!k->isAutoRepeat() && edtSiparisNo->text().size() == 1 && m_erp && m_erp->acik())
            numaraIste();
    }
    return QDialog::eventFilter(o, e);
}
