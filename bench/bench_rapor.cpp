// Report engine: a 20-page account statement laid out and written to PDF (target: under 1 s).
#include "BenchMain.h"
#include "common/Rapor.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Rows enough for 20 A4 pages of the statement layout (47 on the first, 54 on the others).
constexpr int kSatir = 47 + 19 * 54 - 2;

// Builds the statement with kSatir generated rows bound to the frxGecenSene data set and three
// quoted variables; each benchmark builds it once, outside its loop.
TRapor ekstre()
{
    TRecordSet::Builder b({"TARIH", "BELGE_NO", "ACIKLAMA", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE"});
    b.reserve(kSatir);
    const QDateTime bas(QDate(2023, 1, 2), QTime(0, 0));
    double bakiye = 0;
    for (int i = 0; i < kSatir; ++i) {
        // Two debits, then a credit: rows with i % 3 == 2 are credits.
        const bool borc = i % 3 != 2;
        // Amounts run from 100.00 to 2,599.99; i = 1 gives 7919 / 100 + 100 = 179.19.
        const double tutar = 100.0 + (i * 7919 % 250000) / 100.0;
        bakiye += borc ? tutar : -tutar;
        // The date moves on one day every four rows and the due date is 30 days later.
        b.addRow({bas.addDays(i / 4), QStringLiteral("F%1").arg(i, 14, 10, QLatin1Char('0')),
                  borc ? QStringLiteral("Satış faturası - şanzıman ve debriyaj parçaları") : QStringLiteral("Tahsilat (havale)"),
                  bas.addDays(i / 4 + 30), borc ? tutar : 0.0, borc ? 0.0 : tutar, bakiye});
    }
    TRapor r(QStringLiteral("OncekiSeneHareket"));
    r.veriBagla(QStringLiteral("frxGecenSene"), b.finish());
    r.degiskenAyarla(QStringLiteral("FirmaUnvan"), TRapor::tirnakla(QStringLiteral("LINDQAR OTOMOTİV YEDEK PARÇA SAN. VE TİC. A.Ş.")));
    r.degiskenAyarla(QStringLiteral("CariIsim"), TRapor::tirnakla(QStringLiteral("Güneş Oto Yedek Parça")));
    // The last running balance is the closing balance printed in the header.
    r.degiskenAyarla(QStringLiteral("Bakiye"), TRapor::tirnakla(QString::number(bakiye, 'f', 2)));
    return r;
}

void BM_EkstreHazirla(benchmark::State &state)
{
    const TRapor r = ekstre();
    int sayfa = 0;
    for (auto _ : state)
        sayfa = r.hazirla().sayfaSayisi();
    state.counters["sayfa"] = sayfa;
}
BENCHMARK(BM_EkstreHazirla)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EkstrePdf(benchmark::State &state)
{
    const TRapor r = ekstre();
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("ekstre.pdf"));
    int sayfa = 0;
    // Every iteration writes over the same PDF; KB is the size of the last one.
    for (auto _ : state)
        sayfa = raporPdf(r, yol);
    state.counters["sayfa"] = sayfa;
    state.counters["KB"] = QFileInfo(yol).size() / 1024.0;
}
BENCHMARK(BM_EkstrePdf)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return benchMain(argc, argv);
}
