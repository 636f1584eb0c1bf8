#pragma once
#include "server/RecordSet.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// "Bulunamayan Aramalar": the logged searches that found nothing, or only items out of stock,
// grouped by their folded text. The log (TB_ARAMA) is read with one plain statement grouped by
// searcher and summary; folding and grouping happen here, the same on either kind of database.
namespace BulunamayanAramalar {

// Marks the search adds to its log summary after the criteria, in the summary's own form
// ("[Label]->{value} "): the text the search ran with in place of the typed one, and a search
// whose rows were all out of stock.
inline const QString DuzeltmeEtiketi = QStringLiteral("[Düzeltme]");
inline const QString StoktaYokEtiketi = QStringLiteral("[Stokta Yok]");
QString sonucEtiketleri(const QString &duzeltme, bool stoktaYok);

// Rows found, none in stock: every row was seen (no cap cut the result) and none of the state
// columns the result has says "1VAR" or "2KRT". False without a state column (nothing known).
bool stoktaYok(const TRecordSet &sonuc, qint64 toplam);

// The log rows of the days [bas, bit] that found nothing or were marked, one row per searcher
// and summary: KULLID, CARI_ISIM, KISIT1, ADET, ILK, SON.
extern const QString Sql;
std::vector<std::pair<QString, QVariant>> parametreler(const QDate &bas, const QDate &bit);

// A log summary taken apart.
struct TKisit
{
    QString metin;      // quick-search text as typed
    QString digerleri;  // the other criteria, "Tedarikçi: X, Kampanya"
    QString duzeltme;   // the text the search ran with instead, if any
    bool stoktaYok = false;
};
TKisit coz(const QString &kisit1);

// Words folded as the search folds them (upper case, Turkish letters to their base letter,
// only letters and digits), in typed order, one space between.
QString katla(const QString &metin);

// Groups by folded text (word order ignored, as the search ignores it) and the other criteria:
// METIN (folded, as most often typed), DIGER, ADET, MUSTERI (distinct searchers), ILK, SON,
// DUZELTME, STOKTA_YOK (searches whose rows were all out of stock), ANAHTAR; most searched first.
TRecordSet grupla(const TRecordSet &log);

// Who searched a group (ANAHTAR of `grupla`): KULLID, CARI_ISIM, ADET, ILK, SON; most first.
TRecordSet arayanlar(const TRecordSet &log, const QString &anahtar);

} // namespace BulunamayanAramalar
