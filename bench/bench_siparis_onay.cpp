// The office's approval list with 2,000 waiting orders on a small demo company (made in a
// temporary folder each run: the orders, not the catalogue, are what is measured).
//
//   BM_OnayListesi  ap_BekleyenSiparis read into the list on screen, filter, footers and a
//                   repaint of the grid                                      (target < 50 ms)
#include "BenchMain.h"
#include "analyses/TSiparisOnaySayfasi.h"
#include "companydb/CompanyDb.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TProgramUser.h"

#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Bekleyen = 2000;

// The page is built and shown once in hazirla. Each iteration then measures only the reread and
// the repaint.
struct Ortam
{
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    TProgramUser kullanici;
    std::unique_ptr<TSiparisOnaySayfasi> sayfa;
};
Ortam *ortam = nullptr;

void hazirla()
{
    ortam = new Ortam;
    ortam->db = CompanyDb::openEmbedded(ortam->dir.filePath("onay.db"));
    CompanyDb::seed(*ortam->db, 2000);
    TTransaction tx(*ortam->db);
    // Orders are spread over the customers in turn, order i going to customer i modulo the
    // customer count.
    const TRecordSet cariler = openQuery(*ortam->db, "SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD");
    for (int i = 0; i < Bekleyen; ++i)
        executeSql(*ortam->db,
                   "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, siparis_not, genel_toplam, "
                   "onaylanmis, muhasebe_onay, kilitli, kilit_aciklama) VALUES (:n, :c, :c, :t, :m, :g, :o, 'H', :k, :a)",
                   {{"n", 5000 + i},
                    {"c", cariler.cell(i % cariler.recordCount(), 0)},
                    {"t", QStringLiteral("2026-01-%1 10:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                    {"m", QStringLiteral("Not %1").arg(i)},
                    {"g", 100.0 + i * 1.37},
                    {"o", i % 50 == 0 ? QStringLiteral("X") : QStringLiteral("H")},
                    {"k", i % 40 == 0 ? QStringLiteral("E") : QStringLiteral("H")},
                    {"a", i % 40 == 0 ? QStringLiteral("Kontrol") : QString()}});
    tx.commit();
    // Office user type and code, set before kur, which receives the user.
    ortam->kullanici.KullaniciTipi = 2;
    ortam->kullanici.KullaniciKodu = QStringLiteral("OFIS");
    ortam->sayfa = std::make_unique<TSiparisOnaySayfasi>();
    ortam->sayfa->kur(*ortam->db, ortam->kullanici);
    // A fixed 1280x600 size gives every run the same visible grid area to paint.
    ortam->sayfa->resize(1280, 600);
    ortam->sayfa->show();
}

void BM_OnayListesi(benchmark::State &state)
{
    TSiparisOnaySayfasi &s = *ortam->sayfa;
    for (auto _ : state) {
        // Each call reads the waiting orders again into the same page.
        s.yoklama(true);
        s.grdSiparisKontrol->viewport()->repaint();
        // Passing the row count to DoNotOptimize keeps the read from being discarded.
        benchmark::DoNotOptimize(s.grdSiparisKontrolModel->rowCount());
    }
    // Row count after the last iteration; 2,000 inserted orders are available.
    state.counters["satir"] = s.grdSiparisKontrolModel->rowCount();
}
BENCHMARK(BM_OnayListesi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchMain(argc, argv, hazirla); }
