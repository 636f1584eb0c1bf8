#pragma once
#include "server/KolonGenislikleri.h"
#include <QString>
#include <functional>

class TConnection;
class TProgramUser;
class TProperties;

// Texts of the basket page and of the order send, used by the page, the dialog and their tests.
namespace SepetMetin {
inline const QString SepetSilinsinMi = QStringLiteral("Sepet silinecektir,Eminmisiniz?");
inline const QString SatirSilinsinMi = QStringLiteral("Satır silinecek eminmisiniz...");
inline const QString YetkiYok =
    QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..");
inline const QString IsaretYok = QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");
inline const QString Kaydedildi = QStringLiteral("Sipariş Başarıyla Kaydedildi");
inline const QString Kaydedilemedi = QStringLiteral("Sipariş Kaydedilemedi");
inline const QString SevkSeciniz = QStringLiteral("Lüften Sevk Şeklini seçiniz...");
inline const QString TumunuSec = QStringLiteral("Tümünü Seç");
inline const QString TumunuBosalt = QStringLiteral("Tümünü Boşalt");
inline const QString SatirYok =
    QStringLiteral("Sepet satırı başka bir ekranda siparişe gönderilmiş ya da silinmiş. Sepet yeniden yüklendi.");
inline const QString StokKartiYok = QStringLiteral("Stok kartı bulunamadı");
} // namespace SepetMetin

// The order note holds this many characters (UTF-16 units, as the column counts them).
constexpr int SiparisNotUzunlugu = KolonGenisligi::SiparisNotu.genislik;

// What the shipping dialog gave back.
struct TSevkSecimi
{
    QString sevkFirma; // displayed text of the chosen shipping method
    QString sevkTipi;  // "BVAR" / "BYOK"; empty when the company does not track balances
};

// "Sipariş Gönder": the checks on rights, limits and locks, the shipping question and the call
// that writes the order. Holds no state of its own between two sends.
class TSiparisGonder
{
public:
    TSiparisGonder(TConnection &conn, TProgramUser &user, const TProperties &ayarlar);

    // The statement that saves the order from the ticked basket rows.
    static const QString KaydetSql;

    // Reloads the session's customer first, so that rights, limits and locks are current.
    // Empty: the customer is read again from the server here.
    std::function<void()> musteriYenile;
    // Writes an approval tick that is still being edited (empty: nothing is pending).
    std::function<void()> duzenlemeyiKaydet;
    // Overdue-debt warning; only informs (empty: none).
    std::function<void()> vadeUyarisi;
    // The basket's current "Genel Toplam".
    std::function<double()> genelToplam;
    // Shipping dialog: true when confirmed, with the choice filled in.
    std::function<bool(TSevkSecimi &)> sevkSor;

    enum class Sonuc { Durduruldu, Kaydedildi, Kaydedilemedi };

    // Runs the send. listeDolu: the basket list is open and has rows; tumu: "Tüm Sepet" is
    // shown; siparisNot: the order note. Messages are shown here; the caller clears the note
    // and reopens the basket on Kaydedildi.
    Sonuc gonder(bool listeDolu, bool tumu, const QString &siparisNot);

    // The free-shipping answer of the last send (NAKLIYE).
    bool nakliye() const { return m_nakliye; }

private:
    TConnection &m_conn;
    TProgramUser &m_user;
    const TProperties &m_ayarlar;
    bool m_nakliye = false;

    // The total as the box shows it: to the cent.
    double toplam() const;
};
