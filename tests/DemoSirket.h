#pragma once
#include "companydb/CompanyDb.h"
#include "server/Query.h"
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// One seeded demo company per test program; each test copies it instead of seeding again.
inline const QString &sablonSirket()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString f = dir.filePath("sablon.db");
        auto c = CompanyDb::openEmbedded(f);
        CompanyDb::seed(*c, 200);
        executeSql(*c, "PRAGMA wal_checkpoint(TRUNCATE)");
        return f;
    }();
    return file;
}

// A fresh copy of the demo company at `hedef`.
inline bool demoSirketKopyala(const QString &hedef) { return QFile::copy(sablonSirket(), hedef); }
