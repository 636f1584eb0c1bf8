#pragma once
// The generated companies the benchmarks share: bench/data/arama_<items>.db, made on first use
// (a million items take a while) and kept, git-ignored.
#include "companydb/CompanyDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

inline QString benchSirketi(int boyut)
{
    const QString dir = QStringLiteral(VELUNOR_BENCH_DATA_DIR);
    QDir().mkpath(dir);
    const QString dosya = QStringLiteral("%1/arama_%2.db").arg(dir).arg(boyut);
    if (!QFile::exists(dosya)) {
        // Made under another name so an interrupted run leaves no half-filled company.
        const QString gecici = dosya + QStringLiteral(".hazirlaniyor");
        for (const QString &ek : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(gecici + ek);
        std::fprintf(stderr, "%d kalemlik şirket hazırlanıyor: %s\n", boyut, qPrintable(dosya));
        QElapsedTimer t;
        t.start();
        {
            auto db = CompanyDb::openEmbedded(gecici);
            CompanyDb::seed(*db, boyut);
        }
        QFile::rename(gecici, dosya);
        std::fprintf(stderr, "hazır, %.1f s\n", t.elapsed() / 1000.0);
    }
    return dosya;
}
