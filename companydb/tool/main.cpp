// velunor-companydb: create, upgrade, seed and describe an embedded company file.
#include "companydb/CompanyDb.h"
#include "server/DbError.h"
#include "server/Query.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "Kullanım: velunor-companydb <komut> <dosya> [--size N]\n"
                 "  create  yeni şirket veritabanı (şema)\n"
                 "  upgrade şemayı son sürüme getirir\n"
                 "  seed    demo verisi yazar (--size stok kartı sayısı, varsayılan %d)\n"
                 "  info    sürüm ve tablo satır sayıları\n",
                 CompanyDb::DemoStockItems);
    return 2;
}

void info(TConnection &conn, QTextStream &out)
{
    out << "Şema sürümü: " << CompanyDb::schemaVersion(conn) << " (program " << CompanyDb::latestVersion() << ")\n";
    const TRecordSet tables = openQuery(conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                                             "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (int r = 0; r < tables.recordCount(); ++r) {
        const QString name = tables.cell(r, 0).toString();
        // Names come from the database's own catalogue, quoted as identifiers.
        QString quoted = name;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        const TRecordSet n = openQuery(conn, QStringLiteral("SELECT COUNT(*) AS N FROM \"%1\"").arg(quoted));
        out << "  " << name << ": " << n.asInteger(QStringLiteral("N")) << "\n";
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int size = CompanyDb::DemoStockItems;
    const int sizeAt = int(args.indexOf(QStringLiteral("--size")));
    if (sizeAt >= 0) {
        bool ok = false;
        size = args.value(sizeAt + 1).toInt(&ok);
        if (!ok || size <= 0) {
            std::fprintf(stderr, "--size pozitif bir sayı olmalı\n");
            return 2;
        }
        args.remove(sizeAt, 2);
    }
    if (args.size() != 2)
        return usage();
    const QString cmd = args[0];
    const QString file = args[1];
    QTextStream out(stdout);
    try {
        if (cmd == QLatin1String("create") && QFileInfo::exists(file)) {
            std::fprintf(stderr, "Dosya zaten var: %s\n", qPrintable(file));
            return 1;
        }
        if ((cmd == QLatin1String("upgrade") || cmd == QLatin1String("info")) && !QFileInfo::exists(file)) {
            std::fprintf(stderr, "Dosya yok: %s\n", qPrintable(file));
            return 1;
        }
        if (cmd != QLatin1String("create") && cmd != QLatin1String("upgrade") && cmd != QLatin1String("seed") &&
            cmd != QLatin1String("info"))
            return usage();
        auto conn = CompanyDb::openEmbedded(file);
        if (cmd == QLatin1String("seed")) {
            QElapsedTimer t;
            t.start();
            int last = -1;
            CompanyDb::seed(*conn, size, [&](int percent, const QString &step) {
                if (percent / 10 != last / 10) {
                    out << percent << "% " << step << "\n";
                    out.flush();
                }
                last = percent;
            });
            out << "Demo verisi yazıldı: " << size << " stok kartı, " << t.elapsed() << " ms\n";
        } else if (cmd == QLatin1String("info")) {
            info(*conn, out);
        } else {
            out << "Şema sürümü: " << CompanyDb::schemaVersion(*conn) << "\n";
        }
    } catch (const TDbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
