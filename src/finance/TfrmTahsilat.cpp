/*
 * A modal form for one customer and one day: it shows that day's visit (arrival, departure,
 * notes), takes new collections into TB_TAHSILATLISTESI, lists and deletes them, and writes the
 * visit when the dialog closes. The first show runs FormShow, which loads the visit or starts a
 * new one at the current time, resets the entry row and lists the collections. m_ziyaret holds the
 * visit being edited. m_ziyaretYeni, m_ziyaretDegisti and m_listeAcik decide in kapanis whether
 * the visit is inserted, updated or left alone, and done runs kapanis once before closing. All SQL
 * goes through the Tahsilat functions.
 */
#include "finance/TfrmTahsilat.h"
#include "finance/FinansKolonlari.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"
#include "server/GridModel.h"
#include "server/Saat.h"
#include "session/TProgramUser.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString KayitSilinecek = QStringLiteral("Kayıt silinecek eminmisiniz..");
const QString ZiyaretOlusturulsun = QStringLiteral("Ziyaret kaydı oluşturulsun mu?");
const QString BorcYok = QStringLiteral("Borcunuz bulunmamaktadır..");
const QString YaslandirmaYok = QStringLiteral("Yaşlandırma raporu bu sürümde yok.");
const QString TarihSaat = QStringLiteral("dd.MM.yyyy HH:mm");

using FinansKolonlari::kolon;

} // namespace

