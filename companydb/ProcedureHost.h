#pragma once
#include "server/Connection.h"
#include "server/Query.h"
#include <QHash>
#include <QStringList>
#include <functional>

// Arguments of an embedded procedure by parameter name (upper case, no '@').
class TProcArgs
{
public:
    TProcArgs(const QStringList &names, const QVector<QVariant> &values);
    QVariant operator[](const QString &name) const;
    QString text(const QString &name) const;
    double number(const QString &name) const;
    qint64 integer(const QString &name) const;
    bool flag(const QString &name) const;
    bool isNull(const QString &name) const;

private:
    QHash<QString, QVariant> m_values;
};

using TProcFunction = std::function<TProcedureResult(TConnection &, const TProcArgs &)>;

// C++ procedures registered by name with their parameter names; writing ones run in a transaction.
class TEmbeddedProcedures : public TProcedureHost
{
public:
    enum Kind { Reads, Writes };
    void add(const QString &name, const QStringList &parameters, Kind kind, TProcFunction fn);

    bool hasProcedure(const QString &name) const override;
    TProcedureResult call(TConnection &conn, const QString &name, const QVector<QVariant> &args) override;
    QStringList parameters(const QString &name) const override;
    // Every registered name, as registered (for the reference document and its test).
    QStringList names() const;

private:
    struct Entry
    {
        QString name;
        QStringList parameters;
        Kind kind;
        TProcFunction fn;
    };
    QHash<QString, Entry> m_procs; // upper-case name
};

// Every procedure of the company database; later features add theirs here.
std::shared_ptr<TEmbeddedProcedures> companyProcedures();

// A procedure result that is the rows of one statement.
TProcedureResult kayitlar(TConnection &c, const QString &sql, TParams params = {});
