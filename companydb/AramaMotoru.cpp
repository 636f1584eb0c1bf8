#include "companydb/AramaMotoru.h"
#include "companydb/SirketFonksiyonlari.h"
#include "server/DbError.h"
#include "server/RecordSet.h"

#include <QHash>
#include <QRegularExpression>
#include "companydb/SqliteKomut.h"
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

// Writes again the search text of the items the triggers queued.
void kuyruguIsle(TConnection &conn, sqlite3 *db)
{
    {
        TKomut var(db, "SELECT 1 FROM TB_ARAMA_KUYRUK LIMIT 1");
        if (!var.adim())
            return;
    }
    TTransaction tr(conn);
    {
        TKomut kuyruk(db, "SELECT STOK_KODU FROM TB_ARAMA_KUYRUK");
        TKomut oku(db, OkuTekSql);
        TKomut ftsSil(db, "INSERT INTO TB_STOKARAMA_FTS (TB_STOKARAMA_FTS, rowid, METIN, ID) "
                          "SELECT 'delete', ID, METIN, ID FROM TB_STOKARAMA WHERE ID = ?");
        TKomut sil(db, "DELETE FROM TB_STOKARAMA WHERE ID = ?");
        TKomut yaz(db, "INSERT INTO TB_STOKARAMA (ID, METIN) VALUES (?, ?)");
        TKomut ftsYaz(db, "INSERT INTO TB_STOKARAMA_FTS (rowid, METIN, ID) VALUES (?1, ?2, ?1)");
        while (kuyruk.adim()) {
            oku.sifirla();
            oku.bagla(1, kuyruk.ham(0));
            if (!oku.adim())
                continue; // deleted: the delete trigger removed its text
            const qint64 id = oku.tam(0);
            const std::string metin = aramaMetni(oku);
            for (TKomut *k : {&ftsSil, &sil}) {
                k->sifirla();
                k->bagla(1, id);
                k->adim();
            }
            for (TKomut *k : {&yaz, &ftsYaz}) {
                k->sifirla();
                k->bagla(1, id);
                k->bagla(2, std::string_view(metin));
                k->adim();
            }
        }
    }
    calistir(db, "DELETE FROM TB_ARAMA_KUYRUK");
    tr.commit();
}

// Distinct values of one filter column, compared in ASCII upper case.
struct TSozluk
{
    std::vector<std::string> degerler;
    std::unordered_map<std::string, std::uint32_t> sira;
    std::uint32_t ekle(std::string_view v)
    {
        std::string k = buyuk(v);
        auto it = sira.find(k);
        if (it != sira.end())
            return it->second;
        const auto n = std::uint32_t(degerler.size());
        sira.emplace(k, n);
        degerler.push_back(std::move(k));
        return n;
    }
};

enum Sutun { SMarka, SAracMarka, SAracModel, SGrup, SKod1, SKod2, SDurum, SAile, SutunSayisi };

// What a search needs of every item, by id (ids follow the stock-code order).
struct TOnbellek
{
    QString dosya;
    qint64 kimlik = -1;
    qint64 surum = -1;

    std::string metin;                 // packed search texts
    std::vector<std::uint32_t> bas;    // text of id i: [bas[i], bas[i+1]); size maxId + 2
    std::vector<std::uint8_t> var;     // 1 when the id is an item
    std::array<TSozluk, SutunSayisi> sozluk;
    std::array<std::vector<std::uint32_t>, SutunSayisi> deger;
    std::vector<std::uint8_t> bayrak;  // 1 campaign, 2 new product, 4 head-office stock > 0
    std::vector<std::uint32_t> aileAdet, aileStokta;
    std::vector<std::uint32_t> kodSirasi;                       // ids by normalised code
    std::vector<std::pair<std::uint64_t, std::uint32_t>> oemler; // hash of OEM / maker code -> id

    std::uint32_t enBuyukId() const { return std::uint32_t(var.size()) - 1; }
    std::string_view text(std::uint32_t id) const
    {
        return std::string_view(metin).substr(bas[id], bas[id + 1] - bas[id]);
    }
    std::string_view kod(std::uint32_t id) const
    {
        const std::string_view t = text(id);
        return t.substr(0, t.find('|'));
    }
};

std::uint64_t ozet(std::string_view s) { return std::hash<std::string_view>{}(s); }

