#include "server/Connection.h"
#include "server/DbError.h"
#include "server/SqlText.h"
#include "server/SqliteFunctions.h"
#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

QAtomicInt g_counter;

// ODBC values that hold separators go inside braces, with '}' doubled.
QString odbcValue(const QString &v)
{
    static const QString special = QStringLiteral(";{}=");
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

void execOrThrow(QSqlDatabase &db, const QString &sql, const QString &op)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw TDbError(op, sql, q.lastError().text());
}

} // namespace

QString connectionApplicationName(const QString &userCode, int terminal, const QString &version)
{
    return userCode + QStringLiteral(".t") + QString::number(terminal) + QStringLiteral(".v") + version;
}

QString odbcConnectionString(const TConnectionSettings &s)
{
    if (!s.odbcConnectionString.isEmpty())
        return s.odbcConnectionString;
#ifdef Q_OS_WIN
    const QString driver = s.driver.isEmpty() ? QStringLiteral("ODBC Driver 17 for SQL Server") : s.driver;
    const bool freetds = false;
#else
    const QString driver = s.driver.isEmpty() ? QStringLiteral("FreeTDS") : s.driver;
    const bool freetds = driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive);
#endif
    QString c = QStringLiteral("DRIVER={%1};").arg(driver);
    c += QStringLiteral("UID=") + odbcValue(s.user) + QLatin1Char(';');
    c += QStringLiteral("DATABASE=") + odbcValue(s.database) + QLatin1Char(';');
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
    close();
    const bool sqlite = m_settings.kind == TBaglantiTuru::Sqlite;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QODBC"), m_name);
        if (sqlite) {
            db.setDatabaseName(m_settings.databaseFile);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_settings.commandTimeout * 1000));
        } else {
            db.setDatabaseName(odbcConnectionString(m_settings));
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                                     .arg(m_settings.connectTimeout));
        }
        if (!db.open()) {
            const QString err = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            // The password never goes into the message.
            throw TDbError(QStringLiteral("Bağlantı"), QString(), err, true);
        }
        if (sqlite) {
            execOrThrow(db, QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("Bağlantı"));
            execOrThrow(db, QStringLiteral("PRAGMA synchronous=NORMAL"), QStringLiteral("Bağlantı"));
        }
    }
    if (sqlite) {
        sqlite3 *h = sqliteHandle();
        registerTsqlFunctions(h);
        if (m_setup)
            m_setup(h);
    }
}

void TConnection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen() && m_transactionDepth > 0)
            db.rollback();
        db.close();
    }
    m_transactionDepth = 0;
    QSqlDatabase::removeDatabase(m_name);
}

sqlite3 *TConnection::sqliteHandle() const
{
    if (m_settings.kind != TBaglantiTuru::Sqlite || !QSqlDatabase::contains(m_name))
        return nullptr;
    const QVariant v = database().driver()->handle();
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
    if (m_transactionDepth++ > 0)
        return;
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

void TConnection::commit()
{
    if (m_transactionDepth == 0 || --m_transactionDepth > 0)
        return;
    QSqlDatabase db = database();
    if (m_settings.kind == TBaglantiTuru::Sqlite) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("COMMIT"))) {
            const QString err = q.lastError().text();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            throw TDbError(QStringLiteral("İşlem onaylama"), QStringLiteral("COMMIT"), err);
        }
    } else if (!db.commit()) {
        throw TDbError(QStringLiteral("İşlem onaylama"), QString(), db.lastError().text());
    }
}

void TConnection::rollback()
{
    if (m_transactionDepth == 0)
        return;
    m_transactionDepth = 0;
    QSqlDatabase db = database();
    if (m_settings.kind == TBaglantiTuru::Sqlite)
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    else
        db.rollback();
}

TTransaction::TTransaction(TConnection &c) : m_conn(c) { m_conn.beginTransaction(); }

TTransaction::~TTransaction()
{
    if (!m_done)
        m_conn.rollback();
}

void TTransaction::commit()
{
    m_done = true;
    m_conn.commit();
}
