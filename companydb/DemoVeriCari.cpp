// Demo account movements. Every amount is computed in whole cents, so that an invoice's lines add
// up to its header, its header to its movement, and the movements to the balance.
//
// Customers pay in one of three ways, by their position in the customer list: every fourth from
// the second on pays late (debt 20-150 days past due stays open), every fourth from the fourth on
// pays around the due date, the others pay early. The demo dealer (the first customer) pays early,
// so his logins show no overdue warning; the second customer's do.
#include "companydb/DemoVeriCari.h"
#include "server/DbError.h"
#include "server/Saat.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Never returns: wraps the failing SQL and SQLite's own error message in a TDbError, so any failed
// prepare or step aborts the whole write.
[[noreturn]] void hata(sqlite3 *db, const char *sql)
{
    throw TDbError(QStringLiteral("Demo cari hareketleri yazılıyor"), QString::fromUtf8(sql),
                   QString::fromUtf8(sqlite3_errmsg(db)));
}

class TYazici
{
public:
    // Prepares the statement once; a failed prepare throws before the object is fully built. The
    // << operators then bind values to the placeholders in order, starting at 1, so their order
    // must match the question marks in the SQL exactly.
    TYazici(sqlite3 *db, const char *sql) : m_db(db), m_sql(sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            hata(db, sql);
    }
    ~TYazici() { sqlite3_finalize(m_st); }
    TYazici(const TYazici &) = delete;
    TYazici &operator=(const TYazici &) = delete;
    TYazici &operator<<(const std::string &s)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so temporaries such as the strings
        // returned by tarihMetni can be bound.
        sqlite3_bind_text(m_st, m_i++, s.data(), int(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    TYazici &operator<<(const char *s) { return *this << std::string(s); }
    TYazici &operator<<(int v)
    {
        sqlite3_bind_int(m_st, m_i++, v);
        return *this;
    }
    TYazici &operator<<(double v)
    {
        sqlite3_bind_double(m_st, m_i++, v);
        return *this;
    }
    // Executes one INSERT, throwing on anything but SQLITE_DONE. It then resets the statement and
    // the bind index so the next row can be bound from the first placeholder.
    void yaz()
    {
        if (sqlite3_step(m_st) != SQLITE_DONE)
            hata(m_db, m_sql);
        sqlite3_reset(m_st);
        m_i = 1;
    }

private:
    sqlite3 *m_db;
    const char *m_sql;
    sqlite3_stmt *m_st = nullptr;
    int m_i = 1;
};

class TZar
{
public:
    // The seed depends only on the customer's position, so each customer draws the same sequence
    // of values on every run with the same customer list and day.
    explicit TZar(std::uint64_t akis) : m_gen(0x43415249484152ull + akis * 0x9E3779B97F4A7C15ull) {}
    // Returns a value in [lo, hi] with both ends included, so hi must not be below lo. For
    // example, aralik(9, 17) gives one of nine hours.
    int aralik(int lo, int hi) { return lo + int(m_gen() % std::uint64_t(hi - lo + 1)); }
    // True for yuzde of the hundred values 0..99, so olasilik(25) holds about a quarter of the
    // time.
    bool olasilik(int yuzde) { return aralik(0, 99) < yuzde; }

private:
    std::mt19937_64 m_gen;
};

// A NULL column comes back as an empty string rather than a null pointer.
std::string metin(sqlite3_stmt *st, int i)
{
    const unsigned char *t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char *>(t) : std::string();
}

// Formats a date and hour as "yyyy-MM-dd HH:00:00", padding the hour to two digits: hour 9 gives "
// 09:00:00" after the date. Without an hour the time part is " 00:00:00".
std::string tarihMetni(const QDate &d, int saat = 0)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + (saat < 10 ? " 0" : " ") + std::to_string(saat)
           + ":00:00";
}

// Pads with zeros between the series and the number to 15 characters. For example, "LQF" and 42
// give "LQF" plus ten zeros plus "42".
std::string numara(const char *seri, long long n)
{
    std::string s = std::to_string(n);
    return seri + std::string(15 - std::string(seri).size() - s.size(), '0') + s;
}

// Converts cents to the decimal amount stored in the ERP tables: 12345 becomes 123.45.
double tl(long long kurus) { return double(kurus) / 100.0; }
// Rounds half away from zero: 2.5 becomes 3 and -2.5 becomes -3.
long long yuvarla(double v) { return (long long)(v >= 0 ? v + 0.5 : v - 0.5); }

// One customer as read from TB_CARISABIT; vadeGunu is the payment term in days.
struct TCari
{
    std::string kod, plasiyer, kosul;
    int vadeGunu = 30;
};

struct TUrun
{
    std::string kod;
    // List price in cents, at least 100 as read below.
    long long fiyat; // cents
    int kdv;
};

// One movement before it is written; ordered by day, then by the order it was made in.
struct THareket
{
    // tarih and saat order the movement; vade is its due date, written separately.
    QDate tarih;
    int saat;
    QDate vade;
    std::string belge, aciklama, tur;
    // Debit and credit in cents; only one of them is set per movement.
    long long borc = 0, alacak = 0;
};

} // namespace

