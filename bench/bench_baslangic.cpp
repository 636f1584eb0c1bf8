// Start-up of the real program, each run a process of its own, on a generated 2,000-item demo
// company (bench/data/arama_2000.db, made on first use, copied once per bench run):
//   BM_GirisPenceresi   start of the process -> the login window first on screen (painted)
//   BM_AnaPencere       the login accepted -> the main window ready (the demo dealer's start-up)
//   BM_BellekMilyon     resident size after the login and ten searches on the 1,000,000-item company
// The moments come from the program itself (--startup-timing, see app/BaslangicOlcumu.h); the
// login is typed by the demo aid (--demo-login) as the demo dealer. Counters: p50, p95 and min
// of the runs in milliseconds.
//
//   bench_baslangic [--benchmark_filter=...]
// Environment: VELUNOR_PROGRAM another program file to measure (e.g. an older build);
// VELUNOR_BENCH_QPA the program's Qt platform (default offscreen; xcb with DISPLAY for a real
// X server).
#include "BenchMain.h"
#include "BenchSirket.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int Calisma = 15; // process starts per benchmark

struct Ortam
{
    QTemporaryDir dir;
    QString program;
    QString sirket;
    QProcessEnvironment ortam;
};

Ortam *ortam = nullptr;

void hazirla()
{
    ortam = new Ortam;
    ortam->program = qEnvironmentVariable("VELUNOR_PROGRAM", QStringLiteral(VELUNOR_PROGRAM_YOLU));
    ortam->sirket = ortam->dir.filePath(QStringLiteral("sirket.db"));
    QFile::copy(benchSirketi(2000), ortam->sirket);
    // Settings, layout store, caches and the credential store's absence: the bench's own, so a
    // user's stored window layout does not change what is measured.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char *ad : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        const QString yol = ortam->dir.filePath(QString::fromLatin1(ad));
        QDir().mkpath(yol);
        e.insert(QString::fromLatin1(ad), yol);
    }
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), qEnvironmentVariable("VELUNOR_BENCH_QPA", QStringLiteral("offscreen")));
    e.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    ortam->ortam = e;
}

qint64 simdiUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One start of the program: the moments it wrote (microseconds since 1970) and the start itself
// under "baslangic", and "bellek" when it wrote its resident size. Empty when the program failed.
std::map<QByteArray, qint64> calistir(const QString &sirket = QString(), const QString &musteri = QStringLiteral("120.01.001"),
                                      int aramalar = 0)
{
    QProcess p;
    QProcessEnvironment e = ortam->ortam;
    if (aramalar > 0)
        e.insert(QStringLiteral("VELUNOR_OLCUM_ARAMA"), QString::number(aramalar));
    p.setProcessEnvironment(e);
    const QStringList args{QStringLiteral("--company"), sirket.isEmpty() ? ortam->sirket : sirket,
                           QStringLiteral("--demo-login"), musteri + QStringLiteral(":1234"),
                           QStringLiteral("--startup-timing")};
    const qint64 basla = simdiUs();
    p.start(ortam->program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        std::fprintf(stderr, "program bitmedi ya da hata verdi:\n%s\n", p.readAllStandardError().constData());
        return {};
    }
    std::map<QByteArray, qint64> anlar{{"baslangic", basla}};
    for (const QByteArray &satir : p.readAllStandardError().split('\n')) {
        const QList<QByteArray> alan = satir.trimmed().split(' ');
        if (alan.size() == 3 && alan[0] == "velunor-an")
            anlar[alan[1]] = alan[2].toLongLong();
        else if (alan.size() == 2 && alan[0] == "velunor-bellek")
            anlar["bellek"] = alan[1].toLongLong();
    }
    return anlar;
}

void ozet(benchmark::State &state, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const auto yuzdelik = [&ms](double q) { return ms[std::min(ms.size() - 1, size_t(q * (ms.size() - 1) + 0.5))]; };
    state.counters["p50_ms"] = yuzdelik(0.50);
    state.counters["p95_ms"] = yuzdelik(0.95);
    state.counters["min_ms"] = ms.front();
}

// Milliseconds from moment a to moment b of each run.
void olc(benchmark::State &state, const QByteArray &a, const QByteArray &b)
{
    std::vector<double> ms;
    for (auto _ : state) {
        const auto anlar = calistir();
        if (!anlar.count(a) || !anlar.count(b)) {
            state.SkipWithError("the program did not report its start-up");
            return;
        }
        const double sure = (anlar.at(b) - anlar.at(a)) / 1000.0;
        ms.push_back(sure);
        state.SetIterationTime(sure / 1000.0);
    }
    ozet(state, ms);
}

void BM_GirisPenceresi(benchmark::State &state) { olc(state, "baslangic", "giris-penceresi"); }
BENCHMARK(BM_GirisPenceresi)->UseManualTime()->Iterations(Calisma)->Unit(benchmark::kMillisecond);

void BM_AnaPencere(benchmark::State &state) { olc(state, "giris-kabul", "ana-pencere"); }
BENCHMARK(BM_AnaPencere)->UseManualTime()->Iterations(Calisma)->Unit(benchmark::kMillisecond);

// Resident size of the program after the login and ten searches on the 1,000,000-item company
// (bench/data/arama_1000000.db, made on first use as bench_arama makes it; its customers are
// numbered 120.01.0001 on). One run.
void BM_BellekMilyon(benchmark::State &state)
{
    const QString sirket = benchSirketi(1000000);
    for (auto _ : state) {
        const auto anlar = calistir(sirket, QStringLiteral("120.01.0001"), 10);
        if (!anlar.count("bellek")) {
            state.SkipWithError("the program did not report its resident size");
            return;
        }
        state.counters["rss_mb"] = double(anlar.at("bellek")) / 1024.0;
    }
}
BENCHMARK(BM_BellekMilyon)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchMain(argc, argv, hazirla); }
