#pragma once
#include "server/RecordSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class TConnection;

// Rules and statements of the visits and collections (TfrmTahsilat, "Tahsilat Listesi").
namespace Tahsilat {

// The collection kinds in the order of the drop-down list.
const QStringList &sekiller();
// "Çek" and "Senet" carry a due date of their own; every other kind is due today.
bool vadeGirilir(int sekil);

// Status bar of the window's collection list.
struct TOzet
{
    int adet = 0;
    double toplam = 0;
    // Empty when the amounts add up to zero: the weighted average has no value then.
    std::optional<QDate> ortalamaVade;
};
// Nearest whole number, a tie going to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
qint64 cifteYuvarla(double x);
// Count, total (summed in whole cents) and average due date of TL_MIKTAR / TL_VADE rows.
TOzet ozet(const TRecordSet &tahsilatlar, const QDate &bugun);
// "Toplam" as plain decimal text: no grouping, the locale's decimal sign, no trailing zeros.
QString toplamMetni(double toplam);

// Statements of the window (named parameters, as the server runs them).
TRecordSet ziyaretAc(TConnection &conn, const QString &cariKod, const QDate &gun);
TRecordSet tahsilatlariAc(TConnection &conn, const QString &cariKod, const QDate &gun);
void tahsilatKaydet(TConnection &conn, const QString &cariKod, const QDate &tarih, const QString &sekil,
                    const QDate &vade, double miktar, const QString &not_, const QString &kaydeden);
void tahsilatSil(TConnection &conn, qint64 incKeyNo);

struct TZiyaret
{
    QString cariKod;
    QDate tarih;
    QDateTime giris;
    QDateTime cikis;
    QString notlar;
};
// Writes a new visit unless one exists for the customer and day (another window saved it first);
// then that one keeps its arrival and takes this departure and, when given, these notes.
// True when this call created the row.
bool yeniZiyaretKaydet(TConnection &conn, const TZiyaret &z);
// Departure and notes of an existing visit.
void ziyaretGuncelle(TConnection &conn, const TZiyaret &z);
// BAKIYE of the customer in VW_CARIBAKIYE; nullopt without a row.
std::optional<double> bakiye(TConnection &conn, const QString &cariKod);

// "EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT"; an empty rep code goes out as NULL.
TRecordSet ziyaretListesi(TConnection &conn, const QString &plasiyerKodu, const QDate &bas, const QDate &bit);

} // namespace Tahsilat
