#pragma once
// Catalogue search of the embedded company database (ap_Liste, ap_ListeNew).
//
// Each item has one narrow search text (TB_STOKARAMA) indexed by an FTS5 trigram index. A search
// takes matching ids from the index (or, for words shorter than three letters or a small filtered
// set, from the packed texts kept in memory), checks the filters against small in-memory arrays,
// and only then reads the result rows with their prices by id.
#include "companydb/ProcedureHost.h"
#include <QStringList>
#include <string>

namespace CompanyDb {
// Writes the search text of every item and builds the trigram index from scratch; later item
// changes are kept in step by triggers and the next search. Run after a bulk load.
void aramaIndeksiniKur(TConnection &conn);
} // namespace CompanyDb

namespace Arama {

// Largest number of rows a search returns.
constexpr int EnFazlaSatir = 1000;

// Upper case, Turkish letters folded to their Latin base letter (also the code-page forms
// þ Þ Ý ý Ð ð), everything but letters and digits removed; UTF-8.
std::string normal(const QString &text);

// A parenthesised list of quoted texts with doubled quotes, " ('A','B''C')" -> A, B'C. An
// empty text gives an empty list; anything else throws TDbError.
QStringList tirnakliListe(const QString &text);

// The search procedure; withPicture adds STOK_IMG (ap_ListeNew).
TProcedureResult liste(TConnection &conn, const TProcArgs &args, bool withPicture);

} // namespace Arama
