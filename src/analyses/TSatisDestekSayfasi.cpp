#include "analyses/TSatisDestekSayfasi.h"
#include "analyses/RaporKolonlari.h"
#include "analyses/TSiparisOnaySayfasi.h"
#include "orders/TSiparisBakiyeIslemSayfasi.h"
#include "catalogue/TIslemlerSayfasi.h"
#include "finance/TOdemeSayfalari.h"
#include "server/Query.h"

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
    QTabWidget *t = altSayfalarOlustur("pgcSatisDestek", {});
    tabSiparisOnay = new TSiparisOnaySayfasi(t);
    t->addTab(tabSiparisOnay, SiparisOnay);
    tabSiparisBakiyeIslem = new TSiparisBakiyeIslemSayfasi(t);
    t->addTab(tabSiparisBakiyeIslem, QStringLiteral("Sipariş Bakiye İşlemleri"));
    for (const QString &b : {QStringLiteral("Sevke Hazır"), QStringLiteral("Sevk Edilemeyen")})
        t->addTab(hazirlaniyorSayfasi(b, t), b);

    auto *prim = new QWidget(t);
    auto *pl = new QVBoxLayout(prim);
    cmbPlsPrim = plasiyerSecimi(prim, "cmbPlsPrim");
    grdPlsPrimView = liste(prim, "grdPlsPrimView", &grdPlsPrimModel);
    grdPlsPrimModel->setColumns(primKolonlari());
    grdPlsPrimModel->applyWidths(grdPlsPrimView);
    pl->addWidget(grdPlsPrimView, 1);
    t->addTab(prim, TumPlasiyerPrim);

    t->addTab(hazirlaniyorSayfasi(QStringLiteral("Kritik Stok Raporu"), t), QStringLiteral("Kritik Stok Raporu"));

    QWidget *marka = hazirlaniyorSayfasi(MarkaSatis, t);
    cmbPlasiyer = plasiyerSecimi(marka, "cmbPlasiyer");
    t->addTab(marka, MarkaSatis);

    tabBABS = new TBabsSayfasi(true, t);
    t->addTab(tabBABS, QStringLiteral("BA - BS"));
    // "İşlemler": the order windows above the catalogue's maintenance windows.
    auto *islemler = new QWidget(t);
    auto *islemYerlesimi = new QVBoxLayout(islemler);
    islemYerlesimi->setContentsMargins(0, 0, 0, 0);
    tabSiparisIslemleri = new TSiparisIslemleriSayfasi(islemler);
    tabIslemler = new TIslemlerSayfasi(islemler);
    islemYerlesimi->addWidget(tabSiparisIslemleri);
    islemYerlesimi->addWidget(tabIslemler, 1);
    t->addTab(islemler, QStringLiteral("İşlemler"));
    yerlesim->addWidget(t, 1);
}

void TSatisDestekSayfasi::plasiyerleriDoldur(TConnection &conn)
{
    const TRecordSet rs = openQuery(
        conn, QStringLiteral("SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE ISNULL(PLASIYER_KODU,'') <> '' "
                             "GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"));
    if (rs.isEmpty())
        return;
    for (QComboBox *cmb : {cmbPlsPrim, cmbPlasiyer}) {
        cmb->clear();
        for (int i = 0; i < rs.recordCount(); ++i)
            cmb->addItem(rs.cell(i, 1).toString(), rs.cell(i, 0));
        cmb->setCurrentIndex(-1);
    }
}
