/*
 * Builds the OEM price page: a search row with the query box, the vehicle list and the "Bul"
 * button sits above a six-column read-only grid. The constructor connects no signals, so the
 * controls and grid are left for the owner to wire and fill. The widths are applied here, so the
 * grid's first fill keeps them, and the last column takes any spare width.
 */
#include "catalogue/TOemFiyatlarSayfasi.h"
#include "catalogue/metinler.h"
#include "server/GridModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TOemFiyatlarSayfasi::TOemFiyatlarSayfasi(QWidget *parent)
    : TCalismaSayfasi("TabOemFiyatlar", QStringLiteral("Oem Fiyatlar"), parent)
{
    auto *ust = new QHBoxLayout;
    ust->setSpacing(6);
    ust->addWidget(new QLabel(QStringLiteral("Oem Sorgulama"), this));
    edtOemSorgulama = new QLineEdit(this);
    edtOemSorgulama->setObjectName(QStringLiteral("edtOemSorgulama"));
    edtOemSorgulama->setMinimumWidth(220);
    ust->addWidget(edtOemSorgulama);
    ust->addSpacing(12);
    ust->addWidget(new QLabel(QStringLiteral("Araç"), this));
    cmbArac = new QComboBox(this);
    cmbArac->setObjectName(QStringLiteral("cmbArac"));
    cmbArac->setMinimumWidth(180);
    ust->addWidget(cmbArac);
    // The button caption comes from the shared catalogue texts, so it matches other pages.
    btnBul = new QPushButton(katalogMetin::Bul, this);
    btnBul->setObjectName(QStringLiteral("btnBul"));
    ust->addWidget(btnBul);
    ust->addStretch();
    yerlesim->addLayout(ust);

    grdOemFiyat = liste(this, "grdOemFiyat", &grdOemFiyatModel);
    // The price column carries a display format string that the grid model applies to oem_fiat
    // values.
    TGridColumn fiyat{QStringLiteral("oem_fiat"), QStringLiteral("Fiyatı"), 100, QStringLiteral(",0.00;-,0.00")};
    TGridColumn birim{QStringLiteral("OEM_BIRIM"), QStringLiteral("Birim"), 60};
    // The unit column is built as a named value so its alignment can be set before it goes into
    // the list.
    birim.alignment = Qt::AlignCenter;
    grdOemFiyatModel->setColumns({
        {QStringLiteral("oem"), QStringLiteral("Araç"), 140},
        {QStringLiteral("oem_kodu"), QStringLiteral("Oem Kodu"), 140},
        {QStringLiteral("oem_adi"), QStringLiteral("Ürün Adı"), 300},
        fiyat,
        birim,
        {QStringLiteral("OEM_TARIH"), QStringLiteral("Güncelleme Tarihi"), 130},
    });
    // Explicit widths mark the view, so the reset handler in liste won't reapply them.
    grdOemFiyatModel->applyWidths(grdOemFiyat);
    // The update-date column absorbs any width left over.
    grdOemFiyat->horizontalHeader()->setStretchLastSection(true);
    yerlesim->addWidget(grdOemFiyat, 1);
}
