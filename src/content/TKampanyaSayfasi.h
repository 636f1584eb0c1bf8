#pragma once
#include "catalogue/TCalismaSayfasi.h"

class QPushButton;

// The campaign page (tabKampanya), reached only through the hidden "Kampanya" button:
// "Dosyalar" with a "Sayfayı Yenile" button that does nothing.
class TKampanyaSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TKampanyaSayfasi(QWidget *parent = nullptr);

    QPushButton *btnYenile = nullptr;
};
