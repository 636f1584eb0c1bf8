#include "companydb/AramaMotoru.h"
#include "companydb/SirketFonksiyonlari.h"
#include "companydb/SqliteKomut.h"
#include "server/DbError.h"
#include "server/RecordSet.h"

#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>
#include <zstd.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

const QString Islem = QStringLiteral("Stok arama");

class TKomut : public TSqliteKomut
{
public:
    TKomut(sqlite3 *db, const char *sql) : TSqliteKomut(db, sql, Islem) {}
};

void calistir(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        throw TDbError(Islem, QString::fromUtf8(sql), msg);
    }
}

sqlite3 *tutamak(TConnection &conn)
{
    sqlite3 *db = conn.sqliteHandle();
    if (!db)
        throw TDbError(Islem, QString(), QStringLiteral("Stok arama yalnız gömülü şirket veritabanında çalışır."));
    return db;
}

// Codes and names are almost always ASCII: fold those bytes directly.
void normalEkle(std::string &out, std::string_view utf8)
{
    bool ascii = true;
    for (char ch : utf8)
        if (static_cast<unsigned char>(ch) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        for (char ch : utf8) {
            if (ch >= 'a' && ch <= 'z')
                out += char(ch - 'a' + 'A');
            else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
                out += ch;
        }
        return;
    }
    out += Arama::normal(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

std::string buyuk(std::string_view s) // ASCII upper case, as the NOCASE columns compare
{
    std::string r(s);
    for (char &c : r)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return r;
}

std::size_t harfSayisi(std::string_view s)
{
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// Offset of the first `s` in [p, p + n), or n. Candidates are the places where the first and the
// last letter both fit, sixteen at a time; only those are compared in full.
std::size_t bul(const char *p, std::size_t n, std::string_view s)
{
    const std::size_t m = s.size();
    if (m == 0)
        return 0;
    if (m > n)
        return n;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i ilk = _mm_set1_epi8(s.front());
    const __m128i son = _mm_set1_epi8(s.back());
    for (; i + m - 1 + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i + m - 1));
        auto maske = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, ilk), _mm_cmpeq_epi8(b, son))));
        while (maske) {
            const auto bit = std::size_t(__builtin_ctz(maske));
            if (m <= 2 || std::memcmp(p + i + bit + 1, s.data() + 1, m - 2) == 0)
                return i + bit;
            maske &= maske - 1;
        }
    }
#endif
    const std::size_t r = std::string_view(p + i, n - i).find(s);
    return r == std::string_view::npos ? n : i + r;
}

// Item rows as the search text needs them; OEM numbers joined by char(1).
#define ARAMA_OKU_SQL                                                                                  \
    "SELECT S.ID, S.STOK_KODU, S.URETICI_KODU, S.STOK_ADI, "                                           \
    "(SELECT group_concat(O.OEM_KODU, char(1)) FROM TB_STOKOEM O WHERE O.STOK_KODU = S.STOK_KODU) "    \
    "FROM TB_STOKSABIT S"
constexpr const char *OkuSql = ARAMA_OKU_SQL;
constexpr const char *OkuTekSql = ARAMA_OKU_SQL " WHERE S.STOK_KODU = ?";

std::string aramaMetni(const TKomut &k)
{
    std::string s;
    s.reserve(128);
    normalEkle(s, k.ham(1));
    s += '|';
    normalEkle(s, k.ham(2));
    std::string_view oemler = k.ham(4);
    while (!oemler.empty()) {
        const std::size_t p = oemler.find('\x01');
        s += '|';
        normalEkle(s, oemler.substr(0, p));
        oemler = p == std::string_view::npos ? std::string_view() : oemler.substr(p + 1);
    }
    s += '|';
    normalEkle(s, k.ham(3));
    return s;
}

// The fields between the code and the name: maker code and OEM numbers.
template <class F> void araKodlari(std::string_view t, F &&f)
{
    std::size_t p = t.find('|');
    const std::size_t son = t.rfind('|');
    while (p != std::string_view::npos && p < son) {
        const std::size_t q = t.find('|', p + 1);
        const std::string_view alan = t.substr(p + 1, q - p - 1);
        if (!alan.empty())
            f(alan);
        p = q;
    }
}

// Writes an item's search text, its trigram index entry and its whole-number lookup rows.
class TMetinYazici
{
public:
    explicit TMetinYazici(sqlite3 *db)
        : m_yaz(db, "INSERT INTO TB_STOKARAMA (ID, METIN) VALUES (?, ?)"),
          m_kod(db, "INSERT OR IGNORE INTO TB_STOKARAMA_KOD (KOD, ID) VALUES (?, ?)")
    {
    }
    void yaz(qint64 id, const std::string &metin)
    {
        m_yaz.sifirla();
        m_yaz.bagla(1, id);
        m_yaz.bagla(2, std::string_view(metin));
        m_yaz.adim();
        araKodlari(metin, [&](std::string_view alan) {
            m_kod.sifirla();
            m_kod.bagla(1, alan);
            m_kod.bagla(2, id);
            m_kod.adim();
        });
    }

private:
    TKomut m_yaz, m_kod;
};

struct TDurum
{
    bool izle = false;
    qint64 kimlik = 0;
    qint64 surum = 0;
};

TDurum durumOku(sqlite3 *db)
{
    TDurum d;
    TKomut k(db, "SELECT ANAHTAR, DEGER FROM TB_ARAMA_DURUM");
    while (k.adim()) {
        const std::string_view a = k.ham(0);
        if (a == "IZLE")
            d.izle = true;
        else if (a == "KIMLIK")
            d.kimlik = k.tam(1);
        else if (a == "SURUM")
            d.surum = k.tam(1);
    }
    return d;
}

// Writes again the search text of the items the triggers queued and logs them under a new
// change count, so every client's engine takes exactly these items again.
// False when the queue was empty.
bool kuyruguIsle(TConnection &conn, sqlite3 *db)
{
    {
        TKomut var(db, "SELECT 1 FROM TB_ARAMA_KUYRUK LIMIT 1");
        if (!var.adim())
            return false;
    }
    TTransaction tr(conn);
    calistir(db, "UPDATE TB_ARAMA_DURUM SET DEGER = DEGER + 1 WHERE ANAHTAR = 'SURUM'");
    qint64 surum = 0;
    {
        TKomut k(db, "SELECT DEGER FROM TB_ARAMA_DURUM WHERE ANAHTAR = 'SURUM'");
        if (k.adim())
            surum = k.tam(0);
    }
    {
        TKomut kuyruk(db, "SELECT STOK_KODU FROM TB_ARAMA_KUYRUK");
        TKomut oku(db, OkuTekSql);
        TKomut ftsSil(db, "INSERT INTO TB_STOKARAMA_FTS (TB_STOKARAMA_FTS, rowid, METIN, ID) "
                          "SELECT 'delete', ID, METIN, ID FROM TB_STOKARAMA WHERE ID = ?");
        TKomut sil(db, "DELETE FROM TB_STOKARAMA WHERE ID = ?");
        TKomut kodSil(db, "DELETE FROM TB_STOKARAMA_KOD WHERE ID = ?");
        TKomut ftsYaz(db, "INSERT INTO TB_STOKARAMA_FTS (rowid, METIN, ID) VALUES (?1, ?2, ?1)");
        TKomut iz(db, "INSERT OR REPLACE INTO TB_ARAMA_DEGISEN (ID, SURUM) VALUES (?, ?)");
        TMetinYazici yazici(db);
        while (kuyruk.adim()) {
            oku.sifirla();
            oku.bagla(1, kuyruk.ham(0));
            if (!oku.adim())
                continue; // deleted: the delete trigger removed its text
            const qint64 id = oku.tam(0);
            const std::string metin = aramaMetni(oku);
            for (TKomut *k : {&ftsSil, &sil, &kodSil}) {
                k->sifirla();
                k->bagla(1, id);
                k->adim();
            }
            yazici.yaz(id, metin);
            ftsYaz.sifirla();
            ftsYaz.bagla(1, id);
            ftsYaz.bagla(2, std::string_view(metin));
            ftsYaz.adim();
            iz.sifirla();
            iz.bagla(1, id);
            iz.bagla(2, surum);
            iz.adim();
        }
    }
    calistir(db, "DELETE FROM TB_ARAMA_KUYRUK");
    tr.commit();
    return true;
}

