// Product information on a generated 20,000-item company (bench/data/arama_20000.db, made on first
// use; copied, so the inserts below never reach the shared file):
//   BM_MuadilPenceresi   the equivalents window of a group with 50 members, built and ready
//   BM_KatalogGorunumu   catalogue view: a search of 1,000 results with pictures, the first screen
//                        painted with its pictures decoded (the cache is emptied each time)
//   BM_StokHareket       a year of movements of a fast-moving item (20,000 rows): the window with
//                        its year list, the procedure, the grid and the footers
//
//   bench_katalog
#include "BenchMain.h"
#include "BenchSirket.h"
#include "basket/TfrmMuadilSiparis.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TResimDelegate.h"
#include "catalogue/TfrmStokHareket.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "server/Connection.h"
#include "server/Query.h"
#include "session/TProgramUser.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// State made once by hazirla and read by every benchmark: the copied company, the user acting as
// the customer with the smallest account code, the id of the new 50-member equivalents group, the
// fast-moving item's code and the latest year found in TB_STOKTABLO.
struct Ortam
{
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    TProgramUser user;
    QString grup;
    // The item that receives the 20,000 movements; BM_StokHareket opens its window by this code.
    QString hizli = QStringLiteral("HIZLI-00001");
    QString yil;
};

Ortam *ortam = nullptr;

void hazirla()
{
    ortam = new Ortam;
    // The shared generated file is copied into the temporary folder first, so every insert and
    // delete below changes only the copy.
    const QString f = ortam->dir.filePath(QStringLiteral("k.db"));
    QFile::copy(benchSirketi(20000), f);
    ortam->db = CompanyDb::openEmbedded(f);
    TConnection &db = *ortam->db;
    // The benchmarks act as the customer with the smallest CARI_KOD in the company.
    ortam->user.CariKodu = openQuery(db, QStringLiteral("SELECT MIN(CARI_KOD) FROM TB_CARISABIT")).cell(0, 0).toString();
    {
        TTransaction t(db);
        executeSql(db, QStringLiteral("INSERT INTO tb_muadil_urun (aciklama) VALUES ('ELLİ ÜYELİ GRUP')"));
        // The new group's id is read as the largest muadil_id, inside the same transaction as its
        // insert.
        ortam->grup = openQuery(db, QStringLiteral("SELECT MAX(muadil_id) FROM tb_muadil_urun")).cell(0, 0).toString();
        // Earlier detail rows of the items with ID 1 to 50 are removed before they are added to
        // the new group, so BM_MuadilPenceresi can expect exactly 50 rows.
        executeSql(db, QStringLiteral("DELETE FROM tb_muadil_urundetay WHERE stok_kodu IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE ID <= 50)"));
        executeSql(db, QStringLiteral("INSERT INTO tb_muadil_urundetay (muadil_id, stok_kodu) SELECT :G, STOK_KODU FROM TB_STOKSABIT WHERE ID <= 50"),
                   {{QStringLiteral("G"), ortam->grup}});
        // Movement dates below are built in this latest YIL.
        ortam->yil = openQuery(db, QStringLiteral("SELECT MAX(YIL) FROM TB_STOKTABLO")).cell(0, 0).toString();
        TQuery q(db);
        // One insert is prepared once and reused for all 20,000 rows; only the key, slip number,
        // in/out code and date change per row.
        q.setSql(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, "
                                "STHAR_GCMIK, STHAR_NF, STHAR_KDV, STHAR_CARIKOD) VALUES (:K, :F, '3', :G, 'H', :T, 3, 10, 20, 'C1')"));
        for (int i = 0; i < 20000; ++i) {
            q.setParam(QStringLiteral("K"), ortam->hizli);
            q.setParam(QStringLiteral("F"), QStringLiteral("B%1").arg(i));
            // Every fifth row gets 'G' and the rest 'C': i = 0, 5, 10, ... gives 4,000 'G' and
            // 16,000 'C'.
            q.setParam(QStringLiteral("G"), i % 5 == 0 ? QStringLiteral("G") : QStringLiteral("C"));
            // The month runs 1 to 12 and the day 1 to 28 with i, so every date is valid; i = 13
            // gives month 02, day 14.
            q.setParam(QStringLiteral("T"), QStringLiteral("%1-%2-%3 00:00:00")
                                                .arg(ortam->yil)
                                                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                                .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            q.execute();
        }
        t.commit();
    }
}

// Each iteration constructs the window from scratch, so the time covers everything its constructor
// does for the 50-member group.
void BM_MuadilPenceresi(benchmark::State &st)
{
    TDurumSutunlari s;
    s.durum = {true, true, true};
    s.bakiye = {true, false, false};
    for (auto _ : st) {
        TfrmMuadilSiparis f(*ortam->db, ortam->user, nullptr, ortam->grup, s, false, false);
        if (f.grdMuadil->rowCount() != 50)
            st.SkipWithError("50 üye beklenirdi");
        benchmark::DoNotOptimize(f.grdMuadil->rowCount());
    }
}
BENCHMARK(BM_MuadilPenceresi)->Unit(benchmark::kMillisecond);

// The page is sized, searched with "A", switched by btnGorunumClick and its pending events
// processed before the loop, so an iteration only searches and paints.
void BM_KatalogGorunumu(benchmark::State &st)
{
    TKayitliEtkilesim etkilesim;
    TAramaSayfasi sayfa;
    sayfa.resize(1366, 768);
    sayfa.kur(*ortam->db, ortam->user, QStringLiteral("Torvak"));
    sayfa.show();
    sayfa.edtHizliArama->setText(QStringLiteral("A"));
    sayfa.btnGorunumClick();
    QCoreApplication::processEvents();
    for (auto _ : st) {
        // Emptying the picture cache stays outside the timed part, yet each iteration then starts
        // with no cached pictures.
        st.PauseTiming();
        sayfa.resimDelegate()->bosalt();
        st.ResumeTiming();
        sayfa.bul();
        // The grid is painted, the picture delegate's bekle is called, and the grid is painted
        // again; all three are timed.
        sayfa.grdArama->viewport()->repaint();
        sayfa.resimDelegate()->bekle();
        sayfa.grdArama->viewport()->repaint();
        if (sayfa.sonuc().recordCount() != 1000)
            st.SkipWithError("1000 satır beklenirdi");
    }
}
BENCHMARK(BM_KatalogGorunumu)->Unit(benchmark::kMillisecond);

void BM_StokHareket(benchmark::State &st)
{
    for (auto _ : st) {
        // The window is built for the item that hazirla filled; all its 20,000 movements share one
        // year, so every one is expected in the grid.
        TfrmStokHareket f(*ortam->db, ortam->hizli, QStringLiteral("Hızlı ürün"), 0);
        if (f.grdHareketModel->rowCount() != 20000)
            st.SkipWithError("20000 hareket beklenirdi");
    }
}
BENCHMARK(BM_StokHareket)->Unit(benchmark::kMillisecond);

} // namespace

// hazirla is handed to benchMain; the benchmarks above read the state it leaves in ortam.
int main(int argc, char **argv) { return benchMain(argc, argv, hazirla); }
