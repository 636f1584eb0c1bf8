/*
 * Runs SQL text or stored procedure calls with named parameters on either the server (QODBC) or
 * the embedded SQLite file. run builds the final text, and on SQLite it sends EXEC calls to the
 * connection's procedure host. On the server, a call with output parameters becomes a
 * DECLARE/EXEC/SELECT batch. The text is then turned into positional markers, bound, given its
 * timeout, executed, and read into a TRecordSet. Before each statement runs, one process-wide
 * watcher is shown it, unless a TIcIslem is alive on the same thread.
 */
#include "server/Query.h"
#include "server/KomutYardimci.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/SqlText.h"
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sql.h>
#include <sqlite3.h>
#include <sqlext.h>

namespace {

// Parameter keys are stored without their marker and in upper case, so ":carikod", "@CariKod" and
// "CARIKOD" all reach one entry.
QString normName(QString name)
{
    if (name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('@')))
        name.remove(0, 1);
    return name.toUpper();
}

// Whether a failed statement means the link to the database is gone. Qt's SQLite driver labels
// every error raised while a statement runs (a constraint, a trigger's abort, a lock) a connection
// error, so its label is not trusted there: only the engine's own codes for a file that can no
// longer be read count.
bool isConnectionError(const QSqlError &e, bool embedded)
{
    if (embedded) {
        bool ok = false;
        // SQLite extended codes keep the primary code in the low byte, so SQLITE_IOERR_READ (266)
        // masks to SQLITE_IOERR (10). A code that does not parse as a number counts as no
        // connection error.
        const int code = e.nativeErrorCode().toInt(&ok) & 0xff;
        return ok && (code == SQLITE_IOERR || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN || code == SQLITE_NOTADB);
    }
    // SQLSTATE class "08" is the ODBC connection-exception class.
    return e.type() == QSqlError::ConnectionError || e.nativeErrorCode().startsWith(QLatin1String("08"));
}

// The value a caller set, before any driver concern: a null QString is empty text (the
// server's NOT NULL text columns and "= ''" tests); only an invalid QVariant stays NULL.
QVariant sunucuDegeri(const QVariant &v)
{
    // Only text passes through metinParametresi, which turns a null string into empty text. All
    // other values are returned as they came.
    if (v.typeId() == QMetaType::QString && v.isValid())
        return metinParametresi(*static_cast<const QString *>(v.constData()));
    return v;
}

// A bound value as the driver takes it: explicit NULL typed as text (a typeless NULL is bound as
// binary by QODBC); dates as ISO text on the embedded database. A null date or a typed null goes
// out as NULL on both, as the server's driver sends it (not as empty text).
QVariant bindable(const QVariant &value, bool embedded)
{
    // A QVariant(QString()) passes these tests and later becomes "". A QVariant() or a null date
    // becomes a NULL typed as text.
    const bool bosTarih = (value.typeId() == QMetaType::QDateTime && !value.toDateTime().isValid()) ||
                          (value.typeId() == QMetaType::QDate && !value.toDate().isValid());
    if (!value.isValid() || bosTarih || (value.isNull() && value.typeId() != QMetaType::QString))
        return QVariant(QMetaType::fromType<QString>());
    const QVariant v = sunucuDegeri(value);
    if (!embedded)
        return v;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        // On the embedded file a QDate gets a midnight time, so both date types are stored as text
        // of the same shape. A bool is stored as 1 or 0.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

TRecordSet readAll(QSqlQuery &q, bool embedded)
{
    const QSqlRecord rec = q.record();
    QStringList fields;
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        fields.append(rec.fieldName(i));
    TRecordSet::Builder b(fields);
    // For each column, the first ISO date text it shows marks the whole column as date text, once.
    // Later rows of that column are not tested again.
    QVector<bool> dateText(n, false);
    while (q.next()) {
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            if (embedded && !dateText[i] && v.typeId() == QMetaType::QString && Deger::isIsoDateText(v.toString())) {
                dateText[i] = true;
                b.setDateText(i);
            }
            b.addValue(std::move(v));
        }
    }
    return b.finish();
}

// A literal argument of an EXEC text as a value.
QVariant literalValue(const QString &lit)
{
    // Worked examples: 'O''Brien' gives O'Brien, N'abc' gives abc, 42 gives a qint64, and 1.5
    // gives a double. Any other literal stays as text.
    if (lit.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant();
    if (lit.size() >= 2 && lit.endsWith(QLatin1Char('\'')) &&
        (lit.startsWith(QLatin1Char('\'')) || lit.startsWith(QLatin1String("N'"), Qt::CaseInsensitive))) {
        // Searching for the first quote skips the optional N prefix.
        QString s = lit.mid(lit.indexOf(QLatin1Char('\'')) + 1);
        s.chop(1);
        return s.replace(QLatin1String("''"), QLatin1String("'"));
    }
    bool ok = false;
    const qint64 i = lit.toLongLong(&ok);
    if (ok)
        return i;
    const double d = lit.toDouble(&ok);
    if (ok)
        return d;
    return lit;
}

// The variable's type is chosen from the value the caller set. An unset or text value gets
// nvarchar(4000).
QString sqlServerType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("bigint");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("float");
    case QMetaType::Bool:
        return QStringLiteral("bit");
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return QStringLiteral("datetime");
    default:
        return QStringLiteral("nvarchar(4000)");
    }
}