// Family key of the equivalents: the item's own group, else its code without the maker letter.
std::string aileAnahtari(std::string_view muadilGrup, std::string_view kod)
{
    if (!muadilGrup.empty())
        return std::string(muadilGrup);
    const std::size_t p = kod.rfind('-');
    return std::string(p == std::string_view::npos || p == 0 ? kod : kod.substr(0, p));
}

bool tabloVar(sqlite3 *db, const char *ad)
{
    TKomut k(db, "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE");
    k.bagla(1, std::string_view(ad));
    return k.adim();
}

std::shared_ptr<const TOnbellek> yukle(sqlite3 *db, const TDurum &d, const QString &dosya)
{
    auto o = std::make_shared<TOnbellek>();
    o->dosya = dosya;
    o->kimlik = d.kimlik;
    o->surum = d.surum;
    qint64 enBuyuk = 0;
    {
        TKomut k(db, "SELECT IFNULL(MAX(ID), 0) FROM TB_STOKARAMA");
        k.adim();
        enBuyuk = k.tam(0);
    }
    const auto n = std::size_t(enBuyuk) + 1;
    o->bas.assign(n + 1, 0);
    o->var.assign(n, 0);
    o->bayrak.assign(n, 0);
    for (auto &v : o->deger)
        v.assign(n, 0);
    std::vector<std::uint8_t> stokta(n, 0);
    // Members of an equivalents group take the group's key as their family.
    std::unordered_map<std::string, std::string> gruplar;
    if (tabloVar(db, "tb_muadil_urundetay")) {
        TKomut g(db, "SELECT stok_kodu, muadil_id FROM tb_muadil_urundetay ORDER BY muadil_id DESC");
        while (g.adim())
            gruplar[buyuk(g.ham(0))] = std::to_string(g.tam(1));
    }
    TKomut k(db, "SELECT A.ID, A.METIN, S.MARKA, S.ARAC_MARKA, S.ARAC_MODEL, S.GRUP_KODU, S.KOD_1, S.KOD_2, "
                 "S.STOK_DURUM, S.KAMPANYA, S.YENI_URUN, S.STOK_BAKIYE, S.MUADIL_GRUP, S.STOK_KODU "
                 "FROM TB_STOKARAMA A JOIN TB_STOKSABIT S ON S.ID = A.ID ORDER BY A.ID");
    std::size_t sonraki = 0;
    while (k.adim()) {
        const auto id = std::size_t(k.tam(0));
        if (id >= n)
            continue;
        for (; sonraki <= id; ++sonraki)
            o->bas[sonraki] = std::uint32_t(o->metin.size());
        o->metin += k.ham(1);
        o->var[id] = 1;
        for (int s = SMarka; s <= SDurum; ++s)
            o->deger[std::size_t(s)][id] = o->sozluk[std::size_t(s)].ekle(k.ham(2 + s));
        const auto grup = gruplar.empty() ? gruplar.end() : gruplar.find(buyuk(k.ham(13)));
        const std::uint32_t aile = o->sozluk[SAile].ekle(grup != gruplar.end() ? grup->second
                                                                                : aileAnahtari(k.ham(12), k.ham(13)));
        o->deger[SAile][id] = aile;
        if (o->aileAdet.size() <= aile)
            o->aileAdet.resize(aile + 1, 0), o->aileStokta.resize(aile + 1, 0);
        ++o->aileAdet[aile];
        const bool var = k.sayi(11) > 0;
        if (var)
            ++o->aileStokta[aile];
        o->bayrak[id] = std::uint8_t((k.tam(9) > 0 ? 1 : 0) | (k.ham(10) == "E" ? 2 : 0) | (var ? 4 : 0));
    }
    for (; sonraki <= n; ++sonraki)
        o->bas[sonraki] = std::uint32_t(o->metin.size());

    for (std::uint32_t id = 0; id < n; ++id) {
        if (!o->var[id])
            continue;
        o->kodSirasi.push_back(id);
        // Fields between the code and the name: maker code and OEM numbers.
        std::string_view t = o->text(id);
        std::size_t p = t.find('|');
        const std::size_t son = t.rfind('|');
        while (p != std::string_view::npos && p < son) {
            const std::size_t q = t.find('|', p + 1);
            const std::string_view alan = t.substr(p + 1, q - p - 1);
            if (!alan.empty())
                o->oemler.emplace_back(ozet(alan), id);
            p = q;
        }
    }
    const TOnbellek &c = *o;
    std::sort(o->kodSirasi.begin(), o->kodSirasi.end(),
              [&c](std::uint32_t a, std::uint32_t b) { return c.kod(a) < c.kod(b) || (c.kod(a) == c.kod(b) && a < b); });
    std::sort(o->oemler.begin(), o->oemler.end());
    return o;
}

