// Catalogue search: ap_Liste against the same search written naively with LIKE '%...%', on
// generated companies of 200,000 and 1,000,000 items (bench/data/, made on first use).
//
//   bench_arama                                  both sizes
//   bench_arama --benchmark_filter=200000        the smaller one only
//   bench_arama --benchmark_filter=Bellek        resident size on the larger one (alone)
//
// Each benchmark runs the fixed query mix per iteration; counters give p50/p95 in ms over all
// queries of the mix; the summary at the end prints p50 per query and the speed-up.
#include "BenchSirket.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// One search of the mix, with each field bound to the parameter of the same name. `durum` defaults
// to a single space and goes to ap_Liste unchanged. The naive form passes it through durumKodu
// instead.
struct Sorgu
{
    // Key of the query in olcumler and satirlar, and the name ozet prints on its row.
    const char *ad;
    QString metin, marka, anaGrup, aracMarka, durum = QStringLiteral(" ");
};

// One opened company per item count, kept in sirketler. Generation, the derived query texts and
// the warm-up therefore happen once per size in a process, however many benchmarks use that size.
struct Sirket
{
    std::unique_ptr<TConnection> db;
    std::vector<Sorgu> sorgular;
    // Lowest CARI_KOD in the company. Both forms bind it to CARIKOD, so both price against the
    // same customer.
    QString musteri;
};

// Every named parameter here is bound by calistir, and by the warm-up in sirket.
const QString Exec = QStringLiteral(
    "EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,"
    ":STOKDURUM,:KMP,:YENI,:ISPLASIYER");

// The same search the plain way: LIKE over the wide rows, exact and prefix matches first, prices
// from the price view.
const QString Naif = QStringLiteral(
    "SELECT S.*, V.LISTE_FIAT, V.ORAN1, V.ORAN2, V.ORAN3, V.ORAN4, V.ORAN5, V.ORAN6, V.ORAN7, "
    "((1 - V.ORAN1 / 100) * (1 - V.ORAN2 / 100) * (1 - V.ORAN3 / 100) * (1 - V.ORAN4 / 100) * (1 - V.ORAN5 / 100) * "
    "(1 - V.ORAN6 / 100) * (1 - V.ORAN7 / 100)) * V.LISTE_FIAT AS NETMALIYET "
    "FROM TB_STOKSABIT S JOIN VW_SATIS V ON V.STOK_KODU = S.STOK_KODU AND V.CARI_KOD = :CARIKOD "
    "WHERE (IFNULL(:METIN, '') = '' OR S.STOK_KODU LIKE :L OR S.STOK_ADI LIKE :L OR S.URETICI_KODU LIKE :L "
    "       OR EXISTS (SELECT 1 FROM TB_STOKOEM O WHERE O.STOK_KODU = S.STOK_KODU AND O.OEM_KODU LIKE :L)) "
    "  AND (IFNULL(:MARKA, '') = '' OR S.MARKA = :MARKA) AND (IFNULL(:ANAGRUP, '') = '' OR S.GRUP_KODU LIKE :ANAGRUP) "
    "  AND (IFNULL(:ARACMARKA, '') = '' OR S.ARAC_MARKA = :ARACMARKA) AND (IFNULL(:DURUM, '') = '' OR S.STOK_DURUM = :DURUM) "
    "ORDER BY CASE WHEN S.STOK_KODU = :METIN OR EXISTS (SELECT 1 FROM TB_STOKOEM O2 WHERE O2.STOK_KODU = S.STOK_KODU "
    "AND O2.OEM_KODU = :METIN) THEN 0 WHEN S.STOK_KODU LIKE :METIN || '%' THEN 1 ELSE 2 END, S.ID LIMIT 1000");

// Text of the first column of the first row of the result.
QString deger(TConnection &c, const QString &sql) { return openQuery(c, sql).cell(0, 0).toString(); }

std::map<int, Sirket> sirketler;

