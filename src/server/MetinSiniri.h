#pragma once
#include <QString>

// A text cut to at most `sinir` UTF-16 units without splitting a surrogate pair: the column
// widths of the database count those units, and half a pair is not a character (each driver
// would store it its own way).
QString sinirliMetin(const QString &metin, int sinir);
