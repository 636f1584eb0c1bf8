#include "catalogue/TKatalogSayfasi.h"

#include <QHBoxLayout>

TKatalogSayfasi::TKatalogSayfasi(QWidget *parent) : TCalismaSayfasi("tabKatalog", QStringLiteral("Kataloglar"), parent)
{
    auto *govde = new QHBoxLayout;
    auto *liste = hazirlaniyorSayfasi(QStringLiteral("Katalog Listesi"), this);
    liste->setObjectName(QStringLiteral("pnlKatalogListesi"));
    liste->setFixedWidth(280);
    govde->addWidget(liste);
    govde->addWidget(hazirlaniyorSayfasi(QStringLiteral("Katalog Görüntüleyici"), this), 1);
    yerlesim->addLayout(govde, 1);
}

void TKatalogSayfasi::listeYukle() {}