// Large arrays on 2 MB pages where the system offers them: loading a million-item catalogue is
// otherwise tens of thousands of first-touch page faults.
template <class T> struct TBuyukAyirici
{
    using value_type = T;
    static constexpr std::size_t Sayfa = std::size_t(2) << 20;

    TBuyukAyirici() = default;
    template <class U> TBuyukAyirici(const TBuyukAyirici<U> &) {}
    T *allocate(std::size_t n)
    {
        const std::size_t bayt = n * sizeof(T);
        if (bayt < Sayfa)
            return std::allocator<T>().allocate(n);
        const std::size_t yuvarlak = (bayt + Sayfa - 1) / Sayfa * Sayfa;
        void *p = std::aligned_alloc(Sayfa, yuvarlak);
        if (!p)
            throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
        madvise(p, yuvarlak, MADV_HUGEPAGE);
#endif
        return static_cast<T *>(p);
    }
    void deallocate(T *p, std::size_t n)
    {
        if (n * sizeof(T) < Sayfa)
            std::allocator<T>().deallocate(p, n);
        else
            std::free(p);
    }
    template <class U> bool operator==(const TBuyukAyirici<U> &) const { return true; }
};

template <class T> using TDizi = std::vector<T, TBuyukAyirici<T>>;
using TMetin = std::basic_string<char, std::char_traits<char>, TBuyukAyirici<char>>;

// A filter column by id: dictionary indices on 16 bits while the dictionary allows (every column
// but the families of a large catalogue), widened to 32 bits once a value needs it.
class TSutun
{
public:
    std::uint32_t operator[](std::size_t id) const { return m_genis ? m_genisDizi[id] : m_dar[id]; }
    std::size_t size() const { return m_genis ? m_genisDizi.size() : m_dar.size(); }
    bool genis() const { return m_genis; }
    void resize(std::size_t n)
    {
        if (m_genis)
            m_genisDizi.resize(n, 0);
        else
            m_dar.resize(n, 0);
    }
    void ata(std::size_t id, std::uint32_t v)
    {
        if (!m_genis && v > 0xFFFF)
            genislet();
        if (m_genis)
            m_genisDizi[id] = v;
        else
            m_dar[id] = std::uint16_t(v);
    }
    // `f` gets the raw array: tight loops and storing.
    template <class F> decltype(auto) ile(F &&f) const { return m_genis ? f(m_genisDizi) : f(m_dar); }
    template <class F> decltype(auto) ile(F &&f) { return m_genis ? f(m_genisDizi) : f(m_dar); }
    void genislet()
    {
        if (m_genis)
            return;
        m_genisDizi.assign(m_dar.begin(), m_dar.end());
        TDizi<std::uint16_t>().swap(m_dar);
        m_genis = true;
    }
    std::uint32_t enBuyuk() const
    {
        return ile([](const auto &d) { return d.empty() ? 0u : std::uint32_t(*std::max_element(d.begin(), d.end())); });
    }

private:
    bool m_genis = false;
    TDizi<std::uint16_t> m_dar;
    TDizi<std::uint32_t> m_genisDizi;
};

// Distinct values of one filter column, compared in ASCII upper case; packed, each value followed
// by '\0', so even the long family list loads as one block.
struct TSozluk
{
    std::string paket;
    std::vector<std::uint32_t> bas;                      // where value i starts
    std::unordered_map<std::string, std::uint32_t> sira; // made when a value is first added

    std::size_t boyut() const { return bas.size(); }
    std::string_view deger(std::size_t i) const
    {
        const std::size_t son = (i + 1 < bas.size() ? bas[i + 1] : paket.size()) - 1;
        return std::string_view(paket).substr(bas[i], son - bas[i]);
    }
    bool paketten(std::string p)
    {
        paket = std::move(p);
        bas.clear();
        for (std::size_t i = 0; i < paket.size();) {
            const std::size_t q = paket.find('\0', i);
            if (q == std::string::npos)
                return false;
            bas.push_back(std::uint32_t(i));
            i = q + 1;
        }
        return true;
    }
    std::uint32_t ekle(std::string_view v)
    {
        if (sira.size() != bas.size()) {
            sira.clear();
            sira.reserve(bas.size());
            for (std::uint32_t i = 0; i < bas.size(); ++i)
                sira.emplace(std::string(deger(i)), i);
        }
        std::string k = buyuk(v);
        auto it = sira.find(k);
        if (it != sira.end())
            return it->second;
        const auto n = std::uint32_t(bas.size());
        bas.push_back(std::uint32_t(paket.size()));
        paket += k;
        paket += '\0';
        sira.emplace(std::move(k), n);
        return n;
    }
};

enum Sutun { SMarka, SAracMarka, SAracModel, SGrup, SKod1, SKod2, SDurum, SAile, SutunSayisi };

// What a search needs of every item, by id (ids follow the stock-code order).
struct TOnbellek
{
    qint64 kimlik = -1;
    qint64 surum = -1;

    // Search texts, each followed by '|': first in id order (the main part, scanned as one
    // block), then those written again since (the tail, checked one by one). A text that moved
    // to the tail leaves '|' in its place, which no word matches.
    TMetin metin;
    TDizi<std::uint32_t> yuva; // main part: id i had [yuva[i], yuva[i + 1])
    // Where each id's text is now (length 0: no item); made at the first change, until then the
    // slots say it.
    TDizi<std::uint32_t> bas, uzun;
    TDizi<std::uint32_t> kuyruk;    // ids whose text is in the tail, ascending
    std::array<TSozluk, SutunSayisi> sozluk;
    std::array<TSutun, SutunSayisi> deger;
    // 1 campaign, 2 new product, 4 head-office stock > 0, 8 information text, 16 complements
    TDizi<std::uint8_t> bayrak;
    TDizi<std::uint32_t> aileAdet, aileStokta;
    TDizi<std::uint32_t> kodSirasi; // ids by normalised code
    std::size_t yamali = 0;               // items taken again since the stored copy

    std::uint32_t boy() const { return std::uint32_t(bayrak.size()); }
    std::size_t anaSon() const { return yuva.empty() ? 0 : yuva.back(); }
    std::uint32_t baslangic(std::uint32_t id) const { return bas.empty() ? yuva[id] : bas[id]; }
    std::uint32_t uzunluk(std::uint32_t id) const
    {
        if (!bas.empty())
            return uzun[id];
        const std::uint32_t yer = yuva[id + 1] - yuva[id];
        return yer > 0 ? yer - 1 : 0; // without the separator
    }
    bool var(std::uint32_t id) const { return id < bayrak.size() && uzunluk(id) > 0; }
    std::string_view text(std::uint32_t id) const
    {
        return std::string_view(metin).substr(baslangic(id), uzunluk(id));
    }
    std::string_view kod(std::uint32_t id) const
    {
        const std::string_view t = text(id);
        return t.substr(0, t.find('|'));
    }
    bool kodOnce(std::uint32_t a, std::uint32_t b) const
    {
        const std::string_view ka = kod(a), kb = kod(b);
        return ka < kb || (ka == kb && a < b);
    }
    // Offsets of their own, before the first change.
    void ayir()
    {
        if (!bas.empty() || bayrak.empty())
            return;
        TDizi<std::uint32_t> b(boy()), u(boy());
        for (std::uint32_t id = 0; id < boy(); ++id) {
            b[id] = yuva[id];
            u[id] = uzunluk(id);
        }
        bas = std::move(b);
        uzun = std::move(u);
    }
    void boyutla(std::uint32_t n)
    {
        if (!bas.empty()) {
            bas.resize(n, 0);
            uzun.resize(n, 0);
        }
        for (auto &d : deger)
            d.resize(n);
        bayrak.resize(n, 0);
    }
};

// Family key of the equivalents: the item's own group, else its code without the maker letter.
std::string aileAnahtari(std::string_view muadilGrup, std::string_view kod)
{
    if (!muadilGrup.empty())
        return std::string(muadilGrup);
    const std::size_t p = kod.rfind('-');
    return std::string(p == std::string_view::npos || p == 0 ? kod : kod.substr(0, p));
}

// Item attributes the engine keeps, with the item's search text.
#define OZELLIK_SQL                                                                                   \
    "SELECT S.ID, A.METIN, S.MARKA, S.ARAC_MARKA, S.ARAC_MODEL, S.GRUP_KODU, S.KOD_1, S.KOD_2, "      \
    "S.STOK_DURUM, S.KAMPANYA, S.YENI_URUN, S.STOK_BAKIYE, S.MUADIL_GRUP, S.STOK_KODU, "              \
    "EXISTS (SELECT 1 FROM TBLSTOKBIL B WHERE B.STOK_KODU = S.STOK_KODU), "                             \
    "EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay T WHERE T.stok_kodu = S.STOK_KODU) "                \
    "FROM TB_STOKARAMA A JOIN TB_STOKSABIT S ON S.ID = A.ID"

