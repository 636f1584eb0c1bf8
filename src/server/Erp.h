#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

// The ERP interface: every window that writes into the ERP holds one session (TErpOturumu) for
// its lifetime. The operations are those of the ERP's own kernel; TErpArayuzu is the seam a
// platform binds (the COM kernel on Windows, the embedded ERP in companydb, the recording ERP in
// tests). Each operation answers with a status; TErpOturumu turns a failing status into
// TErpHatasi carrying the ERP's message, which the caller wraps in one of the texts below.
//
// Field names (values as QVariant; names are upper case, compared without regard to case):
//   header: FATIRS_NO (document number, read back after saving), CARI_KODU, the date fields
//           TARIH, SIPARIS_TEST, FIYATTARIHI, ODEMETARIHI, TESLIMTARIHI, KOSULTARIHI,
//           PLA_KODU (sales rep), PROJE_KODU, ACIKLAMA (order reference), ACIK1..ACIK14,
//           KOD1, KOD2 (flags), EFATURA (edition flag), TIPI.
//   line:   STHAR_GCMIK (quantity), STHAR_BF (gross price), STHAR_NF (net price), STHAR_KDV
//           (VAT rate), ISK1..ISK6 (discount rates in percent), DEPO_KODU, ACIKLAMA, PROJE_KODU,
//           SIPARIS_NO and SIPARIS_KALEM (source order number and line), LISTE_FIAT,
//           STHAR_DOVFIAT, KOSULKODU and KOSUL_ISK (the two condition fields).
//   computed line (operation 7): the line fields above as the ERP computed them, plus
//           STOK_KODU, BRUT_TUTAR, ISKONTO_TUTAR, NET_TUTAR, KDV_TUTAR, KDVLI_TUTAR (amounts
//           rounded to the cent).
//   The order transfer's "two fields from the computed line" are STHAR_NF and STHAR_DOVFIAT (the
//   computed STHAR_NF in both), its "further field times CARICARPAN" is LISTE_FIAT, its two
//   condition fields are KOSULKODU and KOSUL_ISK.

// Texts the callers wrap an ERP message in.
namespace ErpMetin {
inline constexpr const char *UyariMesaji = "Netsis Uyari Mesajı: %s";
inline constexpr const char *Hata = "Netsis Hata : ";
inline constexpr const char *GenelHata = "Hata :";
inline constexpr const char *NumaraAlinamadi = "Numara Alınamadı. Hata mesaji: %s";
inline constexpr const char *FaturaKaydedilemedi = "Fatura Kaydedilemedi. Hata mesaji: %s";
inline constexpr const char *SiparisBasilamadi = "Sipariş Basılamadı. Hata mesaji: %s";
inline constexpr const char *IrsaliyeBasilamadi = "Irsaliye Basılamadı. Hata mesaji: %s";
inline constexpr const char *AyarYok = "NetopenX ayarları bulunamıyor...";
// One of the texts with "%s" filled by the ERP's message (the others are prefixes).
QString metin(const char *kalip, const QString &mesaj);
} // namespace ErpMetin

// Document kinds of the ERP.
enum class TErpBelgeTuru : int { Irsaliye = 2, Siparis = 7 };

// The operations, for error reports and the recording ERP.
enum class TErpIslem
{
    KernelOlustur,
    SirketAc,
    YeniBelge,
    BelgeSecenegi,
    SonrakiNumara,
    BaslikYaz,
    BaslikOku,
    YeniKalem,
    KalemYaz,
    HesaplanmisKalem,
    FiyatKosullari,
    Kaydet,
    SorguAc,
    SorguAlani,
    SorguSonraki,
    SorguCalistir,
    Yazdir,
    Birak,
};
QString erpIslemAdi(TErpIslem islem);

// Status of one ERP call.
struct TErpSonuc
{
    bool basarili = true;
    QString mesaj;
    static TErpSonuc tamam() { return {}; }
    static TErpSonuc hata(const QString &mesaj) { return {false, mesaj}; }
};

class TErpHatasi : public std::runtime_error
{
public:
    TErpHatasi(TErpIslem islem, const QString &mesaj);
    TErpIslem islem() const { return m_islem; }
    // The ERP's own message, as the callers show it.
    const QString &mesaj() const { return m_mesaj; }

private:
    TErpIslem m_islem;
    QString m_mesaj;
};

// The company-open arguments that vary (the fixed ones, 0, "TEMELSET" and an empty text, are the
// binding's business).
struct TErpGiris
{
    QString sirket;     // setting AktarimSirketi
    QString kullanici;  // session TicarisetUser
    QString sifre;      // session TicarisetPassword, plain
    int subeKodu = 0;   // setting SubeKodu
};

