#pragma once
#include "server/GridModel.h"
#include <QVector>

// Columns of the commission grids (representatives' and office users' pages) and of the
// card-payment report.
QVector<TGridColumn> primKolonlari();
QVector<TGridColumn> sanalPosKolonlari();

// Columns of the product lists (today's arrivals, best sellers, idle stock, price-changed):
// picture, code, name, maker's code, the list's own column, brand, vehicle, list price; the
// price-changed list shows the previous price before the list price. Today's arrivals read the
// maker's code as uretici_kodu.
QVector<TGridColumn> urunKolonlari(const QString &ozelAlan, const QString &ozelBaslik, bool oncekiFiyat = false,
                                   const QString &ureticiAlani = QStringLiteral("URETICI_KODU"));
// The brand analyses: brand and amount with the footer sum.
QVector<TGridColumn> markaKolonlari();
