/*
 * Shows the dialog that puts one stock item into the customer's basket or changes the quantity of
 * its basket row. The constructor builds a disabled display panel for the item and an entry panel
 * for quantity, discount, price and note, with the optional rows hidden. hazirla must run before
 * the dialog is shown. It fills both panels from the TStok in the context and looks the item up in
 * the basket, writing what it finds back into that TStok, and for an existing row it switches to
 * update mode. btnSepeteEkleClick applies any pending price/discount sync, checks the quantity and
 * discount rules, then inserts or updates the row. It records the outcome in m_yazildi, m_satirYok
 * and m_satir for the caller. The mouse handlers drag the frameless window.
 */
#include "basket/TfrmSiparisEkle.h"

#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TStok.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"
#include "server/MetinSiniri.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The format handed to Bicim::formatFloat for the three price display boxes.
const QString FiyatBicimi = QStringLiteral(",0.00 TL;-,0.00 TL");

// Builds a read-only line edit used as a display field; numeric ones are right-aligned.
QLineEdit *gosterge(QWidget *parent, const char *ad, bool sayisal)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    if (sayisal)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// A null name leaves the label unnamed, as for the "Koli Adedi:" caption.
QLabel *etiket(QWidget *parent, const char *ad, const QString &metin)
{
    auto *l = new QLabel(metin, parent);
    if (ad)
        l->setObjectName(QString::fromLatin1(ad));
    return l;
}

// Stock states of the combo, in the order of the product.
struct TDurum
{
    const char *ad;
    const char *kod;
};
// The table order is the combo order. kod becomes the item data that hazirla matches against
// stok.StokDurum with findData, and "5YOK" also selects the red styling.
constexpr TDurum Durumlar[] = {{"Var", "1VAR"},          {"Yok", "5YOK"},         {"Kritik", "2KRT"},
                               {"Tedarik Sürecinde", "3YOL"}, {"Sipariş İle", "4SU"}, {"Arayınız..", "3ARA"}};

// A style fragment wrapped in selector rules for the "5YOK" stock state and for the quantity box
// in update mode.
const QString KirmiziKutu = QStringLiteral("background-color: rgb(255,0,0); color: white;");

} // namespace

TMiktarKutusu::TMiktarKutusu(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(20);
    // The box starts as the text "0", which gecerli accepts.
    setValue(0);
}

void TMiktarKutusu::setValue(int deger)
{
    QLocale yerel;
    // Clearing OmitGroupSeparator makes the locale insert separators; under a locale that groups
    // with dots, 12500 shows as "12.500".
    yerel.setNumberOptions(yerel.numberOptions() & ~QLocale::OmitGroupSeparator);
    setText(yerel.toString(deger));
}

// miktarOdku returns no value for text it rejects, and value() then gives 0. Callers must check
// gecerli() first, as btnSepeteEkleClick does, to tell invalid text from a typed zero.
int TMiktarKutusu::value() const { return MiktarKurallari::miktarOku(text()).value_or(0); }

bool TMiktarKutusu::gecerli() const { return MiktarKurallari::miktarOku(text()).has_value(); }

