#include "orders/TSiparisSayfasi.h"
#include "basket/TTakipListesiSayfasi.h"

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
    t->addTab(hazirlaniyorSayfasi(SiparisBakiyeleri, t), SiparisBakiyeleri);
    yerlesim->addWidget(t, 1);
}