std::mutex onbellekKilidi;
std::vector<std::shared_ptr<const TOnbellek>> onbellekler; // one per company file

// The caches follow the file's change counter; a change reloads them (changes are rare).
std::shared_ptr<const TOnbellek> onbellek(TConnection &conn)
{
    sqlite3 *db = tutamak(conn);
    TDurum d = durumOku(db);
    if (!d.izle) {
        CompanyDb::aramaIndeksiniKur(conn);
        d = durumOku(db);
    }
    kuyruguIsle(conn, db);
    const char *ad = sqlite3_db_filename(db, "main");
    const QString dosya = QString::fromUtf8(ad ? ad : "");
    std::lock_guard<std::mutex> kilit(onbellekKilidi);
    for (auto &o : onbellekler) {
        if (o->dosya != dosya)
            continue;
        if (o->kimlik != d.kimlik || o->surum != d.surum || dosya.isEmpty())
            o = yukle(db, d, dosya);
        return o;
    }
    onbellekler.push_back(yukle(db, d, dosya));
    return onbellekler.back();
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
        uyan.assign(s.degerler.size(), 0);
        for (std::size_t i = 0; i < s.degerler.size(); ++i)
            uyan[i] = onek ? s.degerler[i].compare(0, d.size(), d) == 0 : s.degerler[i] == d;
    }
    bool gecer(std::uint32_t v) const { return !etkin || uyan[v]; }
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

} // namespace

// ---------------------------------------------------------------------------------------------

namespace CompanyDb {

void aramaIndeksiniKur(TConnection &conn)
{
    sqlite3 *db = tutamak(conn);
    TTransaction tr(conn);
    calistir(db, "DELETE FROM TB_STOKARAMA; "
                 "INSERT INTO TB_STOKARAMA_FTS (TB_STOKARAMA_FTS) VALUES ('delete-all'); "
                 "DELETE FROM TB_ARAMA_KUYRUK;");
    // FNV-1a over ids and texts: tells caches of an earlier build of the same file apart.
    std::uint64_t ozet = 0xcbf29ce484222325ull;
    const auto karistir = [&ozet](std::string_view s) {
        for (unsigned char c : s)
            ozet = (ozet ^ c) * 0x100000001b3ull;
    };
    {
        TKomut oku(db, OkuSql);
        TKomut yaz(db, "INSERT INTO TB_STOKARAMA (ID, METIN) VALUES (?, ?)");
        while (oku.adim()) {
            const std::string metin = aramaMetni(oku);
            const qint64 id = oku.tam(0);
            karistir(std::string_view(reinterpret_cast<const char *>(&id), sizeof id));
            karistir(metin);
            yaz.sifirla();
            yaz.bagla(1, id);
            yaz.bagla(2, std::string_view(metin));
            yaz.adim();
        }
    }
    calistir(db, "INSERT INTO TB_STOKARAMA_FTS (TB_STOKARAMA_FTS) VALUES ('rebuild'); "
                 "INSERT INTO TB_STOKARAMA_FTS (TB_STOKARAMA_FTS) VALUES ('optimize');");
    const qint64 kimlik = qint64(ozet >> 1);
    TKomut durum(db, "INSERT OR REPLACE INTO TB_ARAMA_DURUM (ANAHTAR, DEGER) VALUES (?, ?)");
    qint64 surum = 0;
    {
        TKomut k(db, "SELECT IFNULL(MAX(DEGER), 0) FROM TB_ARAMA_DURUM WHERE ANAHTAR = 'SURUM'");
        k.adim();
        surum = k.tam(0);
    }
    const std::pair<const char *, qint64> satirlar[] = {{"IZLE", 1}, {"KIMLIK", kimlik}, {"SURUM", surum + 1}};
    for (const auto &[a, v] : satirlar) {
        durum.sifirla();
        durum.bagla(1, std::string_view(a));
        durum.bagla(2, v);
        durum.adim();
    }
    tr.commit();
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

struct TKelime
{
    std::vector<std::string> secenekler; // the word and its corrections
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

    bool suzgecVar() const
    {
        if (kampanya || yeni || kumeVar)
            return true;
        for (const TSuzgec &s : suzgec)
            if (s.etkin)
                return true;
        return false;
    }
    bool gecer(std::uint32_t id) const
    {
        if (id > o.enBuyukId() || !o.var[id])
            return false;
        for (int s = 0; s < SutunSayisi; ++s)
            if (!suzgec[std::size_t(s)].gecer(o.deger[std::size_t(s)][id]))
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
            bool uygun = true;
            for (const std::string &s : k.secenekler)
                uygun = uygun && harfSayisi(s) >= 3;
            if (!uygun)
                continue;
            std::string terim;
            for (const std::string &s : k.secenekler)
                terim += (terim.empty() ? "" : " OR ") + ('"' + s + '"'); // letters and digits only
            e += (e.empty() ? "(" : " AND (") + terim + ")";
        }
        return e;
    }
};

// Matching ids: exact code or OEM number first, then code prefixes, then the rest, each in
// code order; at most EnFazlaSatir of them. `toplam` counts every match, so the user can be told
// how many the first rows stand for.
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
        const std::uint64_t h = ozet(b);
        for (auto e = std::lower_bound(o.oemler.begin(), o.oemler.end(), std::make_pair(h, std::uint32_t(0)));
             e != o.oemler.end() && e->first == h; ++e) {
            const std::string_view t = o.text(e->second);
            if (t.find('|' + a.butun + '|') != std::string_view::npos && a.gecer(e->second))
                tam.push_back(e->second);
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
    const std::uint32_t son = o.enBuyukId();

    if (a.kumeVar) {
        std::vector<std::uint32_t> v(a.kume.begin(), a.kume.end());
        std::sort(v.begin(), v.end());
        for (std::uint32_t id : v)
            al(id);
        return sonuc;
    }

    const std::string fts = a.ftsIfadesi();
    // A selective filter is cheaper to check in memory than to probe the index row by row.
    bool bellekten = fts.empty();
    if (!bellekten && a.suzgecVar()) {
        std::uint32_t gecen = 0;
        for (std::uint32_t id = 1; id <= son; ++id)
            gecen += a.gecer(id);
        bellekten = gecen <= 100000;
    }
    if (bellekten) {
        for (std::uint32_t id = 1; id <= son; ++id)
            al(id);
        return sonuc;
    }
    TKomut k(db, "SELECT rowid FROM TB_STOKARAMA_FTS WHERE TB_STOKARAMA_FTS MATCH ? ORDER BY rowid");
    k.bagla(1, std::string_view(fts));
    while (k.adim())
        al(std::uint32_t(k.tam(0)));
    return sonuc;
}


} // namespace