// `grup`: the item's equivalents group, empty when it has none.
void ozellikYaz(TOnbellek &o, std::uint32_t id, const TKomut &k, const std::string &grup)
{
    for (int s = SMarka; s <= SDurum; ++s)
        o.deger[std::size_t(s)].ata(id, o.sozluk[std::size_t(s)].ekle(k.ham(2 + s)));
    const std::uint32_t aile = o.sozluk[SAile].ekle(!grup.empty() ? grup : aileAnahtari(k.ham(12), k.ham(13)));
    o.deger[SAile].ata(id, aile);
    if (o.aileAdet.size() <= aile) {
        o.aileAdet.resize(aile + 1, 0);
        o.aileStokta.resize(aile + 1, 0);
    }
    ++o.aileAdet[aile];
    const bool stokta = k.sayi(11) > 0;
    if (stokta)
        ++o.aileStokta[aile];
    o.bayrak[id] = std::uint8_t((k.tam(9) > 0 ? 1 : 0) | (k.ham(10) == "E" ? 2 : 0) | (stokta ? 4 : 0) |
                                (k.tam(14) ? 8 : 0) | (k.tam(15) ? 16 : 0));
}

void ozellikSil(TOnbellek &o, std::uint32_t id)
{
    const std::uint32_t aile = o.deger[SAile][id];
    --o.aileAdet[aile];
    if (o.bayrak[id] & 4)
        --o.aileStokta[aile];
    o.uzun[id] = 0; // only after ayir()
}

void kodSirasiKur(TOnbellek &o)
{
    o.kodSirasi.clear();
    for (std::uint32_t id = 0; id < o.boy(); ++id)
        if (o.var(id))
            o.kodSirasi.push_back(id);
    std::sort(o.kodSirasi.begin(), o.kodSirasi.end(), [&o](std::uint32_t a, std::uint32_t b) { return o.kodOnce(a, b); });
}

// Everything from the tables: after a full build, or when the stored copy is missing or unusable.
std::unique_ptr<TOnbellek> tablodan(sqlite3 *db)
{
    auto o = std::make_unique<TOnbellek>();
    qint64 enBuyuk = 0;
    {
        TKomut k(db, "SELECT IFNULL(MAX(ID), 0) FROM TB_STOKARAMA");
        k.adim();
        enBuyuk = k.tam(0);
    }
    const auto n = std::uint32_t(enBuyuk) + 1;
    o->boyutla(n);
    o->yuva.assign(std::size_t(n) + 1, 0);
    // Members of an equivalents group take the group's key as their family.
    std::unordered_map<std::string, std::string> gruplar;
    {
        TKomut g(db, "SELECT stok_kodu, muadil_id FROM tb_muadil_urundetay ORDER BY muadil_id DESC");
        while (g.adim())
            gruplar[buyuk(g.ham(0))] = std::to_string(g.tam(1));
    }
    static const std::string yok;
    TKomut k(db, OZELLIK_SQL " ORDER BY A.ID");
    std::size_t sonraki = 0;
    while (k.adim()) {
        const auto id = std::uint32_t(k.tam(0));
        if (id >= n)
            continue;
        for (; sonraki <= id; ++sonraki)
            o->yuva[sonraki] = std::uint32_t(o->metin.size());
        const std::string_view t = k.ham(1);
        o->metin += t;
        o->metin += '|';
        const auto grup = gruplar.empty() ? gruplar.end() : gruplar.find(buyuk(k.ham(13)));
        ozellikYaz(*o, id, k, grup != gruplar.end() ? grup->second : yok);
    }
    for (; sonraki <= n; ++sonraki)
        o->yuva[sonraki] = std::uint32_t(o->metin.size());
    kodSirasiKur(*o);
    return o;
}

// Takes again the items logged after `surumdan`: their old text is blanked in the main part and
// the new one goes to the tail; attributes, families and the code order follow.
void yamala(sqlite3 *db, TOnbellek &o, qint64 surumdan)
{
    std::vector<std::uint32_t> ids;
    {
        TKomut k(db, "SELECT ID FROM TB_ARAMA_DEGISEN WHERE SURUM > ? ORDER BY ID");
        k.bagla(1, surumdan);
        while (k.adim())
            ids.push_back(std::uint32_t(k.tam(0)));
    }
    if (ids.empty())
        return;
    o.ayir();
    if (ids.back() >= o.boy())
        o.boyutla(ids.back() + 1);
    TKomut oku(db, OZELLIK_SQL " WHERE A.ID = ?");
    TKomut grup(db, "SELECT MIN(muadil_id) FROM tb_muadil_urundetay WHERE stok_kodu = ?");
    std::vector<std::uint8_t> degisti(o.boy(), 0);
    for (std::uint32_t id : ids) {
        degisti[id] = 1;
        if (o.var(id)) {
            if (o.bas[id] < o.anaSon())
                std::memset(o.metin.data() + o.bas[id], '|', o.uzun[id]);
            ozellikSil(o, id);
        }
        oku.sifirla();
        oku.bagla(1, qint64(id));
        if (!oku.adim())
            continue;
        std::string g;
        grup.sifirla();
        grup.bagla(1, oku.ham(13));
        if (grup.adim() && !grup.bos(0))
            g = std::to_string(grup.tam(0));
        const std::string_view t = oku.ham(1);
        o.bas[id] = std::uint32_t(o.metin.size());
        o.uzun[id] = std::uint32_t(t.size());
        o.metin += t;
        o.metin += '|';
        ozellikYaz(o, id, oku, g);
    }
    TDizi<std::uint32_t> kuyruk;
    std::merge(o.kuyruk.begin(), o.kuyruk.end(), ids.begin(), ids.end(), std::back_inserter(kuyruk));
    kuyruk.erase(std::unique(kuyruk.begin(), kuyruk.end()), kuyruk.end());
    std::erase_if(kuyruk, [&o](std::uint32_t id) { return !o.var(id) || o.bas[id] < o.anaSon(); });
    o.kuyruk = std::move(kuyruk);

    std::erase_if(o.kodSirasi, [&degisti](std::uint32_t id) { return id < degisti.size() && degisti[id]; });
    const auto orta = o.kodSirasi.size();
    for (std::uint32_t id : ids)
        if (o.var(id))
            o.kodSirasi.push_back(id);
    const auto once = [&o](std::uint32_t a, std::uint32_t b) { return o.kodOnce(a, b); };
    std::sort(o.kodSirasi.begin() + std::ptrdiff_t(orta), o.kodSirasi.end(), once);
    std::inplace_merge(o.kodSirasi.begin(), o.kodSirasi.begin() + std::ptrdiff_t(orta), o.kodSirasi.end(), once);
    o.yamali += ids.size();
}

// Texts back in id order, before the arrays are stored.
void sikistir(TOnbellek &o)
{
    if (o.kuyruk.empty() && o.bas.empty())
        return;
    TMetin metin;
    metin.reserve(o.metin.size());
    TDizi<std::uint32_t> yuva(std::size_t(o.boy()) + 1, 0);
    for (std::uint32_t id = 0; id < o.boy(); ++id) {
        yuva[id] = std::uint32_t(metin.size());
        if (!o.var(id))
            continue;
        metin += o.text(id);
        metin += '|';
    }
    yuva[o.boy()] = std::uint32_t(metin.size());
    o.metin = std::move(metin);
    o.yuva = std::move(yuva);
    o.kuyruk.clear();
    TDizi<std::uint32_t>().swap(o.bas); // the slots say it again
    TDizi<std::uint32_t>().swap(o.uzun);
}

// ---- The stored copy: one row per part in TB_ARAMA_PAKET -------------------------------------

enum Parca {
    PBaslik = 1,
    PMetin,
    PYuva,
    PBayrak,
    PAileAdet,
    PAileStokta,
    PKodSirasi,
    PDeger,                   // + column
    PSozluk = PDeger + SutunSayisi, // + column
};

constexpr std::uint32_t PaketBicimi = 4;

struct TBaslik
{
    std::uint32_t bicim = PaketBicimi;
    std::uint32_t boy = 0;
    std::int64_t kimlik = 0;
    std::int64_t surum = 0;
    std::uint32_t genisSutunlar = 0; // bit per column stored on 32 bits
    std::uint32_t bos = 0;
};

// A part as stored: zstd at its fastest level, which unpacks at memory speed.
std::string sikistirilmis(const void *p, std::size_t n)
{
    std::string r(ZSTD_compressBound(n), '\0');
    const std::size_t k = ZSTD_compress(r.data(), r.size(), p, n, 1);
    if (ZSTD_isError(k))
        throw TDbError(Islem, QString(), QString::fromUtf8(ZSTD_getErrorName(k)));
    r.resize(k);
    return r;
}

// FNV-1a: the same content gives the same identity, so equal builds give equal files.
struct TOzet
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    void karistir(const void *p, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<const unsigned char *>(p)[i]) * 0x100000001b3ull;
    }
    qint64 deger() const { return qint64(h >> 1); }
};

