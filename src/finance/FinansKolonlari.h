#pragma once
#include "server/GridModel.h"
#include <QVector>

// Column definitions of the payment and document lists.
namespace FinansKolonlari {
TGridColumn kolon(const char *baslik, const char *alan, int en, const QString &bicim = QString());
QVector<TGridColumn> bekleyenEvrak();
QVector<TGridColumn> posMakbuz();
QVector<TGridColumn> babs();
QVector<TGridColumn> bankaHesaplari();
inline const QString Tutar = QStringLiteral(",0.00;-,0.00");
} // namespace FinansKolonlari
