#pragma once
struct sqlite3;

// The T-SQL functions the client's statements use, for the embedded database:
// GETDATE, DATEADD, DATEDIFF, DATEPART (dates as ISO text, integers as days from 1900-01-01),
// TSQL_LEFT, TSQL_RIGHT (the rewritten LEFT and RIGHT), CONCAT, LEN; LIKE with the server's
// character classes; and NOCASE redefined to ignore trailing spaces, as the server compares codes.
void registerTsqlFunctions(sqlite3 *db);