TfrmTahsilat::TfrmTahsilat(TConnection &conn, const TProgramUser &kullanici, const QString &cariKodu,
                           const QString &cariAdi, const QDate &gun, QWidget *parent)
    : QDialog(parent), m_conn(conn), m_kullanici(kullanici), m_cariKodu(cariKodu), m_cariAdi(cariAdi), m_gun(gun)
{
    setObjectName(QStringLiteral("frmTahsilat"));
    setWindowTitle(QStringLiteral("Ziyaret / Tahsilat Formu"));
    resize(760, 600);
    auto *l = new QVBoxLayout(this);

    // Head
    auto *bas = new QHBoxLayout;
    edtCariKodu = new QLineEdit(this);
    edtCariKodu->setObjectName(QStringLiteral("edtCariKodu"));
    edtCariKodu->setEnabled(false);
    edtCariAdi = new QLineEdit(this);
    edtCariAdi->setObjectName(QStringLiteral("edtCariAdi"));
    edtCariAdi->setEnabled(false);
    btnYaslandirma = new QPushButton(QStringLiteral("Yaşlandirma"), this);
    btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    bas->addWidget(new QLabel(QStringLiteral("Cari Kodu"), this));
    bas->addWidget(edtCariKodu);
    bas->addWidget(new QLabel(QStringLiteral("Cari Adı"), this));
    bas->addWidget(edtCariAdi, 1);
    bas->addWidget(btnYaslandirma);
    l->addLayout(bas);

    // Visit
    auto *ziyaret = new QGroupBox(QStringLiteral("Ziyaret"), this);
    auto *zf = new QFormLayout(ziyaret);
    dtGirisTarih = new QDateTimeEdit(ziyaret);
    dtGirisTarih->setObjectName(QStringLiteral("dtGirisTarih"));
    dtGirisTarih->setDisplayFormat(TarihSaat);
    dtGirisTarih->setEnabled(false);
    dtCikisTarih = new QDateTimeEdit(ziyaret);
    dtCikisTarih->setObjectName(QStringLiteral("dtCikisTarih"));
    dtCikisTarih->setDisplayFormat(TarihSaat);
    dtCikisTarih->setCalendarPopup(true);
    btnCikisSimdi = new QToolButton(ziyaret);
    btnCikisSimdi->setObjectName(QStringLiteral("btnCikisSimdi"));
    btnCikisSimdi->setText(QStringLiteral("Bugün"));
    auto *cikis = new QHBoxLayout;
    cikis->addWidget(dtCikisTarih);
    cikis->addWidget(btnCikisSimdi);
    cikis->addStretch();
    mmNotlar = new QPlainTextEdit(ziyaret);
    mmNotlar->setObjectName(QStringLiteral("mmNotlar"));
    mmNotlar->setFixedHeight(60);
    zf->addRow(QStringLiteral("Giriş Tarih"), dtGirisTarih);
    zf->addRow(QStringLiteral("Çıkış Tarih"), cikis);
    zf->addRow(QStringLiteral("Notlar"), mmNotlar);
    l->addWidget(ziyaret);

    // Entry
    auto *giris = new QGroupBox(QStringLiteral("Tahsilat"), this);
    auto *gl = new QHBoxLayout(giris);
    cmbTahsilatSekli = new QComboBox(giris);
    cmbTahsilatSekli->setObjectName(QStringLiteral("cmbTahsilatSekli"));
    cmbTahsilatSekli->addItems(Tahsilat::sekiller());
    dtVade = new QDateEdit(giris);
    dtVade->setObjectName(QStringLiteral("dtVade"));
    dtVade->setCalendarPopup(true);
    numTahsilatMiktari = new QDoubleSpinBox(giris);
    numTahsilatMiktari->setObjectName(QStringLiteral("numTahsilatMiktari"));
    // Negative amounts are accepted; only zero is refused on save.
    numTahsilatMiktari->setRange(-1e12, 1e12);
    numTahsilatMiktari->setDecimals(2);
    numTahsilatMiktari->setGroupSeparatorShown(true);
    numTahsilatMiktari->setButtonSymbols(QAbstractSpinBox::NoButtons);
    numTahsilatMiktari->setAlignment(Qt::AlignRight);
    numTahsilatMiktari->setMinimumWidth(120);
    edtNot = new QLineEdit(giris);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    // The 200-character limit matches the cut that tahsilatKaydet makes to the note it writes.
    MetinSiniri(edtNot, 200);
    btnKaydet = new QToolButton(giris);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    btnKaydet->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnKaydet->setToolTip(QStringLiteral("Kaydet"));
    const auto etiketli = [&](const char *metin, QWidget *w, int esnek = 0) {
        auto *k = new QVBoxLayout;
        k->addWidget(new QLabel(QString::fromUtf8(metin), giris));
        k->addWidget(w);
        gl->addLayout(k, esnek);
    };
    etiketli("Tahsilat Şekli", cmbTahsilatSekli);
    etiketli("Vade", dtVade);
    etiketli("Tahsilat Miktarı", numTahsilatMiktari);
    etiketli("Notlar", edtNot, 1);
    gl->addWidget(btnKaydet, 0, Qt::AlignBottom);
    l->addWidget(giris);

    // Collections
    grdTahsilat = new QTableView(this);
    grdTahsilat->setObjectName(QStringLiteral("grdTahsilat"));
    grdTahsilatModel = new TGridModel(grdTahsilat);
    grdTahsilatModel->setColumns({kolon("Tahsilat Şekli", "TL_TAHSILATSEKLI", 140), kolon("Vadesi", "TL_VADE", 100),
                                  kolon("Tahsilat Miktari", "TL_MIKTAR", 130, QStringLiteral(",0.00;-,0.00")),
                                  kolon("Notlar", "TL_NOT", 260)});
    grdTahsilat->setModel(grdTahsilatModel);
    grdTahsilat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTahsilat->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTahsilat->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTahsilat->setSortingEnabled(false);
    grdTahsilat->horizontalHeader()->setSectionsMovable(false);
    grdTahsilat->verticalHeader()->setVisible(false);
    grdTahsilatModel->applyWidths(grdTahsilat);
    actKayitSil = new QAction(QStringLiteral("Kayıt Sil"), grdTahsilat);
    actKayitSil->setObjectName(QStringLiteral("actKayitSil"));
    grdTahsilat->addAction(actKayitSil);
    grdTahsilat->setContextMenuPolicy(Qt::ActionsContextMenu);
    l->addWidget(grdTahsilat, 1);

    stbDurum = new QStatusBar(this);
    stbDurum->setSizeGripEnabled(false);
    // Even panels are captions and odd ones show values: 1 the average due date, 3 the total and 5
    // the count; panel 6 is a blank that takes the spare width.
    const QString basliklar[7] = {QStringLiteral("Ortalama Vade"), QString(), QStringLiteral("Toplam"), QString(),
                                  QStringLiteral("Belge Adedi"), QString(), QString()};
    for (int i = 0; i < 7; ++i) {
        stbPanel[i] = new QLabel(basliklar[i], stbDurum);
        stbPanel[i]->setObjectName(QStringLiteral("stbPanel%1").arg(i));
        stbPanel[i]->setMinimumWidth(i % 2 ? 90 : 60);
        stbDurum->addWidget(stbPanel[i], i == 6 ? 1 : 0);
    }
    auto *alt = new QHBoxLayout;
    alt->addWidget(stbDurum, 1);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // With autoDefault off, Tamam does not become the default button when focused, so Enter in the
    // fields does not accept the dialog through it.
    btnTamam->setAutoDefault(false);
    alt->addWidget(btnTamam);
    l->addLayout(alt);

    connect(cmbTahsilatSekli, &QComboBox::currentIndexChanged, this, &TfrmTahsilat::cmbTahsilatSekliChange);
    connect(btnKaydet, &QToolButton::clicked, this, &TfrmTahsilat::btnKaydetClick);
    connect(actKayitSil, &QAction::triggered, this, &TfrmTahsilat::actKayitSilClick);
    connect(btnYaslandirma, &QPushButton::clicked, this, &TfrmTahsilat::btnYaslandirmaClick);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCikisSimdi, &QToolButton::clicked, this, [this] { dtCikisTarih->setDateTime(Saat::simdi()); });
    connect(dtCikisTarih, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &t) {
        // Only a real change marks the visit as changed, so setting the same time again leaves
        // m_ziyaretDegisti alone.
        if (m_ziyaret.cikis != t) {
            m_ziyaret.cikis = t;
            m_ziyaretDegisti = true;
        }
    });
    connect(mmNotlar, &QPlainTextEdit::textChanged, this, [this] {
        if (m_ziyaret.notlar != mmNotlar->toPlainText()) {
            m_ziyaret.notlar = mmNotlar->toPlainText();
            m_ziyaretDegisti = true;
        }
    });
}