TProcedureResult liste(TConnection &conn, const TProcArgs &args, bool withPicture)
{
    sqlite3 *db = tutamak(conn);
    const std::shared_ptr<const TOnbellek> o = onbellek(conn);
    TArama a{*o};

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
    std::array<double, 3> musteriIsk{0, 0, 0};
    double carpan = 1;
    // The dealer's own sales price ("SATIŞ FİYATINIZ", sizin_fiat) is his VAT-included cost
    // times the multiplier of his column settings (kl_carpan).
    double satisCarpani = 1;
    std::unordered_map<std::string, std::array<double, 4>> kosul;
    {
        TKomut k(db, "SELECT ISKONTO1, ISKONTO2, ISKONTO3, CARICARPAN, KOSUL_KODU, kl_carpan FROM TB_CARISABIT "
                     "WHERE CARI_KOD = ?");
        k.bagla(1, args.text(QStringLiteral("CARIKOD")).trimmed());
        if (k.adim()) {
            musteriIsk = {k.sayi(0), k.sayi(1), k.sayi(2)};
            carpan = k.sayi(3);
            satisCarpani = k.sayi(5);
            TKomut d(db, "SELECT MARKA, ISK1, ISK2, ISK3, ISK4 FROM TB_KOSULDETAY WHERE KOSUL_KODU = ?");
            d.bagla(1, k.ham(4));
            while (d.adim())
                kosul[buyuk(d.ham(0))] = {d.sayi(1), d.sayi(2), d.sayi(3), d.sayi(4)};
        }
    }
    QHash<qint64, QString> dovizler;
    {
        TKomut k(db, "SELECT DOVIZ_ID, DOVIZ_ACIKLAMA FROM TB_DOVIZ");
        while (k.adim())
            dovizler.insert(k.tam(0), k.metin(1));
    }

    const bool tamamlayiciTablosu = tabloVar(db, "tb_tamamlayici_urundetay");
    std::string sql =
        "SELECT S.STOK_KODU, S.STOK_ADI, S.URETICI_KODU, S.MARKA, S.ACIKLAMA, S.ARAC_MARKA, S.ARAC_MODEL, "
        "S.GRUP_KODU, S.KOD_1, S.KOD_2, S.OLCU_BR1, S.BR1_PAYDA, S.BR2_PAYDA, S.STOK_DURUM, S.STOK_DURUM1, "
        "S.STOK_DURUM2, S.STOK_BAKIYE, S.STOK_BAKIYE1, S.STOK_BAKIYE2, S.KAMPANYA, S.KMP_ORAN, S.KMP_FIAT, "
        "S.DOV_FIAT, S.DOVIZ_TIPI, S.SATIS_FIAT1, S.KDV_ORANI, S.IMG, S.RAF_KODU, S.ISK_KISIT, "
        "EXISTS (SELECT 1 FROM TBLSTOKBIL B WHERE B.STOK_KODU = S.STOK_KODU), ";
    sql += tamamlayiciTablosu ? "EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay T WHERE T.stok_kodu = S.STOK_KODU) "
                              : "0 ";
    sql += "FROM TB_STOKSABIT S WHERE S.ID = ?";
    TKomut k(db, sql.c_str());
    // The catalogue view shows each item's first picture.
    std::unique_ptr<TKomut> resim;
    if (withPicture && tabloVar(db, "TBLEVRAK"))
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
    for (std::uint32_t id : ids) {
        k.sifirla();
        k.bagla(1, qint64(id));
        if (!k.adim())
            continue;
        const int kampanya = int(k.tam(19));
        std::array<double, 7> oran{};
        double liste = k.sayi(24) * carpan;
        if (kampanya == 1) {
            liste = k.sayi(21); // a net-price campaign fixes the price
        } else {
            oran[0] = musteriIsk[0], oran[1] = musteriIsk[1], oran[2] = musteriIsk[2];
            auto it = kosul.find(buyuk(k.ham(3)));
            if (it == kosul.end() || k.ham(3).empty())
                it = kosul.find(std::string());
            if (it != kosul.end())
                for (int i = 0; i < 4; ++i)
                    oran[std::size_t(3 + i)] = it->second[std::size_t(i)];
            if (kampanya == 2)
                oran[6] = k.sayi(20);
        }
        double net = liste;
        for (double r : oran)
            net *= 1 - r / 100;
        const double kdv = k.sayi(25);
        const double kdvli = net * (1 + kdv / 100);

        const std::uint32_t aile = o->deger[SAile][id];
        const std::uint32_t digerleri = o->aileAdet[aile] - 1;
        const std::uint32_t digerStokta = o->aileStokta[aile] - ((o->bayrak[id] & 4) ? 1 : 0);
        const int muadil = digerleri == 0 ? 0 : digerStokta > 0 ? 1 : 2;

        QVector<QVariant> r;
        r.reserve(alanlar.size());
        r << k.tam(26) << k.metin(0) << k.metin(1) << (k.tam(29) ? 1 : 0) << k.metin(2) << k.metin(3)
          << k.metin(4) << k.metin(5) << k.metin(6) << k.metin(7) << k.metin(8) << k.metin(9) << muadil
          << (muadil ? QString::fromStdString(o->sozluk[SAile].degerler[aile]) : QString())
          << (k.tam(30) ? 1 : 0) << (kampanya > 0 ? 1 : 0) << k.metin(10) << k.tam(11) << k.tam(12)
          << k.metin(13) << k.metin(14) << k.metin(15) << 0 << 0 << k.sayi(16) << k.sayi(17) << k.sayi(18)
          << kampanya << k.sayi(21) << k.sayi(22) << dovizler.value(k.tam(23)) << liste;
        for (double x : oran)
            r << x;
        r << net << kdv << kdvli << kdvli * satisCarpani << k.metin(27) << k.tam(28) << qint64(toplam);
        if (withPicture) {
            QVariant img;
            if (resim && k.tam(26) > 0) {
                resim->sifirla();
                resim->bagla(1, k.ham(0));
                if (resim->adim())
                    img = resim->blob(0);
            }
            r << img;
        }
        b.addRow(std::move(r));
    }
    TProcedureResult sonuc;
    sonuc.hasRecords = true;
    sonuc.records = b.finish();
    return sonuc;
}

} // namespace Arama