TKomutIzleyici &izleyici()
{
    // A function-local static holds the single watcher for the process. setKomutIzleyici replaces
    // it.
    static TKomutIzleyici f;
    return f;
}

// Statements an embedded procedure runs are the procedure's inner working, not the client's.
thread_local int prosedurIcinde = 0;
// The counter is thread_local and counts nesting, so an internal job on one thread hides only that
// thread's statements.
bool izleniyor() { return izleyici() && prosedurIcinde == 0; }

} // namespace

void TQuery::setKomutIzleyici(TKomutIzleyici f) { izleyici() = std::move(f); }

TIcIslem::TIcIslem() { ++prosedurIcinde; }
TIcIslem::~TIcIslem() { --prosedurIcinde; }

// Steps through the results until one has columns or none are left. It returns false when it runs
// out.
bool kolonluSonucaGec(QSqlQuery &q)
{
    while (!q.isSelect() && q.nextResult()) {
    }
    return q.isSelect();
}

TQuery::TQuery(TConnection &conn) : m_conn(conn) {}
TQuery::~TQuery() = default;

void TQuery::setSql(const QString &sql)
{
    m_sql = sql;
    // The parameters are kept, so the same values can serve new text. Only clear and setProcedure
    // drop them.
    m_procedure.clear();
    m_procParams.clear();
}

void TQuery::clear()
{
    m_sql.clear();
    m_params.clear();
    m_procedure.clear();
    m_procParams.clear();
}

void TQuery::setParam(const QString &name, const QVariant &value, TParamDir dir)
{
    m_params[normName(name)] = Param{value, dir};
}

QVariant TQuery::param(const QString &name) const { return m_params.value(normName(name)).value; }
bool TQuery::hasParam(const QString &name) const { return m_params.contains(normName(name)); }
QStringList TQuery::paramNames() const
{
    return m_procedure.isEmpty() ? SqlText::parameterNames(m_sql) : m_procParams;
}

void TQuery::setProcedure(const QString &name)
{
    m_sql.clear();
    m_params.clear();
    m_procParams.clear();
    m_procedure = name;
}

void TQuery::addParam(const QString &name, const QVariant &value, TParamDir dir)
{
    const QString n = normName(name);
    // A name is placed in the order once. Adding it again only updates its value and direction.
    if (!m_procParams.contains(n))
        m_procParams.append(n);
    setParam(n, value, dir);
}

QString TQuery::effectiveSql() const
{
    if (m_procedure.isEmpty())
        return m_sql;
    QStringList args;
    for (const QString &p : m_procParams)
        args.append(QLatin1Char(':') + p + (m_params.value(p).dir == TParamDir::In ? QString() : QStringLiteral(" OUTPUT")));
    return QStringLiteral("EXEC ") + m_procedure + (args.isEmpty() ? QString() : QLatin1Char(' ') + args.join(QLatin1Char(',')));
}

TRecordSet TQuery::open() { return run(true, nullptr); }

int TQuery::execute()
{
    int affected = 0;
    run(false, &affected);
    return affected;
}

