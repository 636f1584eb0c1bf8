#pragma once
#include <QString>

// User-facing texts of the catalogue windows, kept in one place (a namespace of its own, so it
// stands beside common/metinler.h in one file).
namespace katalogMetin {
inline const QString Bul = QStringLiteral("Bul");
inline const QString Tamam = QStringLiteral("Tamam");
inline const QString Iptal = QStringLiteral("İptal");
inline const QString ExceleAktar = QStringLiteral("Excel'e Aktar");
} // namespace katalogMetin