// Returns the cached company for this size, or opens it (generating the file on first use),
// derives the query mix from its data and runs one untimed search. That first search happens
// inside the first benchmark's setup, before any SetIterationTime.
Sirket &sirket(int boyut)
{
    auto it = sirketler.find(boyut);
    if (it != sirketler.end())
        return it->second;
    const QString dosya = benchSirketi(boyut);
    Sirket &s = sirketler[boyut];
    s.db = CompanyDb::openEmbedded(dosya);
    TConnection &c = *s.db;
    s.musteri = deger(c, QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 1"));
    // Picks the item whose ID is half the largest ID, for example ID 100000 of 200000, so the code
    // comes from the middle of the catalogue.
    const QString kod = deger(c, QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE ID = (SELECT MAX(ID) / 2 FROM TB_STOKSABIT)"));
    // Takes the first OEM code containing a space on an item at or after that code. Its spaces are
    // then replaced by hyphens, so the search text differs from the stored code in its separators.
    QString oem = deger(c, QStringLiteral("SELECT OEM_KODU FROM TB_STOKOEM WHERE OEM_KODU LIKE '% %' AND STOK_KODU >= '%1' LIMIT 1").arg(kod));
    oem.replace(QLatin1Char(' '), QLatin1Char('-'));
    // The brand with the most items in group FRN. Ties are broken by the brand's name.
    const QString marka = deger(c, QStringLiteral("SELECT MARKA FROM TB_STOKSABIT WHERE GRUP_KODU = 'FRN' GROUP BY MARKA "
                                                  "ORDER BY COUNT(*) DESC, MARKA LIMIT 1"));
    const QString arac = deger(c, QStringLiteral("SELECT ARAC_MARKA FROM TB_ARACMARKA ORDER BY SIRA LIMIT 1"));
    // For a code shaped like "AB-1234567-X", this takes "12345".
    const QString parca = kod.section(QLatin1Char('-'), 1, 1).left(5); // digits of a code in the middle
    s.sorgular = {
        {"ortak kelime", QStringLiteral("FİLTRE")},
        {"nadir kod parcasi", parca},
        {"iki harf", QStringLiteral("ÖN")},
        {"yalniz marka", QString(), marka},
        {"metin+marka+grup", QStringLiteral("DİSK"), marka, QStringLiteral("FRN%")},
        {"metin+arac+durum", QStringLiteral("AMORTİSÖR"), QString(), QString(), arac, QStringLiteral("S1")},
        {"tireli OEM", oem},
    };
    // Warm: the first search reads the search pages and fills the in-memory arrays.
    QElapsedTimer t;
    t.start();
    // Binds the same parameter set as calistir's fast form, with the search text "FREN". Its time
    // goes to stderr only.
    openQuery(c, Exec, {{QStringLiteral("METIN"), QStringLiteral("FREN")}, {QStringLiteral("MARKA"), QString()},
                        {QStringLiteral("CARIKOD"), s.musteri}, {QStringLiteral("ANAGRUP"), QString()},
                        {QStringLiteral("ALTGRUP1"), QString()}, {QStringLiteral("ALTGRUP2"), QString()},
                        {QStringLiteral("ARACMARKA"), QString()}, {QStringLiteral("ARACMODEL"), QString()},
                        {QStringLiteral("MUADIL"), QString()}, {QStringLiteral("TAMAMLAYICI"), QString()},
                        {QStringLiteral("STOKDURUM"), QStringLiteral(" ")}, {QStringLiteral("KMP"), false},
                        {QStringLiteral("YENI"), false}, {QStringLiteral("ISPLASIYER"), false}});
    std::fprintf(stderr, "%d: ilk arama %lld ms\n", boyut, t.elapsed());
    return s;
}

// Maps the fast form's status "S1" to the naive form's STOK_DURUM value. Any other status maps to
// an empty string, which switches the naive filter off.
QString durumKodu(const QString &d)
{
    return d == QStringLiteral("S1") ? QStringLiteral("1VAR") : QString();
}

// Runs one query in the fast or naive form and returns the number of rows. BM_Arama stores that
// count so ozet can set the two forms' results side by side.
int calistir(Sirket &s, const Sorgu &q, bool naif)
{
    TQuery t(*s.db);
    if (naif) {
        t.setSql(Naif);
        t.setParam(QStringLiteral("METIN"), q.metin);
        // With an empty search text, L becomes "%%". The IFNULL(:METIN, '') = '' test already lets
        // every row through in that case.
        t.setParam(QStringLiteral("L"), QStringLiteral("%") + q.metin + QStringLiteral("%"));
        t.setParam(QStringLiteral("DURUM"), durumKodu(q.durum));
    } else {
        t.setSql(Exec);
        t.setParam(QStringLiteral("METIN"), q.metin);
        for (const char *p : {"ALTGRUP1", "ALTGRUP2", "ARACMODEL", "MUADIL", "TAMAMLAYICI"})
            t.setParam(QString::fromLatin1(p), QString());
        t.setParam(QStringLiteral("STOKDURUM"), q.durum);
        t.setParam(QStringLiteral("KMP"), false);
        t.setParam(QStringLiteral("YENI"), false);
        t.setParam(QStringLiteral("ISPLASIYER"), false);
    }
    t.setParam(QStringLiteral("MARKA"), q.marka);
    t.setParam(QStringLiteral("CARIKOD"), s.musteri);
    t.setParam(QStringLiteral("ANAGRUP"), q.anaGrup);
    t.setParam(QStringLiteral("ARACMARKA"), q.aracMarka);
    return t.open().recordCount();
}

// Nearest rank with rounding. With 7 values, p = 0.5 gives index 3 and p = 0.95 gives 6.2, so
// index 6, the largest. The vector is taken by value, so sorting leaves the caller's order alone.
// An empty vector gives 0.
double yuzdelik(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// size -> form -> query -> times in ms
std::map<int, std::map<bool, std::map<std::string, std::vector<double>>>> olcumler;
// Only the last iteration's count per query remains.
std::map<int, std::map<std::string, std::pair<int, int>>> satirlar; // rows found: fast, naive

// range(0) is the item count and range(1) the naive flag. An iteration's manual time is the sum of
// its queries' times only. The p50/p95 counters cover every query of every iteration.
void BM_Arama(benchmark::State &state)
{
    const int boyut = int(state.range(0));
    const bool naif = state.range(1) != 0;
    Sirket &s = sirket(boyut);
    std::vector<double> hepsi;
    for (auto _ : state) {
        double toplam = 0;
        for (const Sorgu &q : s.sorgular) {
            QElapsedTimer t;
            t.start();
            const int n = calistir(s, q, naif);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            toplam += ms;
            hepsi.push_back(ms);
            olcumler[boyut][naif][q.ad].push_back(ms);
            (naif ? satirlar[boyut][q.ad].second : satirlar[boyut][q.ad].first) = n;
        }
        // SetIterationTime takes seconds, while the timings are kept in ms.
        state.SetIterationTime(toplam / 1000.0);
    }
    state.counters["p50_ms"] = yuzdelik(hepsi, 0.5);
    state.counters["p95_ms"] = yuzdelik(hepsi, 0.95);
    state.SetLabel(naif ? "LIKE" : "ap_Liste");
}

// Resident size once the company is open and ten searches have run. Meaningful only in a process
// of its own: bench_arama --benchmark_filter=Bellek
double bellekMb(const char *alan)
{
    // A Linux process status file. If it can't be opened or the field is missing, the result is 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Reads a line such as "VmRSS:   123456 kB". After the prefix and trimming, the first word
    // 123456 divided by 1024 gives about 120.6 MB.
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.startsWith(alan))
            return satir.mid(int(std::strlen(alan))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The first iteration opens and warms the company. The ten searches then cycle through the mix:
// with 7 queries they are indices 0 to 6, then 0, 1, 2.
void BM_Bellek(benchmark::State &state)
{
    for (auto _ : state) {
        Sirket &s = sirket(int(state.range(0)));
        for (int i = 0; i < 10; ++i)
            calistir(s, s.sorgular[std::size_t(i) % s.sorgular.size()], false);
    }
    // VmRSS is the current resident size and VmHWM its peak so far.
    state.counters["rss_mb"] = bellekMb("VmRSS:");
    state.counters["tepe_mb"] = bellekMb("VmHWM:");
}

BENCHMARK(BM_Arama)->ArgNames({"kalem", "naif"})->Args({200000, 0})->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
// The naive forms get fewer fixed iterations than the fast ones. Each iteration still runs the
// whole mix.
BENCHMARK(BM_Arama)->ArgNames({"kalem", "naif"})->Args({200000, 1})->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arama)->ArgNames({"kalem", "naif"})->Args({1000000, 0})->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arama)->ArgNames({"kalem", "naif"})->Args({1000000, 1})->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bellek)->ArgNames({"kalem"})->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Prints, per size, one row per query: rows, p50 and p95 of the fast form, then the naive rows,
// naive p50, and naive p50 divided by fast p50. For example, 120 ms against 2 ms gives 60x. If the
// naive form did not run, formlar[true][ad] is an empty new entry, so its p50 and the speed-up
// print 0.
void ozet()
{
    for (auto &[boyut, formlar] : olcumler) {
        std::printf("\n%d kalem            satır    p50 ms    p95 ms   LIKE satır   LIKE p50 ms   hız\n", boyut);
        std::vector<double> hizli, naif;
        for (auto &[ad, sureler] : formlar[false]) {
            const auto &ns = formlar[true][ad];
            hizli.insert(hizli.end(), sureler.begin(), sureler.end());
            naif.insert(naif.end(), ns.begin(), ns.end());
            const double p50 = yuzdelik(sureler, 0.5), np50 = yuzdelik(ns, 0.5);
            std::printf("  %-18s %5d %9.2f %9.2f %12d %13.1f %6.0fx\n", ad.c_str(), satirlar[boyut][ad].first, p50,
                        yuzdelik(sureler, 0.95), satirlar[boyut][ad].second, np50, p50 > 0 && np50 > 0 ? np50 / p50 : 0.0);
        }
        // The "hepsi" row pools every query's times of each form before taking percentiles.
        const double p50 = yuzdelik(hizli, 0.5), np50 = yuzdelik(naif, 0.5);
        std::printf("  %-18s       %9.2f %9.2f %12s %13.1f %6.0fx\n", "hepsi", p50, yuzdelik(hizli, 0.95), "", np50,
                    p50 > 0 && np50 > 0 ? np50 / p50 : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after the benchmarks, since it only reads the olcumler and satirlar they filled.
    ozet();
    std::fflush(stdout);
    sirketler.clear(); // connections go before the application object
    return 0;
}