void TfrmTahsilat::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // m_gosterildi makes the loading run on the first show only; hiding and showing the dialog
    // again keeps its state.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TfrmTahsilat::FormShow()
{
    // FormShow sets the flag itself, so a direct call also stops the first show from loading a
    // second time.
    m_gosterildi = true;
    edtCariKodu->setText(m_cariKodu);
    edtCariAdi->setText(m_cariAdi);

    const TRecordSet z = Tahsilat::ziyaretAc(m_conn, m_cariKodu, m_gun);
    if (z.isEmpty()) {
        const QDateTime simdi = Saat::simdi();
        // A new visit is dated today, with arrival and departure both at the current time and no
        // notes; only kapanis writes it.
        m_ziyaret = {m_cariKodu, Saat::bugun(), simdi, simdi, QString()};
        m_ziyaretYeni = true;
    } else {
        // An existing visit is read back from its row, so its stored date, not m_gun, is what
        // m_ziyaret carries.
        m_ziyaret = {z.asString(QStringLiteral("cari_kod")), z.asDateTime(QStringLiteral("tarih")).date(),
                     z.asDateTime(QStringLiteral("giristarih")), z.asDateTime(QStringLiteral("cikistarih")),
                     z.asString(QStringLiteral("notlar"))};
        m_ziyaretYeni = false;
    }
    {
        // Filling the boxes is not an edit.
        const QSignalBlocker b1(dtCikisTarih);
        const QSignalBlocker b2(mmNotlar);
        dtGirisTarih->setDateTime(m_ziyaret.giris);
        dtCikisTarih->setDateTime(m_ziyaret.cikis);
        mmNotlar->setPlainText(m_ziyaret.notlar);
    }
    // The visit starts as unchanged; only later edits in the two boxes set the flag.
    m_ziyaretDegisti = false;
    girisiSifirla();
    tahsilatlariListele();
}

void TfrmTahsilat::girisiSifirla()
{
    cmbTahsilatSekli->setCurrentIndex(0);
    // This is called directly because setCurrentIndex(0) emits no change when the index is already
    // 0, and the due-date box must still be set for Nakit.
    cmbTahsilatSekliChange();
    numTahsilatMiktari->setValue(0);
    edtNot->clear();
    cmbTahsilatSekli->setFocus();
}

void TfrmTahsilat::tahsilatlariListele()
{
    // m_listeAcik stays false if the query throws, which turns off deletion and the visit save in
    // kapanis.
    m_listeAcik = false;
    const TRecordSet rs = Tahsilat::tahsilatlariAc(m_conn, m_cariKodu, m_gun);
    grdTahsilatModel->setRecordSet(rs);
    m_listeAcik = true;
    if (rs.isEmpty())
        return; // the values shown stay as they were
    // The average due date is measured from today, not from the dialog's day.
    const Tahsilat::TOzet o = Tahsilat::ozet(rs, Saat::bugun());
    stbPanel[5]->setText(QString::number(o.adet));
    stbPanel[3]->setText(Tahsilat::toplamMetni(o.toplam));
    stbPanel[1]->setText(o.ortalamaVade ? Bicim::shortDate(*o.ortalamaVade) : QString());
}

