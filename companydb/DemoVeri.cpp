// Deterministic demo company: settings, catalogue, customers, representatives, rights.
//
// Demo logins (every password is stored as its digest only):
//   dealer login    customer "120.01.001", terminal 1, password "1234"
//                   same customer, terminal 2, password "xwv" (the initial password: the
//                   password change is compulsory; this terminal may not send orders)
//                   every other customer: terminal 1, password "1234"
//   representative  "P01" (field representative, kind 1), password "1234"; also P02, P03, ...
//   office user     "OFIS" (sales support, kind 2), password "1234"
//   kinds 3 and 4   "B01" and "B02", password "1234", kept with their customer account
//                   (SIFRE1 of TB_PLASIYER.CARI_KOD, the second customer and the first customer
//                   of the second region)
//
// The content depends only on the item count and on today's date (Saat::bugun()): dates are
// counted back from today. Every part of the company draws from its own generator stream, so
// the catalogue does not change when the customer list does.

#include "companydb/DemoVeriKatalog.h"
#include "companydb/AramaMotoru.h"
#include "companydb/CompanyDb.h"
#include "companydb/DemoVeriCari.h"
#include "companydb/DemoVeriAnaliz.h"
#include "companydb/DemoVeriMesaj.h"
#include "companydb/DemoVeriSevk.h"
#include "companydb/DemoVeriSayfa.h"
#include "companydb/DemoVeriTablolar.h"
#include "companydb/DemoVeriTahsilat.h"
#include "companydb/GomuluErp.h"
#include "server/DbError.h"
#include "server/Saat.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDate>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace DemoVeri;

// Base seed that every generator stream starts from. TRastgele adds the stream number, scaled, to
// it, so the same stream number gives the same sequence on every run.
constexpr std::uint64_t TohumTemel = 0x56454C554E4F5231ull;

// Uniform draws built on the engine's raw output: the standard distributions differ between
// standard libraries, the engine's output does not.
class TRastgele
{
public:
    // The seed is the base plus the stream number times a fixed 64-bit multiplier, wrapping modulo
    // 2^64. Streams 1 to 5 (catalogue, customers, representatives, conditions, representative
    // cards) therefore start from different engine states. The standard fixes mt19937_64's output,
    // so a given stream yields identical values on every platform.
    explicit TRastgele(std::uint64_t akis) : m_gen(TohumTemel + akis * 0x9E3779B97F4A7C15ull) {}

    // lo..hi, both included.
    int aralik(int lo, int hi)
    {
        // The width hi - lo + 1 is computed in 64 bits, so a wide int range cannot overflow before
        // the modulo. Example: lo 0, hi 9 takes the raw output modulo 10, giving 0..9. The range
        // must not be empty.
        return lo + int(m_gen() % std::uint64_t(std::int64_t(hi) - lo + 1));
    }
    // Same draw for 64-bit bounds; the catalogue uses it to place a family number inside its slot.
    std::int64_t aralik64(std::int64_t lo, std::int64_t hi)
    {
        return lo + std::int64_t(m_gen() % std::uint64_t(hi - lo + 1));
    }
    // Keeps the top 53 bits of the raw output and scales them by 2^-53. The result lies in [0, 1),
    // and every value is an exact double.
    double birim() { return double(m_gen() >> 11) * 0x1.0p-53; }
    // Value in [lo, hi). For example, 0.92..1.08 gives the ±8% price noise.
    double aralikD(double lo, double hi) { return lo + (hi - lo) * birim(); }
    // True with probability p. Because birim() is below 1, p = 0 is never true and p >= 1 is
    // always true.
    bool olasilik(double p) { return birim() < p; }
    template <class T>
    const T &sec(const std::vector<T> &v)
    {
        // Uniform pick of one element. The vector must not be empty, or the range 0..-1 is
        // invalid.
        return v[std::size_t(aralik(0, int(v.size()) - 1))];
    }
    // Index drawn with the given weights.
    template <class F>
    int agirlikli(int adet, F agirlik)
    {
        // Sums all weights first, then draws r in [0, total-1] and subtracts the weights in order
        // until r goes negative. Example: weights 35,30,20,15 give a total of 100. With r = 40,
        // 40-35 = 5, then 5-30 < 0, so index 1. A weight of 0 is never chosen.
        int toplam = 0;
        for (int i = 0; i < adet; ++i)
            toplam += agirlik(i);
        int r = aralik(0, toplam - 1);
        for (int i = 0; i < adet; ++i) {
            r -= agirlik(i);
            if (r < 0)
                return i;
        }
        return adet - 1;
    }

private:
    // Every draw of the class comes from this engine's raw 64-bit output, never from a standard
    // distribution.
    std::mt19937_64 m_gen;
};

// Builds the error from a fixed step text, the statement being run and SQLite's latest message for
// the connection. It never returns, so callers can treat a failing call as the end of the path.
[[noreturn]] void hata(sqlite3 *db, const char *sql)
{
    throw TDbError(QStringLiteral("Demo verileri yazılıyor"), QString::fromUtf8(sql),
                   QString::fromUtf8(sqlite3_errmsg(db)));
}

void calistir(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        hata(db, sql);
}

// Returns the first column of the first row as a 64-bit integer, or 0 when the query yields no
// row. Seeding uses it for the emptiness check and to read the old cache size.
std::int64_t tekDeger(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        hata(db, sql);
    // Stays 0 when the first step returns SQLITE_DONE, so an empty result reads as zero.
    std::int64_t v = 0;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    // The statement is finalized before a possible throw, so an error path leaves no open
    // statement behind.
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        hata(db, sql);
    return v;
}

