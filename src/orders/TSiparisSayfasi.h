#pragma once
#include "catalogue/TCalismaSayfasi.h"

class QPushButton;
class TTakipListesiSayfasi;

// The orders page (tabSiparis): the customer's waiting and approved orders, the watch list and
// the order balances.
class TSiparisSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TSiparisSayfasi(QWidget *parent = nullptr);

    static const QString SiparisBakiyeleri; // "Sipariş Bakiyeleri"
    static const QString TakipListesi;      // "Takip Edilecek Stok Listesi"

    TTakipListesiSayfasi *tab_stoktakibi = nullptr;
    QPushButton *btnSiparisIslem = nullptr; // "Sipariş İşlemleri" on the balances tab

};
