/*
 * User-facing Turkish texts of the report engine and its preview window: the window caption,
 * toolbar, navigation and search labels, page setup labels, and the messages for bad layouts and
 * bindings. Several carry QString::arg placeholders that the code showing them fills in.
 */
#pragma once
#include <QString>

// User-facing texts of the report engine and its preview window.
namespace metin {
inline const QString RaporOnizleme = QStringLiteral("Rapor Önizleme");
inline const QString RaporYazdir = QStringLiteral("Yazdır");
inline const QString RaporPdf = QStringLiteral("PDF'e Aktar");
inline const QString RaporPdfKaydet = QStringLiteral("PDF Olarak Kaydet");
inline const QString RaporPdfFiltre = QStringLiteral("PDF dosyası (*.pdf)");
// The %1 detail comes after a line break, so a long file path or reason starts on its own line.
inline const QString RaporPdfYazilamadi = QStringLiteral("PDF dosyası yazılamadı:\n%1");
inline const QString RaporYazdirilamadi = QStringLiteral("Rapor yazıcıya gönderilemedi.");
inline const QString RaporYakinlastir = QStringLiteral("Yakınlaştır");
inline const QString RaporUzaklastir = QStringLiteral("Uzaklaştır");
inline const QString RaporSayfaGenisligi = QStringLiteral("Sayfa Genişliği");
inline const QString RaporTumSayfa = QStringLiteral("Tüm Sayfa");
inline const QString RaporAnahat = QStringLiteral("Anahat");
inline const QString RaporSayfaAyari = QStringLiteral("Sayfa Ayarı");
inline const QString RaporAraclar = QStringLiteral("Araçlar");
inline const QString RaporTamEkran = QStringLiteral("Tam Ekran");
inline const QString RaporBul = QStringLiteral("Bul");
inline const QString RaporSonrakiniBul = QStringLiteral("Sonrakini Bul");
// %1 is the searched text. It is shown inside double quotes.
inline const QString RaporBulunamadi = QStringLiteral("\"%1\" bulunamadı.");
inline const QString RaporIlkSayfa = QStringLiteral("İlk Sayfa");
inline const QString RaporOncekiSayfa = QStringLiteral("Önceki Sayfa");
inline const QString RaporSonrakiSayfa = QStringLiteral("Sonraki Sayfa");
inline const QString RaporSonSayfa = QStringLiteral("Son Sayfa");
inline const QString RaporKapat = QStringLiteral("Kapat");
// RaporSayfaNo takes one page number. RaporSayfaDurumu on the next line takes the current page
// first and the page count second.
inline const QString RaporSayfaNo = QStringLiteral("Sayfa %1");
inline const QString RaporSayfaDurumu = QStringLiteral("Sayfa %1 / %2");

// Page setup.
inline const QString RaporKagit = QStringLiteral("Kağıt");
inline const QString RaporYon = QStringLiteral("Yön");
inline const QString RaporDikey = QStringLiteral("Dikey");
inline const QString RaporYatay = QStringLiteral("Yatay");
// The unit sits in the group label, so the four margin labels below it carry none. It matches the
// millimetre margins of TRapor::setSayfaDuzeni.
inline const QString RaporKenarBosluklari = QStringLiteral("Kenar boşlukları (mm)");
inline const QString RaporSol = QStringLiteral("Sol");
inline const QString RaporSag = QStringLiteral("Sağ");
inline const QString RaporUst = QStringLiteral("Üst");
inline const QString RaporAlt = QStringLiteral("Alt");

// Layout and binding errors (programming errors; they reach the error window).
inline const QString RaporTasarimYok = QStringLiteral("Rapor tasarımı bulunamadı: %1");
// Takes two arguments in order. The first is shown in parentheses and the second after the colon.
inline const QString RaporTasarimHatasi = QStringLiteral("Rapor tasarımı okunamadı (%1): %2");
// %1 in this and the next two messages is the name the caller used. These match the
// std::invalid_argument cases of veriBagla, degiskenAyarla and hazirla.
inline const QString RaporBilinmeyenVeri = QStringLiteral("Raporda böyle bir veri kümesi yok: %1");
inline const QString RaporBilinmeyenDegisken = QStringLiteral("Raporda böyle bir değişken yok: %1");
inline const QString RaporBilinmeyenAlan = QStringLiteral("Rapor alanı bulunamadı: %1");
} // namespace metin
