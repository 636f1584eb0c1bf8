#pragma once
#include "server/RecordSet.h"
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <utility>

class TConnection;
class QSqlQuery;

enum class TParamDir { In, Out, InOut };

// A statement as it left the client: its text and the values bound to it, or for a stored
// procedure its name and its input arguments by the procedure's parameter names.
struct TGonderilenKomut
{
    QString sql;
    QString prosedur; // empty: a plain statement, sql and adlar/degerler by marker
    QStringList adlar;
    QVector<QVariant> degerler;
};
using TKomutIzleyici = std::function<void(const TGonderilenKomut &)>;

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

    // Name without the leading ':' or '@'; case-insensitive. A null QString goes out as empty text
    // (metinParametresi); an invalid QVariant() is the one way to send NULL.
    void setParam(const QString &name, const QVariant &value, TParamDir dir = TParamDir::In);
    void setNull(const QString &name) { setParam(name, QVariant()); }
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

    // Sees every statement of every query before it runs (tests replay them elsewhere); empty: none.
    static void setKomutIzleyici(TKomutIzleyici izleyici);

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

// Text as the server must receive it: an unset text is empty text, never NULL. A default QString
// is null in Qt and the drivers bind it as NULL, which the server's NOT NULL columns refuse and
// its "= ''" tests do not match. TQuery applies this to every text it binds.
inline QString metinParametresi(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
// For the few parameters the server wants as NULL when there is no value ("rep code or NULL").
inline QVariant metinVeyaNull(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// An executed ODBC statement moved past the results without columns (the row counts a procedure
// without SET NOCOUNT ON reports before its SELECT); true when a result with columns was found.
bool kolonluSonucaGec(QSqlQuery &q);

using TParams = std::initializer_list<std::pair<QString, QVariant>>;

// Single-use statements: the query object lives only for the call.
TRecordSet openQuery(TConnection &conn, const QString &sql, TParams params = {});
int executeSql(TConnection &conn, const QString &sql, TParams params = {});
