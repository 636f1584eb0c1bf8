/*
 * Keeps the C++ procedures of the company database in one registry keyed by normalized name, so
 * lookups ignore case and a leading '@'. Parameter names are normalized the same way when
 * registered. `call` checks the name and the argument count, binds positional arguments to
 * parameter names through TProcArgs, and runs a writing procedure inside a transaction.
 * `companyProcedures` builds the shared registry once.
 */
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/DbError.h"
#include "server/RecordSet.h"

namespace {
// "@CariKod" and "carikod" both become "CARIKOD".
QString norm(QString n)
{
    if (n.startsWith(QLatin1Char('@')))
        n.remove(0, 1);
    return n.toUpper();
}
} // namespace

TProcArgs::TProcArgs(const QStringList &names, const QVector<QVariant> &values)
{
    // With fewer values than names, the remaining parameters hold a null QVariant, so isNull
    // reports them as absent.
    for (int i = 0; i < names.size(); ++i)
        m_values.insert(names[i], i < values.size() ? values[i] : QVariant());
}

// An unknown name yields a null QVariant, which the typed getters convert through Deger.
QVariant TProcArgs::operator[](const QString &name) const { return m_values.value(norm(name)); }
QString TProcArgs::text(const QString &name) const { return (*this)[name].toString(); }
double TProcArgs::number(const QString &name) const { return Deger::toFloat((*this)[name]); }
qint64 TProcArgs::integer(const QString &name) const { return Deger::toInteger((*this)[name]); }
bool TProcArgs::flag(const QString &name) const { return Deger::toBool((*this)[name]); }
bool TProcArgs::isNull(const QString &name) const { return (*this)[name].isNull(); }

void TEmbeddedProcedures::add(const QString &name, const QStringList &parameters, Kind kind, TProcFunction fn)
{
    QStringList params;
    for (const QString &p : parameters)
        params.append(norm(p));
    // A second add under the same normalized name replaces the first; the spelling as given is
    // kept for names().
    m_procs.insert(norm(name), Entry{name, params, kind, std::move(fn)});
}

bool TEmbeddedProcedures::hasProcedure(const QString &name) const { return m_procs.contains(norm(name)); }

QStringList TEmbeddedProcedures::parameters(const QString &name) const { return m_procs.value(norm(name)).parameters; }

QStringList TEmbeddedProcedures::names() const
{
    QStringList l;
    for (const Entry &e : m_procs)
        l.append(e.name);
    return l;
}

TProcedureResult TEmbeddedProcedures::call(TConnection &conn, const QString &name, const QVector<QVariant> &args)
{
    auto it = m_procs.constFind(norm(name));
    if (it == m_procs.constEnd())
        throw TDbError(QStringLiteral("Prosedür çağrısı"), name, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    // Fewer arguments than parameters are allowed; the missing ones read as null.
    if (args.size() > it->parameters.size())
        throw TDbError(QStringLiteral("Prosedür çağrısı"), name,
                       QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(name));
    const TProcArgs a(it->parameters, args);
    if (it->kind == Reads)
        return it->fn(conn, a);
    // The commit is reached only after fn returns, so a procedure that throws never commits its
    // writes.
    TTransaction tr(conn);
    TProcedureResult r = it->fn(conn, a);
    tr.commit();
    return r;
}

std::shared_ptr<TEmbeddedProcedures> companyProcedures()
{
    // One table of procedures for all connections; features register theirs in registerAll.
    static const std::shared_ptr<TEmbeddedProcedures> procs = [] {
        auto p = std::make_shared<TEmbeddedProcedures>();
        varlikProsedurleriniKaydet(*p);
        girisProsedurleriniKaydet(*p);
        aramaProsedurleriniKaydet(*p);
        sepetProsedurleriniKaydet(*p);
        siparisProsedurleriniKaydet(*p);
        siparisBakiyeProsedurleriniKaydet(*p);
        katalogProsedurleriniKaydet(*p);
        tahsilatProsedurleriniKaydet(*p);
        cariProsedurleriniKaydet(*p);
        analizProsedurleriniKaydet(*p);
        mesajProsedurleriniKaydet(*p);
        return p;
    }();
    return procs;
}

TProcedureResult kayitlar(TConnection &c, const QString &sql, TParams params)
{
    TProcedureResult r;
    // Marks the result as carrying rows, so callers read `records`.
    r.hasRecords = true;
    r.records = openQuery(c, sql, params);
    return r;
}
