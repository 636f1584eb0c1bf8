#pragma once
#include <QString>

class TConnection;

// The embedded file refuses what the server refuses: every table gets a BEFORE INSERT and a
// BEFORE UPDATE trigger, generated from the declared types (pragma table_info), that aborts on
// a value of the wrong type or a text longer than its declared width, with the server's wording.
// The declared types stay the source of truth; the triggers use only SQLite's own functions,
// so any reader of the file (the ODBC driver too) is held to them.
namespace KatiDenetim {

// The trigger condition that refuses `deger` (an expression such as NEW."X") for a column of
// this declared type, and the server's message; an empty condition: the type takes anything.
struct TKural
{
    QString kosul;
    QString mesaj;
};
TKural kural(const QString &tablo, const QString &kolon, const QString &bildirilenTur, const QString &deger);

// The script that drops and writes again the triggers of every table.
QString betik(TConnection &conn);
// True when some table lacks its triggers (a table added or rebuilt without them).
bool eksik(TConnection &conn);

} // namespace KatiDenetim
