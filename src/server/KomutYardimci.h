#pragma once
#include "server/Query.h"

// Runs an INSERT into a table with an identity key and returns the key the new row got: on the
// server SCOPE_IDENTITY() in the same batch, on the embedded file the row id. Never MAX(), which
// can answer with another user's row.
qint64 ekleVeAnahtarAl(TConnection &conn, const QString &insertSql, TParams params = {});

// Statements run while one of these lives are the embedded side's own work (an embedded
// procedure, the embedded ERP's document writing), not the client's: the recorder skips them.
class TIcIslem
{
public:
    TIcIslem();
    ~TIcIslem();
    TIcIslem(const TIcIslem &) = delete;
    TIcIslem &operator=(const TIcIslem &) = delete;
};