TfrmSiparisEkle::TfrmSiparisEkle(const TSepetBaglami &baglam, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_b(baglam)
{
    setObjectName(QStringLiteral("frmSiparisEkle"));
    setWindowTitle(ekleMetin::SiparisEkle);
    KenarliPencere(this);

    lblSepet = new QLabel(ekleMetin::SepeteUrunEkleme, this);
    lblSepet->setObjectName(QStringLiteral("lblSepet"));
    QFont baslik = lblSepet->font();
    baslik.setBold(true);
    baslik.setPointSizeF(baslik.pointSizeF() * 1.3);
    lblSepet->setFont(baslik);

    // Upper panel: the item, display only.
    pnlUst = new QWidget(this);
    pnlUst->setObjectName(QStringLiteral("pnlUst"));
    m_ustForm = new QFormLayout(pnlUst);
    m_ustForm->setContentsMargins(0, 0, 0, 0);
    m_ustForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblStok = etiket(pnlUst, "lblStok", QStringLiteral("Stok Kodu  :"));
    edtStokKodu = gosterge(pnlUst, "edtStokKodu", false);
    edtStokAdi = gosterge(pnlUst, "edtStokAdi", false);
    lblListeFiyat = etiket(pnlUst, "lblListeFiyat", QStringLiteral("Liste Fiyatı  :"));
    numListeFiat = gosterge(pnlUst, "numListeFiat", true);
    lblNetFiyat = etiket(pnlUst, "lblNetFiyat", QStringLiteral("Net Fiyatı  :"));
    numNetFiat = gosterge(pnlUst, "numNetFiat", true);
    lblKDVliNetFiyat = etiket(pnlUst, "lblKDVliNetFiyat", QStringLiteral("KDV'li Net Fiyatı  :"));
    numKDVliNetFiyat = gosterge(pnlUst, "numKDVliNetFiyat", true);
    cmbDurum = new QComboBox(pnlUst);
    cmbDurum->setObjectName(QStringLiteral("cmbDurum"));
    for (const TDurum &d : Durumlar)
        cmbDurum->addItem(AramaSimge::stokDurumu(QString::fromLatin1(d.kod)), QString::fromUtf8(d.ad),
                          QString::fromLatin1(d.kod));
    numMinSiparis = gosterge(pnlUst, "numMinSiparis", true);
    pnlKoli = new QWidget(pnlUst);
    pnlKoli->setObjectName(QStringLiteral("pnlKoli"));
    auto *koli = new QHBoxLayout(pnlKoli);
    koli->setContentsMargins(0, 0, 0, 0);
    numKoli = gosterge(pnlKoli, "numKoli", true);
    koli->addWidget(etiket(pnlKoli, nullptr, QStringLiteral("Koli Adedi:")));
    koli->addWidget(numKoli, 1);

    auto *minSatir = new QHBoxLayout;
    minSatir->addWidget(numMinSiparis, 1);
    minSatir->addSpacing(12);
    minSatir->addWidget(pnlKoli, 1);

    m_ustForm->addRow(lblStok, edtStokKodu);
    m_ustForm->addRow(QStringLiteral("Stok Adı  :"), edtStokAdi);
    m_ustForm->addRow(lblListeFiyat, numListeFiat);
    m_ustForm->addRow(lblNetFiyat, numNetFiat);
    m_ustForm->addRow(lblKDVliNetFiyat, numKDVliNetFiyat);
    m_ustForm->addRow(QStringLiteral("Stok Durumu  :"), cmbDurum);
    m_ustForm->addRow(QStringLiteral("Min.Sip. Adedi  :"), minSatir);
    pnlUst->setEnabled(false);
    // Shown, not edited: the disabled panel keeps the readable colours of the enabled one (the
    // disabled grey on the warm window colour could hardly be read).
    const QPalette p = pnlUst->palette();
    pnlUst->setStyleSheet(QStringLiteral("QLabel:disabled { color: %1; } "
                                         "QLineEdit:disabled, QComboBox:disabled, QAbstractSpinBox:disabled "
                                         "{ color: %2; background: %3; }")
                              .arg(p.color(QPalette::Active, QPalette::WindowText).name(),
                                   p.color(QPalette::Active, QPalette::Text).name(),
                                   p.color(QPalette::Active, QPalette::Base).name()));

    // Lower panel: what the user enters.
    pnlAlt = new QWidget(this);
    pnlAlt->setObjectName(QStringLiteral("pnlAlt"));
    m_altForm = new QFormLayout(pnlAlt);
    m_altForm->setContentsMargins(0, 0, 0, 0);
    m_altForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numMiktar = new TMiktarKutusu(pnlAlt);
    numMiktar->setObjectName(QStringLiteral("numMiktar"));
    lblCep = etiket(pnlAlt, "lblCep", QStringLiteral("Cep İskonto  :"));
    numCepIsk = new QDoubleSpinBox(pnlAlt);
    numCepIsk->setObjectName(QStringLiteral("numCepIsk"));
    numCepIsk->setDecimals(2);
    // Discount is a percentage from 0 to 100 with two decimals.
    numCepIsk->setRange(0, 100);
    numCepIsk->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numCepIsk->setButtonSymbols(QAbstractSpinBox::NoButtons);
    lblFiyat = etiket(pnlAlt, "lblFiyat", QStringLiteral("Fiyat"));
    numFiyat = new QDoubleSpinBox(pnlAlt);
    numFiyat->setObjectName(QStringLiteral("numFiyat"));
    numFiyat->setDecimals(2);
    numFiyat->setRange(0, 999999999);
    numFiyat->setGroupSeparatorShown(true);
    numFiyat->setSuffix(QStringLiteral(" TL"));
    numFiyat->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numFiyat->setButtonSymbols(QAbstractSpinBox::NoButtons);
    lblNOT = etiket(pnlAlt, "lblNOT", QStringLiteral("Not  :"));
    edtNot = new QLineEdit(pnlAlt);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    // No maxLength: the box would cut a surrogate pair in half; the text is cut when written.

    pnlResim = new QWidget(pnlAlt);
    pnlResim->setObjectName(QStringLiteral("pnlResim"));
    auto *resim = new QHBoxLayout(pnlResim);
    resim->setContentsMargins(0, 0, 0, 0);
    btnResim = new QToolButton(pnlResim);
    btnResim->setObjectName(QStringLiteral("btnResim"));
    btnResim->setText(QStringLiteral("Resim"));
    btnResim->setToolTip(QStringLiteral("Ürün resmi"));
    btnResim->setFocusPolicy(Qt::NoFocus);
    resim->addWidget(btnResim);
    // resimIstendi is optional; with no callback set the picture button does nothing.
    connect(btnResim, &QToolButton::clicked, this, [this] {
        if (m_b.resimIstendi)
            m_b.resimIstendi(edtStokKodu->text(), edtStokAdi->text());
    });

    auto *miktarSatir = new QHBoxLayout;
    miktarSatir->addWidget(numMiktar, 1);
    miktarSatir->addWidget(pnlResim);
    m_altForm->addRow(QStringLiteral("Miktar  :"), miktarSatir);
    m_altForm->addRow(lblCep, numCepIsk);
    m_altForm->addRow(lblFiyat, numFiyat);
    m_altForm->addRow(lblNOT, edtNot);

    btnSepeteEkle = PencereDugmesi(this, "btnSepeteEkle", ekleMetin::SepeteEkle, true);
    btnIptal = PencereDugmesi(this, "btnIptal", ekleMetin::Iptal, false);
    // With autoDefault off, focusing Cancel does not make it the button that Enter presses.
    btnIptal->setAutoDefault(false);
    connect(btnSepeteEkle, &QPushButton::clicked, this, &TfrmSiparisEkle::btnSepeteEkleClick);
    connect(btnIptal, &QPushButton::clicked, this, &TfrmSiparisEkle::btnIptalClick);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnSepeteEkle);
    dugmeler->addWidget(btnIptal);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(16, 12, 16, 12);
    kok->setSpacing(10);
    kok->addWidget(lblSepet);
    kok->addWidget(pnlUst);
    auto *cizgi = new QFrame(this);
    cizgi->setFrameShape(QFrame::HLine);
    cizgi->setFrameShadow(QFrame::Sunken);
    kok->addWidget(cizgi);
    kok->addWidget(pnlAlt);
    kok->addLayout(dugmeler);
    setMinimumWidth(440);

    // Hidden until the item and the user call for them.
    satirGoster(m_altForm, numCepIsk, false);
    satirGoster(m_altForm, numFiyat, false);
    satirGoster(m_altForm, edtNot, false);
    pnlKoli->setVisible(false);
    pnlResim->setVisible(false);

    // Number boxes select their whole text when entered, so a new value is typed over the old.
    for (QWidget *k : {static_cast<QWidget *>(numMiktar), static_cast<QWidget *>(numCepIsk),
                       static_cast<QWidget *>(numFiyat)})
        k->installEventFilter(this);
}