TRecordSet TQuery::runEmbeddedProcedure(const QString &sql, bool wantRows, int *affected)
{
    // On the embedded side the procedure must be known to the connection's host. Otherwise the
    // error repeats the server's wording.
    const SqlText::ExecCall call = SqlText::parseExec(sql);
    TProcedureHost *host = m_conn.procedureHost();
    if (!host || !host->hasProcedure(call.procedure))
        throw TDbError(QStringLiteral("Prosedür çağrısı"), sql,
                       QStringLiteral("Could not find stored procedure '%1'.").arg(call.procedure));
    QVector<QVariant> args;
    for (const SqlText::ExecArg &a : call.args) {
        // Arguments go by position. A literal is converted, and a parameter must have been set,
        // with text passed through sunucuDegeri as the server would receive it.
        if (a.param.isEmpty()) {
            args.append(literalValue(a.literal));
        } else if (!m_params.contains(a.param)) {
            throw TDbError(QStringLiteral("Prosedür çağrısı"), sql, QStringLiteral("Parametre verilmedi: %1").arg(a.param));
        } else {
            args.append(sunucuDegeri(m_params.value(a.param).value));
        }
    }
    // The watcher gets the host's parameter names paired by position with the input arguments.
    // Output arguments are left out, and arguments beyond the host's name list are not recorded.
    if (izleniyor()) {
        TGonderilenKomut k{sql, call.procedure, {}, {}};
        const QStringList adlar = host->parameters(call.procedure);
        for (int i = 0; i < call.args.size() && i < adlar.size(); ++i) {
            const SqlText::ExecArg &a = call.args[i];
            if (a.output || (!a.param.isEmpty() && m_params.value(a.param).dir != TParamDir::In))
                continue;
            k.adlar.append(adlar[i]);
            k.degerler.append(args[i]);
        }
        izleyici()(k);
    }
    TProcedureResult r;
    try {
        // While the host runs, this guard keeps the procedure's own statements from the watcher.
        // Its destructor also runs when the call throws.
        TIcIslem icerde;
        r = host->call(m_conn, call.procedure, args);
    } catch (const TDbError &) {
        throw;
    } catch (const std::exception &e) {
        throw TDbError(QStringLiteral("Prosedür çağrısı"), sql, QString::fromUtf8(e.what()));
    }
    // Outputs go back to the caller's parameters by position.
    const QStringList names = host->parameters(call.procedure);
    for (int i = 0; i < call.args.size() && i < names.size(); ++i) {
        const SqlText::ExecArg &a = call.args[i];
        if (a.param.isEmpty())
            continue;
        Param &p = m_params[a.param];
        // A value is written back only for an argument marked OUTPUT or a parameter not set as In,
        // and only when the host returned that name.
        if ((a.output || p.dir != TParamDir::In) && r.outputs.contains(names[i]))
            p.value = r.outputs.value(names[i]);
    }
    if (affected)
        *affected = r.rowsAffected;
    // Rows are returned only for open() when the procedure produced records.
    if (wantRows && r.hasRecords)
        return r.records;
    return TRecordSet();
}

