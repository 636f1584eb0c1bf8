#pragma once
#include <QString>

// User-facing texts of the shared routines, kept in one place.
namespace metin {
inline const QString Tamam = QStringLiteral("Tamam");
inline const QString Evet = QStringLiteral("Evet");
inline const QString Hayir = QStringLiteral("Hayır");
inline const QString Onay = QStringLiteral("Onay");
inline const QString Hata = QStringLiteral("Hata");
inline const QString IniOkunamadi = QStringLiteral("Ini dosyadan okunamadı");
} // namespace metin
