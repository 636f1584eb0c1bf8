#pragma once
#include "server/GridModel.h"
#include <QVector>

// Columns of the commission grids (representatives' and office users' pages) and of the
// card-payment report.
QVector<TGridColumn> primKolonlari();
QVector<TGridColumn> sanalPosKolonlari();
