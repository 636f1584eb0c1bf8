// Demo rows the analyses are computed from. Every row is what the ERP or the client would have
// written: sales invoices (TBLFATUIRS '1', lines in TBLSTHAR going out) with the customer's
// representative, return invoices (TIPI 4, lines coming back in), the customers' account rows
// (TBLCAHAR: 'B' invoice debit, 'C' return credit, 'A' collection credit whose document number
// starts with its kind), purchase invoices ('2', lines coming in; some today), price changes,
// open customer orders ('6') and orders to suppliers ('7'), and logged searches.
#include "companydb/DemoVeriAnaliz.h"
#include "companydb/SqliteKomut.h"
#include "server/Saat.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace DemoVeri {

namespace {

// The operation label passed to every statement this file prepares.
const QString Islem = QStringLiteral("Demo analiz verileri yazılıyor");

// A seeded random source. std::mt19937_64 produces a fixed sequence for a given seed, so the same
// seed always writes the same demo rows.
class TZar
{
public:
    // The seed is multiplied and XORed with fixed constants before it seeds the engine. The
    // product wraps modulo 2^64.
    explicit TZar(std::uint64_t tohum) : m_gen(0x414E414C495A3136ull ^ (tohum * 0x9E3779B97F4A7C15ull)) {}
    // Returns an integer in the inclusive range [lo, hi]. The width is computed in 64 bits, so a
    // wide int range cannot overflow. For example, aralik(1, 6) gives a width of 6 and returns 1
    // to 6.
    int aralik(int lo, int hi) { return lo + int(m_gen() % std::uint64_t(std::int64_t(hi) - lo + 1)); }
    // Keeps the top 53 bits and scales them by 2^-53, which gives a double in [0, 1) that never
    // reaches 1.0.
    double birim() { return double(m_gen() >> 11) * 0x1.0p-53; }
    // True with probability p. For example, olasilik(0.06) is true on about 6 % of calls.
    bool olasilik(double p) { return birim() < p; }

private:
    std::mt19937_64 m_gen;
};

// Rounds to cents. For example, 12.3456 becomes 1234.56, std::round gives 1235, and the result is
// 12.35.
double yuvarla2(double v) { return std::round(v * 100.0) / 100.0; }

// Formats the date gunOnce days before bugun, followed by the time of day given in seconds. A
// negative gunOnce gives a date after bugun. For example, saniye 34200 gives 09:30:00, and the
// hour wraps at 24.
QString tarih(QDate bugun, int gunOnce, int saniye)
{
    return bugun.addDays(-gunOnce).toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(" %1:%2:%3")
               .arg(saniye / 3600 % 24, 2, 10, QLatin1Char('0'))
               .arg(saniye / 60 % 60, 2, 10, QLatin1Char('0'))
               .arg(saniye % 60, 2, 10, QLatin1Char('0'));
}

// Puts the series letter before the number zero-padded to 14 digits. For example, 'F' and 7 give
// F00000000000007.
QString belgeNo(char seri, std::int64_t no) { return QString(QLatin1Char(seri)) + QStringLiteral("%1").arg(no, 14, 10, QLatin1Char('0')); }

// A customer code and the representative code read with it from TB_CARISABIT.
struct TCari
{
    QString kod, plasiyer;
};

// An item: fiyat is SATIS_FIAT1, alis is ALIS_FIAT1, kdv is the VAT percentage and bakiye is
// STOK_BAKIYE.
struct TUrun
{
    QString kod, tedarikci;
    double fiyat, alis, kdv, bakiye;
};

// One invoice line. urun points into the urunler vector, which is not resized after it is filled.
// net is the unit price after the customer's discount.
struct TKalem
{
    const TUrun *urun;
    double miktar, net;
};

// Declared here so that analizVerileriniYaz can call it before its definition.
void analizSatirlariniYaz(sqlite3 *db, QDate bugun);

} // namespace