namespace DemoVeriCari {

void cariHareketleriniYaz(sqlite3 *db)
{
    std::vector<TCari> cariler;
    std::vector<TUrun> urunler;
    {
        sqlite3_stmt *st = nullptr;
        // Customers are read in code order, so a customer's position, and therefore its payment
        // profile and random stream, follows that order. A payment term below 15 days is raised to
        // 15.
        const char *sql = "SELECT CARI_KOD, PLASIYER_KODU, KOSUL_KODU, VADE_GUNU FROM TB_CARISABIT ORDER BY CARI_KOD";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            hata(db, sql);
        while (sqlite3_step(st) == SQLITE_ROW)
            cariler.push_back({metin(st, 0), metin(st, 1), metin(st, 2), std::max(15, sqlite3_column_int(st, 3))});
        sqlite3_finalize(st);
        // At most 400 products with a positive price; prices are turned into cents once here so
        // all later sums are exact.
        sql = "SELECT STOK_KODU, SATIS_FIAT1, KDV_ORANI FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY ID LIMIT 400";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            hata(db, sql);
        while (sqlite3_step(st) == SQLITE_ROW)
            urunler.push_back({metin(st, 0), std::max(100LL, yuvarla(sqlite3_column_double(st, 1) * 100)),
                               sqlite3_column_int(st, 2)});
        sqlite3_finalize(st);
    }
    // With no customers or no priced products, nothing is written.
    if (cariler.empty() || urunler.empty())
        return;

    TYazici fatura(db, "INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ODEMETARIHI, "
                       "ACIKLAMA, KOD1, KOD2, PLA_KODU, BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM, KAYITTARIHI, KDV_DAHILMI, "
                       "EXPORTREFNO, KOSULKODU, GEN_ISK1T, GEN_ISK1O, ODEMEGUNU, FATKALEM_ADEDI) "
                       "VALUES (0,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'H','',?,?,?,?,?)");
    TYazici kalem(db, "INSERT INTO TBLSTHAR (SUBE_KODU, STOK_KODU, FISNO, SIRA, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, "
                      "STHAR_TARIH, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV, STHAR_SATISK, STHAR_SATISK2, "
                      "STHAR_ODEGUN, LISTE_FIAT, STHAR_ACIKLAMA, STHAR_CARIKOD, PLASIYER_KODU, DEPO_KODU) "
                      "VALUES (0,?,?,?,?,?,'F',?,?,?,?,?,?,?,?,?,?,?,?,1)");
    TYazici ek(db, "INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2) VALUES (0,?,?,?,?,?)");
    TYazici hareket(db, "INSERT INTO TBLCAHAR (SUBE_KODU, CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, "
                        "HAREKET_TURU, BORC, ALACAK, PLASIYER_KODU) VALUES (0,?,?,?,?,?,?,?,?,?)");

    static const char *const kargolar[] = {"Anlaşmalı Kargo", "Ambar", "Elden Teslim", "Kendi Aracımız"};
    // All movements fall between the first of January of last year and today.
    const QDate bugun = Saat::bugun();
    const QDate baslangic(bugun.year() - 1, 1, 1);
    // The counters run across all customers, so every document number is unique in the company.
    long long faturaNo = 0, iadeNo = 0, tahsilatNo = 0, cekNo = 0;

    for (std::size_t ci = 0; ci < cariler.size(); ++ci) {
        const TCari &c = cariler[ci];
        TZar z(ci);
        const int profil = ci % 4 == 1 ? 2 : ci % 4 == 3 ? 1 : 0; // 0 early, 1 on time, 2 late
        std::vector<THareket> h;
        std::map<QDate, long long> odemeler; // payment day -> amount
        // The day the amount will be paid; invalid when that lies after today.
        auto odemePlanla = [&](const QDate &vade, long long tutar) {
            // Delay from the due date in days: early payers range from -12 to 2, on-time payers
            // from -3 to 20, late payers from 20 to 150.
            int gecikme = profil == 0 ? z.aralik(-12, 2) : profil == 1 ? z.aralik(-3, 20) : z.aralik(20, 150);
            QDate gun = vade.addDays(gecikme);
            // A payment that would fall after today is not planned, leaving that debt open.
            if (gun > bugun)
                return QDate();
            // Payments landing on the same day are summed into one entry.
            odemeler[gun] += tutar;
            return gun;
        };

        // Opening balance carried over from the year before last.
        const long long devir = 100LL * z.aralik(0, 60) * 100;
        if (devir > 0) {
            h.push_back({baslangic, 0, baslangic, "DEVIR", "Devir", "A", devir, 0});
            odemePlanla(baslangic.addDays(c.vadeGunu), devir);
        }

        // What a later return needs from a sales invoice.
        struct TFaturaOzet
        {
            std::string no;
            QDate tarih;
            std::vector<std::pair<std::size_t, int>> kalemler; // product, quantity
            std::vector<long long> netler;                     // unit net price per line
            QDate odeme;                                       // payment day, invalid: not paid yet
            // Starts at the invoice total and shrinks with each return, so returns never exceed
            // the invoice.
            long long kalan = 0;                               // not yet returned
        };
        std::vector<TFaturaOzet> faturalar;

        // The first invoice comes 2 to 9 days into the period; each following one comes 6 to 18
        // days after the last.
        for (QDate gun = baslangic.addDays(z.aralik(2, 9)); gun <= bugun; gun = gun.addDays(z.aralik(6, 18))) {
            // Qt counts Sunday as day 7; a Sunday moves to Monday, which may pass today and end
            // the loop.
            if (gun.dayOfWeek() == 7)
                gun = gun.addDays(1);
            if (gun > bugun)
                break;
            const int saat = z.aralik(9, 17);
            // About 8% of days become a return instead of a sale, once there is an invoice to
            // return against.
            if (!faturalar.empty() && z.olasilik(8)) {
                // Part of an earlier invoice not yet paid comes back at its net prices; the
                // customer then pays that much less for it.
                const std::size_t k = std::size_t(z.aralik(0, 4));
                TFaturaOzet *secilen = nullptr;
                long long net = 0, kdv = 0;
                int miktar = 0;
                // Searches newest first for an invoice not yet paid by this day whose half-line,
                // with VAT, still fits in its remaining amount.
                for (auto it = faturalar.rbegin(); it != faturalar.rend() && !secilen; ++it) {
                    if (it->odeme.isValid() && it->odeme <= gun)
                        continue;
                    const std::size_t kk = k % it->kalemler.size();
                    const TUrun &u = urunler[it->kalemler[kk].first];
                    // Half the line's quantity, at least one: 5 gives 2 and 1 gives 1.
                    miktar = std::max(1, it->kalemler[kk].second / 2);
                    net = it->netler[kk] * miktar;
                    kdv = yuvarla(double(net) * u.kdv / 100.0);
                    if (net + kdv <= it->kalan)
                        secilen = &*it;
                }
                // If no invoice qualifies, the day produces no document.
                if (!secilen)
                    continue;
                TFaturaOzet &f = *secilen;
                f.kalan -= net + kdv;
                if (f.odeme.isValid())
                    odemeler[f.odeme] -= net + kdv;
                const TUrun &u = urunler[f.kalemler[k % f.kalemler.size()].first];
                const long long netFiyat = f.netler[k % f.kalemler.size()];
                const std::string no = numara("LQR", ++iadeNo);
                // A return invoice has type "2", TIPI 4, no discount and a payment date equal to
                // its own date.
                fatura << "2" << no << c.kod << tarihMetni(gun, saat) << 4 << tarihMetni(gun) << "İade" << "" << ""
                       << c.plasiyer << tl(net) << 0.0 << tl(kdv) << tl(net + kdv) << tarihMetni(gun, saat) << c.kosul
                       << 0.0 << 0.0 << 0 << double(miktar);
                fatura.yaz();
                // Written at the net unit price with no discounts; the line is marked "G" where
                // sales lines use "C".
                kalem << u.kod << no << 1 << "2" << "G" << tarihMetni(gun, saat) << double(miktar) << tl(netFiyat)
                      << tl(netFiyat) << double(u.kdv) << 0.0 << 0.0 << 0 << tl(u.fiyat) << c.kod << c.kod
                      << c.plasiyer;
                kalem.yaz();
                ek << "2" << no << c.kod << "1" << kargolar[1], ek.yaz();
                // The return credits the customer with net plus VAT.
                h.push_back({gun, saat, gun, no, "İade Faturası", "C", 0, net + kdv});
                continue;
            }

            TFaturaOzet f;
            f.no = numara("LQF", ++faturaNo);
            f.tarih = gun;
            const int kalemSayisi = z.aralik(1, 5);
            long long brut = 0, satIsk = 0, kdv = 0, adet = 0;
            std::vector<std::string> satirlar;
            for (int k = 0; k < kalemSayisi; ++k) {
                const std::size_t ui = std::size_t(z.aralik(0, int(urunler.size()) - 1));
                const TUrun &u = urunler[ui];
                const int miktar = z.aralik(1, 10);
                const int isk1 = std::array<int, 4>{5, 10, 15, 20}[std::size_t(z.aralik(0, 3))];
                const int isk2 = z.olasilik(30) ? 5 : 0;
                // Both discounts are applied one after the other. For example, 10000 cents with
                // 10% and then 5% gives 9000, then 8550.
                const long long nf = yuvarla(double(u.fiyat) * (100 - isk1) / 100.0 * (100 - isk2) / 100.0);
                const long long satirBrut = u.fiyat * miktar, satirNet = nf * miktar;
                brut += satirBrut;
                satIsk += satirBrut - satirNet;
                // VAT is rounded per line before summing. For example, 3 × 8550 = 25650 at 20%
                // gives 5130.
                kdv += yuvarla(double(satirNet) * u.kdv / 100.0);
                adet += miktar;
                // The ERP keeps the first discount rate divided by 100000.
                kalem << u.kod << f.no << k + 1 << "1" << "C" << tarihMetni(gun, saat) << double(miktar) << tl(u.fiyat)
                      << tl(nf) << double(u.kdv) << isk1 / 100000.0 << double(isk2) << c.vadeGunu << tl(u.fiyat)
                      << c.kod << c.kod << c.plasiyer;
                kalem.yaz();
                f.kalemler.push_back({ui, miktar});
                f.netler.push_back(nf);
            }
            // Equals the sum of the line nets plus their VAT, so the header matches its lines to
            // the cent.
            const long long genel = brut - satIsk + kdv;
            const QDate vade = gun.addDays(c.vadeGunu);
            fatura << "1" << f.no << c.kod << tarihMetni(gun, saat) << 2 << tarihMetni(vade) << "Satış" << "A" << ""
                   << c.plasiyer << tl(brut) << tl(satIsk) << tl(kdv) << tl(genel) << tarihMetni(gun, saat) << c.kosul
                   << 0.0 << 0.0 << c.vadeGunu << double(adet);
            fatura.yaz();
            // Extra texts: a number from 1 to 4 and one of the shipping methods.
            ek << "1" << f.no << c.kod << std::to_string(z.aralik(1, 4)) << kargolar[z.aralik(0, 3)], ek.yaz();
            h.push_back({gun, saat, vade, f.no, "Satış Faturası", "B", genel, 0});
            // Stays invalid when the planned payment day lies after today, which keeps the invoice
            // open and available for returns.
            f.odeme = odemePlanla(vade, genel);
            f.kalan = genel;
            faturalar.push_back(std::move(f));
        }

        // Payments: a transfer or cash, now and then a cheque falling due later. Returns were
        // credited already, so a payment never exceeds what is owed on its day.
        for (const auto &[gun, tutar] : odemeler) {
            long long borc = 0;
            for (const THareket &x : h)
                if (x.tarih <= gun)
                    borc += x.borc - x.alacak;
            // Caps the payment at the balance on that day, counting every movement up to that day
            // regardless of hour; a zero or negative result writes nothing.
            const long long odenen = std::min(tutar, borc);
            if (odenen <= 0)
                continue;
            // A quarter of payments are cheques due 30 to 90 days later; the rest split about
            // 60/40 between transfer and cash. All are booked at hour 16.
            if (z.olasilik(25))
                h.push_back({gun, 16, gun.addDays(z.aralik(30, 90)), numara("CK", ++cekNo), "Çek Girişi", "E", 0,
                             odenen});
            else
                h.push_back({gun, 16, gun, numara("TH", ++tahsilatNo), z.olasilik(60) ? "Havale / EFT" : "Nakit Tahsilat",
                             "D", 0, odenen});
        }

        // A stable sort keeps creation order for movements with the same day and hour, such as an
        // invoice and a payment both at 16.
        std::stable_sort(h.begin(), h.end(), [](const THareket &a, const THareket &b) {
            return a.tarih != b.tarih ? a.tarih < b.tarih : a.saat < b.saat;
        });
        for (const THareket &x : h) {
            hareket << c.kod << tarihMetni(x.tarih, x.saat) << tarihMetni(x.vade) << x.belge << x.aciklama << x.tur
                    << tl(x.borc) << tl(x.alacak) << c.plasiyer;
            hareket.yaz();
        }
    }
}

} // namespace DemoVeriCari
