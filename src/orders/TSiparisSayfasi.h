#pragma once
#include "catalogue/TCalismaSayfasi.h"

class QPushButton;
class TConnection;
class TProgramUser;
class TSiparisBakiyeleriSayfasi;
class TSiparisTakipListesi;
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
    static const QString Onaylanmamis;      // "Onaylanmamış Siparişler"
    static const QString Onaylanmis;        // "Onaylanmış Siparişler"

    // After login: the lists load from now on, each time their tab comes up.
    void kur(TConnection &conn, const TProgramUser &user);

    TSiparisTakipListesi *tab_bekleyensiparistakibi = nullptr;
    TSiparisTakipListesi *tab_onaylanmissiparistakibi = nullptr;

    TTakipListesiSayfasi *tab_stoktakibi = nullptr;
    TSiparisBakiyeleriSayfasi *tab_SiparisBakiye = nullptr;
    QPushButton *btnSiparisIslem = nullptr; // "Sipariş İşlemleri" on the balances tab

};