// One prepared INSERT, bound left to right and run with yaz().
class TKomut
{
public:
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused many times. Each TKomut
    // runs one INSERT for thousands of rows: prepare once, then bind, step and reset per row.
    TKomut(sqlite3 *db, const char *sql) : m_db(db), m_sql(sql)
    {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_st, nullptr) != SQLITE_OK)
            hata(db, sql);
    }
    ~TKomut() { sqlite3_finalize(m_st); }
    // Copying is deleted because each object owns one prepared statement, which the destructor
    // finalizes exactly once.
    TKomut(const TKomut &) = delete;
    TKomut &operator=(const TKomut &) = delete;

    // Binds the next positional parameter; m_sira starts at 1 because SQLite numbers parameters
    // from 1. SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as concatenated
    // std::strings may die right after the call. A bind past the last placeholder fails and
    // throws.
    TKomut &operator<<(std::string_view s)
    {
        kontrol(sqlite3_bind_text(m_st, m_sira++, s.data(), int(s.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // The const char* and std::string overloads route both through string_view. Without them, a
    // literal could convert to either string_view or std::string and the call would be ambiguous.
    TKomut &operator<<(const char *s) { return *this << std::string_view(s); }
    TKomut &operator<<(const std::string &s) { return *this << std::string_view(s); }
    // The C++ type of the argument picks the SQLite storage class. An int literal binds an
    // INTEGER; 250.0 binds a REAL.
    TKomut &operator<<(int v)
    {
        kontrol(sqlite3_bind_int(m_st, m_sira++, v));
        return *this;
    }
    TKomut &operator<<(std::int64_t v)
    {
        kontrol(sqlite3_bind_int64(m_st, m_sira++, v));
        return *this;
    }
    TKomut &operator<<(double v)
    {
        kontrol(sqlite3_bind_double(m_st, m_sira++, v));
        return *this;
    }
    // Binds SQL NULL, which differs from binding an empty string; callers use it for columns that
    // must stay NULL.
    TKomut &operator<<(std::nullptr_t)
    {
        kontrol(sqlite3_bind_null(m_st, m_sira++));
        return *this;
    }

    // An INSERT must finish with SQLITE_DONE; anything else throws with this command's SQL. The
    // reset makes the statement reusable, and the position goes back to the first parameter.
    // sqlite3_reset keeps old bindings, so each row must bind every parameter again, or the
    // previous row's values stay in the rest.
    void yaz()
    {
        if (sqlite3_step(m_st) != SQLITE_DONE)
            hata(m_db, m_sql);
        sqlite3_reset(m_st);
        m_sira = 1;
    }

private:
    // Turns any non-OK bind result into the same TDbError as a failed step.
    void kontrol(int rc)
    {
        if (rc != SQLITE_OK)
            hata(m_db, m_sql);
    }
    sqlite3 *m_db;
    // Kept only for error messages. It points at the caller's SQL text, which must outlive the
    // command; every caller passes a literal or a static array.
    const char *m_sql;
    // Owned prepared statement, finalized by the destructor.
    sqlite3_stmt *m_st = nullptr;
    // Next parameter position, from 1; yaz() resets it after each row.
    int m_sira = 1;
};

// Progress in whole percents; the callback hears only changes.
class TIlerleme
{
public:
    // Keeps a reference to the caller's callback, so the Progress object must live as long as this
    // reporter. In seed it is the function's own parameter.
    explicit TIlerleme(const CompanyDb::Progress &p) : m_p(p) {}
    void bildir(int yuzde, const char *adim)
    {
        // A report is dropped when there is no callback, or when both the percent and the step
        // pointer are unchanged. The step is compared by pointer, not by text.
        if (!m_p || (yuzde == m_yuzde && adim == m_adim))
            return;
        m_yuzde = yuzde;
        m_adim = adim;
        m_p(yuzde, QString::fromUtf8(adim));
    }

private:
    const CompanyDb::Progress &m_p;
    int m_yuzde = -1;
    const char *m_adim = nullptr;
};

// Dates counted back from today, as the server stores them.
class TTarihler
{
public:
    // Holds today's date once, so every timestamp of a run counts back from the same day.
    explicit TTarihler(QDate bugun) : m_bugun(bugun) {}
    // Formats "yyyy-MM-dd HH:mm:ss" from a day offset and seconds since midnight. Example: gunOnce
    // 1, saniye 34200 gives yesterday's date followed by " 09:30:00". Hours wrap modulo 24 on the
    // same date, so 90000 seconds gives 01:00:00.
    std::string tarih(int gunOnce, int saniye = 0)
    {
        // The cache grows to gunOnce + 1 entries, so each day is formatted by QDate only once
        // across thousands of rows.
        if (gunOnce >= int(m_gunler.size()))
            m_gunler.resize(std::size_t(gunOnce) + 1);
        std::string &gun = m_gunler[std::size_t(gunOnce)];
        if (gun.empty())
            gun = m_bugun.addDays(-gunOnce).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        std::string s = gun;
        s += ' ';
        ekle2(s, saniye / 3600 % 24);
        s += ':';
        ekle2(s, saniye / 60 % 60);
        s += ':';
        ekle2(s, saniye % 60);
        return s;
    }

private:
    // Appends exactly two digits with a leading zero, so v must lie in 0..99. For example, 7
    // becomes "07".
    static void ekle2(std::string &s, int v)
    {
        s += char('0' + v / 10);
        s += char('0' + v % 10);
    }
    QDate m_bugun;
    std::vector<std::string> m_gunler;
};

// Appends v in decimal via to_chars and pads it with leading zeros up to genislik characters. A
// longer number is not cut: 7 with width 3 gives "007", while 1234 with width 3 gives "1234".
void ekleSayi(std::string &s, std::int64_t v, int genislik = 0)
{
    char tampon[24];
    auto [son, ec] = std::to_chars(tampon, tampon + sizeof tampon, v);
    (void)ec;
    for (int i = int(son - tampon); i < genislik; ++i)
        s += '0';
    s.append(tampon, son);
}

// One draw per digit, so the digit count decides how far the stream advances.
void ekleRakam(std::string &s, TRastgele &r, int adet)
{
    for (int i = 0; i < adet; ++i)
        s += char('0' + r.aralik(0, 9));
}

void ekleHarf(std::string &s, TRastgele &r, int adet)
{
    // The letter set leaves out I, O and Q.
    static const char harfler[] = "ABCDEFGHJKLMNPRSTUVWXYZ";
    // sizeof counts the terminating NUL, so the last valid index is sizeof - 2.
    for (int i = 0; i < adet; ++i)
        s += harfler[r.aralik(0, int(sizeof harfler) - 2)];
}

double yuvarla2(double v) { return std::round(v * 100.0) / 100.0; }

// Password digest: MD5 of the Windows-1254 bytes, 32 upper-case hex digits. The demo passwords
// are ASCII, whose bytes are the same in every code page.
std::string sifreOzeti(const char *sifre)
{
    // Hashes the bytes as given and returns 32 upper-case hex digits. Callers compute each digest
    // once and bind the same string to every row.
    return QCryptographicHash::hash(QByteArray(sifre), QCryptographicHash::Md5).toHex().toUpper().toStdString();
}

std::string base64(const char *metin)
{
    // Base64 without trailing '=' padding; for example, "1234" becomes "MTIzNA". The value is
    // stored as the ERP password for the representative and office logins.
    return QByteArray(metin).toBase64(QByteArray::OmitTrailingEquals).toStdString();
}

// OEM number as the vehicle maker prints it.
std::string oemNumarasi(TOemBicimi bicim, TRastgele &r)
{
    // Each case appends in a fixed order of draws, so one format always consumes the same number
    // of generator values for the same branch choices.
    std::string s;
    switch (bicim) {
    case OemVag: // 1K0 615 301 AA
        // The comma operators sequence the appends left to right, keeping the draw order fixed on
        // every compiler.
        ekleRakam(s, r, 1), ekleHarf(s, r, 1), ekleRakam(s, r, 1);
        s += ' ', ekleRakam(s, r, 3), s += ' ', ekleRakam(s, r, 3);
        // 60% of these numbers get a one- or two-letter suffix.
        if (r.olasilik(0.6))
            s += ' ', ekleHarf(s, r, r.aralik(1, 2));
        break;
    case OemRenault: // 41 06 052 91R
        ekleRakam(s, r, 2), s += ' ', ekleRakam(s, r, 2), s += ' ', ekleRakam(s, r, 3), s += ' ', ekleRakam(s, r, 2);
        if (r.olasilik(0.5))
            s += 'R';
        else
            ekleRakam(s, r, 1);
        break;
    case OemFiat: // 51935456
        s += r.olasilik(0.5) ? '5' : '7', ekleRakam(s, r, 7);
        break;
    case OemFord: // 1 234 567 or BV61-2K021-BA
        if (r.olasilik(0.5)) {
            ekleRakam(s, r, 1), s += ' ', ekleRakam(s, r, 3), s += ' ', ekleRakam(s, r, 3);
        } else {
            ekleHarf(s, r, 2), ekleRakam(s, r, 2), s += '-', ekleRakam(s, r, 1), ekleHarf(s, r, 1), ekleRakam(s, r, 3);
            s += '-', ekleHarf(s, r, 2);
        }
        break;
    case OemOpel: // 13 237 265
        s += r.olasilik(0.5) ? "13" : "55", s += ' ', ekleRakam(s, r, 3), s += ' ', ekleRakam(s, r, 3);
        break;
    case OemToyota: // 04465-02220
        ekleRakam(s, r, 5), s += '-', ekleRakam(s, r, 5);
        break;
    case OemHyundai: // 58101-1RA00
        ekleRakam(s, r, 5), s += '-', ekleRakam(s, r, 1), ekleHarf(s, r, 2), ekleRakam(s, r, 2);
        break;
    case OemPsa: // 4254.C2 or 1607 0844 80
        if (r.olasilik(0.6)) {
            ekleRakam(s, r, 4), s += '.';
            if (r.olasilik(0.5))
                ekleHarf(s, r, 1), ekleRakam(s, r, 1);
            else
                ekleRakam(s, r, 2);
        } else {
            ekleRakam(s, r, 4), s += ' ', ekleRakam(s, r, 4), s += ' ', ekleRakam(s, r, 2);
        }
        break;
    case OemHonda: // 45022-TF0-G00
        ekleRakam(s, r, 5), s += '-', ekleHarf(s, r, 2), ekleRakam(s, r, 1), s += '-', ekleHarf(s, r, 1), ekleRakam(s, r, 2);
        break;
    case OemMercedes: // A 000 420 97 02
        s += "A ", ekleRakam(s, r, 3), s += ' ', ekleRakam(s, r, 3), s += ' ', ekleRakam(s, r, 2), s += ' ', ekleRakam(s, r, 2);
        break;
    case OemBmw: // 34 11 6 794 300
        ekleRakam(s, r, 2), s += ' ', ekleRakam(s, r, 2), s += ' ', ekleRakam(s, r, 1), s += ' ', ekleRakam(s, r, 3);
        s += ' ', ekleRakam(s, r, 3);
        break;
    case OemNissan: // D1060-1KA0A
        ekleHarf(s, r, 1), ekleRakam(s, r, 4), s += '-', ekleRakam(s, r, 1), ekleHarf(s, r, 2), ekleRakam(s, r, 1), ekleHarf(s, r, 1);
        break;
    // The count sentinel is never passed: the caller draws a format below it or takes the
    // vehicle's own. If it were passed, the number would be empty.
    case OemBicimSayisi:
        break;
    }
    return s;
}

// The part maker's own number for the item.
std::string ureticiKodu(const TParcaMarka &m, TRastgele &r)
{
    // The part maker's number is drawn after the item's other values, so its draws come last in
    // each item's sequence.
    std::string s;
    switch (m.uretici) {
    case UrtHarfBes: // KV31245
        // m.harf is the maker's own letter; it also ends the stock code, so code and maker number
        // share that letter.
        s += m.harf, ekleHarf(s, r, 1), ekleRakam(s, r, 5);
        break;
    case UrtBoslukluOn: // 0 986 494 123
        ekleRakam(s, r, 1), s += ' ', ekleRakam(s, r, 3), s += ' ', ekleRakam(s, r, 3), s += ' ', ekleRakam(s, r, 3);
        break;
    case UrtNoktali: // 24.0122-0245.1
        ekleRakam(s, r, 2), s += '.', ekleRakam(s, r, 4), s += '-', ekleRakam(s, r, 4), s += '.', ekleRakam(s, r, 1);
        break;
    case UrtKisaltma: // DOR 4521
        // Takes the first three bytes of the maker's name, so the name must have at least three
        // bytes; a multi-byte character counts as its bytes.
        s.append(m.ad, 3), s += ' ', ekleRakam(s, r, 4);
        break;
    case UrtAltiRakam: // 301245
        ekleRakam(s, r, 6);
        break;
    case UrtHarfDort: // G3412K
        s += m.harf, ekleRakam(s, r, 4), ekleHarf(s, r, 1);
        break;
    case UrtTireli: // 1287-045
        ekleRakam(s, r, 4), s += '-', ekleRakam(s, r, 3);
        break;
    case UrtBicimSayisi:
        break;
    }
    return s;
}

// Splits n into parts proportional to the weights, the remainders going to the largest fractions.
std::vector<int> paylastir(int n, const std::vector<int> &agirliklar)
{
    // Total weight must be positive, since every share is divided by it.
    const std::int64_t toplam = [&] {
        std::int64_t t = 0;
        for (int a : agirliklar)
            t += a;
        return t;
    }();
    std::vector<int> pay(agirliklar.size());
    std::vector<std::pair<std::int64_t, std::size_t>> kalanlar;
    int dagitilan = 0;
    for (std::size_t i = 0; i < agirliklar.size(); ++i) {
        // Exact integer shares: n times weight, divided by the total, with the remainder kept.
        // Example: n 10 and weights 1,1,1 give 3 each with remainder 1 each, so 9 are handed out.
        const std::int64_t p = std::int64_t(n) * agirliklar[i];
        pay[i] = int(p / toplam);
        dagitilan += pay[i];
        kalanlar.push_back({p % toplam, i});
    }
    // stable_sort keeps equal remainders in weight order. In the example above, all remainders are
    // 1, so the first weight gets the tenth item: {4,3,3}.
    std::stable_sort(kalanlar.begin(), kalanlar.end(), [](auto &a, auto &b) { return a.first > b.first; });
    // Hands out the items still missing, one each from the largest remainder down, so the shares
    // always sum to exactly n.
    for (std::size_t k = 0; dagitilan < n; ++k, ++dagitilan)
        ++pay[kalanlar[k % kalanlar.size()].second];
    return pay;
}

// The same rates fill the currency table and convert foreign-currency stock prices, so the TL and
// foreign prices of an item agree with that table.
const double DolarKuru = 32.85;
const double EuroKuru = 35.60;

// Stock state from a quantity: above critical gives 1VAR; above zero but not above critical gives
// 2KRT. At zero or below, the supply state decides, and an empty or unknown one gives 5YOK.
// Example: 3 with critical 10 gives 2KRT; 0 with "SU" gives 4SU. The leading digit of each code
// ranks the states.
const char *stokDurumu(double miktar, double kritik, const std::string &temin)
{
    if (miktar > kritik)
        return "1VAR";
    if (miktar > 0)
        return "2KRT";
    if (temin == "YOL")
        return "3YOL";
    if (temin == "SU")
        return "4SU";
    if (temin == "ARA")
        return "3ARA";
    return "5YOK";
}

// ---------------------------------------------------------------------------------------------

void ayarlariYaz(sqlite3 *db, TTarihler &tarih)
{
    // Writes the single settings row with ID 1. Columns, placeholders and bound values are matched
    // purely by position.
    TKomut ayar(db,
                "INSERT INTO TB_AYARLAR (ID, FIRMAUNVAN, PRG_BASLIK, PRG_BILGI, WEBADRESI, teccat_adres, SERINO, "
                "VERSIYON, SERIOTOGELSIN, MUHASEBEONAY, YASLANDIRMACIKSIN, SIPARIS_UYARISI, YAZIHIZI, WEBOEM, "
                "BANNER_SURE, BANNER_TEKRAR, ALTBANNER, USTBANNER, YURUYENYAZI, YAZI_TEKRAR, ISSIPARISBAKIYE, "
                "SUBE_KODU, DEPO_KODU, vtsunucu_dbase, ISK1NAME, ISK2NAME, ISK3NAME, ISK4NAME, ISK5NAME, ISK6NAME, "
                "ISK7NAME, KMPISKONTOSU, CEPISKNAME, SANALPOS_ISACTIVE, SANALPOS_WEB_ADRES, DOVIZ_ISVISIBLE, "
                "HDOKUM_ISPASSWORD, ISIRSALIYE, FATURA_KILIT, FATURA_MESAJ, TUM_KILIT, TUM_MESAJ, ISSEPETSORGU, "
                "ISPRINTCHECK, ISMINSIPARIS, ISPLSCHANGE, IS_SIPARISLIMIT, SIPARIS_LIMITTUTAR, SIPARIS_LIMITMESAJ, "
                "IS_KARGOLIMIT, KARGO_LIMITTUTAR, KARGO_LIMITMESAJ, VADE_UYARI, VADE_ALTLIMIT, VADE_GECMISGUN, "
                "VADE_MESAJ, ISBAKIYETAKIBI, ISKALEMNOT, COKLUCARI, PROJE_KODU, IS_PROJE, AKTARIM_TIPI, DEK_SERINO, "
                "IS_AKTARIM, MUADILVARYOK, MUADILGELSIN, EKRAN_KARARTMA, ISKATALOG, KATALOG_NAME, MUSTERIISIM, "
                "FIYATSEKMESI, OEMWEB_ADRES) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // Each value binds to the column at the same position in the list above, so a new column needs
    // its placeholder and its value at the same place. Literal types decide storage: 150 is stored
    // as an integer, 250.0 as a real.
    ayar << 1 << "LINDQAR OTOMOTİV YEDEK PARÇA SAN. VE TİC. A.Ş." << "Lindqar Bayi Sipariş Sistemi"
         << "Lindqar Müşteri Hizmetleri: 0850 000 00 00" << "https://www.example.com"
         << "https://www.example.com/katalog" << "LQS" << VELUNOR_VERSION_STRING
         << "E" << "E" << "H" << "E" << 150 << 0
         << 8 << 10 << "E" << "E" << "E" << 3 << 0
         << 0 << 1 << "LINDQAR" << "İSK 1" << "İSK 2" << "İSK 3" << "KOŞUL 1" << "KOŞUL 2" << "KOŞUL 3"
         << "KOŞUL 4" << "KMP. İSK." << "CEP İSK." << 1 << "https://www.example.com/sanalpos" << 1
         << 1 << 1 << 1 << "Hesabınız fatura işlemlerine kilitlidir. Lütfen muhasebe ile görüşünüz." << 1
         << "Hesabınız tüm işlemlere kilitlidir. Sipariş gönderemezsiniz." << 1
         << 0 << 1 << 0 << 1 << 250.0 << "Sipariş tutarı en az 250,00 TL olmalıdır."
         << 1 << 1500.0 << "1.500,00 TL altındaki siparişlerde kargo ücreti alıcıya aittir."
         << 1 << 1000.0 << 30
         << "Vadesi geçmiş borcunuz bulunmaktadır. Lütfen ödemenizi yapınız." << 1 << 1 << 1 << "" << 0
         << "SIPARIS" << "LQI" << 1 << 1 << "E" << 0 << 0 << "Repxpert" << "E"
         << "E" << "https://www.example.com/oem";
    ayar.yaz();

    // Currency rows, ID 0 being TL at 1.0; the foreign rates are the constants used for stock
    // prices.
    TKomut doviz(db, "INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_KODU, DOVIZ_ACIKLAMA, DOVIZ_DEGER, TARIH) VALUES (?,?,?,?,?)");
    // All rates share one timestamp, today at 09:30:00.
    const std::string bugun = tarih.tarih(0, 9 * 3600 + 30 * 60);
    doviz << 0 << "TL" << "TÜRK LİRASI" << 1.0 << bugun, doviz.yaz();
    doviz << 1 << "USD" << "ABD DOLARI" << DolarKuru << bugun, doviz.yaz();
    doviz << 2 << "EUR" << "EURO" << EuroKuru << bugun, doviz.yaz();
    doviz << 3 << "GBP" << "İNGİLİZ STERLİNİ" << 41.75 << bugun, doviz.yaz();
}

// Writes the fixed lists from the catalogue tables: groups at three levels, suppliers, part
// makers, vehicle brands with their models, and regions.
void listeleriYaz(sqlite3 *db)
{
    TKomut grup(db, "INSERT INTO TB_STOKGRUP (GRUP_KODU, GRUP_ISIM, SEVIYE, UST_GRUP) VALUES (?,?,?,?)");
    for (const TAnaGrup &g : anaGruplar) {
        // A level-1 main group has an empty parent. Its part types follow as level 2 under its
        // code, and the second subgroups come last as level 3 without a parent.
        grup << g.kod << g.isim << 1 << "", grup.yaz();
        for (const TParcaTuru &t : g.turler)
            grup << t.kod << t.isim << 2 << g.kod, grup.yaz();
    }
    for (const TAltGrup2 &a : altGruplar2)
        grup << a.kod << a.isim << 3 << "", grup.yaz();

    TKomut tedarikci(db, "INSERT INTO TB_TEDARIKCI (TEDARIKCI_KODU, TEDARIKCI_ADI, IL, TEL) VALUES (?,?,?,?)");
    for (const TTedarikci &t : tedarikciler)
        tedarikci << t.kod << t.ad << t.il << t.tel, tedarikci.yaz();

    TKomut marka(db, "INSERT INTO TB_MARKA (MARKA, HARF, TEDARIKCI_KODU, ULKE) VALUES (?,?,?,?)");
    for (std::size_t i = 0; i < parcaMarkalari.size(); ++i) {
        const TParcaMarka &m = parcaMarkalari[i];
        // Maker i gets supplier i modulo the supplier count. The stock cards use the same formula,
        // so an item's supplier matches its maker's row.
        marka << m.ad << std::string(1, m.harf) << tedarikciler[i % tedarikciler.size()].kod << m.ulke, marka.yaz();
    }

    TKomut aracMarka(db, "INSERT INTO TB_ARACMARKA (ARAC_MARKA, SIRA) VALUES (?,?)");
    TKomut aracModel(db, "INSERT INTO TB_ARACMODEL (ARAC_MARKA, ARAC_MODEL, SINIF, YIL_BAS, YIL_BIT) VALUES (?,?,?,?,?)");
    for (std::size_t i = 0; i < aracMarkalari.size(); ++i) {
        const TAracMarka &a = aracMarkalari[i];
        // A brand's SIRA is its list position from 1.
        aracMarka << a.ad << int(i + 1), aracMarka.yaz();
        for (const TModel &m : a.modeller)
            aracModel << a.ad << m.ad << m.sinif << m.yilBas << m.yilBit, aracModel.yaz();
    }

    TKomut bolge(db, "INSERT INTO TB_BOLGE (BOLGE_KODU, KOD_ACIKLAMA) VALUES (?,?)");
    for (const TBolge &b : bolgeler)
        bolge << b.kod << b.ad, bolge.yaz();
}

// ---------------------------------------------------------------------------------------------

void stoklariYaz(sqlite3 *db, int adet, TTarihler &tarih, TIlerleme &ilerleme)
{
    // Stream 1 feeds only the catalogue, so changing the customer count does not change any stock
    // card.
    TRastgele r(1);
    TKomut stok(db,
                "INSERT INTO TB_STOKSABIT (ID, STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, TEDARIKCI_KODU, ARAC_MARKA, "
                "ARAC_MODEL, GRUP_KODU, KOD_1, KOD_2, OLCU_BR1, OLCU_BR2, BR1_PAYDA, BR2_PAYDA, SATIS_FIAT1, "
                "DOVIZ_TIPI, DOV_FIAT, ALIS_FIAT1, KDV_ORANI, ISK_KISIT, STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2, "
                "KRITIK_MIKTAR, TEMIN_DURUMU, STOK_DURUM, STOK_DURUM1, STOK_DURUM2, YENI_URUN, KAMPANYA, KMP_ORAN, "
                "KMP_FIAT, IMG, RAF_KODU, ACIKLAMA, MUADIL_GRUP, KAYIT_TARIHI) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    TKomut oem(db, "INSERT INTO TB_STOKOEM (STOK_KODU, SIRA, OEM_KODU) VALUES (?,?,?)");
    TKomut bilgi(db, "INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES (?,?)");

    std::vector<int> grupAgirliklari;
    for (const TAnaGrup &g : anaGruplar)
        grupAgirliklari.push_back(g.agirlik);
    // Splits the requested item count over the main groups by their weights. The per-group counts
    // always add up to adet.
    const std::vector<int> grupAdetleri = paylastir(adet, grupAgirliklari);

    std::int64_t sira = 0;
    int sonYuzde = -1;
    for (std::size_t gi = 0; gi < anaGruplar.size(); ++gi) {
        const TAnaGrup &g = anaGruplar[gi];

        // A maker belongs to a group when its group string contains the group code as a substring.
        std::vector<int> markalar; // makers of this group, in letter order
        for (std::size_t i = 0; i < parcaMarkalari.size(); ++i)
            if (std::strstr(parcaMarkalari[i].gruplar, g.kod))
                markalar.push_back(int(i));

        // A family is one part for one vehicle, offered by one to four makers under one number.
        std::vector<int> aileler;
        // Cuts the group's items into families of 1 to 4, weighted 35/30/20/15. Each size is
        // capped by the items left and by the makers available, so no maker appears twice in a
        // family and the sizes sum to the group's count.
        for (int kalan = grupAdetleri[gi]; kalan > 0;) {
            const int boy = std::min({1 + r.agirlikli(4, [](int i) { return std::array{35, 30, 20, 15}[std::size_t(i)]; }),
                                      kalan, int(markalar.size())});
            aileler.push_back(boy);
            kalan -= boy;
        }
        // Family numbers start at 5 digits (10000..99999 holds 9×10000 numbers). One digit is
        // added whenever the families outnumber the range: 100000 families exceed 90000, so the
        // width becomes 6 with base 100000.
        int genislik = 5;
        std::int64_t taban = 10000;
        while (std::int64_t(aileler.size()) > 9 * taban)
            ++genislik, taban *= 10;
        // Slot size per family. Family ai draws inside [base + ai×slot, base + (ai+1)×slot - 1],
        // so numbers rise with ai, never repeat within a group and stay below 10×base. Example:
        // 900 families on base 10000 give slots of 100, so family 3 lies in 10300..10399.
        const std::int64_t aralik = 9 * taban / std::max<std::int64_t>(1, std::int64_t(aileler.size()));

        for (std::size_t ai = 0; ai < aileler.size(); ++ai) {
            const std::int64_t numara = taban + std::int64_t(ai) * aralik + r.aralik64(0, aralik - 1);
            const TParcaTuru &tur = g.turler[std::size_t(
                r.agirlikli(int(g.turler.size()), [&](int i) { return g.turler[std::size_t(i)].agirlik; }))];
            // The family's name variant, shared by all of its maker items.
            const TAdVaryant &varyant = r.sec(tur.adlar);

            const TAracMarka *arac = nullptr;
            const TModel *model = nullptr;
            std::string ad = varyant.ad;
            // General parts get no vehicle. The others draw a vehicle brand by its weight, then a
            // model and an engine that are appended to the name.
            if (!tur.genel) {
                arac = &aracMarkalari[std::size_t(
                    r.agirlikli(int(aracMarkalari.size()), [](int i) { return aracMarkalari[std::size_t(i)].agirlik; }))];
                model = &r.sec(arac->modeller);
                ad += ' ';
                ad += model->ad;
                ad += ' ';
                ad += r.sec(arac->motorlar);
            }
            // A vehicle part uses its brand's OEM format. A general part draws a format below the
            // count sentinel.
            const TOemBicimi oemBicimi = arac ? arac->oem : TOemBicimi(r.aralik(0, OemBicimSayisi - 1));
            // One to three OEM numbers, weighted 50/35/15, shared by every maker item of the
            // family.
            std::vector<std::string> oemler(std::size_t(1 + r.agirlikli(3, [](int i) { return std::array{50, 35, 15}[std::size_t(i)]; })));
            for (std::string &o : oemler)
                o = oemNumarasi(oemBicimi, r);

            // Partial Fisher–Yates shuffle: position k swaps with a random position from k on, so
            // the first aileler[ai] entries are distinct random makers.
            std::vector<int> secilen = markalar;
            for (int k = 0; k < aileler[ai]; ++k)
                std::swap(secilen[std::size_t(k)], secilen[std::size_t(r.aralik(k, int(secilen.size()) - 1))]);
            secilen.resize(std::size_t(aileler[ai]));
            // Sorting puts the family's items back in maker order, so codes within a family follow
            // the maker list.
            std::sort(secilen.begin(), secilen.end());

            // Base price inside the part type's range. The mapping 0.5u + 0.5u² leans toward the
            // low end: u = 0.5 lands at 0.375 of the range.
            const double tabanFiyat = [&] {
                const double u = r.birim();
                return tur.fiyatAlt + (tur.fiyatUst - tur.fiyatAlt) * (0.5 * u + 0.5 * u * u);
            }();

            for (int mi : secilen) {
                const TParcaMarka &marka = parcaMarkalari[std::size_t(mi)];
                // k counts items across all groups from 0. Items 0..10 get forced values below, so
                // the first stock cards show every state, campaign and flag.
                const std::int64_t k = sira; // forced values make every state and flag appear early

                // Code "group-number-letter": the family's zero-padded number plus the maker
                // letter. Items of one family differ only in the last character.
                std::string kod = g.kod;
                kod += '-';
                ekleSayi(kod, numara, genislik);
                kod += '-';
                kod += marka.harf;

                // Base price times the vehicle brand's factor, the maker's factor and ±8% noise,
                // rounded to cents.
                double fiyat = yuvarla2(tabanFiyat * (arac ? arac->fiyatCarpani : 1.0) * marka.fiyatCarpani *
                                        r.aralikD(0.92, 1.08));
                double dovizFiyat = 0;
                // For a foreign-currency maker, the currency price is rounded first and the TL
                // price is rebuilt from it, so the TL price is always the currency price times the
                // rate to the cent. Example: 100 TL at 32.85 gives 3.04, and back gives 99.86.
                if (marka.doviz != 0) {
                    const double kur = marka.doviz == 1 ? DolarKuru : EuroKuru;
                    dovizFiyat = yuvarla2(fiyat / kur);
                    fiyat = yuvarla2(dovizFiyat * kur);
                }
                // 0.2% of items, and item 10 always, carry a zero price in both currencies.
                if (r.olasilik(0.002) || k == 10)
                    fiyat = 0, dovizFiyat = 0; // price on request
                // Purchase price at 48–68% of the sale price; zero when the price is zero.
                const double alis = yuvarla2(fiyat * r.aralikD(0.48, 0.68));
                // VAT 10% for 2% of items and for item 9; 20% otherwise.
                const double kdv = (r.olasilik(0.02) || k == 9) ? 10.0 : 20.0;
                const int iskKisit = std::array{0, 0, 5, 5, 10, 15}[std::size_t(r.aralik(0, 5))];

                const int minSiparis = tur.minSiparis;
                const int koli = tur.koli * (r.olasilik(0.2) ? 2 : 1);
                // Critical quantity is the minimum order times 2..5, so it is at least twice the
                // minimum order.
                const double kritik = double(minSiparis * r.aralik(2, 5));

                std::string temin;
                // One draw picks the supply state: below 0.09 YOL (9%), up to 0.15 SU (6%), up to
                // 0.19 ARA (4%), and no supply state for the remaining 81%.
                const double u = r.birim();
                if (u < 0.09)
                    temin = "YOL";
                else if (u < 0.15)
                    temin = "SU";
                else if (u < 0.19)
                    temin = "ARA";
                double merkez;
                // Items with a supply state mostly (80%) have no central stock; the rest lie above
                // critical.
                if (!temin.empty()) {
                    merkez = r.olasilik(0.8) ? 0 : kritik + r.aralik(1, 30) * minSiparis;
                } else {
                    // Items without a supply state: 68% above critical, 15% between 1 and
                    // critical, and the remaining 17% at zero, 6% of which are negative by 1..3.
                    const double v = r.birim();
                    if (v < 0.68)
                        merkez = kritik + r.aralik(1, 60) * minSiparis;
                    else if (v < 0.83)
                        merkez = r.aralik(1, int(kritik));
                    else
                        merkez = r.olasilik(0.06) ? -r.aralik(1, 3) : 0;
                }
                // The first six items get fixed values after their draws, so the stream advances
                // exactly as for any other item. Item 0 lies above critical (1VAR) and item 1
                // holds 1, which never exceeds critical (2KRT). Items 2..4 hold zero with YOL, SU
                // and ARA (3YOL, 4SU, 3ARA), and item 5 holds zero with no supply state (5YOK).
                if (k < 6) {
                    static const char *const zorunluTemin[] = {"", "", "YOL", "SU", "ARA", ""};
                    temin = zorunluTemin[k];
                    merkez = k == 0 ? kritik + 10 : k == 1 ? 1 : 0;
                }
                const double v1 = r.birim();
                // Branch stock: 45% above critical, 15% between 1 and critical, 40% zero.
                const double sube = v1 < 0.45 ? kritik + r.aralik(1, 20) * minSiparis
                                    : v1 < 0.6 ? r.aralik(1, int(kritik))
                                               : 0;
                // A third warehouse holds stock for 25% of items.
                const double ucuncu = r.olasilik(0.25) ? r.aralik(1, 40) * minSiparis : 0;

                // 3% of items, plus item 8, are new. A new item's registration date falls in the
                // last 30 days.
                const bool yeni = r.olasilik(0.03) || k == 8;
                int kampanya = 0;
                const double kv = r.birim();
                // Only priced items can join a campaign. Kind 1 (3% and item 6) has a fixed
                // campaign price at 78–90% of the price. Kind 2 (the next 3% and item 7) has a
                // percentage of 5, 10, 15 or 20.
                if (fiyat > 0 && (kv < 0.03 || k == 6))
                    kampanya = 1;
                else if (fiyat > 0 && (kv < 0.06 || k == 7))
                    kampanya = 2;
                const double kmpFiat = kampanya == 1 ? yuvarla2(fiyat * r.aralikD(0.78, 0.9)) : 0.0;
                const double kmpOran = kampanya == 2 ? double(std::array{5, 10, 15, 20}[std::size_t(r.aralik(0, 3))]) : 0.0;

                // Main shelf such as "C-07-03": a letter A..H, a two-digit bay 01..40 and a
                // two-digit level 01..06.
                std::string raf(1, char('A' + r.aralik(0, 7)));
                raf += '-', ekleSayi(raf, r.aralik(1, 40), 2), raf += '-', ekleSayi(raf, r.aralik(1, 6), 2);
                // Branch shelf such as "B12-4": a letter A..F, two digits 01..30, a dash and an
                // unpadded 1..5.
                std::string subeRaf(1, char('A' + r.aralik(0, 5)));
                ekleSayi(subeRaf, r.aralik(1, 30), 2), subeRaf += '-', ekleSayi(subeRaf, r.aralik(1, 5));

                // Older items are registered 31 to 2190 days back, between 8:00 and 18:00.
                const int gunOnce = yeni ? r.aralik(0, 30) : r.aralik(31, 2190);
                const std::string kayit = tarih.tarih(gunOnce, r.aralik(8 * 3600, 18 * 3600));

                // Each of the three stock states comes from its own warehouse quantity, with the
                // same critical quantity and supply state.
                stok << (k + 1) << kod << ad << ureticiKodu(marka, r) << marka.ad
                     << tedarikciler[std::size_t(mi) % tedarikciler.size()].kod
                     << (arac ? arac->ad : "") << (model ? model->ad : "") << g.kod << tur.kod
                     << (model ? model->sinif : "GENEL") << (varyant.birim ? varyant.birim : tur.birim) << "KOLİ"
                     << minSiparis << koli << fiyat << marka.doviz << dovizFiyat << alis << kdv << iskKisit
                     << merkez << sube << ucuncu << kritik << temin << stokDurumu(merkez, kritik, temin)
                     << stokDurumu(sube, kritik, temin) << stokDurumu(ucuncu, kritik, temin) << (yeni ? "E" : "H")
                     << kampanya << kmpOran << kmpFiat << 0 << raf << subeRaf << "" << kayit;
                stok.yaz();

                // OEM rows are numbered from 1 in draw order, with the same numbers for every item
                // of the family.
                for (std::size_t oi = 0; oi < oemler.size(); ++oi)
                    oem << kod << int(oi + 1) << oemler[oi], oem.yaz();
                // 4% of items get one extra information text.
                if (r.olasilik(0.04))
                    bilgi << kod << r.sec(stokBilgileri), bilgi.yaz();

                ++sira;
                // Stock writing covers 5..75 percent. Example: 25000 of 50000 items reports 5 + 35
                // = 40. The division uses max(1, adet), so a count of zero cannot divide by zero.
                const int yuzde = 5 + int(sira * 70 / std::max(1, adet));
                if (yuzde != sonYuzde)
                    ilerleme.bildir(sonYuzde = yuzde, "Stok kartları yazılıyor");
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------

struct TCariOzet
{
    // Customer code and its representative code, kept for the logins of kinds 3 and 4.
    std::string kod;
    std::string plasiyer;
};

struct TPlasiyer
{
    std::string kod;
    std::string ad;
};

// Draws representatives without writing them: customers / 50, kept within 3..40, with codes P01,
// P02, and so on. For example, 200 customers give 4 and 20 customers give 3. Customers need their
// codes before the representative rows can be written.
std::vector<TPlasiyer> plasiyerleriBelirle(int cariAdedi)
{
    TRastgele r(3);
    // Below 150 customers the count is held at 3, and from 2000 customers on at 40.
    const int adet = std::clamp(cariAdedi / 50, 3, 40);
    std::vector<TPlasiyer> liste;
    for (int i = 0; i < adet; ++i) {
        std::string kod = "P";
        ekleSayi(kod, i + 1, 2);
        const TIsim &ad = r.sec(adlar);
        const TIsim &soyad = r.sec(soyadlar);
        liste.push_back({kod, std::string(ad.ad) + ' ' + soyad.ad});
    }
    return liste;
}

// Six discount conditions, K01..K06. Each gets a default row with an empty maker and first
// discount 5×(5−i): 25% for K01 down to 0 for K06. About 40% of makers get their own row, with
// depth moved by −1..+2 and clamped at 0. Example: K03 has depth 3, default 15%, and a maker moved
// by +2 gets 25%.
void kosullariYaz(sqlite3 *db)
{
    TRastgele r(4);
    static const char *const kosullar[][2] = {
        {"K01", "BAYİ A GRUBU"}, {"K02", "BAYİ B GRUBU"}, {"K03", "BAYİ C GRUBU"},
        {"K04", "SERVİS GRUBU"}, {"K05", "FİLO MÜŞTERİLERİ"}, {"K06", "PERAKENDE"},
    };
    TKomut kosul(db, "INSERT INTO TB_KOSUL (KOSUL_KODU, ACIKLAMA) VALUES (?,?)");
    TKomut detay(db, "INSERT INTO TB_KOSULDETAY (KOSUL_KODU, MARKA, ISK1, ISK2, ISK3, ISK4) VALUES (?,?,?,?,?,?)");
    for (int i = 0; i < 6; ++i) {
        kosul << kosullar[i][0] << kosullar[i][1], kosul.yaz();
        // Better groups get deeper discounts; some makers differ from the group's default.
        const int derinlik = 5 - i;
        detay << kosullar[i][0] << "" << double(5 * std::max(0, derinlik)) << double(r.aralik(0, 1) * 2) << 0.0 << 0.0;
        detay.yaz();
        for (const TParcaMarka &m : parcaMarkalari) {
            if (!r.olasilik(0.4))
                continue;
            detay << kosullar[i][0] << m.ad << double(5 * std::max(0, derinlik + r.aralik(-1, 2)))
                  << double(std::array{0, 2, 3, 5}[std::size_t(r.aralik(0, 3))]) << double(r.aralik(0, 1) * 2)
                  << (r.olasilik(0.2) ? 1.0 : 0.0);
            detay.yaz();
        }
    }
}

std::vector<TCariOzet> carileriYaz(sqlite3 *db, int adet, const std::vector<TPlasiyer> &plasiyerler,
                                   TTarihler &tarih, TIlerleme &ilerleme)
{
    // Stream 2 feeds only the customers, so the catalogue stays fixed when their count changes.
    TRastgele r(2);
    TKomut cari(db,
                "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, YETKILI, ADRES1, ADRES2, IL, ILCE, POSTA_KODU, TEL1, "
                "TEL2, FAKS, EMAIL, VERGI_DAIRESI, VERGI_NO, BOLGE_KODU, PLASIYER_KODU, KOSUL_KODU, ISKONTO1, "
                "ISKONTO2, ISKONTO3, CARICARPAN, VADE_GUNU, RISK_LIMITI, CARI_DURUMU, AYNICARI, IS_KARGOLIMIT, "
                "SIFRE1, SIFRE2, KAYIT_TARIHI, kl_sizin_fiyatiniz, kl_carpan) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    TKomut yetki(db,
                 "INSERT INTO TB_CARIYETKI (CARIKOD, TERMINALNO, SIPARIS_GECME, HAREKET_GORME, YASLANDIRMA_GORME, "
                 "POS_KULLANIM, BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME) VALUES (?,?,?,?,?,?,?,?,?)");

    // Both digests are computed once and bound to every customer row.
    const std::string sifre1234 = sifreOzeti("1234");
    const std::string sifreIlk = sifreOzeti("xwv");

    std::vector<int> agirliklar;
    for (const TBolge &b : bolgeler)
        agirliklar.push_back(b.agirlik);
    // Splits customers over regions by weight, as stock items are split over groups.
    std::vector<int> bolgeAdetleri = paylastir(adet, agirliklar);
    // Every region gets a customer when there are enough of them.
    for (std::size_t i = 0; i < bolgeAdetleri.size() && adet >= int(bolgeler.size()); ++i) {
        // A region left empty takes one customer from the region that currently has the most. The
        // loop runs only when there are at least as many customers as regions, so the total stays
        // adet.
        if (bolgeAdetleri[i] == 0) {
            auto enBuyuk = std::max_element(bolgeAdetleri.begin(), bolgeAdetleri.end());
            --*enBuyuk;
            ++bolgeAdetleri[i];
        }
    }

    std::vector<TCariOzet> cariler;
    int grupNo = 0;
    std::string bekleyenGrup; // the next customer joins this firm
    for (std::size_t bi = 0; bi < bolgeler.size(); ++bi) {
        const TBolge &b = bolgeler[bi];
        // Customer numbers get 3 digits, or 4 when the region has over 999 customers:
        // "120.01.001".
        const int genislik = bolgeAdetleri[bi] > 999 ? 4 : 3;
        // Representatives of a region: with enough of them, those whose number falls on it.
        std::vector<const TPlasiyer *> bolgePlasiyerleri;
        const std::size_t nb = bolgeler.size(), np = plasiyerler.size();
        // With at least as many representatives as regions, representative pi serves region pi
        // modulo the region count, so every region has one or more. With fewer, region bi gets
        // only representative bi modulo their count. Example: 4 representatives and 7 regions give
        // region 5 the second one.
        for (std::size_t pi = 0; pi < np; ++pi)
            if ((np >= nb && pi % nb == bi) || (np < nb && pi == bi % np))
                bolgePlasiyerleri.push_back(&plasiyerler[pi]);

        for (int n = 1; n <= bolgeAdetleri[bi]; ++n) {
            // k counts customers across regions from 0. The first customer of the first region is
            // the demo dealer, and the forced values below key on k.
            const std::size_t k = cariler.size(); // 0: the demo dealer, 2 and 3: the locked ones
            std::string kod = "120.";
            kod += b.kod;
            kod += '.';
            ekleSayi(kod, n, genislik);

            const TSehir &sehir = r.sec(b.sehirler);
            const char *ilce = r.sec(sehir.ilceler);
            const TIsim &soyad = r.sec(soyadlar);
            std::string isim = soyad.ad;
            // One draw adds " KARDEŞLER" to 15% of firm names and " VE OĞULLARI" to 7%.
            const double ekOlasilik = r.birim();
            if (ekOlasilik < 0.15)
                isim += " KARDEŞLER";
            else if (ekOlasilik < 0.22)
                isim += " VE OĞULLARI";
            isim += ' ';
            isim += r.sec(firmaEkleri);

            const TIsim &yAd = r.sec(adlar);
            const TIsim &ySoyad = r.sec(soyadlar);
            std::string adres1;
            // Half the addresses are in an industrial estate with block and number. The other half
            // are a street with a house number, 40% of them with a flat.
            if (r.olasilik(0.5)) {
                adres1 = r.olasilik(0.5) ? "OTO SANAYİ SİTESİ " : "KÜÇÜK SANAYİ SİTESİ ";
                ekleSayi(adres1, r.aralik(1, 30)), adres1 += ". BLOK NO:", ekleSayi(adres1, r.aralik(1, 120));
            } else {
                adres1 = r.sec(sokaklar);
                adres1 += " NO:", ekleSayi(adres1, r.aralik(1, 250));
                if (r.olasilik(0.4))
                    adres1 += '/', ekleSayi(adres1, r.aralik(1, 12));
            }
            std::string adres2 = r.olasilik(0.3) ? std::string(ilce) + " / " + sehir.il : std::string();
            // Postal code: the city's plate code followed by three random digits.
            std::string posta = sehir.plaka;
            ekleRakam(posta, r, 3);
            // Formats "0AAA NNN NN NN"; its digit draws happen in call order, so the calls below
            // must stay in this order.
            auto telefon = [&](const char *alan) {
                std::string t = "0";
                t += alan, t += ' ', ekleRakam(t, r, 3), t += ' ', ekleRakam(t, r, 2), t += ' ', ekleRakam(t, r, 2);
                return t;
            };
            const std::string tel1 = telefon(sehir.alanKodu);
            // 40% have a mobile number with one of five operator prefixes, and 40% have a fax on
            // the city's code.
            const std::string tel2 = r.olasilik(0.4) ? telefon(std::array{"532", "533", "542", "505", "555"}[std::size_t(r.aralik(0, 4))]) : std::string();
            const std::string faks = r.olasilik(0.4) ? telefon(sehir.alanKodu) : std::string();
            std::string eposta = soyad.ascii;
            eposta += r.olasilik(0.5) ? ".oto" : ".otomotiv";
            // Adding k + 1 makes every e-mail address unique even when surnames repeat.
            ekleSayi(eposta, std::int64_t(k + 1));
            eposta += "@example.com";
            std::string vergiDairesi = ilce;
            vergiDairesi += " V.D.";
            std::string vergiNo;
            ekleRakam(vergiNo, r, 10);

            // The demo dealer always gets the first representative; others draw from their
            // region's list.
            const TPlasiyer *pls = k == 0 ? &plasiyerler[0] : r.sec(bolgePlasiyerleri);
            // Index 0 (weight 10) means no condition, and 1..6 map to K01..K06. The demo dealer
            // gets at least K01: with index 0, max(1, 0) gives "K01".
            const int kosulNo = r.agirlikli(7, [](int i) { return std::array{10, 20, 25, 20, 10, 10, 5}[std::size_t(i)]; });
            std::string kosul;
            if (kosulNo > 0 || k == 0) {
                kosul = "K0";
                kosul += char('0' + std::max(1, kosulNo));
            }
            const double isk1 = double(std::array{0, 5, 10, 10, 15}[std::size_t(r.aralik(0, 4))]);
            const double isk2 = double(std::array{0, 0, 2, 3, 5}[std::size_t(r.aralik(0, 4))]);
            const double isk3 = r.olasilik(0.15) ? 2.0 : 0.0;
            const int vade = std::array{30, 45, 60, 90}[std::size_t(r.aralik(0, 3))];
            const double risk = 1000.0 * r.aralik(5, 200);

            // Status B for customer 2 and for 3% of those after customer 3; C for customer 3 and a
            // further 2%. Everyone else has an empty status.
            std::string durum;
            const double dv = r.birim();
            if (k == 2 || (k > 3 && dv < 0.03))
                durum = "B";
            else if (k == 3 || (k > 3 && dv < 0.05))
                durum = "C";

            std::string ayniCari;
            // The first two customers share group G001. A customer after them starts a new group
            // G002, G003, ... with 4% chance, only when another customer of the same region
            // follows, and that next customer joins it. The result is pairs.
            if (k == 0 || k == 1) {
                ayniCari = "G001"; // the demo dealer's second account
            } else if (!bekleyenGrup.empty()) {
                ayniCari = bekleyenGrup;
                bekleyenGrup.clear();
            } else if (r.olasilik(0.04) && n < bolgeAdetleri[bi]) {
                ayniCari = "G";
                ekleSayi(ayniCari, grupNo + 2, 3);
                ++grupNo;
                bekleyenGrup = ayniCari;
            }
            // The demo dealer always gets the cargo limit, a second terminal and the
            // customer-price multiplier.
            const bool kargoLimit = k == 0 || r.olasilik(0.4);
            const bool ikinciTerminal = k == 0 || r.olasilik(0.15);
            const bool sizinFiyat = k == 0 || r.olasilik(0.3);

            // SIFRE1 is always the digest of "1234". SIFRE2 holds the initial password's digest
            // only for customers with a second terminal. The multiplier is 1.35 with customer
            // prices on and 1.0 otherwise.
            cari << kod << isim << (std::string(yAd.ad) + ' ' + ySoyad.ad) << adres1 << adres2 << sehir.il << ilce
                 << posta << tel1 << tel2 << faks << eposta << vergiDairesi << vergiNo << b.kod << pls->kod << kosul
                 << isk1 << isk2 << isk3 << 1.0 << vade << risk << durum << ayniCari << (kargoLimit ? 1 : 0)
                 << sifre1234 << (ikinciTerminal ? sifreIlk : std::string()) << tarih.tarih(r.aralik(30, 3000), r.aralik(8 * 3600, 18 * 3600))
                 << (sizinFiyat ? 1 : 0) << (sizinFiyat ? 1.35 : 1.0);
            cari.yaz();

            // Rights of some terminals; the demo dealer's second terminal may only look.
            if (k == 0) {
                // Terminal 1 of the demo dealer gets every right. Terminal 2 may not order and
                // sees only the best-seller list, with the last right left NULL.
                yetki << kod << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 1, yetki.yaz();
                yetki << kod << 2 << 0 << 0 << 0 << 0 << 0 << 1 << nullptr, yetki.yaz();
            } else if (r.olasilik(0.35)) {
                for (int t = 1; t <= (ikinciTerminal ? 2 : 1); ++t) {
                    yetki << kod << t << (r.olasilik(0.9) ? 1 : 0) << (r.olasilik(0.85) ? 1 : 0)
                          << (r.olasilik(0.6) ? 1 : 0) << (r.olasilik(0.5) ? 1 : 0) << (r.olasilik(0.6) ? 1 : 0)
                          << (r.olasilik(0.7) ? 1 : 0);
                    const double rv = r.birim();
                    if (rv < 0.5)
                        yetki << nullptr;
                    else
                        yetki << (rv < 0.75 ? 1 : 0);
                    yetki.yaz();
                }
            }

            cariler.push_back({kod, pls->kod});
            // Customer writing covers 82..91 percent. Example: customer 100 of 200 reports 87.
            ilerleme.bildir(82 + int(std::int64_t(k) * 10 / adet), "Cari kartlar yazılıyor");
        }
    }
    return cariler;
}

void plasiyerleriYaz(sqlite3 *db, const std::vector<TPlasiyer> &plasiyerler, const std::vector<TCariOzet> &cariler)
{
    // Stream 5 draws only the representatives' phone numbers.
    TRastgele r(5);
    TKomut kart(db, "INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL, BOLGE_KODU) VALUES (?,?,?,?,?)");
    TKomut giris(db,
                 "INSERT INTO TB_PLASIYER (PLASIYER_GIRIS_KODU, PLASIYER_ADI, SIFRE, KULLANICITIPI, PLSKODU, PLSKISIT, "
                 "CARI_KOD, NETSISADI, NETSISFIFRE, ISK_ISACTIVE, ISKKISIT_ISACTIVE) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    const std::string sifre = sifreOzeti("1234");
    const std::string erpSifre = base64("1234");

    for (std::size_t i = 0; i < plasiyerler.size(); ++i) {
        const TPlasiyer &p = plasiyerler[i];
        std::string cep = std::array{"0532", "0533", "0535", "0542", "0544", "0505", "0555"}[std::size_t(r.aralik(0, 6))];
        cep += ' ', ekleRakam(cep, r, 3), cep += ' ', ekleRakam(cep, r, 2), cep += ' ', ekleRakam(cep, r, 2);
        std::string eposta = p.kod;
        std::transform(eposta.begin(), eposta.end(), eposta.begin(), [](char c) { return char(std::tolower(c)); });
        eposta += "@lindqar.example";
        // Representative i's card takes region i modulo the region count.
        kart << p.kod << p.ad << cep << eposta << bolgeler[i % bolgeler.size()].kod, kart.yaz();

        // Kind 1 login for each representative. PLSKISIT is an SQL fragment restricting rows to
        // the representative's own code. The discount-limit flag is on for even indexes: P01, P03,
        // and so on.
        giris << p.kod << p.ad << sifre << 1 << p.kod << ("AND PLASIYER_KODU = '" + p.kod + "'") << "" << p.kod
              << erpSifre << 1 << (i % 2 == 0 ? 1 : 0);
        giris.yaz();
    }

    // Two office users of kind 2, without a restriction fragment or a customer account.
    giris << "OFIS" << "SATIŞ DESTEK" << sifre << 2 << "" << "" << "" << "OFIS" << erpSifre << 1 << 0, giris.yaz();
    giris << "DESTEK" << "SİPARİŞ ONAY" << sifre << 2 << "" << "" << "" << "DESTEK" << erpSifre << 1 << 0, giris.yaz();

    // Kinds 3 and 4 work for one customer account and keep their password with it.
    const TCariOzet &bayi3 = cariler.size() > 1 ? cariler[1] : cariler[0];
    // The first customer whose code starts with "120.02." replaces the first customer, if any such
    // customer exists. Kind 3 takes the second customer.
    const TCariOzet *bayi4 = &cariler[0];
    for (const TCariOzet &c : cariler)
        if (c.kod.compare(0, 7, "120.02.") == 0) {
            bayi4 = &c;
            break;
        }
    // Kinds 3 and 4 get an empty SIFRE. Their fragment limits rows to their customer code, and
    // they take that customer's representative as PLSKODU.
    giris << "B01" << "BAYİ TEMSİLCİSİ" << "" << 3 << bayi3.plasiyer << ("AND CARI_KOD = '" + bayi3.kod + "'")
          << bayi3.kod << "B01" << erpSifre << 0 << 0;
    giris.yaz();
    giris << "B02" << "BÖLGE BAYİSİ" << "" << 4 << bayi4->plasiyer << ("AND CARI_KOD = '" + bayi4->kod + "'")
          << bayi4->kod << "B02" << erpSifre << 0 << 0;
    giris.yaz();
}

// The demo's ERP: the company the settings name (vtsunucu_dbase) and one ERP user per login's
// ERP name, all with the demo password, so the office windows can open an ERP session.
void erpKurulumunuYaz(sqlite3 *db)
{
    // Copies the settings' ERP company and title into the ERP table. No row is written when
    // vtsunucu_dbase is empty. There are no parameters, so yaz() is called without binding.
    TKomut sirket(db, "INSERT INTO TBLERPSIRKET (SIRKET, ACIKLAMA) SELECT vtsunucu_dbase, FIRMAUNVAN FROM TB_AYARLAR "
                      "WHERE vtsunucu_dbase <> ''");
    sirket.yaz();
    // One ERP user for each distinct non-empty ERP name of the logins, so it must run after the
    // logins are written. This digest comes from TGomuluErp, not from sifreOzeti.
    TKomut kullanici(db, "INSERT OR IGNORE INTO TBLERPKULLANICI (KULLANICI_ADI, SIFRE_OZET) "
                         "SELECT DISTINCT NETSISADI, ? FROM TB_PLASIYER WHERE NETSISADI <> ''");
    kullanici << TGomuluErp::sifreOzeti(QStringLiteral("1234")).toStdString();
    kullanici.yaz();
}

// The demo dealer's side of ordering: open orders in the ERP tables (the basket warns about
// them), the watch list in mixed stock states and a small basket written by the dealer at
// terminal 1 and by his representative. No drawing from a generator: the rows follow from the
// catalogue, item by item.
void sepetVerileriniYaz(sqlite3 *db, const std::vector<TCariOzet> &cariler, const std::vector<TPlasiyer> &plasiyerler,
                        TTarihler &tarih)
{
    // The n-th item (from 0, by code) satisfying a condition; empty when there is none.
    auto stok = [db](const char *sql, const char *deger, int n) {
        // ?1 is the text condition and ?2 the OFFSET, so n = 0 is the first match by ID.
        // SQLITE_STATIC means the text must stay valid until the step; every caller passes a
        // literal or a catalogue string.
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            hata(db, sql);
        sqlite3_bind_text(st, 1, deger, -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 2, n);
        std::string kod;
        if (sqlite3_step(st) == SQLITE_ROW)
            kod = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return kod;
    };
    static const char grupta[] =
        "SELECT STOK_KODU FROM TB_STOKSABIT WHERE GRUP_KODU = ?1 AND SATIS_FIAT1 > 0 ORDER BY ID LIMIT 1 OFFSET ?2";
    static const char durumda[] =
        "SELECT STOK_KODU FROM TB_STOKSABIT WHERE STOK_DURUM = ?1 AND SATIS_FIAT1 > 0 ORDER BY ID LIMIT 1 OFFSET ?2";

    TKomut mas(db, "INSERT OR IGNORE INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TIPI, UPDATE_KODU) VALUES (?,?,?,?,?)");
    TKomut tra(db, "INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD, "
                   "STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, STHAR_MALFISK, FIRMA_DOVMAL, "
                   "KKMALF, L_YEDEK9, C_YEDEK6) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // A row is skipped when its customer index is past the customer list or no priced item sits at
    // that position of its group.
    for (const TErpSiparisSatiri &s : erpSiparisSatirlari) {
        if (std::size_t(s.cari) >= cariler.size())
            continue;
        const std::string kod = stok(grupta, s.grup, s.sira);
        if (kod.empty())
            continue;
        const std::string &cari = cariler[std::size_t(s.cari)].kod;
        // One header per order number; several lines of one order reuse fisNo, and INSERT OR
        // IGNORE skips the repeats.
        mas << "6" << s.fisNo << cari << 2 << nullptr, mas.yaz();
        // Lines sold in the second unit repeat the quantity as the second quantity and set
        // L_YEDEK9 to −1.
        tra << 0 << s.fisNo << "6" << kod << cari << cari << std::string(1, s.durum) << "C" << s.miktar
            << (s.ikinciBirim ? s.miktar : 0.0) << s.teslim << 0.0 << 0.0 << 0.0 << (s.ikinciBirim ? -1 : 0) << nullptr;
        tra.yaz();
    }

    const std::string &bayi = cariler[0].kod;
    TKomut takip(db, "INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, onay, KAYIT_ZAMANI) VALUES (?,?,?,?,?)");
    // The watch list of the demo dealer holds the first priced item in each listed state. The time
    // is 10:00 plus one minute per day back.
    for (const TTakipSatiri &t : takipSatirlari) {
        const std::string kod = stok(durumda, t.durum, 0);
        if (!kod.empty())
            takip << bayi << kod << t.miktar << 0 << tarih.tarih(t.gunOnce, 10 * 3600 + t.gunOnce * 60), takip.yaz();
    }

    // Two rows of the dealer at terminal 1 and one of his representative with an extra discount;
    // the second dealer row is a percentage-campaign item when there is one.
    const std::string plasiyer = plasiyerler.empty() ? std::string() : plasiyerler[0].kod;
    // The second row prefers the first percentage-campaign item; without one it falls back to the
    // second 1VAR item.
    std::string ikinci = stok("SELECT STOK_KODU FROM TB_STOKSABIT WHERE KAMPANYA = ?1 AND SATIS_FIAT1 > 0 "
                              "ORDER BY ID LIMIT 1 OFFSET ?2", "2", 0);
    if (ikinci.empty())
        ikinci = stok(durumda, "1VAR", 1);
    TKomut sepet(db, "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                     "cep_isk, kayit_id, sp_not, sp_onay, kayit_zamani) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    const std::string birinci = stok(durumda, "1VAR", 0);
    const std::string ucuncu = stok(grupta, "FLT", 1);
    // Each row is written only when its item exists. The second is skipped if it would repeat the
    // first.
    if (!birinci.empty())
        sepet << bayi << birinci << 2.0 << "H" << "" << 1 << 0.0 << bayi << "" << 1 << tarih.tarih(1, 11 * 3600), sepet.yaz();
    if (!ikinci.empty() && ikinci != birinci)
        sepet << bayi << ikinci << 1.0 << "H" << "" << 1 << 0.0 << bayi << "Kampanyadan" << 1
              << tarih.tarih(0, 9 * 3600 + 15 * 60), sepet.yaz();
    // The representative's row marks plasiyermi "E", carries his code and a 2.5 extra discount,
    // and is filed at terminal 1 of the dealer.
    if (!ucuncu.empty() && !plasiyer.empty())
        sepet << bayi << ucuncu << 4.0 << "E" << plasiyer << 1 << 2.5 << plasiyer << "" << 1
              << tarih.tarih(0, 10 * 3600 + 40 * 60), sepet.yaz();
}

// Orders of the office desk, one or more in every state: waiting from several customers (one
// cleared by accounting, one locked with a reason), one failed with its error text, transferred
// ones with their ERP number (the ERP writes their orders, DemoVeriSevk) and deleted ones. The lines are priced
// as the basket prices them: unit prices unrounded, line amounts in cents, the header the sum.
void siparisleriYaz(sqlite3 *db, const std::vector<TCariOzet> &cariler, TTarihler &tarih)
{
    struct TUrun
    {
        std::string kod;
        double fiyat, kdv;
    };
    std::vector<TUrun> urunler;
    {
        // Up to 24 in-stock, priced items in ID order; orders take them in turn.
        static const char sql[] = "SELECT STOK_KODU, SATIS_FIAT1, KDV_ORANI FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 "
                                  "AND STOK_DURUM = '1VAR' ORDER BY ID LIMIT 24";
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            hata(db, sql);
        while (sqlite3_step(st) == SQLITE_ROW)
            urunler.push_back({reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), sqlite3_column_double(st, 1),
                               sqlite3_column_double(st, 2)});
        sqlite3_finalize(st);
    }
    // The examples name customers 0..3, so fewer than four customers, or no item, means no orders.
    if (urunler.empty() || cariler.size() < 4)
        return;

    struct TSiparisOrnegi
    {
        int cari, gunOnce, saat;
        char durum;
        bool muhasebe, kilitli;
        int kalem;
        const char *not_, *hata, *yanit;
    };
    // Order states: H waiting, X failed, E transferred, S deleted. The flags mark accounting
    // approval and a lock.
    static const TSiparisOrnegi ornekler[] = {
        {0, 0, 9, 'H', false, false, 3, "Acil gönderilsin.", "", ""},
        {1, 0, 10, 'H', false, false, 2, "", "", ""},
        {2, 1, 14, 'H', true, false, 4, "Kargo ile", "", ""},
        {1, 1, 16, 'H', false, true, 2, "", "", ""},
        {3, 2, 11, 'X', false, false, 2, "",
         "Cari hesap ERP'de kilitli; sipariş aktarılamadı.", ""},
        {0, 6, 10, 'E', true, false, 3, "", "", "Siparişiniz yarın sevk edilecektir."},
        {2, 9, 15, 'E', true, false, 2, "Eksikler ayrıca gelsin.", "", "Eksik kalemler ayrı sevk edilecek."},
        {0, 12, 9, 'E', true, false, 1, "", "", ""},
        {0, 4, 13, 'S', false, false, 2, "", "", ""},
        {3, 5, 17, 'S', false, false, 1, "Yanlış gönderildi.", "", ""},
    };

    TKomut baslik(db, "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, plasiyermi, plasiyer_kodu, "
                      "terminal_no, siparis_not, SEVKTIPI, brut_toplam, iskonto, kdv, genel_toplam, vade, onaylanmis, "
                      "muhasebe_onay, onaylayan, onay_tarih, aktaran, entegre, entegre_no, siparis_yanit, HATAACK, "
                      "kilitli, kilit_sifre, kilit_aciklama, kilit_kullanici, GONDEREN_ID) "
                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    TKomut kalem(db, "INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, olcu_br1, brutfiyat, "
                     "isk1, isk2, netfiyat, kdv_orani, kdvli_netfiyat, tutar, nettoplam, kdv_tutar, kdvli_nettoplam, "
                     "KAYIT_ID, GONDEREN_ID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    std::size_t urun = 0;
    int erpSira = 0;
    // Order numbers start at 1001, incremented before each order.
    std::int64_t no = 1000;
    for (const TSiparisOrnegi &o : ornekler) {
        ++no;
        const std::string &cari = cariler[std::size_t(o.cari)].kod;
        double brut = 0, isk = 0, kdv = 0;
        for (int i = 0; i < o.kalem; ++i) {
            // Items are taken round-robin across all orders and wrap after the last one.
            const TUrun &u = urunler[urun++ % urunler.size()];
            const double miktar = double(1 + (i * 3 + o.cari) % 5);
            const double isk1 = 10, isk2 = i % 2 ? 5 : 0;
            // Net unit price after 10%, and after another 5% on odd lines, left unrounded.
            // Example: 100 on an odd line gives 85.5; with 2 pieces the amount is 200, the net
            // 171, VAT at 20% 34.2 and the total 205.2.
            const double net = u.fiyat * (1 - isk1 / 100) * (1 - isk2 / 100);
            const double tutar = yuvarla2(u.fiyat * miktar), netToplam = yuvarla2(net * miktar);
            const double kdvTutar = yuvarla2(netToplam * u.kdv / 100);
            kalem << no << i + 1 << cari << u.kod << miktar << "AD" << u.fiyat << isk1 << isk2 << net << u.kdv
                  << net * (1 + u.kdv / 100) << tutar << netToplam << kdvTutar << yuvarla2(netToplam + kdvTutar) << cari
                  << cari;
            kalem.yaz();
            // The discount per line is amount minus net, so the header's gross − discount + VAT
            // matches its lines.
            brut += tutar, isk += tutar - netToplam, kdv += kdvTutar;
        }
        // The sums are rounded again to cents, since adding rounded doubles can leave tiny
        // fractions.
        brut = yuvarla2(brut), isk = yuvarla2(isk), kdv = yuvarla2(kdv);
        const bool aktarildi = o.durum == 'E', silindi = o.durum == 'S';
        std::string entegreNo;
        // Only transferred orders get an ERP number: "W" and a 14-digit counter, "W00000000000001"
        // for the first.
        if (aktarildi) {
            entegreNo = "W";
            ekleSayi(entegreNo, ++erpSira, 14);
        }
        const std::string zaman = tarih.tarih(o.gunOnce, o.saat * 3600 + 5 * 60);
        const std::string onayZamani = tarih.tarih(o.gunOnce, o.saat * 3600 + 50 * 60);
        // Due date and order date are the same time. Transferred, deleted and accounting-approved
        // orders name OFIS as approver.
        baslik << no << cari << cari << zaman << "H" << "" << 1 << o.not_ << "" << brut << isk << kdv
               << yuvarla2(brut - isk + kdv) << zaman << std::string(1, o.durum) << (o.muhasebe ? "E" : "H")
               << (aktarildi || silindi || o.muhasebe ? "OFIS" : "");
        // Only transferred and deleted orders have an approval time, 45 minutes after ordering.
        if (aktarildi || silindi)
            baslik << onayZamani;
        else
            baslik << nullptr;
        baslik << (aktarildi ? "OFIS" : "") << (aktarildi ? "E" : "H") << entegreNo << o.yanit << o.hata
               << (o.kilitli ? "E" : "H") << (o.kilitli ? sifreOzeti("1234") : std::string())
               << (o.kilitli ? "Cari bakiyesi kontrol edilecek." : "") << (o.kilitli ? "OFIS" : "") << cari;
        baslik.yaz();
    }
    // The counter of the order-saving procedure goes on after the demo numbers.
    calistir(db, "UPDATE TB_SIPARIS_NUMARA SET SON_NO = (SELECT MAX(siparis_no) FROM tb_siparis) WHERE ID = 1");
    // The pending copy the order-saving procedure keeps of the orders not yet transferred.
    calistir(db, "INSERT INTO tb_siparis_temp (siparis_no, cari_kodu, kayit_carikodu, tarih, siparis_not, brut_toplam, "
                 "iskonto, kdv, genel_toplam, vade, onaylanmis, muhasebe_onay, HATAACK, kilitli, kilit_sifre, "
                 "kilit_aciklama, kilit_kullanici, GONDEREN_ID, stok_kodu, miktar) "
                 "SELECT H.siparis_no, H.cari_kodu, H.kayit_carikodu, H.tarih, H.siparis_not, H.brut_toplam, H.iskonto, "
                 "H.kdv, H.genel_toplam, H.vade, H.onaylanmis, H.muhasebe_onay, H.HATAACK, H.kilitli, H.kilit_sifre, "
                 "H.kilit_aciklama, H.kilit_kullanici, H.GONDEREN_ID, D.stok_kodu, D.miktar "
                 "FROM tb_siparis H JOIN tb_siparisdetay D ON D.siparis_no = H.siparis_no "
                 "WHERE H.onaylanmis IN ('H', 'X') ORDER BY H.siparis_no, D.SIRA");
}

// The stock table's secondary indexes, dropped for the bulk load and built again after it:
// building an index from sorted keys is much faster than a million scattered inserts.
// Both happen inside the seeding transaction, so a failure leaves the schema as it was.
class TErtelenenIndeksler
{
public:
    // Collects the name and CREATE text of each index on the table, in name order, then drops
    // them. Indexes with NULL sql, those SQLite creates for keys, are left alone.
    TErtelenenIndeksler(sqlite3 *db, const char *tablo) : m_db(db)
    {
        static const char sql[] = "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                  "AND sql IS NOT NULL ORDER BY name";
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            hata(db, sql);
        sqlite3_bind_text(st, 1, tablo, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            m_indeksler.push_back({reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                                   reinterpret_cast<const char *>(sqlite3_column_text(st, 1))});
        sqlite3_finalize(st);
        for (const auto &[ad, tanim] : m_indeksler) {
            // The name is double-quoted so names with unusual characters still parse.
            const std::string drop = "DROP INDEX \"" + ad + "\"";
            calistir(db, drop.c_str());
        }
    }
    // Runs each saved CREATE statement again, then clears the list, so a second call does nothing.
    void yenidenKur()
    {
        for (const auto &[ad, tanim] : m_indeksler)
            calistir(m_db, tanim.c_str());
        m_indeksler.clear();
    }

private:
    sqlite3 *m_db;
    std::vector<std::pair<std::string, std::string>> m_indeksler;
};

// Holds the page cache high while seeding and puts it back afterwards.
class TOnbellek
{
public:
    // Reads the current cache size before changing it, so the destructor can put it back. A
    // negative cache_size counts KiB in SQLite, so −262144 asks for 256 MiB.
    explicit TOnbellek(sqlite3 *db) : m_db(db), m_eski(tekDeger(db, "PRAGMA cache_size"))
    {
        calistir(db, "PRAGMA cache_size = -262144");
    }
    // Restores the old size and ignores the result, since a destructor must not throw.
    ~TOnbellek()
    {
        const std::string sql = "PRAGMA cache_size = " + std::to_string(m_eski);
        sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    }

private:
    sqlite3 *m_db;
    std::int64_t m_eski;
};

} // namespace

namespace CompanyDb {

void seed(TConnection &conn, int stockItems, const Progress &progress)
{
    // A connection with no SQLite handle cannot be seeded.
    sqlite3 *db = conn.sqliteHandle();
    if (!db)
        throw TDbError(QStringLiteral("Demo verileri yazılıyor"), QString(),
                       QStringLiteral("Demo veriler yalnız gömülü şirket veritabanına yazılır."));
    // Seeding needs settings, stock and customer tables all empty; a single row in any of them
    // stops it.
    if (tekDeger(db, "SELECT (SELECT COUNT(*) FROM TB_AYARLAR) + (SELECT COUNT(*) FROM TB_STOKSABIT) + "
                     "(SELECT COUNT(*) FROM TB_CARISABIT)") > 0)
        throw TDbError(QStringLiteral("Demo verileri yazılıyor"), QString(),
                       QStringLiteral("Veritabanı boş değil; demo veriler yalnız boş bir veritabanına yazılır."));

    // At least one item. Customers number items / 250, but never fewer than 20: 50000 items give
    // 200 and 200 items give 20.
    const int stokAdedi = std::max(1, stockItems);
    const int cariAdedi = std::max(20, stokAdedi / 250);
    TIlerleme ilerleme(progress);
    TTarihler tarih(Saat::bugun());
    // Created before the transaction and kept to the end of the function, so the large cache also
    // serves ANALYZE.
    TOnbellek onbellek(db);

    {
        // Every row below is written inside this one transaction, committed only after the last
        // step.
        TTransaction islem(conn);
        ilerleme.bildir(0, "Firma ayarları yazılıyor");
        ayarlariYaz(db, tarih);
        ilerleme.bildir(2, "Ürün grupları, markalar ve araçlar yazılıyor");
        listeleriYaz(db);
        ilerleme.bildir(5, "Stok kartları yazılıyor");
        // Stock indexes are dropped just before the bulk load and rebuilt right after it. Later
        // steps that look up items then have their indexes again.
        TErtelenenIndeksler indeksler(db, "TB_STOKSABIT");
        stoklariYaz(db, stokAdedi, tarih, ilerleme);
        ilerleme.bildir(80, "Stok indeksleri kuruluyor");
        indeksler.yenidenKur();
        ilerleme.bildir(81, "Koşullar yazılıyor");
        // Conditions and representative codes come before the customers that reference them. The
        // logins follow the customers, because kinds 3 and 4 need customer accounts.
        kosullariYaz(db);
        const std::vector<TPlasiyer> plasiyerler = plasiyerleriBelirle(cariAdedi);
        const std::vector<TCariOzet> cariler = carileriYaz(db, cariAdedi, plasiyerler, tarih, ilerleme);
        ilerleme.bildir(93, "Plasiyerler yazılıyor");
        plasiyerleriYaz(db, plasiyerler, cariler);
        // Needs the settings row and the logins already written, since both statements read them.
        erpKurulumunuYaz(db);
        // Basket and order rows look up stock written above, so they must follow the stock load.
        sepetVerileriniYaz(db, cariler, plasiyerler, tarih);
        siparisleriYaz(db, cariler, tarih);
        // The transferred orders in the ERP, shipped and (the demo dealer's) invoiced.
        DemoVeriSevk::sevkiyatlariYaz(conn);
        CompanyDb::katalogVerileriniYaz(db);
        DemoVeriCari::cariHareketleriniYaz(db);
        tahsilatDemoVerileriniYaz(conn);
        analizVerileriniYaz(db, Saat::bugun());
        demoMesajlariniYaz(conn);
        sayfaDemoVerileriniYaz(conn);
        DemoVeriSevk::erpSiparisleriniTamamla(conn);
        ilerleme.bildir(95, "Kayıtlar diske yazılıyor");
        islem.commit();
    }
    // The search index is built after the commit, from the committed catalogue.
    CompanyDb::aramaIndeksiniKur(conn);

    ilerleme.bildir(97, "İstatistikler güncelleniyor");
    // Caps the rows ANALYZE examines per index, keeping it quick on a large catalogue.
    calistir(db, "PRAGMA analysis_limit = 1000");
    calistir(db, "ANALYZE");
    // A write-ahead log as large as the data is of no further use.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    // The last report; an earlier failure would have thrown before reaching it.
    ilerleme.bildir(100, "Demo veriler hazır");
}

} // namespace CompanyDb
