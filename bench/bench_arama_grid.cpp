// From Enter to the first page of the result grid painted: TAramaSayfasi::bul() on a page with a
// session on the generated 200,000-item company (bench/data/, made on first use as bench_arama
// makes it), then the grid's visible part rendered. The query mix is bench_arama's.
//
//   bench_arama_grid
//
// Counters: p50/p95 in ms over all queries of the mix; the summary prints, per query, the whole
// road and the search procedure alone, and the first search of a cold process with and without
// the warm-up after login.
#include "BenchMain.h"
#include "BenchSirket.h"
#include "session/TProgramUser.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaSayfasi.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int Boyut = 200000;

struct Sorgu
{
    const char *ad;
    QString metin, marka, anaGrup, aracMarka;
    int durum = -1; // cmbDurum index
};

struct Ortam
{
    std::unique_ptr<TConnection> db;
    TProgramUser user;
    std::unique_ptr<TAramaSayfasi> sayfa;
    std::vector<Sorgu> sorgular;
};

QString deger(TConnection &c, const QString &sql) { return openQuery(c, sql).cell(0, 0).toString(); }

QString dosya() { return benchSirketi(Boyut); }

std::unique_ptr<TAramaSayfasi> sayfaKur(TConnection &db, const TProgramUser &user)
{
    auto s = std::make_unique<TAramaSayfasi>();
    s->resize(1366, 768);
    s->kur(db, user, QStringLiteral("Pirendo"));
    s->listeleriYukle();
    s->show();
    return s;
}

Ortam o_;