void TfrmSiparisEkle::satirGoster(QFormLayout *form, QWidget *alan, bool gorunur)
{
    // QFormLayout::setRowVisible hides both the label and the field of the row holding alan.
    form->setRowVisible(alan, gorunur);
}

bool TfrmSiparisEkle::satirGorunur(QWidget *alan) const
{
    // isHidden rather than isVisible: it reports the row's own state even before the dialog itself
    // is shown, which is when hazirla runs.
    return !alan->isHidden();
}

bool TfrmSiparisEkle::iskontoGorunur() const
{
    return satirGorunur(numCepIsk);
}

void TfrmSiparisEkle::hazirla()
{
    // m_b.stok and m_b.user must be set. hazirla writes Yeni, SiparisMiktar, CepIsk, KayitNumarasi
    // and SatirNot back into the caller's stock object.
    TStok &stok = *m_b.stok;
    const TProgramUser &user = *m_b.user;

    edtStokKodu->setText(stok.StokKodu);
    numListeFiat->setText(Bicim::formatFloat(FiyatBicimi, stok.ListeFiat));
    numNetFiat->setText(Bicim::formatFloat(FiyatBicimi, stok.NetFiat));
    numKDVliNetFiyat->setText(Bicim::formatFloat(FiyatBicimi, stok.KdvliNetFiyat));
    // A state missing from Durumlar gives index -1 and an empty combo.
    cmbDurum->setCurrentIndex(cmbDurum->findData(stok.StokDurum));

    // The price rows follow the search grid's price columns.
    const auto gorunur = [this](const char *alan) {
        // With no kolonGorunur callback, every price row is shown.
        return !m_b.kolonGorunur || m_b.kolonGorunur(QString::fromLatin1(alan));
    };
    satirGoster(m_ustForm, numListeFiat, gorunur("LISTE_FIAT"));
    satirGoster(m_ustForm, numNetFiat, gorunur("netmaliyet"));
    satirGoster(m_ustForm, numKDVliNetFiyat, gorunur("KDVNETMALIYET"));

    // The note row is shown to representatives, or to anyone when the settings set KalemNot.
    satirGoster(m_altForm, edtNot, user.temsilciMi() || (m_b.ayarlar && m_b.ayarlar->KalemNot));

    // Is the item already in the customer's basket?
    const TSepetKaydi kayit = sepetKaydiBul(*m_b.conn, user.CariKodu, stok.StokKodu);
    stok.Yeni = !kayit.bulundu;
    if (kayit.bulundu) {
        // The existing-row warning is shown only when the dialog was opened from a list.
        if (stok.GonderimYeri == ekleMetin::Liste)
            MesajGoster(ekleMetin::mevcutSatirUyarisi(kayit.kayitId, kayit.miktar), 1);
        stok.SiparisMiktar = kayit.miktar;
        stok.CepIsk = kayit.cepIsk;
        stok.KayitNumarasi = kayit.inckeyno;
        stok.SatirNot = kayit.spNot;
    } else {
        stok.SiparisMiktar = 0;
        stok.CepIsk = 0;
        // KayitNumarasi is left unchanged here; only the update path, for items not new, reads it.
        stok.SatirNot.clear();
    }

    numCepIsk->setValue(stok.CepIsk);
    // The price box is derived from the discount and the net price, so the two agree from the
    // start.
    numFiyat->setValue(MiktarKurallari::iskontodanFiyat(stok.CepIsk, stok.NetFiat));
    edtStokAdi->setText(stok.StokAdi);
    edtNot->setText(stok.SatirNot);
    numMinSiparis->setText(QString::number(stok.MinSiparis));
    m_koliAdedi = stok.KoliAdedi;
    m_birim = stok.Birim;

    // The starting quantity is the minimum order when the settings ask for it, otherwise 0. An
    // existing row overwrites it below.
    numMiktar->setValue(m_b.ayarlar && m_b.ayarlar->MinSiparisGelsin ? stok.MinSiparis : 0);
    numKoli->setText(QString::number(stok.KoliAdedi));
    pnlKoli->setVisible(stok.KoliAdedi > 1);
    pnlResim->setVisible(stok.Image == 1);

    if (cmbDurum->currentData().toString() == QLatin1String("5YOK"))
        cmbDurum->setStyleSheet(QStringLiteral("QComboBox { %1 }").arg(KirmiziKutu));

    if (!stok.Yeni) {
        lblSepet->setText(ekleMetin::SiparisiGuncelle);
        btnSepeteEkle->setText(ekleMetin::SepetiGuncelle);
        numMiktar->setStyleSheet(QStringLiteral("QLineEdit, QLineEdit:focus { %1 }").arg(KirmiziKutu));
        // The box holds whole units, so a basket quantity of 2.5 shows as 3.
        numMiktar->setValue(int(std::ceil(stok.SiparisMiktar)));
    }

    // The discount and price rows appear only when the item has a discount limit above 0, the user
    // is a representative and the user's CepIsk flag is set. A limit of 15 makes the label read
    // "Stok Kodu  : (15)".
    const bool iskonto = stok.IskontoKisit > 0 && user.temsilciMi() && user.CepIsk;
    satirGoster(m_altForm, numCepIsk, iskonto);
    satirGoster(m_altForm, numFiyat, iskonto);
    if (iskonto)
        lblStok->setText(QStringLiteral("Stok Kodu  : (") + QString::number(stok.IskontoKisit) + QLatin1Char(')'));

    miktarOdakla();
}

