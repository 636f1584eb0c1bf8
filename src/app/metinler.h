#pragma once
#include <QString>

// Texts of the start-up shown to the user.
namespace metin {

inline const QString ProgramZatenCalisiyor = QStringLiteral("Program zaten çalışıyor");
inline const QString LutfenBekleyin = QStringLiteral("Lütfen Bekleyin...");
inline const QString PortKontrol = QStringLiteral("Port Kontrol");
inline const QString SirketAdi = QStringLiteral("Lindqar");

} // namespace metin
