#pragma once
// Catalogue search of the embedded company database (ap_Liste, ap_ListeNew).
//
// Each item has one narrow search text (TB_STOKARAMA) indexed by an FTS5 trigram index. The engine
// keeps the texts packed in id order with the filter columns, flags, families and the code order
// in memory; a copy of those arrays lives in the company file (TB_ARAMA_PAKET) with a log of the
// items changed since (TB_ARAMA_DEGISEN), so a new client loads them in one read and takes only
// the changed items again. A search takes rare words from the trigram index and scans the packed
// texts for common or short ones, checks the filters against the arrays, and only then reads the
// result rows with their prices by id.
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

// Drops this process's in-memory engines: the next search loads its company's engine again from
// the file (as a newly started client does).
void motorlariBirak();

} // namespace Arama