void TfrmSiparisEkle::miktarOdakla()
{
    numMiktar->setFocus();
    numMiktar->selectAll();
}

void TfrmSiparisEkle::numCepIskExit()
{
    numFiyat->setValue(MiktarKurallari::iskontodanFiyat(numCepIsk->value(), m_b.stok->NetFiat));
}

void TfrmSiparisEkle::numFiyatExit()
{
    // The current discount is passed along with the new price and the net price.
    numCepIsk->setValue(MiktarKurallari::fiyattanIskonto(numFiyat->value(), m_b.stok->NetFiat, numCepIsk->value()));
}

void TfrmSiparisEkle::btnSepeteEkleClick()
{
    const TStok &stok = *m_b.stok;
    const TProgramUser &user = *m_b.user;
    // Enter in a number box closes through the default button without leaving the box: what
    // leaving it does (price <-> discount) comes first, as it does before a mouse click.
    if (QWidget *odak = focusWidget(); odak == numFiyat && satirGorunur(numFiyat)) {
        numFiyat->interpretText();
        numFiyatExit();
    } else if (odak == numCepIsk && satirGorunur(numCepIsk)) {
        numCepIsk->interpretText();
        numCepIskExit();
    }
    // Typed text not yet taken by the box counts.
    numCepIsk->interpretText();
    if (!numMiktar->gecerli()) {
        miktarOdakla();
        MesajGoster(ekleMetin::MiktarGecersiz, 1);
        return;
    }
    double miktar = numMiktar->value();
    // Whether to ask about boxes is judged on the typed quantity, before any rounding below.
    const bool koliSorusu = MiktarKurallari::koliSorusuGerekli(miktar, m_koliAdedi);

    // A zero or negative quantity keeps the dialog open with no message, only refocusing the box.
    if (miktar <= 0) {
        miktarOdakla();
        return;
    }
    if (!MiktarKurallari::minimumKati(miktar, stok.MinSiparis)) {
        miktarOdakla();
        MesajGoster(ekleMetin::MinimumKat, 1);
        return;
    }
    // With the discount row hidden, the written discount is 0, even though the box may hold a
    // discount loaded from the basket row.
    const double iskonto = iskontoGorunur() ? numCepIsk->value() : 0.0;
    // The limit applies only to users with CepIskKisit set.
    if (user.CepIskKisit && iskonto > stok.IskontoKisit) {
        MesajGoster(ekleMetin::iskontoSiniri(stok.IskontoKisit), 1);
        return;
    }
    const bool yeni = stok.Yeni;
    // If the user confirms, the quantity is adjusted by koliyeTamamla using the box size.
    if (koliSorusu && Onayla(ekleMetin::koliSorusu(m_koliAdedi, m_birim)))
        miktar = MiktarKurallari::koliyeTamamla(miktar, m_koliAdedi);

    // The note is cut to SatirNotUzunlugu here rather than by the box, so typing is not cut short
    // mid-character.
    m_satir = sepetSatiri(user, edtStokKodu->text(), miktar, iskonto, sinirliMetin(edtNot->text(), SatirNotUzunlugu));
    // A failing statement leaves the dialog open; the error goes on to the application's handler.
    if (yeni) {
        // Another terminal may have put the item in meanwhile: its row is not overwritten.
        if (sepetSatiriEkle(*m_b.conn, m_satir, TMevcutSatir::Koru) == TSepetSonucu::Korundu) {
            m_satirYok = true;
            MesajGoster(ekleMetin::SatirEklenmis, 1);
            reject();
            return;
        }
    } else if (!sepetSatiriGuncelle(*m_b.conn, stok.KayitNumarasi, m_satir)) {
        // The row went into another terminal's order or was deleted there: nothing was saved.
        // The caller reloads the basket.
        m_satirYok = true;
        MesajGoster(ekleMetin::SatirDegisti, 1);
        reject();
        return;
    }
    // The only path that sets m_yazildi; m_satir then holds the row that was written.
    m_yazildi = true;
    accept();
}

