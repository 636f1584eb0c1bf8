// Results as you type: real words and a code typed letter by letter into the quick-search box of a
// page with a session on the generated company (bench/data/, 1,000,000 items by default, made on
// first use as bench_arama makes it). For every keystroke from the second letter on: the typed
// search handed to the worker, its answer taken on the window's thread, the grid's first page
// painted. The pause before a typed search (150 ms) is the user's, not counted.
//
//   bench_arama_yazarken                 (VELUNOR_BENCH_BOYUT=200000 for the smaller company)
//
// Counters: p50/p95 in ms from the keystroke's search to the painted page (wall time), and the
// processor time the window's thread spent on one keystroke (request, taking the answer, paint):
// typing waits at most that long; the search itself runs on the worker.
#include "BenchMain.h"
#include "BenchSirket.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/YazarkenArama.h"
#include "common/KayitliEtkilesim.h"
#include "server/Query.h"
#include "session/TProgramUser.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

int boyut()
{
    bool ok = false;
    const int b = qEnvironmentVariableIntValue("VELUNOR_BENCH_BOYUT", &ok);
    return ok && b > 0 ? b : 1000000;
}

struct Ortam
{
    std::unique_ptr<TConnection> db;
    TProgramUser user;
    std::unique_ptr<TAramaSayfasi> sayfa;
    std::vector<QString> kelimeler;
};

Ortam o_;