namespace {

// The movement triggers are taken off for the bulk load and put back after it, with the two
// summaries they keep computed once from every movement (a trigger per row costs more than the
// rows themselves). Both happen inside the seeding transaction.
class TOzetTetikleyicileri
{
public:
    // Reads the name and CREATE text of every matching trigger, then drops them. The kept text is
    // what geriKoy runs again later.
    explicit TOzetTetikleyicileri(sqlite3 *db) : m_db(db)
    {
        TSqliteKomut q(db, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'TBLSTHAR' "
                           "AND name LIKE 'TR_STHAR_OZET%' ORDER BY name",
                       Islem);
        while (q.adim())
            m_tetikleyiciler.push_back({q.metin(0), q.metin(1)});
        // The drops run only after the whole list has been read.
        for (const auto &[ad, tanim] : m_tetikleyiciler)
            calistir("DROP TRIGGER " + ad.toStdString());
    }
    // Must follow the bulk writes. It rebuilds both summary tables from every TBLSTHAR row, then
    // recreates the triggers. Nothing recreates the triggers if this is not called. The list is
    // cleared afterwards, so a second call only rebuilds the summaries.
    void geriKoy()
    {
        calistir("DELETE FROM TB_STOK_HAREKET_OZET");
        // Only invoice kinds '1' and '3' count towards sales quantity: an outgoing line adds and
        // an incoming line subtracts. For example, 5 sold and 2 returned give SATIS_MIK 3,
        // GIRIS_MIK 2 and CIKIS_MIK 5.
        calistir("INSERT INTO TB_STOK_HAREKET_OZET (STOK_KODU, GIRIS_MIK, CIKIS_MIK, SATIS_MIK, SON_HAREKET) "
                 "SELECT STOK_KODU, SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE 0 END), "
                 "SUM(CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK ELSE 0 END), "
                 "SUM(CASE WHEN STHAR_FTIRSIP IN ('1', '3') THEN CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK "
                 "ELSE -STHAR_GCMIK END ELSE 0 END), MAX(STHAR_TARIH) FROM TBLSTHAR GROUP BY STOK_KODU");
        calistir("DELETE FROM TB_SATIS_MARKA_OZET");
        // Groups by month (the first seven characters, yyyy-MM), representative and brand. The
        // LEFT JOIN puts items missing from TB_STOKSABIT under an empty brand. The amount is the
        // signed quantity times the net price.
        calistir("INSERT INTO TB_SATIS_MARKA_OZET (AY, PLASIYER_KODU, MARKA, TUTAR) "
                 "SELECT IFNULL(substr(H.STHAR_TARIH, 1, 7), ''), H.PLASIYER_KODU, IFNULL(S.MARKA, ''), "
                 "SUM(CASE WHEN H.STHAR_GCKOD = 'C' THEN 1 ELSE -1 END * H.STHAR_GCMIK * H.STHAR_NF) "
                 "FROM TBLSTHAR H LEFT JOIN TB_STOKSABIT S ON S.STOK_KODU = H.STOK_KODU "
                 "WHERE H.STHAR_FTIRSIP IN ('1', '3') "
                 "GROUP BY IFNULL(substr(H.STHAR_TARIH, 1, 7), ''), H.PLASIYER_KODU, IFNULL(S.MARKA, '')");
        // The triggers are recreated in name order from their saved SQL.
        for (const auto &[ad, tanim] : m_tetikleyiciler)
            calistir(tanim.toStdString());
        m_tetikleyiciler.clear();
    }

private:
    void calistir(const std::string &sql)
    {
        TSqliteKomut q(m_db, sql.c_str(), Islem);
        q.calistir();
    }
    sqlite3 *m_db;
    // Pairs of trigger name and the CREATE TRIGGER statement that defines it.
    std::vector<std::pair<QString, QString>> m_tetikleyiciler;
};

} // namespace

