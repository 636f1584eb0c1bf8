/*
 * Holds the main window's user-facing texts as inline constants, so every file including this
 * header shares one definition. The first group covers the prompts for leaving with a full basket,
 * quitting the program and a failed update. The second group is the tool button captions and hints
 * that the button table refers to by name.
 */
#pragma once
#include <QString>

// Texts of the main window shown to the user.
namespace metin {

// This is asked on exit when the basket still holds products.
inline const QString SepetDoluCikis =
    QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
inline const QString ProgramdanCikis = QStringLiteral("Programdan çıkılacak eminmisiniz?.");
inline const QString GuncellemeBasarisiz = QStringLiteral("Güncelleme başarısız..");

// Tool buttons: captions and hints.
inline const QString Sepet = QStringLiteral("Sepet");
// Page buttons on tbrMain use these texts as captions under their pictures.
inline const QString Kampanya = QStringLiteral("Kampanya");
inline const QString Repxpert = QStringLiteral("Repxpert");
inline const QString Finans = QStringLiteral("Finans");
inline const QString Stok = QStringLiteral("Stok");
inline const QString Siparis = QStringLiteral("Sipariş");
inline const QString Arama = QStringLiteral("Arama");
inline const QString Kataloglar = QStringLiteral("Kataloglar");
inline const QString Plasiyer = QStringLiteral("Plasiyer");
inline const QString SatisDestek = QStringLiteral("Satış Destek");
inline const QString OemFiyatlar = QStringLiteral("Oem Fiyatlar");
inline const QString SanalPos = QStringLiteral("Sanal Pos");
inline const QString IstekOneri = QStringLiteral("İstek Öneri");
inline const QString ZeqYazilim = QStringLiteral("ZEQ Yazılım");
inline const QString UzaktanYardim = QStringLiteral("Uzaktan Yardım");
// This and the texts below serve as hints of icon-only buttons, except TakipListesiDenetle, which
// is a caption.
inline const QString SifreDegistir = QStringLiteral("Şifre değiştir");
inline const QString TakipListesiDenetle = QStringLiteral("Takip Listesi Denetle");
inline const QString KisayolTuslari = QStringLiteral("Kısayol Tuşları");
inline const QString OrtalamaVadeHesabi = QStringLiteral("Ortalama Vade Hesabı");

} // namespace metin
