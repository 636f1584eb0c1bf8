#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// What the client expects of each stored procedure on the server: the parameter types and
// directions the embedded procedure host does not hold (it knows names and order only). The
// reference document (docs/PROSEDURLER.md) is generated from this table and the host.
struct TProsedurParametresi
{
    QString ad;  // without '@', as the host names it
    QString tur; // T-SQL type
    bool cikis = false;
};

struct TProsedurSozlesmesi
{
    QString ad;
    QList<TProsedurParametresi> parametreler;
    QString aciklama; // one line for the database administrator
    // Values of a sample call on the demo company, by position: the document records the result
    // columns and the tables that call reads and writes.
    QStringList ornek;
};

// Every procedure of companyProcedures(), in name order.
const QList<TProsedurSozlesmesi> &prosedurSozlesmeleri();

// The reference document as Markdown: each procedure's parameters with types and directions,
// the result columns and the tables read and written, as seen by running the sample call on a
// freshly seeded demo company (an embedded connection, so triggers count too).
QString prosedurBelgesi();