void TfrmTahsilat::cmbTahsilatSekliChange()
{
    // Çek and Senet keep whatever due date is in the box and let it be edited; every other kind is
    // fixed to today.
    if (Tahsilat::vadeGirilir(cmbTahsilatSekli->currentIndex())) {
        dtVade->setEnabled(true);
    } else {
        dtVade->setDate(Saat::bugun());
        dtVade->setEnabled(false);
    }
}

void TfrmTahsilat::btnKaydetClick()
{
    const double miktar = numTahsilatMiktari->value();
    // A zero amount saves nothing and puts focus back on the amount.
    if (miktar == 0) {
        numTahsilatMiktari->setFocus();
        return;
    }
    // The customer code comes from the read-only box, which holds m_cariKodu. The row is dated
    // today and records the user's PlasiyerKodu as TL_KAYDEDEN.
    Tahsilat::tahsilatKaydet(m_conn, edtCariKodu->text(), Saat::bugun(), cmbTahsilatSekli->currentText(),
                             dtVade->date(), miktar, edtNot->text(), m_kullanici.PlasiyerKodu);
    // A failed insert throws before this point and keeps the entry for another try; once saved,
    // the entry is cleared before the list is read again.
    girisiSifirla();
    tahsilatlariListele();
}

void TfrmTahsilat::actKayitSilClick()
{
    const TRecordSet &rs = grdTahsilatModel->recordSet();
    if (!m_listeAcik || rs.isEmpty())
        return;
    if (!Onayla(KayitSilinecek))
        return;
    // Without a current row the first row is used, and that row's TL_INCKEYNO is the key that is
    // deleted.
    const int satir = grdTahsilat->currentIndex().isValid() ? grdTahsilat->currentIndex().row() : 0;
    const qint64 anahtar = Deger::toInteger(rs.cell(satir, rs.fieldIndex(QStringLiteral("TL_INCKEYNO"))));
    // A failed delete still relists, so the grid shows the server's rows, and then the error goes
    // on to the caller.
    try {
        Tahsilat::tahsilatSil(m_conn, anahtar);
    } catch (...) {
        tahsilatlariListele();
        throw;
    }
    tahsilatlariListele();
}

void TfrmTahsilat::btnYaslandirmaClick()
{
    const std::optional<double> b = Tahsilat::bakiye(m_conn, edtCariKodu->text());
    if (!b)
        return;
    // A positive balance opens the aging report when a callback was given, or shows a notice
    // otherwise. A zero or negative balance gets the no-debt message, and a missing balance row
    // does nothing.
    if (*b > 0) {
        if (yaslandirmaRaporu)
            yaslandirmaRaporu(edtCariKodu->text(), *b);
        else
            MesajGoster(YaslandirmaYok, 1);
    } else {
        MesajGoster(BorcYok, 0);
    }
}

void TfrmTahsilat::kapanis()
{
    // A new visit is saved only when the list loaded. If the list holds collections the visit is
    // saved without asking; otherwise it is saved only after confirmation. Example: closing with
    // two collections saves silently, while closing an empty list asks first.
    if (m_ziyaretYeni && m_listeAcik) {
        if (grdTahsilatModel->recordSet().recordCount() > 0 || Onayla(ZiyaretOlusturulsun)) {
            // Another window may have saved the same customer and day meanwhile, in which case
            // yeniZiyaretKaydet updates that row. Either way both flags clear, so the update below
            // does not repeat the write.
            Tahsilat::yeniZiyaretKaydet(m_conn, m_ziyaret);
            m_ziyaretYeni = false;
            m_ziyaretDegisti = false;
        }
    }
    // A declined new visit keeps m_ziyaretYeni set and so is never updated here.
    if (!m_ziyaretYeni && m_ziyaretDegisti) {
        Tahsilat::ziyaretGuncelle(m_conn, m_ziyaret);
        m_ziyaretDegisti = false;
    }
}

void TfrmTahsilat::done(int r)
{
    // m_kapandi makes kapanis run at most once, even when done is called again after an error.
    if (!m_kapandi) {
        m_kapandi = true;
        // The window closes whatever happens to the visit; an error still reaches the handler.
        try {
            kapanis();
        } catch (...) {
            QDialog::done(r);
            throw;
        }
    }
    QDialog::done(r);
}
