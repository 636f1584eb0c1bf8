#pragma once
#include "basket/SepeteEkle.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;
class TConnection;
class TProgramUser;

// Reorder from the order history: lines of an earlier order go into the basket through the
// basket's one insert road, at today's price and conditions. What cannot go in as it was is shown
// with its reason before anything is written.
namespace TekrarSiparis {

namespace metin {
inline const QString Baslik = QStringLiteral("Tekrar Sipariş");
inline const QString SepeteEkle = QStringLiteral("Sepete Ekle");
inline const QString Vazgec = QStringLiteral("Vazgeç");
inline const QString SatirYok = QStringLiteral("Tekrar sipariş için önce bir sipariş ya da satır seçiniz.");
inline const QString SecimYok = QStringLiteral("Sepete eklenecek satır seçilmedi; sepet değiştirilmedi.");
inline const QString Bulunamadi = QStringLiteral("Ürün artık listede yok");
inline const QString Fiyatsiz = QStringLiteral("Ürün satışa kapalı (fiyatı sıfır)");
// The choices for an item already in the basket, in the order of TMevcutSatir.
inline const QString Topla = QStringLiteral("Miktarı sepettekine ekle");
inline const QString Koru = QStringLiteral("Sepetteki kalsın");
inline const QString Degistir = QStringLiteral("Sepettekini bu miktarla değiştir");
} // namespace metin

// One line of the earlier order.
struct TKaynakSatir
{
    QString stokKodu;
    double miktar = 0;
    double netFiyat = 0; // the price it was ordered at, shown beside today's
};

// One line as it would go into the basket today.
struct TPlanSatiri
{
    QString stokKodu; // today's card code when the item was found, the order's otherwise
    QString stokAdi;
    QString stokDurum;
    double eskiMiktar = 0;
    double miktar = 0; // after the minimum rule
    double eskiNetFiyat = 0;
    double netFiyat = 0; // today's, for this customer
    int minSiparis = 0;
    bool bulunamadi = false; // no card (or no price row) any more
    bool fiyatsiz = false;   // list price 0: the add-to-basket road refuses it
    double sepette = 0;      // quantity of the basket row the item already has
    bool sepetteVar = false;
    QString sepetteKayitId;

    bool ekle = true; // the user's tick
    TMevcutSatir secim = TMevcutSatir::Topla;

    bool eklenebilir() const { return !bulunamadi && !fiyatsiz; }
    bool stokYok() const; // the stock state says it cannot be delivered now
    bool miktarArtti() const { return eklenebilir() && miktar != eskiMiktar; }
    // Something about the line the user must see before it goes in.
    bool dikkat() const { return !eklenebilir() || stokYok() || miktarArtti() || sepetteVar; }
    // The reasons, one per line of text.
    QStringList nedenler() const;
};

// Today's state of the lines for the session customer: two statements (cards with prices, the
// basket) whatever the number of lines. Lines of the same item are merged (quantities added).
QVector<TPlanSatiri> planla(TConnection &conn, const TProgramUser &user, const QVector<TKaynakSatir> &satirlar);

// What the insert road did with the ticked lines.
struct TSonuc
{
    int eklendi = 0;
    int toplandi = 0;
    int korundu = 0;
    int degistirildi = 0;
    // Items found in the basket at writing that were not there when the plan was made: kept.
    QStringList arayaGiren;
    int toplam() const { return eklendi + toplandi + degistirildi; }
};

// Writes the ticked, orderable lines in one transaction through sepetSatiriEkle. A line planned
// as new whose item another terminal put into the basket meanwhile keeps that row (never
// changed silently); a line planned on a basket row takes the user's choice.
TSonuc uygula(TConnection &conn, const TProgramUser &user, const QVector<TPlanSatiri> &plan);

// The user's report of a result.
QString sonucMetni(const TSonuc &s);

// The whole road from an order list: plan, the review window when any line needs the user's eye,
// write, report. `baslik` names the source in the window ("Sipariş 123"). True when the basket
// changed.
bool tekrarSiparis(TConnection &conn, const TProgramUser &user, const QVector<TKaynakSatir> &satirlar,
                   const QString &baslik, QWidget *parent = nullptr);

} // namespace TekrarSiparis
