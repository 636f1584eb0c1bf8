#pragma once
#include <QString>

class QWidget;
class TAramaSayfasi;
class TConnection;
class TProgramUser;
class TProperties;

// The product-information windows of the catalogue, opened for one stock.
namespace UrunBilgisi {

// "Cari Bazda Stok Hareket" (cariBazda) or "Stok Hareket" for the session; the company profile
// "Nexlo" hides the currency columns of the customer-based list.
void stokHareketAc(TConnection &conn, const TProgramUser &user, const TProperties &ayarlar, const QString &profil,
                   const QString &stokKodu, const QString &stokAdi, bool cariBazda, QWidget *parent = nullptr);

// Fills the search page's hooks for pictures, complements and stock movements.
void kancalariKur(TAramaSayfasi &sayfa, TConnection &conn, const TProgramUser &user, const TProperties &ayarlar);

} // namespace UrunBilgisi
