#include "analyses/TSatisDestekSayfasi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

const QString TSatisDestekSayfasi::SiparisOnay = QStringLiteral("Sipariş Onay");
const QString TSatisDestekSayfasi::TumPlasiyerPrim = QStringLiteral("Tüm Plasiyer Prim Hesabı");
const QString TSatisDestekSayfasi::MarkaSatis = QStringLiteral("Marka Satiş Analizi");

namespace {

// A representative picker above a page: "Plasiyer Kodu" and the list.
QComboBox *plasiyerSecimi(QWidget *sayfa, const char *ad)
{
    auto *cmb = new QComboBox(sayfa);
    cmb->setObjectName(QString::fromLatin1(ad));
    cmb->setMinimumWidth(160);
    auto *satir = new QHBoxLayout;
    satir->addWidget(new QLabel(QStringLiteral("Plasiyer Kodu"), sayfa));
    satir->addWidget(cmb);
    satir->addStretch();
    if (auto *l = qobject_cast<QVBoxLayout *>(sayfa->layout()))
        l->insertLayout(0, satir);
    return cmb;
}

} // namespace

TSatisDestekSayfasi::TSatisDestekSayfasi(QWidget *parent)
    : TCalismaSayfasi("tabSatisDestek", QStringLiteral("Satış Destek"), parent)
{
    QTabWidget *t = altSayfalarOlustur("pgcSatisDestek", {SiparisOnay, QStringLiteral("Sipariş Bakiye İşlemleri"),
                                                          QStringLiteral("Sevke Hazır"), QStringLiteral("Sevk Edilemeyen")});

    auto *prim = new QWidget(t);
    auto *pl = new QVBoxLayout(prim);
    cmbPlsPrim = plasiyerSecimi(prim, "cmbPlsPrim");
    grdPlsPrimView = liste(prim, "grdPlsPrimView", &grdPlsPrimModel);
    pl->addWidget(grdPlsPrimView, 1);
    t->addTab(prim, TumPlasiyerPrim);

    t->addTab(hazirlaniyorSayfasi(QStringLiteral("Kritik Stok Raporu"), t), QStringLiteral("Kritik Stok Raporu"));

    QWidget *marka = hazirlaniyorSayfasi(MarkaSatis, t);
    cmbPlasiyer = plasiyerSecimi(marka, "cmbPlasiyer");
    t->addTab(marka, MarkaSatis);

    for (const QString &b : {QStringLiteral("BA - BS"), QStringLiteral("İşlemler")})
        t->addTab(hazirlaniyorSayfasi(b, t), b);
    yerlesim->addWidget(t, 1);
}
