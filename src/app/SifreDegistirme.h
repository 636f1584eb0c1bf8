#pragma once
#include <QString>

class TConnection;
class TProgramUser;

// Texts of the password change.
namespace metin::sifreDegistirme {
inline const QString Baslik = QStringLiteral("Şifre Değiştirme");
inline const QString EskiSifre = QStringLiteral("Eski Şifre");
inline const QString YeniSifre = QStringLiteral("Yeni Şifre");
inline const QString SifreTekrari = QStringLiteral("Şifre Tekrarı");
inline const QString Tamam = QStringLiteral("Tamam");
inline const QString Iptal = QStringLiteral("İptal");
inline const QString SifreBos = QStringLiteral("Şifre Boş Bırakılamaz");
inline const QString SifrelerUyusmuyor = QStringLiteral("Şifreler Uyuşmuyor....");
inline const QString AyniSifre = QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız...");
inline const QString EskiSifreYanlis = QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz...");
inline const QString TerminalSifresiYok = QStringLiteral("Bu terminal için şifre tanımlanamaz (terminal no 1-8 olmalı)");
inline const QString SifreDegistirildi = QStringLiteral("Şifreniz başarıyla değiştirildi....");
inline const QString IlkSifreZorunlu = QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...");
} // namespace metin::sifreDegistirme

// The field a refused change puts the focus on.
enum class TSifreAlani { Yok, Eski, Yeni, Tekrar };

struct TSifreSonucu
{
    bool basarili = false;
    QString mesaj;
    int mesajTuru = 2; // kind of the message routine: 0 success, 2 refusal
    TSifreAlani odak = TSifreAlani::Yok;
};

// Replacing the session user's login password: the checks in their order, then the digest
// written where this kind of user keeps it.
class TSifreDegistirme
{
public:
    TSifreDegistirme(TConnection &conn, const TProgramUser &user);

    // Representatives and office users (1, 2 and above 4) keep one password in tb_plasiyer;
    // dealers and kinds 3 and 4 keep one per terminal with a customer account: a dealer with his
    // own (the working customer), kinds 3 and 4 with the account of their tb_plasiyer row.
    static bool plasiyerSifresi(int kullaniciTipi);
    static constexpr int EnBuyukTerminal = 8;

    // Checks, writes on success, shows the outcome through the message routine and returns it.
    // Server errors are thrown (TDbError) and leave the password as it was.
    TSifreSonucu degistir(const QString &eski, const QString &yeni, const QString &tekrar);

private:
    TConnection &m_conn;
    const TProgramUser &m_user;

    TSifreSonucu denetle(const QString &eski, const QString &yeni, const QString &tekrar);
    TSifreSonucu plasiyerde(const QString &eskiOzet, const QString &yeniOzet);
    TSifreSonucu caride(const QString &eskiOzet, const QString &yeniOzet);
    QString sifreHesabi() const;
};
