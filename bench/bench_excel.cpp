// Spreadsheet export of a long list: 100,000 rows x 10 columns of texts, numbers and dates,
// master rows only, with footer sums. Reports time and the growth of the process's peak
// resident memory during one export (the list itself is built before measuring), and the
// largest growth of the heap in use seen while the rows are written.
// The last files stay in the temporary folder (velunor_bench_excel.xls/.xlsx) to be opened.
#include "BenchMain.h"
#include "common/ExcelAktarim.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr int Satir = 100000;

TGridModel &liste()
{
    static TGridModel *model = [] {
        const QStringList alanlar = {
            QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"), QStringLiteral("MARKA"), QStringLiteral("LISTE_FIAT"),
            QStringLiteral("TUTAR"), QStringLiteral("MIKTAR"), QStringLiteral("ISK1"), QStringLiteral("TARIH"),
            QStringLiteral("KAYIT_ZAMANI"), QStringLiteral("ACIKLAMA")};
        const QStringList markalar = {QStringLiteral("BOSCH"), QStringLiteral("VALEO"), QStringLiteral("MAHLE"),
                                      QStringLiteral("SACHS"), QStringLiteral("FEBİ"), QStringLiteral("ŞAHİN OTO")};
        TRecordSet::Builder b(alanlar);
        b.reserve(Satir);
        const QDateTime bas(QDate(2024, 1, 1), QTime(0, 0));
        for (int i = 0; i < Satir; ++i) {
            b.addRow({QStringLiteral("STK-%1").arg(i, 6, 10, QLatin1Char('0')),
                      QStringLiteral("Fren balatası ön sağ %1").arg(i % 5000),
                      markalar[i % markalar.size()],
                      (i % 9973) * 1.25 + 0.99,
                      (i % 7919) * 3.7 - 100.0,
                      i % 250,
                      (i % 40) / 2.0,
                      bas.addDays(i % 730),
                      bas.addSecs(qint64(i) * 97),
                      i % 3 ? QStringLiteral("Sipariş notu %1 — ğüşıöç").arg(i) : QString()});
        }
        auto *m = new TGridModel;
        auto kolon = [](const QString &alan, const QString &bicim, TFooterKind alt = TFooterKind::None) {
            TGridColumn c;
            c.field = alan;
            c.caption = alan;
            c.format = bicim;
            c.footer = alt;
            return c;
        };
        m->setColumns({kolon(alanlar[0], QString(), TFooterKind::Count), kolon(alanlar[1], QString()),
                       kolon(alanlar[2], QString()), kolon(alanlar[3], QStringLiteral(",0.00;-,0.00")),
                       kolon(alanlar[4], QStringLiteral(",0.00 TL;-,0.00 TL"), TFooterKind::Sum),
                       kolon(alanlar[5], QStringLiteral("###,##0"), TFooterKind::Sum), kolon(alanlar[6], QStringLiteral("%2.2n")),
                       kolon(alanlar[7], QString()), kolon(alanlar[8], QStringLiteral("dd.mm.yyyy hh:nn")),
                       kolon(alanlar[9], QString())});
        m->setRecordSet(b.finish());
        return m;
    }();
    return *model;
}

qint64 durumKB(const char *alan)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &s : f.readAll().split('\n'))
        if (s.startsWith(alan))
            return s.mid(qstrlen(alan)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Heap in use (small blocks and mapped large ones).
double yiginMB()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// Peak resident memory set back to the current one, so the next peak belongs to what follows.
bool tepeyiSifirla()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

void aktar(benchmark::State &state, TExcelAktarim::Tur tur)
{
    const TGridModel &model = liste();
    const QString yol = QDir::temp().filePath(tur == TExcelAktarim::Tur::Xls ? QStringLiteral("velunor_bench_excel.xls")
                                                                             : QStringLiteral("velunor_bench_excel.xlsx"));
    double tepe = 0, yigin = 0;
    for (auto _ : state) {
        const bool sifirlandi = tepeyiSifirla();
        rusage r0;
        getrusage(RUSAGE_SELF, &r0);
        const qint64 once = sifirlandi ? durumKB("VmRSS:") : r0.ru_maxrss;
        const double yiginOnce = yiginMB();
        double yiginTepe = yiginOnce;
        const auto ornekle = [&](int, int) {
            yiginTepe = qMax(yiginTepe, yiginMB());
            return true;
        };
        QString hata;
        if (!TExcelAktarim::yaz(model, yol, tur, nullptr, &hata, ornekle)) {
            state.SkipWithError(hata.toUtf8().constData());
            return;
        }
        rusage r1;
        getrusage(RUSAGE_SELF, &r1);
        const qint64 sonra = sifirlandi ? durumKB("VmHWM:") : r1.ru_maxrss;
        tepe = qMax(tepe, (sonra - once) / 1024.0);
        yigin = qMax(yigin, yiginTepe - yiginOnce);
    }
    state.counters["tepe_bellek_MB"] = tepe;
    state.counters["yigin_MB"] = yigin;
    state.counters["dosya_MB"] = QFileInfo(yol).size() / (1024.0 * 1024.0);
    state.counters["satir"] = Satir;
}

void BM_ExcelXlsx(benchmark::State &state) { aktar(state, TExcelAktarim::Tur::Xlsx); }
void BM_ExcelXls(benchmark::State &state) { aktar(state, TExcelAktarim::Tur::Xls); }

// xlsx first: its peak is the one with a limit, measured before the .xls buffers were ever grown.
BENCHMARK(BM_ExcelXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExcelXls)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return benchMain(argc, argv, [] { liste(); }); // built before any measurement
}