TRecordSet TQuery::run(bool wantRows, int *affected)
{
    // A closed connection raises an error flagged as a connection error, before any text is built.
    if (!m_conn.isOpen())
        throw TDbError(wantRows ? QStringLiteral("Sorgu açma") : QStringLiteral("Komut çalıştırma"), m_sql,
                       QStringLiteral("Bağlantı kapalı"), true);
    const QString sql = effectiveSql();
    const bool embedded = m_conn.kind() == TBaglantiTuru::Sqlite;
    const SqlText::ExecCall call = SqlText::parseExec(sql);
    // On SQLite an EXEC never reaches the driver.
    if (embedded && call.isValid())
        return runEmbeddedProcedure(sql, wantRows, affected);

    // SQL Server sends output parameters only after the last result set, later than QODBC reads
    // its out-binds; so outputs travel as variables and come back as a final one-row result.
    QString text = sql;
    QStringList outputs;
    // Example: "EXEC SP :A,:B OUTPUT" with B set to 5 becomes "SET NOCOUNT ON; DECLARE @vo0 bigint
    // = :B; EXEC SP :A,@vo0 OUTPUT; SELECT @vo0 AS [B]". A call without outputs keeps its text.
    if (!embedded && call.isValid()) {
        bool anyOut = false;
        for (const SqlText::ExecArg &a : call.args)
            anyOut |= !a.param.isEmpty() && (a.output || m_params.value(a.param).dir != TParamDir::In);
        if (anyOut) {
            QStringList decl, args, sel;
            int k = 0;
            for (const SqlText::ExecArg &a : call.args) {
                if (a.param.isEmpty()) {
                    args.append(a.literal);
                    continue;
                }
                const Param p = m_params.value(a.param);
                if (!(a.output || p.dir != TParamDir::In)) {
                    args.append(QLatin1Char(':') + a.param);
                    continue;
                }
                const QString var = QStringLiteral("@vo%1").arg(k++);
                decl.append(QStringLiteral("DECLARE %1 %2 = :%3;").arg(var, sqlServerType(p.value), a.param));
                args.append(var + QStringLiteral(" OUTPUT"));
                sel.append(QStringLiteral("%1 AS [%2]").arg(var, a.param));
                outputs.append(a.param);
            }
            text = QStringLiteral("SET NOCOUNT ON; ") + decl.join(QLatin1Char(' ')) + QStringLiteral(" EXEC ") +
                   call.procedure + QLatin1Char(' ') + args.join(QLatin1Char(',')) + QStringLiteral("; SELECT ") +
                   sel.join(QLatin1Char(','));
        }
    }

    // The dialect text is turned into positional markers. pos.names lists, in bind order, the
    // parameter each marker needs.
    const SqlText::Positional pos = SqlText::toPositional(m_conn.dialectSql(text));
    QSqlQuery q(m_conn.database());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    const QString op = wantRows ? QStringLiteral("Sorgu açma") : QStringLiteral("Komut çalıştırma");
    if (!q.prepare(pos.text))
        throw TDbError(op, sql, q.lastError().text(), isConnectionError(q.lastError(), embedded));
    // The watcher sees the rewritten text and the values as the caller meant them, with null text
    // as "" and NULL as an invalid QVariant, not in the embedded date form.
    TGonderilenKomut giden{text, {}, pos.names, {}};
    for (const QString &name : pos.names) {
        auto it = m_params.constFind(name);
        // A marker without a set parameter stops the call before anything runs.
        if (it == m_params.constEnd())
            throw TDbError(op, sql, QStringLiteral("Parametre verilmedi: %1").arg(name));
        q.addBindValue(bindable(it->value, embedded));
        giden.degerler.append(it->value.isValid() ? sunucuDegeri(it->value) : QVariant());
    }
    // The watcher is called before exec, so it also sees statements that then fail.
    if (izleniyor())
        izleyici()(giden);
    if (!embedded) {
        // The query's own seconds win over the connection's. If the driver hands out a handle of
        // another type, no timeout is set.
        const int timeout = m_timeout > 0 ? m_timeout : m_conn.commandTimeout();
        // QODBC hands out the statement handle as a plain pointer (type name "void*").
        const QVariant h = q.result()->handle();
        if (h.isValid() && h.metaType() == QMetaType::fromType<SQLHANDLE>()) {
            SQLHANDLE stmt = *static_cast<const SQLHANDLE *>(h.constData());
            if (stmt)
                SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeout)), 0);
        }
    }
    if (!q.exec())
        throw TDbError(op, sql, q.lastError().text(), isConnectionError(q.lastError(), embedded));
    if (affected)
        *affected = q.numRowsAffected();
    if (outputs.isEmpty()) {
        if (!wantRows)
            return TRecordSet();
        // Row-count results are skipped on the server only.
        if (!embedded)
            kolonluSonucaGec(q);
        // A result without columns is returned as an empty set, unless the driver reported an
        // error.
        if (!q.isSelect() && q.lastError().isValid())
            throw TDbError(op, sql, q.lastError().text(), isConnectionError(q.lastError(), embedded));
        return q.isSelect() ? readAll(q, embedded) : TRecordSet();
    }
    // The last result holds the outputs; the procedure's rows, if any, come first.
    QVector<TRecordSet> results;
    // Every result with columns is read in order. The last one is the one-row SELECT of the output
    // variables.
    do {
        if (q.isSelect())
            results.append(readAll(q, embedded));
    } while (q.nextResult());
    if (!results.isEmpty() && results.last().recordCount() > 0)
        for (const QString &o : outputs)
            m_params[o].value = results.last().cell(0, results.last().fieldIndex(o));
    // Only the procedure's first result set is returned as rows. When the outputs' row is the only
    // result, no rows are returned.
    TRecordSet rs = results.size() > 1 ? results.first() : TRecordSet();
    return wantRows ? rs : TRecordSet();
}

namespace {
// Builds a TQuery that lives only for the call, sets each pair by name, and hands the query to f.
template <typename F> auto withParams(TConnection &conn, const QString &sql, TParams params, F f)
{
    TQuery q(conn);
    q.setSql(sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    return f(q);
}
} // namespace

TRecordSet openQuery(TConnection &conn, const QString &sql, TParams params)
{
    return withParams(conn, sql, params, [](TQuery &q) { return q.open(); });
}

int executeSql(TConnection &conn, const QString &sql, TParams params)
{
    return withParams(conn, sql, params, [](TQuery &q) { return q.execute(); });
}

qint64 ekleVeAnahtarAl(TConnection &conn, const QString &insertSql, TParams params)
{
    if (conn.kind() == TBaglantiTuru::Sqlite) {
        executeSql(conn, insertSql, params);
        // The row id comes from the connection's own SQLite handle, so another connection's insert
        // does not change it.
        return sqlite3_last_insert_rowid(conn.sqliteHandle());
    }
    // One batch, so SCOPE_IDENTITY() answers for this insert only (OUTPUT INSERTED would be
    // refused on a table with triggers).
    const TRecordSet r = openQuery(
        conn, QStringLiteral("SET NOCOUNT ON; ") + insertSql + QStringLiteral("; SELECT CAST(SCOPE_IDENTITY() AS BIGINT) AS ANAHTAR"),
        params);
    // A NULL SCOPE_IDENTITY, which is what comes back when the insert produced no identity value
    // in this scope, is raised as an error instead of returning 0.
    if (r.recordCount() == 0 || !r.cell(0, 0).isValid() || r.cell(0, 0).isNull())
        throw TDbError(QStringLiteral("Komut çalıştırma"), insertSql, QStringLiteral("Yeni kaydın anahtarı okunamadı"));
    return r.cell(0, 0).toLongLong();
}
