/*
 * Asks for the quantity of one watched item. The caller fills fStokKodu and fStokAdi, calls
 * doldur, runs the dialog, and on acceptance reads miktar(). The code and name boxes are read-only
 * and take no focus, so the quantity box is the only input. An event filter selects the quantity
 * box's whole text each time it gains focus.
 */
#include "basket/TfrmTakipListesiEkle.h"

#include "basket/TakipListesi.h"
#include "common/Pencere.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

TfrmTakipListesiEkle::TfrmTakipListesiEkle(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTakipListesiEkle"));
    setWindowTitle(takipMetin::TakipListesineEkle);

    auto *urun = new QGroupBox(QStringLiteral("Ürün Bilgileri"), this);
    auto *uf = new QFormLayout(urun);
    edtStokKodu = new QLineEdit(urun);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokAdi = new QLineEdit(urun);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    for (QLineEdit *e : {edtStokKodu, edtStokAdi}) {
        e->setReadOnly(true);
        // NoFocus keeps Tab and clicks from ever leaving the quantity box for these display-only
        // fields.
        e->setFocusPolicy(Qt::NoFocus);
    }
    edtStokAdi->setMinimumWidth(300);
    uf->addRow(QStringLiteral("Stok Kodu"), edtStokKodu);
    uf->addRow(QStringLiteral("Ürün Adı"), edtStokAdi);

    auto *siparis = new QGroupBox(QStringLiteral("Sipariş Miktarı"), this);
    auto *sf = new QFormLayout(siparis);
    numMiktar = new QSpinBox(siparis);
    numMiktar->setObjectName(QStringLiteral("numMiktar"));
    // 0 is allowed in the box so it can start empty-looking, but btnTakibeEkleClick refuses it.
    numMiktar->setRange(0, 99999999);
    numMiktar->setGroupSeparatorShown(true);
    numMiktar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numMiktar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    numMiktar->installEventFilter(this);
    sf->addRow(QStringLiteral("Miktar"), numMiktar);

    btnTakibeEkle = PencereDugmesi(this, "btnTakibeEkle", takipMetin::TakibeEkle, true);
    btnIptal = PencereDugmesi(this, "btnIptal", takipMetin::Iptal, false);
    btnIptal->setAutoDefault(false);
    connect(btnTakibeEkle, &QPushButton::clicked, this, &TfrmTakipListesiEkle::btnTakibeEkleClick);
    connect(btnIptal, &QPushButton::clicked, this, &TfrmTakipListesiEkle::btnIptalClick);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnTakibeEkle);
    dugmeler->addWidget(btnIptal);

    auto *kok = new QVBoxLayout(this);
    kok->addWidget(urun);
    kok->addWidget(siparis);
    kok->addLayout(dugmeler);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    kok->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmTakipListesiEkle::doldur()
{
    edtStokKodu->setText(fStokKodu);
    edtStokAdi->setText(fStokAdi);
    // Moves to the start so a long product name shows its beginning, not its end.
    edtStokAdi->setCursorPosition(0);
    numMiktar->setFocus();
    numMiktar->selectAll();
}

int TfrmTakipListesiEkle::miktar() const
{
    return numMiktar->value();
}

void TfrmTakipListesiEkle::btnTakibeEkleClick()
{
    // Commits text typed but not yet parsed, so a quantity typed just before clicking the button
    // is the one checked.
    numMiktar->interpretText();
    if (numMiktar->value() <= 0) {
        numMiktar->setFocus();
        numMiktar->selectAll();
        return;
    }
    accept();
}

void TfrmTakipListesiEkle::btnIptalClick()
{
    reject();
}

bool TfrmTakipListesiEkle::eventFilter(QObject *o, QEvent *e)
{
    if (o == numMiktar && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, numMiktar, &QSpinBox::selectAll);
    return QDialog::eventFilter(o, e);
}

void TfrmTakipListesiEkle::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    EkranOrtala(this);
    // Set on every showing so typing goes straight into the quantity.
    numMiktar->setFocus();
}
