// Collections and visits, and what the embedded browser costs at start.
//
//   BM_TahsilatListesi  "Getir" of "Tahsilat Listesi" over a month with 5,000 visits (each with
//                       one or two collections), list on screen with its footer  (target < 100 ms)
//   BM_SayfalarTarayicisiz  building the pages that hold a browser (Finance, web pages): the
//                       engine must not start (counter motor = 0)
#include "BenchMain.h"
#include "common/TTarayici.h"
#include "companydb/CompanyDb.h"
#include "content/TWebSayfasi.h"
#include "finance/TFinansSayfasi.h"
#include "finance/TTahsilatListesiSayfasi.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "session/TProgramUser.h"

#include <QDateEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 5,000 visits over 250 customers fill 20 consecutive days.
constexpr int Ziyaret = 5000;
constexpr int Cari = 250;

struct Ortam
{
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    TProgramUser kullanici;
    std::unique_ptr<TTahsilatListesiSayfasi> sayfa;
};
Ortam *ortam = nullptr;

void hazirla()
{
    ortam = new Ortam;
    ortam->db = CompanyDb::openEmbedded(ortam->dir.filePath("tahsilat.db"));
    CompanyDb::seed(*ortam->db, 2000);
    TConnection &c = *ortam->db;
    // Visits start 30 days before today as Saat gives it.
    const QDate bas = Saat::bugun().addDays(-30);
    TTransaction tx(c);
    // Customer codes are Z0000 to Z0249, all with salesperson P01, the same code the user is given
    // below.
    for (int i = 0; i < Cari; ++i)
        executeSql(c, "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, ILCE, PLASIYER_KODU) VALUES (:k, :a, 'İSTANBUL', 'ŞİŞLİ', 'P01')",
                   {{"k", QStringLiteral("Z%1").arg(i, 4, 10, QLatin1Char('0'))}, {"a", QStringLiteral("Ziyaret Müşterisi %1").arg(i)}});
    for (int i = 0; i < Ziyaret; ++i) {
        // Visit i goes to customer i mod 250 on day i div 250. For example, i = 260 goes to Z0010
        // on the second day.
        const QString cari = QStringLiteral("Z%1").arg(i % Cari, 4, 10, QLatin1Char('0'));
        const QDate gun = bas.addDays(i / Cari);
        executeSql(c, "INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) VALUES (:c, :t, :g, :g, '')",
                   {{"c", cari}, {"t", gun}, {"g", QDateTime(gun, QTime(10, 0))}});
        // Runs once for even i and twice for odd i, giving 7,500 collections of 100 + i each.
        for (int t = 0; t <= i % 2; ++t)
            executeSql(c, "INSERT INTO TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_TAHSILATSEKLI, TL_VADE, TL_MIKTAR, TL_NOT, "
                          "TL_KAYDEDEN) VALUES (:c, :t, 'Nakit', :t, :m, '', 'P01')",
                       {{"c", cari}, {"t", gun}, {"m", 100.0 + i}});
    }
    tx.commit();
    // Refreshes SQLite's query-planner statistics after the bulk insert.
    executeSql(c, "ANALYZE");
    ortam->kullanici.KullaniciTipi = 1;
    ortam->kullanici.Plasiyermi = QStringLiteral("E");
    ortam->kullanici.PlasiyerKodu = QStringLiteral("P01");
    ortam->kullanici.CariPlasiyerKodu = QStringLiteral("P01");
    ortam->sayfa = std::make_unique<TTahsilatListesiSayfasi>();
    ortam->sayfa->kur(c, ortam->kullanici);
    ortam->sayfa->dtTahsilatBas->setDate(bas);
    // The range is bas to bas + 19, exactly the 20 days holding visits.
    ortam->sayfa->dtTahsilatBit->setDate(bas.addDays(Ziyaret / Cari - 1));
    ortam->sayfa->resize(1280, 600);
    ortam->sayfa->show();
}

void BM_TahsilatListesi(benchmark::State &state)
{
    TTahsilatListesiSayfasi &s = *ortam->sayfa;
    for (auto _ : state) {
        // Each iteration presses "Getir" on the same page built in hazirla.
        s.btnTahsilatGetirClick();
        s.grdTahsilatListesi->viewport()->repaint();
        // Keeps the footer value of column 6 alive, so the footer work is not dropped.
        benchmark::DoNotOptimize(s.grdTahsilatListesiModel->footerValue(6));
    }
    state.counters["satir"] = s.grdTahsilatListesiModel->rowCount();
}
BENCHMARK(BM_TahsilatListesi)->Unit(benchmark::kMillisecond);

void BM_SayfalarTarayicisiz(benchmark::State &state)
{
    for (auto _ : state) {
        // Both pages are built and destroyed in each iteration.
        TFinansSayfasi finans;
        TWebSayfasi web("tabTeccat", QStringLiteral("Katalog"));
        // Only sets the address. Because of that, the motor counter read after the loop can stay
        // at 0.
        web.setAdres(QStringLiteral("https://katalog.example.com"));
        benchmark::DoNotOptimize(&finans);
    }
    // 1 if the browser engine started at any time during the run, otherwise 0.
    state.counters["motor"] = TTarayici::motorBasladi() ? 1 : 0;
}
BENCHMARK(BM_SayfalarTarayicisiz)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchMain(argc, argv, hazirla); }
