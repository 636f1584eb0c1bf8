#pragma once
#include "server/GridModel.h"
#include "server/RecordSet.h"
#include <QString>

class TConnection;

// Statements and columns of the two stock-movement windows.
namespace StokHareket {

// Years and their movement sources, newest first (SIRKET, YIL).
TRecordSet yillar(TConnection &conn);
// A movement source from the year table goes after FROM: only a plain or dotted name is taken;
// anything else throws TDbError.
QString kaynakAdi(const QString &sirket);
// A code for LIKE that matches only itself: '[', '%' and '_' are written as one-character
// classes, which the server and the embedded LIKE read alike.
QString likeSabit(const QString &kod);

// The customer-based statement over a year's source.
QString cariHareketSql(const QString &sirket);
// The customer's movements of the item (type "N" left out); adds STHAR_SATISK1.
TRecordSet cariHareketleri(TConnection &conn, const QString &sirket, const QString &stokKodu, const QString &cariKodu);
QVector<TGridColumn> cariKolonlari(bool dovizGizli);

// All movements of the item in the branch (ap_GetStokHareket).
TRecordSet tumHareketler(TConnection &conn, const QString &stokKodu, int subeKodu, const QString &sirket);
QVector<TGridColumn> tumKolonlar();
// Row colours: incoming light red, everything else light green.
QColor satirRengi(const QString &gcKod);

} // namespace StokHareket
