#include "orders/TSiparisSayfasi.h"
#include "basket/TTakipListesiSayfasi.h"

#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

const QString TSiparisSayfasi::SiparisBakiyeleri = QStringLiteral("Sipariş Bakiyeleri");
const QString TSiparisSayfasi::TakipListesi = QStringLiteral("Takip Edilecek Stok Listesi");

TSiparisSayfasi::TSiparisSayfasi(QWidget *parent) : TCalismaSayfasi("tabSiparis", QStringLiteral("Siparişler"), parent)
{
    QTabWidget *t = altSayfalarOlustur(
        "pgcSiparis", {QStringLiteral("Onaylanmamış Siparişler"), QStringLiteral("Onaylanmış Siparişler")});
    tab_stoktakibi = new TTakipListesiSayfasi(t);
    t->addTab(tab_stoktakibi, TakipListesi);
    QWidget *bakiyeler = hazirlaniyorSayfasi(SiparisBakiyeleri, t);
    // The balances' request dialog; representatives only (the main window shows it).
    btnSiparisIslem = new QPushButton(QStringLiteral("Sipariş İşlemleri"), bakiyeler);
    btnSiparisIslem->setObjectName(QStringLiteral("btnSiparisIslem"));
    btnSiparisIslem->setEnabled(false);
    btnSiparisIslem->hide();
    bakiyeler->layout()->addWidget(btnSiparisIslem);
    bakiyeler->layout()->setAlignment(btnSiparisIslem, Qt::AlignHCenter);
    t->addTab(bakiyeler, SiparisBakiyeleri);
    yerlesim->addWidget(t, 1);
}