void TfrmSiparisEkle::btnIptalClick()
{
    reject();
}

bool TfrmSiparisEkle::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto *k = qobject_cast<QAbstractSpinBox *>(o))
            QTimer::singleShot(0, k, &QAbstractSpinBox::selectAll);
        else if (auto *m = qobject_cast<QLineEdit *>(o))
            QTimer::singleShot(0, m, &QLineEdit::selectAll);
    } else if (e->type() == QEvent::FocusOut) {
        if (o == numCepIsk) {
            // interpretText first, so text typed but not yet taken by the box is used in the sync.
            numCepIsk->interpretText();
            numCepIskExit();
        } else if (o == numFiyat) {
            numFiyat->interpretText();
            numFiyatExit();
        }
    }
    // The base result is returned so the event still reaches the box.
    return QDialog::eventFilter(o, e);
}

void TfrmSiparisEkle::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    EkranOrtala(this);
    // The quantity box is focused again once the window is visible, after centring.
    miktarOdakla();
}

void TfrmSiparisEkle::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_suruklen = true;
        // The offset from the frame's top-left to the cursor; mouseMoveEvent subtracts it so the
        // frame keeps the same distance from the cursor. Presses taken by child widgets never
        // reach here, so only the background drags.
        m_surukleme = e->globalPosition().toPoint() - frameGeometry().topLeft();
        e->accept();
        return;
    }
    QDialog::mousePressEvent(e);
}

void TfrmSiparisEkle::mouseMoveEvent(QMouseEvent *e)
{
    if (m_suruklen && (e->buttons() & Qt::LeftButton)) {
        move(e->globalPosition().toPoint() - m_surukleme);
        e->accept();
        return;
    }
    QDialog::mouseMoveEvent(e);
}

void TfrmSiparisEkle::mouseReleaseEvent(QMouseEvent *e)
{
    // Any release ends the drag, so a later move without a fresh left press does not move the
    // window.
    m_suruklen = false;
    QDialog::mouseReleaseEvent(e);
}