// The identity of a copy written after changes: new, since the log before it is dropped.
qint64 sonrakiKimlik(qint64 kimlik, qint64 surum)
{
    TOzet o;
    o.karistir(&kimlik, sizeof kimlik);
    o.karistir(&surum, sizeof surum);
    return o.deger();
}

// Writes the arrays under a new identity: engines holding the old one load the new copy, as the
// log before it is dropped.
void paketYaz(TConnection &conn, sqlite3 *db, TOnbellek &o, qint64 kimlik)
{
    sikistir(o);
    TBaslik b;
    b.boy = o.boy();
    b.kimlik = kimlik;
    b.surum = o.surum;
    for (int s = 0; s < SutunSayisi; ++s)
        if (o.deger[std::size_t(s)].genis())
            b.genisSutunlar |= 1u << s;
    // Offsets and the code order as differences: small numbers, which pack well.
    std::vector<std::uint32_t> uzunluklar(o.boy()), kodFarklari(o.kodSirasi.size());
    for (std::uint32_t id = 0; id < o.boy(); ++id)
        uzunluklar[id] = o.yuva[id + 1] - o.yuva[id];
    for (std::size_t i = 0; i < o.kodSirasi.size(); ++i)
        kodFarklari[i] = o.kodSirasi[i] - (i ? o.kodSirasi[i - 1] : 0);
    TTransaction tr(conn);
    calistir(db, "DELETE FROM TB_ARAMA_PAKET");
    TKomut k(db, "INSERT INTO TB_ARAMA_PAKET (ID, AD, VERI) VALUES (?, ?, ?)");
    const auto yaz = [&k](int id, const char *ad, const void *p, std::size_t n) {
        const std::string paket = sikistirilmis(p, n);
        k.sifirla();
        k.bagla(1, qint64(id));
        k.bagla(2, std::string_view(ad));
        k.baglaBlobBakis(3, paket.data(), paket.size());
        k.adim();
    };
    const auto dizi = [&yaz](int id, const char *ad, const auto &v) {
        yaz(id, ad, v.data(), v.size() * sizeof(v[0]));
    };
    yaz(PBaslik, "BASLIK", &b, sizeof b);
    dizi(PMetin, "METIN", o.metin);
    dizi(PYuva, "YUVA", uzunluklar);
    dizi(PBayrak, "BAYRAK", o.bayrak);
    dizi(PAileAdet, "AILEADET", o.aileAdet);
    dizi(PAileStokta, "AILESTOKTA", o.aileStokta);
    dizi(PKodSirasi, "KODSIRASI", kodFarklari);
    for (int s = 0; s < SutunSayisi; ++s) {
        o.deger[std::size_t(s)].ile([&](const auto &v) { dizi(PDeger + s, "DEGER", v); });
        dizi(PSozluk + s, "SOZLUK", o.sozluk[std::size_t(s)].paket);
    }
    TKomut sil(db, "DELETE FROM TB_ARAMA_DEGISEN WHERE SURUM <= ?");
    sil.bagla(1, o.surum);
    sil.adim();
    TKomut d(db, "INSERT OR REPLACE INTO TB_ARAMA_DURUM (ANAHTAR, DEGER) VALUES ('KIMLIK', ?)");
    d.bagla(1, kimlik);
    d.adim();
    tr.commit();
    o.kimlik = kimlik;
    o.yamali = 0;
}

// One part unpacked into its array; false when it is missing, damaged or does not divide into
// elements.
bool parcaHam(sqlite3 *db, int id, TMetin &paket)
{
    sqlite3_blob *b = nullptr;
    if (sqlite3_blob_open(db, "main", "TB_ARAMA_PAKET", "VERI", id, 0, &b) != SQLITE_OK) {
        sqlite3_blob_close(b);
        return false;
    }
    paket.assign(std::size_t(sqlite3_blob_bytes(b)), '\0');
    const bool okundu = paket.empty() || sqlite3_blob_read(b, paket.data(), int(paket.size()), 0) == SQLITE_OK;
    sqlite3_blob_close(b);
    return okundu;
}

template <class C> bool parcaAc(const TMetin &paket, C &hedef)
{
    constexpr auto eleman = sizeof(typename C::value_type);
    const unsigned long long boy = ZSTD_getFrameContentSize(paket.data(), paket.size());
    if (boy == ZSTD_CONTENTSIZE_ERROR || boy == ZSTD_CONTENTSIZE_UNKNOWN || boy % eleman != 0 || boy > (1ull << 33))
        return false;
    hedef.resize(std::size_t(boy / eleman));
    if (boy == 0)
        return true;
    const std::size_t n = ZSTD_decompress(hedef.data(), std::size_t(boy), paket.data(), paket.size());
    return !ZSTD_isError(n) && n == boy;
}

template <class C> bool parcaOku(sqlite3 *db, int id, C &hedef)
{
    TMetin paket;
    return parcaHam(db, id, paket) && parcaAc(paket, hedef);
}

// The stored copy, when it belongs to the file's current build and holds together; else null.
std::unique_ptr<TOnbellek> paketten(sqlite3 *db, const TDurum &d)
{
    std::vector<TBaslik> baslik;
    if (!parcaOku(db, PBaslik, baslik) || baslik.size() != 1 || baslik[0].bicim != PaketBicimi ||
        baslik[0].kimlik != d.kimlik)
        return nullptr;
    const TBaslik b = baslik[0];
    auto o = std::make_unique<TOnbellek>();
    o->kimlik = b.kimlik;
    o->surum = b.surum;
    const std::size_t n = b.boy;
    // The texts, most of the work, unpack on a second core while the other parts are read.
    TMetin metinPaketi;
    if (!parcaHam(db, PMetin, metinPaketi))
        return nullptr;
    std::future<bool> metin = std::async(std::launch::async, [&] { return parcaAc(metinPaketi, o->metin); });
    struct TBekle
    {
        std::future<bool> &f;
        ~TBekle()
        {
            if (f.valid())
                f.wait();
        }
    } bekle{metin};
    TDizi<std::uint32_t> uzunluklar;
    bool tamam = parcaOku(db, PYuva, uzunluklar) && parcaOku(db, PBayrak, o->bayrak) &&
                 parcaOku(db, PAileAdet, o->aileAdet) && parcaOku(db, PAileStokta, o->aileStokta) &&
                 parcaOku(db, PKodSirasi, o->kodSirasi) && uzunluklar.size() == n && o->bayrak.size() == n &&
                 o->aileStokta.size() == o->aileAdet.size();
    if (tamam) {
        o->yuva.resize(n + 1);
        std::uint64_t toplam = 0;
        o->yuva[0] = 0;
        for (std::size_t id = 0; id < n; ++id) {
            toplam += uzunluklar[id];
            o->yuva[id + 1] = std::uint32_t(toplam);
        }
        std::uint32_t onceki = 0;
        for (std::uint32_t &k : o->kodSirasi)
            onceki = k = onceki + k;
    }
    for (int s = 0; tamam && s < SutunSayisi; ++s) {
        std::string sozluk;
        auto &v = o->deger[std::size_t(s)];
        if (b.genisSutunlar & (1u << s))
            v.genislet();
        tamam = v.ile([&](auto &d) { return parcaOku(db, PDeger + s, d); }) && parcaOku(db, PSozluk + s, sozluk) &&
                v.size() == n && o->sozluk[std::size_t(s)].paketten(std::move(sozluk));
        // Values index the dictionaries (and the family counts): a damaged part must not.
        const std::size_t boyut = o->sozluk[std::size_t(s)].boyut();
        const std::size_t sinir = s == SAile ? std::min(boyut, o->aileAdet.size()) : boyut;
        tamam = tamam && v.enBuyuk() < std::max<std::size_t>(sinir, 1) &&
                (sinir > 0 || o->kodSirasi.empty());
    }
    const bool metinAcildi = metin.get();
    if (!tamam || !metinAcildi || o->yuva.back() != o->metin.size())
        return nullptr;
    for (std::size_t id = 0; id < n; ++id)
        if (o->yuva[id + 1] < o->yuva[id] || (o->yuva[id + 1] > o->yuva[id] && o->metin[o->yuva[id + 1] - 1] != '|'))
            return nullptr;
    std::size_t kalem = 0;
    for (std::size_t id = 0; id < n; ++id)
        kalem += o->var(std::uint32_t(id));
    if (kalem != o->kodSirasi.size())
        return nullptr;
    for (std::uint32_t id : o->kodSirasi)
        if (id >= n || !o->var(id))
            return nullptr;
    return o;
}

// One per company file; a search holds its lock from start to end.
struct TSirketArama
{
    QString dosya;
    std::mutex kilit;
    std::unique_ptr<TOnbellek> o;
};

