// Opening a large record set from the embedded database and showing it through the grid model.
// Data: bench/data/recordset.db, made on first run (100,000 rows).
#include "BenchMain.h"
#include "server/Connection.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int Rows = 100000;

// Creates the data folder when missing and returns the fixed file path in it.
QString dataFile()
{
    const QString dir = QStringLiteral(VELUNOR_BENCH_DATA_DIR);
    QDir().mkpath(dir);
    return dir + QStringLiteral("/recordset.db");
}

// ensureData and both benchmarks open the same file with these settings.
TConnectionSettings settings()
{
    TConnectionSettings s;
    s.databaseFile = dataFile();
    s.createFile = true;
    return s;
}

// Only the file's existence is checked, so the 100,000 rows are made on the first run and reused
// by later ones.
void ensureData()
{
    if (QFileInfo::exists(dataFile()))
        return;
    TConnection c(settings());
    c.open();
    executeSql(c, "CREATE TABLE TB_LISTE (ID INTEGER PRIMARY KEY, STOK_KODU TEXT, STOK_ADI TEXT, MARKA TEXT, "
                  "FIYAT FLOAT, KDV FLOAT, BAKIYE FLOAT, DURUM TEXT, TARIH TEXT)");
    // One transaction holds all 100,000 inserts and is committed once at the end.
    TTransaction tr(c);
    TQuery q(c);
    q.setSql("INSERT INTO TB_LISTE VALUES (:ID,:K,:A,:M,:F,:KDV,:B,:D,:T)");
    const QStringList durum = {"1VAR", "2KRT", "3YOL", "4SU", "5YOK"};
    for (int i = 1; i <= Rows; ++i) {
        q.setParam("ID", i);
        q.setParam("K", QStringLiteral("FRN-%1-K").arg(10000 + i));
        q.setParam("A", QStringLiteral("ÖN FREN BALATASI %1").arg(i % 997));
        q.setParam("M", QStringLiteral("MARKA%1").arg(i % 40));
        q.setParam("F", (i % 10000) * 1.37);
        q.setParam("KDV", 20.0);
        q.setParam("B", double(i % 50));
        // The status cycles with i: i = 1 gives "2KRT", i = 5 gives "1VAR".
        q.setParam("D", durum[i % 5]);
        // Days run 01 to 28: i = 27 gives day 28, i = 28 gives day 01.
        q.setParam("T", QStringLiteral("2026-01-%1 10:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        q.execute();
    }
    tr.commit();
}

// Eight columns, each with field, caption, width and an optional format string the model applies
// when it formats a cell.
QVector<TGridColumn> columns()
{
    return {TGridColumn{"STOK_KODU", "Stok Kodu", 110},     TGridColumn{"STOK_ADI", "Stok Adı", 250},
            TGridColumn{"MARKA", "Marka", 90},              TGridColumn{"FIYAT", "Fiyat", 90, ",0.00 TL;-,0.00 TL"},
            TGridColumn{"KDV", "KDV", 50, "%2.2n"},         TGridColumn{"BAKIYE", "Bakiye", 70, ",0.;-,0."},
            TGridColumn{"DURUM", "Durum", 50},              TGridColumn{"TARIH", "Tarih", 80}};
}

// ru_maxrss is the process's peak resident size so far, in kilobytes on Linux; it never goes down.
long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Open the record set and show the first screen of rows and the footer through the model.
void BM_OpenAndShow(benchmark::State &state)
{
    ensureData();
    TConnection c(settings());
    c.open();
    // The peak before the loop is taken after the connection opens, so peak_growth_MB covers only
    // the highest point reached during the iterations.
    const long before = peakKb();
    for (auto _ : state) {
        TRecordSet rs = openQuery(c, "SELECT * FROM TB_LISTE ORDER BY ID");
        TGridModel m;
        m.setColumns(columns());
        m.setRecordSet(rs);
        QString screen;
        // Forty rows by every column stand for one screen of the grid.
        for (int r = 0; r < 40; ++r)
            for (int col = 0; col < m.columnCount(); ++col)
                screen += m.data(m.index(r, col)).toString();
        benchmark::DoNotOptimize(screen);
        benchmark::DoNotOptimize(m.rowCount());
    }
    state.counters["rows"] = Rows;
    state.counters["peak_rss_MB"] = double(peakKb()) / 1024.0;
    state.counters["peak_growth_MB"] = double(peakKb() - before) / 1024.0;
}
BENCHMARK(BM_OpenAndShow)->Unit(benchmark::kMillisecond)->Iterations(5);

// Formatting every cell of every row (a full scroll or an export).
void BM_FormatAllCells(benchmark::State &state)
{
    ensureData();
    TConnection c(settings());
    c.open();
    // The model is filled once before the loop, so only the formatting of the 100,000 rows is
    // timed.
    TGridModel m;
    m.setColumns(columns());
    m.setRecordSet(openQuery(c, "SELECT * FROM TB_LISTE ORDER BY ID"));
    for (auto _ : state) {
        qsizetype n = 0;
        for (int r = 0; r < m.rowCount(); ++r)
            for (int col = 0; col < m.columnCount(); ++col)
                n += m.data(m.index(r, col)).toString().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FormatAllCells)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return benchMain(argc, argv);
}
