#pragma once
#include "catalogue/TCalismaSayfasi.h"

class TGridModel;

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

    QTableView *grdPrimView = nullptr;          // the representative's commission
    TGridModel *grdPrimModel = nullptr;
    QTableView *grdPlsSanalPOSView = nullptr;   // card payments of the representative's customers
    TGridModel *grdPlsSanalPOSModel = nullptr;
};
