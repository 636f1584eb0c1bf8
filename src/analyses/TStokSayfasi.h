#pragma once
#include "catalogue/TCalismaSayfasi.h"

// The stock page (tabStok): today's arrivals, best sellers and the customer's brand analysis.
class TStokSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TStokSayfasi(QWidget *parent = nullptr);

    static const QString BugunGiren;  // "Bugün Giren Ürünler"
    static const QString EnCokSatan;  // "En Çok Satan Ürünler"
};