Ortam &ortam()
{
    Ortam &o = o_;
    if (o.db)
        return o;
    o.db = CompanyDb::openEmbedded(benchSirketi(boyut()));
    TConnection &c = *o.db;
    o.user.CariKodu = openQuery(c, QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 1")).cell(0, 0).toString();
    o.user.TerninalNo = 1;
    const QString kod = openQuery(c, QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE ID = (SELECT MAX(ID) / 3 FROM TB_STOKSABIT)"))
                            .cell(0, 0)
                            .toString();
    // Words of the catalogue's names as a dealer types them, two-word searches and a code.
    o.kelimeler = {QStringLiteral("FİLTRE"),       QStringLiteral("AMORTİSÖR"),    QStringLiteral("BALATA"),
                   QStringLiteral("ŞANZIMAN"),     QStringLiteral("DEBRİYAJ"),     QStringLiteral("YAĞ FİLTRE"),
                   QStringLiteral("ÖN DİSK"),      QStringLiteral("RULMAN"),       kod};
    o.sayfa = std::make_unique<TAramaSayfasi>();
    o.sayfa->resize(1366, 768);
    o.sayfa->kur(c, o.user, QStringLiteral("Pirendo"));
    o.sayfa->listeleriYukle();
    o.sayfa->show();
    o.sayfa->setYazarkenAra(true);
    o.sayfa->yazarkenKayitGecikme = 1000000; // the log is not what is measured
    o.sayfa->aramaIsit();
    o.sayfa->aramaIsitmaBekle();
    return o;
}

double yuzdelik(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// Processor time of the window's thread in ms: the work a keystroke cost it, waits excluded (the
// machine may be shared, so wall time alone would count other programs' turns as ours).
double pencereCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::map<QString, std::vector<double>> kelimeSureleri;
std::vector<double> hepsi, mesgul, islemci;

void BM_HarfHarfYazarken(benchmark::State &state)
{
    Ortam &o = ortam();
    TAramaSayfasi &s = *o.sayfa;
    TYazarkenArama &y = *s.yazarken();
    for (auto _ : state) {
        double iter = 0;
        for (const QString &kelime : o.kelimeler) {
            s.temizle();
            for (int n = 2; n <= kelime.size(); ++n) {
                s.edtHizliArama->setText(kelime.left(n));
                QEventLoop dongu;
                bool geldi = false;
                const double cpu0 = pencereCpu();
                // Connected after the page: runs once the page has taken the answer.
                auto baglanti = QObject::connect(&y, &TYazarkenArama::bulundu, &dongu, [&] {
                    geldi = true;
                    dongu.quit();
                });
                QElapsedTimer t;
                t.start();
                s.yazarkenBul();
                QTimer::singleShot(10000, &dongu, &QEventLoop::quit);
                while (!geldi && t.elapsed() < 10000)
                    dongu.exec();
                if (!geldi)
                    std::fprintf(stderr, "yanıt gelmedi: %s\n", qPrintable(kelime.left(n)));
                QObject::disconnect(baglanti);
                QCoreApplication::sendPostedEvents();
                s.grdArama->viewport()->grab();
                const double ms = double(t.nsecsElapsed()) / 1e6;
                iter += ms;
                hepsi.push_back(ms);
                kelimeSureleri[kelime].push_back(ms);
                const double pencere = pencereCpu() - cpu0;
                mesgul.push_back(pencere);
                // Both threads' own work: what the keystroke costs on a machine nobody else uses.
                islemci.push_back(pencere + y.sonIsCpu());
            }
        }
        state.SetIterationTime(iter / 1000.0);
    }
    state.counters["p50_ms"] = yuzdelik(hepsi, 0.5);
    state.counters["p95_ms"] = yuzdelik(hepsi, 0.95);
    state.counters["cpu_p95_ms"] = yuzdelik(islemci, 0.95);
    state.counters["ui_cpu_max_ms"] = mesgul.empty() ? 0 : *std::max_element(mesgul.begin(), mesgul.end());
}

// Before: the same keystrokes each searched the old way, Enter on the window's thread (the whole
// search, the log row and the paint block typing).
std::vector<double> enterHepsi, enterPencere;

void BM_HarfHarfEnter(benchmark::State &state)
{
    Ortam &o = ortam();
    TAramaSayfasi &s = *o.sayfa;
    for (auto _ : state) {
        double iter = 0;
        for (const QString &kelime : o.kelimeler) {
            s.temizle();
            for (int n = 2; n <= kelime.size(); ++n) {
                s.edtHizliArama->setText(kelime.left(n));
                const double cpu0 = pencereCpu();
                QElapsedTimer t;
                t.start();
                s.bul();
                QCoreApplication::sendPostedEvents();
                s.grdArama->viewport()->grab();
                const double ms = double(t.nsecsElapsed()) / 1e6;
                iter += ms;
                enterHepsi.push_back(ms);
                enterPencere.push_back(pencereCpu() - cpu0);
            }
        }
        state.SetIterationTime(iter / 1000.0);
    }
    state.counters["p50_ms"] = yuzdelik(enterHepsi, 0.5);
    state.counters["p95_ms"] = yuzdelik(enterHepsi, 0.95);
    state.counters["ui_cpu_p95_ms"] = yuzdelik(enterPencere, 0.95);
}

BENCHMARK(BM_HarfHarfYazarken)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarfHarfEnter)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void ozet()
{
    if (!enterHepsi.empty())
        std::printf("\nönce, her tuşta Enter (pencere iş parçacığında): p50 %.2f ms, p95 %.2f ms; pencerenin işlemci "
                    "süresi p50 %.2f ms, p95 %.2f ms\n",
                    yuzdelik(enterHepsi, 0.5), yuzdelik(enterHepsi, 0.95), yuzdelik(enterPencere, 0.5),
                    yuzdelik(enterPencere, 0.95));
    if (hepsi.empty())
        return;
    std::printf("\n%d kalem, harf harf: tuş -> ilk sayfa boyandı      p50 ms    p95 ms\n", boyut());
    for (auto &[k, v] : kelimeSureleri)
        std::printf("  %-30s %9.2f %9.2f\n", qPrintable(k), yuzdelik(v, 0.5), yuzdelik(v, 0.95));
    std::printf("  %-30s %9.2f %9.2f\n", "hepsi", yuzdelik(hepsi, 0.5), yuzdelik(hepsi, 0.95));
    std::printf("iki iş parçacığının işlemci süresi toplamı (arama + pencere): p50 %.2f ms, p95 %.2f ms\n",
                yuzdelik(islemci, 0.5), yuzdelik(islemci, 0.95));
    std::printf("pencere iş parçacığının tuş başına işlemci süresi: p50 %.2f ms, p95 %.2f ms, en çok %.2f ms\n", yuzdelik(mesgul, 0.5),
                yuzdelik(mesgul, 0.95), *std::max_element(mesgul.begin(), mesgul.end()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QApplication app(argc, argv);
    TKayitliEtkilesim sessiz;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ozet();
    std::fflush(stdout);
    o_.sayfa.reset();
    o_.db.reset();
    return 0;
}
