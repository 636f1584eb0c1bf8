#include "catalogue/TOemFiyatlarSayfasi.h"

#include <QVBoxLayout>

TOemFiyatlarSayfasi::TOemFiyatlarSayfasi(QWidget *parent)
    : TCalismaSayfasi("TabOemFiyatlar", QStringLiteral("Oem Fiyatlar"), parent)
{
    yerlesim->addWidget(hazirlaniyorSayfasi(QStringLiteral("OEM Fiyat Arama"), this), 1);
}
