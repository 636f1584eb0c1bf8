#pragma once
#include "server/RecordSet.h"
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

struct sqlite3;
class TConnection;

enum class TBaglantiTuru { Sqlite, Odbc };

struct TConnectionSettings
{
    TBaglantiTuru kind = TBaglantiTuru::Sqlite;
    // Embedded company database.
    QString databaseFile;
    // Only the first build of a company creates its file; every other open needs it to exist.
    bool createFile = false;
    // SQL Server through ODBC, in the order the connection string is built.
    QString user;
    QString database;
    QString host;
    int port = 1433;
    QString password;
    QString applicationName;
    QString driver; // empty: the platform's SQL Server driver
    // A complete ODBC string given as it is (tests, a DSN); wins over the fields above.
    QString odbcConnectionString;
    int connectTimeout = 5;
    int commandTimeout = 5;
};

// "<user>.t<terminal>.v<version>": how the server sees each connection.
QString connectionApplicationName(const QString &userCode, int terminal, const QString &version);
// ODBC string for SQL Server built from the settings; values are braced where needed.
QString odbcConnectionString(const TConnectionSettings &s);

// Output of an embedded stored procedure.
struct TProcedureResult
{
    bool hasRecords = false;
    TRecordSet records;
    QHash<QString, QVariant> outputs; // by the procedure's parameter names (upper case, no '@')
    int rowsAffected = 0;
};

// Runs stored procedures of the embedded database, which has none of its own.
class TProcedureHost
{
public:
    virtual ~TProcedureHost() = default;
    virtual bool hasProcedure(const QString &name) const = 0;
    // Parameter names in call order (upper case, no '@').
    virtual QStringList parameters(const QString &name) const = 0;
    // Arguments by position, as in "EXEC name a,b,c"; missing trailing ones are null.
    virtual TProcedureResult call(TConnection &conn, const QString &name, const QVector<QVariant> &args) = 0;
};

// Called on every newly opened embedded connection, to register its SQL functions.
using TSqliteSetup = std::function<void(sqlite3 *)>;

// The one connection to the company database.
class TConnection
{
public:
    explicit TConnection(TConnectionSettings settings);
    ~TConnection();
    TConnection(const TConnection &) = delete;
    TConnection &operator=(const TConnection &) = delete;

    void open();  // throws TDbError
    void close(); // frees the driver objects; queries must be gone
    bool isOpen() const;

    TBaglantiTuru kind() const { return m_settings.kind; }
    const TConnectionSettings &settings() const { return m_settings; }
    QSqlDatabase database() const;
    QString connectionName() const { return m_name; }

    int commandTimeout() const { return m_settings.commandTimeout; }

    void setProcedureHost(std::shared_ptr<TProcedureHost> host) { m_host = std::move(host); }
    TProcedureHost *procedureHost() const { return m_host.get(); }
    void setSqliteSetup(TSqliteSetup setup) { m_setup = std::move(setup); }

    // Raw handle of the embedded database; null on ODBC.
    sqlite3 *sqliteHandle() const;

    // Transactions nest by counting: only the outermost level talks to the server. An inner
    // rollback dooms the whole transaction: the outer commit then rolls back and throws.
    void beginTransaction();
    void commit();   // throws TDbError; a failed commit is rolled back
    void rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // The statement as the connection's server runs it.
    QString dialectSql(const QString &sql) const;

private:
    TConnectionSettings m_settings;
    QString m_name;
    std::shared_ptr<TProcedureHost> m_host;
    TSqliteSetup m_setup;
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;

    void endTransaction(bool commit);
};

// Rolls back unless committed; an inner level only counts (see TConnection::beginTransaction).
class TTransaction
{
public:
    explicit TTransaction(TConnection &c);
    ~TTransaction();
    void commit();

private:
    TConnection &m_conn;
    bool m_done = false;
};
