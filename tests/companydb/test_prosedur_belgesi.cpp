// The stored-procedure reference (docs/PROSEDURLER.md) follows the embedded procedure host: a
// procedure added, removed or given other parameters without the contract table and the
// document following fails here.
#include "companydb/ProcedureHost.h"
#include "companydb/ProsedurSozlesmesi.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

TEST(ProsedurBelgesi, ContractNamesEveryProcedureWithItsParameters)
{
    auto host = companyProcedures();
    QSet<QString> kayitli;
    for (const QString &ad : host->names())
        kayitli.insert(ad.toUpper());
    QSet<QString> sozlesme;
    for (const TProsedurSozlesmesi &p : prosedurSozlesmeleri()) {
        SCOPED_TRACE(p.ad.toStdString());
        sozlesme.insert(p.ad.toUpper());
        QStringList adlar;
        int girdi = 0;
        for (const TProsedurParametresi &a : p.parametreler) {
            adlar.append(a.ad.toUpper());
            EXPECT_FALSE(a.tur.isEmpty());
            girdi += a.cikis ? 0 : 1;
        }
        EXPECT_EQ(adlar, host->parameters(p.ad)) << "parameters differ from the procedure host";
        EXPECT_TRUE(p.ornek.isEmpty() ? girdi == 0 : p.ornek.size() == girdi) << "one sample value per input parameter";
    }
    EXPECT_EQ(sozlesme, kayitli) << "every procedure of the host has one contract entry";
}

TEST(ProsedurBelgesi, CommittedDocumentIsTheGeneratedOne)
{
    QFile f(QStringLiteral(VELUNOR_KAYNAK_DIZINI "/docs/PROSEDURLER.md"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "docs/PROSEDURLER.md is missing";
    const QString belge = prosedurBelgesi();
    EXPECT_EQ(QString::fromUtf8(f.readAll()), belge)
        << "docs/PROSEDURLER.md is out of date: build/companydb/velunor-companydb procedures docs/PROSEDURLER.md";
    // The sample calls ran: every procedure shows what it returned or why it refused.
    EXPECT_EQ(belge.count(QStringLiteral("\n## ")), prosedurSozlesmeleri().size());
    EXPECT_FALSE(belge.contains(QStringLiteral("Could not find stored procedure")));
}
