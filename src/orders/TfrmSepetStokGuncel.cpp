#include "orders/TfrmSepetStokGuncel.h"

#include "common/Pencere.h"
#include "server/Bicim.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

TfrmSepetStokGuncel::TfrmSepetStokGuncel(const TSatir &satir, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_satir(satir)
{
    setObjectName(QStringLiteral("frmSepetStokGuncel"));
    setWindowTitle(QStringLiteral("Stok Güncelleme"));
    setModal(true);
    setAttribute(Qt::WA_WindowPropagation);

    auto kutu = [this](const char *ad, const QString &metin) {
        auto *e = new QLineEdit(metin, this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setReadOnly(true);
        return e;
    };
    edtStokKodu = kutu("edtStokKodu", satir.stokKodu);
    edtStokAdi = kutu("edtStokAdi", satir.stokAdi);
    edtBrutFiyat = kutu("edtBrutFiyat", Bicim::formatFloat(QStringLiteral("#,##0.00"), satir.brutFiyat));
    edtStokBakiye = kutu("edtStokBakiye", Bicim::formatFloat(QStringLiteral("0.##"), satir.stokBakiye));
    edtKoliAdedi = kutu("edtKoliAdedi", Bicim::formatFloat(QStringLiteral("0.##"), satir.koliAdedi));
    for (QLineEdit *e : {edtBrutFiyat, edtStokBakiye, edtKoliAdedi})
        e->setAlignment(Qt::AlignRight);

    edtMiktar = new QSpinBox(this);
    edtMiktar->setObjectName(QStringLiteral("edtMiktar"));
    edtMiktar->setRange(0, INT_MAX);
    edtMiktar->setValue(int(std::lround(satir.miktar)));
    edtMiktar->setAlignment(Qt::AlignRight);

    auto *urun = new QGroupBox(QStringLiteral("Ürün Bilgileri"), this);
    auto *f = new QFormLayout(urun);
    f->addRow(QStringLiteral("Stok Kodu"), edtStokKodu);
    f->addRow(QStringLiteral("Ürün Adı"), edtStokAdi);
    f->addRow(QStringLiteral("Brüt Fiyatı"), edtBrutFiyat);
    f->addRow(QStringLiteral("Stok Bakiye"), edtStokBakiye);
    f->addRow(QStringLiteral("Koli Adedi"), edtKoliAdedi);
    auto *siparis = new QGroupBox(QStringLiteral("Sipariş Miktarı"), this);
    auto *f2 = new QFormLayout(siparis);
    f2->addRow(QStringLiteral("Miktar"), edtMiktar);

    btnGuncelle = PencereDugmesi(this, "btnGuncelle", QStringLiteral("Güncelle"), true);
    btnIptal = PencereDugmesi(this, "btnIptal", QStringLiteral("İptal"), false);
    connect(btnGuncelle, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnGuncelle);
    alt->addWidget(btnIptal);
    auto *kok = new QVBoxLayout(this);
    kok->addWidget(urun);
    kok->addWidget(siparis);
    kok->addLayout(alt);
    resize(420, sizeHint().height());
    edtMiktar->selectAll();
    edtMiktar->setFocus();
}

int TfrmSepetStokGuncel::miktar() const { return edtMiktar->value(); }
