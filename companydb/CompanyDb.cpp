#include "companydb/CompanyDb.h"
#include "companydb/KatiDenetim.h"
#include "companydb/ProcedureHost.h"
#include "companydb/SirketFonksiyonlari.h"
#include "server/DbError.h"
#include "server/Query.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

namespace CompanyDb {
namespace {

struct SchemaFile
{
    int version;
    QString path;
};

// Schema files ":/schema/NNNN_name.sql", by version.
QVector<SchemaFile> schemaFiles()
{
    static const QRegularExpression re(QStringLiteral("^(\\d+)_.*\\.sql$"));
    QVector<SchemaFile> files;
    const QDir dir(QStringLiteral(":/schema"));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        const auto m = re.match(name);
        if (m.hasMatch())
            files.append({m.captured(1).toInt(), dir.filePath(name)});
    }
    std::sort(files.begin(), files.end(), [](const SchemaFile &a, const SchemaFile &b) { return a.version < b.version; });
    return files;
}

void execScript(TConnection &conn, const QString &script, const QString &what)
{
    char *err = nullptr;
    if (sqlite3_exec(conn.sqliteHandle(), script.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        throw TDbError(QStringLiteral("Şema güncelleme"), what, msg);
    }
}

// True when the file holds a company: its schema record exists.
bool hasCompany(TConnection &conn)
{
    const TRecordSet t = openQuery(
        conn, QStringLiteral("SELECT COUNT(*) AS N FROM sqlite_master WHERE type='table' AND name='tb_sema_surum'"));
    return t.asInteger(QStringLiteral("N")) > 0;
}

} // namespace

int latestVersion()
{
    const auto files = schemaFiles();
    return files.isEmpty() ? 0 : files.last().version;
}

int schemaVersion(TConnection &conn)
{
    const TRecordSet t = openQuery(conn, QStringLiteral("SELECT COUNT(*) AS N FROM sqlite_master WHERE type='table' AND name='tb_sema_surum'"));
    if (t.recordCount() == 0 || t.asInteger(QStringLiteral("N")) == 0)
        return 0;
    const TRecordSet v = openQuery(conn, QStringLiteral("SELECT IFNULL(MAX(SURUM),0) AS SURUM FROM tb_sema_surum"));
    return int(v.asInteger(QStringLiteral("SURUM")));
}

int upgrade(TConnection &conn)
{
    if (conn.kind() != TBaglantiTuru::Sqlite)
        throw TDbError(QStringLiteral("Şema güncelleme"), QString(), QStringLiteral("Yalnız gömülü şirket veritabanı güncellenir"));
    execScript(conn,
               QStringLiteral("CREATE TABLE IF NOT EXISTS tb_sema_surum (SURUM INTEGER PRIMARY KEY, DOSYA TEXT NOT NULL, "
                              "UYGULAMA_ZAMANI TEXT NOT NULL)"),
               QStringLiteral("tb_sema_surum"));
    const int current = schemaVersion(conn);
    const auto files = schemaFiles();
    if (!files.isEmpty() && current > files.last().version)
        throw TDbError(QStringLiteral("Şema güncelleme"), QString(),
                       QStringLiteral("Şirket veritabanı bu programdan yeni (sürüm %1, program %2).")
                           .arg(current)
                           .arg(files.last().version));
    // Every file not yet recorded, in order: a file that arrived later with a lower number is
    // applied too. Another process may be upgrading the same file: whether a file is still
    // missing is decided inside its own transaction, which holds the write lock.
    QSet<int> applied;
    const TRecordSet rs = openQuery(conn, QStringLiteral("SELECT SURUM FROM tb_sema_surum"));
    for (int r = 0; r < rs.recordCount(); ++r)
        applied.insert(int(Deger::toInteger(rs.cell(r, 0))));
    bool degisti = false;
    for (const SchemaFile &f : files) {
        if (applied.contains(f.version))
            continue;
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            throw TDbError(QStringLiteral("Şema güncelleme"), f.path, file.errorString());
        const QString script = QString::fromUtf8(file.readAll());
        TTransaction tr(conn);
        const TRecordSet done = openQuery(conn, QStringLiteral("SELECT COUNT(*) AS N FROM tb_sema_surum WHERE SURUM = :S"),
                                          {{QStringLiteral("S"), f.version}});
        if (done.asInteger(QStringLiteral("N")) > 0) {
            tr.commit();
            continue;
        }
        execScript(conn, script, QFileInfo(f.path).fileName());
        executeSql(conn, QStringLiteral("INSERT INTO tb_sema_surum (SURUM, DOSYA, UYGULAMA_ZAMANI) VALUES (:S, :D, GETDATE())"),
                   {{QStringLiteral("S"), f.version}, {QStringLiteral("D"), QFileInfo(f.path).fileName()}});
        tr.commit();
        degisti = true;
    }
    // The type and width checks follow the declared columns: written again after any schema
    // file (a column added, a table rebuilt) and for a company made before them.
    if (degisti || KatiDenetim::eksik(conn)) {
        TTransaction tr(conn);
        execScript(conn, KatiDenetim::betik(conn), QStringLiteral("Tür ve genişlik denetimi"));
        tr.commit();
    }
    return schemaVersion(conn);
}

TConnectionSettings embeddedSettings(const QString &file, bool create)
{
    TConnectionSettings s;
    s.kind = TBaglantiTuru::Sqlite;
    s.databaseFile = file;
    s.createFile = create;
    return s;
}

namespace {

void baglantiKur(sqlite3 *db)
{
    registerCompanyFunctions(db);
    // A result page reads a thousand item rows spread over the catalogue: 16 MB of pages keep the
    // next searches from reading them from the file again.
    sqlite3_exec(db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
}

} // namespace

void prepareEmbedded(TConnection &conn)
{
    conn.setProcedureHost(companyProcedures());
    conn.setSqliteSetup(baglantiKur);
    if (!conn.isOpen())
        conn.open();
    else
        baglantiKur(conn.sqliteHandle());
    // A file that exists but holds no company (emptied, or replaced while the program ran) is
    // no company: it is reported like a lost connection, never built up into an empty one.
    if (!conn.settings().createFile && !hasCompany(conn)) {
        conn.close();
        throw TDbError(QStringLiteral("Bağlantı"), QString(),
                       QStringLiteral("Şirket veritabanı bulunamadı: %1").arg(conn.settings().databaseFile), true);
    }
    upgrade(conn);
}

std::unique_ptr<TConnection> openEmbedded(const QString &file)
{
    const QFileInfo info(file);
    if (!info.absoluteDir().exists())
        QDir().mkpath(info.absolutePath());
    auto conn = std::make_unique<TConnection>(embeddedSettings(file, true));
    prepareEmbedded(*conn);
    return conn;
}

std::unique_ptr<TConnection> openExisting(const QString &file)
{
    auto conn = std::make_unique<TConnection>(embeddedSettings(file));
    prepareEmbedded(*conn);
    return conn;
}

} // namespace CompanyDb
