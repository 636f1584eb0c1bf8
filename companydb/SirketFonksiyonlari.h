#pragma once
#include <QChar>
struct sqlite3;

// The company database's own SQL functions on an embedded connection (the T-SQL built-ins come
// from the server layer):
//   af_EngChange(text, x): the text in one comparable form: upper case, Turkish letters in
//   their Latin base letter, whether typed as Turkish letters or as their code-page folding
//   (þ Þ Ý ý Ð ð). Lookups compare both sides through it. The second argument is accepted as
//   the server's function has it and does not change the result.
//   af_KosulIskonto(n, condition, brand, stock): rate n (1..4) of the discount condition, as the
//   price view VW_SATIS applies it. af_IskontoKisiti(stock): the item's extra-discount limit.
//   af_Kurus(amount): the amount rounded to the cent by the program's money rule.
void registerCompanyFunctions(sqlite3 *db);

// One letter in the comparable form of af_EngChange; the search text uses the same folding.
QChar karsilastirmaHarfi(QChar c);
