#pragma once
#include <QString>

class TConnection;
struct sqlite3;

namespace CompanyDb {
// Equivalents groups from the part families, complements members, drawn product pictures,
// web catalogues, and stock movements by year with their sources. Runs inside seed()'s
// transaction, after the stock cards and customers are written.
void katalogVerileriniYaz(sqlite3 *db);

// A fiscal year's movement source: the view STHAR_<year> over TBLSTHAR and its TB_STOKTABLO row.
void stokYiliEkle(sqlite3 *db, int yil);

// A small drawn product picture for a family key (the same key gives the same picture);
// format "JPG", "PNG" or "BMP".
QByteArray urunResmi(const QString &anahtar, const char *format, int cesit = 0);
} // namespace CompanyDb
