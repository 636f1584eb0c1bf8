#pragma once
#include "server/RecordSet.h"
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <initializer_list>
#include <utility>

class TConnection;

enum class TParamDir { In, Out, InOut };

// SQL text with :NAME parameters set by name. "EXEC name :a,:b" calls a stored procedure.
class TQuery
{
public:
    explicit TQuery(TConnection &conn);
    ~TQuery();

    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    // Close, clear the text and the parameters: ready to be reused.
    void clear();

    // Name without the leading ':' or '@'; case-insensitive.
    void setParam(const QString &name, const QVariant &value, TParamDir dir = TParamDir::In);
    // Input value, or after open/execute the output value of an output parameter.
    QVariant param(const QString &name) const;
    bool hasParam(const QString &name) const;
    QStringList paramNames() const; // in order of first appearance in the text

    // Procedure call built from parameters added in order ("@CARIKOD" or "CARIKOD").
    void setProcedure(const QString &name);
    void addParam(const QString &name, const QVariant &value, TParamDir dir = TParamDir::In);

    // Seconds; 0 uses the connection's.
    void setCommandTimeout(int seconds) { m_timeout = seconds; }

    TRecordSet open();  // statement that returns rows
    int execute();      // statement without rows; rows affected

private:
    struct Param
    {
        QVariant value;
        TParamDir dir = TParamDir::In;
    };
    TConnection &m_conn;
    QString m_sql;
    QHash<QString, Param> m_params;
    QStringList m_procParams;
    QString m_procedure;
    int m_timeout = 0;

    QString effectiveSql() const;
    TRecordSet run(bool wantRows, int *affected);
    TRecordSet runEmbeddedProcedure(const QString &sql, bool wantRows, int *affected);
};

using TParams = std::initializer_list<std::pair<QString, QVariant>>;

// Single-use statements: the query object lives only for the call.
TRecordSet openQuery(TConnection &conn, const QString &sql, TParams params = {});
int executeSql(TConnection &conn, const QString &sql, TParams params = {});