std::mutex sirketlerKilidi;
std::vector<std::shared_ptr<TSirketArama>> sirketler;

// Rewrite the stored copy once this many items were taken again since it was written.
std::size_t yazmaEsigi(const TOnbellek &o) { return 2000 + o.boy() / 32; }

} // namespace

namespace CompanyDb {

void aramaIndeksiniKur(TConnection &conn)
{
    sqlite3 *db = tutamak(conn);
    std::unique_ptr<TOnbellek> o;
    {
        TTransaction tr(conn);
        calistir(db, "DELETE FROM TB_STOKARAMA; DELETE FROM TB_STOKARAMA_KOD; "
                     "INSERT INTO TB_STOKARAMA_FTS (TB_STOKARAMA_FTS) VALUES ('delete-all'); "
                     "DELETE FROM TB_ARAMA_KUYRUK; DELETE FROM TB_ARAMA_DEGISEN;");
        {
            TKomut oku(db, OkuSql);
            TMetinYazici yazici(db);
            while (oku.adim())
                yazici.yaz(oku.tam(0), aramaMetni(oku));
        }
        calistir(db, "INSERT INTO TB_STOKARAMA_FTS (TB_STOKARAMA_FTS) VALUES ('rebuild'); "
                     "INSERT INTO TB_STOKARAMA_FTS (TB_STOKARAMA_FTS) VALUES ('optimize');");
        qint64 surum = 0;
        {
            TKomut k(db, "SELECT IFNULL(MAX(DEGER), 0) FROM TB_ARAMA_DURUM WHERE ANAHTAR = 'SURUM'");
            k.adim();
            surum = k.tam(0) + 1;
        }
        TKomut durum(db, "INSERT OR REPLACE INTO TB_ARAMA_DURUM (ANAHTAR, DEGER) VALUES (?, ?)");
        const std::pair<const char *, qint64> satirlar[] = {{"IZLE", 1}, {"SURUM", surum}};
        for (const auto &[a, v] : satirlar) {
            durum.sifirla();
            durum.bagla(1, std::string_view(a));
            durum.bagla(2, v);
            durum.adim();
        }
        o = tablodan(db);
        o->surum = surum;
        TOzet ozet;
        ozet.karistir(o->metin.data(), o->metin.size());
        ozet.karistir(o->yuva.data(), o->yuva.size() * sizeof(o->yuva[0]));
        paketYaz(conn, db, *o, ozet.deger()); // inner level: one commit for the whole build
        tr.commit();
    }
}

} // namespace CompanyDb

namespace Arama {

std::string normal(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        const QChar k = karsilastirmaHarfi(c);
        if (k.isLetterOrNumber())
            s.append(k);
    }
    return s.toUtf8().toStdString();
}

