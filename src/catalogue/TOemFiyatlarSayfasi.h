#pragma once
#include "catalogue/TCalismaSayfasi.h"

// OEM price search (TabOemFiyatlar), shown by "Oem Fiyatlar" when the company has no OEM web page.
class TOemFiyatlarSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TOemFiyatlarSayfasi(QWidget *parent = nullptr);
};