using TErpAlanlar = QHash<QString, QVariant>; // field name (upper case) -> value

// One implementation of the ERP. Handles (document, line, query) are small numbers the
// implementation hands out; they are valid until release.
class TErpArayuzu
{
public:
    virtual ~TErpArayuzu() = default;

    virtual TErpSonuc kernelOlustur() = 0;
    virtual TErpSonuc sirketAc(const TErpGiris &giris) = 0;
    virtual TErpSonuc yeniBelge(TErpBelgeTuru tur, int &belge) = 0;
    // The document's options by position; callers set option 0 to false.
    virtual TErpSonuc belgeSecenegi(int belge, int secenek, bool deger) = 0;
    virtual TErpSonuc sonrakiNumara(int belge, const QString &seri, QString &numara) = 0;
    virtual TErpSonuc baslikYaz(int belge, const QString &alan, const QVariant &deger) = 0;
    virtual TErpSonuc baslikOku(int belge, const QString &alan, QVariant &deger) = 0;
    virtual TErpSonuc yeniKalem(int belge, const QString &stokKodu, int &kalem) = 0;
    virtual TErpSonuc kalemYaz(int belge, int kalem, const QString &alan, const QVariant &deger) = 0;
    // Line at position (from 0) with the ERP's computed values; kosullu: the accessor that
    // applies the customer's pricing conditions.
    virtual TErpSonuc hesaplanmisKalem(int belge, int sira, bool kosullu, TErpAlanlar &degerler) = 0;
    // Apply the customer's pricing conditions, or switch them off.
    virtual TErpSonuc fiyatKosullari(int belge, bool uygula) = 0;
    virtual TErpSonuc kaydet(int belge) = 0;
    // Query object: a SELECT opened on its first row, fields read as text; statements executed.
    virtual TErpSonuc sorguAc(const QString &sql, const TErpAlanlar &parametreler, int &sorgu) = 0;
    virtual TErpSonuc sorguAlani(int sorgu, const QString &alan, QString &deger) = 0;
    virtual TErpSonuc sorguSonraki(int sorgu, bool &satirVar) = 0;
    virtual TErpSonuc sorguCalistir(const QString &sql, const TErpAlanlar &parametreler) = 0;
    virtual TErpSonuc yazdir(TErpBelgeTuru tur, const QString &belgeNo, const QString &cariKodu) = 0;
    // Drops the company, closes and drops the kernel. Called once more is harmless.
    virtual TErpSonuc birak() = 0;
};

// Makes the platform's ERP for a new session (set once by the program, or by a test).
using TErpUretici = std::function<std::unique_ptr<TErpArayuzu>()>;

// One window's ERP session: kernel and company opened by ac(), released by the destructor on
// every way out (also while an exception unwinds). Every call throws TErpHatasi on a failing
// status.
class TErpOturumu
{
public:
    TErpOturumu(); // with the program's ERP (uretici())
    explicit TErpOturumu(std::unique_ptr<TErpArayuzu> erp);
    ~TErpOturumu();
    TErpOturumu(const TErpOturumu &) = delete;
    TErpOturumu &operator=(const TErpOturumu &) = delete;

    static void setUretici(TErpUretici uretici);
    static bool ureticiVar();

    // Create kernel, open company.
    void ac(const TErpGiris &giris);
    bool acik() const { return m_acik; }
    void birak();

    int yeniBelge(TErpBelgeTuru tur); // option 0 set to false, as every caller does
    QString sonrakiNumara(int belge, const QString &seri);
    void baslikYaz(int belge, const QString &alan, const QVariant &deger);
    QVariant baslikOku(int belge, const QString &alan);
    int yeniKalem(int belge, const QString &stokKodu);
    void kalemYaz(int belge, int kalem, const QString &alan, const QVariant &deger);
    TErpAlanlar hesaplanmisKalem(int belge, int sira, bool kosullu);
    void fiyatKosullari(int belge, bool uygula);
    void kaydet(int belge);
    int sorguAc(const QString &sql, const TErpAlanlar &parametreler = {});
    QString sorguAlani(int sorgu, const QString &alan);
    bool sorguSonraki(int sorgu);
    void sorguCalistir(const QString &sql, const TErpAlanlar &parametreler = {});
    void yazdir(TErpBelgeTuru tur, const QString &belgeNo, const QString &cariKodu);

    TErpArayuzu &erp() { return *m_erp; }

private:
    std::unique_ptr<TErpArayuzu> m_erp;
    bool m_acik = false;
    bool m_kernelVar = false;
};
