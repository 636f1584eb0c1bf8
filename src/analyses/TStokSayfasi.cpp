#include "analyses/TStokSayfasi.h"

#include <QTabWidget>
#include <QVBoxLayout>

const QString TStokSayfasi::BugunGiren = QStringLiteral("Bugün Giren Ürünler");
const QString TStokSayfasi::EnCokSatan = QStringLiteral("En Çok Satan Ürünler");

TStokSayfasi::TStokSayfasi(QWidget *parent) : TCalismaSayfasi("tabStok", QStringLiteral("Stok"), parent)
{
    yerlesim->addWidget(
        altSayfalarOlustur("pgcStok", {BugunGiren, EnCokSatan, QStringLiteral("Marka Satış Analizi")}), 1);
}
