/*
 * Owns one named Qt database registration and opens it either as an SQLite company file or as SQL
 * Server over ODBC. Opening SQLite also sets the journal mode, registers the SQL functions and
 * runs the optional setup hook. Transactions are counted by depth, so only the outermost level
 * begins and commits on the server. An inner rollback marks the transaction so that the outer
 * commit rolls back and throws. TTransaction wraps one level and rolls it back unless commit was
 * called.
 */
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/SqlText.h"
#include "server/SqliteFunctions.h"
#include <QAtomicInt>
#include <QFileInfo>
#include <QUrl>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

// Each TConnection takes the next number, so registration names ("velunor_0", "velunor_1", ...)
// never collide within the process.
QAtomicInt g_counter;

// ODBC values that hold separators go inside braces, with '}' doubled.
QString odbcValue(const QString &v)
{
    static const QString special = QStringLiteral(";{}=");
    // Leading or trailing spaces also force braces. For example, "a;b}" becomes "{a;b}}}".
    bool needs = v != v.trimmed();
    for (const QChar c : v)
        if (special.contains(c))
            needs = true;
    if (!needs)
        return v;
    QString s = v;
    s.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + s + QLatin1Char('}');
}

// "file:" URI of a local file, opened read-write only (no create).
QString sqliteUri(const QString &file)
{
    // The absolute path is fully encoded so that characters such as '?' or '#' in it are not read
    // as URI parts. "mode=rw" makes SQLite refuse to create a missing file.
    const QString path = QFileInfo(file).absoluteFilePath();
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}

void execOrThrow(QSqlDatabase &db, const QString &sql, const QString &op)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw TDbError(op, sql, q.lastError().text());
}

} // namespace

QString connectionApplicationName(const QString &userCode, int terminal, const QString &version)
{
    // For example, user "U01", terminal 3 and version "1.2" give "U01.t3.v1.2".
    return userCode + QStringLiteral(".t") + QString::number(terminal) + QStringLiteral(".v") + version;
}

QString odbcConnectionString(const TConnectionSettings &s)
{
    if (!s.odbcConnectionString.isEmpty())
        return s.odbcConnectionString;
#ifdef Q_OS_WIN
    const QString driver = s.driver.isEmpty() ? QStringLiteral("ODBC Driver 17 for SQL Server") : s.driver;
    // On Windows the FreeTDS form is never used. Elsewhere it is chosen when the driver name
    // contains "FreeTDS".
    const bool freetds = false;
#else
    const QString driver = s.driver.isEmpty() ? QStringLiteral("FreeTDS") : s.driver;
    const bool freetds = driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive);
#endif
    QString c = QStringLiteral("DRIVER={%1};").arg(driver);
    c += QStringLiteral("UID=") + odbcValue(s.user) + QLatin1Char(';');
    c += QStringLiteral("DATABASE=") + odbcValue(s.database) + QLatin1Char(';');
    // FreeTDS takes the port as its own key. Other drivers take "host,port" in SERVER, for example
    // "db1,1433".
    if (freetds)
        c += QStringLiteral("SERVER=") + odbcValue(s.host) + QStringLiteral(";PORT=") + QString::number(s.port) + QLatin1Char(';');
    else
        c += QStringLiteral("SERVER=") + odbcValue(s.host + QLatin1Char(',') + QString::number(s.port)) + QLatin1Char(';');
    c += QStringLiteral("PWD=") + odbcValue(s.password) + QLatin1Char(';');
    c += QStringLiteral("APP=") + odbcValue(s.applicationName) + QLatin1Char(';');
    if (freetds)
        c += QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
    return c;
}

TConnection::TConnection(TConnectionSettings settings)
    : m_settings(std::move(settings)), m_name(QStringLiteral("velunor_%1").arg(g_counter.fetchAndAddRelaxed(1)))
{
}

TConnection::~TConnection() { close(); }

QSqlDatabase TConnection::database() const { return QSqlDatabase::database(m_name, false); }

bool TConnection::isOpen() const { return QSqlDatabase::contains(m_name) && database().isOpen(); }

void TConnection::open()
{
    // Reopening first closes, so any open transaction is rolled back and the depth resets.
    close();
    const bool sqlite = m_settings.kind == TBaglantiTuru::Sqlite;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QODBC"), m_name);
        if (sqlite) {
            // The busy timeout is in milliseconds, taken from the command timeout in seconds. For
            // example, 5 gives 5000.
            QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_settings.commandTimeout * 1000);
            // A plain file name lets SQLite create the file. This happens only for a first build
            // or an in-memory database.
            if (m_settings.createFile || m_settings.databaseFile == QLatin1String(":memory:")) {
                db.setDatabaseName(m_settings.databaseFile);
            } else {
                // An existing company is opened read-write without "create": a file that vanished
                // must fail here instead of coming back as a new, empty company.
                options += QStringLiteral(";QSQLITE_OPEN_URI");
                db.setDatabaseName(sqliteUri(m_settings.databaseFile));
            }
            db.setConnectOptions(options);
        } else {
            db.setDatabaseName(odbcConnectionString(m_settings));
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                                     .arg(m_settings.connectTimeout));
        }
        if (!db.open()) {
            const QString err = db.lastError().text();
            // The local handle is released before removeDatabase so the registration has no copy
            // in use when it is removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            // The password never goes into the message.
            throw TDbError(QStringLiteral("Bağlantı"), QString(), err, true);
        }
    }
    // A set-up step that fails leaves no half-open connection behind (open, but without its
    // functions).
    try {
        if (sqlite) {
            QSqlDatabase db = database();
            // WAL journaling lets readers continue while one writer writes.
            execOrThrow(db, QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("Bağlantı"));
            execOrThrow(db, QStringLiteral("PRAGMA synchronous=NORMAL"), QStringLiteral("Bağlantı"));
            sqlite3 *h = sqliteHandle();
            registerTsqlFunctions(h);
            if (m_setup)
                m_setup(h);
        }
    } catch (...) {
        // Closing unregisters the connection before the original error is rethrown to the caller.
        close();
        throw;
    }
}

