#pragma once
#include "basket/SepeteEkle.h"
#include "server/RecordSet.h"

#include <QString>

class QTimer;
class QWidget;
class TConnection;
class TProgramUser;

// User-facing texts of the watch list.
namespace takipMetin {
inline const QString TakipListesineEkle = QStringLiteral("Takip Listesine Ekle");
inline const QString TakibeEkle = QStringLiteral("Takibe Ekle");
inline const QString Iptal = QStringLiteral("İptal");
inline const QString Gelenler = QStringLiteral("Takip Listesi Gelenler");
inline const QString SepeteEkle = QStringLiteral("Sepete Ekle");
inline const QString Vazgec = QStringLiteral("Vazgeç");
inline const QString OnayYok = QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız...");
inline const QString Eklendi = QStringLiteral("Takip listesindeki ürünler sepete eklendi...");
inline const QString SatirSil = QStringLiteral("Satır Sil");
inline const QString SatirSilSorusu = QStringLiteral("Satır silinecek eminmisiniz...");
inline const QString Yenile = QStringLiteral("Yenile");
inline const QString ExceleAktar = QStringLiteral("Excel'e Aktar");
inline const QString StokListesi = QStringLiteral("Takip Edilecek Stok Listesi");
inline const QString KontrolSayfasi = QStringLiteral("Takip Listesi Kontrol");
inline const QString Denetle = QStringLiteral("Takip Listesi Denetle");
} // namespace takipMetin

// The timer of the check: every two hours once a user is logged in.
constexpr int TakipListesiAraligi = 7200000;

// The server's side of the watch list, one statement each.
namespace TakipListesi {
void ekle(TConnection &conn, const QString &cariKodu, const QString &stokKodu, double miktar);
// The customer's list (ap_TakipListesi).
TRecordSet liste(TConnection &conn, const QString &cariKodu);
// Watched items of the customer that can be ordered again: every state but "5YOK", "3YOL", "3SU".
TRecordSet gelenler(TConnection &conn, const QString &cariKodu);
void sil(TConnection &conn, qint64 inckeyno);
// Every customer's list (ap_TakipListesiTum).
TRecordSet tumu(TConnection &conn);
// Moves the rows whose `onay` is 1 (rows of `gelenler`; `onaylar` overrides the column when it has
// a value per row) into the basket with the basket's insert road and deletes their watch rows.
// An item already in the basket is the user's choice (mevcutSatirSecimi): its quantity added,
// the row replaced, or the row kept (then the watch row stays too). Returns how many moved.
int sepeteAktar(TConnection &conn, const TProgramUser &user, const TRecordSet &satirlar,
                const QVector<int> &onaylar = {});
// Asks what happens to the basket row an item already has: add the quantities, else replace the
// row, else keep it.
TMevcutSatir mevcutSatirSecimi(const QString &stokKodu, double sepette, double gelen);
} // namespace TakipListesi

// "Takip Listesine Ekle" of the search results: asks the quantity and writes the watch row.
// True when a row was written.
bool takipListesineEkle(TConnection &conn, const TProgramUser &user, const QString &stokKodu,
                        const QString &stokAdi, QWidget *parent = nullptr);

// The check of the timer and of "Takip Listesi Denetle": when watched items came back, the modal
// "Takip Listesi Gelenler". `tmr` (may be null) is stopped while it runs and started again only
// when the check ran through; every error is swallowed and answers false.
bool takipListesiDenetle(TConnection &conn, const TProgramUser &user, QWidget *parent = nullptr,
                         QTimer *tmr = nullptr);
