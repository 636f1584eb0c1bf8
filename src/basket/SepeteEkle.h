#pragma once
#include "server/KolonGenislikleri.h"
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TAyar;
class TConnection;
class TProgramUser;
class TProperties;
class TStok;

// User-facing texts of the add-to-basket road.
namespace ekleMetin {
inline const QString FiyatSifir =
    QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.");
inline const QString MinimumKat = QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");
inline const QString SiparisEkle = QStringLiteral("Sipariş Ekle");
inline const QString SepeteUrunEkleme = QStringLiteral("Sepete Ürün Ekleme");
inline const QString SiparisiGuncelle = QStringLiteral("Siparişi Güncelle");
inline const QString SepeteEkle = QStringLiteral("Sepete Ekle");
inline const QString SepetiGuncelle = QStringLiteral("Sepeti Güncelle");
inline const QString Iptal = QStringLiteral("İptal");
inline const QString Liste = QStringLiteral("liste");
inline const QString Sepet = QStringLiteral("sepet");
inline const QString MiktarGecersiz =
    QStringLiteral("Miktar sıfırdan büyük bir tam sayı olmalıdır (örneğin 5 ya da 1.000). Ondalık, eksi ya da üslü sayı "
                   "girilemez.");
inline const QString SatirEklenmis =
    QStringLiteral("Bu ürün bu arada başka bir ekranda sepete eklenmiş; sepetteki satır değiştirilmedi. Sepet yeniden "
                   "yüklenecek, miktarı oradan güncelleyebilirsiniz.");
inline const QString SatirDegisti =
    QStringLiteral("Bu ürünün sepet satırı başka bir ekranda siparişe gönderilmiş ya da silinmiş; değişiklik kaydedilmedi. "
                   "Sepet yeniden yüklenecek.");

// "Bu stok daha önce sipariş geçilmiş ve bakiyede <n> adet bulunmakta. Tekrar ..."
QString acikSiparisSorusu(double kalan);
// "Bu ürün <kayit_id> kullanıcı tarafından <miktar> adet eklenmiş değiştirmek üzeresiniz.."
QString mevcutSatirUyarisi(const QString &kayitId, double miktar);
// "En Fazla Yapabileceğiniz iskonto <n> dır."
QString iskontoSiniri(int iskontoKisit);
// "Ürünün Kolisi <n> <birim> Koliye tamamlamak istermisiniz.."
QString koliSorusu(int koliAdedi, const QString &birim);
} // namespace ekleMetin

// One basket row as the insert and update statements bind it.
struct TSepetSatiri
{
    QString cariKodu;
    QString stokKodu;
    double miktar = 0;
    QString plasiyermi;
    QString plasiyerKodu;
    int terminalNo = 0;
    double cepIsk = 0;
    QString kayitId;
    QString spNot;
};

// A row of the session: customer, writer and terminal from the user; kayit_id is the
// representative code for a representative, the customer code for a dealer.
TSepetSatiri sepetSatiri(const TProgramUser &user, const QString &stokKodu, double miktar, double cepIsk = 0,
                         const QString &spNot = QString());

// The note of a basket row holds this many characters.
constexpr int SatirNotUzunlugu = KolonGenisligi::SepetNotu.genislik;

// What to do with the basket row an item already has: the user's choice, never a silent one.
enum class TMevcutSatir
{
    Topla,    // add the quantities; the row keeps its note, extra discount and writer
    Koru,     // leave the row as it is
    Degistir, // the new values replace the row's
};
// What the insert road did.
enum class TSepetSonucu
{
    Eklendi,      // a new row
    Toplandi,     // the quantity went onto the existing row
    Korundu,      // the existing row was left as it was
    Degistirildi, // the existing row took the new values
};

// The basket's one insert road; the watch list, the equivalents and the add-to-basket dialog
// write through it. A customer has at most one row per item: when the item is already in the
// basket (another terminal may have added it a moment ago) `mevcut` says what happens to that
// row, and the answer tells the caller, who tells the user. One transaction; plain T-SQL.
TSepetSonucu sepetSatiriEkle(TConnection &conn, const TSepetSatiri &satir, TMevcutSatir mevcut);
// The basket's update statement for the row with this inckeyno (the customer and stock stay).
// False when no row was hit: the row went into an order or was deleted meanwhile.
bool sepetSatiriGuncelle(TConnection &conn, int inckeyno, const TSepetSatiri &satir);

// The customer's basket row for a stock code (the first one when there are several).
struct TSepetKaydi
{
    bool bulundu = false;
    int inckeyno = 0;
    double miktar = 0;
    double cepIsk = 0;
    QString kayitId;
    QString spNot;
};
TSepetKaydi sepetKaydiBul(TConnection &conn, const QString &cariKodu, const QString &stokKodu);

// The open-order statement: the ERP's undelivered order lines of the customer for one item. The
// customer code is written into the text as a quoted literal; the stock code is bound.
QString acikSiparisSql(const QString &cariKodu);
// Remaining open-order quantity of the item for the customer; 0 when there is none.
double SiparisKontrol(TConnection &conn, const QString &stokKodu, const QString &sCariKod);

// Quantity, case and discount rules of the dialog, without a window.
namespace MiktarKurallari {
// The quantity must be a whole multiple of the minimum. A minimum of 0 or less sets no rule.
bool minimumKati(double miktar, int minSiparis);
// The case question is due: 2 or more per case, not exactly one case, not a whole number of
// cases, and at least half a case.
bool koliSorusuGerekli(double miktar, int koliAdedi);
// The quantity filled up to whole cases.
double koliyeTamamla(double miktar, int koliAdedi);
// The smallest whole quantity from `miktar` up that the minimum rule accepts (a multiple of the
// minimum, so never below it). A minimum of 0 or less only rounds up to whole units.
double minimumaTamamla(double miktar, int minSiparis);
// Two decimals, ties to the even digit (the discount rate).
double yuvarla2(double deger);
// The typed quantity: a whole number of units, digits with or without the locale's thousands
// separators. Empty text is 0. nullopt for anything else (a decimal, a sign, an exponent,
// letters, more than 99.999.999).
std::optional<int> miktarOku(const QString &metin);
// Target price from an extra discount and back, both rounded to two decimals. A net price of 0
// gives no discount to derive: the current one is kept.
double iskontodanFiyat(double iskonto, double netFiyat);
double fiyattanIskonto(double fiyat, double netFiyat, double mevcutIskonto);
} // namespace MiktarKurallari

// What the entry operation works with: the session's connection and objects, and two views of
// the main window it cannot see itself.
struct TSepetBaglami
{
    TConnection *conn = nullptr;
    const TProgramUser *user = nullptr;
    const TProperties *ayarlar = nullptr;
    const TAyar *ayar = nullptr;
    TStok *stok = nullptr;
    // Whether a price column of the search grid is shown: "LISTE_FIAT", "netmaliyet",
    // "KDVNETMALIYET". Empty: all shown.
    std::function<bool(const QString &alan)> kolonGorunur;
    // The picture button: stock code and name.
    std::function<void(const QString &stokKodu, const QString &stokAdi)> resimIstendi;
};

// The add-to-basket entry: prices the item for the session customer, asks about an open order,
// refuses an item without a price, then runs the dialog. True when a basket row was written.
// gonderimYeri is "liste" (a product list) or "sepet" (the basket page).
bool sepeteEkle(const TSepetBaglami &baglam, const QString &stokKodu, const QString &gonderimYeri,
                QWidget *parent = nullptr);
