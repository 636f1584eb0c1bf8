// Basket and order saving on the generated 200,000-item company (bench/data/sepet_200000.db,
// made on first use from the search benchmark's company when that exists, else generated):
// a basket of 200 rows of one customer, half written by the dealer and half by his
// representative, every row ticked.
//
//   BM_SepetAc        ap_Sepet for the whole basket with its four totals   (target < 5 ms)
//   BM_SepetAcHesapli the same with the account strip read each time      (target < 5 ms;
//                     the page reads the account only when it comes up)
//   BM_SiparisKaydet  ap_SiparisKaydet of the 200 ticked rows              (target < 10 ms)
//                     the basket is filled again outside the timed part
#include "BenchMain.h"
#include "BenchSirket.h"
#include "basket/SepetHesap.h"
#include "companydb/CompanyDb.h"
#include "server/DbError.h"
#include "server/Query.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Item count of the company; it also names the copied file, sepet_200000.db.
constexpr int Kalem = 200000;
// The most basket rows; the basket is shorter if fewer items qualify.
constexpr int SepetSatiri = 200;

// Filled once by hazirla: the connection, the first customer, that customer's representative code
// and the chosen item codes.
struct Sirket
{
    std::unique_ptr<TConnection> db;
    QString musteri, temsilci;
    QStringList stoklar;
};

Sirket sirket;

// A consistent copy of another company file, read-only on the source.
bool kopyala(const QString &kaynak, const QString &hedef)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(kaynak.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt *st = nullptr;
    bool tamam = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &st, nullptr) == SQLITE_OK;
    if (tamam) {
        const QByteArray h = hedef.toUtf8();
        sqlite3_bind_text(st, 1, h.constData(), int(h.size()), SQLITE_TRANSIENT);
        // VACUUM INTO finishes in a single step, reported as SQLITE_DONE.
        tamam = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return tamam;
}

void hazirla()
{
    const QString dir = QStringLiteral(VELUNOR_BENCH_DATA_DIR);
    QDir().mkpath(dir);
    const QString dosya = QStringLiteral("%1/sepet_%2.db").arg(dir).arg(Kalem);
    if (!QFile::exists(dosya)) {
        // A copy of the search benchmarks' company: orders written here stay out of it.
        const QString gecici = dosya + QStringLiteral(".hazirlaniyor");
        QFile::remove(gecici);
        if (!kopyala(benchSirketi(Kalem), gecici)) {
            std::fprintf(stderr, "şirket kopyalanamadı: %s\n", qPrintable(dosya));
            // Without a company no benchmark can run, so the process ends with status 1.
            std::exit(1);
        }
        QFile::rename(gecici, dosya);
    }
    sirket.db = CompanyDb::openEmbedded(dosya);
    TConnection &c = *sirket.db;
    // The customer is the smallest CARI_KOD and the representative is that customer's
    // PLASIYER_KODU.
    sirket.musteri = openQuery(c, QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 1")).cell(0, 0).toString();
    sirket.temsilci = openQuery(c, QStringLiteral("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = :C"),
                                {{QStringLiteral("C"), sirket.musteri}})
                          .cell(0, 0)
                          .toString();
    // Priced items spread over the whole catalogue.
    const TRecordSet rs = openQuery(c, QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 AND ID % 991 = 0 "
                                                      "ORDER BY ID LIMIT %1")
                                           .arg(SepetSatiri));
    for (int r = 0; r < rs.recordCount(); ++r)
        sirket.stoklar << rs.cell(r, 0).toString();
    // Orders of earlier runs are of no use here.
    executeSql(c, QStringLiteral("DELETE FROM tb_siparis_temp WHERE cari_kodu = :C"), {{QStringLiteral("C"), sirket.musteri}});
    executeSql(c, QStringLiteral("DELETE FROM tb_siparisdetay WHERE cari_kodu = :C"), {{QStringLiteral("C"), sirket.musteri}});
    executeSql(c, QStringLiteral("DELETE FROM tb_siparis WHERE cari_kodu = :C"), {{QStringLiteral("C"), sirket.musteri}});
}

// Deletes and re-inserts this customer's basket in one transaction, so every call leaves the same
// rows.
void sepetiDoldur()
{
    TConnection &c = *sirket.db;
    TTransaction tr(c);
    executeSql(c, QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C"), {{QStringLiteral("C"), sirket.musteri}});
    TQuery q(c);
    q.setSql(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,"
                            "kayit_id,sp_not) values (:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,"
                            ":terminal_no,:cep_isk,:kayit_id,:sp_not)"));
    for (int i = 0; i < sirket.stoklar.size(); ++i) {
        // Odd rows are written by the representative: 'E', the representative's code, cep_isk 2.5
        // and the representative as kayit_id; even rows get 'H', no code, 0 and the customer as
        // kayit_id.
        const bool temsilci = i % 2 == 1;
        q.setParam(QStringLiteral("cari_kodu"), sirket.musteri);
        q.setParam(QStringLiteral("stok_kodu"), sirket.stoklar[i]);
        // Quantities cycle 1 to 12: i = 13 gives 2.
        q.setParam(QStringLiteral("miktar"), double(1 + i % 12));
        q.setParam(QStringLiteral("plasiyermi"), temsilci ? QStringLiteral("E") : QStringLiteral("H"));
        q.setParam(QStringLiteral("plasiyer_kodu"), temsilci ? sirket.temsilci : QString());
        q.setParam(QStringLiteral("terminal_no"), 1);
        q.setParam(QStringLiteral("cep_isk"), temsilci ? 2.5 : 0.0);
        q.setParam(QStringLiteral("kayit_id"), temsilci ? sirket.temsilci : sirket.musteri);
        q.setParam(QStringLiteral("sp_not"), QString());
        q.execute();
    }
    tr.commit();
}

