#pragma once
#include "catalogue/TCalismaSayfasi.h"

class TAramaSorgulamaSayfasi;
class TGridModel;
class TTakipKontrolSayfasi;
class TMusteriSiparisBakiyeSayfasi;
class TSanalPosRaporuSayfasi;
class TTahsilatListesiSayfasi;

// The representatives' page (tabPlasiyer): their analyses, commission, collections and visits,
// regional aging, customer order balances, the watch-list control, the card-payment report and
// the online customers.
class TPlasiyerSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TPlasiyerSayfasi(QWidget *parent = nullptr);

    static const QString PrimHesabi;      // "Plasiyer Prim Hesabı"
    static const QString SanalPosRaporu;  // "Sanal Pos Raporu"
    static const QString AramaSorgulama;  // "Arama Sorgulama"
    static const QString TakipKontrol;    // "Takip Listesi Kontrol"

    TAramaSorgulamaSayfasi *tabAramaSorgulama = nullptr; // the customers' logged searches
    TTakipKontrolSayfasi *tabTakipKontrol = nullptr;     // every customer's watch list
    TMusteriSiparisBakiyeSayfasi *tabMusteriSiparisBakiye = nullptr; // "Müşteri Sipariş Bakiyeleri"
    TTahsilatListesiSayfasi *tabTahsil = nullptr;        // visits and collections
    TSanalPosRaporuSayfasi *tabPlsSanalPos = nullptr;    // card payments of the customers

    QTableView *grdPrimView = nullptr;          // the representative's commission
    TGridModel *grdPrimModel = nullptr;
    QTableView *grdPlsSanalPOSView = nullptr;   // card payments of the representative's customers
    TGridModel *grdPlsSanalPOSModel = nullptr;
};