void TConnection::close()
{
    // Closing a connection that was never opened, or is already closed, does nothing.
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        // An open transaction is rolled back before the close, and the counters are reset below.
        if (db.isOpen() && m_transactionDepth > 0)
            db.rollback();
        db.close();
    }
    m_transactionDepth = 0;
    m_rollbackOnly = false;
    QSqlDatabase::removeDatabase(m_name);
}

sqlite3 *TConnection::sqliteHandle() const
{
    if (m_settings.kind != TBaglantiTuru::Sqlite || !QSqlDatabase::contains(m_name))
        return nullptr;
    const QVariant v = database().driver()->handle();
    // The type-name check makes sure the driver handle really holds an sqlite3 pointer before it
    // is read.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

QString TConnection::dialectSql(const QString &sql) const
{
    return m_settings.kind == TBaglantiTuru::Sqlite ? SqlText::toSqlite(sql) : sql;
}

void TConnection::beginTransaction()
{
    // The depth is raised first, so only the move from 0 to 1 starts a server transaction. If the
    // start fails, the depth goes back to 0 and the next begin tries again.
    if (m_transactionDepth++ > 0)
        return;
    m_rollbackOnly = false;
    QSqlDatabase db = database();
    if (m_settings.kind == TBaglantiTuru::Sqlite) {
        // Take the write lock at once so two processes never deadlock upgrading a read lock.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            m_transactionDepth = 0;
            throw TDbError(QStringLiteral("İşlem başlatma"), QStringLiteral("BEGIN IMMEDIATE"), q.lastError().text());
        }
    } else if (!db.transaction()) {
        m_transactionDepth = 0;
        throw TDbError(QStringLiteral("İşlem başlatma"), QString(), db.lastError().text());
    }
}

void TConnection::endTransaction(bool commit)
{
    QSqlDatabase db = database();
    const bool sqlite = m_settings.kind == TBaglantiTuru::Sqlite;
    auto undo = [&] {
        if (sqlite)
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        else
            db.rollback();
    };
    // Rolling back ignores errors. There is no result to report.
    if (!commit) {
        undo();
        return;
    }
    QString err;
    if (sqlite) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("COMMIT")))
            return;
        err = q.lastError().text();
    } else {
        if (db.commit())
            return;
        err = db.lastError().text();
    }
    // A commit that failed may leave the transaction open on the server (a deferred constraint):
    // end it, or the next statements would run inside it.
    undo();
    throw TDbError(QStringLiteral("İşlem onaylama"), sqlite ? QStringLiteral("COMMIT") : QString(), err);
}

void TConnection::commit()
{
    // A commit with no open transaction throws and leaves the depth at 0.
    if (m_transactionDepth == 0)
        throw TDbError(QStringLiteral("İşlem onaylama"), QString(), QStringLiteral("Açık işlem yok"));
    // Only the outermost commit reaches the server. At depth 2, the inner commit drops to 1 and
    // sends nothing, and the outer commit drops to 0 and sends COMMIT.
    if (--m_transactionDepth > 0)
        return;
    // For example, begin, begin, rollback (depth 1, marked), then commit (depth 0) sends ROLLBACK
    // and throws.
    if (m_rollbackOnly) {
        m_rollbackOnly = false;
        endTransaction(false);
        throw TDbError(QStringLiteral("İşlem onaylama"), QString(),
                       QStringLiteral("İç işlem geri alındı; işlemin tamamı geri alındı"));
    }
    endTransaction(true);
}

void TConnection::rollback()
{
    // A rollback with nothing open is ignored.
    if (m_transactionDepth == 0)
        return;
    if (--m_transactionDepth > 0) {
        // The outer level still runs its statements in the transaction; its commit fails.
        m_rollbackOnly = true;
        return;
    }
    m_rollbackOnly = false;
    endTransaction(false);
}

// If beginTransaction throws, the object is never constructed, so its destructor does not roll
// back a level that was never counted.
TTransaction::TTransaction(TConnection &c) : m_conn(c) { m_conn.beginTransaction(); }

TTransaction::~TTransaction()
{
    // A level left without commit, for example during an exception, is rolled back. Inside an
    // outer level, this marks the whole transaction.
    if (!m_done)
        m_conn.rollback();
}

void TTransaction::commit()
{
    // m_done is set before the call because commit lowers the depth before it can throw. Rolling
    // back afterwards would lower an outer level's count a second time.
    m_done = true;
    m_conn.commit();
}
