#include "analyses/TPlasiyerSayfasi.h"

#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

const QString TPlasiyerSayfasi::PrimHesabi = QStringLiteral("Plasiyer Prim Hesabı");
const QString TPlasiyerSayfasi::SanalPosRaporu = QStringLiteral("Sanal Pos Raporu");

TPlasiyerSayfasi::TPlasiyerSayfasi(QWidget *parent) : TCalismaSayfasi("tabPlasiyer", QStringLiteral("Plasiyer"), parent)
{
    QTabWidget *t = altSayfalarOlustur(
        "pgcPlasiyer", {QStringLiteral("Plasiyer Sipariş Analiz"), QStringLiteral("Hareketsiz Stok"),
                        QStringLiteral("Fiyatı Değişen Ürünler")});
    grdPrimView = liste(t, "grdPrimView", &grdPrimModel);
    t->addTab(grdPrimView, PrimHesabi);
    for (const QString &b : {QStringLiteral("Marka Satış Analizi"), QStringLiteral("Tahsilat ve İade Analizi"),
                             QStringLiteral("Arama Sorgulama"), QStringLiteral("Tahsilat Listesi"),
                             QStringLiteral("Bölge Yaşlandırma Listesi"), QStringLiteral("Müşteri Sipariş Bakiyeleri"),
                             QStringLiteral("Takip Listesi Denetim")})
        t->addTab(hazirlaniyorSayfasi(b, t), b);
    grdPlsSanalPOSView = liste(t, "grdPlsSanalPOSView", &grdPlsSanalPOSModel);
    t->addTab(grdPlsSanalPOSView, SanalPosRaporu);
    t->addTab(hazirlaniyorSayfasi(QStringLiteral("Online Müşteri"), t), QStringLiteral("Online Müşteri"));
    yerlesim->addWidget(t, 1);
}
