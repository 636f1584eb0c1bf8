/*
 * Holds the fixed user-facing strings of start-up, the login window and customer selection as
 * named constants in namespace metin. Screens refer to a text by its name instead of repeating the
 * literal.
 */
#pragma once
#include <QString>

// Texts of the start-up shown to the user.
namespace metin {

// These are inline variables. Every translation unit that includes the header shares one object
// per string, so no source file needs to define them.
inline const QString ProgramZatenCalisiyor = QStringLiteral("Program zaten çalışıyor");
inline const QString LutfenBekleyin = QStringLiteral("Lütfen Bekleyin...");
inline const QString PortKontrol = QStringLiteral("Port Kontrol");
inline const QString SirketAdi = QStringLiteral("Lindqar");


// Login window.
inline const QString GirisBaslik = QStringLiteral("ZEQ YAZILIM");
inline const QString Versiyon = QStringLiteral("Versiyon: ");
inline const QString Giris = QStringLiteral("Giriş");
inline const QString Vazgec = QStringLiteral("Vazgeç");
inline const QString Local = QStringLiteral("Local");
inline const QString SifremiHatirla = QStringLiteral("Şifremi Hatırla");
inline const QString Yardim = QStringLiteral("Yardım");
inline const QString KullaniciKoduEtiket = QStringLiteral("Kullanıcı Kodu");
inline const QString SifreEtiket = QStringLiteral("Şifre");
inline const QString KasaYok = QStringLiteral("Bu bilgisayarda şifre kasası bulunamadı; şifre hatırlanamaz.");
inline const QString DestekTanimsiz = QStringLiteral("Uzak destek programı tanımlı değil.");
// Contains a %1 placeholder, which is filled in through QString::arg before the text is shown.
inline const QString DestekBaslamadi = QStringLiteral("Uzak destek programı başlatılamadı: %1");
// The login outcome messages are told apart only by the number in their names, one text per
// number.
inline const QString GirisSonuc1 = QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...");
inline const QString GirisSonuc2 = QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın");
inline const QString GirisSonuc3 =
    QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz..");
inline const QString GirisSonuc6 = QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız...");
inline const QString GirisSonuc7 = QStringLiteral("Şifreniz yanlış tekrar deneyiniz...");
inline const QString GirisSonuc8 = QStringLiteral("Terminal Ayarları bulunamadı...");
inline const QString IlkSifre = QStringLiteral("xwv");

// Customer selection.
inline const QString FaturaKilitli = QStringLiteral("Müşteri Fatura işlemlerine kilitli");
inline const QString TumuKilitli = QStringLiteral("Müşteri Tüm işlemlere Kilitli");

} // namespace metin