QStringList tirnakliListe(const QString &text)
{
    const QString t = text.trimmed();
    QStringList liste;
    if (t.isEmpty())
        return liste;
    const auto bozuk = [&] {
        return TDbError(Islem, QString(), QStringLiteral("Tamamlayıcı ürün listesi okunamadı."));
    };
    if (!t.startsWith(QLatin1Char('(')) || !t.endsWith(QLatin1Char(')')))
        throw bozuk();
    const QString ic = t.mid(1, t.size() - 2);
    qsizetype i = 0;
    const auto bosluk = [&] {
        while (i < ic.size() && ic[i].isSpace())
            ++i;
    };
    bosluk();
    if (i == ic.size())
        return liste;
    for (;;) {
        bosluk();
        // The client's quoting routine writes N'...' (Unicode literals on the server).
        if (i + 1 < ic.size() && (ic[i] == QLatin1Char('N') || ic[i] == QLatin1Char('n')) && ic[i + 1] == QLatin1Char('\''))
            ++i;
        if (i >= ic.size() || ic[i] != QLatin1Char('\''))
            throw bozuk();
        ++i;
        QString oge;
        for (;;) {
            if (i >= ic.size())
                throw bozuk();
            if (ic[i] == QLatin1Char('\'')) {
                if (i + 1 < ic.size() && ic[i + 1] == QLatin1Char('\'')) {
                    oge += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            oge += ic[i++];
        }
        liste.append(oge);
        bosluk();
        if (i == ic.size())
            return liste;
        if (ic[i] != QLatin1Char(','))
            throw bozuk();
        ++i;
    }
}

namespace {

// A read transaction of its own, unless the caller is already in one.
class TOkuma
{
public:
    explicit TOkuma(sqlite3 *db) : m_db(db), m_acik(sqlite3_get_autocommit(db) != 0)
    {
        if (m_acik)
            calistir(db, "BEGIN");
    }
    ~TOkuma()
    {
        if (m_acik)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    TOkuma(const TOkuma &) = delete;
    TOkuma &operator=(const TOkuma &) = delete;

private:
    sqlite3 *m_db;
    bool m_acik;
};

// The engine of the connection's file, brought up to the file's state; returned with its lock
// held in `kilit`.
TOnbellek &onbellek(TConnection &conn, std::unique_lock<std::mutex> &kilit, std::shared_ptr<TSirketArama> &tutucu)
{
    sqlite3 *db = tutamak(conn);
    TDurum d = durumOku(db);
    if (!d.izle)
        CompanyDb::aramaIndeksiniKur(conn);
    if (kuyruguIsle(conn, db) || !d.izle)
        d = durumOku(db);
    const char *ad = sqlite3_db_filename(db, "main");
    const QString dosya = QString::fromUtf8(ad ? ad : "");
    {
        std::lock_guard<std::mutex> g(sirketlerKilidi);
        tutucu.reset();
        for (auto &s : sirketler)
            if (s->dosya == dosya && !dosya.isEmpty())
                tutucu = s;
        if (!tutucu) {
            tutucu = std::make_shared<TSirketArama>();
            tutucu->dosya = dosya;
            if (!dosya.isEmpty())
                sirketler.push_back(tutucu);
        }
    }
    kilit = std::unique_lock<std::mutex>(tutucu->kilit);
    std::unique_ptr<TOnbellek> &o = tutucu->o;
    // Storing is a head start for the next client: a file that cannot take it now (locked by
    // another writer, read-only) still gets its search.
    const auto sakla = [&](TOnbellek &x) {
        try {
            paketYaz(conn, db, x, sonrakiKimlik(d.kimlik, x.surum));
        } catch (const TDbError &) {
            x.yamali = 0;
        }
    };
    // A count below ours: changes this engine took were rolled back.
    if (!o || o->kimlik != d.kimlik || d.surum < o->surum) {
        o.reset(); // never two copies of a large catalogue at once
        o = paketten(db, d);
        if (!o) {
            o = tablodan(db);
            o->kimlik = d.kimlik;
            o->surum = d.surum;
            sakla(*o);
        }
    }
    if (o->surum != d.surum) {
        yamala(db, *o, o->surum);
        o->surum = d.surum;
        if (o->yamali > yazmaEsigi(*o))
            sakla(*o);
    }
    return *o;
}

// A filter value: empty means any, a trailing '%' a prefix, otherwise the value itself.
struct TSuzgec
{
    bool etkin = false;
    std::vector<std::uint8_t> uyan; // by dictionary index

    TSuzgec() = default;
    TSuzgec(const TSozluk &s, QString deger)
    {
        deger = deger.trimmed();
        if (deger.isEmpty())
            return;
        etkin = true;
        bool onek = false;
        while (deger.endsWith(QLatin1Char('%'))) {
            onek = true;
            deger.chop(1);
        }
        const std::string d = buyuk(deger.toUtf8().toStdString());
        uyan.assign(s.boyut(), 0);
        for (std::size_t i = 0; i < s.boyut(); ++i)
            uyan[i] = onek ? s.deger(i).substr(0, d.size()) == d : s.deger(i) == d;
    }
};

QString durumKodu(const QString &deger)
{
    static const QHash<QString, QString> kodlar = {
        {QStringLiteral("S1"), QStringLiteral("1VAR")}, {QStringLiteral("S2"), QStringLiteral("2KRT")},
        {QStringLiteral("S3"), QStringLiteral("3YOL")}, {QStringLiteral("S4"), QStringLiteral("4SU")},
        {QStringLiteral("S5"), QStringLiteral("5YOK")}, {QStringLiteral("S6"), QStringLiteral("3ARA")},
    };
    const QString d = deger.trimmed().toUpper();
    return kodlar.value(d, d);
}

// Wrong spelling -> correct words, from tb_robot.
std::unordered_multimap<std::string, std::string> robotKelimeleri(sqlite3 *db)
{
    std::unordered_multimap<std::string, std::string> m;
    TKomut k(db, "SELECT d_kelime, y_kelime FROM tb_robot");
    while (k.adim()) {
        const std::string dogru = Arama::normal(k.metin(0));
        if (dogru.empty())
            continue;
        static const QRegularExpression ayirici(QStringLiteral("[,;/\\s]+"));
        for (const QString &y : k.metin(1).split(ayirici, Qt::SkipEmptyParts)) {
            std::string yanlis = Arama::normal(y);
            if (!yanlis.empty() && yanlis != dogru)
                m.emplace(std::move(yanlis), dogru);
        }
    }
    return m;
}

struct TKelime
{
    std::vector<std::string> secenekler; // the word and its corrections

    // The trigram index serves words of three letters or more, each spelling.
    bool indeksli() const
    {
        return std::all_of(secenekler.begin(), secenekler.end(), [](const std::string &s) { return harfSayisi(s) >= 3; });
    }
};

struct TArama
{
    const TOnbellek &o;
    std::vector<TKelime> kelimeler;
    std::string butun; // the whole text without separators
    std::array<TSuzgec, SutunSayisi> suzgec;
    bool kampanya = false, yeni = false;
    bool kumeVar = false;
    std::unordered_set<std::uint32_t> kume; // complements list
    std::vector<std::pair<const TSutun *, const std::uint8_t *>> etkin; // column, values that pass

    void hazirla()
    {
        for (std::size_t s = 0; s < SutunSayisi; ++s)
            if (suzgec[s].etkin)
                etkin.emplace_back(&o.deger[s], suzgec[s].uyan.data());
    }
    bool suzgecVar() const { return kampanya || yeni || kumeVar || !etkin.empty(); }
    // Ids passing the filters: the first filter column in a tight loop, the rest on what passes.
    std::vector<std::uint32_t> gecenler() const
    {
        std::vector<std::uint32_t> r;
        const std::uint32_t boy = o.boy();
        if (!etkin.empty()) {
            const auto [sutun, uyan] = etkin.front();
            sutun->ile([&](const auto &d) {
                for (std::uint32_t id = 1; id < boy; ++id)
                    if (uyan[d[id]])
                        r.push_back(id);
            });
            std::erase_if(r, [this](std::uint32_t id) { return !gecer(id); });
        } else {
            for (std::uint32_t id = 1; id < boy; ++id)
                if (gecer(id))
                    r.push_back(id);
        }
        return r;
    }
    bool gecer(std::uint32_t id) const
    {
        if (!o.var(id))
            return false;
        for (const auto &[sutun, uyan] : etkin)
            if (!uyan[(*sutun)[id]])
                return false;
        if ((kampanya && !(o.bayrak[id] & 1)) || (yeni && !(o.bayrak[id] & 2)))
            return false;
        return !kumeVar || kume.count(id);
    }
    bool metinUyar(std::uint32_t id) const
    {
        const std::string_view t = o.text(id);
        for (const TKelime &k : kelimeler) {
            bool bulundu = false;
            for (const std::string &s : k.secenekler)
                if (t.find(s) != std::string_view::npos) {
                    bulundu = true;
                    break;
                }
            if (!bulundu)
                return false;
        }
        return true;
    }
    // FTS expression over the words the trigram index can serve; empty when none can.
    std::string ftsIfadesi() const
    {
        std::string e;
        for (const TKelime &k : kelimeler) {
            if (!k.indeksli())
                continue;
            std::string terim;
            for (const std::string &s : k.secenekler)
                terim += (terim.empty() ? "" : " OR ") + ('"' + s + '"'); // letters and digits only
            e += (e.empty() ? "(" : " AND (") + terim + ")";
        }
        return e;
    }
};

// Calls `f(id)` for the main-part slots in ids [ilk, son) whose text holds `s`, ascending: the block
// is scanned at once, a hit is mapped to its slot and the scan goes on after that slot.
template <class F> void blokTara(const TOnbellek &o, std::string_view s, std::uint32_t ilk, std::uint32_t son, F &&f)
{
    const char *p = o.metin.data();
    const std::size_t bitis = o.yuva[son];
    std::size_t i = o.yuva[ilk];
    std::uint32_t id = ilk;
    while (i < bitis) {
        const std::size_t h = i + bul(p + i, bitis - i, s);
        if (h >= bitis)
            break;
        while (o.yuva[id + 1] <= h)
            ++id;
        f(id);
        i = o.yuva[id + 1];
    }
}

// Calls `f` with the ids whose text holds `s`, ascending: the main part in two halves on two
// cores when it is large, the tail item by item, merged in.
template <class F> void tara(const TOnbellek &o, std::string_view s, F &&f)
{
    std::vector<std::uint32_t> kuyruk;
    for (std::uint32_t k : o.kuyruk)
        if (o.text(k).find(s) != std::string_view::npos)
            kuyruk.push_back(k);
    auto sonraki = kuyruk.begin();
    const auto ver = [&](std::uint32_t id) {
        for (; sonraki != kuyruk.end() && *sonraki < id; ++sonraki)
            f(*sonraki);
        f(id);
    };
    if (o.yuva.size() > 1) {
        const auto slotSayisi = std::uint32_t(o.yuva.size() - 1);
        std::uint32_t orta = slotSayisi;
        std::future<std::vector<std::uint32_t>> ikinci;
        if (o.anaSon() >= (std::size_t(8) << 20) && std::thread::hardware_concurrency() > 1) {
            orta = std::uint32_t(std::upper_bound(o.yuva.begin(), o.yuva.end(), std::uint32_t(o.anaSon() / 2)) -
                                 o.yuva.begin()) - 1;
            ikinci = std::async(std::launch::async, [&o, s, orta, slotSayisi] {
                std::vector<std::uint32_t> r;
                blokTara(o, s, orta, slotSayisi, [&r](std::uint32_t id) { r.push_back(id); });
                return r;
            });
        }
        blokTara(o, s, 0, orta, ver);
        if (ikinci.valid())
            for (std::uint32_t id : ikinci.get())
                ver(id);
    }
    for (; sonraki != kuyruk.end(); ++sonraki)
        f(*sonraki);
}

// Whether every word the trigram index would serve is likely to be found in more than `sinir`
// items, judged from 64 windows spread over the texts; such a search is quicker as a scan.
bool sikGecer(const TArama &a, std::size_t sinir)
{
    const TOnbellek &o = a.o;
    constexpr std::size_t Pencere = 64, Genislik = 16384;
    const std::size_t son = o.anaSon();
    if (son == 0)
        return false;
    const std::size_t adim = std::max(son / Pencere, Genislik);
    const double olcek = double(son) / double(std::min(son, Pencere * Genislik));
    for (const TKelime &k : a.kelimeler) {
        if (!k.indeksli())
            continue;
        std::size_t bulunan = 0;
        for (const std::string &s : k.secenekler)
            for (std::size_t p = 0; p < son; p += adim) {
                const std::size_t n = std::min(Genislik, son - p);
                for (std::size_t i = 0; i < n;) {
                    const std::size_t h = bul(o.metin.data() + p + i, n - i, s);
                    if (h >= n - i)
                        break;
                    ++bulunan;
                    i += h + s.size();
                }
            }
        if (double(bulunan) * olcek <= double(sinir))
            return false;
    }
    return true;
}

// Matching ids: exact code or OEM number first, then code prefixes, then the rest, each in
// id order (the stock-code order); at most EnFazlaSatir of them. `toplam` counts every match, so
// the user can be told how many the first rows stand for.
std::vector<std::uint32_t> eslesenler(sqlite3 *db, const TArama &a, std::size_t &toplam)
{
    const TOnbellek &o = a.o;
    std::vector<std::uint32_t> sonuc;
    std::unordered_set<std::uint32_t> alindi;
    toplam = 0;
    const auto yeni = [&](std::uint32_t id) {
        ++toplam;
        if (sonuc.size() < std::size_t(EnFazlaSatir))
            sonuc.push_back(id);
    };
    const auto ekle = [&](std::vector<std::uint32_t> &v) {
        std::sort(v.begin(), v.end());
        for (std::uint32_t id : v)
            if (alindi.insert(id).second)
                yeni(id);
    };

    if (!a.butun.empty()) {
        const std::string_view b = a.butun;
        std::vector<std::uint32_t> tam, onek;
        auto it = std::lower_bound(o.kodSirasi.begin(), o.kodSirasi.end(), b,
                                   [&o](std::uint32_t id, std::string_view v) { return o.kod(id) < v; });
        for (; it != o.kodSirasi.end() && o.kod(*it).substr(0, b.size()) == b; ++it)
            if (a.gecer(*it) && a.metinUyar(*it))
                (o.kod(*it).size() == b.size() ? tam : onek).push_back(*it);
        TKomut k(db, "SELECT ID FROM TB_STOKARAMA_KOD WHERE KOD = ?");
        k.bagla(1, b);
        const std::string alan = '|' + a.butun + '|';
        while (k.adim()) {
            const auto id = std::uint32_t(k.tam(0));
            if (a.gecer(id) && o.text(id).find(alan) != std::string_view::npos)
                tam.push_back(id);
        }
        ekle(tam);
        ekle(onek);
    }

    // Ids of the steps below come once each; only those of the exact/prefix step can repeat.
    const bool tekrarOlabilir = !alindi.empty();
    const auto al = [&](std::uint32_t id) {
        if ((tekrarOlabilir && alindi.count(id)) || !a.gecer(id) || !a.metinUyar(id))
            return;
        yeni(id);
    };
    const std::uint32_t boy = o.boy();

    if (a.kumeVar) {
        std::vector<std::uint32_t> v(a.kume.begin(), a.kume.end());
        std::sort(v.begin(), v.end());
        for (std::uint32_t id : v)
            al(id);
        return sonuc;
    }
    // No words, or filters that leave few items: check the items one by one.
    if (a.kelimeler.empty() || a.suzgecVar()) {
        const std::vector<std::uint32_t> gecen = a.gecenler();
        if (a.kelimeler.empty() || gecen.size() <= boy / 8) {
            for (std::uint32_t id : gecen)
                if (!(tekrarOlabilir && alindi.count(id)) && a.metinUyar(id))
                    yeni(id);
            return sonuc;
        }
    }
    // Words the trigram index serves, when they are rare: a common word would bring back more
    // ids than the scan below reads texts.
    const std::string fts = a.ftsIfadesi();
    const std::size_t sinir = std::max<std::size_t>(256, boy / 128);
    if (!fts.empty() && !sikGecer(a, sinir)) {
        std::vector<std::uint32_t> ids;
        TKomut k(db, "SELECT rowid FROM TB_STOKARAMA_FTS WHERE TB_STOKARAMA_FTS MATCH ? ORDER BY rowid");
        k.bagla(1, std::string_view(fts));
        bool tasti = false;
        while (!tasti && k.adim()) {
            ids.push_back(std::uint32_t(k.tam(0)));
            tasti = ids.size() > sinir;
        }
        if (!tasti) {
            for (std::uint32_t id : ids)
                al(id);
            return sonuc;
        }
    }
    // The scan: the texts holding the longest word (or one of its corrections), then the rest
    // of the conditions on those.
    std::size_t surucu = 0;
    const auto kisa = [](const TKelime &k) {
        std::size_t m = SIZE_MAX;
        for (const std::string &s : k.secenekler)
            m = std::min(m, s.size());
        return m;
    };
    for (std::size_t i = 1; i < a.kelimeler.size(); ++i)
        if (kisa(a.kelimeler[i]) > kisa(a.kelimeler[surucu]))
            surucu = i;
    const auto &secenekler = a.kelimeler[surucu].secenekler;
    const bool yalnizSurucu = a.kelimeler.size() == 1 && secenekler.size() == 1;
    const auto aday = [&](std::uint32_t id) {
        if ((tekrarOlabilir && alindi.count(id)) || !a.gecer(id) || (!yalnizSurucu && !a.metinUyar(id)))
            return;
        yeni(id);
    };
    if (secenekler.size() == 1) {
        tara(o, secenekler.front(), aday);
        return sonuc;
    }
    // A corrected word: the ids of every spelling, once each, in order.
    std::vector<std::uint32_t> adaylar;
    for (const std::string &s : secenekler)
        tara(o, s, [&adaylar](std::uint32_t id) { adaylar.push_back(id); });
    std::sort(adaylar.begin(), adaylar.end());
    adaylar.erase(std::unique(adaylar.begin(), adaylar.end()), adaylar.end());
    for (std::uint32_t id : adaylar)
        aday(id);
    return sonuc;
}

// The customer's side of an item's price.
struct TMusteriFiyati
{
    std::array<double, 3> iskonto{0, 0, 0}; // own discount chain
    double carpan = 1;                      // price multiplier
};

struct TFiyat
{
    double liste = 0;
    std::array<double, 7> oran{};
    double net = 0, kdv = 0, kdvli = 0;
};

// An item's price for the customer, the way the price view (VW_SATIS) gives it: ORAN1..3 the
// customer's chain, ORAN4..7 the condition for the item's brand (or the condition's default
// row), a percentage campaign in the seventh step, a net-price campaign fixing the price with no
// discount; net = list price times every (1 - rate / 100).
TFiyat fiyat(int kampanya, double satisFiyati, double kampanyaFiyati, double kampanyaOrani, double kdv,
             const TMusteriFiyati &m, const std::array<double, 4> *kosul)
{
    TFiyat f;
    f.liste = satisFiyati * m.carpan;
    if (kampanya == 1) {
        f.liste = kampanyaFiyati;
    } else {
        f.oran[0] = m.iskonto[0], f.oran[1] = m.iskonto[1], f.oran[2] = m.iskonto[2];
        if (kosul)
            for (std::size_t i = 0; i < 4; ++i)
                f.oran[3 + i] = (*kosul)[i];
        if (kampanya == 2)
            f.oran[6] = kampanyaOrani;
    }
    f.net = f.liste;
    for (double r : f.oran)
        f.net *= 1 - r / 100;
    f.kdv = kdv;
    f.kdvli = f.net * (1 + kdv / 100);
    return f;
}

// One QString per distinct short text of a result, shared by the rows that repeat it.
class TTekMetin
{
public:
    const QString &al(std::string_view v)
    {
        auto it = m_metinler.find(v);
        if (it == m_metinler.end())
            it = m_metinler.emplace(std::string(v), QString::fromUtf8(v.data(), qsizetype(v.size()))).first;
        return it->second;
    }

private:
    struct TKarma
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    std::unordered_map<std::string, QString, TKarma, std::equal_to<>> m_metinler;
};

} // namespace

TProcedureResult liste(TConnection &conn, const TProcArgs &args, bool withPicture)
{
    sqlite3 *db = tutamak(conn);
    std::unique_lock<std::mutex> kilit;
    std::shared_ptr<TSirketArama> tutucu;
    const TOnbellek &onb = onbellek(conn, kilit, tutucu);
    const TOnbellek *o = &onb;
    // One read transaction: statements stepped one by one would each take and drop the file lock.
    TOkuma okuma(db);
    TArama a{onb};

    // Words of the quick-search text, with their known corrections.
    const QString metin = args.text(QStringLiteral("METIN"));
    const auto robot = robotKelimeleri(db);
    for (const QString &w : metin.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        TKelime k;
        const std::string n = normal(w);
        if (n.empty())
            continue;
        k.secenekler.push_back(n);
        const auto [bas, son] = robot.equal_range(n);
        for (auto it = bas; it != son; ++it)
            if (std::find(k.secenekler.begin(), k.secenekler.end(), it->second) == k.secenekler.end())
                k.secenekler.push_back(it->second);
        a.butun += n;
        a.kelimeler.push_back(std::move(k));
    }

    a.suzgec[SMarka] = TSuzgec(o->sozluk[SMarka], args.text(QStringLiteral("MARKA")));
    a.suzgec[SAracMarka] = TSuzgec(o->sozluk[SAracMarka], args.text(QStringLiteral("ARACMARKA")));
    a.suzgec[SAracModel] = TSuzgec(o->sozluk[SAracModel], args.text(QStringLiteral("ARACMODEL")));
    a.suzgec[SGrup] = TSuzgec(o->sozluk[SGrup], args.text(QStringLiteral("ANAGRUP")));
    a.suzgec[SKod1] = TSuzgec(o->sozluk[SKod1], args.text(QStringLiteral("ALTGRUP1")));
    a.suzgec[SKod2] = TSuzgec(o->sozluk[SKod2], args.text(QStringLiteral("ALTGRUP2")));
    a.suzgec[SDurum] = TSuzgec(o->sozluk[SDurum], durumKodu(args.text(QStringLiteral("STOKDURUM"))));
    a.suzgec[SAile] = TSuzgec(o->sozluk[SAile], args.text(QStringLiteral("MUADIL")));
    a.kampanya = args.flag(QStringLiteral("KMP"));
    a.yeni = args.flag(QStringLiteral("YENI"));
    a.hazirla();

    const QStringList tamamlayici = tirnakliListe(args.text(QStringLiteral("TAMAMLAYICI")));
    if (!args.text(QStringLiteral("TAMAMLAYICI")).trimmed().isEmpty()) {
        a.kumeVar = true;
        TKomut k(db, "SELECT ID FROM TB_STOKSABIT WHERE STOK_KODU = ?");
        for (const QString &kod : tamamlayici) {
            k.sifirla();
            k.bagla(1, kod.trimmed());
            if (k.adim())
                a.kume.insert(std::uint32_t(k.tam(0)));
        }
    }

    std::size_t toplam = 0;
    const std::vector<std::uint32_t> ids = eslesenler(db, a, toplam);

    // Customer: own discount chain, price multiplier and discount condition by brand.
    TMusteriFiyati musteri;
    // The dealer's own sales price ("SATIŞ FİYATINIZ", sizin_fiat) is his VAT-included cost
    // times the multiplier of his column settings (kl_carpan).
    double satisCarpani = 1;
    std::unordered_map<std::string, std::array<double, 4>> kosul;
    {
        TKomut k(db, "SELECT ISKONTO1, ISKONTO2, ISKONTO3, CARICARPAN, KOSUL_KODU, kl_carpan FROM TB_CARISABIT "
                     "WHERE CARI_KOD = ?");
        k.bagla(1, args.text(QStringLiteral("CARIKOD")).trimmed());
        if (k.adim()) {
            musteri.iskonto = {k.sayi(0), k.sayi(1), k.sayi(2)};
            musteri.carpan = k.sayi(3);
            satisCarpani = k.sayi(5);
            TKomut d(db, "SELECT MARKA, ISK1, ISK2, ISK3, ISK4 FROM TB_KOSULDETAY WHERE KOSUL_KODU = ?");
            d.bagla(1, k.ham(4));
            while (d.adim())
                kosul[buyuk(d.ham(0))] = {d.sayi(1), d.sayi(2), d.sayi(3), d.sayi(4)};
        }
    }
    // The condition row of each brand, by the brand's dictionary index.
    std::vector<const std::array<double, 4> *> markaKosulu;
    for (std::size_t i = 0; i < o->sozluk[SMarka].boyut(); ++i) {
        const std::string marka(o->sozluk[SMarka].deger(i));
        auto it = kosul.find(marka);
        if (it == kosul.end() || marka.empty())
            it = kosul.find(std::string());
        markaKosulu.push_back(it != kosul.end() ? &it->second : nullptr);
    }
    QHash<qint64, QString> dovizler;
    {
        TKomut k(db, "SELECT DOVIZ_ID, DOVIZ_ACIKLAMA FROM TB_DOVIZ");
        while (k.adim())
            dovizler.insert(k.tam(0), k.metin(1));
    }

    TKomut k(db, "SELECT S.STOK_KODU, S.STOK_ADI, S.URETICI_KODU, S.MARKA, S.ACIKLAMA, S.ARAC_MARKA, S.ARAC_MODEL, "
                 "S.GRUP_KODU, S.KOD_1, S.KOD_2, S.OLCU_BR1, S.BR1_PAYDA, S.BR2_PAYDA, S.STOK_DURUM, S.STOK_DURUM1, "
                 "S.STOK_DURUM2, S.STOK_BAKIYE, S.STOK_BAKIYE1, S.STOK_BAKIYE2, S.KAMPANYA, S.KMP_ORAN, S.KMP_FIAT, "
                 "S.DOV_FIAT, S.DOVIZ_TIPI, S.SATIS_FIAT1, S.KDV_ORANI, S.IMG, S.RAF_KODU, S.ISK_KISIT "
                 "FROM TB_STOKSABIT S WHERE S.ID = ?");
    // The catalogue view shows each item's first picture.
    std::unique_ptr<TKomut> resim;
    if (withPicture)
        resim = std::make_unique<TKomut>(db, "SELECT BILGI FROM TBLEVRAK WHERE KOD = ? ORDER BY INCKEYNO");

    QStringList alanlar = {
        QStringLiteral("IMG"), QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"), QStringLiteral("STOKNOT"),
        QStringLiteral("uretici_kodu"), QStringLiteral("Marka"), QStringLiteral("ACIKLAMA"),
        QStringLiteral("arac_marka"), QStringLiteral("arac_model"), QStringLiteral("grup_kodu"),
        QStringLiteral("kod_1"), QStringLiteral("kod_2"), QStringLiteral("muadil"), QStringLiteral("muadil_kod"),
        QStringLiteral("tamamlayici"), QStringLiteral("KMP_ACIKLAMA"), QStringLiteral("olcu_br1"),
        QStringLiteral("br1_payda"), QStringLiteral("br2_payda"), QStringLiteral("stok_durum"),
        QStringLiteral("stok_durum1"), QStringLiteral("stok_durum2"), QStringLiteral("GIRISMIK"),
        QStringLiteral("CIKISMIK"), QStringLiteral("stok_bakiye"), QStringLiteral("stok_bakiye1"),
        QStringLiteral("stok_bakiye2"), QStringLiteral("KAMPANYA"), QStringLiteral("KMP_FIAT"),
        QStringLiteral("DOV_FIAT"), QStringLiteral("DOVIZ_ACIKLAMA"), QStringLiteral("LISTE_FIAT"),
        QStringLiteral("oran1"), QStringLiteral("oran2"), QStringLiteral("oran3"), QStringLiteral("oran4"),
        QStringLiteral("ORAN5"), QStringLiteral("ORAN6"), QStringLiteral("ORAN7"), QStringLiteral("netmaliyet"),
        QStringLiteral("KDV_ORANI"), QStringLiteral("KDVNETMALIYET"), QStringLiteral("sizin_fiat"),
        QStringLiteral("raf_kodu"), QStringLiteral("KISIT"), QStringLiteral("TOPLAM_KAYIT")};
    if (withPicture)
        alanlar.append(QStringLiteral("STOK_IMG"));
    TRecordSet::Builder b(alanlar);
    b.reserve(int(ids.size()));
    TTekMetin tek; // brands, groups, units and states repeat from row to row
    for (std::uint32_t id : ids) {
        k.sifirla();
        k.bagla(1, qint64(id));
        if (!k.adim())
            continue;
        const int kampanya = int(k.tam(19));
        const TFiyat f = fiyat(kampanya, k.sayi(24), k.sayi(21), k.sayi(20), k.sayi(25), musteri,
                               markaKosulu[o->deger[SMarka][id]]);
        const std::uint32_t aile = o->deger[SAile][id];
        const std::uint8_t bayrak = o->bayrak[id];
        const std::uint32_t digerleri = o->aileAdet[aile] - 1;
        const std::uint32_t digerStokta = o->aileStokta[aile] - ((bayrak & 4) ? 1 : 0);
        const int muadil = digerleri == 0 ? 0 : digerStokta > 0 ? 1 : 2;

        b.addValue(k.tam(26));
        b.addValue(k.metin(0));
        b.addValue(k.metin(1));
        b.addValue((bayrak & 8) ? 1 : 0);
        b.addValue(k.metin(2));
        b.addValue(tek.al(k.ham(3)));
        b.addValue(k.metin(4));
        for (int c = 5; c <= 9; ++c)
            b.addValue(tek.al(k.ham(c)));
        b.addValue(muadil);
        if (muadil) {
            const std::string_view ad = o->sozluk[SAile].deger(aile);
            b.addValue(QString::fromUtf8(ad.data(), qsizetype(ad.size())));
        } else {
            b.addValue(QString());
        }
        b.addValue((bayrak & 16) ? 1 : 0);
        b.addValue(kampanya > 0 ? 1 : 0);
        b.addValue(tek.al(k.ham(10)));
        b.addValue(k.tam(11));
        b.addValue(k.tam(12));
        for (int c = 13; c <= 15; ++c)
            b.addValue(tek.al(k.ham(c)));
        b.addValue(0);
        b.addValue(0);
        for (int c = 16; c <= 18; ++c)
            b.addValue(k.sayi(c));
        b.addValue(kampanya);
        b.addValue(k.sayi(21));
        b.addValue(k.sayi(22));
        b.addValue(dovizler.value(k.tam(23)));
        b.addValue(f.liste);
        for (double x : f.oran)
            b.addValue(x);
        b.addValue(f.net);
        b.addValue(f.kdv);
        b.addValue(f.kdvli);
        b.addValue(f.kdvli * satisCarpani);
        b.addValue(k.metin(27));
        b.addValue(k.tam(28));
        b.addValue(qint64(toplam));
        if (withPicture) {
            QVariant img;
            if (resim && k.tam(26) > 0) {
                resim->sifirla();
                resim->bagla(1, k.ham(0));
                if (resim->adim())
                    img = resim->blob(0);
            }
            b.addValue(img);
        }
    }
    TProcedureResult sonuc;
    sonuc.hasRecords = true;
    sonuc.records = b.finish();
    return sonuc;
}

void motorlariBirak()
{
    std::lock_guard<std::mutex> g(sirketlerKilidi);
    sirketler.clear();
}

} // namespace Arama