Ortam &ortam()
{
    Ortam &o = o_;
    if (o.db)
        return o;
    o.db = CompanyDb::openEmbedded(dosya());
    TConnection &c = *o.db;
    o.user.CariKodu = deger(c, QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 1"));
    o.user.TerninalNo = 1;
    const QString kod = deger(c, QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE ID = (SELECT MAX(ID) / 2 FROM TB_STOKSABIT)"));
    QString oem = deger(c, QStringLiteral("SELECT OEM_KODU FROM TB_STOKOEM WHERE OEM_KODU LIKE '% %' AND STOK_KODU >= '%1' LIMIT 1").arg(kod));
    oem.replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString marka = deger(c, QStringLiteral("SELECT MARKA FROM TB_STOKSABIT WHERE GRUP_KODU = 'FRN' GROUP BY MARKA "
                                                  "ORDER BY COUNT(*) DESC, MARKA LIMIT 1"));
    const QString arac = deger(c, QStringLiteral("SELECT ARAC_MARKA FROM TB_ARACMARKA ORDER BY SIRA LIMIT 1"));
    const QString parca = kod.section(QLatin1Char('-'), 1, 1).left(5);
    o.sorgular = {
        {"ortak kelime", QStringLiteral("FİLTRE")},
        {"nadir kod parcasi", parca},
        {"iki harf", QStringLiteral("ÖN")},
        {"yalniz marka", QString(), marka},
        {"metin+marka+grup", QStringLiteral("DİSK"), marka, QStringLiteral("FRN")},
        {"metin+arac+durum", QStringLiteral("AMORTİSÖR"), QString(), QString(), arac, 1},
        {"tireli OEM", oem},
    };
    o.sayfa = sayfaKur(c, o.user);
    return o;
}

void kriterYaz(TAramaSayfasi &s, const Sorgu &q)
{
    s.temizle();
    s.edtHizliArama->setText(q.metin);
    s.cmbMarka->setCurrentIndex(q.marka.isEmpty() ? -1 : s.cmbMarka->findText(q.marka));
    s.cmbAracMarka->setCurrentIndex(q.aracMarka.isEmpty() ? -1 : s.cmbAracMarka->findText(q.aracMarka));
    s.cmbAna->setCurrentIndex(q.anaGrup.isEmpty() ? -1 : s.cmbAna->findData(q.anaGrup));
    s.cmbDurum->setCurrentIndex(q.durum);
}

// Enter to the first page on the screen.
double enterdenBoyamaya(TAramaSayfasi &s)
{
    QElapsedTimer t;
    t.start();
    s.bul();
    // Layout work the reset posted, then the visible rows drawn.
    QCoreApplication::sendPostedEvents();
    s.grdArama->viewport()->grab();
    return double(t.nsecsElapsed()) / 1e6;
}

double yalnizProsedur(Ortam &o, TAramaSayfasi &s)
{
    QElapsedTimer t;
    t.start();
    TQuery q(*o.db);
    AramaKurallari::aramaHazirla(q, s.prosedur, s.kriter(), QStringLiteral("Pirendo"), o.user);
    q.open();
    return double(t.nsecsElapsed()) / 1e6;
}

double yuzdelik(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

std::map<std::string, std::vector<double>> toplam, prosedur;
std::map<std::string, int> satirlar;
double soguk = 0, isitilmis = 0;

// The first search of a process whose engine is cold: once as it is, once after the warm-up.
// Only meaningful as the first benchmark of the run (the engine's arrays live for the process).
void ilkArama(benchmark::State &state, bool isit)
{
    Ortam &o = ortam(); // opens the file only; no search has run yet
    for (auto _ : state) {
        auto s = sayfaKur(*o.db, o.user);
        if (isit) {
            s->aramaIsit();
            s->aramaIsitmaBekle();
        }
        kriterYaz(*s, o.sorgular.front());
        const double ms = enterdenBoyamaya(*s);
        (isit ? isitilmis : soguk) = ms;
        state.SetIterationTime(ms / 1000.0);
    }
}
void BM_IlkArama(benchmark::State &state) { ilkArama(state, false); }
void BM_IlkAramaIsitilmis(benchmark::State &state) { ilkArama(state, true); }

void BM_EnterdenBoyamaya(benchmark::State &state)
{
    Ortam &o = ortam();
    TAramaSayfasi &s = *o.sayfa;
    std::vector<double> hepsi;
    for (auto _ : state) {
        double iter = 0;
        for (const Sorgu &q : o.sorgular) {
            kriterYaz(s, q);
            const double ms = enterdenBoyamaya(s);
            iter += ms;
            hepsi.push_back(ms);
            toplam[q.ad].push_back(ms);
            satirlar[q.ad] = s.grdAramaModel->rowCount();
            prosedur[q.ad].push_back(yalnizProsedur(o, s));
        }
        state.SetIterationTime(iter / 1000.0);
    }
    state.counters["p50_ms"] = yuzdelik(hepsi, 0.5);
    state.counters["p95_ms"] = yuzdelik(hepsi, 0.95);
}

// Cold first: the process has not searched yet. The warmed first search means something only in
// a process of its own: --benchmark_filter=Isitilmis.
BENCHMARK(BM_IlkArama)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterdenBoyamaya)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IlkAramaIsitilmis)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void ozet()
{
    if (!toplam.empty()) {
        std::printf("\n%d kalem, Enter -> ilk sayfa     satır    p50 ms    p95 ms   prosedür p50 ms\n", Boyut);
        std::vector<double> hepsi;
        for (auto &[ad, sureler] : toplam) {
            hepsi.insert(hepsi.end(), sureler.begin(), sureler.end());
            std::printf("  %-30s %5d %9.2f %9.2f %12.2f\n", ad.c_str(), satirlar[ad], yuzdelik(sureler, 0.5),
                        yuzdelik(sureler, 0.95), yuzdelik(prosedur[ad], 0.5));
        }
        std::printf("  %-30s       %9.2f %9.2f\n", "hepsi", yuzdelik(hepsi, 0.5), yuzdelik(hepsi, 0.95));
    }
    if (soguk > 0)
        std::printf("ilk arama (soğuk süreç): %.1f ms\n", soguk);
    if (isitilmis > 0)
        std::printf("ilk arama (ısıtmadan sonra, --benchmark_filter=Isitilmis ile ayrı süreçte): %.1f ms\n", isitilmis);
}

} // namespace

int main(int argc, char **argv)
{
    // benchMain's set-up, with the page and the connection gone before the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QApplication app(argc, argv);
    TKayitliEtkilesim sessiz; // messages are recorded, never shown
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ozet();
    std::fflush(stdout);
    o_.sayfa.reset();
    o_.db.reset();
    return 0;
}
