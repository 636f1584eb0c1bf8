/*
 * Holds the Turkish user-facing texts of the shared routines as inline constants, so each text has
 * one definition across all translation units that include this header.
 */
#pragma once
#include <QString>

// User-facing texts of the shared routines, kept in one place.
namespace metin {
inline const QString Tamam = QStringLiteral("Tamam");
inline const QString Evet = QStringLiteral("Evet");
inline const QString Hayir = QStringLiteral("Hayır");
inline const QString Onay = QStringLiteral("Onay");
inline const QString Hata = QStringLiteral("Hata");
// Body of the error raised by IniOku when an existing settings file cannot be read, paired with
// the Hata title.
inline const QString IniOkunamadi = QStringLiteral("Ini dosyadan okunamadı");

// Error window and error report.
inline const QString HataAlgilandi = QStringLiteral("DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\n");
inline const QString HataGonderildi = QStringLiteral("Hata başarıyla gönderildi");
inline const QString HataGonderilemedi = QStringLiteral("Hata gönderilemedi");
// The %1 placeholder is filled by QString::arg before the text is shown.
inline const QString HataRaporuKaydedilemedi = QStringLiteral("Hata raporu kaydedilemedi:\n%1");
inline const QString HataRaporuKaydet = QStringLiteral("Hata Raporunu Kaydet");
inline const QString HataKaydi = QStringLiteral("Hata Kaydı");
inline const QString HataAciklamaEkrani = QStringLiteral("Hata Açıklama Ekranı");
inline const QString TekrarDene = QStringLiteral("Tekrar Dene");
inline const QString Iptal = QStringLiteral("İptal");
} // namespace metin
