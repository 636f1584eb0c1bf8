#include "analyses/TPlasiyerSayfasi.h"
#include "orders/SiparisBakiyeleri.h"
#include "analyses/RaporKolonlari.h"
#include "basket/TTakipKontrolSayfasi.h"
#include "catalogue/TAramaSorgulamaSayfasi.h"
#include "finance/TOdemeSayfalari.h"
#include "finance/TTahsilatListesiSayfasi.h"

#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

const QString TPlasiyerSayfasi::PrimHesabi = QStringLiteral("Plasiyer Prim Hesabı");
const QString TPlasiyerSayfasi::AramaSorgulama = QStringLiteral("Arama Sorgulama");
const QString TPlasiyerSayfasi::TakipKontrol = QStringLiteral("Takip Listesi Kontrol");
const QString TPlasiyerSayfasi::SanalPosRaporu = QStringLiteral("Sanal Pos Raporu");

TPlasiyerSayfasi::TPlasiyerSayfasi(QWidget *parent) : TCalismaSayfasi("tabPlasiyer", QStringLiteral("Plasiyer"), parent)
{
    QTabWidget *t = altSayfalarOlustur(
        "pgcPlasiyer", {QStringLiteral("Plasiyer Sipariş Analiz"), QStringLiteral("Hareketsiz Stok"),
                        QStringLiteral("Fiyatı Değişen Ürünler")});
    grdPrimView = liste(t, "grdPrimView", &grdPrimModel);
    grdPrimModel->setColumns(primKolonlari());
    grdPrimModel->applyWidths(grdPrimView);
    t->addTab(grdPrimView, PrimHesabi);
    for (const QString &b : {QStringLiteral("Marka Satış Analizi"), QStringLiteral("Tahsilat ve İade Analizi")})
        t->addTab(hazirlaniyorSayfasi(b, t), b);
    tabAramaSorgulama = new TAramaSorgulamaSayfasi(t);
    t->addTab(tabAramaSorgulama, AramaSorgulama);
    tabTahsil = new TTahsilatListesiSayfasi(t);
    t->addTab(tabTahsil, TTahsilatListesiSayfasi::Baslik);
    for (const QString &b : {QStringLiteral("Bölge Yaşlandırma Listesi")})
        t->addTab(hazirlaniyorSayfasi(b, t), b);
    tabMusteriSiparisBakiye = new TMusteriSiparisBakiyeSayfasi(t);
    t->addTab(tabMusteriSiparisBakiye, QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    tabTakipKontrol = new TTakipKontrolSayfasi(t);
    t->addTab(tabTakipKontrol, TakipKontrol);
    tabPlsSanalPos = new TSanalPosRaporuSayfasi(t);
    grdPlsSanalPOSView = tabPlsSanalPos->grdPlsSanalPOSView;
    grdPlsSanalPOSModel = tabPlsSanalPos->grdPlsSanalPOSModel;
    grdPlsSanalPOSModel->setColumns(sanalPosKolonlari());
    grdPlsSanalPOSModel->applyWidths(grdPlsSanalPOSView);
    t->addTab(tabPlsSanalPos, SanalPosRaporu);
    t->addTab(hazirlaniyorSayfasi(QStringLiteral("Online Müşteri"), t), QStringLiteral("Online Müşteri"));
    yerlesim->addWidget(t, 1);
}
