// The account side at size, on an empty company made in a temporary folder each run.
//
//   BM_CariHareket     a statement of 20,000 movements loaded, totalled and painted  (target < 150 ms)
//   BM_Yaslandirma     the aging of a customer with 5,000 open debits computed       (target < 100 ms)
//   BM_YaslandirmaOnizleme  the same with its report laid out for the preview
#include "BenchMain.h"
#include "common/Rapor.h"
#include "companydb/CompanyDb.h"
#include "finance/TCariHareketSayfasi.h"
#include "finance/Yaslandirma.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "session/TProgramUser.h"

#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Hareket = 20000;
constexpr int AcikBorc = 5000;

struct Ortam
{
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    TProgramUser kullanici;
    std::unique_ptr<TCariHareketSayfasi> sayfa;
    double yaslandirmaBorcu = 0;
};
Ortam *ortam = nullptr;

void hazirla()
{
    ortam = new Ortam;
    ortam->db = CompanyDb::openEmbedded(ortam->dir.filePath("cari.db"));
    TConnection &db = *ortam->db;
    executeSql(db, "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('C1', 'BÜYÜK HESAP'), ('C2', 'YAŞLI HESAP')");
    const QDate bugun = Saat::bugun();
    TTransaction tx(db);
    // C1: a long statement, an invoice, then a payment, turn by turn.
    for (int i = 0; i < Hareket; ++i) {
        const QDate gun = bugun.addDays(-(Hareket - i) / 20);
        const bool borc = i % 2 == 0;
        executeSql(db,
                   "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU, BORC, ALACAK) "
                   "VALUES ('C1', :T, :V, :B, :A, :H, :BORC, :ALACAK)",
                   {{"T", QDateTime(gun, QTime(10, 0))},
                    {"V", QDateTime(gun.addDays(60), QTime(0, 0))},
                    {"B", QStringLiteral("LQF%1").arg(i, 12, 10, QLatin1Char('0'))},
                    {"A", borc ? QStringLiteral("Satış Faturası") : QStringLiteral("Havale / EFT")},
                    {"H", borc ? QStringLiteral("B") : QStringLiteral("D")},
                    {"BORC", borc ? 1000.0 + i % 97 : 0.0},
                    {"ALACAK", borc ? 0.0 : 900.0}});
    }
    // C2: 5,000 debits none of which is paid, with a credit now and then.
    for (int i = 0; i < AcikBorc; ++i) {
        const QDate gun = bugun.addDays(-(AcikBorc - i) / 10);
        executeSql(db,
                   "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU, BORC, ALACAK) "
                   "VALUES ('C2', :T, :V, :B, 'Satış Faturası', 'B', :BORC, 0)",
                   {{"T", QDateTime(gun, QTime(10, 0))},
                    {"V", QDateTime(gun.addDays(30), QTime(0, 0))},
                    {"B", QStringLiteral("LQF%1").arg(i, 12, 10, QLatin1Char('0'))},
                    {"BORC", 250.0 + i % 13}});
        ortam->yaslandirmaBorcu += 250.0 + i % 13;
    }
    tx.commit();
    ortam->kullanici.CariKodu = QStringLiteral("C1");
    ortam->sayfa = std::make_unique<TCariHareketSayfasi>();
    ortam->sayfa->kur(db, ortam->kullanici);
    ortam->sayfa->resize(1280, 600);
    ortam->sayfa->show();
}

void BM_CariHareket(benchmark::State &state)
{
    TCariHareketSayfasi &s = *ortam->sayfa;
    for (auto _ : state) {
        s.btnCariHesapClick();
        s.grdCariHareket->viewport()->repaint();
        benchmark::DoNotOptimize(s.numBakiye->text());
    }
    state.counters["satir"] = s.grdCariHareketModel->rowCount();
}
BENCHMARK(BM_CariHareket)->Unit(benchmark::kMillisecond);

void BM_Yaslandirma(benchmark::State &state)
{
    const TRecordSet h = openQuery(*ortam->db,
                                   "SELECT CARI_KOD,'(' + LEFT(BELGE_NO, 1) + ')' + RIGHT(BELGE_NO, 9) as BELGE_NO,TARIH,"
                                   "ACIKLAMA,VADE_TARIHI,HAREKET_TURU,BORC,ALACAK,INC_KEY_NUMBER FROM TBLCAHAR "
                                   "WHERE (CARI_KOD=:CARI_KOD) ORDER BY TARIH,INC_KEY_NUMBER",
                                   {{"CARI_KOD", "C2"}});
    int satir = 0;
    for (auto _ : state) {
        const TYaslandirmaSonucu s = yaslandirmaHesapla(h, ortam->yaslandirmaBorcu, Saat::bugun());
        satir = s.satirlar.size();
        benchmark::DoNotOptimize(s.cariGun);
    }
    state.counters["satir"] = satir;
}
BENCHMARK(BM_Yaslandirma)->Unit(benchmark::kMillisecond);

// The whole report road: the movement statement, the aging, the customer card and the layout.
void BM_YaslandirmaOnizleme(benchmark::State &state)
{
    int sayfa = 0;
    for (auto _ : state) {
        const THazirRapor r = yaslandirmaRaporu(*ortam->db, QStringLiteral("C2"), ortam->yaslandirmaBorcu).hazirla();
        sayfa = r.sayfaSayisi();
    }
    state.counters["sayfa"] = sayfa;
}
BENCHMARK(BM_YaslandirmaOnizleme)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchMain(argc, argv, hazirla); }
