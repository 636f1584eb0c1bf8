#pragma once
#include <QString>
#include <QStringList>

// A text cut to at most `sinir` UTF-16 units without splitting a surrogate pair: the column
// widths of the database count those units, and half a pair is not a character (each driver
// would store it its own way). A lone surrogate already in the text becomes U+FFFD.
QString sinirliMetin(const QString &metin, int sinir);

// A text in at most `adet` pieces of at most `parca` units each, every cut on a character
// boundary (a field split over several columns). What does not fit is left out.
QStringList sinirliParcalar(const QString &metin, int parca, int adet);

// The text with every lone surrogate (half of a pair, as a broken paste leaves it) replaced by
// U+FFFD, so it shows as a visible mark instead of pairing with its neighbour.
QString vekilleriOnar(const QString &metin);
