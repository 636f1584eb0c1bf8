/*
 * Builds the modal "Stok Güncelleme" dialog for one order line: read-only boxes show the line's
 * code, name, gross price, stock balance and box count, and a quantity box starts at the line's
 * current amount. "Güncelle" accepts the dialog only when the quantity box reports its text valid
 * and its value above zero. Otherwise focus goes back to the box with a message. The caller reads
 * miktar() and fIncKeyNo() once exec() has returned accepted.
 */
#include "orders/TfrmSepetStokGuncel.h"

#include "basket/SepeteEkle.h"
#include "basket/TfrmSiparisEkle.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TfrmSepetStokGuncel::TfrmSepetStokGuncel(const TSatir &satir, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_satir(satir)
{
    setObjectName(QStringLiteral("frmSepetStokGuncel"));
    setWindowTitle(QStringLiteral("Stok Güncelleme"));
    setModal(true);
    setAttribute(Qt::WA_WindowPropagation);

    // Each shown value gets its own read-only box named after its member, so nothing but the
    // quantity can be edited.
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

    edtMiktar = new TMiktarKutusu(this);
    edtMiktar->setObjectName(QStringLiteral("edtMiktar"));
    // The line's quantity is a double but the box holds whole numbers; std::lround rounds half
    // away from zero, so 2.5 opens as 3 and 2.4 as 2.
    edtMiktar->setValue(int(std::lround(satir.miktar)));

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
    connect(btnGuncelle, &QPushButton::clicked, this, &TfrmSepetStokGuncel::btnGuncelleClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnGuncelle);
    alt->addWidget(btnIptal);
    auto *kok = new QVBoxLayout(this);
    kok->addWidget(urun);
    kok->addWidget(siparis);
    kok->addLayout(alt);
    // Fixed width of 420 with the height the layout asks for, so the form never opens taller than
    // its rows.
    resize(420, sizeHint().height());
    // The old quantity is preselected, so the first keystroke replaces it instead of appending to
    // it.
    edtMiktar->selectAll();
    edtMiktar->setFocus();
}

// Returns the box's value whether or not its text is valid, so it only means something after the
// dialog was accepted through btnGuncelleClick.
int TfrmSepetStokGuncel::miktar() const { return edtMiktar->value(); }

void TfrmSepetStokGuncel::btnGuncelleClick()
{
    // The text as typed: "2,5", "-5" or 0 are refused, never turned into another quantity.
    if (!edtMiktar->gecerli() || edtMiktar->value() <= 0) {
        edtMiktar->setFocus();
        edtMiktar->selectAll();
        // The refusal text is the one the add-to-basket dialog uses, so both places word an
        // invalid quantity the same way.
        MesajGoster(ekleMetin::MiktarGecersiz, 1);
        return;
    }
    accept();
}