// Calls ap_Sepet for the customer as the dealer on terminal 1 with TUMU set, stores the row count
// through satir and returns gross minus total discount plus KDV from the output parameters;
// SATIRISK is not used in the result.
double sepetAc(int *satir)
{
    TQuery q(*sirket.db);
    q.setProcedure(QStringLiteral("ap_Sepet"));
    q.addParam(QStringLiteral("@CARIKOD"), sirket.musteri);
    q.addParam(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"));
    q.addParam(QStringLiteral("@PLASIYERKODU"), QString());
    q.addParam(QStringLiteral("@TERMINALNO"), 1);
    q.addParam(QStringLiteral("@TUMU"), true);
    // The four totals are output parameters starting at 0.0.
    for (const char *n : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
        q.addParam(QString::fromLatin1(n), 0.0, TParamDir::Out);
    *satir = q.open().recordCount();
    return q.param(QStringLiteral("BRUTTUTAR")).toDouble() - q.param(QStringLiteral("TOPLAMISK")).toDouble() +
           q.param(QStringLiteral("KDV")).toDouble();
}

// Saves the basket through ap_SiparisKaydet with fixed note, carrier and sender; its result is not
// read.
void siparisKaydet()
{
    TQuery q(*sirket.db);
    q.setSql(QStringLiteral("EXEC ap_SiparisKaydet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,"
                            ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE"));
    q.setParam(QStringLiteral("CARIKOD"), sirket.musteri);
    q.setParam(QStringLiteral("PLASIYERMI"), QStringLiteral("H"));
    q.setParam(QStringLiteral("PLASIYERKODU"), QString());
    q.setParam(QStringLiteral("TERMINALNO"), 1);
    q.setParam(QStringLiteral("TUMU"), true);
    q.setParam(QStringLiteral("SIPARISNOT"), QStringLiteral("Ölçüm"));
    q.setParam(QStringLiteral("SEVKTIPI"), QString());
    q.setParam(QStringLiteral("SEVKFIRMA"), QStringLiteral("KARGO"));
    q.setParam(QStringLiteral("GONDERENID"), sirket.musteri);
    q.setParam(QStringLiteral("NAKLIYE"), false);
    q.execute();
}

// Nearest-rank percentile on a sorted copy: for 50 values and p = 0.95 the index is 0.95 × 49 +
// 0.5 = 47.05, so 47. An empty list gives 0.
double yuzdelik(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// The basket is filled once before the loop; only sepetAc is timed, and that span is handed to the
// benchmark as the iteration time.
void BM_SepetAc(benchmark::State &state)
{
    sepetiDoldur();
    int satir = 0;
    std::vector<double> sureler;
    double genel = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        genel = sepetAc(&satir);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        sureler.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["satir"] = satir;
    state.counters["p50_ms"] = yuzdelik(sureler, 0.5);
    state.counters["p95_ms"] = yuzdelik(sureler, 0.95);
    // The label shows the grand total from the last iteration.
    state.SetLabel(QStringLiteral("genel toplam %1").arg(genel, 0, 'f', 2).toStdString());
}

void BM_SepetAcHesapli(benchmark::State &state)
{
    sepetiDoldur();
    int satir = 0;
    std::vector<double> sureler;
    bool asar = false;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const double genel = sepetAc(&satir);
        // Reading the account state with its limit check lies inside the timed span, unlike in
        // BM_SepetAc.
        asar = hesapDurumuOku(*sirket.db, sirket.musteri, 30).limitiAsar(genel);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        sureler.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["p50_ms"] = yuzdelik(sureler, 0.5);
    state.counters["p95_ms"] = yuzdelik(sureler, 0.95);
    state.SetLabel(asar ? "limit aşılıyor" : "limit içinde");
}

void BM_SiparisKaydet(benchmark::State &state)
{
    std::vector<double> sureler;
    for (auto _ : state) {
        // The basket is refilled before the timer starts, so each save meets the same rows and the
        // refill is not timed.
        sepetiDoldur();
        QElapsedTimer t;
        t.start();
        siparisKaydet();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        sureler.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["satir"] = double(sirket.stoklar.size());
    state.counters["p50_ms"] = yuzdelik(sureler, 0.5);
    state.counters["p95_ms"] = yuzdelik(sureler, 0.95);
}

// UseManualTime makes the reported time the spans passed to SetIterationTime, not the whole loop.
BENCHMARK(BM_SepetAc)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SepetAcHesapli)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiparisKaydet)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// hazirla is handed to benchMain; sirket is read by every benchmark above.
int main(int argc, char **argv) { return benchMain(argc, argv, hazirla); }
