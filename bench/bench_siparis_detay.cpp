// The order window of a 200-line order on a small demo company (made in a temporary folder each
// run), with the embedded ERP.
//
//   BM_SiparisDetay  window made and started: ERP session opened with the series number and the
//                    branch parameter, header, lines, balance over 2,000 account movements and
//                    the margin grade, shown and painted                    (target < 150 ms)
#include "BenchMain.h"
#include "companydb/CompanyDb.h"
#include "companydb/GomuluErp.h"
#include "orders/TFrmSiparisDetay.h"
#include "server/Erp.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Satir = 200;
constexpr qint64 SiparisNo = 70001;

// Holds everything hazirla builds once and each iteration reads. dir is declared first, so the
// temporary folder exists before the database and the settings file are created in it.
struct Ortam
{
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    std::unique_ptr<TProperties> ayarlar;
    TAyar ayar;
    TProgramUser kullanici;
};
// Set by hazirla, which main hands to benchMain.
Ortam *ortam = nullptr;

void hazirla()
{
    ortam = new Ortam;
    ortam->db = CompanyDb::openEmbedded(ortam->dir.filePath("detay.db"));
    CompanyDb::seed(*ortam->db, 2000);
    TConnection &db = *ortam->db;
    ortam->ayarlar = std::make_unique<TProperties>(ortam->dir.filePath("Ayarlar.ini"));
    TPencereAyarlari p;
    // Settings are read from the database and the ini file first. The series fields are set after
    // the read so that the read cannot overwrite them.
    ayarlariOku(db, ortam->ayar, *ortam->ayarlar, p);
    ortam->ayar.SeriOtomatik = true;
    ortam->ayar.SeriNo = QStringLiteral("B");
    ortam->kullanici.KullaniciTipi = 2;
    ortam->kullanici.KullaniciKodu = QStringLiteral("OFIS");
    ortam->kullanici.TicarisetUser = QStringLiteral("OFIS");
    ortam->kullanici.TicarisetPassword = QStringLiteral("1234");

    // All inserts run in one transaction, committed at the end of setup.
    TTransaction tx(db);
    // The smallest customer code is used for the header, every line and every account movement, so
    // the window's balance covers all 2,000 movements.
    const QString cari = openQuery(db, "SELECT MIN(CARI_KOD) FROM TB_CARISABIT").cell(0, 0).toString();
    executeSql(db,
               "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, genel_isk1o, genel_isk2o) "
               "VALUES (:n, :c, :c, GETDATE(), 5, 2)",
               {{"n", SiparisNo}, {"c", cari}});
    const TRecordSet stoklar = openQuery(db, "SELECT STOK_KODU, SATIS_FIAT1 FROM TB_STOKSABIT ORDER BY STOK_KODU");
    for (int i = 0; i < Satir; ++i)
        executeSql(db,
                   "INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, "
                   "isk4, netfiyat, kdv_orani) VALUES (:n, :s, :c, :k, :m, :b, 10, :i4, :nf, 20)",
                   {{"n", SiparisNo},
                    {"s", i + 1},
                    {"c", cari},
                    {"k", stoklar.cell(i * 7 % stoklar.recordCount(), 0)},
                    {"m", 1 + i % 9},
                    {"b", stoklar.cell(i * 7 % stoklar.recordCount(), 1)},
                    {"i4", i % 10 == 0 ? 5 : 0},
                    {"nf", stoklar.cell(i * 7 % stoklar.recordCount(), 1).toDouble() * 0.9}});
    // Movements alternate between the two columns. Even i is a debit of 100 + i, odd i a credit of
    // 90 + i, so i = 0 gives a debit of 100 and i = 1 a credit of 91.
    for (int i = 0; i < 2000; ++i)
        executeSql(db, "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES (:c, GETDATE(), :b, :a)",
                   {{"c", cari}, {"b", i % 2 ? 0.0 : 100.0 + i}, {"a", i % 2 ? 90.0 + i : 0.0}});
    tx.commit();
    // ERP sessions are produced on the same embedded database. The lambda reads ortam when it is
    // called, not when it is installed.
    TErpOturumu::setUretici([] { return std::make_unique<TGomuluErp>(*ortam->db); });
}

void BM_SiparisDetay(benchmark::State &state)
{
    // Keeps the row count of the last iteration for the counter.
    int satir = 0;
    for (auto _ : state) {
        // The window is built inside the loop, so construction is part of each timed iteration.
        TFrmSiparisDetay f({ortam->db.get(), &ortam->kullanici, ortam->ayarlar.get(), &ortam->ayar}, SiparisNo);
        // A window that fails to start ends the run with an error instead of timing a half-built
        // window.
        if (!f.baslat()) {
            state.SkipWithError("window did not start");
            break;
        }
        f.show();
        // repaint paints synchronously, so the painting falls inside the timed iteration.
        f.grdSiparisDetay->viewport()->repaint();
        satir = f.grdSiparisDetayModel->rowCount();
        f.reject();
    }
    state.counters["satir"] = satir;
}
BENCHMARK(BM_SiparisDetay)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchMain(argc, argv, hazirla); }
