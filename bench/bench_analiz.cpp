// Every list of the stock, representatives' and sales-support pages on the 200,000-item demo
// company with its year of sales (bench/data/analiz_200000.db, made on first use): the
// statement run through the page's list, the rows into the grid and a repaint. Target < 300 ms
// each. What keeps the heavy ones fast (schema 0016):
//   best sellers, idle stock, critical stock  the per-item movement summary TB_STOK_HAREKET_OZET
//                                             (kept by triggers on TBLSTHAR), its index on
//                                             SATIS_MIK and the stock cards' index on STOK_BAKIYE
//   customer / representative brands        TBLSTHAR by customer and date, by representative and
//                                             date (IX_STHAR_CARI_TARIH, IX_STHAR_PLASIYER_TARIH)
//   today's arrivals                         TBLSTHAR by direction and date (IX_STHAR_GC_TARIH)
//   commission, collection ratios            invoices by representative and date
//                                             (IX_FATUIRS_PLASIYER_TARIH), TBLCAHAR by date
//   price-changed                            TB_FIYAT_GECMISI by date
#include "BenchMain.h"
#include "analyses/TAnalizListesi.h"
#include "analyses/TPlasiyerSayfasi.h"
#include "analyses/TSatisDestekSayfasi.h"
#include "analyses/TStokSayfasi.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "session/TProgramUser.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int Boyut = 200000;

struct Ortam
{
    std::unique_ptr<TConnection> db;
    TProgramUser temsilci;
    TStokSayfasi stok;
    TPlasiyerSayfasi plasiyer;
    TSatisDestekSayfasi destek;
};
Ortam *ortam = nullptr;

QString sirket()
{
    const QString dir = QStringLiteral(VELUNOR_BENCH_DATA_DIR);
    QDir().mkpath(dir);
    const QString dosya = QStringLiteral("%1/analiz_%2.db").arg(dir).arg(Boyut);
    if (!QFile::exists(dosya)) {
        const QString gecici = dosya + QStringLiteral(".hazirlaniyor");
        for (const QString &ek : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(gecici + ek);
        std::fprintf(stderr, "%d kalemlik şirket hazırlanıyor: %s\n", Boyut, qPrintable(dosya));
        QElapsedTimer t;
        t.start();
        {
            auto db = CompanyDb::openEmbedded(gecici);
            CompanyDb::seed(*db, Boyut);
        }
        QFile::rename(gecici, dosya);
        std::fprintf(stderr, "hazır, %.1f s\n", t.elapsed() / 1000.0);
    }
    return dosya;
}

void hazirla()
{
    ortam = new Ortam;
    ortam->db = CompanyDb::openExisting(sirket());
    TConnection &db = *ortam->db;
    TProgramUser &u = ortam->temsilci;
    u.KullaniciTipi = 1;
    u.Plasiyermi = QStringLiteral("E");
    u.CariKodu = openQuery(db, "SELECT MIN(CARI_KOD) FROM TB_CARISABIT").cell(0, 0).toString();
    u.CariPlasiyerKodu = QStringLiteral("P01");
    ortam->stok.kur(db, u);
    ortam->plasiyer.kur(db, u, QString());
    ortam->destek.kur(db);
    ortam->destek.plasiyerleriDoldur(db);
    ortam->destek.cmbPlsPrim->setCurrentIndex(0);
    ortam->destek.cmbPlasiyer->setCurrentIndex(0);
    ortam->plasiyer.dtSiparisBaslangic->setDate(Saat::bugun().addDays(-30));
    for (QWidget *w : std::initializer_list<QWidget *>{&ortam->stok, &ortam->plasiyer, &ortam->destek})
        w->resize(1280, 720);

    struct
    {
        const char *ad;
        TAnalizListesi *liste;
    } const listeler[] = {
        {"BugunGiren", ortam->stok.lstBugunGiren},         {"EnCokSatan", ortam->stok.lstEnCokSatan},
        {"CariMarka", ortam->stok.lstMarkaAnaliz},          {"SiparisAnaliz", ortam->plasiyer.lstSiparisAnaliz},
        {"HareketsizStok", ortam->plasiyer.lstHareketsiz},  {"FiyatiDegisen", ortam->plasiyer.lstFiyatiDegisen},
        {"PlasiyerPrim", ortam->plasiyer.lstPrim},          {"PlasiyerMarka", ortam->plasiyer.lstMarka},
        {"TahsilatIade", ortam->plasiyer.lstOdeme},         {"OnlineMusteri", ortam->plasiyer.lstOnline},
        {"SevkeHazir", ortam->destek.lstSevkeHazir},        {"SevkEdilemeyen", ortam->destek.lstSevkEdilemeyen},
        {"TumPlasiyerPrim", ortam->destek.lstTumPrim},      {"KritikStok", ortam->destek.lstKritikStok},
        {"TumMarka", ortam->destek.lstMarka},
    };
    for (const auto &l : listeler) {
        TAnalizListesi *liste = l.liste;
        benchmark::RegisterBenchmark(l.ad, [liste](benchmark::State &state) {
            for (auto _ : state) {
                liste->getir();
                liste->grd->viewport()->repaint();
                benchmark::DoNotOptimize(liste->model->rowCount());
            }
            state.counters["satir"] = liste->model->rowCount();
        })->Unit(benchmark::kMillisecond);
    }
    // Without a representative code the representative's brands cover every representative.
    benchmark::RegisterBenchmark("PlasiyerMarkaTumu", [](benchmark::State &state) {
        ortam->temsilci.CariPlasiyerKodu.clear();
        for (auto _ : state)
            ortam->plasiyer.lstMarka->getir();
        state.counters["satir"] = ortam->plasiyer.lstMarka->model->rowCount();
        ortam->temsilci.CariPlasiyerKodu = QStringLiteral("P01");
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv) { return benchMain(argc, argv, hazirla); }