// The triggers are dropped first, then the rows and header quantities are written, and the
// summaries are rebuilt last, so they cover every movement written here. The UPDATE fills only
// headers whose FATKALEM_ADEDI is 0, purchase invoices included, and matches lines by both number
// and FTIRSIP.
void analizVerileriniYaz(sqlite3 *db, QDate bugun)
{
    TOzetTetikleyicileri tetikleyiciler(db);
    analizSatirlariniYaz(db, bugun);
    // The invoice window reads each invoice's total quantity from its header.
    sqlite3_exec(db,
                 "UPDATE TBLFATUIRS SET FATKALEM_ADEDI = (SELECT IFNULL(SUM(S.STHAR_GCMIK), 0) FROM TBLSTHAR S "
                 "WHERE S.FISNO = TBLFATUIRS.FATIRS_NO AND S.STHAR_FTIRSIP = TBLFATUIRS.FTIRSIP) "
                 "WHERE FATKALEM_ADEDI = 0",
                 nullptr, nullptr, nullptr);
    tetikleyiciler.geriKoy();
}

namespace {

// Every section draws from the single TZar seeded with 16, in the order written below. Adding a
// draw, or changing a row count, shifts all data generated after it.
void analizSatirlariniYaz(sqlite3 *db, QDate bugun)
{
    std::vector<TCari> cariler;
    {
        TSqliteKomut q(db, "SELECT CARI_KOD, PLASIYER_KODU FROM TB_CARISABIT ORDER BY CARI_KOD", Islem);
        while (q.adim())
            cariler.push_back({q.metin(0), q.metin(1)});
    }
    std::vector<TUrun> urunler;
    {
        TSqliteKomut q(db,
                       "SELECT STOK_KODU, TEDARIKCI_KODU, SATIS_FIAT1, ALIS_FIAT1, KDV_ORANI, STOK_BAKIYE FROM "
                       "TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY ID",
                       Islem);
        // Items with no sales price are left out. Ordering by ID keeps the index-based picks below
        // stable.
        while (q.adim())
            urunler.push_back({q.metin(0), q.metin(1), q.sayi(2), q.sayi(3), q.sayi(4), q.sayi(5)});
    }
    // Later code divides by n and reads havuz[0], so nothing is written without customers and
    // priced items.
    if (cariler.empty() || urunler.empty())
        return;

    // Commission rates: 1 % to 3 % in half steps.
    {
        // The rate comes from the rank of KOD among the records: 1 + (rank % 5) * 0.5 gives 1,
        // 1.5, 2, 2.5, 3 and then repeats. For example, rank 7 gives 2.
        TSqliteKomut q(db, "UPDATE TB_PLSKAYIT SET PRIM_ORANI = 1 + (SELECT COUNT(*) FROM TB_PLSKAYIT P "
                           "WHERE P.KOD < TB_PLSKAYIT.KOD) % 5 * 0.5", Islem);
        q.calistir();
    }

    // The items that sell: a spread twentieth of the catalogue (at least 40), the first ones most.
    const int n = int(urunler.size());
    // min(n, 40) never exceeds n, so the clamp bounds are valid. For example, n = 2000 gives 100;
    // n = 500 gives 25, raised to 40; n = 30 gives 30.
    const int havuzBoyu = std::clamp(n / 20, std::min(n, 40), n);
    std::vector<const TUrun *> havuz;
    // Indices i*n/havuzBoyu are spread evenly, are computed in 64 bits and stay below n. For
    // example, with n = 2000 and a pool of 100, every 20th item is taken.
    for (int i = 0; i < havuzBoyu; ++i)
        havuz.push_back(&urunler[std::size_t(std::int64_t(i) * n / havuzBoyu)]);

    TSqliteKomut fatura(db,
                        "INSERT INTO TBLFATUIRS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ODEMETARIHI, ACIKLAMA, "
                        "PLA_KODU, BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM, KAYITTARIHI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                        Islem);
    TSqliteKomut hareket(db,
                         "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, SIRA, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, "
                         "STHAR_TARIH, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV, LISTE_FIAT, STHAR_ACIKLAMA, "
                         "STHAR_CARIKOD, PLASIYER_KODU, STHAR_SATISK) VALUES (?,?,?,?,?,'F',?,?,?,?,?,?,?,?,?,?)",
                         Islem);
    TSqliteKomut cahar(db,
                       "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU, BORC, "
                       "ALACAK) VALUES (?,?,?,?,?,?,?,?)",
                       Islem);

    // Writes the lines first, then the header, then the account row, and returns the grand total.
    // For example, price 100, net 85, quantity 3 and VAT 20 give line VAT 51.00, brut 300, net
    // 255, discount 45 and a total of 306.
    auto faturaYaz = [&](const QString &no, const QString &cari, const QString &pls, int gunOnce, int saniye, bool iade,
                         const std::vector<TKalem> &kalemler) {
        double brut = 0, net = 0, kdv = 0;
        const QString zaman = tarih(bugun, gunOnce, saniye);
        int sira = 0;
        for (const TKalem &k : kalemler) {
            // VAT is charged on the net price, so the discount lowers it.
            const double satirKdv = yuvarla2(k.net * k.miktar * k.urun->kdv / 100);
            // Returns also carry FTIRSIP '1', with 'G' because the goods come back in. The
            // customer code fills both STHAR_ACIKLAMA and STHAR_CARIKOD. For example, net 85 on a
            // price of 100 gives STHAR_SATISK 15.
            hareket.bagla(1, k.urun->kod).bagla(2, no).bagla(3, ++sira).bagla(4, QStringLiteral("1"))
                .bagla(5, iade ? QStringLiteral("G") : QStringLiteral("C")).bagla(6, zaman).bagla(7, k.miktar)
                .bagla(8, k.urun->fiyat).bagla(9, k.net).bagla(10, k.urun->kdv).bagla(11, k.urun->fiyat)
                .bagla(12, cari).bagla(13, cari).bagla(14, pls)
                .bagla(15, k.urun->fiyat > 0 ? yuvarla2(100 * (1 - k.net / k.urun->fiyat)) : 0.0);
            hareket.calistir();
            brut += yuvarla2(k.urun->fiyat * k.miktar);
            net += yuvarla2(k.net * k.miktar);
            kdv += satirKdv;
        }
        brut = yuvarla2(brut), net = yuvarla2(net), kdv = yuvarla2(kdv);
        const double genel = yuvarla2(net + kdv);
        // TIPI is 4 for a return and 2 for a sale. The due date is 30 days after the invoice and
        // may fall after bugun. SAT_ISKT is brut minus net.
        fatura.bagla(1, QStringLiteral("1")).bagla(2, no).bagla(3, cari).bagla(4, zaman).bagla(5, iade ? 4 : 2)
            .bagla(6, tarih(bugun, gunOnce - 30, 0)).bagla(7, iade ? QStringLiteral("İADE") : QString())
            .bagla(8, pls).bagla(9, brut).bagla(10, yuvarla2(brut - net)).bagla(11, kdv).bagla(12, genel)
            .bagla(13, zaman);
        fatura.calistir();
        // A sale is a debit 'B' in BORC and a return is a credit 'C' in ALACAK, both with the
        // invoice's due date.
        cahar.bagla(1, cari).bagla(2, zaman).bagla(3, tarih(bugun, gunOnce - 30, 0)).bagla(4, no)
            .bagla(5, iade ? QStringLiteral("İADE FATURASI") : QStringLiteral("SATIŞ FATURASI"))
            .bagla(6, iade ? QStringLiteral("C") : QStringLiteral("B")).bagla(7, iade ? 0.0 : genel)
            .bagla(8, iade ? genel : 0.0);
        cahar.calistir();
        return genel;
    };

    // A year of sales: every customer buys 12 to 30 times, a few items each time; some goods come
    // back a few days later. Collections follow each month's invoices.
    TZar r(16);
    // Each series is numbered separately from 1.
    std::int64_t faturaNo = 0, iadeNo = 0, tahsilatNo = 0;
    static const std::array<std::pair<const char *, const char *>, 5> tahsilatTurleri{{
        {"HV", "HAVALE"}, {"NK", "NAKİT TAHSİLAT"}, {"CK", "ÇEK TAHSİLATI"}, {"SN", "SENET TAHSİLATI"},
        {"KK", "KREDİ KARTI TAHSİLATI"}}};
    // The weights add up to 100 and match the 0 to 99 draw below.
    static const std::array<int, 5> turAgirligi{35, 15, 25, 10, 15};
    // The first four customers (the demo dealer, the basket and order-desk customers) keep the
    // account history the accounts generator tells for them: paying on time, no overdue debt.
    for (std::size_t ci = std::min<std::size_t>(4, cariler.size() - 1); ci < cariler.size(); ++ci) {
        const TCari &cari = cariler[ci];
        // The price fraction is 0.70 to 0.90 by index modulo 5. For example, ci = 7 gives 0.80.
        const double oran = 0.70 + 0.05 * double(ci % 5);
        // gunOnce runs from 0 to 364, so gunOnce / 30 runs from 0 to 12 and needs 13 buckets.
        std::array<double, 13> aylik{};
        const int adet = r.aralik(12, 30);
        for (int f = 0; f < adet; ++f) {
            const int gunOnce = r.aralik(0, 364);
            std::vector<TKalem> kalemler;
            const int kalem = r.aralik(1, 6);
            for (int k = 0; k < kalem; ++k) {
                const double u = r.birim();
                // Squaring u favours the front of the pool while keeping the index below its size.
                // For example, with 100 items, half of the draws fall in the first 25.
                const TUrun *urun = havuz[std::size_t(double(havuz.size()) * u * u)];
                kalemler.push_back({urun, double(r.aralik(1, 10)), yuvarla2(urun->fiyat * oran)});
            }
            const double genel =
                faturaYaz(belgeNo('F', ++faturaNo), cari.kod, cari.plasiyer, gunOnce, r.aralik(9 * 3600, 18 * 3600),
                          false, kalemler);
            // Return invoices are not subtracted from the monthly total.
            aylik[std::size_t(gunOnce / 30)] += genel;
            // gunOnce > 0 leaves room for the return to come after the sale. The return takes the
            // first line's item and net price, and 1 up to that line's quantity.
            if (r.olasilik(0.06) && gunOnce > 0) {
                const TKalem &geri = kalemler.front();
                faturaYaz(belgeNo('R', ++iadeNo), cari.kod, cari.plasiyer, std::max(0, gunOnce - r.aralik(1, 10)),
                          r.aralik(9 * 3600, 18 * 3600), true,
                          {{geri.urun, double(r.aralik(1, int(geri.miktar))), geri.net}});
            }
        }
        for (int ay = 0; ay < 13; ++ay) {
            // 60 % to 100 % of the month's invoiced total is paid in 1 to 3 parts, and the last
            // part takes whatever remains. For example, 1000 times 0.8 gives 800; with two parts,
            // 0.5 gives 400 and then 400.
            double kalan = yuvarla2(aylik[std::size_t(ay)] * (0.6 + 0.4 * r.birim()));
            const int parca = r.aralik(1, 3);
            for (int p = 0; p < parca && kalan > 0; ++p) {
                const double tutar = p + 1 == parca ? kalan : yuvarla2(kalan * (0.3 + 0.4 * r.birim()));
                kalan = yuvarla2(kalan - tutar);
                int tur = r.aralik(0, 99);
                std::size_t t = 0;
                // Walks the weights. For example, tur 55 minus 35 leaves 20, minus 15 leaves 5,
                // and 5 is below 25, so the kind is CK.
                while (tur >= turAgirligi[t])
                    tur -= turAgirligi[t++];
                // For example, ay = 3 gives 65 to 85 days ago, while that bucket's invoices are 90
                // to 119 days old. For ay = 0 the date is clamped to today.
                const int gunOnce = std::max(0, ay * 30 - r.aralik(5, 25));
                // A two-letter prefix plus 13 digits makes 15 characters, the same length as the
                // invoice numbers.
                const QString no = QString::fromLatin1(tahsilatTurleri[t].first) +
                                   QStringLiteral("%1").arg(++tahsilatNo, 13, 10, QLatin1Char('0'));
                const QString zaman = tarih(bugun, gunOnce, r.aralik(9 * 3600, 18 * 3600));
                // Both TARIH and VADE_TARIHI get the collection time. Type 'A' credits ALACAK.
                cahar.bagla(1, cari.kod).bagla(2, zaman).bagla(3, zaman).bagla(4, no)
                    .bagla(5, QString::fromUtf8(tahsilatTurleri[t].second)).bagla(6, QStringLiteral("A"))
                    .bagla(7, 0.0).bagla(8, tutar);
                cahar.calistir();
            }
        }
    }

    // Purchases of the last 60 days, one invoice a day; today's always holds a few items.
    {
        TSqliteKomut alis(db,
                          "INSERT INTO TBLFATUIRS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA, BRUTTUTAR, "
                          "GENELTOPLAM, KAYITTARIHI) VALUES ('2',?,?,?,2,'ALIŞ',?,?,?)",
                          Islem);
        TSqliteKomut giris(db,
                           "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, SIRA, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, "
                           "STHAR_TARIH, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV, STHAR_ACIKLAMA, STHAR_CARIKOD) "
                           "VALUES (?,?,?,'2','G','F',?,?,?,?,?,?,?)",
                           Islem);
        // For example, a pool of 100 gives 4 lines a day.
        const int gunluk = std::clamp(havuzBoyu / 25, 3, 30);
        std::int64_t alisNo = 0;
        for (int gunOnce = 59; gunOnce >= 0; --gunOnce) {
            // Days with no lines are skipped before numbering, so alisNo counts only written
            // invoices.
            const int adet = gunOnce == 0 ? gunluk : r.aralik(0, gunluk);
            if (adet == 0)
                continue;
            const QString no = belgeNo('A', ++alisNo);
            const QString zaman = tarih(bugun, gunOnce, r.aralik(8 * 3600, 11 * 3600));
            // Every purchase is booked to the supplier of havuz[0], in both STHAR_ACIKLAMA and
            // STHAR_CARIKOD.
            const QString tedarikci = havuz[0]->tedarikci;
            double toplam = 0;
            for (int k = 0; k < adet; ++k) {
                const TUrun *u = havuz[std::size_t(r.aralik(0, int(havuz.size()) - 1))];
                // Quantities are multiples of 5 from 10 to 100.
                const double miktar = 5.0 * r.aralik(2, 20);
                giris.bagla(1, u->kod).bagla(2, no).bagla(3, k + 1).bagla(4, zaman).bagla(5, miktar)
                    .bagla(6, u->alis).bagla(7, u->alis).bagla(8, u->kdv).bagla(9, tedarikci).bagla(10, tedarikci);
                giris.calistir();
                toplam += yuvarla2(u->alis * miktar);
            }
            // BRUTTUTAR and GENELTOPLAM both get the rounded sum of purchase price times quantity.
            // No VAT is added.
            alis.bagla(1, no).bagla(2, tedarikci).bagla(3, zaman).bagla(4, yuvarla2(toplam)).bagla(5, yuvarla2(toplam))
                .bagla(6, zaman);
            alis.calistir();
        }
    }

    // Price changes of the last 90 days, one to three per item, oldest first; a few within a week.
    {
        TSqliteKomut fiyat(db, "INSERT INTO TB_FIYAT_GECMISI (STOK_KODU, TARIH, ESKI_FIYAT, YENI_FIYAT) VALUES (?,?,?,?)",
                           Islem);
        static const std::array<double, 6> artislar{-0.05, 0.03, 0.05, 0.08, 0.10, 0.12};
        // For example, n = 2000 gives 40 items, and n = 100 gives 2, raised to 10.
        const int adet = std::clamp(n / 50, std::min(n, 10), 4000);
        for (int i = 0; i < adet; ++i) {
            // Takes the middle of each of adet equal slices, always below n. For example, n = 2000
            // and adet = 40 give 25, 75, 125 and so on.
            const TUrun &u = urunler[std::size_t(std::int64_t(i) * n / adet + (n / adet) / 2)];
            const int degisim = r.aralik(1, 3);
            std::vector<std::pair<int, double>> adimlar; // days ago, price after; newest first
            // The first five items get their newest change within the last week.
            int gun = i < 5 ? r.aralik(0, 6) : r.aralik(0, 89);
            double sonra = u.fiyat;
            // Walks back in time from the current price, dividing by 1 plus the rate to get the
            // earlier price. For example, 110 after a 0.10 rise was 100. Each older change is 10
            // to 40 days earlier, and the walk stops past 89 days.
            for (int d = 0; d < degisim && gun <= 89; ++d) {
                adimlar.push_back({gun, sonra});
                sonra = yuvarla2(sonra / (1 + artislar[std::size_t(r.aralik(0, 5))]));
                gun += r.aralik(10, 40);
            }
            // Writes the oldest change first. Each row's old price is the newer price of the next
            // older step, or sonra for the oldest. For example, steps 110 and 100 with sonra 95
            // give rows 95 to 100 and then 100 to 110.
            for (std::size_t j = adimlar.size(); j-- > 0;) {
                const double once = j + 1 < adimlar.size() ? adimlar[j + 1].second : sonra;
                // Adding i % 3600 seconds to 07:00 gives different items changed on the same day
                // different times.
                fiyat.bagla(1, u.kod).bagla(2, tarih(bugun, adimlar[j].first, 7 * 3600 + i % 3600)).bagla(3, once)
                    .bagla(4, adimlar[j].second);
                fiyat.calistir();
            }
        }
    }

    // Open customer orders in the ERP, half of whose lines the stock covers; orders to suppliers
    // for some of the items that are short. The first four customers keep the orders the basket
    // and the order desk demonstrate with.
    if (cariler.size() > 4) {
        std::vector<const TUrun *> stokta, eksik;
        for (const TUrun &u : urunler)
            (u.bakiye >= 30 ? stokta : eksik).push_back(&u);
        TSqliteKomut mas(db,
                         "INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TIPI, TARIH, PLA_KODU, KAYITTARIHI) "
                         "VALUES (?,?,?,2,?,?,?)",
                         Islem);
        TSqliteKomut tra(db,
                         "INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_ACIKLAMA, "
                         "STHAR_CARIKOD, STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK, FIRMA_DOVTUT, STRA_SIPKONT, STHAR_TARIH, "
                         "STHAR_BF, STHAR_NF, STHAR_KDV, LISTE_FIAT, PLASIYER_KODU) "
                         "VALUES (0,?,?,?,?,?,'H','C',?,?,?,?,?,?,?,?,?)",
                         Islem);
        // For example, 200 customers give 100 orders; the count is always between 4 and 300.
        const int adet = std::clamp(int(cariler.size()) / 2, 4, 300);
        // Both strings use the yyyy-MM-dd HH:mm:ss format, so the comparison below orders them
        // correctly as text.
        const QString simdi = Saat::simdi().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        std::int64_t satici = 0;
        for (int s = 0; s < adet; ++s) {
            const TCari &cari = cariler[std::size_t(4 + r.aralik(0, int(cariler.size()) - 5))];
            const QString no = belgeNo('B', s + 1);
            const int gunOnce = r.aralik(0, 20), saniye = r.aralik(9 * 3600, 18 * 3600);
            QString zaman = tarih(bugun, gunOnce, saniye);
            // An order of today is never recorded later than the moment the data is written.
            if (zaman > simdi)
                zaman = tarih(bugun, gunOnce + 1, saniye);
            mas.bagla(1, QStringLiteral("6")).bagla(2, no).bagla(3, cari.kod).bagla(4, zaman).bagla(5, cari.plasiyer)
                .bagla(6, zaman);
            mas.calistir();
            const int kalem = r.aralik(1, 4);
            for (int k = 0; k < kalem; ++k) {
                // Lines where k + s is even come from stock. If one list is empty, the other is
                // used; both cannot be empty, because urunler is not.
                const bool hazir = (k + s) % 2 == 0 || eksik.empty();
                const std::vector<const TUrun *> &kaynak = hazir && !stokta.empty() ? stokta : eksik;
                const TUrun *u = kaynak[std::size_t(r.aralik(0, int(kaynak.size()) - 1))];
                const double miktar = double(r.aralik(2, 12));
                // miktar is at least 2, so 1 to miktar - 1 is a valid range. The value is bound to
                // FIRMA_DOVTUT.
                const double teslim = r.olasilik(0.3) ? double(r.aralik(1, int(miktar) - 1)) : 0.0;
                // NF is 80 % of the list price. STRA_SIPKONT receives the line number.
                tra.bagla(1, no).bagla(2, QStringLiteral("6")).bagla(3, u->kod).bagla(4, cari.kod).bagla(5, cari.kod)
                    .bagla(6, miktar).bagla(7, teslim).bagla(8, k + 1).bagla(9, zaman).bagla(10, u->fiyat)
                    .bagla(11, yuvarla2(u->fiyat * 0.8)).bagla(12, u->kdv).bagla(13, u->fiyat).bagla(14, cari.plasiyer);
                tra.calistir();
                // For a short item, half of the time a one-line supplier order '7' for 20 to 50
                // units at the purchase price is written, dated like the customer order and with
                // no representative.
                if (u->bakiye < 30 && r.olasilik(0.5)) {
                    const QString sno = belgeNo('T', ++satici);
                    mas.bagla(1, QStringLiteral("7")).bagla(2, sno).bagla(3, u->tedarikci).bagla(4, zaman)
                        .bagla(5, QString()).bagla(6, zaman);
                    mas.calistir();
                    tra.bagla(1, sno).bagla(2, QStringLiteral("7")).bagla(3, u->kod).bagla(4, u->tedarikci)
                        .bagla(5, u->tedarikci).bagla(6, 10.0 * r.aralik(2, 5)).bagla(7, 0.0).bagla(8, 1)
                        .bagla(9, zaman).bagla(10, u->alis).bagla(11, u->alis).bagla(12, u->kdv).bagla(13, u->alis)
                        .bagla(14, QString());
                    tra.calistir();
                }
            }
        }
    }

    // Logged searches of the customers over the year (before today).
    {
        // Every search is logged at terminal 1.
        TSqliteKomut arama(db, "INSERT INTO TB_ARAMA (ZAMANI, KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE) "
                               "VALUES (?,?,1,?,?,?)",
                           Islem);
        static const std::array<const char *, 8> kelimeler{"FREN BALATASI", "YAĞ FİLTRESİ", "AMORTİSÖR", "DEBRİYAJ SETİ",
                                                           "BUJİ", "TRİGER SETİ", "POLEN FİLTRESİ", "ROTİL"};
        // Every customer, including the first four, gets 2 to 8 searches between 1 and 364 days
        // ago, from 08:00 to 19:00, with a result count from 0 to 120 and an active time from 1 to
        // 240.
        for (const TCari &cari : cariler) {
            const int adet = r.aralik(2, 8);
            for (int k = 0; k < adet; ++k) {
                arama.bagla(1, tarih(bugun, r.aralik(1, 364), r.aralik(8 * 3600, 19 * 3600))).bagla(2, cari.kod)
                    .bagla(3, QStringLiteral("Metin: ") + QString::fromUtf8(kelimeler[std::size_t(r.aralik(0, 7))]))
                    .bagla(4, r.aralik(0, 120)).bagla(5, double(r.aralik(1, 240)));
                arama.calistir();
            }
        }
    }
}

} // namespace

} // namespace DemoVeri
